// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The random numbers behind every drawn system. The window owns one
// SystemRandom; tests hand in a scripted source to choose the system.
#pragma once

#include <cstdint>
#include <random>

namespace trevane {

class RandomSource {
public:
    virtual ~RandomSource() = default;

    // An integer drawn uniformly from 0..n-1.
    // REQUIRES: n > 0
    virtual int uniform(int n) = 0;
};

// The program's generator: std::mt19937_64, whose output the C++ standard
// fixes, and a draw of our own on top of it, so that one seed gives the same
// numbers with every compiler and standard library. Until seedFromClock() it
// gives the same sequence on every run, which benchmarks rely on.
class SystemRandom final : public RandomSource {
public:
    explicit SystemRandom(std::uint64_t seed = 0);

    void seed(std::uint64_t seed);
    void seedFromClock();
    int uniform(int n) override;

private:
    std::mt19937_64 engine_;
};

} // namespace trevane
