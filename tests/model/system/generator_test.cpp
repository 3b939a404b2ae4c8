// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "case_names.h"
#include "scripted_random.h"
#include "system/generator.h"

#include <gtest/gtest.h>

#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

namespace trevane {
namespace {

// The generator turns a random integer r into 19 - r.
int scriptFor(int value)
{
    // The mapping is its own inverse, so the same subtraction gives the draw to script for a
    // wanted value: 3 needs 16, and -2 needs 21.
    return 19 - value;
}

TEST(GenerateSystem, RetriesUntilEveryRuleHolds)
{
    // Read through 19 - r, the script is the solution 3, -2, then the attempts (2, 3, 5, 7), (1,
    // 1, 1, 2) and (2, 1, -5, 3). Only the last is kept. Two draws and three attempts of four make
    // the 14 consumed, so the solution is drawn once and survives the retries.
    ScriptedRandom random({16, 21, 17, 16, 14, 12, 18, 18, 18, 17, 17, 18, 24, 16});
    ExerciseState state;
    generateSystem(state, random);

    EXPECT_EQ(state.solx, 3);
    EXPECT_EQ(state.soly, -2);
    EXPECT_EQ(state.a1, 2);
    EXPECT_EQ(state.b1, 1);
    EXPECT_EQ(state.a2, -5);
    EXPECT_EQ(state.b2, 3);
    EXPECT_EQ(state.c1, 4);
    EXPECT_EQ(state.c2, -21);
    EXPECT_EQ(random.consumed(), 14u);
    EXPECT_EQ(formatEquation(state.a1, state.b1, state.c1), "2x+y=4");
    EXPECT_EQ(formatEquation(state.a2, state.b2, state.c2), "-5x+3y=-21");
}

TEST(GenerateSystem, DrawsAgainWhenZeroComesUp)
{
    // The leading 19 maps to 0 and is drawn again on the spot, so 16 still gives solx = 3. One
    // extra draw on top of the usual six makes 7.
    ScriptedRandom random({19, 16, 21, 17, 18, 24, 16});
    ExerciseState state;
    generateSystem(state, random);

    EXPECT_EQ(state.solx, 3);
    EXPECT_EQ(state.soly, -2);
    EXPECT_EQ(state.a1, 2);
    EXPECT_EQ(state.b1, 1);
    EXPECT_EQ(state.a2, -5);
    EXPECT_EQ(state.b2, 3);
    EXPECT_EQ(random.consumed(), 7u);
}

TEST(GenerateSystem, WritesNothingButTheSystem)
{
    // Six draws that pass at the first attempt. The other fields are set beforehand to values that
    // are neither zero nor false, so that a reset of the whole state would show.
    ScriptedRandom random({16, 21, 17, 18, 24, 16});
    ExerciseState state;
    state.exprcoef = 7;
    state.exprcst = -8;
    state.redcoef = 9;
    state.redcst = -10;
    state.isoy = true;
    generateSystem(state, random);

    EXPECT_EQ(state.exprcoef, 7);
    EXPECT_EQ(state.exprcst, -8);
    EXPECT_EQ(state.redcoef, 9);
    EXPECT_EQ(state.redcst, -10);
    EXPECT_TRUE(state.isoy);
}

struct DrawCase {
    int random;
    int value;
};

class DrawNonZeroTest : public testing::TestWithParam<DrawCase> {};

// The script holds a single number, so a second draw would throw. The target starts at 0, a value
// the draw cannot give, so a target left unwritten fails too.
TEST_P(DrawNonZeroTest, MapsTheDrawToAValue)
{
    ScriptedRandom random({GetParam().random});
    std::int16_t target = 0;
    drawNonZero(random, target);
    EXPECT_EQ(target, GetParam().value);
}

// Both ends of the range, 0 and 39, and the two neighbours of 19, the draw that would give zero.
INSTANTIATE_TEST_SUITE_P(Ends, DrawNonZeroTest,
                         testing::Values(DrawCase{0, 19}, DrawCase{39, -20}, DrawCase{18, 1},
                                         DrawCase{20, -1}),
                         [](const testing::TestParamInfo<DrawCase> &info) {
                             // A test name cannot hold a minus sign, so the numbers go through
                             // numberName.
                             return "Draw" + numberName(info.param.random) + "Gives" +
                                    numberName(info.param.value);
                         });

struct RefusedAttempt {
    const char *rule;
    int solx, soly;
    std::vector<int> refused;  // a1, b1, a2, b2
};

class RefusedAttemptTest : public testing::TestWithParam<RefusedAttempt> {};

// Each row breaks exactly one rule; the attempt after it (3, 1, 1, 2) passes
// every rule for the solutions used here.
TEST_P(RefusedAttemptTest, DrawsAFreshAttempt)
{
    const RefusedAttempt &row = GetParam();
    // The solution comes first and once only, followed by the refused attempt and the accepted
    // one: ten draws in all.
    std::vector<int> script{scriptFor(row.solx), scriptFor(row.soly)};
    for (int value : row.refused)
        script.push_back(scriptFor(value));
    for (int value : {3, 1, 1, 2})
        script.push_back(scriptFor(value));
    ScriptedRandom random(script);
    ExerciseState state;
    generateSystem(state, random);

    // Had the refused attempt been accepted, the last four numbers would still be in the script.
    EXPECT_EQ(random.remaining(), 0u);
    EXPECT_EQ(state.a1, 3);
    EXPECT_EQ(state.b1, 1);
    EXPECT_EQ(state.a2, 1);
    EXPECT_EQ(state.b2, 2);
    // The constants follow from the solution: for (3, -2) they are 3*3 - 2 = 7 and 3 - 2*2 = -1.
    EXPECT_EQ(state.c1, 3 * row.solx + row.soly);
    EXPECT_EQ(state.c2, row.solx + 2 * row.soly);
}

// The last two rows change the solution to (2, 1) so that a constant cancels: 1*2 - 2*1 = 0 in
// either the first or the second equation.
INSTANTIATE_TEST_SUITE_P(
    Rules, RefusedAttemptTest,
    testing::Values(RefusedAttempt{"NoUnitCoefficient", 3, -2, {2, 3, 5, 7}},
                    RefusedAttempt{"NoSingleSolution", 3, -2, {1, 2, 2, 4}},
                    RefusedAttempt{"SameCoefficientOfX", 3, -2, {1, 2, 1, 3}},
                    RefusedAttempt{"SameCoefficientOfY", 3, -2, {1, 2, 3, 2}},
                    RefusedAttempt{"FirstConstantZero", 2, 1, {1, -2, 3, 1}},
                    RefusedAttempt{"SecondConstantZero", 2, 1, {3, 1, 1, -2}}),
    [](const testing::TestParamInfo<RefusedAttempt> &info) { return info.param.rule; });

TEST(ScriptedRandom, FailsLoudlyWhenItRunsOut)
{
    // Enough for the solution and one coefficient; the next draw finds the script empty and
    // throws, so a generator that draws too much cannot pass unnoticed.
    ScriptedRandom random({16, 21, 17});
    ExerciseState state;
    EXPECT_THROW(generateSystem(state, random), std::logic_error);
}

TEST(ScriptedRandom, FailsLoudlyOnAnotherRange)
{
    ScriptedRandom random({1, 2});
    // The scripted 1 would fit below 39, so it is the range itself that is refused, and the
    // refusal uses up no number.
    EXPECT_THROW(random.uniform(39), std::logic_error);
    EXPECT_EQ(random.consumed(), 0u);
}

struct EquationCase {
    int a, b, c;
    const char *text;
};

class FormatEquationTest : public testing::TestWithParam<EquationCase> {};

// The equation spelt out as a test name: "-5x+3y=-21" gives "Minus5xPlus3yIsMinus21".
std::string equationName(const testing::TestParamInfo<EquationCase> &info)
{
    std::string name;
    // Keeps a letter in lower case right after a digit and raises it elsewhere: "-x-7y=3" gives
    // "MinusXMinus7yIs3".
    bool afterDigit = false;
    for (const char c : std::string(info.param.text)) {
        if (c == '+')
            name += "Plus";
        else if (c == '-')
            name += "Minus";
        else if (c == '=')
            name += "Is";
        else
            name += afterDigit ? c : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        afterDigit = std::isdigit(static_cast<unsigned char>(c)) != 0;
    }
    return name;
}

TEST_P(FormatEquationTest, WritesTheEquationAsShown)
{
    const EquationCase &row = GetParam();
    EXPECT_EQ(formatEquation(static_cast<std::int16_t>(row.a), static_cast<std::int16_t>(row.b),
                             static_cast<std::int16_t>(row.c)),
              row.text);
}

INSTANTIATE_TEST_SUITE_P(Table, FormatEquationTest,
                         testing::Values(EquationCase{2, 1, 4, "2x+y=4"},
                                         EquationCase{-5, 3, -21, "-5x+3y=-21"},
                                         EquationCase{1, -1, 5, "x-y=5"},
                                         EquationCase{-1, -7, 3, "-x-7y=3"},
                                         EquationCase{-12, -1, -9, "-12x-y=-9"},
                                         EquationCase{1, 1, 10, "x+y=10"},
                                         EquationCase{19, -20, -760, "19x-20y=-760"}),
                         equationName);

} // namespace
} // namespace trevane
