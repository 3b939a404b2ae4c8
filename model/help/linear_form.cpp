// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A recursive-descent reader of one line; its depth and every value are
// bounded, so any text the pupil types is read in linear time without overflow.

#include "help/linear_form.h"

#include <cstdlib>

namespace trevane {

namespace {

// Two values within this limit add up to 2×10^12 at most, far inside 64 bits, so sum may add first
// and check afterwards.
constexpr std::int64_t valueLimit = 1'000'000'000'000; // 10^12
// Leading zeros count too: "0000001" has seven digits and is refused. The largest number read is
// 999999.
constexpr int maxDigits = 6;
// The outer expression has depth 0, so "((x))" is read and a third nested "(" is refused. This
// bounds the recursion whatever the text.
constexpr int maxDepth = 2;

bool withinLimit(std::int64_t value) noexcept
{
    return value <= valueLimit && value >= -valueLimit;
}

bool withinLimit(const LinearForm &form) noexcept
{
    // One coefficient past the limit is enough to refuse the whole form.
    return withinLimit(form.constant) && withinLimit(form.x) && withinLimit(form.y);
}

// Both factors are within 10^12; the product is checked before it is formed.
std::optional<std::int64_t> times(std::int64_t a, std::int64_t b) noexcept
{
    // Besides being the quick answer, this keeps a zero b away from the division below.
    if (a == 0 || b == 0)
        return 0;
    // Dividing the limit replaces the multiplication that could overflow. With b = 500000 the
    // quotient is 2000000: a = 2000000 passes and gives exactly 10^12, a = 2000001 is refused.
    if (std::llabs(a) > valueLimit / std::llabs(b))
        return std::nullopt;
    return a * b;
}

// A multiple of the form, or nothing as soon as one of its three products would pass the limit.
std::optional<LinearForm> scaled(const LinearForm &form, std::int64_t factor) noexcept
{
    const auto c = times(form.constant, factor);
    const auto x = times(form.x, factor);
    const auto y = times(form.y, factor);
    if (!c || !x || !y)
        return std::nullopt;
    return LinearForm{*c, *x, *y};
}

std::optional<LinearForm> sum(const LinearForm &a, const LinearForm &b) noexcept
{
    const LinearForm total{a.constant + b.constant, a.x + b.x, a.y + b.y};
    if (!withinLimit(total))
        return std::nullopt;
    return total;
}

// Serves for one reading: the position and the counters start at zero and are not reset. It holds
// a view, so the text must outlive it.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    std::optional<ParsedLine> line()
    {
        ParsedLine parsed;
        const auto left = expression(0);
        if (!left)
            return std::nullopt;
        parsed.left = *left;
        parsed.value = *left;
        if (peek() == '=') {
            ++at_;
            const auto right = expression(0);
            if (!right)
                return std::nullopt;
            parsed.equation = true;
            parsed.right = *right;
            // Moving the right side over makes equations comparable: "2x+5=11" has left {5,2,0}
            // and right {11,0,0}, hence value {-6,2,0}.
            parsed.value = {left->constant - right->constant, left->x - right->x,
                            left->y - right->y};
        }
        // expression stops without complaint at a character it cannot use, so a stray ")", a
        // second "=" or an unknown letter is caught here.
        if (at_ != text_.size())
            return std::nullopt;
        // Copied at the end because both sides add to the same counters.
        parsed.terms = terms_;
        parsed.groups = groups_;
        parsed.computations = computations_;
        return parsed;
    }

private:
    // The '\0' past the end matches none of the characters looked for, which spares the callers a
    // bounds check.
    char peek() const noexcept { return at_ < text_.size() ? text_[at_] : '\0'; }

    bool startsWith(std::string_view prefix) const noexcept
    {
        return text_.substr(at_).substr(0, prefix.size()) == prefix;
    }

    // A written product sign, consumed; "×" and "·" are two bytes in UTF-8.
    bool productSign()
    {
        // A dot multiplies only a letter or a parenthesis: "1.5" is no product.
        if (startsWith(".x") || startsWith(".y") || startsWith(".(")) {
            // The dot alone is consumed; the letter or "(" stays to be read as the next factor.
            ++at_;
            return true;
        }
        for (const std::string_view sign : {"*", "\xC3\x97", "\xC2\xB7"}) {
            if (startsWith(sign)) {
                at_ += sign.size();
                return true;
            }
        }
        return false;
    }

