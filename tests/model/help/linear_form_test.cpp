// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a pupil's line as a linear form: what it is worth, what is left to
// compute in it, and what is not read at all.

#include "help/linear_form.h"

#include "worked_exercises.h"

#include <gtest/gtest.h>

#include <string>

namespace trevane {
namespace {

struct ReadCase {
    const char *name;
    const char *text;
    LinearForm value;
    bool equation;
    int terms;
    int groups;
    int computations;
};

class LinearFormTest : public testing::TestWithParam<ReadCase> {};

TEST_P(LinearFormTest, ReadsTheLine)
{
    const ReadCase &c = GetParam();
    const auto parsed = parseLinearLine(c.text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->value, c.value);
    EXPECT_EQ(parsed->equation, c.equation);
    EXPECT_EQ(parsed->terms, c.terms);
    EXPECT_EQ(parsed->groups, c.groups);
    EXPECT_EQ(parsed->computations, c.computations);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LinearFormTest,
    testing::Values(
        ReadCase{"Number", "-26", {-26, 0, 0}, false, 1, 0, 0},
        ReadCase{"Expression", "-7+3x", {-7, 3, 0}, false, 2, 0, 0},
        ReadCase{"Isolation", "y=-7+3x", {7, -3, 1}, true, 3, 0, 0},
        ReadCase{"Substitution", trevane::test::substitutionOfA, {-51, 17, 0}, true, 3, 1, 0},
        ReadCase{"LeadingMinusGroup", "-(-2+y)-2y=-1", {3, 0, -3}, true, 3, 1, 0},
        ReadCase{"Expansion", "-x+20-12x=-6", {26, -13, 0}, true, 4, 0, 0},
        ReadCase{"UnitCoefficients", "4x+1+1x=-14", {15, 5, 0}, true, 4, 0, 0},
        ReadCase{"Products", "2x+5*(-7)+5×3x=16", {-51, 17, 0}, true, 4, 1, 2},
        ReadCase{"DotProduct", "5.x+2·(1+y)", {2, 5, 2}, false, 2, 1, 0},
        // The expression's sign after the term's, as a pupil who drops the parentheses writes it.
        ReadCase{"DoubleSign", "4x--1-x", {1, 3, 0}, false, 3, 0, 0},
        ReadCase{"SignAfterProduct", "5*-7", {-35, 0, 0}, false, 1, 0, 1},
        ReadCase{"Division", "-26:(-13)", {2, 0, 0}, false, 1, 1, 1},
        ReadCase{"Slash", "51/17", {3, 0, 0}, false, 1, 0, 1},
        ReadCase{"Obelus", "750÷(-150)", {-5, 0, 0}, false, 1, 1, 1}),
    [](const testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

TEST(LinearFormTest, GroupTimesNumberIsNotRead)
{
    // A number after a parenthesis is no product the drill writes.
    EXPECT_FALSE(parseLinearLine("(1-2y)3").has_value());
}

TEST(LinearFormTest, RefusesWhatIsNotALinearLine)
{
    for (const char *text : {"", "bonjour", "x=", "=5", "2x+", "2xy", "x*x", "x(1+y)", "3x2",
                             "1=2=3", "((1))+(((2)))", "5:0", "7:2", "x:2", "5+-+5",
                             "(1+2", "1+2)", "1.5", "1234567", "2 x", "X", "5÷2"})
        EXPECT_FALSE(parseLinearLine(text).has_value()) << text;
}

TEST(LinearFormTest, NeitherOverflowsNorReadsTooLongALine)
{
    // Six digits multiplied again and again stop at 10^12.
    EXPECT_TRUE(parseLinearLine("999999*999999").has_value());
    EXPECT_FALSE(parseLinearLine("999999*999999*999999").has_value());
    EXPECT_FALSE(parseLinearLine("999999*999999*2").has_value());
    std::string sum = "1";
    while (sum.size() + 2 <= maxParsedLength)
        sum += "+1";
    EXPECT_TRUE(parseLinearLine(sum).has_value());
    EXPECT_FALSE(parseLinearLine(sum + "+1").has_value());
}

} // namespace
} // namespace trevane
