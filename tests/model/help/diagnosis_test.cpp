// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Why a refused line is wrong: the pupil's slips on the worked systems and on
// drawn ones each get their own mistake, a right line is never diagnosed, and
// anything else gets no explanation.

#include "help/help.h"

#include "drill/correction.h"
#include "drill/drill.h"
#include "exercise_systems.h"
#include "slip_table.h"
#include "system/series.h"
#include "worked_exercises.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace trevane {
namespace {

using test::systemOf;

// 3x-y=7 and 2x+5y=16, y from the first, its lines as worked_exercises.h writes them:
// y=-7+3x, then the substitution and the expansion, 17x=16+35, 17x=51, 51:17, x=3,
// y=-7+3×3, y=2, (3;2).
const ExerciseState systemA = systemOf(3, -1, 7, 2, 5, 16, 3, 2);
constexpr Choice yFirst{true, ChosenEquation::First};
// 4x+3y=9 and x+2y=1, x from the second: x=1-2y, 4(1-2y)+3y=9, 4-8y+3y=9,
// -5y=9-4, -5y=5 (no division), y=-1, x=1-2×(-1), x=3, (3;-1).
const ExerciseState systemB = systemOf(4, 3, 9, 1, 2, 1, 3, -1);
constexpr Choice xSecond{false, ChosenEquation::Second};

// The state as the window holds it on that line: every earlier line checked.
ExerciseState reached(const ExerciseState &system, Choice choice)
{
    ExerciseState state = system;
    state.isoy = choice.isoy;
    expectedFields(state, choice, CorrectionStep::Isolation, {});
    expectedFields(state, choice, CorrectionStep::Collection, {});
    return state;
}

std::string isolationOf(const ExerciseState &system, Choice choice)
{
    ExerciseState state = reached(system, choice);
    return expectedFields(state, choice, CorrectionStep::Isolation, {}).front();
}

struct WorkedSlip {
    const char *name;
    const ExerciseState *system;
    Choice choice;
    CorrectionStep line;
    std::vector<std::string> fields;
    Mistake mistake;
};

class WorkedSlipTest : public testing::TestWithParam<WorkedSlip> {};

TEST_P(WorkedSlipTest, GetsItsMistakeAndAnExplanation)
{
    const WorkedSlip &c = GetParam();
    ExerciseState state = reached(*c.system, c.choice);
    const std::string expression = isolationOf(*c.system, c.choice);
    ASSERT_FALSE(checkLine(state, c.choice, c.line, c.fields, expression).accepted);

    const Diagnosis diagnosis = diagnoseLine(*c.system, c.choice, c.line, c.fields, expression);
    EXPECT_EQ(diagnosis.mistake, c.mistake) << diagnosis.explanation;
    if (c.mistake == Mistake::Unknown) {
        EXPECT_EQ(diagnosis.explanation, "");
        return;
    }
    EXPECT_FALSE(diagnosis.explanation.empty());
    EXPECT_EQ(diagnosis.explanation.back(), '.') << diagnosis.explanation;
    // It names what is wrong, not the line to copy.
    for (const std::string &right : expectedFields(state, c.choice, c.line, expression)) {
        if (right.size() > 3) {
            EXPECT_EQ(diagnosis.explanation.find(right), std::string::npos) << diagnosis.explanation;
        }
    }
}

using enum CorrectionStep;
using F = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    WorkedSystems, WorkedSlipTest,
    testing::Values(
        // The issue's own cases, on the worked system of its report.
        WorkedSlip{"ABlanks", &systemA, yFirst, Isolation, F{"y = -7 + 3x"}, Mistake::Blanks},
        WorkedSlip{"AUpperCase", &systemA, yFirst, Isolation, F{"Y=-7+3X"}, Mistake::UpperCaseUnknown},
        WorkedSlip{"AProductSign", &systemA, yFirst, Isolation, F{"y=-7+3*x"}, Mistake::ProductSign},
        WorkedSlip{"ATimesSign", &systemA, yFirst, Isolation, F{"y=-7+3×x"}, Mistake::ProductSign},
        WorkedSlip{"ATermFirst", &systemA, yFirst, Isolation, F{"y=3x-7"}, Mistake::OtherOrder},
        WorkedSlip{"ATermFirstWithBlanks", &systemA, yFirst, Isolation, F{"y = 3x - 7"},
                   Mistake::OtherOrder},
        WorkedSlip{"ASidesSwapped", &systemA, yFirst, Isolation, F{"-7+3x=y"}, Mistake::OtherOrder},
        WorkedSlip{"AConstantSign", &systemA, yFirst, Isolation, F{"y=7+3x"},
                   Mistake::ConstantSignKeptWhenIsolating},
        WorkedSlip{"ATermSign", &systemA, yFirst, Isolation, F{"y=-7-3x"},
                   Mistake::TermSignKeptWhenIsolating},
        WorkedSlip{"ABothSigns", &systemA, yFirst, Isolation, F{"y=7-3x"}, Mistake::SignError},
        WorkedSlip{"ANotIsolated", &systemA, yFirst, Isolation, F{"3x-y=7"}, Mistake::NotIsolated},
        WorkedSlip{"AFalseEquality", &systemA, yFirst, Isolation, F{"3x-y=-7"}, Mistake::Unknown},
        WorkedSlip{"ASubstitutionOrder", &systemA, yFirst, Substitution, F{"2x+5(3x-7)=16"},
                   Mistake::OtherOrder},
        WorkedSlip{"ASubstitutionTimes", &systemA, yFirst, Substitution, F{"2x+5×(-7+3x)=16"},
                   Mistake::ProductSign},
        WorkedSlip{"ASubstitutionExpanded", &systemA, yFirst, Substitution, F{test::expansionOfA},
                   Mistake::AlreadyComputed},
        WorkedSlip{"ASameEquation", &systemA, yFirst, Substitution, F{"3x-(-7+3x)=7"},
                   Mistake::SubstitutedIntoSameEquation},
        WorkedSlip{"AOtherUnknown", &systemA, yFirst, Substitution, F{"2(-7+3x)+5y=16"},
                   Mistake::SubstitutedForOtherUnknown},
        WorkedSlip{"ANoParentheses", &systemA, yFirst, Substitution, F{"2x+5-7+3x=16"},
                   Mistake::ParenthesesMissing},
        WorkedSlip{"ANoParenthesesProduct", &systemA, yFirst, Substitution, F{"2x+5*-7+3x=16"},
                   Mistake::ParenthesesMissing},
        WorkedSlip{"ACopiedEquation", &systemA, yFirst, Substitution, F{"2x+5y=16"},
                   Mistake::Unknown},
        WorkedSlip{"AExpansionOrder", &systemA, yFirst, Expansion, F{"2x+15x-35=16"},
                   Mistake::OtherOrder},
        WorkedSlip{"AExpansionCollected", &systemA, yFirst, Expansion, F{"17x-35=16"},
                   Mistake::AlreadyComputed},
        WorkedSlip{"AExpansionProducts", &systemA, yFirst, Expansion, F{"2x+5*(-7)+5*3x=16"},
                   Mistake::NotReduced},
        WorkedSlip{"AFirstTermOnly", &systemA, yFirst, Expansion, F{"2x-35+3x=16"},
                   Mistake::OnlyFirstTermMultiplied},
        WorkedSlip{"AExpansionSign", &systemA, yFirst, Expansion, F{"2x+35+15x=16"},
                   Mistake::SignLostInExpansion},
        WorkedSlip{"ACollectedSign", &systemA, yFirst, Collection, F{"-13", "16+35"},
                   Mistake::CollectedWithWrongSign},
        WorkedSlip{"ACoefficientSign", &systemA, yFirst, Collection, F{"-17", "16+35"},
                   Mistake::SignError},
        WorkedSlip{"ACoefficientSlip", &systemA, yFirst, Collection, F{"18", "16+35"},
                   Mistake::ArithmeticSlip},
        WorkedSlip{"ACoefficientSum", &systemA, yFirst, Collection, F{"2+15", "16+35"},
                   Mistake::NotReduced},
        WorkedSlip{"ACoefficientLetter", &systemA, yFirst, Collection, F{"17x", "16+35"},
                   Mistake::LeftSideRepeated},
        WorkedSlip{"ACoefficientPlus", &systemA, yFirst, Collection, F{"+17", "16+35"},
                   Mistake::RedundantWriting},
        WorkedSlip{"ADoubleSign", &systemA, yFirst, Isolation, F{"y=-7+-3x"},
                   Mistake::TermSignKeptWhenIsolating},
        WorkedSlip{"ADoubleSignRight", &systemA, yFirst, Isolation, F{"y=-7++3x"},
                   Mistake::RedundantWriting},
        WorkedSlip{"AZeroTerm", &systemA, yFirst, Expansion, F{"2x-35+15x=16+0"},
                   Mistake::RedundantWriting},
        WorkedSlip{"ALeadingZero", &systemA, yFirst, FirstValue, F{"03"}, Mistake::RedundantWriting},
        WorkedSlip{"AMovedSignKept", &systemA, yFirst, Collection, F{"17", "16-35"},
                   Mistake::MovedConstantSignKept},
        WorkedSlip{"AMovedComputed", &systemA, yFirst, Collection, F{"17", "51"},
                   Mistake::AlreadyComputed},
        WorkedSlip{"AMovedFirst", &systemA, yFirst, Collection, F{"17", "35+16"},
                   Mistake::OtherOrder},
        WorkedSlip{"ADivisionSlash", &systemA, yFirst, Division, F{"51/17"}, Mistake::DivisionSlash},
        WorkedSlip{"ADivisionSwapped", &systemA, yFirst, Division, F{"17:51"},
                   Mistake::DivisionSwapped},
        WorkedSlip{"ADivisionComputed", &systemA, yFirst, Division, F{"3"},
                   Mistake::AlreadyComputed},
        WorkedSlip{"ADivisionLabel", &systemA, yFirst, Division, F{"x=51:17"},
                   Mistake::LeftSideRepeated},
        WorkedSlip{"AFirstValueBlank", &systemA, yFirst, FirstValue, F{" 3"}, Mistake::Blanks},
        WorkedSlip{"AFirstValueSign", &systemA, yFirst, FirstValue, F{"-3"}, Mistake::SignError},
        WorkedSlip{"AFirstValueOther", &systemA, yFirst, FirstValue, F{"2"},
                   Mistake::OtherUnknownValue},
        WorkedSlip{"AFirstValueDivision", &systemA, yFirst, FirstValue, F{"51:17"},
                   Mistake::NotReduced},
        WorkedSlip{"AStemLabel", &systemA, yFirst, BackSubstitution, F{"y=-7+3"},
                   Mistake::LeftSideRepeated},
        WorkedSlip{"AStemTimes", &systemA, yFirst, BackSubstitution, F{"-7+3×"},
                   Mistake::LeftSideRepeated},
        WorkedSlip{"AStemSign", &systemA, yFirst, BackSubstitution, F{"7+3"}, Mistake::SignError},
        WorkedSlip{"ASecondValueComputation", &systemA, yFirst, SecondValue, F{"-7+9"},
                   Mistake::NotReduced},
        WorkedSlip{"ASecondValueSlip", &systemA, yFirst, SecondValue, F{"1"},
                   Mistake::ArithmeticSlip},
        WorkedSlip{"APairReversed", &systemA, yFirst, SolutionPair, F{"(2;3)"},
                   Mistake::PairReversed},
        WorkedSlip{"APairDot", &systemA, yFirst, SolutionPair, F{"(3.2)"}, Mistake::PairSeparator},
        WorkedSlip{"APairIssue", &systemA, yFirst, SolutionPair, F{"(3 ; 2)"}, Mistake::Blanks},
        WorkedSlip{"APairBare", &systemA, yFirst, SolutionPair, F{"3;2"},
                   Mistake::PairWithoutParentheses},
        WorkedSlip{"APairSign", &systemA, yFirst, SolutionPair, F{"(3;-2)"}, Mistake::SignError},
        // System B: x expressed from the second equation, e = 1.
        WorkedSlip{"BConstantSign", &systemB, xSecond, Isolation, F{"x=-1-2y"},
                   Mistake::ConstantSignKeptWhenIsolating},
        WorkedSlip{"BTermSign", &systemB, xSecond, Isolation, F{"x=1+2y"},
                   Mistake::TermSignKeptWhenIsolating},
        WorkedSlip{"BMixed", &systemB, xSecond, Isolation, F{"X = -2Y + 1"}, Mistake::OtherOrder},
        WorkedSlip{"BSameEquation", &systemB, xSecond, Substitution, F{"(1-2y)+2y=1"},
                   Mistake::SubstitutedIntoSameEquation},
        WorkedSlip{"BOtherUnknown", &systemB, xSecond, Substitution, F{"4x+3(1-2y)=9"},
                   Mistake::SubstitutedForOtherUnknown},
        WorkedSlip{"BNoParentheses", &systemB, xSecond, Substitution, F{"41-2y+3y=9"},
                   Mistake::ParenthesesMissing},
        WorkedSlip{"BFirstTermOnly", &systemB, xSecond, Expansion, F{"4-2y+3y=9"},
                   Mistake::OnlyFirstTermMultiplied},
        WorkedSlip{"BExpansionSign", &systemB, xSecond, Expansion, F{"4+8y+3y=9"},
                   Mistake::SignLostInExpansion},
        WorkedSlip{"BCollectedSign", &systemB, xSecond, Collection, F{"11", "9-4"},
                   Mistake::CollectedWithWrongSign},
        WorkedSlip{"BMovedSignKept", &systemB, xSecond, Collection, F{"-5", "9+4"},
                   Mistake::MovedConstantSignKept},
        WorkedSlip{"BFirstValueDivision", &systemB, xSecond, FirstValue, F{"5:-5"},
                   Mistake::NotReduced},
        WorkedSlip{"BSecondValueProduct", &systemB, xSecond, SecondValue, F{"1-2×(-1)"},
                   Mistake::NotReduced},
        WorkedSlip{"BSecondValueOther", &systemB, xSecond, SecondValue, F{"-1"},
                   Mistake::OtherUnknownValue},
        WorkedSlip{"BPairLetters", &systemB, xSecond, SolutionPair, F{"(x=3;y=-1)"},
                   Mistake::LeftSideRepeated},
        WorkedSlip{"BPairComma", &systemB, xSecond, SolutionPair, F{"(3,-1)"},
                   Mistake::PairSeparator},
        // An empty field is said to be empty.
        WorkedSlip{"Empty", &systemA, yFirst, Substitution, F{""}, Mistake::EmptyField},
        // Anything else: no explanation.
        WorkedSlip{"Words", &systemA, yFirst, Isolation, F{"bonjour"}, Mistake::Unknown},

        WorkedSlip{"OnlyParentheses", &systemA, yFirst, Expansion, F{"(((("}, Mistake::Unknown},
        WorkedSlip{"Product", &systemA, yFirst, Expansion, F{"2xy=16"}, Mistake::Unknown},
        WorkedSlip{"FarValue", &systemA, yFirst, FirstValue, F{"40"}, Mistake::Unknown},
        WorkedSlip{"FarPair", &systemB, xSecond, SolutionPair, F{"(7;7)"}, Mistake::Unknown},
        WorkedSlip{"Huge", &systemA, yFirst, Reduction, F{"17", "99999999999999999999"},
                   Mistake::Unknown}),
    [](const testing::TestParamInfo<WorkedSlip> &info) { return std::string(info.param.name); });

