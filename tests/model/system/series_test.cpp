// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A seed's series: the same systems wherever and whenever it is drawn, and a
// draw that stays uniform.

#include "system/generator.h"
#include "system/series.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace trevane {
namespace {

std::vector<std::string> equationsOf(const std::vector<ExerciseState> &systems)
{
    std::vector<std::string> equations;
    for (const ExerciseState &s : systems) {
        equations.push_back(formatEquation(s.a1, s.b1, s.c1));
        equations.push_back(formatEquation(s.a2, s.b2, s.c2));
    }
    return equations;
}

// A sheet printed today must come out the same from any later build and any
// standard library: these are the first systems of two seeds, written down once.
TEST(Series, IsFixedForEverySeed)
{
    EXPECT_EQ(equationsOf(drawSeries(42, 3)),
              (std::vector<std::string>{"10x-10y=180", "-x-14y=57", "-x-20y=213", "-4x+17y=-215",
                                        "11x+6y=-201", "-x-y=26"}));
    EXPECT_EQ(equationsOf(drawSeries(4294967295U, 2)),
              (std::vector<std::string>{"3x+9y=-93", "-x+7y=-9", "-6x+y=-68", "10x+5y=220"}));
}

// What makes a series the same on every machine: the engine's sequence is
// fixed by the C++ standard (the 10000th value of a default-seeded
// mt19937_64 is 9981545732273789042), and a draw in 0..n-1 is that value
// modulo n. 9981545732273789042 mod 40 is 2.
TEST(SystemRandom, DrawsFromTheStandardsSequence)
{
    SystemRandom random(5489); // mt19937_64's default seed
    int draw = -1;
    for (int count = 0; count < 10000; ++count)
        draw = random.uniform(40);
    EXPECT_EQ(draw, 2);
}

TEST(Series, ASheetIsTheStartOfTheSeries)
{
    const std::vector<std::string> all = equationsOf(drawSeries(7, 60));
    const std::vector<std::string> start = equationsOf(drawSeries(7, 10));
    EXPECT_EQ(start, std::vector<std::string>(all.begin(), all.begin() + 20));
}

TEST(Series, DrawsWhatTheWindowsSourceDraws)
{
    SystemRandom random = seriesSource(1234);
    const std::vector<ExerciseState> series = drawSeries(1234, 5);
    for (const ExerciseState &expected : series) {
        ExerciseState drawn;
        generateSystem(drawn, random);
        EXPECT_EQ(formatEquation(drawn.a1, drawn.b1, drawn.c1),
                  formatEquation(expected.a1, expected.b1, expected.c1));
        EXPECT_EQ(formatEquation(drawn.a2, drawn.b2, drawn.c2),
                  formatEquation(expected.a2, expected.b2, expected.c2));
    }
}

TEST(Series, DiffersFromSeedToSeed)
{
    EXPECT_NE(equationsOf(drawSeries(0, 5)), equationsOf(drawSeries(1, 5)));
    EXPECT_NE(equationsOf(drawSeries(42, 5)), equationsOf(drawSeries(43, 5)));
}

TEST(SystemRandom, DrawsUniformly)
{
    SystemRandom random(99);
    constexpr int draws = 400000;
    for (const int n : {3, 40}) {
        std::vector<int> counts(static_cast<std::size_t>(n), 0);
        for (int i = 0; i < draws; ++i) {
            const int value = random.uniform(n);
            ASSERT_GE(value, 0);
            ASSERT_LT(value, n);
            ++counts[static_cast<std::size_t>(value)];
        }
        // Well over five standard deviations either way.
        const double expected = static_cast<double>(draws) / n;
        for (const int count : counts)
            EXPECT_NEAR(count, expected, 0.05 * expected) << "n = " << n;
    }
}

// The end of a series says how many systems were solved, not how many were
// drawn: two systems skipped are not two systems done.
TEST(SeriesEndTest, CountsTheSystemsSolved)
{
    EXPECT_EQ(seriesEndMessage(0, 2), "Série terminée : 0 système résolu sur 2.");
    EXPECT_EQ(seriesEndMessage(1, 2), "Série terminée : 1 système résolu sur 2.");
    EXPECT_EQ(seriesEndMessage(2, 2), "Série terminée : 2 systèmes résolus sur 2.");
    EXPECT_EQ(seriesEndMessage(1, 1), "Série terminée : 1 système résolu sur 1.");
    EXPECT_EQ(seriesEndMessage(12, 60), "Série terminée : 12 systèmes résolus sur 60.");
}

} // namespace
} // namespace trevane
