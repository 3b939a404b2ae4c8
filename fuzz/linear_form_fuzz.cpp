// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the reader of a pupil's line and to the diagnosis
// that uses it, as the field of any line of two worked systems: nothing may
// crash, overflow or run long, a value read stays within its bound, and an
// explanation is given exactly when the mistake is known.
#include "drill/drill.h"
#include "exercise_systems.h"
#include "help/help.h"
#include "help/linear_form.h"
#include "text_failure.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::int64_t bound = 1'000'000'000'000;

bool withinBound(const trevane::LinearForm &form)
{
    for (const std::int64_t value : {form.constant, form.x, form.y})
        if (value > bound || value < -bound)
            return false;
    return true;
}

[[noreturn]] void fail(const char *what, std::string_view text)
{
    trevane::fuzz::failOn(what, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace trevane;
    using test::systemOf;
    const std::string_view text(reinterpret_cast<const char *>(data), size);

    const auto parsed = parseLinearLine(text);
    if (parsed) {
        if (text.size() > maxParsedLength)
            fail("a text longer than the bound was read", text);
        if (!withinBound(parsed->value) || !withinBound(parsed->left) || !withinBound(parsed->right))
            fail("a value past its bound", text);
        if (parsed->terms < 1 || parsed->groups < 0 || parsed->computations < 0)
            fail("impossible counts", text);
    }

    // The first byte picks the system, the choice and the line; the rest is the field.
    if (size == 0)
        return 0;
    static const ExerciseState systems[] = {systemOf(3, -1, 7, 2, 5, 16, 3, 2),
                                            systemOf(4, 3, 9, 1, 2, 1, 3, -1)};
    static const Choice choices[] = {{true, ChosenEquation::First}, {false, ChosenEquation::Second}};
    const unsigned pick = data[0];
    const unsigned which = pick & 1u;
    const auto line = static_cast<CorrectionStep>((pick >> 1) % 10);
    const std::string field(text.substr(1));

    ExerciseState state = systems[which];
    state.isoy = choices[which].isoy;
    const std::string expression =
        expectedFields(state, choices[which], CorrectionStep::Isolation, {}).front();
    expectedFields(state, choices[which], CorrectionStep::Collection, {});
    std::vector<std::string> fields = expectedFields(state, choices[which], line, expression);
    // The pupil's text in the last field: the earlier one, if any, is right.
    fields.back() = field;
    if (checkLine(state, choices[which], line, fields, expression).accepted)
        return 0;
    const Diagnosis diagnosis = diagnoseLine(systems[which], choices[which], line, fields, expression);
    if (diagnosis.explanation.empty() != (diagnosis.mistake == Mistake::Unknown))
        fail("an explanation for an unknown mistake, or none for a known one", text);
    return 0;
}
