// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rules of the catalogue. Each proposes candidates: the equation the
// slip would give, as a linear form, with the sentence that names it and
// what the pupil's own writing must show; a candidate fits when the pupil's
// equation is a nonzero multiple of it (any right rewriting of it) and
// shows what it must.
#include "slips/catalogue.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace trevane {

namespace {

const char *quoteOpen = "« ";
const char *quoteClose = " »";

std::string quoted(const std::string &text)
{
    return quoteOpen + text + quoteClose;
}

// The drill's typography: no-break spaces inside the guillemets.
std::string withNoBreakSpaces(std::string text)
{
    for (const auto &[from, to] : {std::pair{"« ", "\u00AB\u00A0"}, std::pair{" »", "\u00A0\u00BB"}})
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
            text.replace(at, std::string_view(from).size(), to);
    return text;
}

// As the drill's sentences quote, with no-break spaces inside the guillemets.
std::string guillemets(const std::string &text)
{
    return "\u00AB\u00A0" + text + "\u00A0\u00BB";
}

std::optional<Linear> formOf(const Node &node)
{
    return evaluate(node).form;
}

std::optional<Linear> formOf(const Equation &e)
{
    return evaluate(e).form;
}

Linear unit(Unknown u)
{
    return u == Unknown::X ? Linear{Rational{1}, Rational{}, Rational{}}
                           : Linear{Rational{}, Rational{1}, Rational{}};
}

Linear constant(Rational c)
{
    return Linear{Rational{}, Rational{}, c};
}

Rational coefficient(const Linear &f, Unknown u)
{
    return u == Unknown::X ? f.x : f.y;
}

Unknown other(Unknown u)
{
    return u == Unknown::X ? Unknown::Y : Unknown::X;
}

std::string unknownName(Unknown u)
{
    return std::string(1, static_cast<char>(u));
}

// The kind of a term: a constant, a term in x, in y, or mixed.
enum class TermKind { Constant, X, Y, Mixed };

TermKind kindOf(const Linear &f)
{
    if (f.isConstant())
        return TermKind::Constant;
    if (f.x.isZero() && f.c.isZero())
        return TermKind::Y;
    if (f.y.isZero() && f.c.isZero())
        return TermKind::X;
    return TermKind::Mixed;
}

// What the pupil's line must show besides its value.
struct Witness {
    std::optional<Linear> termPresent; // a top-level term of this value
    int termSide = -1;                 // on this side only (0 left, 1 right), when not -1
    std::optional<Linear> termAbsent;  // no top-level term of this value or its opposite
    std::vector<Linear> anyOf;         // at least one top-level term of one of these values
    std::optional<Unknown> alone;      // this unknown alone on one side
    // Fewer top-level terms in this unknown (or constants, when none) than the source had.
    bool collected = false;
    TermKind collectedKind = TermKind::Constant;
    int sourceTerms = 0;
    bool eliminates = false; // x or y gone
    bool flat = false;       // no bracket: a combination is written term by term
    bool noValueAlone = false; // not "x = a number": no combination gives that at once
    // When the pupil writes the quotient, its divisor: this value, up to the
    // sign of both terms of the quotient; nothing when no quotient may stand.
    std::optional<Rational> divisor;
    bool quotientAllowed = true;
    // Only a written quotient shows it: a value alone could come from anywhere.
    bool quotientRequired = false;
    // Each value a top-level term of that side of the pupil's line (0 left, 1 right).
    std::vector<std::pair<Linear, int>> onSide;
};

struct Candidate {
    Linear form;
    Mistake mistake;
    std::string explanation;
    Witness witness;
    // Said instead when the source is the line just above; empty: the same.
    std::string above;
};

Candidate candidateOf(const Linear &form, Mistake mistake, std::string explanation, Witness witness = {})
{
    Candidate c;
    c.form = form;
    c.mistake = mistake;
    c.explanation = std::move(explanation);
    c.witness = std::move(witness);
    return c;
}

struct Context {
    // The lines as written first, then the right steps built on them.
    const std::vector<SlipSource> &sources;
    std::size_t given;
    const Equation &pupil;
    const Linear &pupilForm;
    SlipVoice voice = SlipVoice::NamingTheLine;
};

using RuleFunction = std::function<void(const Context &, const SlipSource &, std::vector<Candidate> &)>;

struct RuleRow {
    SlipRule rule;
    RuleFunction candidates;
};

std::optional<Linear> signedValue(bool minus, const Node &term)
{
    const auto f = formOf(term);
    if (!f)
        return std::nullopt;
    return minus ? scaled(*f, Rational{-1}) : f;
}

std::optional<Linear> signedValue(const SignedTerm &t)
{
    return signedValue(t.minus, t.term);
}

// The witnesses below run for every candidate: they walk the terms in place.
bool hasTerm(const Node &side, const Linear &value)
{
    bool found = false;
    forEachTerm(side, [&](bool minus, const Node &term) {
        if (found)
            return;
        if (const auto v = signedValue(minus, term); v && *v == value)
            found = true;
    });
    return found;
}

bool hasTerm(const Equation &e, const Linear &value)
{
    return hasTerm(e.left, value) || hasTerm(e.right, value);
}

int termsOfKind(const Node &side, TermKind kind)
{
    int count = 0;
    forEachTerm(side, [&](bool minus, const Node &term) {
        if (const auto v = signedValue(minus, term); v && kindOf(*v) == kind && !v->isZero())
            ++count;
    });
    return count;
}


bool hasBrackets(const Node &node)
{
    if (node.kind == Node::Kind::Brackets)
        return true;
    for (const Node &child : node.children)
        if (hasBrackets(child))
            return true;
    return false;
}

bool shows(const Witness &w, const Equation &pupil, const Linear &pupilForm, SlipVoice voice)
{
    if (w.termPresent && w.termSide < 0 && !hasTerm(pupil, *w.termPresent))
        return false;
    if (w.termPresent && w.termSide >= 0 && !hasTerm(w.termSide == 0 ? pupil.left : pupil.right, *w.termPresent))
        return false;
    // Two like terms of one value ("4x+70+4x"): one gone leaves the other, which the drill's exact comparison allows.
    if (w.termAbsent && voice == SlipVoice::NamingTheLine) {
        const auto opposite = scaled(*w.termAbsent, Rational{-1});
        if (hasTerm(pupil, *w.termAbsent) || (opposite && hasTerm(pupil, *opposite)))
            return false;
    }
    // The drill's lines are compared exactly: the rest of the line need not be seen.
    if (voice == SlipVoice::NamingTheLine && !w.anyOf.empty()
        && std::none_of(w.anyOf.begin(), w.anyOf.end(), [&](const Linear &v) { return hasTerm(pupil, v); }))
        return false;
    if (w.alone && !isUnknownAlone(pupil.left, *w.alone) && !isUnknownAlone(pupil.right, *w.alone))
        return false;
    if (w.collected) {
        const int left = termsOfKind(pupil.left, w.collectedKind);
        const int right = termsOfKind(pupil.right, w.collectedKind);
        if (left >= w.sourceTerms || right >= w.sourceTerms)
            return false;
    }
    if (w.eliminates && !pupilForm.x.isZero() && !pupilForm.y.isZero())
        return false;
    if (w.flat && (hasBrackets(pupil.left) || hasBrackets(pupil.right)))
        return false;
    for (const auto &[value, side] : w.onSide)
        if (!hasTerm(side == 0 ? pupil.left : pupil.right, value))
            return false;
    if (w.noValueAlone)
        for (Unknown u : {Unknown::X, Unknown::Y})
            if ((isUnknownAlone(pupil.left, u) && isConstantNode(pupil.right))
                || (isUnknownAlone(pupil.right, u) && isConstantNode(pupil.left)))
                return false;
    if (w.alone) {
        const Node &other = isUnknownAlone(pupil.left, *w.alone) ? pupil.right : pupil.left;
        const Node *q = &other;
        // Through "(…)" and a sign before the whole: "-348:(-58)".
        while (q->kind == Node::Kind::Brackets || (q->kind == Node::Kind::Sum && q->children.size() == 1))
            q = &q->children[0];
        if (q->kind != Node::Kind::Quotient && w.quotientRequired)
            return false;
        if (q->kind == Node::Kind::Quotient) {
            if (!w.quotientAllowed)
                return false;
            if (w.divisor) {
                const auto d = formOf(q->children[1]);
                if (!d || !d->isConstant() || (d->c != *w.divisor && d->c != -*w.divisor))
                    return false;
                // "388:(-194)" for "-388:194": the divisor's sign kept, the dividend's changed.
                const auto n = formOf(q->children[0]);
                if (d->c == -*w.divisor && n && n->isConstant())
                    return false;
            }
        }
    }
    return true;
}

std::string signedWriting(const SignedTerm &t)
{
    return (t.minus ? "-" : "") + writing(t.term);
}

std::string where(const SlipSource &s)
{
    return s.name.empty() ? sourceName(s.line, s.equation) : s.name;
}

std::string capitalised(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// ---------------------------------------------------------------- the rules

// 1. A term moved across « = » with its sign kept.
void signKept(const Context &, const SlipSource &s, std::vector<Candidate> &out)
{
    for (int side = 0; side < 2; ++side) {
        const Node &node = side == 0 ? s.written.left : s.written.right;
        for (const SignedTerm &t : termsOf(node)) {
            const auto v = signedValue(t);
            if (!v || v->isZero())
                continue;
            const auto twice = scaled(*v, Rational{side == 0 ? -2 : 2});
            const auto form = twice ? plus(s.form, *twice) : std::nullopt;
            if (!form)
                continue;
            SignedTerm opposite = t;
            opposite.minus = !t.minus;
            const bool variable = !v->isConstant();
            Candidate c;
            c.form = *form;
            c.mistake = variable ? Mistake::TermSignKeptWhenIsolating : Mistake::MovedConstantSignKept;
            c.explanation = "En passant de l'autre côté du signe « = », " + std::string(variable ? "le terme " : "le nombre ")
                + quoted(signedWriting(t)) + " de " + where(s) + " change de signe : il devient "
                + quoted(signedWriting(opposite)) + ".";
            c.above = "Le terme " + signedWriting(t) + " change de signe quand il passe de l'autre côté du signe =.";
            // Found on the other side, as written: the term has moved.
            c.witness.termPresent = v;
            c.witness.termSide = 1 - side;
            out.push_back(std::move(c));
        }
    }
}

// 1 and 12. An unknown of coefficient 1 or -1 isolated from "au+bv=k" with
// the sign of k, of bv, or of both not the right one.
void isolation(const Context &context, const SlipSource &s, std::vector<Candidate> &out)
{
    for (Unknown u : {Unknown::X, Unknown::Y}) {
        const Rational a = coefficient(s.form, u);
        if ((a != Rational{1} && a != Rational{-1})
            || (!isUnknownAlone(context.pupil.left, u) && !isUnknownAlone(context.pupil.right, u)))
            continue;
        const Unknown v = other(u);
        // "au+bv=k" or "k=au+bv": u and the term in v on one side, the one number on the other.
        std::optional<SignedTerm> number;
        std::optional<SignedTerm> term;
        bool shaped = false;
        for (const auto &[withU, alone] : {std::pair{&s.written.left, &s.written.right}, std::pair{&s.written.right, &s.written.left}}) {
            const std::vector<SignedTerm> two = termsOf(*withU);
            const std::vector<SignedTerm> one = termsOf(*alone);
            if (two.size() != 2 || one.size() != 1)
                continue;
            const auto k = signedValue(one[0]);
            const auto a0 = signedValue(two[0]);
            const auto a1 = signedValue(two[1]);
            if (!k || !a0 || !a1 || !k->isConstant() || k->isZero())
                continue;
            const TermKind inU = u == Unknown::X ? TermKind::X : TermKind::Y;
            const TermKind inV = v == Unknown::X ? TermKind::X : TermKind::Y;
            for (const auto &[mine, theirs] : {std::pair{0, 1}, std::pair{1, 0}})
                if (kindOf(mine == 0 ? *a0 : *a1) == inU && kindOf(theirs == 0 ? *a0 : *a1) == inV) {
                    number = one[0];
                    term = two[static_cast<std::size_t>(theirs)];
                    shaped = true;
                }
        }
        if (!shaped || coefficient(s.form, v).isZero() || s.form.c.isZero())
            continue;
        // u = -(b·v + c)/a when right; each part's sign flipped in turn, then both.
        const bool unitMinus = a == Rational{-1};
        const Rational b = unitMinus ? coefficient(s.form, v) : -coefficient(s.form, v);
        const Rational c = unitMinus ? s.form.c : -s.form.c;
        const std::string n = signedWriting(*number);
        const std::string t = signedWriting(*term);
        const std::string U = unknownName(u);
        const std::string V = unknownName(v);
        const std::string minusOne = "Le coefficient de " + U + " est -1 : pour isoler " + U + ", ";
        const std::string minusOneThere = "Le coefficient de " + U + " dans " + where(s) + " est -1 : pour isoler " + U + ", ";
        const std::string fromWhere = "Pour isoler " + U + " à partir de " + where(s) + ", ";
        struct Flip {
            Rational b;
            Rational c;
            Mistake mistake;
            std::string above;
            std::string named;
        };
        const Flip flips[] = {
            {b, -c, Mistake::ConstantSignKeptWhenIsolating,
             unitMinus ? minusOne + "le nombre " + n + " change aussi de signe."
                       : "Le nombre " + n + " reste du même côté du signe = : il garde son signe.",
             unitMinus ? minusOneThere + "le nombre " + quoted(n) + " change aussi de signe."
                       : fromWhere + "le nombre " + quoted(n) + " reste du même côté du signe « = » : il garde son signe."},
            {-b, c, Mistake::TermSignKeptWhenIsolating,
             unitMinus ? "Le terme en " + V + " n'a pas le bon signe : revoyez son passage de l'autre côté du signe =, puis "
                         "la division par -1."
                       : "Le terme " + t + " change de signe quand il passe de l'autre côté du signe =.",
             unitMinus ? fromWhere + "le terme en " + V + " n'a pas le bon signe : revoyez son passage de l'autre côté du "
                         "signe « = », puis la division par -1."
                       : fromWhere + "le terme " + quoted(t) + " change de signe quand il passe de l'autre côté du signe « = »."},
            {-b, -c, Mistake::SignError,
             unitMinus ? minusOne + "changez le signe de chaque terme de l'autre côté du signe =."
                       : "Les deux termes de l'expression ont le mauvais signe.",
             unitMinus ? minusOneThere + "changez le signe de chaque terme de l'autre côté du signe « = »."
                       : fromWhere + "les deux termes de l'autre côté du signe « = » ont le mauvais signe."},
        };
        for (const Flip &f : flips) {
            Linear value;
            (v == Unknown::X ? value.x : value.y) = f.b;
            value.c = f.c;
            const auto form = minus(unit(u), value);
            if (!form)
                continue;
            Witness w;
            w.alone = u;
            w.quotientAllowed = false;
            Candidate candidate = candidateOf(*form, f.mistake, f.named, w);
            candidate.above = f.above;
            out.push_back(std::move(candidate));
        }
    }
}

// 2 and 8. A term gone: taken away from one side only, or forgotten.
void termDropped(const Context &, const SlipSource &s, std::vector<Candidate> &out)
{
    for (int side = 0; side < 2; ++side) {
        const Node &node = side == 0 ? s.written.left : s.written.right;
        const std::vector<SignedTerm> terms = termsOf(node);
        for (const SignedTerm &t : terms) {
            const auto v = signedValue(t);
            if (!v || v->isZero())
                continue;
            const auto removed = side == 0 ? minus(s.form, *v) : plus(s.form, *v);
            if (!removed)
                continue;
            Candidate c;
            c.form = *removed;
            c.mistake = Mistake::TermDropped;
            c.explanation = capitalised(std::string(v->isConstant() ? "le nombre " : "le terme "))
                + quoted(signedWriting(t)) + " de " + where(s)
                + " a disparu : pour l'enlever d'un côté du signe « = », il faut l'enlever aussi "
                  "de l'autre, où il apparaît alors avec le signe contraire.";
            // The drill's collection: the terms in one unknown, the number moved, the number on the other side.
            const auto sideForm = formOf(node);
            const bool unknowns = sideForm && !sideForm->isConstant();
            const std::string sideName = side == 0 ? "à gauche" : "à droite";
            if (!v->isConstant() && termsOfKind(node, kindOf(*v)) == 2)
                c.above = "Il y a deux termes en " + std::string(v->x.isZero() ? "y" : "x")
                    + " à regrouper : votre coefficient n'en compte qu'un.";
            else if (v->isConstant() && unknowns)
                c.above = "Le terme " + signedWriting(t) + " passe de l'autre côté du signe = : il manque dans votre calcul.";
            else if (v->isConstant() && termsOfKind(node, TermKind::Constant) == 2)
                c.above = "Votre nombre ne compte qu'un des deux nombres de la somme de la ligne précédente.";
            else if (v->isConstant())
                c.above = "Le nombre " + signedWriting(t) + ", " + sideName + " du signe =, manque dans votre calcul.";
            c.witness.termAbsent = v;
            // The rest of the line is the source's: one of its other terms stands in it.
            for (const Node *other : {&s.written.left, &s.written.right})
                for (const SignedTerm &o : termsOf(*other))
                    if (const auto w = signedValue(o); w && &o != &t && !(*w == *v) && !w->isZero())
                        c.witness.anyOf.push_back(*w);
            out.push_back(std::move(c));
        }
    }
}

// The terms beside "-u" when it stands alone on one side: "-y=-34-17".
std::vector<SignedTerm> termsBesideOpposite(const Equation &e, Unknown u)
{
    for (const auto &[side, other] : {std::pair{&e.left, &e.right}, std::pair{&e.right, &e.left}}) {
        const std::vector<SignedTerm> terms = termsOf(*side);
        if (terms.size() == 1 && terms[0].minus && isUnknownAlone(terms[0].term, u)) {
            std::vector<SignedTerm> beside = termsOf(*other);
            if (beside.size() >= 2)
                return beside;
        }
    }
    return {};
}

// A number a pupil may divide by instead of u's coefficient a: the other
// unknown's coefficient in a line above that has u's too, or the
// coefficient of one of u's terms there before they were collected.
struct OtherDivisor {
    Rational value;
    std::string what; // "le coefficient de y dans la ligne 6"
};

std::vector<OtherDivisor> otherDivisors(const Context &context, const SlipSource &s, Unknown u, Rational a)
{
    std::vector<OtherDivisor> found;
    const auto add = [&](Rational d, std::string what) {
        if (d.isZero() || d == Rational{1} || d == Rational{-1} || d == a || d == -a)
            return;
        for (const OtherDivisor &f : found)
            if (f.value == d)
                return;
        found.push_back({d, std::move(what)});
    };
    const Unknown v = other(u);
    for (std::size_t n = 0; n < context.given; ++n) {
        const SlipSource &t = context.sources[n];
        if (&t == &s || coefficient(t.form, u).isZero())
            continue;
        add(coefficient(t.form, v), "le coefficient de " + unknownName(v) + " dans " + where(t));
        std::vector<SignedTerm> terms = termsOf(t.written.left);
        for (const SignedTerm &term : termsOf(t.written.right))
            terms.push_back(term);
        int like = 0;
        for (const SignedTerm &term : terms)
            if (const auto value = signedValue(term); value && kindOf(*value) == (u == Unknown::X ? TermKind::X : TermKind::Y))
                ++like;
        if (like < 2)
            continue;
        for (const SignedTerm &term : terms)
            if (const auto value = signedValue(term); value && kindOf(*value) == (u == Unknown::X ? TermKind::X : TermKind::Y))
                add(coefficient(*value, u), "qui est celui du seul terme " + quoted(signedWriting(term)) + " de " + where(t));
    }
    return found;
}

std::string oppositeSentence(const SlipSource &s, Unknown u)
{
    return "Dans " + where(s) + ", on connaît -" + unknownName(u) + " : " + unknownName(u)
        + " est son opposé, il faut changer le signe de chaque terme de l'autre côté";
}

// 12. "-y=-34-17" gives "y=-34+17": every sign changed but one, named as written.
void oppositeButOne(const Context &context, const SlipSource &s, std::vector<Candidate> &out)
{
    for (Unknown u : {Unknown::X, Unknown::Y}) {
        if (!isUnknownAlone(context.pupil.left, u) && !isUnknownAlone(context.pupil.right, u))
            continue;
        if (coefficient(s.form, u) != Rational{-1})
            continue;
        // The other side, as u = -(it) when right: -(form - (-u)) = form's rest.
        const auto rest = plus(s.form, unit(u));
        if (!rest)
            continue;
        for (const SignedTerm &t : termsBesideOpposite(s.written, u)) {
            const auto v = signedValue(t);
            const auto twice = v ? scaled(*v, Rational{2}) : std::nullopt;
            if (!twice || v->isZero())
                continue;
            // Right, u is minus the other side; t kept, it is 2t minus it.
            const auto other = scaled(*rest, Rational{-1});
            const auto kept = other ? minus(*twice, *other) : std::nullopt;
            const auto form = kept ? minus(unit(u), *kept) : std::nullopt;
            if (!form)
                continue;
            Witness w;
            w.alone = u;
            w.termPresent = *v;
            out.push_back(candidateOf(*form, Mistake::MinusOfUnknownDropped,
                                      oppositeSentence(s, u) + ", " + quoted(signedWriting(t)) + " aussi.", w));
        }
    }
}

// 3, 4 and 12. The unknown isolated, divided by the wrong number.
void wrongDivision(const Context &context, const SlipSource &s, std::vector<Candidate> &out)
{
    for (Unknown u : {Unknown::X, Unknown::Y}) {
        if (!isUnknownAlone(context.pupil.left, u) && !isUnknownAlone(context.pupil.right, u))
            continue;
        const Rational a = coefficient(s.form, u);
        if (a.isZero() || a == Rational{1})
            continue;
        const Unknown v = other(u);
        const Rational b = coefficient(s.form, v);
        // The rest, moved to the other side: u = rest / a when right.
        Linear rest = unit(v);
        rest = *scaled(rest, -b);
        rest.c = -s.form.c;
        const std::string coefficientText = quoted(a.text());
        auto add = [&](std::optional<Linear> value, Mistake mistake, std::string explanation,
                       std::optional<Rational> divisor = std::nullopt, bool quotient = true, std::string above = {}) {
            if (!value)
                return;
            const auto form = minus(unit(u), *value);
            if (!form)
                return;
            Witness alone;
            alone.alone = u;
            alone.divisor = divisor;
            alone.quotientAllowed = quotient;
            out.push_back(candidateOf(*form, mistake, std::move(explanation), alone));
            out.back().above = std::move(above);
        };
        const std::string isolate = "Pour trouver " + unknownName(u) + " à partir de " + where(s)
            + ", on divise par le coefficient de " + unknownName(u) + ", " + coefficientText;
        if (a == Rational{-1}) {
            add(rest, Mistake::MinusOfUnknownDropped, oppositeSentence(s, u) + ".");
            continue;
        }
        if (a.isNegative())
            if (const auto q = quotient(Rational{1}, -a))
                add(scaled(rest, *q), Mistake::DivisorSignDropped,
                    isolate + ", avec son signe « - ».", -a);
        if (b.isZero() && !rest.c.isZero()) {
            if (const auto q = quotient(a, rest.c))
                add(constant(*q), Mistake::DivisionSwapped,
                    isolate + " : c'est " + quoted(rest.c.text()) + " qui est divisé par "
                        + coefficientText + ", pas l'inverse.",
                    rest.c, true,
                    "On divise le nombre de droite par le coefficient de " + unknownName(u) + ", pas l'inverse.");
            if (const auto d = difference(rest.c, a))
                add(constant(*d), Mistake::SubtractedInsteadOfDivided,
                    isolate + " : " + quoted(rest.c.text()) + " est divisé par " + coefficientText
                        + ", pas diminué de " + coefficientText + ".",
                    std::nullopt, false);
        }
        // The drill says it of the product written, or of the number it gives.
        const bool valueWritten = isFinishedNumber(isUnknownAlone(context.pupil.left, u) ? context.pupil.right
                                                                                          : context.pupil.left);
        add(scaled(rest, a), Mistake::MultipliedInsteadOfDivided,
            isolate + " : on divise par " + coefficientText + ", on ne multiplie pas.", std::nullopt, false,
            valueWritten ? "Vous avez multiplié au lieu de diviser : on divise le nombre de droite par le coefficient de "
                    + unknownName(u) + "."
                         : "On divise le nombre de droite par le coefficient de " + unknownName(u)
                    + " : on ne les multiplie pas.");
        add(rest, Mistake::DivisionForgotten, isolate + " : la division a été oubliée.", std::nullopt, false,
            b.isZero() ? "Votre nombre est celui de droite, " + rest.c.text()
                    + " : il reste à le diviser par le coefficient de " + unknownName(u) + "."
                       : std::string());
        if (!b.isZero() && b != a && b != -a)
            for (const Rational d : {b, -b})
                if (const auto q = quotient(Rational{1}, d))
                    add(scaled(rest, *q), Mistake::DivisionByOtherCoefficient,
                        isolate + ", pas par celui de " + unknownName(v) + ".", d);
        // u alone in its line: a coefficient of a line above taken for its
        // own, shown by the quotient the pupil writes.
        if (!b.isZero())
            continue;
        for (const OtherDivisor &d : otherDivisors(context, s, u, a)) {
            const auto q = quotient(Rational{1}, d.value);
            const auto value = q ? scaled(rest, *q) : std::nullopt;
            const auto form = value ? minus(unit(u), *value) : std::nullopt;
            if (!form)
                continue;
            Witness w;
            w.alone = u;
            w.divisor = d.value;
            w.quotientRequired = true;
            out.push_back(candidateOf(*form, Mistake::DivisionByOtherCoefficient,
                                      isolate + ", pas par " + quoted(d.value.text()) + ", " + d.what + ".", w));
        }
    }
}

// Every node of a tree with its path from the root (side first).
void visit(const Node &node, std::vector<int> &path,
           const std::function<void(const Node &, const std::vector<int> &)> &f)
{
    f(node, path);
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        path.push_back(static_cast<int>(i));
        visit(node.children[i], path, f);
        path.pop_back();
    }
}

void visit(const Equation &e, const std::function<void(const Node &, const std::vector<int> &)> &f)
{
    std::vector<int> path{0};
    visit(e.left, path, f);
    path = {1};
    visit(e.right, path, f);
}

Equation replaced(const Equation &e, const std::vector<int> &path, Node replacement)
{
    Equation copy = e;
    Node *node = path[0] == 0 ? &copy.left : &copy.right;
    for (std::size_t i = 1; i < path.size(); ++i)
        node = &node->children[static_cast<std::size_t>(path[i])];
    *node = std::move(replacement);
    return copy;
}

// k·(a+b+…) with k constant: the index of the bracket among the factors, or -1.
int bracketFactor(const Node &node)
{
    if (node.kind != Node::Kind::Product || node.children.size() != 2)
        return -1;
    for (int i = 0; i < 2; ++i) {
        const Node &f = node.children[static_cast<std::size_t>(i)];
        const Node &k = node.children[static_cast<std::size_t>(1 - i)];
        if (f.kind == Node::Kind::Brackets && f.children[0].kind == Node::Kind::Sum
            && f.children[0].children.size() >= 2 && isConstantNode(k))
            return i;
    }
    return -1;
}

// A rewrite of the brackets of a line: the pupil's line shows the rest of
// that line's work, so a value alone ("x=5") is no such rewrite.
void addRewrite(const SlipSource &, const Equation &rewritten, Mistake mistake, std::string explanation,
                std::vector<Candidate> &out, std::string above = {}, bool expanded = false)
{
    Witness notAValue;
    notAValue.noValueAlone = true;
    // A slip made in multiplying out shows only in a line multiplied out: a
    // line that still has its brackets was not expanded at all.
    notAValue.flat = expanded;
    if (const auto form = formOf(rewritten)) {
        out.push_back(candidateOf(*form, mistake, std::move(explanation), notAValue));
        out.back().above = std::move(above);
    }
}

// Each product k·(a+b…) of the equation: the product, its path, k, the
// sum in the bracket and the bracket's index among the factors.
using BracketProduct = std::function<void(const Node &, const std::vector<int> &, const Node &, const Node &, int)>;

void bracketProducts(const Equation &e, const BracketProduct &f)
{
    visit(e, [&](const Node &node, const std::vector<int> &path) {
        const int b = bracketFactor(node);
        if (b >= 0)
            f(node, path, node.children[static_cast<std::size_t>(1 - b)],
              node.children[static_cast<std::size_t>(b)].children[0], b);
    });
}

// Whether the node at the path is a term taken with "-" in the sum above it:
// "-3(6-2x)" multiplies by -3.
bool negatedTerm(const Equation &e, const std::vector<int> &path)
{
    if (path.size() < 2)
        return false;
    const Node *parent = path[0] == 0 ? &e.left : &e.right;
    for (std::size_t i = 1; i + 1 < path.size(); ++i)
        parent = &parent->children[static_cast<std::size_t>(path[i])];
    return parent->kind == Node::Kind::Sum && parent->minus[static_cast<std::size_t>(path.back())];
}

// The multiplier and the product as the line reads them, with that sign.
std::string signedText(bool negative, const std::string &text)
{
    return (negative ? "-" : "") + text;
}

// k·(a+b…) as "k·a+b…": the bracket multiplied into its first term only.
Node firstTermMultiplied(const Node &k, const Node &inner)
{
    Node sum = inner;
    sum.children[0] = productNode({k, inner.children[0]});
    return sum;
}

// The sum with "-(a+b…)" at i as "-(a-b…)": the minus on the first term only.
Node minusOnFirstOnly(const Node &sum, std::size_t i)
{
    Node changed = sum;
    Node &inner = changed.children[i].children[0];
    for (std::size_t j = 1; j < inner.minus.size(); ++j)
        inner.minus[j] = !inner.minus[j];
    return changed;
}

// Under a minus, "-5(62-14x)" read "-5×62-14x": the first term multiplied
// by -5, the others copied with their own signs.
Node firstTermMultipliedUnderMinus(const Node &k, const Node &inner)
{
    Node sum = firstTermMultiplied(k, inner);
    for (std::size_t j = 1; j < sum.minus.size(); ++j)
        sum.minus[j] = !sum.minus[j];
    return sum;
}

// The drill writes "-(…)" and "(…)" out as products by -1 and 1: a bracket
// standing as a term of a side, with its sign, its terms' values, and how a
// change of that side moves the form (1 on the left, -1 on the right).
struct UnitBracket {
    Rational sign;
    std::vector<Linear> terms;
    Rational side;
    std::vector<std::string> factors; // each term as a factor of a product: "128", "(-10y)"
    std::size_t index = 0;            // among the side's terms
};

std::vector<UnitBracket> unitBrackets(const Equation &e)
{
    std::vector<UnitBracket> found;
    for (int side = 0; side < 2; ++side) {
        const std::vector<SignedTerm> terms = termsOf(side == 0 ? e.left : e.right);
        for (std::size_t index = 0; index < terms.size(); ++index) {
            const SignedTerm &t = terms[index];
            if (t.term.kind != Node::Kind::Brackets || t.term.children[0].kind != Node::Kind::Sum
                || t.term.children[0].children.size() < 2)
                continue;
            UnitBracket b{Rational{t.minus ? -1 : 1}, {}, Rational{side == 0 ? 1 : -1}, {}, index};
            for (const SignedTerm &inner : termsOf(t.term.children[0]))
                if (const auto v = signedValue(inner)) {
                    b.terms.push_back(*v);
                    b.factors.push_back(inner.minus ? "(-" + writing(inner.term) + ")" : writing(inner.term));
                }
            if (b.terms.size() == t.term.children[0].children.size())
                found.push_back(std::move(b));
        }
    }
    return found;
}

// The source's form with the bracket's terms read as these ones instead.
std::optional<Linear> withBracketAs(const Linear &form, const UnitBracket &b, const std::vector<Linear> &read)
{
    std::optional<Linear> f = form;
    for (std::size_t j = 0; j < b.terms.size() && f; ++j) {
        const auto d = minus(read[j], *scaled(b.terms[j], b.sign));
        const auto moved = d ? scaled(*d, b.side) : std::nullopt;
        f = moved ? plus(*f, *moved) : std::nullopt;
    }
    return f;
}

void addUnitRewrite(const std::optional<Linear> &form, Mistake mistake, std::string sentence, std::vector<Candidate> &out)
{
    if (!form)
        return;
    Witness notAValue;
    notAValue.noValueAlone = true;
    out.push_back(candidateOf(*form, mistake, std::move(sentence), notAValue));
}

// 5. A bracket multiplied into its first term only.
void firstTermOnly(const Context &context, const SlipSource &s, std::vector<Candidate> &out)
{
    if (context.voice == SlipVoice::LineAbove)
        for (const UnitBracket &b : unitBrackets(s.written)) {
            // The first term multiplied by 1 or -1, the others copied with their own signs.
            std::vector<Linear> read = b.terms;
            read[0] = *scaled(b.terms[0], b.sign);
            addUnitRewrite(withBracketAs(s.form, b, read), Mistake::OnlyFirstTermMultiplied,
                           "Le nombre " + b.sign.text()
                               + " devant la parenthèse multiplie chacun de ses termes, pas seulement le premier.",
                           out);
        }
    bracketProducts(s.written, [&](const Node &node, const std::vector<int> &path, const Node &k,
                                   const Node &inner, int) {
        const std::string above = "Le nombre " + signedText(negatedTerm(s.written, path), writing(k))
            + " devant la parenthèse multiplie chacun de ses termes, pas seulement le premier.";
        if (negatedTerm(s.written, path))
            addRewrite(s, replaced(s.written, path, firstTermMultipliedUnderMinus(k, inner)),
                       Mistake::OnlyFirstTermMultiplied,
                       "Dans " + quoted("-" + writing(node)) + " de " + where(s) + ", " + quoted("-" + writing(k))
                           + " multiplie chaque terme de la parenthèse, pas seulement "
                           + quoted((inner.minus[0] ? "-" : "") + writing(inner.children[0])) + ".",
                       out, above);
        addRewrite(s, replaced(s.written, path, firstTermMultiplied(k, inner)), Mistake::OnlyFirstTermMultiplied,
                   "Dans " + quoted(signedText(negatedTerm(s.written, path), writing(node))) + " de " + where(s)
                       + ", " + quoted(signedText(negatedTerm(s.written, path), writing(k)))
                       + " multiplie chaque terme de la parenthèse, pas seulement "
                       + quoted((inner.minus[0] ? "-" : "") + writing(inner.children[0])) + ".",
                   out, above);
    });
}

// The node at the path, read in the equation.
const Node &nodeAt(const Equation &e, const std::vector<int> &path)
{
    const Node *node = path[0] == 0 ? &e.left : &e.right;
    for (std::size_t i = 1; i < path.size(); ++i)
        node = &node->children[static_cast<std::size_t>(path[i])];
    return *node;
}

// 5. The number before a bracket lost, "10(-57-14y)" written "(-57-14y)",
// or only its sign kept, "-10(328-20y)" written "-(328-20y)".
void multiplierLost(const Context &, const SlipSource &s, std::vector<Candidate> &out)
{
    bracketProducts(s.written, [&](const Node &node, const std::vector<int> &path, const Node &k,
                                   const Node &inner, int) {
        const auto kv = formOf(k);
        if (!kv || !kv->isConstant() || kv->c == Rational{1} || kv->c == Rational{-1})
            return;
        const bool negative = negatedTerm(s.written, path);
        const std::string factor = signedText(negative, writing(k));
        const Node bare = bracketsNode(inner);
        Equation lost = replaced(s.written, path, bare);
        if (negative) {
            // The bracket taken with "+": the minus went with the number.
            const std::vector<int> up(path.begin(), path.end() - 1);
            Node parent = nodeAt(s.written, up);
            parent.minus[static_cast<std::size_t>(path.back())] = false;
            parent.children[static_cast<std::size_t>(path.back())] = bare;
            lost = replaced(s.written, up, parent);
        }
        addRewrite(s, lost, Mistake::MultiplierLost,
                   "Dans " + quoted(signedText(negative, writing(node))) + " de " + where(s) + ", le nombre "
                       + quoted(factor) + " qui multiplie la parenthèse a disparu : il multiplie chacun de ses termes.",
                   out, "Le nombre " + factor + " qui multiplie la parenthèse a disparu : il multiplie chacun de ses termes.");
        if (negative)
            addRewrite(s, replaced(s.written, path, bare), Mistake::MultiplierLost,
                       "Dans " + quoted(signedText(negative, writing(node))) + " de " + where(s)
                           + ", seul le signe « - » du nombre " + quoted(factor) + " est resté devant la parenthèse : c'est "
                           + quoted(factor) + " qui multiplie chacun de ses termes.",
                       out, "Seul le signe - du nombre " + factor + " est resté devant la parenthèse : c'est " + factor
                           + " qui multiplie chacun de ses termes.");
    });
}

// A sum's term that is "-(a+b…)": the sum and the term's index.
void minusBrackets(const Equation &e, const std::function<void(const Node &, const std::vector<int> &, std::size_t)> &f)
{
    visit(e, [&](const Node &node, const std::vector<int> &path) {
        if (node.kind != Node::Kind::Sum)
            return;
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            const Node &t = node.children[i];
            if (node.minus[i] && t.kind == Node::Kind::Brackets && t.children[0].kind == Node::Kind::Sum
                && t.children[0].children.size() >= 2)
                f(node, path, i);
        }
    });
}

