// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A random source that returns the integers it was given, so that a test
// chooses the system the generator draws.
#pragma once

#include "system/random_source.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace trevane {

// Returns the given integers in turn, and throws std::logic_error when the
// script runs out or when asked for another n than the one it was written for.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<int> script, int expectedN = 40)
        : script_(std::move(script)), expectedN_(expectedN)
    {
        for (int value : script_) {
            if (value < 0 || value >= expectedN_)
                throw std::invalid_argument("scripted value " + std::to_string(value)
                                            + " outside 0.." + std::to_string(expectedN_ - 1));
        }
    }

    int uniform(int n) override
    {
        if (n != expectedN_)
            throw std::logic_error("scripted random source asked for n = " + std::to_string(n)
                                   + ", written for n = " + std::to_string(expectedN_));
        if (next_ == script_.size())
            throw std::logic_error("scripted random source ran out after "
                                   + std::to_string(script_.size()) + " numbers");
        return script_[next_++];
    }

    std::size_t consumed() const noexcept { return next_; }
    std::size_t remaining() const noexcept { return script_.size() - next_; }

private:
    std::vector<int> script_;
    std::size_t next_ = 0;
    int expectedN_;
};

} // namespace trevane
