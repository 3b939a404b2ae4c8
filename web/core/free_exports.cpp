// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The interface of the module the page loads only beyond the guided drill
// (the free mode, a system the teacher types, the drawing of its lines, the
// teacher's sheets with their drawings): the
// same two input slots and JSON answers as the whole core's, over one
// FreeSession.
#include "free/session.h"
#include "free/verifier.h"
#include "json_writer.h"
#include "own_system_json.h"
#include "sheet_json.h"
#include "system/spoken.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string inputs[2];
std::string answer;
std::optional<trevane::FreeSession> session;
// The conclusion of the last line accepted: « Bravo ! », « Il reste à écrire
// le couple solution. » or empty, for a page that shows the session again.
std::string conclusion;

const char *answerWith(std::string text)
{
    answer = std::move(text);
    return answer.c_str();
}

void verdict(trevane::web::JsonWriter &json, const trevane::FreeLineVerdict &v)
{
    json.key("verdict").value(trevane::freeVerdictId(v.verdict));
    json.key("mistake").value(trevane::freeMistakeWord(v));
    json.key("words").value(trevane::freeVerdictWords(v.verdict));
    json.key("explanation").value(v.explanation);
    json.key("from").value(v.from);
}

// The session as the page shows it: the lines kept, each with its verdict
// and its spoken form, and what is offered next.
void state(trevane::web::JsonWriter &json)
{
    using namespace trevane;
    json.key("lines").beginArray();
    for (const FreeLine &line : session->lines()) {
        json.beginObject().key("text").value(line.text).key("spoken").value(spokenText(line.text));
        verdict(json, line.verdict);
        json.endObject();
    }
    json.endArray();
    json.key("solved").value(session->solved());
    json.key("outcome").value(freeOutcomeText(session->outcome()));
    json.key("refusals").value(session->refusals());
    json.key("hintOffered").value(session->hintOffered());
    json.key("conclusion").value(conclusion);
}

// A line checked (number: the place it takes or holds, from 1): its verdict,
// the conclusion, what a screen reader says once, then the session.
const char *checked(int number, std::string_view text, const trevane::FreeCheck &check)
{
    using namespace trevane;
    if (check.accepted)
        conclusion = check.conclusion;
    web::JsonWriter json;
    json.beginObject().key("check").beginObject();
    json.key("accepted").value(check.accepted).key("number").value(number);
    verdict(json, check.verdict);
    json.key("conclusion").value(check.conclusion);
    std::string said = freeAnnouncement(number, text, check.verdict);
    if (!check.conclusion.empty())
        said += " " + check.conclusion;
    json.key("announcement").value(said).endObject();
    state(json);
    json.endObject();
    return answerWith(json.text());
}

const char *stateAnswer()
{
    trevane::web::JsonWriter json;
    json.beginObject();
    state(json);
    json.endObject();
    return answerWith(json.text());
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

// A system typed by the teacher (slot 0): how a pupil can solve it and the
// drawing of its lines.
EMSCRIPTEN_KEEPALIVE const char *trevane_system()
{
    return answerWith(trevane::web::ownSystemJson(inputs[0]));
}

// The free mode on the system whose equations are in slots 0 and 1, as the
// drill shows them: its session from no line, or {"message"} when it cannot
// be judged.
EMSCRIPTEN_KEEPALIVE const char *trevane_free_start()
{
    trevane::FreeSystemReading reading = trevane::readFreeSystem(inputs[0], inputs[1]);
    if (!reading.system) {
        session.reset();
        trevane::web::JsonWriter json;
        json.beginObject().key("message").value(reading.message).endObject();
        return answerWith(json.text());
    }
    session.emplace(std::move(*reading.system));
    conclusion.clear();
    return stateAnswer();
}

// The line in the field (slot 0), checked after the lines kept.
// REQUIRES: a session started
EMSCRIPTEN_KEEPALIVE const char *trevane_free_check()
{
    const trevane::FreeCheck check = session->check(inputs[0]);
    return checked(static_cast<int>(session->lines().size()) + (check.accepted ? 0 : 1), inputs[0], check);
}

// The line at index (from 0) changed to the text of slot 0; out of the list, nothing changes.
EMSCRIPTEN_KEEPALIVE const char *trevane_free_change(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= session->lines().size())
        return stateAnswer();
    const trevane::FreeCheck check = session->change(static_cast<std::size_t>(index), inputs[0]);
    return checked(index + 1, inputs[0], check);
}

// Resume: the lines of slot 0, one a line, judged again in order.
EMSCRIPTEN_KEEPALIVE const char *trevane_free_restore()
{
    std::vector<std::string> texts;
    std::size_t at = 0;
    while (at < inputs[0].size()) {
        const std::size_t end = std::min(inputs[0].find('\n', at), inputs[0].size());
        texts.emplace_back(inputs[0], at, end - at);
        at = end + 1;
    }
    // The last line checked again, for the conclusion it leads to.
    conclusion.clear();
    if (!texts.empty()) {
        const std::string last = texts.back();
        texts.pop_back();
        session->restore(texts);
        const trevane::FreeCheck check = session->check(last);
        if (check.accepted)
            conclusion = check.conclusion;
    } else {
        session->restore(texts);
    }
    return stateAnswer();
}

// « Un indice »: the next hint of the next line, with its heading, when one is offered.
EMSCRIPTEN_KEEPALIVE const char *trevane_free_hint()
{
    trevane::web::JsonWriter json;
    json.beginObject();
    if (session->hintOffered()) {
        const trevane::FreeHint hint = session->takeHint();
        json.key("hint").beginObject().key("heading").value(hint.heading).key("text").value(hint.text);
        json.key("spoken").value(trevane::spokenText(hint.text)).endObject();
    }
    state(json);
    json.endObject();
    return answerWith(json.text());
}

// The teacher's sheet of a series, each system drawn beside its solution.
EMSCRIPTEN_KEEPALIVE const char *trevane_sheet(std::uint32_t seed, int count, int level)
{
    return answerWith(trevane::web::sheetJson(seed, count < 0 ? 0 : count,
                                              trevane::levelFromNumber(level).value_or(trevane::defaultLevel)));
}

// The sheet of the system the teacher typed (slot 0).
EMSCRIPTEN_KEEPALIVE const char *trevane_own_sheet()
{
    return answerWith(trevane::web::ownSheetJson(inputs[0]));
}

} // extern "C"
