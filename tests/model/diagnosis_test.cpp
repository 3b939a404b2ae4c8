// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Why a refused line is wrong: the pupil's slips on the worked systems and on
// drawn ones each get their own mistake, a right line is never diagnosed, and
// anything else gets no explanation.

#include "help.h"

#include "correction.h"
#include "drill.h"
#include "exercise_systems.h"
#include "series.h"
#include "slip_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trevane {
namespace {

using test::systemOf;

// 3x-y=7 and 2x+5y=16, y from the first: y=-7+3x, 2x+5(-7+3x)=16, 2x-35+15x=16,
// 17x=16+35, 17x=51, 51:17, x=3, y=-7+3×3, y=2, (3;2).
const ExerciseState systemA = systemOf(3, -1, 7, 2, 5, 16, 3, 2);
// The first member is isoy: true expresses y, false expresses x. On system A the coefficient of y
// is -1, so 3x-y=7 becomes y=-7+3x and both signs flip on the way.
constexpr Choice yFirst{true, ChosenEquation::First};
// 4x+3y=9 and x+2y=1, x from the second: x=1-2y, 4(1-2y)+3y=9, 4-8y+3y=9,
// -5y=9-4, -5y=5 (no division), y=-1, x=1-2×(-1), x=3, (3;-1).
const ExerciseState systemB = systemOf(4, 3, 9, 1, 2, 1, 3, -1);
// The complement of yFirst: x has coefficient 1 in x+2y=1, so the constant 1 keeps its sign and
// just the term 2y changes, giving x=1-2y. The two choices together cover both sign rules of the
// isolation line.
constexpr Choice xSecond{false, ChosenEquation::Second};

// The state as the window holds it on that line: every earlier line checked.
ExerciseState reached(const ExerciseState &system, Choice choice)
{
    // The work is done on a copy, so the shared constant system stays untouched and can serve the
    // next case.
    ExerciseState state = system;
    state.isoy = choice.isoy;
    // The returned texts are dropped; these two calls matter for the numbers they leave in state.
    // isoy has to be set before them, and Isolation has to come before Collection, because the
    // collected line is built from the constant and coefficient of the expression. On system A, -7
    // and 3 lead to 17 and 16+35.
    expectedFields(state, choice, CorrectionStep::Isolation, {});
    expectedFields(state, choice, CorrectionStep::Collection, {});
    return state;
}

// Gives the right isolation text, such as y=-7+3x for system A. The tests pass it on as the
// expression for later lines, so a slip is judged as if the pupil's first line had been right.
// front() relies on the isolation line having at least one field.
std::string isolationOf(const ExerciseState &system, Choice choice)
{
    ExerciseState state = reached(system, choice);
    return expectedFields(state, choice, CorrectionStep::Isolation, {}).front();
}

// One refused line with the mistake it must be given. The system is held by pointer, so it has to
// outlive the test run, which the namespace-scope constants do. fields holds one string per box of
// the line: two for Collection and Reduction, a single one for the other steps used here.
struct WorkedSlip {
    const char *name;
    const ExerciseState *system;
    Choice choice;
    CorrectionStep line;
    std::vector<std::string> fields;
    Mistake mistake;
};

// An empty fixture: what a case needs comes from its parameter, and the name is what ties the test
// body to the list of cases.
class WorkedSlipTest : public testing::TestWithParam<WorkedSlip> {};

// Runs in two stages: the line must first be refused by checkLine, then diagnoseLine must name the
// expected mistake. The second stage gets the bare system rather than the prepared state, so the
// diagnosis has to work out the numbers of the line from the system, the choice and the
// expression.
TEST_P(WorkedSlipTest, GetsItsMistakeAndAnExplanation)
{
    const WorkedSlip &c = GetParam();
    ExerciseState state = reached(*c.system, c.choice);
    const std::string expression = isolationOf(*c.system, c.choice);
    // An assertion and not an expectation: a diagnosis only has meaning for a refused line, so an
    // accepted one ends the case here.
    ASSERT_FALSE(checkLine(state, c.choice, c.line, c.fields, expression).accepted);

    const Diagnosis diagnosis = diagnoseLine(*c.system, c.choice, c.line, c.fields, expression);
    EXPECT_EQ(diagnosis.mistake, c.mistake) << diagnosis.explanation;
    // Unknown goes with an empty explanation. The early return also keeps the checks below away
    // from it, since they read the last character of the text.
    if (c.mistake == Mistake::Unknown) {
        EXPECT_EQ(diagnosis.explanation, "");
        return;
    }
    EXPECT_FALSE(diagnosis.explanation.empty());
    EXPECT_EQ(diagnosis.explanation.back(), '.') << diagnosis.explanation;
    // It names what is wrong, not the line to copy.
    for (const std::string &right : expectedFields(state, c.choice, c.line, expression)) {
        // Short answers are left out because a number such as 17 or 3 may rightly appear in an
        // explanation. The limit also skips an empty field, which find would report as present in
        // any text. For the collection line of system A, 17 is skipped while 16+35 must not
        // appear.
        if (right.size() > 3) {
            EXPECT_EQ(diagnosis.explanation.find(right), std::string::npos) << diagnosis.explanation;
        }
    }
}

using enum CorrectionStep;
using F = std::vector<std::string>;

// The wrong numbers follow from the worked lines. In 2x-35+15x=16 the right coefficient is
// 2+15=17; 2-15=-13 is a wrong sign in the sum, -17 a sign error on the result, and 18 a slip in
// the arithmetic. For system B, 4(1-2y) without its parentheses runs together as 41-2y. Two signs
// in a row are judged by value: +-3x is a wrong term, ++3x is right but not reduced. When a line
// is both reordered and spaced out, OtherOrder is the mistake reported. The long number in Huge
// does not fit in 64 bits and must end as Unknown.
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
        WorkedSlip{"ANotIsolated", &systemA, yFirst, Isolation, F{"3x-y=7"}, Mistake::Unknown},
        WorkedSlip{"ASubstitutionOrder", &systemA, yFirst, Substitution, F{"2x+5(3x-7)=16"},
                   Mistake::OtherOrder},
        WorkedSlip{"ASubstitutionTimes", &systemA, yFirst, Substitution, F{"2x+5×(-7+3x)=16"},
                   Mistake::ProductSign},
        WorkedSlip{"ASubstitutionExpanded", &systemA, yFirst, Substitution, F{"2x-35+15x=16"},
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
                   Mistake::NotReduced},
        WorkedSlip{"ADoubleSign", &systemA, yFirst, Isolation, F{"y=-7+-3x"},
                   Mistake::TermSignKeptWhenIsolating},
        WorkedSlip{"ADoubleSignRight", &systemA, yFirst, Isolation, F{"y=-7++3x"},
                   Mistake::NotReduced},
        WorkedSlip{"AZeroTerm", &systemA, yFirst, Expansion, F{"2x-35+15x=16+0"},
                   Mistake::NotReduced},
        WorkedSlip{"ALeadingZero", &systemA, yFirst, FirstValue, F{"03"}, Mistake::NotReduced},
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
        WorkedSlip{"AStemSign", &systemA, yFirst, BackSubstitution, F{"7+3"}, Mistake::Unknown},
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
        // Anything else: no explanation.
        WorkedSlip{"Words", &systemA, yFirst, Isolation, F{"bonjour"}, Mistake::Unknown},
        WorkedSlip{"Empty", &systemA, yFirst, Substitution, F{""}, Mistake::Unknown},
        WorkedSlip{"OnlyParentheses", &systemA, yFirst, Expansion, F{"(((("}, Mistake::Unknown},
        WorkedSlip{"Product", &systemA, yFirst, Expansion, F{"2xy=16"}, Mistake::Unknown},
        WorkedSlip{"FarValue", &systemA, yFirst, FirstValue, F{"40"}, Mistake::Unknown},
        WorkedSlip{"FarPair", &systemB, xSecond, SolutionPair, F{"(7;7)"}, Mistake::Unknown},
        WorkedSlip{"Huge", &systemA, yFirst, Reduction, F{"17", "99999999999999999999"},
                   Mistake::Unknown}),
    [](const testing::TestParamInfo<WorkedSlip> &info) { return std::string(info.param.name); });