// 6. A minus before a bracket applied to the first term only.
void minusFirstTermOnly(const Context &, const SlipSource &s, std::vector<Candidate> &out)
{
    minusBrackets(s.written, [&](const Node &sum, const std::vector<int> &path, std::size_t i) {
        const Node &original = sum.children[i].children[0];
        addRewrite(s, replaced(s.written, path, minusOnFirstOnly(sum, i)), Mistake::MinusOnFirstTermOnly,
                   "Le signe « - » devant " + quoted(writing(sum.children[i])) + " dans " + where(s)
                       + " change le signe de chaque terme de la parenthèse, pas seulement celui de "
                       + quoted((original.minus[0] ? "-" : "") + writing(original.children[0])) + ".",
                   out);
    });
}

// 7. One sign lost while multiplying a bracket out.
void signLost(const Context &context, const SlipSource &s, std::vector<Candidate> &out)
{
    if (context.voice == SlipVoice::LineAbove)
        for (const UnitBracket &b : unitBrackets(s.written)) {
            const std::string sentence = "Un signe s'est perdu : " + b.sign.text()
                + " multiplie chaque terme de la parenthèse avec son signe.";
            std::vector<Linear> all;
            for (std::size_t j = 0; j < b.terms.size(); ++j) {
                std::vector<Linear> read;
                for (std::size_t i = 0; i < b.terms.size(); ++i)
                    read.push_back(*scaled(b.terms[i], i == j ? -b.sign : b.sign));
                addUnitRewrite(withBracketAs(s.form, b, read), Mistake::SignLostInExpansion, sentence, out);
                all.push_back(*scaled(b.terms[j], -b.sign));
            }
            addUnitRewrite(withBracketAs(s.form, b, all), Mistake::SignLostInExpansion, sentence, out);
        }
    bracketProducts(s.written, [&](const Node &node, const std::vector<int> &path, const Node &k,
                                   const Node &inner, int b) {
        const bool negative = negatedTerm(s.written, path);
        const std::string above = "Un signe s'est perdu : " + signedText(negative, writing(k))
            + " multiplie chaque terme de la parenthèse avec son signe.";
        for (std::size_t j = 0; j < inner.children.size(); ++j) {
            Node changed = node;
            Node &sum = changed.children[static_cast<std::size_t>(b)].children[0];
            sum.minus[j] = !sum.minus[j];
            const std::string term = (inner.minus[j] ? "-" : "") + writing(inner.children[j]);
            addRewrite(s, replaced(s.written, path, changed), Mistake::SignLostInExpansion,
                       "En développant " + quoted(signedText(negative, writing(node))) + " de " + where(s)
                           + ", le produit de " + quoted(signedText(negative, writing(k))) + " par "
                           + quoted(term) + " n'a pas le bon signe.",
                       out, above, true);
        }
        // Every product with the wrong sign: multiplied by the opposite of the number.
        Node opposite = node;
        Node &sum = opposite.children[static_cast<std::size_t>(b)].children[0];
        for (std::size_t j = 0; j < sum.minus.size(); ++j)
            sum.minus[j] = !sum.minus[j];
        addRewrite(s, replaced(s.written, path, opposite), Mistake::SignLostInExpansion,
                   "En développant " + quoted(signedText(negative, writing(node))) + " de " + where(s)
                       + ", aucun des produits par " + quoted(signedText(negative, writing(k)))
                       + " n'a le bon signe.",
                   out, above, true);
    });
    minusBrackets(s.written, [&](const Node &sum, const std::vector<int> &path, std::size_t i) {
        const Node &original = sum.children[i].children[0];
        for (std::size_t j = 0; j < original.children.size(); ++j) {
            Node changed = sum;
            Node &inner = changed.children[i].children[0];
            inner.minus[j] = !inner.minus[j];
            addRewrite(s, replaced(s.written, path, changed), Mistake::SignLostInExpansion,
                       "En enlevant la parenthèse de " + quoted("-" + writing(sum.children[i])) + " dans "
                           + where(s) + ", le signe de "
                           + quoted((original.minus[j] ? "-" : "") + writing(original.children[j]))
                           + " n'a pas été changé.",
                       out);
        }
    });
}

