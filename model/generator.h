// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Drawing a new system with an integer solution, and writing its equations.
#pragma once

#include "exercise.h"
#include "random_source.h"

#include <cstdint>
#include <string>

namespace trevane {

// Every draw asks the source for a number in 0..drawRange-1.
inline constexpr int drawRange = 40;

// Stores a value drawn uniformly from -20..19 without 0 into target; draws
// again (and stores again) while 0 comes up.
void drawNonZero(RandomSource &random, std::int16_t &target);

// Draws solx and soly once, then a1, b1, a2, b2 until an attempt passes every
// acceptance rule, and sets c1 and c2. Writes nothing else.
void generateSystem(ExerciseState &state, RandomSource &random);

// The equation a·x + b·y = c as the pupil sees it, e.g. "-5x+3y=-21".
std::string formatEquation(std::int16_t a, std::int16_t b, std::int16_t c);

} // namespace trevane
