// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The example shown in an empty field: the field's form, never its answer.

#include "help/examples.h"

#include "drill/drill.h"
#include "help/help_support.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// Tried in turn until one gives nothing away (givesAway). The first, second
// and fourth write no number in common in their values, their pairs and
// their stems ((-1;3), (5;-2), (-6;4); 5+2, 13+4, -18+3): an answer of one
// or two numbers rules out two of them at most.
constexpr std::array<ExampleRoles, 4> exampleRoles{{
    {1, -2, 3, -4, -1, 3},
    {-1, 4, 3, -2, -2, 5},
    {1, 2, -4, 3, 3, -2},
    {-1, 3, 2, 1, 4, -6},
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

// The numbers a text writes, without their signs: "(-1;3)" writes 1 and 3.
std::vector<std::string_view> writtenNumbers(std::string_view text)
{
    std::vector<std::string_view> numbers;
    std::size_t at = 0;
    while ((at = text.find_first_of("0123456789", at)) != std::string_view::npos) {
        std::size_t end = text.find_first_not_of("0123456789", at);
        if (end == std::string_view::npos)
            end = text.size();
        numbers.push_back(text.substr(at, end - at));
        at = end;
    }
    return numbers;
}

// An example gives the answer away when it is the answer, or, for a field
// of numbers alone (a value, the operation that gives one, the stem, the
// pair), when it writes one of the answer's numbers, with its sign or the
// other: "-1" when the value to find is 1. An expression's numbers are the
// system's, which the pupil reads above it, not what the field asks.
bool givesAway(const std::string &example, const std::string &answer)
{
    if (example == answer)
        return true;
    if (answer.find_first_of("xy") != std::string::npos)
        return false;
    const std::vector<std::string_view> forbidden = writtenNumbers(answer);
    for (const std::string_view number : writtenNumbers(example)) {
        if (std::find(forbidden.begin(), forbidden.end(), number) != forbidden.end())
            return true;
    }
    return false;
}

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
            if (!givesAway(example, answer))
                return examplePrefix + std::string(example);
        }
    }
    for (const ExampleRoles &roles : exampleRoles) {
        const ExerciseState example = exampleSystem(choice, roles);
        const std::string exampleIsolation =
            expectedOf(example, choice, CorrectionStep::Isolation, {}).front();
        const std::string text =
            expectedOf(example, choice, line, exampleIsolation)[static_cast<std::size_t>(field)];
        if (!text.empty() && !givesAway(text, answer))
            return examplePrefix + text;
    }
    return {};
}

} // namespace trevane