// 8. An equation multiplied (or divided) on one side only.
void oneSide(const Context &context, const SlipSource &s, std::vector<Candidate> &out)
{
    const auto left = formOf(s.written.left);
    const auto right = formOf(s.written.right);
    if (!left || !right)
        return;
    const auto c = combinationOf(context.pupilForm, *left, *right);
    if (!c || c->alpha.isZero() || c->beta.isZero())
        return;
    // pupil ∝ k·left - right.
    const auto k = quotient(c->alpha, -c->beta);
    if (!k || *k == Rational{1})
        return;
    const std::string l = quoted(writing(s.written.left));
    const std::string r = quoted(writing(s.written.right));
    // The side multiplied, and by what: k on the left, or 1/k on the right.
    const bool leftSide = k->isInteger();
    if (!leftSide && k->numerator() != 1 && k->numerator() != -1)
        return;
    const Rational factor = leftSide ? *k : Rational{k->denominator() * k->numerator()};
    // A side "multiplied by -1" is a sign changed: the one-number rule says it better.
    if (factor == Rational{-1})
        return;
    // Each side of the pupil's line is the source's, one of them multiplied.
    const auto pl = formOf(context.pupil.left);
    const auto pr = formOf(context.pupil.right);
    const auto ml = leftSide ? scaled(*left, factor) : left;
    const auto mr = leftSide ? right : scaled(*right, factor);
    if (!pl || !pr || !ml || !mr || !((*pl == *ml && *pr == *mr) || (*pl == *mr && *pr == *ml)))
        return;
    // The pupil's line shows it: one of that side's terms, multiplied, stands in it.
    bool shown = false;
    for (const SignedTerm &t : termsOf(leftSide ? s.written.left : s.written.right))
        if (const auto v = signedValue(t))
            if (const auto m = scaled(*v, factor); m && !m->isZero() && hasTerm(context.pupil, *m))
                shown = true;
    if (!shown)
        return;
    std::string explanation = "Le membre " + (leftSide ? l : r) + " de " + where(s) + " a été multiplié par "
        + quoted(factor.text()) + ", mais pas l'autre membre, " + (leftSide ? r : l)
        + " : on multiplie les deux membres par le même nombre.";
    Candidate candidate;
    // The right side multiplied by the number before a bracket of the other:
    // that number multiplies the bracket only.
    if (!leftSide)
        bracketProducts(s.written, [&](const Node &, const std::vector<int> &path, const Node &k, const Node &, int) {
            const auto kv = formOf(k);
            const Rational by = negatedTerm(s.written, path) && kv ? -kv->c : kv ? kv->c : Rational{};
            if (kv && by == factor && candidate.above.empty())
                candidate.above = "Le nombre " + factor.text() + " ne multiplie que la parenthèse : le nombre de droite, "
                    + writing(s.written.right) + ", reste le même.";
        });
    candidate.form = context.pupilForm;
    // The right side multiplied alone is the drill's "droite-multipliee": one slip, one name.
    candidate.mistake = leftSide ? Mistake::OneSideMultiplied : Mistake::RightSideMultiplied;
    candidate.explanation = std::move(explanation);
    candidate.witness.noValueAlone = true;
    out.push_back(std::move(candidate));
}

