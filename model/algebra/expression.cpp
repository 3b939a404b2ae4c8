// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The tree of a line: building, writing and evaluating it.
#include "algebra/expression.h"

#include <utility>

namespace trevane {

Node numberNode(Rational value)
{
    Node n;
    n.kind = Node::Kind::Number;
    n.value = value;
    return n;
}

Node variableNode(Unknown unknown)
{
    Node n;
    n.kind = Node::Kind::Variable;
    n.unknown = unknown;
    return n;
}

Node sumNode(std::vector<Node> terms, std::vector<bool> minus)
{
    Node n;
    n.kind = Node::Kind::Sum;
    n.children = std::move(terms);
    n.minus = std::move(minus);
    n.minus.resize(n.children.size(), false);
    return n;
}

Node productNode(std::vector<Node> factors)
{
    Node n;
    n.kind = Node::Kind::Product;
    n.children = std::move(factors);
    return n;
}

Node quotientNode(Node numerator, Node denominator)
{
    Node n;
    n.kind = Node::Kind::Quotient;
    n.children.push_back(std::move(numerator));
    n.children.push_back(std::move(denominator));
    return n;
}

Node bracketsNode(Node inner)
{
    Node n;
    n.kind = Node::Kind::Brackets;
    n.children.push_back(std::move(inner));
    return n;
}

std::vector<SignedTerm> termsOf(const Node &side)
{
    std::vector<SignedTerm> terms;
    if (side.kind != Node::Kind::Sum) {
        terms.push_back({false, side});
        return terms;
    }
    for (std::size_t i = 0; i < side.children.size(); ++i)
        terms.push_back({side.minus[i], side.children[i]});
    return terms;
}

Node sideOf(const std::vector<SignedTerm> &terms)
{
    if (terms.empty())
        return numberNode(Rational{0});
    if (terms.size() == 1 && !terms[0].minus)
        return terms[0].term;
    std::vector<Node> nodes;
    std::vector<bool> signs;
    for (const SignedTerm &t : terms) {
        nodes.push_back(t.term);
        signs.push_back(t.minus);
    }
    return sumNode(std::move(nodes), std::move(signs));
}

std::string writing(const Node &node)
{
    switch (node.kind) {
    case Node::Kind::Number:
        if (!node.written.empty())
            return node.written;
        return node.value.text();
    case Node::Kind::Variable:
        return std::string(1, static_cast<char>(node.unknown));
    case Node::Kind::Sum: {
        std::string s;
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            if (node.minus[i])
                s += '-';
            else if (i > 0)
                s += '+';
            s += writing(node.children[i]);
        }
        return s;
    }
    case Node::Kind::Product: {
        std::string s;
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            const Node &factor = node.children[i];
            // "3x", "10(…)": a number before an unknown or a bracket is written against it.
            const bool joined = i < node.joined.size()
                ? node.joined[i]
                : i > 0 && node.children[i - 1].kind == Node::Kind::Number
                    && node.children[i - 1].value.isInteger() && factor.kind == Node::Kind::Variable;
            if (i > 0 && !joined)
                s += "×";
            s += writing(factor);
        }
        return s;
    }
    case Node::Kind::Quotient: {
        const bool fraction = node.children[0].kind == Node::Kind::Number
            && node.children[1].kind == Node::Kind::Number;
        const std::string sign = !node.divide.empty() ? node.divide : fraction ? "/" : ":";
        return writing(node.children[0]) + sign + writing(node.children[1]);
    }
    case Node::Kind::Brackets:
        return "(" + writing(node.children[0]) + ")";
    }
    return {};
}

std::optional<Linear> plus(const Linear &a, const Linear &b) noexcept
{
    const auto x = sum(a.x, b.x);
    const auto y = sum(a.y, b.y);
    const auto c = sum(a.c, b.c);
    if (!x || !y || !c)
        return std::nullopt;
    return Linear{*x, *y, *c};
}

std::optional<Linear> minus(const Linear &a, const Linear &b) noexcept
{
    return plus(a, Linear{-b.x, -b.y, -b.c});
}

