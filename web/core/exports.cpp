// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The module's whole interface to the page: plain C functions over one
// Session. Texts go in through two input slots that the page fills with
// UTF-8 (slot 0, then slot 1); every answer is a NUL-terminated UTF-8 JSON
// text that stays valid until the next call.
#include "class_json.h"
#include "session.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace {

trevane::web::Session session;
std::string inputs[2];
std::string answer;

const char *answerWith(std::string text)
{
    answer = std::move(text);
    return answer.c_str();
}

const char *viewAnswer()
{
    return answerWith(session.view());
}

} // namespace

extern "C" {

// A buffer of bytes bytes for input slot 0 or 1, for the page to fill.
EMSCRIPTEN_KEEPALIVE char *trevane_input(int slot, int bytes)
{
    std::string &input = inputs[slot == 0 ? 0 : 1];
    input.assign(static_cast<std::size_t>(bytes < 0 ? 0 : bytes), '\0');
    return input.data();
}

EMSCRIPTEN_KEEPALIVE const char *trevane_form()
{
    return answerWith(trevane::web::formTexts());
}

// The seed as the unsigned 32-bit value it is, whatever sign the page's
// number had on the way in. A level other than 1 or 2 is the usual one.
EMSCRIPTEN_KEEPALIVE const char *trevane_start(std::uint32_t seed, int count, int firstSystem,
                                               int level, int named)
{
    session.start(seed, count, firstSystem < 1 ? 1 : firstSystem,
                  trevane::levelFromNumber(level).value_or(trevane::defaultLevel), named != 0);
    return viewAnswer();
}

// The teacher's own system, as the lazy module read it (own_system_json.h's
// "drill"): a series of that one system, shown at once.
EMSCRIPTEN_KEEPALIVE const char *trevane_start_system(int a1, int b1, int c1, int a2, int b2, int c2, int x,
                                                      int y)
{
    session.startSystem(a1, b1, c1, a2, b2, c2, x, y);
    return viewAnswer();
}

EMSCRIPTEN_KEEPALIVE const char *trevane_new_system()
{
    session.newSystem();
    return viewAnswer();
}

// group 1: choix1 (the unknown); group 2: choix2 (the equation).
EMSCRIPTEN_KEEPALIVE const char *trevane_choose(int group, int item)
{
    if (group == 1)
        session.chooseUnknown(item);
    else
        session.chooseEquation(item);
    return viewAnswer();
}

// The field named by slot 0 now holds the text of slot 1.
EMSCRIPTEN_KEEPALIVE void trevane_set_text()
{
    session.setText(inputs[0], inputs[1]);
}

// button 4: "Valider"; 5: "valider".
EMSCRIPTEN_KEEPALIVE const char *trevane_validate(int button)
{
    session.validate(button);
    return viewAnswer();
}

EMSCRIPTEN_KEEPALIVE const char *trevane_hint()
{
    session.takeHint();
    return viewAnswer();
}

// button 8 to 11: the calculator's operators.
EMSCRIPTEN_KEEPALIVE const char *trevane_operator(int button)
{
    session.chooseOperator(button);
    return viewAnswer();
}

EMSCRIPTEN_KEEPALIVE const char *trevane_equals()
{
    session.equals();
    return viewAnswer();
}

EMSCRIPTEN_KEEPALIVE const char *trevane_view()
{
    return viewAnswer();
}

// Not JSON: the series as plain text, to compare with the native build's.
EMSCRIPTEN_KEEPALIVE const char *trevane_series(std::uint32_t seed, int count, int level)
{
    return answerWith(trevane::web::seriesText(
        seed, count, trevane::levelFromNumber(level).value_or(trevane::defaultLevel)));
}

// « Mon bilan » of the series so far; slot 0 holds the systems an LMS
// recorded as solved, as "1,2,4" (empty without an LMS).
EMSCRIPTEN_KEEPALIVE const char *trevane_report()
{
    std::vector<int> recorded;
    std::size_t at = 0;
    while (at < inputs[0].size()) {
        const std::size_t end = std::min(inputs[0].find(',', at), inputs[0].size());
        int system = 0;
        std::from_chars(inputs[0].data() + at, inputs[0].data() + end, system);
        recorded.push_back(system);
        at = end + 1;
    }
    return answerWith(session.report(recorded));
}

// A line checked in the free mode, counted for « Mon bilan » and named for
// the LMS: slot 0 holds its verdict's id ("juste", "faux", ...), slot 1 its
// slip's mistakeId; solved, whether the system is solved now.
EMSCRIPTEN_KEEPALIVE const char *trevane_free_line(int system, int line, int solved)
{
    return answerWith(session.freeLine(system < 1 ? 1 : system, line < 1 ? 1 : line, inputs[0], inputs[1],
                                       solved != 0));
}

// A hint taken in the free mode, counted for « Mon bilan ».
EMSCRIPTEN_KEEPALIVE void trevane_free_hint_taken()
{
    session.freeHint();
}

// « Résultats de la classe »: slot 0 holds the download's records (class_json.h).
EMSCRIPTEN_KEEPALIVE const char *trevane_class(std::uint32_t seed, int count, int level)
{
    return answerWith(trevane::web::classJson(
        seed, count < 1 ? 1 : count, trevane::levelFromNumber(level).value_or(trevane::defaultLevel),
        inputs[0]));
}

} // extern "C"
