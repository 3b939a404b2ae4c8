// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A pupil's line as written: sums of signed terms, products, quotients,
// brackets and numbers in the pupil's own writing, so that a slip can be
// told from the shape of the line and named with the pupil's terms; and its
// value as a linear form in x and y over the rationals.
#pragma once

#include "algebra/rational.h"

#include <cstddef>
#include <compare>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace trevane {

enum class Unknown : char { X = 'x', Y = 'y' };

// One flag a child of a node, used as a std::vector<bool>. The first 64
// are held in place: a line's terms and factors stay far below, and the
// search for a slip copies trees by the thousand, which would otherwise
// allocate two more blocks a node.
class Flags {
public:
    Flags() = default;
    Flags(std::initializer_list<bool> values)
    {
        for (const bool v : values)
            push_back(v);
    }
    explicit Flags(const std::vector<bool> &values)
    {
        for (const bool v : values)
            push_back(v);
    }

    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    bool operator[](std::size_t i) const noexcept { return (word(i) >> (i % 64)) & 1U; }

    class Reference {
    public:
        Reference(Flags &flags, std::size_t i) noexcept : flags_(flags), i_(i) {}
        operator bool() const noexcept { return std::as_const(flags_)[i_]; }
        Reference(const Reference &) noexcept = default;
        Reference &operator=(bool value) noexcept
        {
            flags_.set(i_, value);
            return *this;
        }
        // One flag copied into another, as std::vector<bool> allows.
        Reference &operator=(const Reference &other) noexcept { return *this = static_cast<bool>(other); }

    private:
        Flags &flags_;
        std::size_t i_;
    };
    Reference operator[](std::size_t i) noexcept { return {*this, i}; }

    // Read only, as the vector's iterators are read to copy a run of flags.
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = bool;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = bool;

        const_iterator() = default;
        const_iterator(const Flags &flags, std::size_t i) noexcept : flags_(&flags), i_(i) {}

        bool operator*() const noexcept { return (*flags_)[i_]; }
        bool operator[](difference_type n) const noexcept { return *(*this + n); }
        const_iterator &operator+=(difference_type n) noexcept
        {
            i_ = static_cast<std::size_t>(static_cast<difference_type>(i_) + n);
            return *this;
        }
        const_iterator &operator-=(difference_type n) noexcept { return *this += -n; }
        const_iterator &operator++() noexcept { return *this += 1; }
        const_iterator &operator--() noexcept { return *this -= 1; }
        const_iterator operator++(int) noexcept
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        const_iterator operator--(int) noexcept
        {
            const_iterator before = *this;
            --*this;
            return before;
        }
        friend const_iterator operator+(const_iterator it, difference_type n) noexcept { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) noexcept { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) noexcept { return it -= n; }
        friend difference_type operator-(const const_iterator &a, const const_iterator &b) noexcept
        {
            return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
        }
        bool operator==(const const_iterator &) const = default;
        auto operator<=>(const const_iterator &) const = default;

    private:
        const Flags *flags_ = nullptr;
        std::size_t i_ = 0;
    };
    const_iterator begin() const noexcept { return {*this, 0}; }
    const_iterator end() const noexcept { return {*this, size_}; }

    void push_back(bool value)
    {
        if (size_ % 64 == 0 && size_ > 0)
            more_.push_back(0);
        ++size_;
        set(size_ - 1, value);
    }
    void resize(std::size_t n, bool value = false)
    {
        while (size_ > n) {
            set(size_ - 1, false);
            if (--size_ % 64 == 0 && size_ > 0)
                more_.pop_back();
        }
        while (size_ < n)
            push_back(value);
    }

    bool operator==(const Flags &) const = default;

private:
    std::uint64_t word(std::size_t i) const noexcept { return i < 64 ? first_ : more_[i / 64 - 1]; }
    void set(std::size_t i, bool value) noexcept
    {
        std::uint64_t &w = i < 64 ? first_ : more_[i / 64 - 1];
        const std::uint64_t bit = std::uint64_t{1} << (i % 64);
        w = value ? w | bit : w & ~bit;
    }

    // Bits past the size stay 0, so that equal lists compare equal.
    std::uint64_t first_ = 0;
    std::size_t size_ = 0;
    std::vector<std::uint64_t> more_; // flags 64 and on, 64 a word
};

