// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "random_source.h"

#include <chrono>

namespace trevane {

// Wraps one 64-bit Mersenne Twister; each draw advances its state, and reseeding starts a new
// sequence.
SystemRandom::SystemRandom(std::uint64_t seed) : engine_(seed) {}

void SystemRandom::seed(std::uint64_t seed)
{
    engine_.seed(seed);
}

void SystemRandom::seedFromClock()
{
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    engine_.seed(static_cast<std::uint64_t>(ticks));
}

int SystemRandom::uniform(int n)
{
    // Both bounds are inclusive, hence n - 1: uniform(40) gives 0 to 39.
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

} // namespace trevane
