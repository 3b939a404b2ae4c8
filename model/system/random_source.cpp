// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "system/random_source.h"

#include <chrono>
#include <limits>

namespace trevane {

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

// Not std::uniform_int_distribution: its algorithm is left to each standard
// library, and a seed must give the same series on every machine, as the
// engine's own output does. Rejection keeps the draw uniform: the raw values
// from the last incomplete run of n are drawn again.
int SystemRandom::uniform(int n)
{
    const auto range = static_cast<std::uint64_t>(n);
    // 2^64 mod n, computed in 64 bits as (2^64 - n) mod n.
    const std::uint64_t leftOver = (std::uint64_t{0} - range) % range;
    std::uint64_t raw = engine_();
    while (raw > std::numeric_limits<std::uint64_t>::max() - leftOver)
        raw = engine_();
    return static_cast<int>(raw % range);
}

} // namespace trevane
