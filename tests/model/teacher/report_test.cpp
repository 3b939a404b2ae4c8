// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// « Mon bilan » against a scripted run: a pupil's refused choice, slips,
// hint and solved system, tallied by the exercise session, read back as the
// report's figures and slips; then the edges of a tally (no slip, more slips
// than the report names, a series without end).

#include "teacher/report.h"

#include "drill/correction.h"
#include "drill/exercise_session.h"
#include "exercise_systems.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace trevane {
namespace {

// 3x-y=7 and 2x+5y=16: only y is admitted, and only from the first equation.
const ExerciseState systemA = test::systemOf(3, -1, 7, 2, 5, 16, 3, 2);
constexpr Choice yFirst{true, ChosenEquation::First};

std::vector<std::string> figuresOf(const SeriesReport &report)
{
    std::vector<std::string> read;
    for (const ReportFigure &figure : report.figures)
        read.push_back(figure.label + " : " + figure.value);
    return read;
}

std::vector<std::string> slipsOf(const SeriesReport &report)
{
    std::vector<std::string> read;
    for (const ReportSlip &slip : report.slips)
        read.push_back(slip.text);
    return read;
}

TEST(SeriesReport, TellsAScriptedRun)
{
    ExerciseSession session;
    session.newSystem(systemA);
    EXPECT_FALSE(session.chooseUnknown(false).accepted); // x: no coefficient 1 or -1
    ASSERT_TRUE(session.chooseUnknown(true).accepted);
    ASSERT_TRUE(session.chooseEquation(yFirst).accepted);
    const std::vector<CorrectionLine> lines = workedCorrection(systemA, yFirst).lines;
    const std::string expression = lines[0].fields[0];
    // The constant's sign kept, twice; a hint; the parentheses forgotten once.
    for (int k = 0; k < 2; ++k)
        EXPECT_FALSE(session.check(yFirst, CorrectionStep::Isolation, std::vector<std::string>{"y=7+3x"},
                                   "y=7+3x").accepted);
    EXPECT_FALSE(session.takeHint(yFirst, CorrectionStep::Isolation, "y=7+3x").message.empty());
    for (const CorrectionLine &line : lines) {
        if (line.step == CorrectionStep::Substitution) {
            EXPECT_FALSE(session.check(yFirst, line.step, std::vector<std::string>{"2x+5-7+3x=16"},
                                       expression).accepted);
        }
        EXPECT_TRUE(session.check(yFirst, line.step, line.fields, expression).accepted);
    }
    session.newSystem(systemA); // the second system, left unsolved

    const SeriesReport report = seriesReport(42, 3, session.tally(), session.tally().systemsSolved);
    EXPECT_EQ(report.title, "Mon bilan");
    EXPECT_EQ(report.series, "Série 42");
    EXPECT_EQ(figuresOf(report),
              (std::vector<std::string>{"Systèmes résolus : 1 sur 3", "Indices demandés : 1",
                                        "Lignes refusées : 3", "Choix peu judicieux : 1"}));
    EXPECT_EQ(report.figures[0].part, 1);
    EXPECT_EQ(report.figures[0].whole, 3);
    EXPECT_EQ(report.figures[1].whole, 0); // a bare number: no bar
    EXPECT_EQ(report.slipsHeading, "Les erreurs que vous avez faites le plus souvent");
    EXPECT_EQ(slipsOf(report),
              (std::vector<std::string>{"Le signe du nombre en isolant l'inconnue : 2 fois",
                                        "Les parenthèses oubliées : 1 fois"}));
}

TEST(SeriesReport, WithoutSlipsSaysSo)
{
    SeriesTally tally;
    tally.systemsDrawn = 2;
    tally.systemsSolved = 2;
    const SeriesReport report = seriesReport(7, 0, tally, 2);
    // A series without end: the systems started are the whole.
    EXPECT_EQ(report.figures[0].value, "2 sur 2 commencés");
    EXPECT_TRUE(report.slips.empty());
    EXPECT_EQ(report.slipsHeading, "Aucune ligne refusée.");
}

// The five families made most: a family's slips counted together, the
// method's told first and what had no explanation last.
TEST(SeriesReport, NamesTheFiveFamiliesMadeMost)
{
    SeriesTally tally;
    tally.systemsDrawn = 1;
    tally.refusals = {{Mistake::ArithmeticSlip, 4}, {Mistake::ParenthesesMissing, 1},
                      {Mistake::SignError, 4},      {Mistake::Blanks, 1},
                      {Mistake::DivisionSwapped, 2}, {Mistake::PairReversed, 1},
                      {Mistake::Unknown, 3}};
    const SeriesReport report = seriesReport(1, 10, tally, 12);
    EXPECT_EQ(report.figures[0].value, "12 sur 10") << "as given: an LMS's count is not clipped here";
    ASSERT_EQ(report.slips.size(), 5U);
    std::vector<Mistake> order;
    for (const ReportSlip &slip : report.slips)
        order.push_back(slip.mistake);
    // The blanks, a tie with the last two, give way to the method's slips.
    EXPECT_EQ(order, (std::vector<Mistake>{Mistake::ArithmeticSlip, Mistake::SignError, Mistake::ParenthesesMissing,
                                           Mistake::PairReversed, Mistake::Unknown}));
    EXPECT_EQ(report.slips[0].text, "Les calculs : 6 fois");
    EXPECT_EQ(report.slips[0].details,
              (std::vector<std::string>{"Une erreur de calcul : 4 fois", "La division à l'envers : 2 fois"}));
    EXPECT_EQ(report.slips[1].text, "Un nombre écrit avec le signe contraire : 4 fois");
    EXPECT_TRUE(report.slips[1].details.empty()) << "a family of one slip is that slip";
    EXPECT_EQ(figuresOf(report)[2], "Lignes refusées : 16");
}

// What a pupil who writes carelessly and slips on signs used to read first:
// the slip without explanation, then the blanks and the "*", and each sign
// slip on a row of its own.
TEST(SeriesReport, TellsTheMethodBeforeTheWriting)
{
    SeriesTally tally;
    tally.systemsDrawn = 3;
    tally.refusals = {{Mistake::Unknown, 6},
                      {Mistake::Blanks, 5},
                      {Mistake::ProductSign, 4},
                      {Mistake::OtherOrder, 2},
                      {Mistake::TermSignKeptWhenIsolating, 1},
                      {Mistake::MovedConstantSignKept, 1},
                      {Mistake::SignError, 1}};
    const SeriesReport report = seriesReport(5, 3, tally, 1);
    EXPECT_EQ(slipsOf(report),
              (std::vector<std::string>{"Les signes : 3 fois", "Les termes dans un autre ordre : 2 fois",
                                        "L'écriture des lignes : 9 fois", "Une erreur sans explication : 6 fois"}));
    EXPECT_EQ(report.slips[0].details,
              (std::vector<std::string>{"Le signe d'un terme qui change de côté : 1 fois",
                                        "Le signe d'un nombre qui change de côté : 1 fois",
                                        "Un nombre écrit avec le signe contraire : 1 fois"}));
    EXPECT_EQ(report.slips[2].details,
              (std::vector<std::string>{"Des espaces en trop : 5 fois", "Un signe de multiplication en trop : 4 fois"}));
}

// The free mode's lines in the same tally as the drill's: a refused line
// under its slip, an unreadable one as unexplained, a right line not at all;
// a system counts as solved once, hints as taken.
TEST(SeriesReport, CountsTheFreeModeWithTheDrill)
{
    FreeSession session(*readFreeSystem("3x-y=7", "2x+5y=16").system);
    SeriesTally free;
    const FreeCheck slip = session.check("y=7-3x");
    ASSERT_FALSE(slip.accepted);
    ASSERT_NE(slip.verdict.mistake, Mistake::Unknown);
    countFreeCheck(free, slip, false);
    countFreeCheck(free, session.check("y=3x-"), false);
    countFreeCheck(free, session.check("y=3x-7"), false);
    countFreeHint(free);
    FreeCheck last;
    for (const char *line : {"2x+5(3x-7)=16", "17x=51", "x=3", "y=2", "(3;2)"})
        last = session.check(line);
    ASSERT_TRUE(session.solved());
    countFreeCheck(free, last, true);
    EXPECT_EQ(free.refusals, (std::map<Mistake, int>{{slip.verdict.mistake, 1}, {Mistake::Unknown, 1}}));
    EXPECT_EQ(free.systemsSolved, 1);
    EXPECT_EQ(free.hintsTaken, 1);

    SeriesTally guided;
    guided.systemsDrawn = 2;
    guided.systemsSolved = 1;
    guided.hintsTaken = 2;
    guided.refusedChoices = 1;
    guided.refusals = {{slip.verdict.mistake, 2}, {Mistake::Blanks, 1}};
    const SeriesTally both = combinedTally(guided, free);
    EXPECT_EQ(both.systemsDrawn, 2) << "the drill draws the systems of both modes";
    EXPECT_EQ(both.systemsSolved, 2);
    EXPECT_EQ(both.hintsTaken, 3);
    EXPECT_EQ(both.refusedChoices, 1);
    EXPECT_EQ(both.refusals, (std::map<Mistake, int>{{slip.verdict.mistake, 3}, {Mistake::Blanks, 1},
                                                     {Mistake::Unknown, 1}}));
    // In « Mon bilan », in the words the drill's slips get.
    const SeriesReport report = seriesReport(42, 0, both, both.systemsSolved);
    EXPECT_EQ(figuresOf(report)[2], "Lignes refusées : 5");
    const std::string name = mistakeName(slip.verdict.mistake);
    bool named = false;
    for (const ReportSlip &told : report.slips) {
        named = named || told.text.rfind(name, 0) == 0;
        for (const std::string &detail : told.details)
            named = named || detail.rfind(name, 0) == 0;
    }
    EXPECT_TRUE(named) << name;
}

} // namespace
} // namespace trevane
