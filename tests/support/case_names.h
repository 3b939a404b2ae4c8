// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Names of table rows as ctest lists them, built from the rows' numbers.

#pragma once

#include <string>

namespace trevane {

// A number as a test name accepts it: "19", "Minus20".
inline std::string numberName(int value)
{
    const long long wide = value;
    return wide < 0 ? "Minus" + std::to_string(-wide) : std::to_string(wide);
}

} // namespace trevane