std::optional<Linear> scaled(const Linear &a, Rational k) noexcept
{
    const auto x = product(a.x, k);
    const auto y = product(a.y, k);
    const auto c = product(a.c, k);
    if (!x || !y || !c)
        return std::nullopt;
    return Linear{*x, *y, *c};
}

std::optional<Rational> valueAt(const Linear &form, Rational x, Rational y) noexcept
{
    const auto ax = product(form.x, x);
    const auto by = product(form.y, y);
    if (!ax || !by)
        return std::nullopt;
    const auto s = sum(*ax, *by);
    if (!s)
        return std::nullopt;
    return sum(*s, form.c);
}

namespace {

__extension__ typedef __int128 Wide; // products of two 64-bit numbers

// a/b == c/d, exactly, for 64-bit numerators and denominators.
bool crossEqual(Rational p, Rational q, Rational r, Rational s) noexcept
{
    // p·s == q·r, with each rational n/d: compare p.n·s.n·q.d·r.d with q.n·r.n·p.d·s.d.
    // Split in two 128-bit products compared as fractions to avoid overflow:
    // p·s and q·r are rationals; compare them by their reduced forms.
    const auto left = product(p, s);
    const auto right = product(q, r);
    if (left && right)
        return *left == *right;
    // Beyond 64 bits: compare in long double is not exact; fall back on
    // the sign and the 128-bit cross products of the reduced parts.
    const Wide ln = Wide{p.numerator()} * s.numerator();
    const Wide ld = Wide{p.denominator()} * s.denominator();
    const Wide rn = Wide{q.numerator()} * r.numerator();
    const Wide rd = Wide{q.denominator()} * r.denominator();
    // ln/ld == rn/rd; both fractions are reduced up to common factors of
    // p and s: compare after dividing by their gcds.
    auto gcd = [](Wide a, Wide b) {
        a = a < 0 ? -a : a;
        b = b < 0 ? -b : b;
        while (b != 0) {
            const Wide t = a % b;
            a = b;
            b = t;
        }
        return a;
    };
    const Wide g1 = gcd(ln, ld);
    const Wide g2 = gcd(rn, rd);
    return g1 != 0 && g2 != 0 && ln / g1 == rn / g2 && ld / g1 == rd / g2;
}

} // namespace

bool proportional(const Linear &a, const Linear &b) noexcept
{
    if (a.isZero() || b.isZero())
        return a.isZero() && b.isZero();
    // a = k·b: every 2×2 minor of the two rows is zero.
    const Rational ra[3] = {a.x, a.y, a.c};
    const Rational rb[3] = {b.x, b.y, b.c};
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            if (!crossEqual(ra[i], ra[j], rb[i], rb[j]))
                return false;
    // The zero patterns match too: a minor alone misses a = (1,0,0), b = (0,0,0).
    for (int i = 0; i < 3; ++i)
        if (ra[i].isZero() != rb[i].isZero())
            return false;
    return true;
}

Crossing crossing(const Linear &first, const Linear &second) noexcept
{
    const Linear &a = first;
    const Linear &b = second;
    // a.x·x + a.y·y = -a.c, and the same for b.
    const auto d1 = product(a.x, b.y);
    const auto d2 = product(a.y, b.x);
    const auto det = d1 && d2 ? difference(*d1, *d2) : std::nullopt;
    const auto nx1 = product(-a.c, b.y);
    const auto nx2 = product(a.y, -b.c);
    const auto ny1 = product(a.x, -b.c);
    const auto ny2 = product(-a.c, b.x);
    const auto nx = nx1 && nx2 ? difference(*nx1, *nx2) : std::nullopt;
    const auto ny = ny1 && ny2 ? difference(*ny1, *ny2) : std::nullopt;
    if (!det || !nx || !ny)
        return {};
    if (det->isZero())
        return {nx->isZero() && ny->isZero() ? Crossing::Kind::Same : Crossing::Kind::None, {}, {}};
    const auto x = quotient(*nx, *det);
    const auto y = quotient(*ny, *det);
    if (!x || !y)
        return {};
    return {Crossing::Kind::One, *x, *y};
}

namespace {

Evaluation failed(EvaluationFailure failure, const Node &node)
{
    Evaluation e;
    e.failure = failure;
    e.begin = node.begin;
    e.end = node.end;
    return e;
}

Evaluation ok(const Linear &form)
{
    Evaluation e;
    e.form = form;
    return e;
}

} // namespace