std::string componentTerm(const Linear &f, int j)
{
    if (j == 0)
        return termText(f.x, Unknown::X);
    if (j == 1)
        return termText(f.y, Unknown::Y);
    return termText(-f.c, std::nullopt);
}

Linear negatedComponent(Linear f, int j)
{
    if (j == 0)
        f.x = -f.x;
    else if (j == 1)
        f.y = -f.y;
    else
        f.c = -f.c;
    return f;
}

bool componentZero(const Linear &f, int j)
{
    return (j == 0 ? f.x : j == 1 ? f.y : f.c).isZero();
}

// 9. Two equations combined, one term's sign not changed with the others.
void combinationSign(const Context &context, const SlipSource &s, std::vector<Candidate> &out)
{
    for (std::size_t n = 0; n < context.given; ++n) {
        const SlipSource &e = context.sources[n];
        if (&e == &s || proportional(e.form, s.form))
            continue;
        for (int j = 0; j < 3; ++j) {
            if (componentZero(s.form, j))
                continue;
            const Linear slipped = negatedComponent(s.form, j);
            const auto c = combinationOf(context.pupilForm, e.form, slipped);
            if (!c || c->alpha.isZero() || c->beta.isZero())
                continue;
            Candidate candidate;
            candidate.form = context.pupilForm;
            candidate.mistake = Mistake::CombinationSignKept;
            candidate.explanation = "En combinant " + where(e) + " et " + where(s) + ", le terme "
                + quoted(componentTerm(s.form, j)) + " de " + where(s)
                + " n'a pas été traité comme les autres : son signe n'est pas le bon.";
            candidate.witness.eliminates = true;
            candidate.witness.flat = true;
            candidate.witness.noValueAlone = true;
            out.push_back(std::move(candidate));
        }
    }
}

