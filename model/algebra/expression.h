// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A pupil's line as written: sums of signed terms, products, quotients,
// brackets and numbers in the pupil's own writing, so that a slip can be
// told from the shape of the line and named with the pupil's terms; and its
// value as a linear form in x and y over the rationals.
#pragma once

#include "algebra/rational.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace trevane {

enum class Unknown : char { X = 'x', Y = 'y' };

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
    std::vector<bool> minus; // Sum only: one per child
    // Product only, one per child when read: the factor written against the
    // one before it ("3x", "10(…)") rather than after "×", "*" or "·".
    std::vector<bool> joined;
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
