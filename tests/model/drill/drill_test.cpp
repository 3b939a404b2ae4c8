// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The exercise's rules as every front end follows them: the choices admitted,
// each line checked exactly in the order of the correction, the messages and
// the line that comes next.

#include "drill/drill.h"

#include "drill/correction.h"
#include "exercise_systems.h"
#include "system/series.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trevane {
namespace {

using test::systemOf;

// 3x-y=7 and 2x+5y=16: only y is admitted, and only from the first equation.
const ExerciseState withDivision = systemOf(3, -1, 7, 2, 5, 16, 3, 2);

// In 3x-y=7 and 2x+5y=16, x has the coefficients 3 and 2, so neither equation can give it without
// a division. For y they are -1 and 5, which admits y as the unknown but leaves only the first
// equation to isolate it from.
TEST(DrillTest, AdmitsAChoiceByItsUnitCoefficient)
{
    EXPECT_FALSE(unknownChoiceAdmitted(withDivision, false));
    EXPECT_TRUE(unknownChoiceAdmitted(withDivision, true));
    EXPECT_TRUE(equationChoiceAdmitted(withDivision, {true, ChosenEquation::First}));
    EXPECT_FALSE(equationChoiceAdmitted(withDivision, {true, ChosenEquation::Second}));
}

struct CaptionCase {
    // Becomes the suffix of the generated test's name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char *name;
    Choice choice;
    const char *substitution;
    const char *backSubstitution;
};

class CaptionTest : public testing::TestWithParam<CaptionCase> {};

// The sentence above the substitution line names the other equation; the one
// above the back-substitution line, the unknown computed.
TEST_P(CaptionTest, NamesTheOtherEquationAndTheUnknownComputed)
{
    const CaptionCase &c = GetParam();
    EXPECT_EQ(substitutionCaption(c.choice), c.substitution);
    // Two C strings have to be compared by content here; EXPECT_EQ on char pointers would compare
    // their addresses.
    EXPECT_STREQ(backSubstitutionCaption(c.choice.isoy), c.backSubstitution);
}

// Isolating y from the first equation puts its expression into the second, which gives x, and y is
// then computed from x. The equation chosen therefore changes only the substitution sentence, and
// rows with the same unknown share their back-substitution sentence.
INSTANTIATE_TEST_SUITE_P(
    Choices, CaptionTest,
    testing::Values(
        CaptionCase{"YFromFirst", {true, ChosenEquation::First},
                    "Dans la seconde équation, je remplace y par l'expression obtenue :",
                    "Je calcule y en remplaçant x par sa valeur dans l'expression élaborée au début :"},
        CaptionCase{"YFromSecond", {true, ChosenEquation::Second},
                    "Dans la première équation, je remplace y par l'expression obtenue :",
                    "Je calcule y en remplaçant x par sa valeur dans l'expression élaborée au début :"},
        CaptionCase{"XFromFirst", {false, ChosenEquation::First},
                    "Dans la seconde équation, je remplace x par l'expression obtenue :",
                    "Je calcule x en remplaçant y par sa valeur dans l'expression élaborée au début :"},
        CaptionCase{"XFromSecond", {false, ChosenEquation::Second},
                    "Dans la première équation, je remplace x par l'expression obtenue :",
                    "Je calcule x en remplaçant y par sa valeur dans l'expression élaborée au début :"}),
    [](const testing::TestParamInfo<CaptionCase> &info) { return std::string(info.param.name); });

// The choice is part of the case because the same line can be refused with a different text
// depending on the unknown and the equation chosen.
struct MessageCase {
    const char *name;
    Choice choice;
    CorrectionStep line;
    const char *message;
};

class RefusalMessageTest : public testing::TestWithParam<MessageCase> {};

TEST_P(RefusalMessageTest, NamesTheLine)
{
    EXPECT_EQ(refusalMessage(GetParam().choice, GetParam().line), GetParam().message);
}

// Choices shared by the message table and the tests below it.
constexpr Choice xFirst{false, ChosenEquation::First};
constexpr Choice xSecond{false, ChosenEquation::Second};
constexpr Choice yFirst{true, ChosenEquation::First};

// The texts are compared exactly, down to the final full stop: a refused substitution has none for
// x from the first equation but has one for x from the second, and the collection line differs in
// the same way between x and y from the first. Making the punctuation uniform in the model would
// fail these rows.
INSTANTIATE_TEST_SUITE_P(
    Line, RefusalMessageTest,
    testing::Values(
        MessageCase{"ExpressionXFirst", xFirst, CorrectionStep::Isolation,
                    "L'expression n'est pas correcte. Faîtes attention aux signes et aux "
                    "coefficients."},
        MessageCase{"SubstitutionXFirst", xFirst, CorrectionStep::Substitution,
                    "L'équation n'est pas correcte"},
        MessageCase{"ExpansionXFirst", xFirst, CorrectionStep::Expansion,
                    "L'équation n'est pas correcte"},
        MessageCase{"CollectionXFirst", xFirst, CorrectionStep::Collection,
                    "L'égalité n'est pas correcte"},
        MessageCase{"SubstitutionXSecond", xSecond, CorrectionStep::Substitution,
                    "L'équation n'est pas correcte."},
        MessageCase{"CollectionYFirst", yFirst, CorrectionStep::Collection,
                    "L'égalité n'est pas correcte."},
        MessageCase{"Reduction", yFirst, CorrectionStep::Reduction,
                    "Les nombres ne sont pas corrects"},
        MessageCase{"Division", xFirst, CorrectionStep::Division,
                    "Ce n'est pas le calcul attendu"},
        MessageCase{"FirstValue", xFirst, CorrectionStep::FirstValue,
                    "Non, refaites votre calcul."},
        MessageCase{"Stem", xFirst, CorrectionStep::BackSubstitution,
                    "L'expression n'est pas correcte."},
        MessageCase{"SecondValue", xFirst, CorrectionStep::SecondValue,
                    "Le résultat n'est pas correct"},
        MessageCase{"Pair", xFirst, CorrectionStep::SolutionPair,
                    "Votre conclusion n'est pas correctement présentée"}),
    [](const testing::TestParamInfo<MessageCase> &info) { return std::string(info.param.name); });

// Plays the correction of a system line by line through checkLine: each line
// is first refused with a wrong last field, then accepted, and opens the line
// the correction writes next.
void playCorrection(const ExerciseState &system, Choice choice)
{
    // The choice must be an admitted one, since workedCorrection throws std::invalid_argument when
    // the coefficient to isolate is not 1 or -1.
    const Correction correction = workedCorrection(system, choice);
    ExerciseState state = system;
    state.isoy = choice.isoy;
    // The isolation line comes first and has a single field, such as y=-7+3x. It is passed to
    // every check as the expression the pupil has established.
    const std::string expression = correction.lines.front().fields.front();
    for (std::size_t i = 0; i < correction.lines.size(); ++i) {
        const CorrectionLine &line = correction.lines[i];
        SCOPED_TRACE(testing::Message() << "line " << i);
        // A failed assertion returns from this function only, so the caller's loop goes on with
        // the next choice.
        ASSERT_EQ(static_cast<int>(line.fields.size()), fieldCount(line.step));

        std::vector<std::string> wrong = line.fields;
        // One trailing space is enough for a refusal, as fields are matched character by
        // character. The earlier fields stay right, so the wrong index reported must be the last:
        // 1 on a line of two fields, 0 on a line of one.
        wrong.back() += " ";
        const LineVerdict refused = checkLine(state, choice, line.step, wrong, expression);
        EXPECT_FALSE(refused.accepted);
        EXPECT_EQ(refused.firstWrongField, static_cast<int>(wrong.size()) - 1);
        EXPECT_EQ(refused.message, refusalMessage(choice, line.step));
        EXPECT_FALSE(refused.next);

        const LineVerdict accepted = checkLine(state, choice, line.step, line.fields, expression);
        EXPECT_TRUE(accepted.accepted);
        EXPECT_EQ(accepted.firstWrongField, -1);
        // The expected step is read from the correction rather than from the enum's order, because
        // the division line is missing from some corrections and must then be skipped.
        if (i + 1 < correction.lines.size()) {
            ASSERT_TRUE(accepted.next);
            EXPECT_EQ(*accepted.next, correction.lines[i + 1].step);
            EXPECT_EQ(accepted.message, "");
        } else {
            EXPECT_FALSE(accepted.next);
            EXPECT_EQ(accepted.message, "Bravo !");
        }
    }
}

TEST(DrillTest, PlaysEveryAdmittedChoiceOfASeries)
{
    for (const ExerciseState &system : drawSeries(42, 60)) {
        for (const bool isoy : {false, true}) {
            for (const ChosenEquation equation : {ChosenEquation::First, ChosenEquation::Second}) {
                const Choice choice{isoy, equation};
                // Both conditions are needed before playing: the unknown must have a unit
                // coefficient somewhere, and the chosen equation must be one that has it.
                if (unknownChoiceAdmitted(system, isoy) && equationChoiceAdmitted(system, choice))
                    playCorrection(system, choice);
            }
        }
    }
}

TEST(DrillTest, SecondFieldIsNotComparedWhenTheFirstIsWrong)
{
    ExerciseState state = withDivision;
    state.isoy = true;
    // Substituting y=-7+3x in 2x+5y=16 collects to 17 and 16+35, so both fields are wrong here and
    // the index must still be that of the first.
    const std::vector<std::string> fields{"18", "wrong"};
    const LineVerdict verdict = checkLine(state, yFirst, CorrectionStep::Collection, fields, "");
    EXPECT_EQ(verdict.firstWrongField, 0);
}

TEST(DrillTest, StemFollowsTheExpressionAsItIsNow)
{
    ExerciseState state = withDivision;
    state.isoy = true;
    const std::vector<std::string> stem{"-7+3"};
    EXPECT_TRUE(checkLine(state, yFirst, CorrectionStep::BackSubstitution, stem, "y=-7+3x")
                    .accepted);
    // The same stem is refused once the expression is written y=3x-7, although both forms are
    // equal: the expected stem is taken from the text passed in, not worked out again from the
    // system.
    EXPECT_FALSE(checkLine(state, yFirst, CorrectionStep::BackSubstitution, stem, "y=3x-7")
                     .accepted);
}

} // namespace
} // namespace trevane
