// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "series.h"


namespace trevane {

// Draws a list of systems from one seed through a single generator, so each system starts where
// the previous one left the sequence.
SystemRandom seriesSource(std::uint32_t seed)
{
    return SystemRandom(seed);
}

std::vector<ExerciseState> drawSeries(std::uint32_t seed, int count, Level level)
{
    SystemRandom random = seriesSource(seed);
    std::vector<ExerciseState> systems;
    // A negative count would turn into a huge size here, and reserve would throw.
    systems.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        ExerciseState state;
        generateSystem(state, random, level);
        systems.push_back(state);
    }
    return systems;
}

} // namespace trevane
