// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Exact rationals: each result computed in 64 bits when every step fits
// there, else in 128 bits, reduced, then checked to fit in 64. WebAssembly
// has no 128-bit multiplication or division: the page's core emulates them,
// so the 64-bit steps, which almost every line of a pupil keeps to, come
// first.
#include "algebra/rational.h"

#include <limits>

namespace trevane {

namespace {

__extension__ typedef __int128 Wide; // products of two 64-bit numbers

constexpr std::int64_t smallest = std::numeric_limits<std::int64_t>::min();
constexpr Wide largest = std::numeric_limits<std::int64_t>::max();

std::uint64_t magnitude(std::int64_t v) noexcept
{
    return v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

std::uint64_t gcd(std::uint64_t x, std::uint64_t y) noexcept
{
    while (y != 0) {
        const std::uint64_t r = x % y;
        x = y;
        y = r;
    }
    return x;
}

// a·b into r, false when it does not fit. Factors within 32 bits cannot
// overflow, and that test is cheap everywhere; WebAssembly checks any
// other 64-bit product through a 128-bit multiplication.
bool multiplied(std::int64_t a, std::int64_t b, std::int64_t &r) noexcept
{
    if (a == static_cast<std::int32_t>(a) && b == static_cast<std::int32_t>(b)) {
        r = a * b;
        return true;
    }
    return !__builtin_mul_overflow(a, b, &r);
}

Wide absolute(Wide v) noexcept { return v < 0 ? -v : v; }

Wide gcd(Wide a, Wide b) noexcept
{
    a = absolute(a);
    b = absolute(b);
    if (a <= largest && b <= largest)
        return static_cast<Wide>(gcd(static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(b)));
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

// a·b + c·d over e·f: in 64 bits when it fits, else in 128.
std::optional<Rational> crossSum(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d, std::int64_t e,
                                 std::int64_t f) noexcept
{
    std::int64_t ab = 0;
    std::int64_t cd = 0;
    std::int64_t n = 0;
    std::int64_t ef = 0;
    if (multiplied(a, b, ab) && multiplied(c, d, cd) && !__builtin_add_overflow(ab, cd, &n) && multiplied(e, f, ef))
        if (const auto r = Rational::fraction(n, ef))
            return r;
    // Each product is below 2^126, their sum below 2^127.
    return reduced(Wide{a} * b + Wide{c} * d, Wide{e} * f);
}

// a·b over c·d, the same way.
std::optional<Rational> crossProduct(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) noexcept
{
    std::int64_t n = 0;
    std::int64_t m = 0;
    if (multiplied(a, b, n) && multiplied(c, d, m))
        if (const auto r = Rational::fraction(n, m))
            return r;
    return reduced(Wide{a} * b, Wide{c} * d);
}

} // namespace

std::optional<Rational> Rational::fraction(std::int64_t numerator, std::int64_t denominator) noexcept
{
    if (denominator == 0 || numerator == smallest || denominator == smallest)
        return std::nullopt;
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const auto g = static_cast<std::int64_t>(gcd(magnitude(numerator), static_cast<std::uint64_t>(denominator)));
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
    std::int64_t left = 0;
    std::int64_t right = 0;
    if (multiplied(numerator_, other.denominator_, left) && multiplied(other.numerator_, denominator_, right))
        return left < right;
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
        if (__builtin_add_overflow(a.numerator(), b.numerator(), &n) || n == smallest)
            return std::nullopt;
        return Rational{n};
    }
    return crossSum(a.numerator(), b.denominator(), b.numerator(), a.denominator(), a.denominator(), b.denominator());
}

std::optional<Rational> difference(Rational a, Rational b) noexcept
{
    return sum(a, -b);
}

std::optional<Rational> product(Rational a, Rational b) noexcept
{
    if (a.isInteger() && b.isInteger()) {
        std::int64_t n = 0;
        if (!multiplied(a.numerator(), b.numerator(), n) || n == smallest)
            return std::nullopt;
        return Rational{n};
    }
    return crossProduct(a.numerator(), b.numerator(), a.denominator(), b.denominator());
}

std::optional<Rational> quotient(Rational a, Rational b) noexcept
{
    if (b.isZero())
        return std::nullopt;
    return crossProduct(a.numerator(), b.denominator(), a.denominator(), b.numerator());
}

} // namespace trevane
