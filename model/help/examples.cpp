// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The example shown in an empty field: the field's form, never its answer.

#include "help/examples.h"

#include "drill/drill.h"
#include "help/help_support.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <string>

namespace trevane {

using namespace help_support;

namespace {

// A made-up system for the choice: the chosen equation's expressed unknown
// has the coefficient expressed, the other roles the numbers given.
struct ExampleRoles {
    int expressed;       // e
    int remaining;       // f
    int otherRemaining;  // p
    int otherExpressed;  // q
    int remainingValue;  // the solution's value of the remaining unknown
    int expressedValue;  // and of the expressed one
};

// Three sets, so that one always differs from the pupil's own line.
constexpr std::array<ExampleRoles, 3> exampleRoles{{
    {1, -2, 3, -4, -1, 3},
    {-1, 4, 3, -2, -2, 5},
    {1, 2, -4, 3, 3, -2},
}};

ExerciseState exampleSystem(Choice choice, const ExampleRoles &r)
{
    const auto n = [](int value) { return static_cast<std::int16_t>(value); };
    const int k = r.expressed * r.expressedValue + r.remaining * r.remainingValue;
    const int w = r.otherExpressed * r.expressedValue + r.otherRemaining * r.remainingValue;
    // x and y by role: y is expressed when isoy.
    const int chosenX = choice.isoy ? r.remaining : r.expressed;
    const int chosenY = choice.isoy ? r.expressed : r.remaining;
    const int otherX = choice.isoy ? r.otherRemaining : r.otherExpressed;
    const int otherY = choice.isoy ? r.otherExpressed : r.otherRemaining;
    ExerciseState state;
    const bool first = choice.equation == ChosenEquation::First;
    state.a1 = n(first ? chosenX : otherX);
    state.b1 = n(first ? chosenY : otherY);
    state.c1 = n(first ? k : w);
    state.a2 = n(first ? otherX : chosenX);
    state.b2 = n(first ? otherY : chosenY);
    state.c2 = n(first ? w : k);
    state.solx = n(choice.isoy ? r.remainingValue : r.expressedValue);
    state.soly = n(choice.isoy ? r.expressedValue : r.remainingValue);
    state.isoy = choice.isoy;
    return state;
}

constexpr const char *examplePrefix = "ex. : ";

} // namespace

std::string fieldPlaceholder(const ExerciseState &system, Choice choice, CorrectionStep line,
                             int field)
{
    assert(field >= 0 && field < fieldCount(line));
    const std::string isolation = expectedOf(system, choice, CorrectionStep::Isolation, {}).front();
    const std::vector<std::string> own = expectedOf(system, choice, line, isolation);
    const std::string &answer = own[static_cast<std::size_t>(field)];
    if (line == CorrectionStep::Division) {
        // The example's divisor has the sign of the pupil's, which the
        // reduction line has already shown, so the parentheses match.
        const ExerciseState state = walked(system, choice);
        const bool negative = state.redcoef < 0;
        for (const char *example : negative ? std::array{"12:(-4)", "15:(-3)", "-18:(-6)"}
                                            : std::array{"12:4", "15:3", "-18:6"}) {
            if (answer != example)
                return examplePrefix + std::string(example);
        }
    }
    for (const ExampleRoles &roles : exampleRoles) {
        const ExerciseState example = exampleSystem(choice, roles);
        const std::string exampleIsolation =
            expectedOf(example, choice, CorrectionStep::Isolation, {}).front();
        const std::string text =
            expectedOf(example, choice, line, exampleIsolation)[static_cast<std::size_t>(field)];
        if (text != answer && !text.empty())
            return examplePrefix + text;
    }
    return {};
}

} // namespace trevane
