// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "system/series.h"


namespace trevane {

// Turns a seed into a repeatable list of systems and words the French count of those solved.
SystemRandom seriesSource(std::uint32_t seed)
{
    return SystemRandom(seed);
}

std::vector<ExerciseState> drawSeries(std::uint32_t seed, int count, Level level)
{
    // One source serves the whole loop, so each system depends on the draws before it, and a
    // longer series begins with the same systems.
    SystemRandom random = seriesSource(seed);
    std::vector<ExerciseState> systems;
    systems.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        ExerciseState state;
        generateSystem(state, random, level);
        systems.push_back(state);
    }
    return systems;
}

std::string solvedSystems(int solved)
{
    // French keeps the singular for 0 and 1.
    return std::to_string(solved) + (solved > 1 ? " systèmes résolus" : " système résolu");
}

std::string seriesEndMessage(int solved, int count)
{
    return "Série terminée : " + solvedSystems(solved) + " sur " + std::to_string(count) + ".";
}

} // namespace trevane