// The texts here have the right value and differ only in how they are written, so the mistakes
// expected are blanks and order, not slips. The solution fits both equations: 164-10×1=154 and
// 2×164+3×1=331.
TEST(DiagnosisTest, ThePresentationsOfTheIssueAreRight)
{
    // 2x+y=... with x=154+10y: the issue's own report, in a system that gives it:
    // x-10y=154 and 2x+3y=... (x=164, y=1) with x from the first.
    const ExerciseState system = systemOf(1, -10, 154, 2, 3, 331, 164, 1);
    // x has coefficient 1 in the first equation, so moving -10y across gives x=154+10y without any
    // division.
    const Choice xFirst{false, ChosenEquation::First};
    const std::string expression = "x=154+10y";
    // Serves the lines with a single field. The right expression is passed even when the line
    // under diagnosis is the isolation itself, so the pupil's text and the expected one stay
    // separate.
    const auto diagnose = [&](CorrectionStep line, std::string text) {
        return diagnoseLine(system, xFirst, line, std::vector<std::string>{std::move(text)},
                            expression);
    };
    EXPECT_EQ(diagnose(Isolation, "x = 154 + 10y").mistake, Mistake::Blanks);
    // 10y+154 has the same value as 154+10y, which is why the explanation opens by saying the line
    // is right and then asks for the number before the term.
    const Diagnosis reordered = diagnose(Isolation, "x=10y+154");
    EXPECT_EQ(reordered.mistake, Mistake::OtherOrder);
    EXPECT_EQ(reordered.explanation,
              "C'est juste, mais écrivez «\u00A0x=\u00A0», puis le nombre seul, puis le terme en y.");
    EXPECT_EQ(diagnose(SolutionPair, "(164 ; 1)").mistake, Mistake::Blanks);
}