TEST(DiagnosisTest, ThePresentationsOfTheIssueAreRight)
{
    // 2x+y=... with x=154+10y: the issue's own report, in a system that gives it:
    // x-10y=154 and 2x+3y=... (x=164, y=1) with x from the first.
    const ExerciseState system = systemOf(1, -10, 154, 2, 3, 331, 164, 1);
    const Choice xFirst{false, ChosenEquation::First};
    const std::string expression = "x=154+10y";
    const auto diagnose = [&](CorrectionStep line, std::string text) {
        return diagnoseLine(system, xFirst, line, std::vector<std::string>{std::move(text)},
                            expression);
    };
    EXPECT_EQ(diagnose(Isolation, "x = 154 + 10y").mistake, Mistake::Blanks);
    const Diagnosis reordered = diagnose(Isolation, "x=10y+154");
    EXPECT_EQ(reordered.mistake, Mistake::OtherOrder);
    EXPECT_EQ(reordered.explanation,
              "Votre expression est juste ; seule l'écriture change. Écrivez «\u00A0x=\u00A0», puis le "
              "nombre seul, puis le terme en y.");
    EXPECT_EQ(diagnose(SolutionPair, "(164 ; 1)").mistake, Mistake::Blanks);
}

TEST(DiagnosisTest, TheExplanationsOfTheWorkedSlips)
{
    const std::string expression = "y=-7+3x";
    const auto explain = [&](CorrectionStep line, std::vector<std::string> fields) {
        return diagnoseLine(systemA, yFirst, line, fields, expression).explanation;
    };
    EXPECT_EQ(explain(Collection, {"17", "16-35"}),
              "Le terme -35 change de signe quand il passe de l'autre côté du signe =.");
    EXPECT_EQ(explain(Isolation, {"y=7+3x"}),
              "Le coefficient de y est -1 : pour isoler y, le nombre 7 change aussi de signe.");
    EXPECT_EQ(explain(Expansion, {"2x-35+3x=16"}),
              "Le nombre 5 devant la parenthèse multiplie chacun de ses termes, pas seulement le "
              "premier.");
    EXPECT_EQ(explain(Division, {"51 / 17"}),
              "Votre calcul est juste ; seule l'écriture change. Les espaces sont de trop : écrivez tout "
              "sans espace. La division s'écrit avec «\u00A0:\u00A0» et non avec «\u00A0/\u00A0».");
    EXPECT_EQ(explain(Division, {"17:51"}),
              "On divise le nombre de droite par le coefficient de x, pas l'inverse.");
    EXPECT_EQ(explain(Collection, {"17x", "16+35"}),
              "Votre calcul est juste ; seule l'écriture change. La lettre x est déjà écrite après la "
              "case : n'écrivez que le coefficient.");
    EXPECT_EQ(explain(Reduction, {"17", "x=51"}),
              "Votre calcul est juste ; seule l'écriture change. «\u00A0x=\u00A0» est déjà écrit devant "
              "la case : n'écrivez que ce qui suit.");
    EXPECT_EQ(explain(SolutionPair, {"(2;3)"}),
              "Le couple donne d'abord la valeur de x, puis celle de y.");
    // System B, e = 1: the term moves and changes its sign.
    EXPECT_EQ(diagnoseLine(systemB, xSecond, Isolation, std::vector<std::string>{"x=1+2y"},
                           "x=1-2y")
                  .explanation,
              "Le terme 2y change de signe quand il passe de l'autre côté du signe =.");
}

