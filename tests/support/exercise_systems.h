// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A system written as the model's tests read it: its coefficients,
// constants and solution, in the order of the two equations.
#pragma once

#include "system/exercise.h"

#include <cstdint>

namespace trevane::test {

// a1·x + b1·y = c1 and a2·x + b2·y = c2, solved by (solx, soly); isoy false.
inline ExerciseState systemOf(int a1, int b1, int c1, int a2, int b2, int c2, int solx,
                              int soly)
{
    const auto n = [](int value) { return static_cast<std::int16_t>(value); };
    ExerciseState state;
    state.a1 = n(a1);
    state.b1 = n(b1);
    state.c1 = n(c1);
    state.a2 = n(a2);
    state.b2 = n(b2);
    state.c2 = n(c2);
    state.solx = n(solx);
    state.soly = n(soly);
    return state;
}

} // namespace trevane::test
