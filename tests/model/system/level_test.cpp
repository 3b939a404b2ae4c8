// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The gentler level: its draws, its systems, and the largest number a pupil
// meets on a system, by which it is measured.

#include "case_names.h"
#include "drill/correction.h"
#include "exercise_systems.h"
#include "scripted_random.h"
#include "system/generator.h"
#include "system/series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace trevane {
namespace {

using test::systemOf;

TEST(Level, FromItsNumber)
{
    EXPECT_EQ(levelFromNumber(1), Level::Gentle);
    EXPECT_EQ(levelFromNumber(2), Level::Standard);
    for (const long long number : {0LL, 3LL, -1LL, 12LL, 4294967297LL})
        EXPECT_EQ(levelFromNumber(number), std::nullopt) << number;
    EXPECT_EQ(levelNumber(defaultLevel), 2);
}

struct GentleDraw {
    int random;
    int value;
};

class GentleDrawTest : public testing::TestWithParam<GentleDraw> {};

TEST_P(GentleDrawTest, MapsTheDrawToAOneDigitValue)
{
    ScriptedRandom random({GetParam().random}, gentleDrawRange);
    std::int16_t target = 0;
    drawNonZero(random, target, Level::Gentle);
    EXPECT_EQ(target, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Ends, GentleDrawTest,
                         testing::Values(GentleDraw{0, 9}, GentleDraw{18, -9}, GentleDraw{8, 1},
                                         GentleDraw{10, -1}),
                         [](const testing::TestParamInfo<GentleDraw> &info) {
                             return "Draw" + numberName(info.param.random) + "Gives" +
                                    numberName(info.param.value);
                         });

TEST(GentleDraw, DrawsAgainOnZero)
{
    ScriptedRandom random({9, 9, 3}, gentleDrawRange);
    std::int16_t target = 0;
    drawNonZero(random, target, Level::Gentle);
    EXPECT_EQ(target, 6);
    EXPECT_EQ(random.consumed(), 3u);
}

// The same rules at both levels: the first attempt lacks a unit coefficient,
// the second is accepted. The scripted source refuses any other range than 19.
TEST(GentleSystem, FollowsTheSameRules)
{
    const auto draw = [](int value) { return 9 - value; };
    ScriptedRandom random({draw(3), draw(-2), draw(2), draw(3), draw(5), draw(7), draw(2),
                           draw(1), draw(-5), draw(3)},
                          gentleDrawRange);
    ExerciseState state;
    generateSystem(state, random, Level::Gentle);
    EXPECT_EQ(random.remaining(), 0u);
    EXPECT_EQ(formatEquation(state.a1, state.b1, state.c1), "2x+y=4");
    EXPECT_EQ(formatEquation(state.a2, state.b2, state.c2), "-5x+3y=-21");
}

struct LargestCase {
    const char *name;
    ExerciseState system;
    int largest;
};

class LargestNumberTest : public testing::TestWithParam<LargestCase> {};

TEST_P(LargestNumberTest, IsTheLargestOfEveryLineOfEveryChoice)
{
    EXPECT_EQ(largestNumber(GetParam().system), GetParam().largest);
}

INSTANTIATE_TEST_SUITE_P(
    Systems, LargestNumberTest,
    testing::Values(
        // y from the first alone: 2x+5(-7+3x)=16, ..., 17x=51, x=51:17.
        LargestCase{"SystemA", systemOf(3, -1, 7, 2, 5, 16, 3, 2), 51},
        // x from the second alone: x=1-2y, 4(1-2y)+3y=9, ..., the equation's 9.
        LargestCase{"SystemB", systemOf(4, 3, 9, 1, 2, 1, 3, -1), 9},
        // x=-361-19y, 19(-361-19y)-20y=761, -6859-361y-20y=761, -381y=761+6859,
        // -381y=7620: the reduction's 7620, past the expansion's 6859.
        LargestCase{"ReductionLargest", systemOf(1, 19, -361, 19, -20, 761, 19, -20), 7620},
        // Two admissible choices: x from the second, the first offered, gives
        // x=13-5y, 2(13-5y)+y=8, 26-10y+y=8: 26 at most; y from the first
        // gives y=8-2x, x+5(8-2x)=13, x+40-10x=13: 40.
        LargestCase{"EveryChoiceCounts", systemOf(2, 1, 8, 1, 5, 13, 3, 2), 40}),
    [](const testing::TestParamInfo<LargestCase> &info) { return info.param.name; });

// Over many series, every system of level 1 keeps its numbers to 3 digits,
// and its coefficients and solution to one digit; level 2 goes past 999, so
// the measure is not blind.
TEST(GentleSeries, NoNumberPastThreeDigits)
{
    std::set<int> values;
    int gentleLargest = 0;
    int usualLargest = 0;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        for (const ExerciseState &s : drawSeries(seed, 10, Level::Gentle)) {
            for (const int v : {s.a1, s.b1, s.a2, s.b2, s.solx, s.soly})
                values.insert(v);
            gentleLargest = std::max(gentleLargest, largestNumber(s));
        }
        for (const ExerciseState &s : drawSeries(seed, 10))
            usualLargest = std::max(usualLargest, largestNumber(s));
    }
    EXPECT_LE(gentleLargest, 999);
    EXPECT_GT(usualLargest, 999);
    EXPECT_EQ(*values.begin(), -9);
    EXPECT_EQ(*values.rbegin(), 9);
    EXPECT_EQ(values.count(0), 0u);
    EXPECT_EQ(values.size(), 18u);
}

TEST(GentleSeries, IsItsOwnSeriesOfTheSeed)
{
    const auto gentle = drawSeries(42, 5, Level::Gentle);
    const auto usual = drawSeries(42, 5);
    ASSERT_EQ(gentle.size(), usual.size());
    EXPECT_NE(formatEquation(gentle[0].a1, gentle[0].b1, gentle[0].c1),
              formatEquation(usual[0].a1, usual[0].b1, usual[0].c1));
    // Drawn again, the same.
    const auto again = drawSeries(42, 5, Level::Gentle);
    for (std::size_t k = 0; k < gentle.size(); ++k) {
        EXPECT_EQ(formatEquation(gentle[k].a1, gentle[k].b1, gentle[k].c1),
                  formatEquation(again[k].a1, again[k].b1, again[k].c1));
        EXPECT_EQ(formatEquation(gentle[k].a2, gentle[k].b2, gentle[k].c2),
                  formatEquation(again[k].a2, again[k].b2, again[k].c2));
    }
}

} // namespace
} // namespace trevane