// Pins the wording itself, where the table above checks only the mistake and the general shape of
// the text. The numbers and letters quoted in the sentences come from the system and the choice,
// so a change to system A means changing these strings too.
TEST(DiagnosisTest, TheExplanationsOfTheWorkedSlips)
{
    // The expression is written out once because the lines passed to the lambda all belong to
    // system A with y taken from the first equation.
    const std::string expression = "y=-7+3x";
    const auto explain = [&](CorrectionStep line, std::vector<std::string> fields) {
        return diagnoseLine(systemA, yFirst, line, fields, expression).explanation;
    };
    // The term quoted is the one on the left of 17x-35=16, sign included. Moved across it becomes
    // +35, so the right side is 16+35 and the pupil's 16-35 has kept the old sign.
    EXPECT_EQ(explain(Collection, {"17", "16-35"}),
              "Le terme -35 change de signe quand il passe de l'autre côté du signe =.");
    // From -y=7-3x the whole side is multiplied by -1, so 7 must become -7. The sentence therefore
    // speaks of the coefficient -1 and not of a term changing sides, unlike the system B case at
    // the end of this test.
    EXPECT_EQ(explain(Isolation, {"y=7+3x"}),
              "Le coefficient de y est -1 : pour isoler y, le nombre 7 change aussi de signe.");
    // 5(-7+3x) gives 5×(-7)=-35 and 5×3x=15x; the pupil multiplied the first and copied 3x
    // unchanged.
    EXPECT_EQ(explain(Expansion, {"2x-35+3x=16"}),
              "Le nombre 5 devant la parenthèse multiplie chacun de ses termes, pas seulement le "
              "premier.");
    // Two faults in one line: the explanation names both the blanks and the slash, although a
    // diagnosis carries a single mistake value.
    EXPECT_EQ(explain(Division, {"51 / 17"}),
              "C'est juste, mais les espaces sont de trop. La division s'écrit avec «\u00A0:\u00A0» et non "
              "avec «\u00A0/\u00A0».");
    EXPECT_EQ(explain(Division, {"17:51"}),
              "On divise le nombre de droite par le coefficient de x, pas l'inverse.");
    // With two fields, one wrong box is enough to refuse the line. Here it is the coefficient box,
    // whose letter is printed after it; in the next check it is the constant box, whose label
    // stands before it. The same kind of repetition thus needs two different sentences.
    EXPECT_EQ(explain(Collection, {"17x", "16+35"}),
              "C'est juste, mais la lettre x est déjà écrite après la case : n'écrivez que le "
              "coefficient.");
    EXPECT_EQ(explain(Reduction, {"17", "x=51"}),
              "C'est juste, mais «\u00A0x=\u00A0» est déjà écrit devant la case : n'écrivez que ce qui suit.");
    EXPECT_EQ(explain(SolutionPair, {"(2;3)"}),
              "Le couple donne d'abord la valeur de x, puis celle de y.");
    // System B, e = 1: the term moves and changes its sign.
    EXPECT_EQ(diagnoseLine(systemB, xSecond, Isolation, std::vector<std::string>{"x=1+2y"},
                           "x=1-2y")
                  .explanation,
              "Le terme 2y change de signe quand il passe de l'autre côté du signe =.");
}

