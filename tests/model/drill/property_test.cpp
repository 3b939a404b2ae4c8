// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/answer_formats.h"
#include "system/generator.h"
#include "system/number_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

namespace trevane {
namespace {

// Draws 100,000 systems from one fixed seed, checks the numbers of each one, then sends it through
// the answer formatters once for each coefficient that is 1 or -1. A single random source and a
// single state serve the whole loop, so a system depends on the draws before it; the trace gives
// its index and the seed to find it again. The drawn values are pooled on the way, to show at the
// end that the range is filled as well as respected.
constexpr int systemCount = 100'000;
constexpr std::uint64_t seed = 20261215;

bool inDrawRange(int value)
{
    // The range is lopsided: -20 is in, 20 is not, and without zero that leaves 20 + 19 = 39
    // values.
    return value >= -20 && value <= 19 && value != 0;
}

// Only digits and these signs ever appear in an expected text.
bool usesOnlyAnswerCharacters(const std::string &text)
{
    return text.find_first_not_of("0123456789xy+-=():;") == std::string::npos;
}

void checkChoice(ExerciseState state, bool isoy, ChosenEquation equation)
{
    state.isoy = isoy;
    const ChoiceArguments a = argumentsByChoice(state, equation);
    ASSERT_TRUE(isUnit(a.e));

    const std::string isolation = formatIsolation(state, a.e, a.f, a.k);
    const int expressed = expressedUnknownValue(state);
    const int remaining = remainingUnknownValue(state);
    EXPECT_EQ(expressed, state.exprcst + state.exprcoef * remaining);

    const std::string texts[] = {
        isolation,
        formatSubstitution(state, a.e, a.f, a.k, a.u, a.v, a.w),
        formatExpansion(state, a.u, a.v, a.w),
        formatCollectedCoefficient(state, a.p, a.q),
        formatMovedConstant(state, a.q, a.w),
        formatDivision(state),
        formatSolutionPair(state),
    };
    for (const std::string &text : texts)
        EXPECT_TRUE(usesOnlyAnswerCharacters(text)) << text;

    // For x+14y=-57 and 10x-10y=180 this is 1×(-10) - 14×10 = -150. The reduced coefficient can
    // have either sign, depending on the equation chosen, so sizes are compared.
    const int determinant = state.a1 * state.b2 - state.b1 * state.a2;
    EXPECT_EQ(std::abs(state.redcoef), std::abs(determinant));
    // A zero here must end the check, since the next two lines divide by it.
    ASSERT_NE(state.redcoef, 0);
    EXPECT_EQ(state.redcst % state.redcoef, 0);
    EXPECT_EQ(decimalText(state.redcst / state.redcoef), decimalText(remaining));
    // With one coefficient at ±1 the determinant is at most 1×20 + 20×20 = 420 in size, and a
    // value at most 20, so the constant stays within 8,400.
    EXPECT_LT(std::abs(state.redcst), 10'000);
    EXPECT_EQ(expressionStem(isolation), isolation.substr(2, isolation.size() - 3));
}

TEST(EveryDrawnSystem, KeepsTheInvariantsForEveryAdmissibleChoice)
{
    SystemRandom random(seed);
    ExerciseState state;
    std::set<int> drawn;
    for (int i = 0; i < systemCount; ++i) {
        generateSystem(state, random);
        SCOPED_TRACE("system " + std::to_string(i) + " of seed " + std::to_string(seed) + ": "
                     + formatEquation(state.a1, state.b1, state.c1) + " and "
                     + formatEquation(state.a2, state.b2, state.c2));
        for (int value : {state.a1, state.b1, state.a2, state.b2, state.solx, state.soly}) {
            ASSERT_TRUE(inDrawRange(value)) << value;
            drawn.insert(value);
        }
        ASSERT_EQ(state.c1, state.a1 * state.solx + state.b1 * state.soly);
        ASSERT_EQ(state.c2, state.a2 * state.solx + state.b2 * state.soly);
        ASSERT_NE(state.c1, 0);
        ASSERT_NE(state.c2, 0);
        ASSERT_LE(std::abs(state.c1), 800);
        ASSERT_LE(std::abs(state.c2), 800);
        ASSERT_NE(state.a1 * state.b2, state.b1 * state.a2);
        ASSERT_NE(state.a1, state.a2);
        ASSERT_NE(state.b1, state.b2);
        ASSERT_TRUE(isUnit(state.a1) || isUnit(state.b1) || isUnit(state.a2) || isUnit(state.b2));

        // Every choice the window accepts: the expressed unknown's coefficient is ±1.
        if (isUnit(state.a1))
            checkChoice(state, false, ChosenEquation::First);
        if (isUnit(state.a2))
            checkChoice(state, false, ChosenEquation::Second);
        if (isUnit(state.b1))
            checkChoice(state, true, ChosenEquation::First);
        if (isUnit(state.b2))
            checkChoice(state, true, ChosenEquation::Second);
        // A fatal assertion in checkChoice leaves only that function, so the loop has to look for
        // failures itself; otherwise one fault could be reported for thousands of systems.
        if (HasFailure())
            return;
    }
    EXPECT_TRUE(drawn.count(-20));
    EXPECT_FALSE(drawn.count(20));
    EXPECT_FALSE(drawn.count(0));
    EXPECT_EQ(drawn.size(), 39u);
}

} // namespace
} // namespace trevane