TEST(DiagnosisTest, TheCoefficientOneIsWrittenWithItsDigitWhenReduced)
{
    // 2x+y=5 and 5x+2y=11, y from the first: x=11-10, then 1 and 1.
    const ExerciseState system = systemOf(2, 1, 5, 5, 2, 11, 1, 3);
    const Diagnosis d =
        diagnoseLine(system, yFirst, Reduction, std::vector<std::string>{"", "1"}, "y=5-2x");
    EXPECT_EQ(d.mistake, Mistake::OtherOrder);
    EXPECT_EQ(d.explanation,
              "Votre calcul est juste ; seule l'écriture change. Sur cette ligne, le coefficient s'écrit "
              "avec son chiffre.");
    EXPECT_EQ(diagnoseLine(system, yFirst, Collection, std::vector<std::string>{"1", "11-10"},
                           "y=5-2x")
                  .explanation,
              "Votre calcul est juste ; seule l'écriture change. Un coefficient 1 ne s'écrit pas : "
              "laissez la case vide.");
}

TEST(DiagnosisTest, ANegativeDivisorWithoutItsParentheses)
{
    // 3x+y=5 and -x+4y=-6, y from the first: -26:(-13).
    const ExerciseState system = systemOf(3, 1, 5, -1, 4, -6, 2, -1);
    const auto mistake = [&](std::string text) {
        return diagnoseLine(system, yFirst, Division, std::vector<std::string>{std::move(text)},
                            "y=5-3x")
            .mistake;
    };
    EXPECT_EQ(mistake("-26:-13"), Mistake::DivisorWithoutParentheses);
    EXPECT_EQ(mistake("-26/-13"), Mistake::DivisionSlash);
    EXPECT_EQ(mistake("-26/(-13)"), Mistake::DivisionSlash);
    EXPECT_EQ(mistake("26:13"), Mistake::OtherOrder);
    EXPECT_EQ(mistake("-13:(-26)"), Mistake::DivisionSwapped);
}