// 9. One equation multiplied without its right-hand side before combining.
void rightSideForgotten(const Context &context, const SlipSource &s, std::vector<Candidate> &out)
{
    const auto left = formOf(s.written.left);
    const auto right = formOf(s.written.right);
    if (!left || !right || right->isZero())
        return;
    for (std::size_t n = 0; n < context.given; ++n) {
        const SlipSource &e = context.sources[n];
        if (&e == &s || proportional(e.form, s.form))
            continue;
        for (int j = 0; j < 2; ++j) {
            const Rational es = j == 0 ? e.form.x : e.form.y;
            const Rational ss = j == 0 ? s.form.x : s.form.y;
            if (es.isZero() || ss.isZero())
                continue;
            // e·q - s·p eliminates the unknown; s's right side left out of s·p.
            const auto m = quotient(es, ss);
            // Multiplied by 1 or -1, nothing was to be forgotten.
            if (!m || m->numerator() == 1 || m->numerator() == -1)
                continue;
            const auto p = Rational{m->numerator()};
            const auto q = Rational{m->denominator()};
            const auto eq = scaled(e.form, q);
            const auto sp = scaled(*left, p);
            const auto form = eq && sp ? minus(*eq, *sp) : std::nullopt;
            const auto withRight = form ? plus(*form, *right) : std::nullopt;
            if (!withRight)
                continue;
            Candidate candidate;
            candidate.form = *withRight;
            candidate.mistake = Mistake::RightSideNotMultiplied;
            candidate.explanation = "Pour combiner " + where(e) + " et " + where(s) + ", "
                + where(s) + " est multipliée par " + quoted(p.text()) + " : son second membre "
                + quoted(writing(s.written.right)) + " aussi.";
            candidate.witness.eliminates = true;
            candidate.witness.flat = true;
            candidate.witness.noValueAlone = true;
            out.push_back(std::move(candidate));
        }
    }
}

std::optional<std::pair<Unknown, Node>> expressionOf(const SlipSource &s)
{
    const auto e = expressedUnknown(s.written);
    if (!e)
        return std::nullopt;
    return std::pair{e->unknown, e->expression};
}

// The node with every unknown u replaced by "(expr)".
Node substituted(const Node &node, Unknown u, const Node &expr)
{
    if (node.kind == Node::Kind::Variable && node.unknown == u)
        return bracketsNode(expr.kind == Node::Kind::Brackets ? expr.children[0] : expr);
    Node copy = node;
    for (Node &child : copy.children)
        child = substituted(child, u, expr);
    return copy;
}


// The product k·(a±b…) at the path, a term of a sum, read as the brackets
// deleted from its text: "k a ± b…", k and a one number when a has no sign
// ("4(1-2y)" is "41-2y"), the sign before k kept.
std::optional<Equation> withoutBrackets(const Equation &e, const std::vector<int> &path, const Node &k, const Node &inner)
{
    const Node &first = inner.children[0];
    const auto digits = [](const Node &n) {
        return n.kind == Node::Kind::Number && !n.written.empty()
            && n.written.find_first_not_of("0123456789") == std::string::npos;
    };
    if (path.size() < 2 || !digits(k) || (!inner.minus[0] && !digits(first)))
        return std::nullopt;
    const std::vector<int> up(path.begin(), path.end() - 1);
    const Node &parent = nodeAt(e, up);
    if (parent.kind != Node::Kind::Sum)
        return std::nullopt;
    const auto at = static_cast<std::size_t>(path.back());
    std::vector<Node> terms(parent.children.begin(), parent.children.begin() + static_cast<std::ptrdiff_t>(at));
    std::vector<bool> signs(parent.minus.begin(), parent.minus.begin() + static_cast<std::ptrdiff_t>(at));
    std::size_t from = 0;
    if (inner.minus[0]) {
        terms.push_back(k);
    } else {
        // The digits of k then those of a: one number.
        std::optional<Rational> value = k.value;
        for (std::size_t i = 0; i < first.written.size() && value; ++i)
            value = product(*value, Rational{10});
        value = value ? sum(*value, first.value) : std::nullopt;
        if (!value)
            return std::nullopt;
        Node joined = numberNode(*value);
        joined.written = k.written + first.written;
        terms.push_back(joined);
        from = 1;
    }
    signs.push_back(parent.minus[at]);
    for (std::size_t j = from; j < inner.children.size(); ++j) {
        terms.push_back(inner.children[j]);
        signs.push_back(inner.minus[j]);
    }
    for (std::size_t j = at + 1; j < parent.children.size(); ++j) {
        terms.push_back(parent.children[j]);
        signs.push_back(parent.minus[j]);
    }
    return replaced(e, up, sumNode(std::move(terms), std::move(signs)));
}

// 10. The expression substituted without brackets, or for the other unknown.
void substitutionSlips(const Context &context, const SlipSource &s, std::vector<Candidate> &out)
{
    const auto expression = expressionOf(s);
    if (!expression)
        return;
    const Unknown u = expression->first;
    const Node &expr = expression->second;
    const std::string name = quoted(writing(expr));
    for (std::size_t n = 0; n < context.given; ++n) {
        const SlipSource &target = context.sources[n];
        if (&target == &s || proportional(target.form, s.form))
            continue;
        const Unknown v = other(u);
        if (!coefficient(target.form, v).isZero() && mentions(expr, v)) {
            const Equation wrong{substituted(target.written.left, v, expr),
                                 substituted(target.written.right, v, expr)};
            addRewrite(s, wrong, Mistake::SubstitutedForOtherUnknown,
                       capitalised(where(s)) + " donne " + unknownName(u) + " : " + name
                           + " remplace " + unknownName(u) + " dans " + where(target) + ", pas "
                           + unknownName(v) + ".",
                       out, "L'expression remplace " + unknownName(u) + ", pas " + unknownName(v) + ".");
        }
        if (coefficient(target.form, u).isZero())
            continue;
        // Without brackets: a product k·u takes the first term only, "-u" changes the first sign only.
        const Equation right{substituted(target.written.left, u, expr),
                             substituted(target.written.right, u, expr)};
        const std::string sentence = "En remplaçant " + unknownName(u) + " par " + name + " dans "
            + where(target) + ", il faut l'écrire entre parenthèses : sans elles, le signe ou le "
                                  "nombre devant " + unknownName(u) + " ne porte que sur le premier terme.";
        const std::string above = "L'expression remplace " + unknownName(u)
            + " tout entière : écrivez-la entre parenthèses.";
        // Said only of a line written without brackets, as the slip leaves it.
        const auto withoutThem = [&](const Equation &e, const std::string &explanation) {
            const std::size_t before = out.size();
            addRewrite(s, e, Mistake::ParenthesesMissing, explanation, out, above);
            if (out.size() > before)
                out.back().witness.flat = true;
        };
        if (expr.kind != Node::Kind::Sum)
            continue;
        bracketProducts(right, [&](const Node &, const std::vector<int> &path, const Node &k,
                                   const Node &inner, int) {
            if (inner != expr)
                return;
            if (negatedTerm(right, path))
                withoutThem(replaced(right, path, firstTermMultipliedUnderMinus(k, inner)), sentence);
            withoutThem(replaced(right, path, firstTermMultiplied(k, inner)), sentence);
            // "10(-57-14y)" written "10-57-14y", "4(1-2y)" written "41-2y": the
            // number and the terms one after the other, as read without the brackets.
            if (const auto bare = withoutBrackets(right, path, k, inner)) {
                const Node &first = inner.children[0];
                withoutThem(*bare, inner.minus[0] ? sentence
                                          : "En remplaçant " + unknownName(u) + " par " + name + " dans " + where(target)
                                   + ", il faut l'écrire entre parenthèses : sans elles, " + quoted(k.written) + " et "
                                   + quoted(first.written) + " se lisent " + quoted(k.written + first.written) + ".");
            }
        });
        minusBrackets(right, [&](const Node &sum, const std::vector<int> &path, std::size_t i) {
            if (sum.children[i].children[0] == expr)
                withoutThem(replaced(right, path, minusOnFirstOnly(sum, i)), sentence);
        });
    }
}

// 11. Like terms collected with a wrong sign.
void collectedWrongSign(const Context &, const SlipSource &s, std::vector<Candidate> &out)
{
    for (int side = 0; side < 2; ++side) {
        const Node &node = side == 0 ? s.written.left : s.written.right;
        const std::vector<SignedTerm> terms = termsOf(node);
        for (std::size_t i = 0; i < terms.size(); ++i) {
            const auto v = signedValue(terms[i]);
            if (!v || v->isZero())
                continue;
            const TermKind kind = kindOf(*v);
            if (kind == TermKind::Mixed)
                continue;
            const int like = termsOfKind(node, kind);
            if (like < 2)
                continue;
            std::string others;
            for (std::size_t j = 0; j < terms.size(); ++j) {
                const auto w = signedValue(terms[j]);
                if (j != i && w && kindOf(*w) == kind) {
                    others = signedWriting(terms[j]);
                    break;
                }
            }
            const auto twice = scaled(*v, Rational{side == 0 ? -2 : 2});
            const auto form = twice ? plus(s.form, *twice) : std::nullopt;
            if (!form)
                continue;
            Candidate c;
            c.form = *form;
            c.mistake = Mistake::CollectedWithWrongSign;
            c.explanation = "En regroupant " + quoted(others) + " et " + quoted(signedWriting(terms[i]))
                + " de " + where(s) + ", " + quoted(signedWriting(terms[i]))
                + " a changé de signe.";
            if (kind != TermKind::Constant)
                c.above = "Les coefficients des deux termes en " + std::string(kind == TermKind::X ? "x" : "y")
                    + " s'ajoutent chacun avec son signe : revoyez le signe de l'un d'eux.";
            c.witness.collected = true;
            c.witness.collectedKind = kind;
            c.witness.sourceTerms = like;
            out.push_back(std::move(c));
        }
    }
}

// The side that gives u its value as a sum still to compute: "x=-57-14×(-5)".
const Node *sumGiving(const SlipSource &s, Unknown u)
{
    const Node *side = isUnknownAlone(s.written.left, u) ? &s.written.right
                     : isUnknownAlone(s.written.right, u) ? &s.written.left
                                                          : nullptr;
    return side && side->kind == Node::Kind::Sum && isConstantNode(*side) ? side : nullptr;
}