struct Node {
    enum class Kind {
        Number,   // value, written
        Variable, // unknown
        Sum,      // children: the terms, minus[i] their signs ("-" before the term)
        Product,  // children: the factors, left to right ("3x", "3×(…)", "(-5)×2")
        Quotient, // children: numerator, denominator ("750:(-150)", "7/2", "3/2y" is a product)
        Brackets, // children: the one expression inside "(…)"
    };
    Kind kind = Kind::Number;
    Rational value;        // Number
    std::string written;   // Number: its digits as typed, "2,5" or "07"
    Unknown unknown = Unknown::X; // Variable
    std::vector<Node> children;
    Flags minus; // Sum only: one per child
    // Product only, one per child when read: the factor written against the
    // one before it ("3x", "10(…)") rather than after "×", "*" or "·".
    Flags joined;
    // Quotient only: the sign as typed, ":", "/" or "÷"; empty when built here.
    std::string divide;
    // Where the node stands in the line as read (bytes, after the label).
    std::size_t begin = 0;
    std::size_t end = 0;

    bool operator==(const Node &) const = default;
};

// Helpers that build trees, for rules that rewrite a line.
Node numberNode(Rational value);
Node variableNode(Unknown unknown);
Node sumNode(std::vector<Node> terms, std::vector<bool> minus);
Node productNode(std::vector<Node> factors);
Node quotientNode(Node numerator, Node denominator);
Node bracketsNode(Node inner);

// The terms added at the top of a side: "2x+5(-7+3x)" has two; a side that
// is not a sum is one term with a "+".
struct SignedTerm {
    bool minus = false;
    Node term;
};
std::vector<SignedTerm> termsOf(const Node &side);
// The same terms, in the same order, without copying them: f(minus, term).
template <typename F>
void forEachTerm(const Node &side, F &&f)
{
    if (side.kind != Node::Kind::Sum) {
        f(false, side);
        return;
    }
    for (std::size_t i = 0; i < side.children.size(); ++i)
        f(side.minus[i], side.children[i]);
}
// The sum of the terms, "0" when there are none.
Node sideOf(const std::vector<SignedTerm> &terms);

// The pupil's writing of a node, normalised: "-", "×" between explicit
// factors, "3x" for a number times an unknown, brackets kept: "10×(-14y)".
std::string writing(const Node &node);

// a·x + b·y + c.
struct Linear {
    Rational x;
    Rational y;
    Rational c;

    bool operator==(const Linear &) const = default;
    bool isConstant() const noexcept { return x.isZero() && y.isZero(); }
    bool isZero() const noexcept { return isConstant() && c.isZero(); }
};

std::optional<Linear> plus(const Linear &a, const Linear &b) noexcept;
std::optional<Linear> minus(const Linear &a, const Linear &b) noexcept;
std::optional<Linear> scaled(const Linear &a, Rational k) noexcept;
// The value at (x; y); nothing on overflow.
std::optional<Rational> valueAt(const Linear &form, Rational x, Rational y) noexcept;
// Whether one is a nonzero multiple of the other (the same equation when
// both are "form = 0").
bool proportional(const Linear &a, const Linear &b) noexcept;

// Where the equations "first = 0" and "second = 0" meet, by Cramer's rule,
// exactly: one point, none (the lines are parallel), every point of one
// line (the same equation twice), or numbers past what 64-bit rationals hold.
struct Crossing {
    enum class Kind { One, None, Same, TooLarge };
    Kind kind = Kind::TooLarge;
    Rational x; // One only
    Rational y;
};
Crossing crossing(const Linear &first, const Linear &second) noexcept;

enum class EvaluationFailure {
    NotLinear,      // x·y, x², a division by an unknown
    DivisionByZero,
    TooLarge,       // a value past what 64-bit rationals hold
};

struct Evaluation {
    std::optional<Linear> form;
    EvaluationFailure failure = EvaluationFailure::NotLinear; // when !form
    // The node where it failed.
    std::size_t begin = 0;
    std::size_t end = 0;
};

Evaluation evaluate(const Node &node);

// Whether the node is a number already computed: a number, "-5", a
// reduced fraction "-7/2", "(-5)"; not "750:(-150)" nor "-57-14×(-5)".
bool isFinishedNumber(const Node &node);
// Whether the node holds no unknown.
bool isConstantNode(const Node &node);
// Whether the unknown stands somewhere in the node, or is the node alone.
bool mentions(const Node &node, Unknown unknown);
bool isUnknownAlone(const Node &node, Unknown unknown);

struct Equation {
    Node left;
    Node right;

    bool operator==(const Equation &) const = default;
};

// left - right; nothing when a side is not linear or a value does not fit.
Evaluation evaluate(const Equation &equation);

} // namespace trevane