// The same coefficient is written in two ways: Collection wants an empty box, Reduction wants the
// digit 1. From 5x+2(5-2x)=11 comes 5x+10-4x=11, so the coefficient is 5-4=1 and the constant is
// 11-10=1.
TEST(DiagnosisTest, TheCoefficientOneIsWrittenWithItsDigitWhenReduced)
{
    // 2x+y=5 and 5x+2y=11, y from the first: x=11-10, then 1 and 1.
    const ExerciseState system = systemOf(2, 1, 5, 5, 2, 11, 1, 3);
    // The empty first box is what Collection would accept. On the reduced line it has the right
    // value in the wrong form, hence OtherOrder and not Unknown.
    const Diagnosis d =
        diagnoseLine(system, yFirst, Reduction, std::vector<std::string>{"", "1"}, "y=5-2x");
    EXPECT_EQ(d.mistake, Mistake::OtherOrder);
    EXPECT_EQ(d.explanation,
              "C'est juste, mais sur cette ligne le coefficient s'écrit avec son chiffre.");
    // The reverse case: the digit that Reduction asks for is refused one line earlier.
    EXPECT_EQ(diagnoseLine(system, yFirst, Collection, std::vector<std::string>{"1", "11-10"},
                           "y=5-2x")
                  .explanation,
              "C'est juste, mais un coefficient 1 ne s'écrit pas : laissez la case vide.");
}

// Substituting y=5-3x gives -x+20-12x=-6, so -13x=-26. Both numbers are negative, which lets the
// test separate a missing pair of parentheses, a slash, a changed sign and a swap.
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
    // This text has a slash and also lacks the parentheses; the slash is the mistake reported. The
    // next check shows that adding the parentheses does not change that.
    EXPECT_EQ(mistake("-26/-13"), Mistake::DivisionSlash);
    EXPECT_EQ(mistake("-26/(-13)"), Mistake::DivisionSlash);
    // Dropping both minus signs leaves the quotient at 2, so the line counts as another form of
    // the right one and not as a sign error.
    EXPECT_EQ(mistake("26:13"), Mistake::OtherOrder);
    EXPECT_EQ(mistake("-13:(-26)"), Mistake::DivisionSwapped);
}

