// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A seed's series: the same systems wherever and whenever it is drawn, and a
// draw that stays uniform.

#include "generator.h"
#include "series.h"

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
              (std::vector<std::string>{"19x-y=-203", "-8x-6y=124", "-8x+y=94", "-2x+11y=-170",
                                        "-x+5y=25", "-11x+7y=83"}));
    EXPECT_EQ(equationsOf(drawSeries(4294967295U, 2)),
              (std::vector<std::string>{"-14x-y=-140", "8x+5y=18", "16x-y=16", "2x+2y=36"}));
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

} // namespace
} // namespace trevane
