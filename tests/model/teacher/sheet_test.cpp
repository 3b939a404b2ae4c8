// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sheet's texts against the worked exercises: under each system, the
// window's sentences and the very lines the window accepts, in its order,
// and the footers that name the series.

#include "case_names.h"
#include "exercise_systems.h"
#include "system/series.h"
#include "teacher/own_system.h"
#include "teacher/sheet.h"
#include "worked_exercises.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace trevane {
namespace {

struct SheetCase {
    const test::WorkedExercise *worked;
    ExerciseState system;
    // The sentences, in order, above the lines that follow them.
    std::vector<std::string> sentences;
};

void PrintTo(const SheetCase &c, std::ostream *out)
{
    *out << c.worked->name;
}

// A worked line as the window's row reads it: the labels before, between and
// after its fields, as the window shows them once the unknown is chosen; a
// negative value found stands in parentheses after the ×.
std::string rowOf(const test::WorkedLine &line, const std::string &remaining,
                  const std::string &expressed, const std::string &firstValue)
{
    const std::string field = line.entries.front().field;
    if (line.entries.size() == 2)
        return line.entries[0].text + remaining + line.entries[1].text;
    if (field == "fe7" || field == "fe8")
        return remaining + line.entries[0].text;
    if (field == "fe9")
        return expressed + line.entries[0].text + "×"
            + (firstValue.front() == '-' ? "(" + firstValue + ")" : firstValue);
    if (field == "fe10")
        return expressed + line.entries[0].text;
    return line.entries[0].text;
}

class SheetRows : public testing::TestWithParam<SheetCase> {};

TEST_P(SheetRows, AreTheWindowsSentencesAndAcceptedLines)
{
    const SheetCase &c = GetParam();
    const test::WorkedExercise &worked = *c.worked;
    const std::vector<sheet::System> printed = sheet::sheetSystems({c.system, c.system});
    ASSERT_EQ(printed.size(), 2U);
    EXPECT_EQ(printed[1].heading, "Système 2");
    const sheet::System &system = printed[0];
    EXPECT_EQ(system.heading, "Système 1");
    EXPECT_EQ(system.firstEquation, worked.firstEquation);
    EXPECT_EQ(system.secondEquation, worked.secondEquation);

    const std::string remaining = worked.unknown == 1 ? "x=" : "y=";
    const std::string expressed = worked.unknown == 1 ? "y=" : "x=";
    std::string firstValue;
    for (const test::WorkedLine &line : worked.lines)
        if (std::string(line.entries.front().field) == "fe8")
            firstValue = line.entries.front().text;
    std::vector<sheet::Row> expected{{true, c.sentences[0]}, {true, c.sentences[1]},
                                     {false, worked.expression}, {true, c.sentences[2]}};
    for (const test::WorkedLine &line : worked.lines) {
        const std::string field = line.entries.front().field;
        if (field == "fe9")
            expected.push_back({true, c.sentences[3]});
        if (field == "couple")
            expected.push_back({true, c.sentences[4]});
        expected.push_back({false, rowOf(line, remaining, expressed, firstValue)});
    }
    ASSERT_EQ(system.correction.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(system.correction[i].sentence, expected[i].sentence) << "row " << i;
        EXPECT_EQ(system.correction[i].text, expected[i].text) << "row " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExercises, SheetRows,
    testing::Values(
        SheetCase{&test::yFromFirst,
                  test::systemOf(3, -1, 7, 2, 5, 16, 3, 2),
                  {"J'exprime : y en fonction de x à l'aide de la première équation.",
                   "Quelle sera l'expression obtenue ?",
                   "Dans la seconde équation, je remplace y par l'expression obtenue :",
                   "Je calcule y en remplaçant x par sa valeur dans l'expression élaborée au début :",
                   "Le système a pour solution le couple :"}},
        SheetCase{&test::xFromSecond,
                  test::systemOf(4, 3, 9, 1, 2, 1, 3, -1),
                  {"J'exprime : x en fonction de y à l'aide de la seconde équation.",
                   "Quelle sera l'expression obtenue ?",
                   "Dans la première équation, je remplace x par l'expression obtenue :",
                   "Je calcule x en remplaçant y par sa valeur dans l'expression élaborée au début :",
                   "Le système a pour solution le couple :"}}),
    [](const testing::TestParamInfo<SheetCase> &info) {
        return info.index == 0 ? std::string("yFromFirst") : std::string("xFromSecond");
    });

// The footers name the series by its seed, the largest one included, and its
// level, and number the pupil's pages and the correction's apart.
TEST(SheetFooter, NamesTheSeriesAndItsPages)
{
    EXPECT_EQ(sheet::pageFooter(42, Level::Standard, 1, 5), "Série 42, niveau 2 · page 1/5");
    EXPECT_EQ(sheet::correctionFooter(4294967295U, Level::Gentle, 2, 3),
              "Série 4294967295, niveau 1 · corrigé · page 2/3");
    EXPECT_EQ(sheet::pageFooterPattern(0, Level::Gentle), "Série 0, niveau 1 · page %1/%2");
}

} // namespace
} // namespace trevane

