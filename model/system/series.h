// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A series: the systems drawn one after the other from a seed at a level, the
// same on screen ("Nouveau système" after trevane --seed N --niveau L), on the
// page and on the worksheet.
#pragma once

#include "system/exercise.h"
#include "system/generator.h"
#include "system/random_source.h"

#include <cstdint>
#include <string>
#include <vector>

namespace trevane {

// The source whose draws, from the first on, make the series of this seed.
SystemRandom seriesSource(std::uint32_t seed);

// The first count systems of the series at the level, in the order they are drawn.
// REQUIRES: count >= 0
std::vector<ExerciseState> drawSeries(std::uint32_t seed, int count, Level level = defaultLevel);

// "1 système résolu", "2 systèmes résolus": how many systems the pupil solved.
// REQUIRES: solved >= 0
std::string solvedSystems(int solved);

// The end of a series of count systems: "Série terminée : 1 système résolu sur 2.".
// REQUIRES: 0 <= solved <= count
std::string seriesEndMessage(int solved, int count);

} // namespace trevane
