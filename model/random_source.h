// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The random numbers behind every drawn system. The window owns one
// SystemRandom; tests hand in a ScriptedRandom to choose the system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace trevane {

class RandomSource {
public:
    virtual ~RandomSource() = default;

    // An integer drawn uniformly from 0..n-1.
    // REQUIRES: n > 0
    virtual int uniform(int n) = 0;
};

// The program's generator. Until seedFromClock() it gives the same sequence
// on every run, which benchmarks rely on.
class SystemRandom final : public RandomSource {
public:
    explicit SystemRandom(std::uint64_t seed = 0);

    void seed(std::uint64_t seed);
    void seedFromClock();
    int uniform(int n) override;

private:
    std::mt19937_64 engine_;
};

// Returns the given integers in turn, and throws std::logic_error when the
// script runs out or when asked for another n than the one it was written for.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<int> script, int expectedN = 40);

    int uniform(int n) override;
    std::size_t consumed() const noexcept { return next_; }
    std::size_t remaining() const noexcept { return script_.size() - next_; }

private:
    std::vector<int> script_;
    std::size_t next_ = 0;
    int expectedN_;
};

} // namespace trevane