// x+14y=-57 and 10x-10y=180, x from the first: x=-57-14y, 10(-57-14y)-10y=180,
// -570-140y-10y=180, -150y=180+570, -150y=750, 750:(-150), y=-5, x=-57-14×(-5),
// x=13, (13;-5).
const ExerciseState systemI = systemOf(1, 14, -57, 10, -10, 180, 13, -5);
constexpr Choice xFirst{false, ChosenEquation::First};
// x+y=-26 and 2x+3y=-69, x from the first: x=-26-y, whose stem "-26-" has no 1.
const ExerciseState systemC = systemOf(1, 1, -26, 2, 3, -69, -9, -17);
// x+y=-1 and 4x-y=-14, y from the first: 4x-(-1-x)=-14, then 4x+1+1x=-14.
const ExerciseState systemE = systemOf(1, 1, -1, 4, -1, -14, -3, 2);
// The systems of the lines a newcomer met. x+9y=19 and 6x-18y=-30, x from the
// first: -18y-54y, collected -72y=-144.
const ExerciseState systemM = systemOf(1, 9, 19, 6, -18, -30, 1, 2);
// x+y=1 and x+3y=-3, x from the first: 2y=-4, then -4:2 and y=-2.
const ExerciseState systemD = systemOf(1, 1, 1, 1, 3, -3, 3, -2);
// x-11y=10 and 2x+3y=-30, x from the first: x=10+11y, y=-2, x=10+11×(-2)=-12.
const ExerciseState systemS = systemOf(1, -11, 10, 2, 3, -30, -12, -2);
// x+20y=-213 and 3x+2y=-1, x from the first: x=-213-20×(-11)=7.
const ExerciseState systemT = systemOf(1, 20, -213, 3, 2, -1, 7, -11);
// 19x+y=-38 and -x+10y=193, y from the first: -x+10(-38-19x)=193.
const ExerciseState systemU = systemOf(19, 1, -38, -1, 10, 193, -3, 19);
// x+20y=328 and -10x-16y=-336, x from the first: -10(328-20y)-16y=-336.
const ExerciseState systemN = systemOf(1, 20, 328, -10, -16, -336, 8, 16);

// One explanation, on a line where it is true and on a close line where it
// is not: the close line must not be told it.
struct ExplanationCase {
    const char *name;
    const ExerciseState *system;
    Choice choice;
    CorrectionStep line;
    std::vector<std::string> fires;
    Mistake mistake;
    std::string explanation;
    std::vector<std::string> mustNotFire;
};

void PrintTo(const ExplanationCase &c, std::ostream *out)
{
    *out << c.name;
}

class ExplanationTest : public testing::TestWithParam<ExplanationCase> {
protected:
    static Diagnosis diagnose(const ExplanationCase &c, const std::vector<std::string> &fields)
    {
        const std::string expression = isolationOf(*c.system, c.choice);
        ExerciseState state = reached(*c.system, c.choice);
        EXPECT_FALSE(checkLine(state, c.choice, c.line, fields, expression).accepted) << fields.back();
        return diagnoseLine(*c.system, c.choice, c.line, fields, expression);
    }
};

TEST_P(ExplanationTest, FiresWhereItIsTrue)
{
    const ExplanationCase &c = GetParam();
    const Diagnosis d = diagnose(c, c.fires);
    EXPECT_EQ(d.mistake, c.mistake);
    EXPECT_EQ(d.explanation, c.explanation);
}

TEST_P(ExplanationTest, StaysSilentOnTheCloseLine)
{
    const ExplanationCase &c = GetParam();
    const Diagnosis d = diagnose(c, c.mustNotFire);
    EXPECT_NE(d.explanation, c.explanation);
}

const std::string rightExpression = "Votre expression est juste ; seule l'écriture change. ";
const std::string rightEquation = "Votre équation est juste ; seule l'écriture change. ";
const std::string rightCalculation = "Votre calcul est juste ; seule l'écriture change. ";
const std::string rightValues = "Vos valeurs sont justes ; seule l'écriture change. ";
const std::string q(const char *text) { return "\u00AB\u00A0" + std::string(text) + "\u00A0\u00BB"; }

