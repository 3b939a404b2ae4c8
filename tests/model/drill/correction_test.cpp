// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The worked correction against exercises worked by hand: its choice and
// every line, in order, with the division line only where the window shows it.

#include "drill/correction.h"
#include "exercise_systems.h"
#include "worked_exercises.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace trevane {
namespace {

using test::systemOf;

// 3x+y=5 and -x+4y=-6, solved by (2;-1).
const ExerciseState systemA = systemOf(3, 1, 5, -1, 4, -6, 2, -1);
// x+y=-1 and 4x-y=-14, solved by (-3;2).
const ExerciseState systemB = systemOf(1, 1, -1, 4, -1, -14, -3, 2);
// 3x-y=7 and 2x+5y=16, solved by (3;2): y from the first, with a division.
const ExerciseState runWithDivision = systemOf(3, -1, 7, 2, 5, 16, 3, 2);
// 4x+3y=9 and x+2y=1, solved by (3;-1): x from the second, no division.
const ExerciseState runWithoutDivision = systemOf(4, 3, 9, 1, 2, 1, 3, -1);

constexpr Choice yFromFirst{true, ChosenEquation::First};
constexpr Choice yFromSecond{true, ChosenEquation::Second};
constexpr Choice xFromFirst{false, ChosenEquation::First};
constexpr Choice xFromSecond{false, ChosenEquation::Second};

struct WorkedCorrection {
    const char *name;
    ExerciseState system;
    std::optional<Choice> given; // none: the first admissible one
    Choice expectedChoice;
    std::vector<std::string> isolation, substitution, expansion, collection, reduction;
    std::optional<std::string> division;
    std::string firstValue, stem, factor, secondValue, pair;
};

void PrintTo(const WorkedCorrection &row, std::ostream *out)
{
    *out << row.name;
}

std::vector<CorrectionLine> expectedLines(const WorkedCorrection &row)
{
    using S = CorrectionStep;
    std::vector<CorrectionLine> lines{{S::Isolation, row.isolation},
                                      {S::Substitution, row.substitution},
                                      {S::Expansion, row.expansion},
                                      {S::Collection, row.collection},
                                      {S::Reduction, row.reduction}};
    if (row.division)
        lines.push_back({S::Division, {*row.division}});
    lines.push_back({S::FirstValue, {row.firstValue}});
    lines.push_back({S::BackSubstitution, {row.stem}});
    lines.push_back({S::SecondValue, {row.secondValue}});
    lines.push_back({S::SolutionPair, {row.pair}});
    return lines;
}

class CorrectionTest : public testing::TestWithParam<WorkedCorrection> {};

TEST_P(CorrectionTest, GivesEveryLineInTheWindowsOrder)
{
    const WorkedCorrection &row = GetParam();
    const Correction correction =
        row.given ? workedCorrection(row.system, *row.given) : workedCorrection(row.system);

    EXPECT_EQ(correction.choice.isoy, row.expectedChoice.isoy);
    EXPECT_EQ(correction.choice.equation, row.expectedChoice.equation);
    const std::vector<CorrectionLine> expected = expectedLines(row);
    ASSERT_EQ(correction.lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(correction.lines[i].step, expected[i].step) << "line " << i;
        EXPECT_EQ(correction.lines[i].fields, expected[i].fields) << "line " << i;
    }
    EXPECT_EQ(correction.factor, row.factor);
}

INSTANTIATE_TEST_SUITE_P(
    Worked, CorrectionTest,
    testing::Values(
        // The four columns of the worked examples, the first two chosen by hand.
        WorkedCorrection{"A_YFromFirst", systemA, yFromFirst, yFromFirst, {"y=5-3x"},
                         {"-x+4(5-3x)=-6"}, {"-x+20-12x=-6"}, {"-13", "-6-20"}, {"-13", "-26"},
                         "-26:(-13)", "2", "5-3", "2", "-1", "(2;-1)"},
        WorkedCorrection{"A_First_XFromSecond", systemA, std::nullopt, xFromSecond,
                         {"x=6+4y"}, {"3(6+4y)+y=5"}, {"18+12y+y=5"}, {"13", "5-18"},
                         {"13", "-13"}, std::nullopt, "-1", "6+4", "(-1)", "2", "(2;-1)"},
        WorkedCorrection{"B_YFromFirst", systemB, yFromFirst, yFromFirst, {"y=-1-x"},
                         {"4x-(-1-x)=-14"}, {"4x+1+1x=-14"}, {"5", "-14-1"}, {"5", "-15"},
                         "-15:5", "-3", "-1-", "(-3)", "2", "(-3;2)"},
        WorkedCorrection{"B_First_XFromFirst", systemB, std::nullopt, xFromFirst, {"x=-1-y"},
                         {"4(-1-y)-y=-14"}, {"-4-4y-y=-14"}, {"-5", "-14+4"}, {"-5", "-10"},
                         "-10:(-5)", "2", "-1-", "2", "-3", "(-3;2)"},
        WorkedCorrection{"B_YFromSecond", systemB, yFromSecond, yFromSecond, {"y=14+4x"},
                         {"x+(14+4x)=-1"}, {"x+14+4x=-1"}, {"5", "-1-14"}, {"5", "-15"},
                         "-15:5", "-3", "14+4", "(-3)", "2", "(-3;2)"},
        // The two full runs through the window.
        WorkedCorrection{"Run_First_YFromFirst", runWithDivision, std::nullopt, yFromFirst,
                         {"y=-7+3x"}, {test::substitutionOfA}, {test::expansionOfA}, {"17", "16+35"},
                         {"17", "51"}, "51:17", "3", "-7+3", "3", "2", "(3;2)"},
        WorkedCorrection{"Run_First_XFromSecond", runWithoutDivision, std::nullopt, xFromSecond,
                         {"x=1-2y"}, {"4(1-2y)+3y=9"}, {"4-8y+3y=9"}, {"-5", "9-4"},
                         {"-5", "5"}, std::nullopt, "-1", "1-2", "(-1)", "3", "(3;-1)"},
        // A collected coefficient of 1 leaves the coefficient empty and skips the division.
        WorkedCorrection{"CollectedOne", systemOf(2, 1, 5, 5, 2, 11, 1, 3), std::nullopt,
                         yFromFirst, {"y=5-2x"}, {"5x+2(5-2x)=11"}, {"5x+10-4x=11"},
                         {"", "11-10"}, {"1", "1"}, std::nullopt, "1", "5-2", "1", "3",
                         "(1;3)"}),
    [](const testing::TestParamInfo<WorkedCorrection> &info) { return info.param.name; });

TEST(FirstAdmissibleChoice, FollowsTheOrderOfTheRadioItems)
{
    // Every coefficient a unit: x from the first equation comes first.
    EXPECT_EQ(firstAdmissibleChoice(systemOf(1, -1, 3, -1, -1, 1, 1, -2)).isoy, false);
    EXPECT_EQ(firstAdmissibleChoice(systemOf(1, -1, 3, -1, -1, 1, 1, -2)).equation,
              ChosenEquation::First);
    // Only y's coefficient in the second equation is a unit.
    const Choice onlyLast = firstAdmissibleChoice(systemOf(2, 3, 7, 5, -1, 9, 2, 1));
    EXPECT_EQ(onlyLast.isoy, true);
    EXPECT_EQ(onlyLast.equation, ChosenEquation::Second);
}

TEST(FirstAdmissibleChoice, RefusesASystemWithoutAUnitCoefficient)
{
    EXPECT_THROW(firstAdmissibleChoice(systemOf(2, 3, 7, 5, 2, 12, 2, 1)), std::invalid_argument);
    EXPECT_THROW(workedCorrection(systemA, xFromFirst), std::invalid_argument);
}

} // namespace
} // namespace trevane
