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
    n.minus = Flags(minus);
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

namespace {

// Into one string, so that a tree's writing does not build one string a node.
void writeInto(const Node &node, std::string &s)
{
    switch (node.kind) {
    case Node::Kind::Number:
        s += !node.written.empty() ? node.written : node.value.text();
        return;
    case Node::Kind::Variable:
        s += static_cast<char>(node.unknown);
        return;
    case Node::Kind::Sum:
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            if (node.minus[i])
                s += '-';
            else if (i > 0)
                s += '+';
            writeInto(node.children[i], s);
        }
        return;
    case Node::Kind::Product:
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            const Node &factor = node.children[i];
            // "3x", "10(…)": a number before an unknown or a bracket is written against it.
            const bool joined = i < node.joined.size()
                ? node.joined[i]
                : i > 0 && node.children[i - 1].kind == Node::Kind::Number
                    && node.children[i - 1].value.isInteger() && factor.kind == Node::Kind::Variable;
            if (i > 0 && !joined)
                s += "×";
            writeInto(factor, s);
        }
        return;
    case Node::Kind::Quotient: {
        const bool fraction = node.children[0].kind == Node::Kind::Number
            && node.children[1].kind == Node::Kind::Number;
        writeInto(node.children[0], s);
        s += !node.divide.empty() ? node.divide.c_str() : fraction ? "/" : ":";
        writeInto(node.children[1], s);
        return;
    }
    case Node::Kind::Brackets:
        s += '(';
        writeInto(node.children[0], s);
        s += ')';
        return;
    }
}

} // namespace

std::string writing(const Node &node)
{
    std::string s;
    writeInto(node, s);
    return s;
}

namespace {

// The forms are built in place, component by component: in the page's
// core, built for size, every optional form returned by value is one more
// call to copy its bytes, and a line's search through the slips evaluates
// thousands of nodes.
bool assign(Rational &into, std::optional<Rational> value) noexcept
{
    if (!value)
        return false;
    into = *value;
    return true;
}

// total += sign·term; false when a component does not fit (total is then unusable).
bool accumulate(Linear &total, const Linear &term, bool negative) noexcept
{
    return assign(total.x, sum(total.x, negative ? -term.x : term.x))
        && assign(total.y, sum(total.y, negative ? -term.y : term.y))
        && assign(total.c, sum(total.c, negative ? -term.c : term.c));
}

bool scale(Linear &form, Rational k) noexcept
{
    return assign(form.x, product(form.x, k)) && assign(form.y, product(form.y, k))
        && assign(form.c, product(form.c, k));
}

} // namespace

std::optional<Linear> plus(const Linear &a, const Linear &b) noexcept
{
    std::optional<Linear> r{a};
    if (!accumulate(*r, b, false))
        r.reset();
    return r;
}

std::optional<Linear> minus(const Linear &a, const Linear &b) noexcept
{
    std::optional<Linear> r{a};
    if (!accumulate(*r, b, true))
        r.reset();
    return r;
}

std::optional<Linear> scaled(const Linear &a, Rational k) noexcept
{
    std::optional<Linear> r{a};
    if (!scale(*r, k))
        r.reset();
    return r;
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

// The node's form into out; on failure, false with what failed and where
// in failure. One form is filled in place all the way down.
bool evaluateInto(const Node &node, Linear &out, Evaluation &failure)
{
    const auto fail = [&](EvaluationFailure why, const Node &at) {
        failure.failure = why;
        failure.begin = at.begin;
        failure.end = at.end;
        return false;
    };
    switch (node.kind) {
    case Node::Kind::Number:
        out = Linear{Rational{}, Rational{}, node.value};
        return true;
    case Node::Kind::Variable:
        out = node.unknown == Unknown::X ? Linear{Rational{1}, Rational{}, Rational{}}
                                         : Linear{Rational{}, Rational{1}, Rational{}};
        return true;
    case Node::Kind::Sum: {
        out = Linear{};
        Linear term;
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            if (!evaluateInto(node.children[i], term, failure))
                return false;
            if (!accumulate(out, term, node.minus[i]))
                return fail(EvaluationFailure::TooLarge, node);
        }
        return true;
    }
    case Node::Kind::Product: {
        out = Linear{Rational{}, Rational{}, Rational{1}};
        Linear factor;
        for (const Node &child : node.children) {
            if (!evaluateInto(child, factor, failure))
                return false;
            if (factor.isConstant()) {
                if (!scale(out, factor.c))
                    return fail(EvaluationFailure::TooLarge, node);
            } else if (out.isConstant()) {
                const Rational k = out.c;
                out = factor;
                if (!scale(out, k))
                    return fail(EvaluationFailure::TooLarge, node);
            } else {
                return fail(EvaluationFailure::NotLinear, node);
            }
        }
        return true;
    }
    case Node::Kind::Quotient: {
        if (!evaluateInto(node.children[0], out, failure))
            return false;
        Linear divisor;
        if (!evaluateInto(node.children[1], divisor, failure))
            return false;
        if (!divisor.isConstant())
            return fail(EvaluationFailure::NotLinear, node);
        if (divisor.c.isZero())
            return fail(EvaluationFailure::DivisionByZero, node);
        const auto inverse = quotient(Rational{1}, divisor.c);
        if (!inverse || !scale(out, *inverse))
            return fail(EvaluationFailure::TooLarge, node);
        return true;
    }
    case Node::Kind::Brackets:
        return evaluateInto(node.children[0], out, failure);
    }
    return fail(EvaluationFailure::NotLinear, node);
}

} // namespace

Evaluation evaluate(const Node &node)
{
    Evaluation e;
    Linear form;
    if (evaluateInto(node, form, e))
        e.form = form;
    return e;
}

Evaluation evaluate(const Equation &equation)
{
    Evaluation e;
    Linear left;
    Linear right;
    if (!evaluateInto(equation.left, left, e) || !evaluateInto(equation.right, right, e))
        return e;
    if (!accumulate(left, right, true)) {
        e.failure = EvaluationFailure::TooLarge;
        e.begin = equation.left.begin;
        e.end = equation.left.end;
        return e;
    }
    e.form = left;
    return e;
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