std::vector<ExplanationCase> explanationCases()
{
    using M = Mistake;
    const auto both = [](std::string a, std::string b) { return F{std::move(a), std::move(b)}; };
    return {
        // The isolated expression.
        {"ConstantSignKept", &systemI, xFirst, Isolation, F{"x=57-14y"}, M::ConstantSignKeptWhenIsolating,
         "Le nombre -57 reste du même côté du signe = : il garde son signe.", F{"x=57+14y"}},
        {"ConstantSignKeptMinusOne", &systemA, yFirst, Isolation, F{"y=7+3x"},
         M::ConstantSignKeptWhenIsolating,
         "Le coefficient de y est -1 : pour isoler y, le nombre 7 change aussi de signe.", F{"y=7-3x"}},
        {"TermSignKept", &systemI, xFirst, Isolation, F{"x=-57+14y"}, M::TermSignKeptWhenIsolating,
         "Le terme 14y change de signe quand il passe de l'autre côté du signe =.", F{"x=-57-14y="}},
        {"TermSignKeptMinusOne", &systemA, yFirst, Isolation, F{"y=-7-3x"}, M::TermSignKeptWhenIsolating,
         "Le terme en x n'a pas le bon signe : revoyez son passage de l'autre côté du signe =, puis "
         "la division par -1.",
         F{"y=-7+3x "}},
        {"BothSigns", &systemI, xFirst, Isolation, F{"x=57+14y"}, M::SignError,
         "Les deux termes de l'expression ont le mauvais signe.", F{"x=57-14y"}},
        {"BothSignsMinusOne", &systemA, yFirst, Isolation, F{"y=7-3x"}, M::SignError,
         "Le coefficient de y est -1 : pour isoler y, changez le signe de chaque terme de l'autre "
         "côté du signe =.",
         F{"y=7+3x"}},
        // A true equality with -x alone; -x=-57-14y is not one.
        {"OppositeIsolated", &systemI, xFirst, Isolation, F{"-x=57+14y"}, M::OppositeIsolated,
         "Votre égalité est juste, mais elle donne -x et non x : changez le signe de chaque terme, "
         "des deux côtés du signe =.",
         F{"-x=-57-14y"}},
        {"NotIsolated", &systemI, xFirst, Isolation, F{"x+14y=-57"}, M::NotIsolated,
         "Votre égalité est juste, mais x n'est pas seul d'un côté du signe = : écrivez «\u00A0x=\u00A0» "
         "suivi de l'expression en y.",
         F{"x+14y=57"}},
        {"IsolationOrder", &systemI, xFirst, Isolation, F{"x=-14y-57"}, M::OtherOrder,
         (rightExpression + "Écrivez " + q("x=") + ", puis le nombre seul, puis le terme en y."),
         F{"x=-14y+57"}},
        {"TrailingEquals", &systemI, xFirst, Isolation, F{"x=-57-14y="}, M::TrailingEquals,
         (rightExpression + "Le signe = de la fin est de trop."), F{"x=-57-14y=0"}},
        {"TypographicMinus", &systemI, xFirst, Isolation, F{"x=\u221257\u221214y"}, M::TypographicMinus,
         (rightExpression + "Le signe moins s'écrit avec le tiret du clavier " + q("-") + "."),
         F{"x=\u221257+14y"}},
        {"BlankAtTheEnd", &systemI, xFirst, Isolation, F{"x=-57-14y "}, M::Blanks,
         (rightExpression + "Il y a un espace à la fin de la case : effacez-le."), F{" x=-57-14y"}},
        {"BlanksInside", &systemI, xFirst, Isolation, F{"x = -57-14y"}, M::Blanks,
         (rightExpression + "Les espaces sont de trop : écrivez tout sans espace."),
         F{"x=-57-14y  "}},
        {"UpperCase", &systemI, xFirst, Isolation, F{"X=-57-14Y"}, M::UpperCaseUnknown,
         (rightExpression + "Les inconnues s'écrivent en minuscules, x et y."), F{"X=57-14Y"}},
        {"ProductSign", &systemI, xFirst, Isolation, F{"x=-57-14*y"}, M::ProductSign,
         (rightExpression +
              "Un produit devant une lettre ou une parenthèse s'écrit sans signe de multiplication."),
         F{"x=-57-14*-y"}},
        // The substitution line.
        {"OtherConstantSign", &systemI, xFirst, Substitution, F{"10(-57-14y)-10y=-180"},
         M::OtherConstantSignChanged,
         "Le nombre à droite du signe = est celui de la seconde équation, 180 : recopiez-le avec son "
         "signe.",
         F{"-10(-57-14y)+10y=-180"}},
        // Every term moved to the left: nothing to simplify, the terms to keep in place.
        {"AllOnTheLeft", &systemI, xFirst, Substitution, F{"10(-57-14y)-10y-180=0"}, M::OtherOrder,
         (rightEquation + "Gardez le nombre 180 à droite du signe =, comme dans l'équation de départ."),
         F{"10(-57-14y)=180+10y"}},
        {"SameEquation", &systemI, xFirst, Substitution, F{"(-57-14y)+14y=-57"},
         M::SubstitutedIntoSameEquation,
         "L'expression vient de la première équation : remplacez x dans l'autre, la seconde équation.",
         F{"(-57-14y)+14y=57"}},
        {"OtherUnknown", &systemI, xFirst, Substitution, F{"10x-10(-57-14y)=180"},
         M::SubstitutedForOtherUnknown, "L'expression remplace x, pas y.", F{"10x-10y=180"}},
        {"NoParentheses", &systemI, xFirst, Substitution, F{"10-57-14y-10y=180"}, M::ParenthesesMissing,
         "L'expression remplace x tout entière : écrivez-la entre parenthèses.",
         F{"10(-57-14y-10y=180"}},
        {"SubstitutionExpanded", &systemI, xFirst, Substitution, F{"-570-140y-10y=180"},
         M::AlreadyComputed,
         "Votre calcul est juste, mais il va plus loin que cette ligne. Gardez l'expression entre "
         "parenthèses : on les supprime à la ligne suivante.",
         F{"-570+140y-10y=180"}},
        {"DoubleSign", &systemI, xFirst, Substitution, F{"10(-57-14y)+-10y=180"}, M::RedundantWriting,
         (rightEquation + q("+-") + " s'écrit " + q("-") + "."), F{"10(-57-14y)-10y-180=0"}},
        // The expansion line.
        {"ConstantProduct", &systemI, xFirst, Expansion, F{"-560-140y-10y=180"}, M::ProductSlip,
         "Le produit 10×(-57) n'est pas juste : refaites-le.", F{"-570-140y-20y=180"}},
        {"TermProduct", &systemI, xFirst, Expansion, F{"-570-130y-10y=180"}, M::ProductSlip,
         "Le produit 10×(-14y) n'est pas juste : refaites-le.", F{"-570-130y-10y=190"}},
        {"FirstTermOnly", &systemI, xFirst, Expansion, F{"-570-14y-10y=180"}, M::OnlyFirstTermMultiplied,
         "Le nombre 10 devant la parenthèse multiplie chacun de ses termes, pas seulement le premier.",
         F{"-57-140y-10y=180"}},
        {"SignLost", &systemI, xFirst, Expansion, F{"-570+140y-10y=180"}, M::SignLostInExpansion,
         "Un signe s'est perdu : 10 multiplie chaque terme de la parenthèse avec son signe.",
         F{"-570-140y+10y=180"}},
        {"ExpandedOtherConstantSign", &systemI, xFirst, Expansion, F{"-570-140y-10y=-180"},
         M::OtherConstantSignChanged,
         "Le nombre à droite du signe = est celui de la seconde équation, 180 : recopiez-le avec son "
         "signe.",
         F{"-570-140y-10y=-170"}},
        {"ExpansionCollected", &systemI, xFirst, Expansion, F{"-150y-570=180"}, M::AlreadyComputed,
         "Votre calcul est juste, mais il va plus loin que cette ligne. Ne regroupez rien encore : "
         "cette ligne supprime seulement les parenthèses.",
         F{"-130y-570=180"}},
        {"ProductsLeft", &systemI, xFirst, Expansion, F{"10×(-57)+10×(-14y)-10y=180"}, M::NotReduced,
         "Votre calcul est juste, mais il n'est pas terminé. Effectuez les produits pour supprimer "
         "les parenthèses.",
         F{"10×(-57)+10×(-14y)-10y=-180"}},
        {"ZeroTerm", &systemA, yFirst, Expansion, F{"2x-35+15x=16+0"}, M::RedundantWriting,
         (rightEquation + "Un terme égal à zéro ne s'écrit pas."), F{"2x-35+15x-16=0"}},
        // The collection line.
        {"CollectedSign", &systemI, xFirst, Collection, both("-130", "180+570"), M::CollectedWithWrongSign,
         "Les coefficients des deux termes en y s'ajoutent chacun avec son signe : revoyez le signe "
         "de l'un d'eux.",
         both("-140", "180+570")},
        {"CoefficientSign", &systemI, xFirst, Collection, both("150", "180+570"), M::SignError,
         "Le nombre n'a pas le bon signe.", both("-151", "180+570")},
        {"MovedSignKept", &systemI, xFirst, Collection, both("-150", "180-570"), M::MovedConstantSignKept,
         "Le terme -570 change de signe quand il passe de l'autre côté du signe =.",
         both("-150", "-180+570")},
        {"MovedComputed", &systemI, xFirst, Collection, both("-150", "750"), M::AlreadyComputed,
         "Votre calcul est juste, mais il va plus loin que cette ligne. N'effectuez pas encore le "
         "calcul : écrivez le nombre de droite, puis le nombre déplacé.",
         both("-150", "760")},
        {"CoefficientLetter", &systemI, xFirst, Collection, both("-150y", "180+570"), M::LeftSideRepeated,
         (rightCalculation + "La lettre y est déjà écrite après la case : n'écrivez que le "
                                 "coefficient."),
         both("-150x", "180+570")},
        {"BlankAfterTheSum", &systemI, xFirst, Collection, both("-150", "180+570 "), M::Blanks,
         (rightCalculation + "Il y a un espace à la fin de la case : effacez-le."),
         both("-150", "180 + 570")},
        // The reduction line.
        {"ReducedSlip", &systemI, xFirst, Reduction, both("-150", "740"), M::ArithmeticSlip,
         "Le calcul est presque juste : refaites-le.", both("-150", "7500")},
        {"SumLeft", &systemI, xFirst, Reduction, both("-150", "180+570"), M::NotReduced,
         "Votre calcul est juste, mais il n'est pas terminé. Effectuez le calcul jusqu'au bout.",
         both("-150", "180-570")},
        {"ReductionLabel", &systemI, xFirst, Reduction, both("-150", "y=750"), M::LeftSideRepeated,
         (rightCalculation + q("y=") + " est déjà écrit devant la case : n'écrivez que ce qui suit."),
         both("-150", "x=750")},
        // The division line.
        {"Swapped", &systemI, xFirst, Division, F{"-150:750"}, M::DivisionSwapped,
         "On divise le nombre de droite par le coefficient de y, pas l'inverse.", F{"-150:(-750)"}},
        {"OneSign", &systemI, xFirst, Division, F{"-750:(-150)"}, M::SignError,
         "Un des deux nombres n'a pas le bon signe.", F{"-750:150"}},
        {"Obelus", &systemI, xFirst, Division, F{"750÷(-150)"}, M::DivisionSign,
         (rightCalculation + "La division s'écrit avec " + q(":") + " et non avec " + q("÷") + "."),
         F{"750÷150"}},
        {"Slash", &systemI, xFirst, Division, F{"750/(-150)"}, M::DivisionSlash,
         (rightCalculation + "La division s'écrit avec " + q(":") + " et non avec " + q("/") + "."),
         F{"750/150"}},
        {"BareDivisor", &systemI, xFirst, Division, F{"750:-150"}, M::DivisorWithoutParentheses,
         (rightCalculation + "Un diviseur négatif s'écrit entre parenthèses."), F{"750:150"}},
        // The first value.
        {"ValueSign", &systemI, xFirst, FirstValue, F{"5"}, M::SignError, "Le nombre n'a pas le bon signe.",
         F{"-5,0"}},
        {"OtherValue", &systemI, xFirst, FirstValue, F{"13"}, M::OtherUnknownValue,
         "C'est la valeur de x : cette ligne demande celle de y.", F{"-13"}},
        {"DecimalZero", &systemI, xFirst, FirstValue, F{"-5,0"}, M::DecimalWritten,
         (rightCalculation + "Un nombre entier s'écrit sans " + q(",0") + "."), F{"-5,5"}},
        {"ObelusLeft", &systemI, xFirst, FirstValue, F{"750÷(-150)"}, M::NotReduced,
         "Votre calcul est juste, mais il n'est pas terminé. Effectuez le calcul jusqu'au bout.",
         F{"750÷150"}},
        // The back-substitution line.
        {"StemWhole", &systemI, xFirst, BackSubstitution, F{"-57-14×(-5)"}, M::StemWrittenWhole,
         (rightCalculation + "Le produit par la valeur de y est déjà écrit après la case : "
                                 "n'écrivez que le début de l'expression."),
         F{"-57-14×(-6)"}},
        {"StemLabel", &systemI, xFirst, BackSubstitution, F{"x=-57-14"}, M::LeftSideRepeated,
         (rightCalculation + "La case ne contient que le début de l'expression : " + q("x=") +
              " et le produit par la valeur de y sont déjà écrits autour."),
         F{"y=-57-14"}},
        {"StemSign", &systemI, xFirst, BackSubstitution, F{"57-14"}, M::SignError,
         "La case recopie le début de l'expression tel qu'il est écrit plus haut : revoyez le signe du "
         "premier nombre.",
         F{"-57+14"}},
        {"StemUnitCoefficient", &systemC, xFirst, BackSubstitution, F{"-26-1"},
         M::StemWithUnitCoefficient,
         (rightCalculation + "La case recopie le début de l'expression tel qu'il est écrit plus "
                                 "haut, où le chiffre 1 devant la lettre ne s'écrit pas."),
         F{"-26-2"}},
        // The second value.
        {"ProductSignSlip", &systemI, xFirst, SecondValue, F{"-127"}, M::ProductSignSlip,
         "Votre nombre est celui qu'on trouve en changeant le signe du produit -14×(-5) : revoyez la "
         "règle des signes.",
         F{"127"}},
        {"SecondValueLeft", &systemI, xFirst, SecondValue, F{"-57+70"}, M::NotReduced,
         "Votre calcul est juste, mais il n'est pas terminé. Effectuez le calcul jusqu'au bout.",
         F{"-57-70"}},
        {"SecondValueSlip", &systemI, xFirst, SecondValue, F{"14"}, M::ArithmeticSlip,
         "Le calcul est presque juste : refaites-le.", F{"31"}},
        // The solution pair.
        {"PairBothSigns", &systemI, xFirst, SolutionPair, F{"(-13;5)"}, M::SignError,
         "Les deux valeurs n'ont pas le bon signe.", F{"(-13;-5)"}},
        {"PairSecondSign", &systemI, xFirst, SolutionPair, F{"(13;5)"}, M::SignError,
         "La valeur de y n'a pas le bon signe.", F{"(-13;5)"}},
        {"PairReversed", &systemI, xFirst, SolutionPair, F{"(-5;13)"}, M::PairReversed,
         "Le couple donne d'abord la valeur de x, puis celle de y.", F{"(5;13)"}},
        {"PairCopySlip", &systemI, xFirst, SolutionPair, F{"(13;-6)"}, M::ArithmeticSlip,
         "La valeur de y n'est pas celle trouvée plus haut : recopiez-la.", F{"(14;-5)"}},
        {"PairAsEquations", &systemI, xFirst, SolutionPair, F{"x=13 et y=-5"}, M::PairAsEquations,
         (rightValues + "La solution s'écrit comme un couple, entre parenthèses : la valeur de x, "
                            "un point-virgule, puis la valeur de y, sans " + q("x=") + " ni " + q("y=") +
              "."),
         F{"x=13 et y=5"}},
        {"SolutionSet", &systemI, xFirst, SolutionPair, F{"S={(13;-5)}"}, M::SolutionSetWritten,
         (rightValues + "On demande le couple seul, sans " + q("S=") + " ni accolades."),
         F{"S={(13;5)}"}},
        {"PairBraces", &systemI, xFirst, SolutionPair, F{"{13;-5}"}, M::PairInBraces,
         (rightValues + "Le couple s'écrit entre parenthèses, pas entre accolades."), F{"{13;5}"}},
        {"PairComma", &systemI, xFirst, SolutionPair, F{"(13,-5)"}, M::PairSeparator,
         (rightValues + "Les deux valeurs se séparent par un point-virgule " + q(";") + "."),
         F{"(13,5)"}},
        {"PairBare", &systemI, xFirst, SolutionPair, F{"13;-5"}, M::PairWithoutParentheses,
         (rightValues + "Le couple s'écrit entre parenthèses."), F{"13;5"}},
        {"PairLetters", &systemI, xFirst, SolutionPair, F{"(x=13;y=-5)"}, M::LeftSideRepeated,
         (rightValues + "Le couple s'écrit avec les nombres seuls, sans " + q("x=") + " ni " +
              q("y=") + "."),
         F{"(x=13;y=5)"}},
        {"PairPlus", &systemI, xFirst, SolutionPair, F{"(+13;-5)"}, M::RedundantWriting,
         (rightValues + "Un signe " + q("+") + " en tête ne s'écrit pas."), F{"(+13;5)"}},
        {"PairTypographicMinus", &systemI, xFirst, SolutionPair, F{"(13;\u22125)"}, M::TypographicMinus,
         (rightValues + "Le signe moins s'écrit avec le tiret du clavier " + q("-") + "."),
         F{"(13;\u22126)"}},
        // What a newcomer met.
        {"UnclosedParenthesis", &systemI, xFirst, Substitution, F{"10(-57-14y-10y=180"},
         M::UnbalancedParentheses,
         "Votre équation est juste, mais une parenthèse ouverte n'est pas refermée : ajoutez " + q(")") +
             " à sa place.",
         F{"10(-57-14y-10y)=180"}},
        {"UnclosedWrongParenthesis", &systemI, xFirst, Substitution, F{"10(-57-14y-10y=190"},
         M::UnbalancedParentheses,
         "Une parenthèse ouverte n'est pas refermée : chaque " + q("(") + " va avec une " + q(")") + ".",
         F{"10(-57-14y)-10y=190"}},
        {"ClosedNotOpened", &systemI, xFirst, Expansion, F{"-570-140y)-10y=180"}, M::UnbalancedParentheses,
         "Une parenthèse est fermée sans avoir été ouverte : chaque " + q(")") + " va avec une " + q("(") + ".",
         F{"(-570-140y)-10y=190"}},
        {"EmptyExpression", &systemI, xFirst, Isolation, F{""}, M::EmptyField,
         "La case est vide : écrivez votre réponse, puis validez.", F{" "}},
        {"EmptyCoefficient", &systemI, xFirst, Collection, both("", "180+570"), M::EmptyField,
         "La case est vide, ce qui veut dire le coefficient 1 : ce n'est pas celui qu'on trouve en regroupant "
         "les termes en y.",
         both("1", "180+570")},
        {"OnlyBlanks", &systemI, xFirst, FirstValue, F{"  "}, M::OnlyBlanks,
         "La case ne contient que des espaces : écrivez votre réponse à leur place.", F{""}},
        {"UnknownForgotten", &systemI, xFirst, Isolation, F{"-57-14y"}, M::LeftSideForgotten,
         "Votre expression est juste, mais il manque " + q("x=") + " devant : cette ligne dit ce que vaut x.",
         F{"-57+14y"}},
        {"SuperfluousParentheses", &systemI, xFirst, Isolation, F{"x=(-57-14y)"}, M::SuperfluousParentheses,
         (rightExpression + "Les parenthèses autour de l'expression sont inutiles : écrivez-la sans "
                            "parenthèses."),
         F{"x=(-57+14y)"}},
        {"ValueInParentheses", &systemI, xFirst, FirstValue, F{"(-5)"}, M::SuperfluousParentheses,
         (rightCalculation + "Les parenthèses autour de toute la case sont inutiles."), F{"(5)"}},
        {"UnitCoefficient", &systemU, yFirst, Substitution, F{"-1x+10(-38-19x)=193"},
         M::UnitCoefficientWritten,
         (rightEquation + "Le coefficient 1 devant une lettre ou une parenthèse ne s'écrit pas : " + q("-1x") +
          " s'écrit " + q("-x") + "."),
         F{"-1x+10(-38-19x)=-193"}},
        {"NegativeFactor", &systemN, xFirst, Substitution, F{"(-10)(328-20y)-16y=-336"},
         M::NegativeFactorInParentheses,
         (rightEquation + "Un nombre négatif devant une parenthèse s'écrit sans ses propres parenthèses : " +
          q("(-10)(") + " s'écrit " + q("-10(") + "."),
         F{"(-10)(328+20y)-16y=-336"}},
        {"CoefficientsMultiplied", &systemM, xFirst, Collection, both("972", "-30-114"),
         M::CoefficientsMultiplied,
         "Vous avez multiplié les coefficients des deux termes en y, -18 et -54 : pour les regrouper, on les "
         "ajoute.",
         both("927", "-30-114")},
        {"DivisionForgotten", &systemD, xFirst, FirstValue, F{"-4"}, M::DivisionForgotten,
         "Votre nombre est celui de droite, -4 : il reste à le diviser par le coefficient de y.", F{"-3"}},
        {"SumBeforeProduct", &systemS, xFirst, SecondValue, F{"-42"}, M::SumBeforeProduct,
         "Vous avez calculé 10+11 avant de multiplier : on calcule d'abord le produit 11×(-2), puis on "
         "l'ajoute à 10.",
         F{"-13"}},
        {"BackSubstitutionSumFirst", &systemT, xFirst, SecondValue, F{"2563"}, M::SumBeforeProduct,
         "Vous avez calculé -213-20 avant de multiplier : on calcule d'abord le produit -20×(-11), puis on "
         "l'ajoute à -213.",
         F{"2562"}},
        // The terms in their order, a product of 1 without its digit: the order is not what to change.
        {"ProductOfOneWithoutDigit", &systemE, yFirst, Expansion, F{"4x+1+x=-14"}, M::OtherOrder,
         (rightEquation + "Écrivez chaque produit avec son signe et ses chiffres, même un coefficient 1."),
         F{"4x+x+1=-14"}},
        // What got nothing.
        {"LetterForgotten", &systemI, xFirst, Expansion, F{"-570-140-10y=180"}, M::LetterForgotten,
         "Il manque la lettre y après " + q("-140") + ".", F{"-570-150-10y=180"}},
        {"LetterForgottenInParentheses", &systemI, xFirst, Substitution, F{"10(-57-14)-10y=180"},
         M::LetterForgotten, "Il manque la lettre y après " + q("-14") + ".", F{"10(-57-15)-10y=180"}},
        {"MultiplierLost", &systemI, xFirst, Substitution, F{"(-57-14y)-10y=180"}, M::MultiplierLost,
         "Le nombre 10 qui multiplie la parenthèse a disparu : il multiplie chacun de ses termes.",
         F{"(-57-14y)-10y=190"}},
        {"MultiplierLostExpanded", &systemI, xFirst, Expansion, F{"-57-14y-10y=180"}, M::MultiplierLost,
         "Le nombre 10 qui multiplie la parenthèse a disparu : il multiplie chacun de ses termes.",
         F{"-57-14y-10y=-180"}},
        {"MultiplierSignKept", &systemN, xFirst, Expansion, F{"-328+20y-16y=-336"}, M::MultiplierLost,
         "Seul le signe - du nombre -10 est resté devant la parenthèse : c'est -10 qui multiplie chacun de ses "
         "termes.",
         F{"-328+20y-16y=336"}},
        {"RightSideMultiplied", &systemI, xFirst, Expansion, F{"-570-140y-10y=1800"}, M::RightSideMultiplied,
         "Le nombre 10 ne multiplie que la parenthèse : le nombre de droite, 180, reste le même.",
         F{"-570-140y-10y=1880"}},
        {"TermForgottenInCoefficient", &systemI, xFirst, Collection, both("-140", "180+570"),
         M::TermDropped,
         "Il y a deux termes en y à regrouper : votre coefficient n'en compte qu'un.", both("-141", "180+570")},
        {"TermNotMoved", &systemI, xFirst, Collection, both("-150", "180"), M::TermDropped,
         "Le terme -570 passe de l'autre côté du signe = : il manque dans votre calcul.", both("-150", "181")},
        {"RightNumberForgotten", &systemI, xFirst, Collection, both("-150", "570"), M::TermDropped,
         "Le nombre 180, à droite du signe =, manque dans votre calcul.", both("-150", "571")},
        {"SumHalfDone", &systemI, xFirst, Reduction, both("-150", "570"), M::TermDropped,
         "Votre nombre ne compte qu'un des deux nombres de la somme de la ligne précédente.",
         both("-150", "571")},
        {"MultipliedValue", &systemI, xFirst, FirstValue, F{"-112500"}, M::MultipliedInsteadOfDivided,
         "Vous avez multiplié au lieu de diviser : on divise le nombre de droite par le coefficient de y.",
         F{"-112501"}},
        {"MultipliedDivision", &systemI, xFirst, Division, F{"750×(-150)"}, M::MultipliedInsteadOfDivided,
         "On divise le nombre de droite par le coefficient de y : on ne les multiplie pas.", F{"750×(-149)"}},
        {"DividedByATerm", &systemI, xFirst, FirstValue, F{"-75"}, M::DivisionByOtherCoefficient,
         "Votre nombre est le quotient de 750 par -10 : on divise par le coefficient de y, -150.",
         F{"-76"}},
        {"DivisionByATerm", &systemI, xFirst, Division, F{"750:(-10)"}, M::DivisionByOtherCoefficient,
         "On divise par le coefficient de y de la ligne précédente, pas par -10.", F{"-750:(-10)"}},
        // What is typed.
        {"FinalPeriod", &systemI, xFirst, Isolation, F{"x=-57-14y."}, M::FinalPeriod,
         (rightExpression + "Le point à la fin est de trop : une réponse ne se termine pas par un point."),
         F{"x=-57-14y.."}},
        {"FinalPeriodOnASlip", &systemI, xFirst, FirstValue, F{"5."}, M::SignError,
         "Le nombre n'a pas le bon signe. Le point à la fin est de trop : une réponse ne se termine pas par un "
         "point.",
         F{"5"}},
        {"SquareBrackets", &systemI, xFirst, Substitution, F{"10[-57-14y]-10y=180"}, M::SquareBrackets,
         (rightEquation + "Les crochets " + q("[") + " et " + q("]") + " s'écrivent ici avec des parenthèses " +
          q("(") + " et " + q(")") + "."),
         F{"10[-57-14y]-10y=190"}},
        {"PastedTwice", &systemI, xFirst, Expansion, F{"-570-140y-10y=180-570-140y-10y=180"}, M::PastedTwice,
         (rightEquation + "Votre réponse est écrite deux fois de suite : gardez-la une seule fois."),
         F{"-570-140y-10y=180-570-140y-10y=190"}},
        {"ZeroWidthSpace", &systemI, xFirst, Isolation, F{"x=-57\u200B-14y"}, M::ZeroWidthSpace,
         (rightExpression + "La case contient un espace invisible venu d'un texte collé : tapez plutôt votre "
                            "réponse au clavier."),
         F{"x=-57 -14y"}},
        // "(" is also the key of 5: the pair is right.
        {"AzertyPair", &systemI, xFirst, SolutionPair, F{"(&\";-()"}, M::AzertyDigits,
         (rightValues + "Des chiffres sont tapés sans la touche Maj (" + q("&") + " est la touche du 1, " +
          q("\"") + " est la touche du 3) : appuyez sur Maj pour taper les chiffres."),
         F{"(&\";-é)"}},
        // No slip is read into a guess.
        {"AzertyWrong", &systemI, xFirst, SolutionPair, F{"(&\";-é)"}, M::AzertyDigits,
         "Des chiffres sont tapés sans la touche Maj (" + q("&") + " est la touche du 1, " + q("\"") +
             " est la touche du 3) : appuyez sur Maj pour taper les chiffres.",
         F{"(&\";-()"}},
    };
}