Evaluation evaluate(const Node &node)
{
    switch (node.kind) {
    case Node::Kind::Number:
        return ok({Rational{}, Rational{}, node.value});
    case Node::Kind::Variable:
        return ok(node.unknown == Unknown::X ? Linear{Rational{1}, Rational{}, Rational{}}
                                             : Linear{Rational{}, Rational{1}, Rational{}});
    case Node::Kind::Sum: {
        Linear total;
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            Evaluation term = evaluate(node.children[i]);
            if (!term.form)
                return term;
            const auto next = node.minus[i] ? minus(total, *term.form) : plus(total, *term.form);
            if (!next)
                return failed(EvaluationFailure::TooLarge, node);
            total = *next;
        }
        return ok(total);
    }
    case Node::Kind::Product: {
        Linear total{Rational{}, Rational{}, Rational{1}};
        for (const Node &factor : node.children) {
            Evaluation f = evaluate(factor);
            if (!f.form)
                return f;
            std::optional<Linear> next;
            if (f.form->isConstant())
                next = scaled(total, f.form->c);
            else if (total.isConstant())
                next = scaled(*f.form, total.c);
            else
                return failed(EvaluationFailure::NotLinear, node);
            if (!next)
                return failed(EvaluationFailure::TooLarge, node);
            total = *next;
        }
        return ok(total);
    }
    case Node::Kind::Quotient: {
        Evaluation n = evaluate(node.children[0]);
        if (!n.form)
            return n;
        Evaluation d = evaluate(node.children[1]);
        if (!d.form)
            return d;
        if (!d.form->isConstant())
            return failed(EvaluationFailure::NotLinear, node);
        if (d.form->c.isZero())
            return failed(EvaluationFailure::DivisionByZero, node);
        const auto inverse = quotient(Rational{1}, d.form->c);
        const auto next = inverse ? scaled(*n.form, *inverse) : std::nullopt;
        if (!next)
            return failed(EvaluationFailure::TooLarge, node);
        return ok(*next);
    }
    case Node::Kind::Brackets:
        return evaluate(node.children[0]);
    }
    return failed(EvaluationFailure::NotLinear, node);
}

Evaluation evaluate(const Equation &equation)
{
    Evaluation left = evaluate(equation.left);
    if (!left.form)
        return left;
    Evaluation right = evaluate(equation.right);
    if (!right.form)
        return right;
    const auto difference = minus(*left.form, *right.form);
    if (!difference)
        return failed(EvaluationFailure::TooLarge, equation.left);
    return ok(*difference);
}

bool isConstantNode(const Node &node)
{
    if (node.kind == Node::Kind::Variable)
        return false;
    for (const Node &child : node.children)
        if (!isConstantNode(child))
            return false;
    return true;
}

bool mentions(const Node &node, Unknown unknown)
{
    if (node.kind == Node::Kind::Variable)
        return node.unknown == unknown;
    for (const Node &child : node.children)
        if (mentions(child, unknown))
            return true;
    return false;
}

bool isUnknownAlone(const Node &node, Unknown unknown)
{
    return node.kind == Node::Kind::Variable && node.unknown == unknown;
}

bool isFinishedNumber(const Node &node)
{
    switch (node.kind) {
    case Node::Kind::Number:
        return true;
    case Node::Kind::Brackets:
        return isFinishedNumber(node.children[0]);
    case Node::Kind::Sum:
        return node.children.size() == 1 && node.minus[0]
            && isFinishedNumber(node.children[0]);
    case Node::Kind::Quotient: {
        // "7/2", "-7/2": a fraction in lowest terms, its denominator above 1.
        const Node &n = node.children[0];
        const Node &d = node.children[1];
        if (d.kind != Node::Kind::Number || !d.value.isInteger() || d.value.numerator() <= 1)
            return false;
        if (n.kind != Node::Kind::Number || !n.value.isInteger())
            return false;
        const auto q = quotient(n.value, d.value);
        return q && q->denominator() == d.value.numerator();
    }
    default:
        return false;
    }
}

} // namespace trevane
