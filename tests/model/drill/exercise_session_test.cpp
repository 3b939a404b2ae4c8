// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One verdict per press: what a refused choice or line tells the pupil, the
// hints that stay until their line is accepted, and the series' tally.

#include "drill/exercise_session.h"

#include "drill/correction.h"
#include "drill/drill.h"
#include "exercise_systems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trevane {
namespace {

using test::systemOf;

// 3x-y=7 and 2x+5y=16: only y is admitted, and only from the first equation.
const ExerciseState systemA = systemOf(3, -1, 7, 2, 5, 16, 3, 2);
constexpr Choice yFirst{true, ChosenEquation::First};
const std::string unwise = "Ce n'est pas un choix judicieux. Regardez bien les coefficients.";

// The session at the start of the line, the lines before it accepted.
ExerciseSession sessionAt(CorrectionStep line)
{
    ExerciseSession session;
    session.newSystem(systemA);
    EXPECT_TRUE(session.chooseUnknown(true).accepted);
    EXPECT_TRUE(session.chooseEquation(yFirst).accepted);
    for (const CorrectionLine &worked : workedCorrection(systemA, yFirst).lines) {
        if (worked.step == line)
            break;
        EXPECT_TRUE(session.check(yFirst, worked.step, worked.fields, "y=-7+3x").accepted);
    }
    return session;
}

struct ChoiceCase {
    const char *name;
    ExerciseState system;
    bool isoy;
    // false: the unknown is chosen; true: the equation, after the unknown.
    bool equation;
    ChosenEquation chosen;
    const char *explanation;
};

class ChoiceExplanationTest : public testing::TestWithParam<ChoiceCase> {};

// The box keeps its message; under it, the chosen unknown's coefficients as
// the system has them, and the rule the drill follows.
TEST_P(ChoiceExplanationTest, SaysTheCoefficientsAndTheRule)
{
    const ChoiceCase &c = GetParam();
    ExerciseSession session;
    session.newSystem(c.system);
    Verdict verdict;
    if (c.equation) {
        ASSERT_TRUE(session.chooseUnknown(c.isoy).accepted);
        verdict = session.chooseEquation({c.isoy, c.chosen});
    } else {
        verdict = session.chooseUnknown(c.isoy);
    }
    EXPECT_FALSE(verdict.accepted);
    EXPECT_EQ(verdict.message, unwise);
    EXPECT_EQ(verdict.explanation, c.explanation);
    EXPECT_FALSE(verdict.hintOffered);
    EXPECT_EQ(session.tally().refusedChoices, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Systems, ChoiceExplanationTest,
    testing::Values(
        ChoiceCase{"XOfSystemA", systemA, false, false, ChosenEquation::First,
                   "Le coefficient de x est 3 dans la première équation et 2 dans la seconde. "
                   "Dans cet exercice, on isole toujours une inconnue dont le coefficient est 1 "
                   "ou -1 : elle s'exprime alors sans division. Choisissez plutôt \u00AB\u00A0y en "
                   "fonction de x\u00A0\u00BB."},
        ChoiceCase{"YFromSecondOfSystemA", systemA, true, true, ChosenEquation::Second,
                   "Dans la seconde équation, le coefficient de y est 5 ; dans la première, il "
                   "est -1. Dans cet exercice, on isole toujours une inconnue dont le coefficient "
                   "est 1 ou -1 : elle s'exprime alors sans division. Choisissez la première "
                   "équation."},
        // x=18+y would have whole coefficients, yet 10 is not 1 or -1.
        ChoiceCase{"TenXMinusTenY", systemOf(10, -10, 180, 1, 2, 3, 13, -5), false, true,
                   ChosenEquation::First,
                   "Dans la première équation, le coefficient de x est 10 ; dans la seconde, il "
                   "est 1. Dans cet exercice, on isole toujours une inconnue dont le coefficient "
                   "est 1 ou -1 : elle s'exprime alors sans division. Choisissez la seconde "
                   "équation."},
        ChoiceCase{"YOfTenXMinusTenY", systemOf(10, -10, 180, 1, 2, 3, 13, -5), true, false,
                   ChosenEquation::First,
                   "Le coefficient de y est -10 dans la première équation et 2 dans la seconde. "
                   "Dans cet exercice, on isole toujours une inconnue dont le coefficient est 1 "
                   "ou -1 : elle s'exprime alors sans division. Choisissez plutôt \u00AB\u00A0x en "
                   "fonction de y\u00A0\u00BB."}),
    [](const testing::TestParamInfo<ChoiceCase> &info) { return std::string(info.param.name); });

TEST(ExerciseSessionTest, AnAcceptedChoiceSaysNothingAndSetsTheUnknown)
{
    ExerciseSession session;
    session.newSystem(systemA);
    const Verdict unknown = session.chooseUnknown(true);
    EXPECT_TRUE(unknown.accepted);
    EXPECT_TRUE(unknown.message.empty());
    EXPECT_TRUE(unknown.explanation.empty());
    EXPECT_TRUE(session.exercise().isoy);
    const Verdict equation = session.chooseEquation(yFirst);
    EXPECT_TRUE(equation.accepted);
    EXPECT_EQ(equation.next, CorrectionStep::Isolation);
    EXPECT_EQ(session.tally().refusedChoices, 0);
}

// A refused line: its message, the diagnosis under it, the first wrong
// field; nothing more than the model's own parts would have said.
TEST(ExerciseSessionTest, ARefusedLineCarriesItsMessageAndExplanation)
{
    ExerciseSession session = sessionAt(CorrectionStep::Collection);
    const std::vector<std::string> fields{"17", "16-35"};
    const Verdict verdict = session.check(yFirst, CorrectionStep::Collection, fields, "y=-7+3x");
    EXPECT_FALSE(verdict.accepted);
    EXPECT_EQ(verdict.firstWrongField, 1);
    EXPECT_EQ(verdict.message, "L'égalité n'est pas correcte.");
    const Diagnosis diagnosis =
        diagnoseLine(session.exercise(), yFirst, CorrectionStep::Collection, fields, "y=-7+3x");
    EXPECT_EQ(verdict.explanation, diagnosis.explanation);
    EXPECT_EQ(verdict.mistake, diagnosis.mistake);
    EXPECT_FALSE(verdict.next);
    EXPECT_FALSE(verdict.hintOffered);
    EXPECT_EQ(session.tally().refusals.at(diagnosis.mistake), 1);
}

// Hints from the second refusal; each one taken stays with the line, through
// more refusals, until the line is accepted.
TEST(ExerciseSessionTest, HintsTakenStayUntilTheLineIsAccepted)
{
    ExerciseSession session = sessionAt(CorrectionStep::Expansion);
    const std::vector<std::string> wrong{"2x-35+3x=16"};
    const std::vector<std::string> right{"2x-35+15x=16"};
    const std::vector<std::string> hints =
        lineHints(session.exercise(), yFirst, CorrectionStep::Expansion, "y=-7+3x");

    EXPECT_FALSE(session.check(yFirst, CorrectionStep::Expansion, wrong, "y=-7+3x").hintOffered);
    EXPECT_TRUE(session.takeHint(yFirst, CorrectionStep::Expansion, "y=-7+3x").message.empty());
    const Verdict second = session.check(yFirst, CorrectionStep::Expansion, wrong, "y=-7+3x");
    EXPECT_TRUE(second.hintOffered);
    EXPECT_TRUE(second.hintsTaken.empty());

    const Verdict first = session.takeHint(yFirst, CorrectionStep::Expansion, "y=-7+3x");
    EXPECT_EQ(first.message, "Indice 1 sur 4");
    EXPECT_EQ(first.explanation, hints[0]);
    EXPECT_EQ(first.hintsTaken, std::vector<std::string>{"Indice 1 sur 4 : " + hints[0]});
    EXPECT_TRUE(first.hintOffered);
    session.takeHint(yFirst, CorrectionStep::Expansion, "y=-7+3x");

    const Verdict again = session.check(yFirst, CorrectionStep::Expansion, wrong, "y=-7+3x");
    const std::vector<std::string> kept{"Indice 1 sur 4 : " + hints[0],
                                        "Indice 2 sur 4 : " + hints[1]};
    EXPECT_EQ(again.hintsTaken, kept);
    EXPECT_EQ(again.hintsGiven, 2);
    EXPECT_FALSE(again.lastHintGiven);
    EXPECT_EQ(session.hintsTaken(CorrectionStep::Expansion), kept);
    EXPECT_EQ(session.tally().hintsTaken, 2);

    const Verdict accepted = session.check(yFirst, CorrectionStep::Expansion, right, "y=-7+3x");
    EXPECT_TRUE(accepted.accepted);
    EXPECT_EQ(accepted.next, CorrectionStep::Collection);
    EXPECT_EQ(accepted.hintsGiven, 2);
    EXPECT_TRUE(accepted.hintsTaken.empty());
    EXPECT_TRUE(session.hintsTaken(CorrectionStep::Expansion).empty());
    // The next line starts with none, and its count from its own first refusal.
    const Verdict next = session.check(yFirst, CorrectionStep::Collection,
                                       std::vector<std::string>{"1", "2"}, "y=-7+3x");
    EXPECT_FALSE(next.hintOffered);
    EXPECT_TRUE(next.hintsTaken.empty());
}

TEST(ExerciseSessionTest, TheLastHintIsTheLineAndEndsTheOffer)
{
    ExerciseSession session = sessionAt(CorrectionStep::FirstValue);
    const std::vector<std::string> wrong{"-3"};
    session.check(yFirst, CorrectionStep::FirstValue, wrong, "y=-7+3x");
    session.check(yFirst, CorrectionStep::FirstValue, wrong, "y=-7+3x");
    Verdict hint;
    for (int k = 0; k < 4; ++k)
        hint = session.takeHint(yFirst, CorrectionStep::FirstValue, "y=-7+3x");
    EXPECT_EQ(hint.message, "Indice 4 sur 4");
    EXPECT_TRUE(hint.lastHintGiven);
    EXPECT_FALSE(hint.hintOffered);
    EXPECT_EQ(hint.hintsTaken.size(), 4u);
    EXPECT_TRUE(session.takeHint(yFirst, CorrectionStep::FirstValue, "y=-7+3x").message.empty());
    const Verdict accepted = session.check(yFirst, CorrectionStep::FirstValue,
                                           std::vector<std::string>{"3"}, "y=-7+3x");
    EXPECT_TRUE(accepted.accepted);
    EXPECT_TRUE(accepted.lastHintGiven);
}

// The tally the report at a series' end is built on: every system drawn, a
// system solved once however often « Bravo ! » is said, refusals by mistake.
TEST(ExerciseSessionTest, TalliesTheSeries)
{
    ExerciseSession session = sessionAt(CorrectionStep::SolutionPair);
    EXPECT_FALSE(session.chooseUnknown(false).accepted);
    const std::vector<std::string> reversed{"(2;3)"};
    const Verdict refused = session.check(yFirst, CorrectionStep::SolutionPair, reversed, "y=-7+3x");
    const std::vector<std::string> pair{"(3;2)"};
    const Verdict bravo = session.check(yFirst, CorrectionStep::SolutionPair, pair, "y=-7+3x");
    EXPECT_EQ(bravo.message, "Bravo !");
    EXPECT_TRUE(bravo.solved);
    EXPECT_FALSE(bravo.next);
    EXPECT_FALSE(session.check(yFirst, CorrectionStep::SolutionPair, pair, "y=-7+3x").solved);
    session.newSystem(systemA);

    const SeriesTally &tally = session.tally();
    EXPECT_EQ(tally.systemsDrawn, 2);
    EXPECT_EQ(tally.systemsSolved, 1);
    EXPECT_EQ(tally.refusedChoices, 1);
    EXPECT_EQ(tally.refusedLines(), 1);
    EXPECT_EQ(tally.refusals.at(refused.mistake), 1);
    EXPECT_EQ(tally.hintsTaken, 0);
}

} // namespace
} // namespace trevane
