// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A pupil's line read as a linear form in x and y over the integers, with
// what it still leaves to compute: enough to tell a right line written
// otherwise from a slip. Any text is accepted as input; what is not such a
// line gives nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace trevane {

// constant + x·x + y·y.
struct LinearForm {
    std::int64_t constant = 0;
    std::int64_t x = 0;
    std::int64_t y = 0;

    bool operator==(const LinearForm &) const = default;
    bool isConstant() const noexcept { return x == 0 && y == 0; }
    LinearForm operator-() const noexcept { return {-constant, -x, -y}; }
};

struct ParsedLine {
    // The expression, or for an equation its left side minus its right side.
    LinearForm value;
    bool equation = false;
    // For an equation, its two sides.
    LinearForm left;
    LinearForm right;
    // Terms added at the outer level, both sides together: "2x+5(-7+3x)" has two.
    int terms = 0;
    // Parenthesised groups, and products or quotients of two numbers (5×3, 5(-7), 51:17).
    int groups = 0;
    int computations = 0;
};

// Longer texts are not read: no line of the exercise comes near.
inline constexpr std::size_t maxParsedLength = 120;

// Reads digits, x, y, +, -, =, parentheses (nested at most twice), products
// written "*", "×", "·", "." or by juxtaposition (3x, 5(…)), and ":", "/" or "÷"
// dividing exactly by a nonzero number. No blanks, no upper case: the
// caller has removed what is only presentation. Numbers have at most six
// digits. Nothing when the text is not such a line, when a product is not
// linear or a division not exact, or when a value grows past 10^12.
std::optional<ParsedLine> parseLinearLine(std::string_view text);

} // namespace trevane