INSTANTIATE_TEST_SUITE_P(
    EachExplanation, ExplanationTest, testing::ValuesIn(explanationCases()),
    [](const testing::TestParamInfo<ExplanationCase> &info) { return std::string(info.param.name); });

struct DrawnSystem {
    const char *name;
    ExerciseState system;
};

std::vector<DrawnSystem> tableSystems()
{
    std::vector<DrawnSystem> systems{{"A", systemA}, {"B", systemB}};
    static const char *const names[] = {"Drawn1", "Drawn2", "Drawn3", "Drawn4", "Drawn5", "Drawn6"};
    const std::vector<ExerciseState> drawn = drawSeries(15, 6);
    for (std::size_t i = 0; i < drawn.size(); ++i)
        systems.push_back({names[i], drawn[i]});
    return systems;
}

void PrintTo(const DrawnSystem &system, std::ostream *out)
{
    *out << system.name;
}

class SlipTableTest : public testing::TestWithParam<DrawnSystem> {};

// Every slip of the table, for every admitted choice of the system.
TEST_P(SlipTableTest, EachSlipGetsItsMistake)
{
    const ExerciseState &system = GetParam().system;
    int slips = 0;
    for (const bool isoy : {false, true}) {
        for (const ChosenEquation equation : {ChosenEquation::First, ChosenEquation::Second}) {
            const Choice choice{isoy, equation};
            if (!equationChoiceAdmitted(system, choice))
                continue;
            const std::string expression = isolationOf(system, choice);
            for (const slips::SlipCase &slip : slips::slipsOf(system, choice)) {
                ExerciseState state = reached(system, choice);
                ASSERT_FALSE(checkLine(state, choice, slip.line, slip.fields, expression).accepted)
                    << slip.name;
                const Diagnosis d = diagnoseLine(system, choice, slip.line, slip.fields, expression);
                EXPECT_EQ(d.mistake, slip.mistake)
                    << slip.name << ": " << slip.fields.front() << " | " << d.explanation;
                EXPECT_FALSE(d.explanation.empty()) << slip.name;
                ++slips;
            }
        }
    }
    EXPECT_GT(slips, 50);
}