// 11. Two like terms collected by multiplying their coefficients: 972y for
// -18y and -54y.
void coefficientsMultiplied(const Context &, const SlipSource &s, std::vector<Candidate> &out)
{
    for (int side = 0; side < 2; ++side) {
        const Node &node = side == 0 ? s.written.left : s.written.right;
        for (const TermKind kind : {TermKind::X, TermKind::Y}) {
            if (termsOfKind(node, kind) != 2)
                continue;
            std::vector<std::pair<std::string, Rational>> like;
            for (const SignedTerm &t : termsOf(node))
                if (const auto v = signedValue(t); v && !v->isZero() && kindOf(*v) == kind)
                    like.emplace_back(signedWriting(t), kind == TermKind::X ? v->x : v->y);
            const auto added = sum(like[0].second, like[1].second);
            const auto multiplied = product(like[0].second, like[1].second);
            const auto off = added && multiplied ? difference(*multiplied, *added) : std::nullopt;
            // One away, the sum slipped as likely.
            if (!off || off->isZero() || *off == Rational{1} || *off == Rational{-1})
                continue;
            Linear change;
            (kind == TermKind::X ? change.x : change.y) = *off;
            const auto form = plus(s.form, *scaled(change, Rational{side == 0 ? 1 : -1}));
            if (!form)
                continue;
            Candidate c;
            c.form = *form;
            c.mistake = Mistake::CoefficientsMultiplied;
            const std::string letter = kind == TermKind::X ? "x" : "y";
            c.explanation = "En regroupant " + quoted(like[0].first) + " et " + quoted(like[1].first) + " de "
                + where(s) + ", leurs coefficients ont été multipliés : pour regrouper des termes, on ajoute "
                             "leurs coefficients.";
            // The smaller coefficient first, as the drill names them.
            const bool swap = (like[1].second.isNegative() ? -like[1].second : like[1].second)
                < (like[0].second.isNegative() ? -like[0].second : like[0].second);
            const Rational first = swap ? like[1].second : like[0].second;
            const Rational second = swap ? like[0].second : like[1].second;
            c.above = "Vous avez multiplié les coefficients des deux termes en " + letter + ", " + first.text() + " et "
                + second.text() + " : pour les regrouper, on les ajoute.";
            c.witness.collected = true;
            c.witness.collectedKind = kind;
            c.witness.sourceTerms = 2;
            out.push_back(std::move(c));
        }
    }
}

// 7 and 13. The back-substitution's product counted with the wrong sign:
// "x=-57-14×(-5)" computed as -57-70.
void productSign(const Context &, const SlipSource &s, std::vector<Candidate> &out)
{
    for (Unknown u : {Unknown::X, Unknown::Y}) {
        const Node *side = sumGiving(s, u);
        if (!side)
            continue;
        const auto whole = formOf(*side);
        for (std::size_t i = 0; i < side->children.size() && whole; ++i) {
            const Node &p = side->children[i];
            const auto value = formOf(p);
            if (p.kind != Node::Kind::Product || !value || value->c.isZero())
                continue;
            const Rational signedValue = side->minus[i] ? -value->c : value->c;
            const auto twice = product(signedValue, Rational{2});
            const auto wrong = twice ? difference(whole->c, *twice) : std::nullopt;
            if (!wrong)
                continue;
            const std::string text = (side->minus[i] ? "-" : "") + writing(p);
            Witness w;
            w.alone = u;
            w.quotientAllowed = false;
            Candidate c = candidateOf(*minus(unit(u), constant(*wrong)), Mistake::ProductSignSlip,
                                      "Le produit " + quoted(text) + " de " + where(s)
                                          + " a été compté avec le signe contraire : revoyez la règle des signes.",
                                      w);
            c.above = "Votre nombre est celui qu'on trouve en changeant le signe du produit " + text
                + " : revoyez la règle des signes.";
            out.push_back(std::move(c));
        }
    }
}

// 13. One number of an otherwise right line wrong: its sign; one digit off
// by one (1, 10, 100 or 1000 off); two digits swapped: the likeliest first.
int closeness(const std::string &written, Rational was, Rational right)
{
    if (!was.isInteger() || !right.isInteger() || written.find_first_of(",.") != std::string::npos)
        return 0;
    const std::int64_t a = was.numerator();
    const std::int64_t b = right.numerator();
    if (a == -b)
        return 1;
    std::int64_t d = 0;
    if (__builtin_sub_overflow(a, b, &d))
        return 0;
    for (const std::int64_t step : {1, 10, 100, 1000})
        if (d == step || d == -step)
            return 2;
    if (b < 0)
        return 0;
    const std::string x = std::to_string(a);
    const std::string y = std::to_string(b);
    if (x.size() != y.size())
        return 0;
    for (std::size_t i = 0; i + 1 < x.size(); ++i) {
        std::string swapped = x;
        std::swap(swapped[i], swapped[i + 1]);
        if (swapped == y)
            return 3;
    }
    return 0;
}

// The numbers the source holds or gives at once: its numbers, its products
// of numbers, and each product of a bracket's multiplier by one of its
// terms. A number among them is not said wrong by its size: "35" from
// 5(7-3y) is right, whatever else went wrong in the line.
void computedNumbers(const Node &node, std::vector<Rational> &numbers)
{
    auto add = [&](Rational r) { numbers.push_back(r.isNegative() ? -r : r); };
    if (node.kind == Node::Kind::Number)
        add(node.value);
    if (node.kind == Node::Kind::Product && isConstantNode(node))
        if (const auto f = formOf(node))
            add(f->c);
    // k·(a+b…), and k·((a+b…)/d) as a pupil multiplies it out before dividing.
    if (node.kind == Node::Kind::Product && node.children.size() == 2)
        for (int i = 0; i < 2; ++i) {
            const auto k = formOf(node.children[static_cast<std::size_t>(1 - i)]);
            const Node *inner = &node.children[static_cast<std::size_t>(i)];
            while (inner->kind == Node::Kind::Brackets || inner->kind == Node::Kind::Quotient)
                inner = &inner->children[0];
            if (!k || !k->isConstant() || inner->kind != Node::Kind::Sum)
                continue;
            for (const Node &t : inner->children)
                if (const auto f = formOf(t))
                    for (const Rational part : {f->x, f->y, f->c})
                        if (const auto p = product(part, k->c); p && !p->isZero())
                            add(*p);
        }
    for (const Node &child : node.children)
        computedNumbers(child, numbers);
}

// The product of a bracket of the source ("10×(-14y)") that gives the
// pupil's term at the path once its number there reads right.
std::optional<std::string> productGiving(const SlipSource &s, const Equation &pupil, const std::vector<int> &path,
                                         Rational right)
{
    const Node &side = path[0] == 0 ? pupil.left : pupil.right;
    const bool inSum = side.kind == Node::Kind::Sum;
    if (inSum && path.size() < 2)
        return std::nullopt;
    const std::size_t at = inSum ? static_cast<std::size_t>(path[1]) : 0;
    const Node &term = inSum ? side.children[at] : side;
    std::vector<int> inner{0};
    inner.insert(inner.end(), path.begin() + (inSum ? 2 : 1), path.end());
    const auto mended = formOf(replaced(Equation{term, numberNode(Rational{0})}, inner, numberNode(right)));
    if (!mended)
        return std::nullopt;
    const Linear value = inSum && side.minus[at] ? *scaled(*mended, Rational{-1}) : *mended;
    std::optional<std::string> named;
    bracketProducts(s.written, [&](const Node &, const std::vector<int> &where, const Node &k, const Node &sum, int) {
        const bool negative = negatedTerm(s.written, where);
        const auto kv = formOf(k);
        if (!kv || named)
            return;
        for (std::size_t j = 0; j < sum.children.size(); ++j) {
            const auto t = formOf(sum.children[j]);
            const Rational factor = negative ? -kv->c : kv->c;
            const auto p = t ? scaled(*t, sum.minus[j] ? -factor : factor) : std::nullopt;
            if (p && *p == value) {
                const std::string written = writing(sum.children[j]);
                named = signedText(negative, writing(k)) + "×" + (sum.minus[j] ? "(-" + written + ")" : written);
                return;
            }
        }
    });
    return named;
}

void oneNumber(const Context &context, const SlipSource &s, std::vector<Candidate> &out)
{
    std::vector<Rational> computed;
    computedNumbers(s.written.left, computed);
    computedNumbers(s.written.right, computed);
    std::vector<std::pair<int, Candidate>> found;
    visit(context.pupil, [&](const Node &node, const std::vector<int> &path) {
        if (node.kind != Node::Kind::Number)
            return;
        const auto atZero = formOf(replaced(context.pupil, path, numberNode(Rational{0})));
        const auto atOne = formOf(replaced(context.pupil, path, numberNode(Rational{1})));
        if (!atZero || !atOne)
            return;
        const auto d = minus(*atOne, *atZero);
        if (!d || d->isZero())
            return;
        const auto c = combinationOf(*atZero, s.form, *d);
        if (!c || c->alpha.isZero())
            return;
        const Rational right = -c->beta;
        int rank = right == node.value ? 0 : closeness(node.written, node.value, right);
        if (rank > 1 && std::find(computed.begin(), computed.end(), node.value) != computed.end())
            rank = 0;
        if (rank == 0)
            return;
        // The number within its term, when the term holds more: « 5 » de « -5(3x-5) ».
        const Node &side = path[0] == 0 ? context.pupil.left : context.pupil.right;
        std::string within = " de cette ligne";
        if (side.kind == Node::Kind::Sum && path.size() >= 2) {
            const auto i = static_cast<std::size_t>(path[1]);
            const std::string term = (side.minus[i] ? "-" : "") + writing(side.children[i]);
            if (side.children[i].kind != Node::Kind::Number)
                within = " de " + quoted(term);
        } else if (side.kind != Node::Kind::Number && path.size() >= 2) {
            within = " de " + quoted(writing(side));
        }
        Candidate candidate;
        candidate.form = context.pupilForm;
        candidate.mistake = rank == 1 ? Mistake::SignError : Mistake::ArithmeticSlip;
        // The term as it should read, when one product of a bracket of the
        // source gives it: « le produit 10×(-14y) n'est pas juste ».
        if (const auto product = productGiving(s, context.pupil, path, right)) {
            candidate.mistake = Mistake::ProductSlip;
            candidate.explanation = "Le produit " + quoted(*product)
                + " n'est pas juste : le reste de la ligne découle bien de " + where(s) + ".";
            found.emplace_back(2 * rank, std::move(candidate));
            return;
        }
        candidate.explanation = rank == 1
            ? "Le signe du nombre " + quoted(node.written) + within + " n'est pas juste : le reste de la ligne découle bien de "
                + where(s) + "."
            : "Le nombre " + quoted(node.written) + within + " n'est pas juste : le reste de la ligne découle bien de "
                + where(s) + ". Refaites le calcul qui le donne.";
        // A term copied from the source as it stands there is not the wrong
        // one; a term whose opposite stands there is the likeliest sign slip.
        const std::vector<SignedTerm> terms = termsOf(side);
        const std::size_t at = side.kind == Node::Kind::Sum && path.size() >= 2 ? static_cast<std::size_t>(path[1]) : 0;
        const auto value = at < terms.size() ? signedValue(terms[at]) : std::nullopt;
        const auto opposite = value ? scaled(*value, Rational{-1}) : std::nullopt;
        // A term of the source, or one of its sides computed: "430" for "120+310".
        const auto standsInSource = [&](const Linear &v) {
            return hasTerm(s.written, v) || formOf(s.written.left) == v || formOf(s.written.right) == v;
        };
        const bool likelier = rank == 1 ? opposite && standsInSource(*opposite)
                                        : !(value && hasTerm(s.written, *value));
        found.emplace_back(2 * rank + (likelier ? 0 : 1), std::move(candidate));
    });
    std::stable_sort(found.begin(), found.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    // Two numbers that could each be the wrong one: saying which would be a guess.
    if (found.size() > 1 && found[0].first == found[1].first)
        return;
    for (auto &f : found)
        out.push_back(std::move(f.second));
}

// "y=-5": an unknown given a value, to put back into a line that has it.
std::optional<std::pair<Unknown, Node>> valueOf(const SlipSource &s)
{
    for (Unknown u : {Unknown::X, Unknown::Y}) {
        if (isUnknownAlone(s.written.left, u) && isConstantNode(s.written.right))
            return std::pair{u, s.written.right};
        if (isUnknownAlone(s.written.right, u) && isConstantNode(s.written.left))
            return std::pair{u, s.written.left};
    }
    return std::nullopt;
}

// 13. A letter forgotten: a number standing alone in the pupil's line that,
// with x or y after it, gives the source: "x=5-2" for "x=5-2y".
void letterForgotten(const Context &context, const SlipSource &s, std::vector<Candidate> &out)
{
    visit(context.pupil, [&](const Node &node, const std::vector<int> &path) {
        if (node.kind != Node::Kind::Sum)
            return;
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            const Node &number = node.children[i];
            if (number.kind != Node::Kind::Number)
                continue;
            for (Unknown u : {Unknown::X, Unknown::Y}) {
                Node withLetter = node;
                withLetter.children[i] = productNode({number, variableNode(u)});
                const auto form = formOf(replaced(context.pupil, path, withLetter));
                if (!form || !proportional(*form, s.form))
                    continue;
                const std::string sign = node.minus[i] ? "-" : i > 0 ? "+" : "";
                Candidate c;
                c.form = context.pupilForm;
                c.mistake = Mistake::LetterForgotten;
                c.explanation = "Il manque la lettre " + unknownName(u) + " après " + quoted(sign + number.written) + ".";
                c.above = "Il manque la lettre " + unknownName(u) + " après " + guillemets(sign + number.written) + ".";
                out.push_back(std::move(c));
                return;
            }
        }
    });
}

