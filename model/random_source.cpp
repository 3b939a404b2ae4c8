// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "random_source.h"

#include <chrono>
#include <stdexcept>
#include <string>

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

int SystemRandom::uniform(int n)
{
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

ScriptedRandom::ScriptedRandom(std::vector<int> script, int expectedN)
    : script_(std::move(script)), expectedN_(expectedN)
{
    for (int value : script_) {
        if (value < 0 || value >= expectedN_)
            throw std::invalid_argument("scripted value " + std::to_string(value) + " outside 0.."
                                        + std::to_string(expectedN_ - 1));
    }
}

int ScriptedRandom::uniform(int n)
{
    if (n != expectedN_)
        throw std::logic_error("scripted random source asked for n = " + std::to_string(n)
                               + ", written for n = " + std::to_string(expectedN_));
    if (next_ == script_.size())
        throw std::logic_error("scripted random source ran out after "
                               + std::to_string(script_.size()) + " numbers");
    return script_[next_++];
}

} // namespace trevane