// The right lines are accepted, and nothing is found wrong with them.
TEST_P(SlipTableTest, RightLinesAreAcceptedAndNeverDiagnosed)
{
    const ExerciseState &system = GetParam().system;
    for (const bool isoy : {false, true}) {
        for (const ChosenEquation equation : {ChosenEquation::First, ChosenEquation::Second}) {
            const Choice choice{isoy, equation};
            if (!equationChoiceAdmitted(system, choice))
                continue;
            const Correction correction = workedCorrection(system, choice);
            const std::string expression = correction.lines.front().fields.front();
            ExerciseState state = system;
            state.isoy = isoy;
            for (const CorrectionLine &line : correction.lines) {
                EXPECT_TRUE(checkLine(state, choice, line.step, line.fields, expression).accepted);
                const Diagnosis d = diagnoseLine(system, choice, line.step, line.fields, expression);
                EXPECT_EQ(d.mistake, Mistake::Unknown);
                EXPECT_EQ(d.explanation, "");
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Systems, SlipTableTest, testing::ValuesIn(tableSystems()),
    [](const testing::TestParamInfo<DrawnSystem> &info) { return std::string(info.param.name); });

TEST(MistakeKindTest, GroupsTheMistakes)
{
    EXPECT_EQ(kindOf(Mistake::Blanks), MistakeKind::Presentation);
    EXPECT_EQ(kindOf(Mistake::LeftSideRepeated), MistakeKind::Presentation);
    EXPECT_EQ(kindOf(Mistake::OtherOrder), MistakeKind::OtherForm);
    EXPECT_EQ(kindOf(Mistake::AlreadyComputed), MistakeKind::OtherForm);
    EXPECT_EQ(kindOf(Mistake::PairReversed), MistakeKind::Slip);
    EXPECT_EQ(kindOf(Mistake::TermSignKeptWhenIsolating), MistakeKind::Slip);
    EXPECT_EQ(kindOf(Mistake::Unknown), MistakeKind::Unknown);
}

} // namespace
} // namespace trevane