// 1 and 11. Two signs wrong at once: each term moved across « = » with its
// sign kept, or its sign changed where it stands, as the pupil's line shows.
void twoSigns(const Context &context, const SlipSource &s, std::vector<Candidate> &out)
{
    struct Placed {
        SignedTerm term;
        Linear value;
        int side;
    };
    std::vector<Placed> terms;
    for (int side = 0; side < 2; ++side)
        for (const SignedTerm &t : termsOf(side == 0 ? s.written.left : s.written.right))
            if (const auto v = signedValue(t); v && !v->isZero())
                terms.push_back({t, *v, side});
    const Equation &pupil = context.pupil;
    // 1: moved with its sign kept, -1: its sign changed in place, 0: neither shows.
    const auto how = [&](const Placed &p) {
        const auto opposite = scaled(p.value, Rational{-1});
        if (hasTerm(p.side == 0 ? pupil.right : pupil.left, p.value))
            return 1;
        if (opposite && hasTerm(p.side == 0 ? pupil.left : pupil.right, *opposite))
            return -1;
        return 0;
    };
    const auto told = [](int way, bool both) {
        if (way == 1)
            return std::string(both ? " sont passés" : " est passé") + " de l'autre côté du signe « = » sans changer de signe";
        return std::string(both ? " ont changé" : " a changé") + " de signe sans changer de côté";
    };
    for (std::size_t i = 0; i < terms.size(); ++i)
        for (std::size_t j = i + 1; j < terms.size(); ++j) {
            const int wi = how(terms[i]);
            const int wj = how(terms[j]);
            if (wi == 0 || wj == 0)
                continue;
            auto form = std::optional<Linear>{s.form};
            for (const Placed *p : {&terms[i], &terms[j]}) {
                const auto twice = scaled(p->value, Rational{p->side == 0 ? -2 : 2});
                form = form && twice ? plus(*form, *twice) : std::nullopt;
            }
            if (!form)
                continue;
            const std::string a = quoted(signedWriting(terms[i].term));
            const std::string b = quoted(signedWriting(terms[j].term));
            Candidate c;
            c.form = *form;
            c.mistake = Mistake::SignError;
            c.explanation = "Deux signes ne sont pas justes par rapport à " + where(s) + " : "
                + (wi == wj ? a + " et " + b + told(wi, true) : a + told(wi, false) + ", et " + b + told(wj, false))
                + ".";
            out.push_back(std::move(c));
        }
}

// 13. The back-substitution's sum done before its product: "x=5-2×2" as (5-2)×2.
void sumBeforeProduct(const Context &, const SlipSource &s, std::vector<Candidate> &out)
{
    for (Unknown u : {Unknown::X, Unknown::Y}) {
        const Node *side = sumGiving(s, u);
        if (!side)
            continue;
        const auto whole = formOf(*side);
        if (!whole)
            continue;
        for (std::size_t i = 1; i < side->children.size(); ++i) {
            const Node &p = side->children[i];
            if (p.kind != Node::Kind::Product || p.children.size() != 2)
                continue;
            const Node before = sumNode(std::vector<Node>(side->children.begin(), side->children.begin() + static_cast<std::ptrdiff_t>(i)),
                                        std::vector<bool>(side->minus.begin(), side->minus.begin() + static_cast<std::ptrdiff_t>(i)));
            const Node after = sumNode(std::vector<Node>(side->children.begin() + static_cast<std::ptrdiff_t>(i) + 1, side->children.end()),
                                       std::vector<bool>(side->minus.begin() + static_cast<std::ptrdiff_t>(i) + 1, side->minus.end()));
            const auto b = formOf(before);
            const auto k = formOf(p.children[0]);
            const auto m = formOf(p.children[1]);
            const auto rest = side->children.size() > i + 1 ? formOf(after) : std::optional<Linear>{Linear{}};
            if (!b || !k || !m || !rest)
                continue;
            const bool negative = side->minus[i];
            const auto first = sum(b->c, negative ? -k->c : k->c);
            const auto times = first ? product(*first, m->c) : std::nullopt;
            const auto wrong = times ? sum(*times, rest->c) : std::nullopt;
            // One away, a slip of the computation is as likely; zero, anything is.
            const auto off = wrong ? difference(*wrong, whole->c) : std::nullopt;
            if (!off || off->isZero() || *off == Rational{1} || *off == Rational{-1} || first->isZero())
                continue;
            Witness w;
            w.alone = u;
            const std::string start = writing(before);
            out.push_back(candidateOf(
                *minus(unit(u), constant(*wrong)), Mistake::SumBeforeProduct,
                "Vous avez calculé " + start + (negative ? "-" : "+") + writing(p.children[0])
                    + " avant de multiplier : on calcule d'abord le produit " + (negative ? "-" : "") + writing(p)
                    + ", puis on l'ajoute à " + start + ".",
                w));
        }
    }
}

// 14. The value found for one unknown given to the other: "x=-5" after "y=-5".
void otherValue(const Context &, const SlipSource &s, std::vector<Candidate> &out)
{
    const auto value = valueOf(s);
    if (!value || !isFinishedNumber(value->second))
        return;
    const auto v = formOf(value->second);
    if (!v)
        return;
    const Unknown u = other(value->first);
    Witness w;
    w.alone = u;
    w.quotientAllowed = false;
    Candidate c = candidateOf(*minus(unit(u), *v), Mistake::OtherUnknownValue,
                              quoted(writing(value->second)) + " est la valeur de " + unknownName(value->first)
                                  + ", trouvée à " + where(s) + " : elle ne donne pas celle de " + unknownName(u)
                                  + ".",
                              w);
    c.above = "C'est la valeur de " + unknownName(value->first) + " : cette ligne demande celle de "
        + unknownName(u) + ".";
    out.push_back(std::move(c));
}

// 13. One product of a bracket miscalculated, the rest of the line as the
// source gives it: "-560-140y-10y=180" for 10(-57-14y)-10y=180.
void productWrong(const Context &context, const SlipSource &s, std::vector<Candidate> &out)
{
    const auto diff = minus(context.pupilForm, s.form);
    if (!diff || diff->isZero())
        return;
    // The side's other terms where the expansion leaves them, the bracket's
    // terms in its place: a term miscopied is not a product miscalculated.
    const auto othersInPlace = [&](bool left, std::size_t at, std::size_t width) {
        const std::vector<SignedTerm> source = termsOf(left ? s.written.left : s.written.right);
        const std::vector<SignedTerm> pupil = termsOf(left ? context.pupil.left : context.pupil.right);
        if (pupil.size() != source.size() + width - 1)
            return false;
        for (std::size_t m = 0; m < source.size(); ++m) {
            if (m == at)
                continue;
            const auto v = signedValue(source[m]);
            const auto w = signedValue(pupil[m < at ? m : m + width - 1]);
            if (!v || !w || *v != *w)
                return false;
        }
        return true;
    };
    // One product of the bracket, factor·term, with its value p; the pupil's value of it is p + d.
    const auto tryProduct = [&](const Linear &p, const std::string &text, const Rational &sideSign) {
        const TermKind kind = kindOf(p);
        if (p.isZero() || kind == TermKind::Mixed)
            return false;
        const Rational right = kind == TermKind::X ? p.x : kind == TermKind::Y ? p.y : p.c;
        const bool only = kind == TermKind::X ? diff->y.isZero() && diff->c.isZero()
                        : kind == TermKind::Y ? diff->x.isZero() && diff->c.isZero()
                                              : diff->x.isZero() && diff->y.isZero();
        const Rational d = kind == TermKind::X ? diff->x : kind == TermKind::Y ? diff->y : diff->c;
        const auto moved = product(d, sideSign);
        const auto wrong = only && moved ? sum(right, *moved) : std::nullopt;
        if (!wrong || !nearlyRight(*wrong, right))
            return false;
        Candidate c;
        c.form = context.pupilForm;
        c.mistake = Mistake::ProductSlip;
        c.explanation = "Le produit " + quoted(text) + " n'est pas juste : le reste de la ligne découle bien de "
            + where(s) + ".";
        c.above = "Le produit " + text + " n'est pas juste : refaites-le.";
        out.push_back(std::move(c));
        return true;
    };
    const auto otherSideKept = [&](bool left) {
        const auto mine = formOf(left ? context.pupil.right : context.pupil.left);
        const auto theirs = formOf(left ? s.written.right : s.written.left);
        return mine && theirs && *mine == *theirs;
    };
    // The drill writes "-(…)" out as products by -1.
    if (context.voice == SlipVoice::LineAbove)
        for (const UnitBracket &b : unitBrackets(s.written))
            for (std::size_t j = 0; j < b.terms.size() && otherSideKept(b.side == Rational{1})
                                    && othersInPlace(b.side == Rational{1}, b.index, b.terms.size());
                 ++j)
                if (tryProduct(*scaled(b.terms[j], b.sign), b.sign.text() + "×" + b.factors[j], b.side))
                    return;
    bracketProducts(s.written, [&](const Node &, const std::vector<int> &path, const Node &k, const Node &inner, int) {
        // The other side of « = » as the source's.
        const auto kv = formOf(k);
        if (path.size() != 2 || !otherSideKept(path[0] == 0) || !kv || !kv->isConstant() || !out.empty()
            || !othersInPlace(path[0] == 0, static_cast<std::size_t>(path[1]), inner.children.size()))
            return;
        const bool negative = negatedTerm(s.written, path);
        const Rational factor = negative ? -kv->c : kv->c;
        // What the pupil's side adds to the form: its own sign on the left, the opposite on the right.
        const Rational sideSign{path[0] == 0 ? 1 : -1};
        for (std::size_t j = 0; j < inner.children.size(); ++j) {
            const auto t = formOf(inner.children[j]);
            const auto p = t ? scaled(*t, inner.minus[j] ? -factor : factor) : std::nullopt;
            const std::string written = writing(inner.children[j]);
            if (p && tryProduct(*p, signedText(negative, writing(k)) + "×" + (inner.minus[j] ? "(-" + written + ")" : written),
                                sideSign))
                return;
        }
    });
}

