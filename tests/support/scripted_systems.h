// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Systems chosen for the window tests, as scripts for a ScriptedRandom.
#pragma once

#include <vector>

namespace trevane::test {

// The generator turns a random r into 19 - r; it draws solx, soly, then a1,
// b1, a2, b2 (one attempt, which must pass its rules).
inline std::vector<int> systemScript(int a1, int b1, int a2, int b2, int solx, int soly)
{
    return {19 - solx, 19 - soly, 19 - a1, 19 - b1, 19 - a2, 19 - b2};
}

inline std::vector<int> operator+(std::vector<int> first, const std::vector<int> &second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// 3x-y=7 and 2x+5y=16, solved by (3;2).
inline const std::vector<int> systemA = systemScript(3, -1, 2, 5, 3, 2);
// 4x+3y=9 and x+2y=1, solved by (3;-1).
inline const std::vector<int> systemB = systemScript(4, 3, 1, 2, 3, -1);

} // namespace trevane::test
