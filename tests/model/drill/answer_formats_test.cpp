// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "case_names.h"
#include "drill/answer_formats.h"
#include "system/number_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace trevane {
namespace {

// Takes plain int so that the rows can use literals, then narrows to the 16-bit fields; the values
// must fit in that range. Nothing checks that the solution satisfies the equations, and fields not
// set here keep their defaults.
ExerciseState systemOf(int a1, int b1, int c1, int a2, int b2, int c2, int solx, int soly)
{
    ExerciseState state;
    state.a1 = static_cast<std::int16_t>(a1);
    state.b1 = static_cast<std::int16_t>(b1);
    state.c1 = static_cast<std::int16_t>(c1);
    state.a2 = static_cast<std::int16_t>(a2);
    state.b2 = static_cast<std::int16_t>(b2);
    state.c2 = static_cast<std::int16_t>(c2);
    state.solx = static_cast<std::int16_t>(solx);
    state.soly = static_cast<std::int16_t>(soly);
    return state;
}

// One exercise worked through line by line, as the window asks for the texts.
struct WorkedExercise {
    const char *name;
    ExerciseState system;
    bool isoy;
    ChosenEquation equation;
    // The constant and the coefficient of the expression, signs included: y=5-3x gives 5 and -3.
    int exprcst, exprcoef;
    const char *isolation;
    const char *substitution;
    const char *expansion;
    const char *coefficient;
    const char *movedConstant;
    // The two numbers of the reduced line. For -13x=-26 they are -13 and -26, and the division and
    // the first value are worked out from them.
    int redcoef, redcst;
    const char *division;  // empty when the division line is skipped
    const char *firstValue;
    const char *stem;
    const char *secondValue;
    const char *pair;
};

void PrintTo(const WorkedExercise &row, std::ostream *out)
{
    *out << row.name;
}

class WorkedExerciseTest : public testing::TestWithParam<WorkedExercise> {};

// One state passes through the formatters in the order of the exercise, and each stage reads
// numbers left by an earlier one, so the calls cannot be reordered. In A_YFromFirst, 5 and -3 from
// the isolation give 4×5=20 and 4×(-3)=-12 in the expansion, then -1-12=-13 and -6-20=-26, and
// finally -26:(-13)=2.
TEST_P(WorkedExerciseTest, BuildsEveryLine)
{
    const WorkedExercise &row = GetParam();
    ExerciseState state = row.system;
    state.isoy = row.isoy;
    // Needs isoy in the state already, because the same equation gives different arguments for x
    // and for y.
    const ChoiceArguments a = argumentsByChoice(state, row.equation);

    const std::string isolation = formatIsolation(state, a.e, a.f, a.k);
    EXPECT_EQ(isolation, row.isolation);
    EXPECT_EQ(state.exprcst, row.exprcst);
    EXPECT_EQ(state.exprcoef, row.exprcoef);

    state.exprcst = 0;  // the substitution line sets them again
    state.exprcoef = 0;
    EXPECT_EQ(formatSubstitution(state, a.e, a.f, a.k, a.u, a.v, a.w), row.substitution);
    EXPECT_EQ(state.exprcst, row.exprcst);
    EXPECT_EQ(state.exprcoef, row.exprcoef);

    EXPECT_EQ(formatExpansion(state, a.u, a.v, a.w), row.expansion);
    EXPECT_EQ(formatCollectedCoefficient(state, a.p, a.q), row.coefficient);
    EXPECT_EQ(formatMovedConstant(state, a.q, a.w), row.movedConstant);
    EXPECT_EQ(state.redcoef, row.redcoef);
    EXPECT_EQ(state.redcst, row.redcst);

    const std::string division = row.division;
    // Read after redcoef and redcst are set, since the rule depends on both. The row's empty text
    // stands for no division line, and formatDivision is then not compared.
    EXPECT_EQ(divisionLineNeeded(state), !division.empty());
    if (!division.empty()) {
        EXPECT_EQ(formatDivision(state), division);
    }

    EXPECT_EQ(decimalText(remainingUnknownValue(state)), row.firstValue);
    // The division must come out exact: -26 = -13×2 in the first row. This ties the value found
    // from the solution to the numbers computed along the way.
    EXPECT_EQ(state.redcst, state.redcoef * remainingUnknownValue(state));
    // The stem is cut from the isolation text: y=5-3x loses y= and the final x and leaves 5-3.
    // With an unwritten coefficient, y=-1-x leaves just -1-.
    EXPECT_EQ(expressionStem(isolation), row.stem);
    EXPECT_EQ(decimalText(expressedUnknownValue(state)), row.secondValue);
    EXPECT_EQ(formatSolutionPair(state), row.pair);
}

// This is 3x+y=5 and -x+4y=-6, solved by (2;-1). The next one is x+y=-1 and 4x-y=-14, solved by
// (-3;2). Their coefficients of 1 and -1 allow several choices without fractions.
const ExerciseState systemA = systemOf(3, 1, 5, -1, 4, -6, 2, -1);
const ExerciseState systemB = systemOf(1, 1, -1, 4, -1, -14, -3, 2);

// Two rows on one system must reach the same pair by different lines. A_XFromSecond gets
// 18+12y+y=5, so 13 and 5-18=-13; the quotient is -1 and its division text is empty. In
// B_YFromFirst the factor -1 turns -1-x into +1+1x, where the distributed 1 stays written.
INSTANTIATE_TEST_SUITE_P(
    Systems, WorkedExerciseTest,
    testing::Values(
        WorkedExercise{"A_YFromFirst", systemA, true, ChosenEquation::First, 5, -3, "y=5-3x",
                       "-x+4(5-3x)=-6", "-x+20-12x=-6", "-13", "-6-20", -13, -26, "-26:(-13)",
                       "2", "5-3", "-1", "(2;-1)"},
        WorkedExercise{"A_XFromSecond", systemA, false, ChosenEquation::Second, 6, 4, "x=6+4y",
                       "3(6+4y)+y=5", "18+12y+y=5", "13", "5-18", 13, -13, "", "-1", "6+4",
                       "2", "(2;-1)"},
        WorkedExercise{"B_YFromFirst", systemB, true, ChosenEquation::First, -1, -1, "y=-1-x",
                       "4x-(-1-x)=-14", "4x+1+1x=-14", "5", "-14-1", 5, -15, "-15:5", "-3",
                       "-1-", "2", "(-3;2)"},
        WorkedExercise{"B_XFromFirst", systemB, false, ChosenEquation::First, -1, -1, "x=-1-y",
                       "4(-1-y)-y=-14", "-4-4y-y=-14", "-5", "-14+4", -5, -10, "-10:(-5)", "2",
                       "-1-", "-3", "(-3;2)"},
        WorkedExercise{"B_YFromSecond", systemB, true, ChosenEquation::Second, 14, 4, "y=14+4x",
                       "x+(14+4x)=-1", "x+14+4x=-1", "5", "-1-14", 5, -15, "-15:5", "-3",
                       "14+4", "2", "(-3;2)"},
        // A collected coefficient of 1 leaves the field empty, -1 leaves "-".
        WorkedExercise{"CollectedOne", systemOf(2, 1, 5, 5, 2, 11, 1, 3), true,
                       ChosenEquation::First, 5, -2, "y=5-2x", "5x+2(5-2x)=11", "5x+10-4x=11", "",
                       "11-10", 1, 1, "", "1", "5-2", "3", "(1;3)"},
        WorkedExercise{"CollectedMinusOne", systemOf(-2, -1, 3, 1, 1, -2, -1, -1), true,
                       ChosenEquation::First, -3, -2, "y=-3-2x", "x+(-3-2x)=-2", "x-3-2x=-2",
                       "-", "-2+3", -1, 1, "", "-1", "-3-2", "-1", "(-1;-1)"},
        WorkedExercise{"XFromSecondNoDivision", systemOf(4, 3, 9, 1, 2, 1, 3, -1), false,
                       ChosenEquation::Second, 1, -2, "x=1-2y", "4(1-2y)+3y=9", "4-8y+3y=9",
                       "-5", "9-4", -5, 5, "", "-1", "1-2", "3", "(3;-1)"}),
    [](const testing::TestParamInfo<WorkedExercise> &info) { return info.param.name; });

// Holds the raw arguments, so the wording can be tested without a full system. The numbers 1, -4,
// 14 with isoy true stand for -4x+y=14, hence the expression 14+4x.
struct SubstitutionCase {
    const char *name;
    const char *expected;
    bool isoy;
    int e, f, k, u, v, w;
};

class SubstitutionFormsTest : public testing::TestWithParam<SubstitutionCase> {};

// Only isoy is set in the state; the expression comes from the arguments, which shows that this
// formatter does not need formatIsolation to have run.
TEST_P(SubstitutionFormsTest, WritesTheCoefficientBeforeTheParenthesis)
{
    const SubstitutionCase &row = GetParam();
    ExerciseState state;
    state.isoy = row.isoy;
    const auto n = [](int value) { return static_cast<std::int16_t>(value); };
    EXPECT_EQ(formatSubstitution(state, n(row.e), n(row.f), n(row.k), n(row.u), n(row.v), n(row.w)),
              row.expected);
}

// A factor of 1 is not written but the parentheses stay, as in x+(14+4x)=-1; a factor of -1 leaves
// just the minus. The First and Second in the names tell which term of the equation receives the
// expression.
INSTANTIATE_TEST_SUITE_P(
    Forms, SubstitutionFormsTest,
    testing::Values(
        SubstitutionCase{"SecondTimesOne", "x+(14+4x)=-1", true, 1, -4, 14, 1, 1, -1},
        SubstitutionCase{"FirstTimesOne", "(1-2y)-y=-2", false, 1, 2, 1, 1, -1, -2},
        SubstitutionCase{"FirstTimesMinusOne", "-(-2+y)-2y=-1", false, 1, -1, -2, -1, -2, -1},
        SubstitutionCase{"SecondTimesMinusOne", "4x-(-1-x)=-14", true, 1, 1, -1, 4, -1, -14},
        SubstitutionCase{"SecondTimesFour", "-x+4(5-3x)=-6", true, 1, 3, 5, -1, 4, -6}),
    [](const testing::TestParamInfo<SubstitutionCase> &info) { return info.param.name; });

struct ExpansionCase {
    const char *name;
    const char *expected;
    bool isoy;
    int exprcst, exprcoef, u, v, w;
};

class ExpansionFormsTest : public testing::TestWithParam<ExpansionCase> {};

// Here the expression's numbers are put into the state by hand, since formatExpansion reads them
// from there and not from its arguments. In YProductOne, -1×(-1) gives the constant 1 and -1×(-1x)
// gives 1x with its digit, while an own term of the equation is written without it, as the last -y
// of XOwnTermMinusOne.
TEST_P(ExpansionFormsTest, KeepsTheDigitOfDistributedCoefficients)
{
    const ExpansionCase &row = GetParam();
    ExerciseState state;
    state.isoy = row.isoy;
    state.exprcst = static_cast<std::int16_t>(row.exprcst);
    state.exprcoef = static_cast<std::int16_t>(row.exprcoef);
    EXPECT_EQ(formatExpansion(state, static_cast<std::int16_t>(row.u),
                              static_cast<std::int16_t>(row.v), static_cast<std::int16_t>(row.w)),
              row.expected);
}

// Named by the expressed unknown and the product or the equation's own term
// that the row shows.
INSTANTIATE_TEST_SUITE_P(
    Forms, ExpansionFormsTest,
    testing::Values(
        ExpansionCase{"YProductOne", "4x+1+1x=-14", true, -1, -1, 4, -1, -14},
        ExpansionCase{"YProductMinusOne", "-2x-2-1x=1", true, -2, -1, -2, 1, 1},
        ExpansionCase{"XProductOne", "2+1y-2y=3", false, 2, 1, 1, -2, 3},
        ExpansionCase{"XProductMinusOne", "2-1y-2y=-1", false, 2, -1, 1, -2, -1},
        ExpansionCase{"XOwnTermMinusOne", "-4-4y-y=-14", false, -1, -1, 4, -1, -14},
        ExpansionCase{"XOwnTermOne", "18+12y+y=5", false, 6, 4, 3, 1, 5}),
    [](const testing::TestParamInfo<ExpansionCase> &info) { return info.param.name; });

// The sign flips on the way across: -2 moves as +2 and 10 as -10. The call also stores the
// computed result, 2+2=4 and then 11-10=1, and the second call replaces the first one's value.
TEST(MovedConstant, SignsTheMovedNumber)
{
    ExerciseState state;
    state.exprcst = -2;
    EXPECT_EQ(formatMovedConstant(state, 1, 2), "2+2");
    EXPECT_EQ(state.redcst, 4);
    state.exprcst = 10;
    EXPECT_EQ(formatMovedConstant(state, 1, 11), "11-10");
    EXPECT_EQ(state.redcst, 1);
}

// A leading minus on the dividend stands alone, but one after the colon would follow another sign,
// so only the divisor is wrapped.
TEST(Division, PutsOnlyANegativeDivisorInParentheses)
{
    ExerciseState state;
    state.redcoef = 5;
    state.redcst = -15;
    EXPECT_EQ(formatDivision(state), "-15:5");
    state.redcoef = -13;
    state.redcst = 26;
    EXPECT_EQ(formatDivision(state), "26:(-13)");
}

struct DivisionRule {
    int redcoef, redcst;
    bool needed;
};

class DivisionLineTest : public testing::TestWithParam<DivisionRule> {};

// The line is left out when dividing is trivial: a coefficient of 1 or -1, or a quotient of 1 or
// -1 as in 5:5 and -5:5. 12:4, 6:(-3) and 51:17 keep it.
TEST_P(DivisionLineTest, SkipsTrivialDivisions)
{
    ExerciseState state;
    state.redcoef = static_cast<std::int16_t>(GetParam().redcoef);
    state.redcst = static_cast<std::int16_t>(GetParam().redcst);
    EXPECT_EQ(divisionLineNeeded(state), GetParam().needed);
}

INSTANTIATE_TEST_SUITE_P(Rule, DivisionLineTest,
                         testing::Values(DivisionRule{5, 5, false}, DivisionRule{5, -5, false},
                                         DivisionRule{1, 7, false}, DivisionRule{-1, 7, false},
                                         DivisionRule{4, 12, true}, DivisionRule{-3, 6, true},
                                         DivisionRule{17, 51, true}),
                         [](const testing::TestParamInfo<DivisionRule> &info) {
                             // Test names cannot contain a minus sign, so the numbers go through
                             // numberName. Both are needed to keep the names distinct, as 5 and 7
                             // occur more than once.
                             return numberName(info.param.redcst) + "By" +
                                    numberName(info.param.redcoef);
                         });

struct StemCase {
    const char *name;
    std::string text;
    std::string stem;
};

class ExpressionStemTest : public testing::TestWithParam<StemCase> {};

// Positions count characters, not bytes: the first two and the last are dropped, and fewer than
// four characters leave nothing. In y=é5é the final two-byte é goes as a whole.
TEST_P(ExpressionStemTest, TakesTheThirdThroughTheSecondLastCharacter)
{
    EXPECT_EQ(expressionStem(GetParam().text), GetParam().stem);
}

// Bytes that form no valid UTF-8 character count one by one: FF and FE are the two dropped at the
// front of StrayBytesCountAlone, leaving FD and a. The literals are split after some escapes
// because a hex escape would otherwise swallow a following digit or letter such as a.
INSTANTIATE_TEST_SUITE_P(
    Texts, ExpressionStemTest,
    testing::Values(StemCase{"Empty", "", ""}, StemCase{"OneCharacter", "y", ""},
                    StemCase{"TwoCharacters", "y=", ""}, StemCase{"ThreeCharacters", "y=5", ""},
                    StemCase{"FourCharacters", "y=5x", "5"},
                    StemCase{"Validated", "y=5-3x", "5-3"}, StemCase{"EndsWithPlus", "y=2+x", "2+"},
                    StemCase{"EndsWithMinus", "y=-1-x", "-1-"},
                    StemCase{"TwoByteCharacters", "y=é5é", "é5"},
                    StemCase{"TwoByteCharactersUpFront", "éé€x", "€"},
                    StemCase{"ThreeAccentsIsTooShort", "ééé", ""},
                    StemCase{"FourByteCharacter", "y=\xF0\x9F\x98\x80" "1\xF0\x9F\x98\x80",
                             "\xF0\x9F\x98\x80" "1"},
                    StemCase{"StrayBytesCountAlone", "\xFF\xFE\xFD" "ab", "\xFD" "a"},
                    StemCase{"TruncatedSequenceCountsByteByByte", "y=\xE2\x82x", "\xE2\x82"},
                    StemCase{"OverlongIsNotOneCharacter", "y=\xC0\x80z", "\xC0\x80"},
                    StemCase{"SurrogateIsNotOneCharacter", "y=\xED\xA0\x80z", "\xED\xA0\x80"}),
    [](const testing::TestParamInfo<StemCase> &info) { return info.param.name; });

// The ends are one byte each, so the expected text can be cut by bytes. The middle has 150
// single-byte and 150 two-byte characters, 450 bytes in a text of 453, and must survive whole.
TEST(ExpressionStem, KeepsEveryMiddleCharacterOfALongText)
{
    std::string text = "y=";
    for (int i = 0; i < 300; ++i)
        text += (i % 2 == 0) ? "7" : "é";
    text += "x";
    EXPECT_EQ(expressionStem(text), text.substr(2, text.size() - 3));
}

struct ChoiceCase {
    bool isoy;
    ChosenEquation equation;
    ChoiceArguments expected;
};

class ArgumentsByChoiceTest : public testing::TestWithParam<ChoiceCase> {};

// The six coefficients are all different, so an argument taken from the wrong place shows up at
// once. The solution 1, 1 is a filler that does not satisfy these equations.
TEST_P(ArgumentsByChoiceTest, PicksEachRole)
{
    ExerciseState state = systemOf(11, 12, 13, 21, 22, 23, 1, 1);
    state.isoy = GetParam().isoy;
    const ChoiceArguments got = argumentsByChoice(state, GetParam().equation);
    const ChoiceArguments &want = GetParam().expected;
    EXPECT_EQ(got.e, want.e);
    EXPECT_EQ(got.f, want.f);
    EXPECT_EQ(got.k, want.k);
    EXPECT_EQ(got.u, want.u);
    EXPECT_EQ(got.v, want.v);
    EXPECT_EQ(got.w, want.w);
    EXPECT_EQ(got.p, want.p);
    EXPECT_EQ(got.q, want.q);
}

// Choosing the other equation swaps the tens digits 1 and 2 throughout a row. Choosing the other
// unknown swaps the first two values and the last two, while the middle four stay put.
INSTANTIATE_TEST_SUITE_P(
    Table, ArgumentsByChoiceTest,
    testing::Values(ChoiceCase{true, ChosenEquation::First, {12, 11, 13, 21, 22, 23, 21, 22}},
                    ChoiceCase{false, ChosenEquation::First, {11, 12, 13, 21, 22, 23, 22, 21}},
                    ChoiceCase{true, ChosenEquation::Second, {22, 21, 23, 11, 12, 13, 11, 12}},
                    ChoiceCase{false, ChosenEquation::Second, {21, 22, 23, 11, 12, 13, 12, 11}}),
    [](const testing::TestParamInfo<ChoiceCase> &info) {
        return std::string(info.param.isoy ? "Y" : "X") + "From" +
               (info.param.equation == ChosenEquation::First ? "First" : "Second");
    });

// Zero alone maps to First; even a negative index gives Second, so callers get no error for an
// index out of range.
TEST(ChosenEquation, AnyIndexButZeroIsTheSecond)
{
    EXPECT_EQ(chosenEquationFromIndex(0), ChosenEquation::First);
    EXPECT_EQ(chosenEquationFromIndex(1), ChosenEquation::Second);
    EXPECT_EQ(chosenEquationFromIndex(-1), ChosenEquation::Second);
}

// The parentheses let a negative value follow a multiplication sign, as in 1-2×(-1).
TEST(Factor, PutsANegativeValueInParentheses)
{
    EXPECT_EQ(formatFactor(3), "3");
    EXPECT_EQ(formatFactor(-1), "(-1)");
}

} // namespace
} // namespace trevane