const std::vector<RuleRow> &rows()
{
    static const std::vector<RuleRow> table{
        {{"signe-transpose", "un terme passé de l'autre côté de « = » sans changer de signe"}, signKept},
        {{"isolement", "l'inconnue de coefficient 1 ou -1 isolée avec un signe faux"}, isolation},
        {{"terme-oublie", "un terme enlevé d'un seul côté, ou oublié"}, termDropped},
        {{"division", "l'inconnue isolée en divisant par un autre nombre que son coefficient"}, wrongDivision},
        {{"oppose-sauf-un", "l'opposé de l'inconnue pris en changeant tous les signes sauf un"}, oppositeButOne},
        {{"premier-terme-seul", "une parenthèse multipliée par son premier terme seulement"}, firstTermOnly},
        {{"moins-premier-terme", "un « - » devant une parenthèse appliqué au premier terme seulement"}, minusFirstTermOnly},
        {{"signe-developpement", "un signe perdu en développant"}, signLost},
        {{"un-seul-membre", "une équation multipliée d'un seul côté"}, oneSide},
        {{"facteur-perdu", "le nombre devant une parenthèse perdu, ou seul son signe resté"}, multiplierLost},
        {{"substitution", "l'expression remplacée sans parenthèses, ou à la place de l'autre inconnue"}, substitutionSlips},
        {{"signe-produit", "le produit d'une expression compté avec le signe contraire"}, productSign},
        {{"signe-regroupement", "des termes semblables regroupés avec un signe faux"}, collectedWrongSign},
        {{"deux-signes", "deux termes avec le mauvais signe à la fois"}, twoSigns},
        {{"coefficients-multiplies", "les coefficients de deux termes semblables multipliés au lieu d'ajoutés"},
         coefficientsMultiplied},
        {{"somme-avant-produit", "la somme faite avant le produit"}, sumBeforeProduct},
        {{"autre-valeur", "la valeur d'une inconnue donnée à l'autre"}, otherValue},
        {{"lettre-oubliee", "la lettre d'un terme oubliée"}, letterForgotten},
        {{"un-nombre", "un seul nombre faux dans une ligne juste par ailleurs"}, oneNumber},
        {{"produit-faux", "un produit d'une parenthèse faux d'un chiffre, le reste de la ligne juste"}, productWrong},
        // Last: two equations give a plane of candidates, the single-line rules say more.
        {{"combinaison-signe", "une combinaison où un terme garde son signe"}, combinationSign},
        {{"second-membre-oublie", "une équation multipliée sans son second membre pour combiner"}, rightSideForgotten},
    };
    return table;
}

// The right substitutions of each expression into each other equation:
// the one right step a pupil may do in the same line as a slip.

std::vector<SlipSource> withOneRightStep(const std::vector<SlipSource> &sources)
{
    std::vector<SlipSource> all = sources;
    // The most recent lines first, as the pupil's line most likely builds on them.
    for (auto si = sources.rbegin(); si != sources.rend(); ++si) {
        const SlipSource &s = *si;
        auto expression = expressionOf(s);
        const bool value = !expression;
        if (value)
            expression = valueOf(s);
        if (!expression)
            continue;
        for (auto ti = sources.rbegin(); ti != sources.rend(); ++ti) {
            const SlipSource &target = *ti;
            if (&target == &s || proportional(target.form, s.form)
                || coefficient(target.form, expression->first).isZero())
                continue;
            // A value goes back into an expression or into the system, as pupils do.
            if (value && target.line != 0 && !expressionOf(target))
                continue;
            SlipSource step = target;
            step.name = "l'équation obtenue en remplaçant " + unknownName(expression->first) + " par "
                + quoted(writing(expression->second)) + " dans " + where(target);
            step.line = s.line;
            step.equation = s.equation;
            step.written = Equation{substituted(target.written.left, expression->first, expression->second),
                                    substituted(target.written.right, expression->first, expression->second)};
            const auto form = formOf(step.written);
            if (!form)
                continue;
            step.form = *form;
            all.push_back(std::move(step));
        }
    }
    return all;
}

// Any rewriting of the candidate fits a line of the free mode; the drill's
// lines are compared as they stand, up to their sides swapped.
bool fits(const Linear &candidate, const Linear &pupil, SlipVoice voice)
{
    if (voice == SlipVoice::NamingTheLine)
        return proportional(candidate, pupil);
    const auto opposite = scaled(candidate, Rational{-1});
    return candidate == pupil || (opposite && *opposite == pupil);
}

std::optional<Slip> search(const std::vector<const RuleRow *> &rules, const std::vector<SlipSource> &given,
                           const Equation &pupil, const Linear &pupilForm, SlipVoice voice = SlipVoice::NamingTheLine)
{
    const std::vector<SlipSource> sources = withOneRightStep(given);
    const Context context{sources, given.size(), pupil, pupilForm, voice};
    std::vector<Candidate> candidates;
    auto tryRule = [&](const RuleRow &rule, const SlipSource &s) -> std::optional<Slip> {
        candidates.clear();
        rule.candidates(context, s, candidates);
        for (const Candidate &c : candidates)
            if (fits(c.form, pupilForm, voice) && shows(c.witness, pupil, pupilForm, voice))
                return Slip{c.mistake, s.line, rule.rule.name,
                            voice == SlipVoice::NamingTheLine ? c.explanation
                            : c.above.empty()                 ? withNoBreakSpaces(c.explanation)
                                                              : c.above};
        return std::nullopt;
    };
    // Every rule on the lines as written, the most recent first; only then
    // on the right steps built on them, the slip after one right step.
    for (const RuleRow *rule : rules)
        for (std::size_t n = given.size(); n-- > 0;)
            if (auto slip = tryRule(*rule, sources[n]))
                return slip;
    for (const RuleRow *rule : rules)
        for (std::size_t n = given.size(); n < sources.size(); ++n)
            if (auto slip = tryRule(*rule, sources[n]))
                return slip;
    return std::nullopt;
}

} // namespace

const std::vector<SlipRule> &slipRules()
{
    static const std::vector<SlipRule> rules = [] {
        std::vector<SlipRule> r;
        for (const RuleRow &row : rows())
            r.push_back(row.rule);
        return r;
    }();
    return rules;
}

std::optional<Slip> findSlip(const std::vector<SlipSource> &sources, const Equation &pupil,
                             const Linear &pupilForm)
{
    std::vector<const RuleRow *> all;
    for (const RuleRow &row : rows())
        all.push_back(&row);
    return search(all, sources, pupil, pupilForm);
}

std::optional<Slip> findSlipByRule(std::string_view rule, const std::vector<SlipSource> &sources,
                                   const Equation &pupil, const Linear &pupilForm, SlipVoice voice)
{
    return findSlipAmong({rule}, sources, pupil, pupilForm, voice);
}

std::optional<Slip> findSlipAmong(const std::vector<std::string_view> &rules, const std::vector<SlipSource> &sources,
                                  const Equation &pupil, const Linear &pupilForm, SlipVoice voice)
{
    std::vector<const RuleRow *> chosen;
    for (const std::string_view rule : rules)
        for (const RuleRow &row : rows())
            if (rule == row.rule.name)
                chosen.push_back(&row);
    if (chosen.empty())
        return std::nullopt;
    return search(chosen, sources, pupil, pupilForm, voice);
}

bool nearlyRight(Rational value, Rational right) noexcept
{
    if (!value.isInteger() || !right.isInteger())
        return false;
    const std::int64_t a = value.numerator();
    const std::int64_t b = right.numerator();
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference) || difference == 0)
        return false;
    if (difference >= -2 && difference <= 2)
        return true;
    // 972 is no digit away from -72: the sign is no digit.
    if ((a < 0) != (b < 0))
        return false;
    const std::string x = std::to_string(a);
    const std::string y = std::to_string(b);
    if (x.size() != y.size())
        return false;
    int differing = 0;
    for (std::size_t i = 0; i < x.size(); ++i)
        differing += x[i] != y[i];
    return differing == 1;
}

std::string sourceName(int line, int equation)
{
    const char *which = equation == 1 ? "la première équation" : "la seconde équation";
    if (line == 0)
        return std::string(which) + " du système";
    if (equation == 0)
        return "la ligne " + std::to_string(line);
    return std::string(which) + " de la ligne " + std::to_string(line);
}

std::optional<Combination> combinationOf(const Linear &p, const Linear &a, const Linear &b)
{
    const Rational pa[3] = {p.x, p.y, p.c};
    const Rational aa[3] = {a.x, a.y, a.c};
    const Rational ba[3] = {b.x, b.y, b.c};
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j) {
            const auto d1 = product(aa[i], ba[j]);
            const auto d2 = product(aa[j], ba[i]);
            const auto det = d1 && d2 ? difference(*d1, *d2) : std::nullopt;
            if (!det || det->isZero())
                continue;
            const auto n1 = product(pa[i], ba[j]);
            const auto n2 = product(pa[j], ba[i]);
            const auto m1 = product(aa[i], pa[j]);
            const auto m2 = product(aa[j], pa[i]);
            if (!n1 || !n2 || !m1 || !m2)
                return std::nullopt;
            const auto an = difference(*n1, *n2);
            const auto bn = difference(*m1, *m2);
            const auto alpha = an ? quotient(*an, *det) : std::nullopt;
            const auto beta = bn ? quotient(*bn, *det) : std::nullopt;
            if (!alpha || !beta)
                return std::nullopt;
            // The third component must agree.
            const int k = 3 - i - j;
            const auto t1 = product(*alpha, aa[k]);
            const auto t2 = product(*beta, ba[k]);
            const auto t = t1 && t2 ? sum(*t1, *t2) : std::nullopt;
            if (!t || *t != pa[k])
                return std::nullopt;
            return Combination{*alpha, *beta};
        }
    return std::nullopt;
}

std::optional<Expressed> expressedUnknown(const Equation &equation)
{
    for (Unknown u : {Unknown::X, Unknown::Y}) {
        const Node *expr = nullptr;
        if (isUnknownAlone(equation.left, u))
            expr = &equation.right;
        else if (isUnknownAlone(equation.right, u))
            expr = &equation.left;
        if (!expr)
            continue;
        const auto f = formOf(*expr);
        if (f && coefficient(*f, u).isZero() && !f->isConstant())
            return Expressed{u, *expr};
    }
    return std::nullopt;
}

std::string termText(Rational coefficient, std::optional<Unknown> unknown)
{
    if (!unknown)
        return coefficient.text();
    const std::string name = unknownName(*unknown);
    if (coefficient == Rational{1})
        return name;
    if (coefficient == Rational{-1})
        return "-" + name;
    return coefficient.text() + name;
}

} // namespace trevane