    // Terms joined by + and -; the first may carry a sign.
    std::optional<LinearForm> expression(int depth)
    {
        // Starts from zero and adds signed terms. After the first term, a missing sign ends the
        // expression, and the caller decides whether what follows is allowed.
        LinearForm total;
        bool first = true;
        while (true) {
            int sign = 1;
            if (peek() == '+' || peek() == '-') {
                sign = peek() == '-' ? -1 : 1;
                ++at_;
            } else if (!first) {
                return total;
            }
            const auto value = term(depth);
            if (!value)
                return std::nullopt;
            const auto added = sum(total, sign < 0 ? -*value : *value);
            if (!added)
                return std::nullopt;
            total = *added;
            // Terms inside parentheses are left out: they belong to their group.
            if (depth == 0)
                ++terms_;
            first = false;
        }
    }

    // Factors multiplied or divided; a letter or "(" after a factor multiplies it.
    std::optional<LinearForm> term(int depth)
    {
        // Works from left to right with equal rank for products and quotients: "12:4x" is 12:4 =
        // 3, then 3x.
        auto value = signedFactor(depth);
        if (!value)
            return std::nullopt;
        while (true) {
            const char next = peek();
            bool divide = false;
            if (next == ':' || next == '/') {
                ++at_;
                divide = true;
            } else if (startsWith("\xC3\xB7")) { // "÷"
                at_ += 2;
                // productSign moves the position when it finds a sign, so it must be called once
                // here. With a bare letter or "(", nothing is consumed and signedFactor reads it.
                divide = true;
            } else if (!productSign() && next != 'x' && next != 'y' && next != '(') {
                return value;
            }
            const auto factor = signedFactor(depth);
            if (!factor)
                return std::nullopt;
            if (divide)
                value = quotient(*value, *factor);
            else
                value = product(*value, *factor);
            if (!value)
                return std::nullopt;
        }
    }

    std::optional<LinearForm> product(const LinearForm &a, const LinearForm &b)
    {
        // Counted by value and before scaling: 5(-7) is a computation left to do, 3x is not.
        if (a.isConstant() && b.isConstant())
            ++computations_;
        if (a.isConstant())
            return scaled(b, a.constant);
        if (b.isConstant())
            return scaled(a, b.constant);
        return std::nullopt; // x·y or x·x is not linear
    }

    std::optional<LinearForm> quotient(const LinearForm &a, const LinearForm &b)
    {
        if (!b.isConstant() || b.constant == 0)
            return std::nullopt;
        const std::int64_t d = b.constant;
        // Each coefficient must divide exactly, as the form holds integers: "51:17" gives 3 and
        // "6x:3" gives 2x, but "5:2" gives nothing.
        if (a.constant % d != 0 || a.x % d != 0 || a.y % d != 0)
            return std::nullopt;
        ++computations_;
        return LinearForm{a.constant / d, a.x / d, a.y / d};
    }

    // A factor, with signs before it only where they cannot start a term
    // (after a product or a division sign: 5×-7).
    std::optional<LinearForm> signedFactor(int depth)
    {
        int sign = 1;
        int signs = 0;
        while (peek() == '+' || peek() == '-') {
            // expression has already taken one sign of its own, so "3--7" is read as 10, the
            // second minus being taken here, while "3---7" is refused.
            if (++signs > 1)
                return std::nullopt;
            sign = peek() == '-' ? -sign : sign;
            ++at_;
        }
        auto value = factor(depth);
        if (!value)
            return std::nullopt;
        return sign < 0 ? -*value : *value;
    }

    std::optional<LinearForm> factor(int depth)
    {
        const char next = peek();
        if (next == 'x' || next == 'y') {
            ++at_;
            return next == 'x' ? LinearForm{0, 1, 0} : LinearForm{0, 0, 1};
        }
        if (next == '(') {
            if (depth >= maxDepth)
                return std::nullopt;
            ++at_;
            // Counted at every depth, unlike the terms.
            ++groups_;
            const auto inner = expression(depth + 1);
            if (!inner || peek() != ')')
                return std::nullopt;
            ++at_;
            return inner;
        }
        if (next >= '0' && next <= '9') {
            std::int64_t number = 0;
            int digits = 0;
            while (peek() >= '0' && peek() <= '9') {
                // Checked before the digit is added, so the number stays below 10^6.
                if (++digits > maxDigits)
                    return std::nullopt;
                number = number * 10 + (peek() - '0');
                ++at_;
            }
            return LinearForm{number, 0, 0};
        }
        return std::nullopt;
    }

    std::string_view text_;
    // Moves forward only, past characters already seen, so it stays within the text and no
    // character is read again after being consumed.
    std::size_t at_ = 0;
    int terms_ = 0;
    int groups_ = 0;
    int computations_ = 0;
};

} // namespace

std::optional<ParsedLine> parseLinearLine(std::string_view text)
{
    if (text.empty() || text.size() > maxParsedLength)
        return std::nullopt;
    return Reader(text).line();
}

} // namespace trevane
