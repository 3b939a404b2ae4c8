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

// A row's name in words as a test name accepts it: "at the origin" is
// "at_the_origin".
inline std::string wordsName(std::string words)
{
    for (char &c : words)
        if (c == ' ')
            c = '_';
    return words;
}

// The parameter name of a table whose rows carry their name in words.
template <typename Info>
std::string rowName(const Info &info)
{
    return wordsName(info.param.name);
}

} // namespace trevane
