// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Exact rational numbers over 64-bit integers: every operation says when its
// result does not fit, never wraps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace trevane {

// numerator/denominator, denominator > 0, gcd 1; zero is 0/1. The numerator
// and denominator stay within ±(2^63 - 1), so that negation always fits.
class Rational {
public:
    constexpr Rational() noexcept = default;
    // REQUIRES: value != INT64_MIN
    constexpr Rational(std::int64_t value) noexcept : numerator_(value) {}

    // Nothing when the denominator is 0 or the reduced fraction does not fit.
    static std::optional<Rational> fraction(std::int64_t numerator, std::int64_t denominator) noexcept;

    std::int64_t numerator() const noexcept { return numerator_; }
    std::int64_t denominator() const noexcept { return denominator_; }
    bool isInteger() const noexcept { return denominator_ == 1; }
    bool isZero() const noexcept { return numerator_ == 0; }
    bool isNegative() const noexcept { return numerator_ < 0; }

    Rational operator-() const noexcept;
    bool operator==(const Rational &) const = default;
    // Exact: compares the cross products in 128 bits.
    bool operator<(const Rational &other) const noexcept;

    // "-7/2", "13": how the checker's messages write a value.
    std::string text() const;

private:
    std::int64_t numerator_ = 0;
    std::int64_t denominator_ = 1;
};

// Nothing on overflow (and, for quotient, on division by zero).
std::optional<Rational> sum(Rational a, Rational b) noexcept;
std::optional<Rational> difference(Rational a, Rational b) noexcept;
std::optional<Rational> product(Rational a, Rational b) noexcept;
std::optional<Rational> quotient(Rational a, Rational b) noexcept;

} // namespace trevane
