// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Exact rationals: each result computed in 128 bits, reduced, then checked
// to fit in 64.
#include "algebra/rational.h"

#include <limits>

namespace trevane {

namespace {

__extension__ typedef __int128 Wide; // products of two 64-bit numbers

constexpr Wide largest = std::numeric_limits<std::int64_t>::max();

Wide absolute(Wide v) noexcept { return v < 0 ? -v : v; }

Wide gcd(Wide a, Wide b) noexcept
{
    a = absolute(a);
    b = absolute(b);
    // Most values a line holds fit in 64 bits, where division is much cheaper.
    if (a <= largest && b <= largest) {
        auto x = static_cast<std::uint64_t>(a);
        auto y = static_cast<std::uint64_t>(b);
        while (y != 0) {
            const std::uint64_t r = x % y;
            x = y;
            y = r;
        }
        return static_cast<Wide>(x);
    }
    while (b != 0) {
        const Wide r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// n/d with d != 0 and both within ±2^126, so that no step below overflows.
std::optional<Rational> reduced(Wide n, Wide d) noexcept
{
    if (d == 0)
        return std::nullopt;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const Wide g = gcd(n, d);
    if (g > 1) {
        n /= g;
        d /= g;
    }
    if (absolute(n) > largest || d > largest)
        return std::nullopt;
    return Rational::fraction(static_cast<std::int64_t>(n), static_cast<std::int64_t>(d));
}

} // namespace

std::optional<Rational> Rational::fraction(std::int64_t numerator, std::int64_t denominator) noexcept
{
    if (denominator == 0 || numerator == std::numeric_limits<std::int64_t>::min()
        || denominator == std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const auto g = static_cast<std::int64_t>(gcd(numerator, denominator));
    Rational r;
    r.numerator_ = numerator / g;
    r.denominator_ = denominator / g;
    return r;
}

Rational Rational::operator-() const noexcept
{
    Rational r = *this;
    r.numerator_ = -numerator_;
    return r;
}

bool Rational::operator<(const Rational &other) const noexcept
{
    return Wide{numerator_} * other.denominator_ < Wide{other.numerator_} * denominator_;
}

std::string Rational::text() const
{
    std::string s = std::to_string(numerator_);
    if (denominator_ != 1)
        s += "/" + std::to_string(denominator_);
    return s;
}

std::optional<Rational> sum(Rational a, Rational b) noexcept
{
    if (a.isInteger() && b.isInteger()) {
        std::int64_t n = 0;
        if (__builtin_add_overflow(a.numerator(), b.numerator(), &n) || n == std::numeric_limits<std::int64_t>::min())
            return std::nullopt;
        return Rational{n};
    }
    // Each product is below 2^126, their sum below 2^127.
    return reduced(Wide{a.numerator()} * b.denominator() + Wide{b.numerator()} * a.denominator(),
                   Wide{a.denominator()} * b.denominator());
}

std::optional<Rational> difference(Rational a, Rational b) noexcept
{
    return sum(a, -b);
}

std::optional<Rational> product(Rational a, Rational b) noexcept
{
    if (a.isInteger() && b.isInteger()) {
        std::int64_t n = 0;
        if (__builtin_mul_overflow(a.numerator(), b.numerator(), &n) || n == std::numeric_limits<std::int64_t>::min())
            return std::nullopt;
        return Rational{n};
    }
    return reduced(Wide{a.numerator()} * b.numerator(), Wide{a.denominator()} * b.denominator());
}

std::optional<Rational> quotient(Rational a, Rational b) noexcept
{
    if (b.isZero())
        return std::nullopt;
    return reduced(Wide{a.numerator()} * b.denominator(), Wide{a.denominator()} * b.numerator());
}

} // namespace trevane