// A system with the name under which its cases appear. The name is a plain pointer, so it must
// refer to text that lives as long as the tests, as the string literals do.
struct DrawnSystem {
    const char *name;
    ExerciseState system;
};

// Mixes the two worked systems, whose numbers can be followed by hand, with drawn ones that bring
// other coefficients and signs.
std::vector<DrawnSystem> tableSystems()
{
    std::vector<DrawnSystem> systems{{"A", systemA}, {"B", systemB}};
    // names is indexed by the position in drawn, so it needs at least as many entries as
    // drawSeries returns. Drawing more systems means adding names, and they must stay distinct
    // because they become test names.
    static const char *const names[] = {"Drawn1", "Drawn2", "Drawn3", "Drawn4", "Drawn5", "Drawn6"};
    const std::vector<ExerciseState> drawn = drawSeries(15, 6);
    for (std::size_t i = 0; i < drawn.size(); ++i)
        systems.push_back({names[i], drawn[i]});
    return systems;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DrawnSystem. Failure messages then show the short name.
void PrintTo(const DrawnSystem &system, std::ostream *out)
{
    *out << system.name;
}

class SlipTableTest : public testing::TestWithParam<DrawnSystem> {};

// Every slip of the table, for every admitted choice of the system.
TEST_P(SlipTableTest, EachSlipGetsItsMistake)
{
    const ExerciseState &system = GetParam().system;
    // Counts the slips really tried, for the check after the loops.
    int slips = 0;
    // The two loops go through the four pairs of unknown and equation. Those that
    // equationChoiceAdmitted turns down are skipped, since no worked lines are asked for them.
    for (const bool isoy : {false, true}) {
        for (const ChosenEquation equation : {ChosenEquation::First, ChosenEquation::Second}) {
            const Choice choice{isoy, equation};
            if (!equationChoiceAdmitted(system, choice))
                continue;
            const std::string expression = isolationOf(system, choice);
            for (const slips::SlipCase &slip : slips::slipsOf(system, choice)) {
                // The state is rebuilt for each slip, so no check starts from what an earlier one
                // may have left behind.
                ExerciseState state = reached(system, choice);
                // A slip that happens to give the right line would make its diagnosis meaningless,
                // so this stops the test and names the slip.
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
    // Guards against a hollow pass: if the table came back nearly empty or the choices were all
    // skipped, the loops would succeed without checking much.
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
            // The first worked line is the isolation, and its single field is the expression that
            // the later lines are checked against.
            const std::string expression = correction.lines.front().fields.front();
            // Unlike the slip tests, this does not go through reached: just isoy is set, and the
            // same state is then carried through the lines in order. The loop must keep that order
            // and share the one state.
            ExerciseState state = system;
            state.isoy = isoy;
            for (const CorrectionLine &line : correction.lines) {
                EXPECT_TRUE(checkLine(state, choice, line.step, line.fields, expression).accepted);
                const Diagnosis d = diagnoseLine(system, choice, line.step, line.fields, expression);
                // A right line gets the same answer as an unexplained one: Unknown with an empty
                // text. The diagnosis alone therefore cannot tell whether a line is right;
                // checkLine decides that.
                EXPECT_EQ(d.mistake, Mistake::Unknown);
                EXPECT_EQ(d.explanation, "");
            }
        }
    }
}

// The generated names come from DrawnSystem, so a failure can be traced to its system without
// decoding an index.
INSTANTIATE_TEST_SUITE_P(
    Systems, SlipTableTest, testing::ValuesIn(tableSystems()),
    [](const testing::TestParamInfo<DrawnSystem> &info) { return std::string(info.param.name); });

// Samples the grouping: a right answer badly written is Presentation, a right value in another
// shape is OtherForm, and a wrong value is Slip. Unknown keeps a kind of its own, so it is not
// counted as a slip.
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
