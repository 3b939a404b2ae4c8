// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Drawing a new system with an integer solution, and writing its equations.
#pragma once

#include "system/exercise.h"
#include "system/random_source.h"

#include <cstdint>
#include <optional>
#include <string>

namespace trevane {

// How large the numbers of a system may be. Level 2 draws the program's
// systems of always; level 1 draws under the same rules from one-digit
// numbers, so that no number of the correction has more than 3 digits.
enum class Level : int { Gentle = 1, Standard = 2 };
inline constexpr Level defaultLevel = Level::Standard;

// The level of its number (1 or 2), or nothing for any other.
std::optional<Level> levelFromNumber(long long number) noexcept;
int levelNumber(Level level) noexcept;

// Every draw asks the source for a number in 0..drawRange-1: -20..19 at
// level 2, -9..9 at level 1.
inline constexpr int drawRange = 40;
inline constexpr int gentleDrawRange = 19;
int drawRangeOf(Level level) noexcept;

// Stores a value drawn uniformly from -20..19 without 0 (level 1: -9..9
// without 0) into target; draws again (and stores again) while 0 comes up.
void drawNonZero(RandomSource &random, std::int16_t &target, Level level = defaultLevel);

// Draws solx and soly once, then a1, b1, a2, b2 until an attempt passes every
// acceptance rule, and sets c1 and c2. Writes nothing else.
void generateSystem(ExerciseState &state, RandomSource &random, Level level = defaultLevel);

// The equation a·x + b·y = c as the pupil sees it, e.g. "-5x+3y=-21".
std::string formatEquation(std::int16_t a, std::int16_t b, std::int16_t c);

} // namespace trevane