namespace trevane {
namespace {

PlotPoint pointOf(Rational x, Rational y)
{
    return {x, y};
}

// Beside each solution of the correction, the drawing of the system's two
// lines, crossing at that solution.
TEST(SheetDrawing, EachSystemIsDrawnAtItsSolution)
{
    const std::vector<ExerciseState> series = drawSeries(42, 6);
    const std::vector<sheet::System> drawn = sheet::drawnSheetSystems(series);
    const std::vector<sheet::System> plain = sheet::sheetSystems(series);
    ASSERT_EQ(drawn.size(), series.size());
    for (std::size_t i = 0; i < series.size(); ++i) {
        ASSERT_TRUE(drawn[i].plot) << i;
        EXPECT_EQ(drawn[i].plot->solution, pointOf(Rational(series[i].solx), Rational(series[i].soly)));
        EXPECT_EQ(drawn[i].plot->lines[0].text, drawn[i].firstEquation);
        EXPECT_EQ(drawn[i].plot->lines[1].text, drawn[i].secondEquation);
        EXPECT_FALSE(plain[i].plot);
        EXPECT_EQ(drawn[i].room, static_cast<int>(drawn[i].correction.size()));
    }
}

struct OwnSheetCase {
    const char *name;
    const char *text;
    bool guided;
    const char *pair; // the correction's last row
};

void PrintTo(const OwnSheetCase &c, std::ostream *out)
{
    *out << c.name;
}

class OwnSheet : public testing::TestWithParam<OwnSheetCase> {};

// The teacher's system as the sheet's one system: the drill's correction
// when the drill can guide it, the solution alone otherwise, and the
// drawing in both; the pupil gets as much room either way.
TEST_P(OwnSheet, HasItsCorrectionAndDrawing)
{
    const OwnSheetCase &c = GetParam();
    const OwnSystemReading reading = readOwnSystem(c.text);
    ASSERT_TRUE(reading.system) << reading.message;
    const sheet::System system = sheet::ownSheetSystem(*reading.system);
    EXPECT_EQ(system.heading, "Système 1");
    EXPECT_EQ(system.firstEquation, reading.system->equations[0].text);
    EXPECT_EQ(system.secondEquation, reading.system->equations[1].text);
    ASSERT_GE(system.correction.size(), 2U);
    EXPECT_EQ(system.correction.back().text, c.pair);
    EXPECT_FALSE(system.correction.back().sentence);
    EXPECT_EQ(system.correction[system.correction.size() - 2].text, "Le système a pour solution le couple :");
    const sheet::System drill = sheet::sheetSystems(drawSeries(7, 1)).front();
    EXPECT_EQ(system.room, drill.room);
    if (c.guided)
        EXPECT_EQ(system.correction.size(), drill.correction.size());
    else
        EXPECT_EQ(system.correction.size(), 2U);
    ASSERT_TRUE(system.plot);
    EXPECT_EQ(system.plot->solution, pointOf(reading.system->x, reading.system->y));
}

INSTANTIATE_TEST_SUITE_P(
    Systems, OwnSheet,
    testing::Values(OwnSheetCase{"guided", "x+14y=-57 ; 10x-10y=180", true, "(13;-5)"},
                    OwnSheetCase{"fractional", "3x+5y=5 ; 3x-5y=9", false, "(7/3;-2/5)"},
                    OwnSheetCase{"fractional coefficients", "1/2x+y=3 ; x-y=-9", false, "(-4;5)"}),
    [](const testing::TestParamInfo<OwnSheetCase> &info) { return rowName(info); });

} // namespace
} // namespace trevane
