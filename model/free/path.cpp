// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The hints along the pupil's own path: the method read from the right
// lines, what they already give, and the next line written out exactly.
#include "free/path.h"

#include "slips/catalogue.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdint>
#include <utility>

namespace trevane {

namespace {

// Stands for a number in a line's shape.
constexpr const char *blank = "…";
// Before the last hint, the line itself.
constexpr const char *linePrefix = "Une ligne juste : ";
constexpr const char *shapePrefix = "La ligne a cette forme : ";

// An exact operation past what 64-bit rationals hold, or a line the judgement
// could not have passed: no hint rather than a false one. Noted here rather
// than thrown, as the web's modules stop at any throw; the computation goes
// on with a stand-in and its hints are dropped at the end.
thread_local bool noHint = false;

Rational checked(std::optional<Rational> r)
{
    if (!r) {
        noHint = true;
        return Rational(1);
    }
    return *r;
}

Linear checked(std::optional<Linear> l)
{
    if (!l) {
        noHint = true;
        return Linear{};
    }
    return *l;
}

Rational mul(Rational a, Rational b) { return checked(product(a, b)); }
Rational div(Rational a, Rational b) { return checked(quotient(a, b)); }

Rational absolute(Rational r) { return r.isNegative() ? -r : r; }

std::string quoted(const std::string &text)
{
    return "\u00AB\u00A0" + text + "\u00A0\u00BB";
}

std::string name(Unknown u) { return std::string(1, static_cast<char>(u)); }
Unknown other(Unknown u) { return u == Unknown::X ? Unknown::Y : Unknown::X; }
Rational coefficient(const Linear &f, Unknown u) { return u == Unknown::X ? f.x : f.y; }

std::string equationName(int index)
{
    return index == 1 ? "la première équation" : "la seconde équation";
}

// The form as an equation of one unknown or none: nothing when both stand.
std::optional<Unknown> onlyUnknown(const Linear &f)
{
    if (!f.x.isZero() && f.y.isZero())
        return Unknown::X;
    if (f.x.isZero() && !f.y.isZero())
        return Unknown::Y;
    return std::nullopt;
}

// Signed terms written one after the other: "5-2y", "2-15", "0" when none.
using Term = std::pair<Rational, std::optional<Unknown>>;
std::string termsText(const std::vector<Term> &terms)
{
    std::string text;
    for (const auto &[c, u] : terms) {
        if (c.isZero())
            continue;
        if (!text.empty() && !c.isNegative())
            text += '+';
        text += termText(c, u);
    }
    return text.empty() ? std::string("0") : text;
}

// "9x+15y=15": the form = 0 with its unknowns on the left.
std::string standardText(const Linear &f)
{
    return termsText({{f.x, Unknown::X}, {f.y, Unknown::Y}}) + "=" + (-f.c).text();
}

// Every number of a line replaced by a blank, its signs and letters kept;
// the digits of an equation's name (L1, L2) belong to the name.
std::string shapeOf(std::string_view line)
{
    std::string shaped;
    std::size_t i = 0;
    const auto digit = [&](std::size_t at) { return at < line.size() && line[at] >= '0' && line[at] <= '9'; };
    while (i < line.size()) {
        if (digit(i) && !(i > 0 && line[i - 1] == 'L')) {
            while (digit(i) || ((line[i] == '/' || line[i] == ',') && digit(i + 1)))
                ++i;
            shaped += blank;
            continue;
        }
        shaped += line[i++];
    }
    return shaped;
}

// A value put in place of an unknown: "5", "(-5)", "(7/3)".
Node valueNode(Rational v)
{
    if (v.isInteger() && !v.isNegative())
        return numberNode(v);
    return bracketsNode(numberNode(v));
}

// The node with the unknown replaced; a value is written after "×" ("14×(-5)").
Node replaced(const Node &node, Unknown u, const Node &by, bool value)
{
    if (node.kind == Node::Kind::Variable && node.unknown == u)
        return by;
    Node copy = node;
    for (std::size_t i = 0; i < copy.children.size(); ++i) {
        const bool wasUnknown = isUnknownAlone(copy.children[i], u);
        copy.children[i] = replaced(copy.children[i], u, by, value);
        if (wasUnknown && value && i < copy.joined.size())
            copy.joined[i] = false;
    }
    return copy;
}

std::string equationText(const Equation &e)
{
    return writing(e.left) + "=" + writing(e.right);
}

bool bracketsWithUnknown(const Node &node)
{
    if (node.kind == Node::Kind::Brackets && !isConstantNode(node))
        return true;
    return std::any_of(node.children.begin(), node.children.end(), bracketsWithUnknown);
}

// The terms a side gives once every bracket is multiplied out, in their
// order, nothing collected: "3(5-2y)+4y" gives 15, -6y, 4y.
void pieces(const Node &node, Rational factor, std::vector<Linear> &out)
{
    switch (node.kind) {
    case Node::Kind::Sum:
        for (std::size_t i = 0; i < node.children.size(); ++i)
            pieces(node.children[i], node.minus[i] ? -factor : factor, out);
        return;
    case Node::Kind::Brackets:
        pieces(node.children[0], factor, out);
        return;
    case Node::Kind::Product: {
        const Node *inner = nullptr;
        Rational f = factor;
        for (const Node &child : node.children) {
            if (isConstantNode(child)) {
                f = mul(f, checked(evaluate(child).form).c);
            } else if (!inner) {
                inner = &child;
            } else {
                noHint = true; // not linear: the judgement would not have passed it
                return;
            }
        }
        if (inner)
            pieces(*inner, f, out);
        else
            out.push_back(Linear{{}, {}, f});
        return;
    }
    case Node::Kind::Quotient:
        if (!isConstantNode(node.children[0]) && isConstantNode(node.children[1])) {
            pieces(node.children[0], div(factor, checked(evaluate(node.children[1]).form).c), out);
            return;
        }
        break;
    default:
        break;
    }
    out.push_back(checked(scaled(checked(evaluate(node).form), factor)));
}

std::vector<Linear> piecesOf(const Node &side)
{
    std::vector<Linear> out;
    pieces(side, Rational{1}, out);
    return out;
}

std::string piecesText(const std::vector<Linear> &ps)
{
    std::vector<Term> terms;
    for (const Linear &p : ps) {
        terms.emplace_back(p.x, Unknown::X);
        terms.emplace_back(p.y, Unknown::Y);
        terms.emplace_back(p.c, std::nullopt);
    }
    return termsText(terms);
}

// Where an equation in one unknown stands on its way to the value.
enum class Stage { Expand, Collect, Reduce, Divide, Compute, Value };

Stage stageOf(const Equation &e, Unknown w)
{
    for (const auto &[alone, rest] : {std::pair{&e.left, &e.right}, std::pair{&e.right, &e.left}})
        if (isUnknownAlone(*alone, w) && isConstantNode(*rest))
            return isFinishedNumber(*rest) ? Stage::Value : Stage::Compute;
    if (bracketsWithUnknown(e.left) || bracketsWithUnknown(e.right))
        return Stage::Expand;
    for (const auto &[side, rest] : {std::pair{&e.left, &e.right}, std::pair{&e.right, &e.left}}) {
        if (!mentions(*side, w) || !isConstantNode(*rest) || termsOf(*side).size() != 1)
            continue;
        if (checked(evaluate(*side).form).c.isZero())
            return isFinishedNumber(*rest) ? Stage::Divide : Stage::Reduce;
    }
    return Stage::Collect;
}

// A right line of the pupil's, one equation of it.
struct Known {
    Equation written;
    Linear form;
    std::string label;
};

// A known equation that is a multiple of one of the system's: which, and by what.
struct Multiple {
    int equation = 0; // 1 or 2
    Rational factor;  // form = factor × the system's form
};

std::optional<Multiple> multipleOf(const Linear &f, const FreeSystem &s)
{
    for (int i = 1; i <= 2; ++i) {
        const Linear &g = i == 1 ? s.firstForm : s.secondForm;
        if (!proportional(f, g))
            continue;
        const Rational a[3] = {f.x, f.y, f.c};
        const Rational b[3] = {g.x, g.y, g.c};
        for (int j = 0; j < 3; ++j)
            if (!b[j].isZero())
                return Multiple{i, div(a[j], b[j])};
    }
    return std::nullopt;
}

// One equation of each of the system's, ready to be added or subtracted:
// the same coefficient of an unknown, up to its sign.
struct Pair {
    Linear first;
    Linear second;
    Unknown eliminated = Unknown::Y;
    bool adding = true; // opposite coefficients; equal ones are subtracted
};

// The two multipliers, positive, that bring the coefficients of w of f and g to
// the same size; the smallest whole ones.
std::pair<Rational, Rational> multipliers(const Linear &f, const Linear &g, Unknown w)
{
    const Rational r = div(absolute(coefficient(g, w)), absolute(coefficient(f, w)));
    return {Rational{r.numerator()}, Rational{r.denominator()}};
}

// The unknown the combination should take away from f and g: the one with
// the smallest multipliers (one equation multiplied rather than both), then
// the one whose coefficients are opposite, then y.
Unknown bestEliminated(const Linear &f, const Linear &g)
{
    const auto cost = [&](Unknown w) {
        // An unknown missing from one equation cannot be taken away by combining.
        if (coefficient(f, w).isZero() || coefficient(g, w).isZero())
            return std::pair{Rational{INT64_MAX}, 1};
        const auto [m1, m2] = multipliers(f, g, w);
        const bool opposite = coefficient(f, w).isNegative() != coefficient(g, w).isNegative();
        return std::pair{mul(m1, m2), opposite ? 0 : 1};
    };
    const auto cx = cost(Unknown::X);
    const auto cy = cost(Unknown::Y);
    if (cx.first < cy.first || (cx.first == cy.first && cx.second < cy.second))
        return Unknown::X;
    return Unknown::Y;
}

struct Step {
    Step(std::string d, std::string l, std::string c = {})
        : does(std::move(d)), line(std::move(l)), inChoice(std::move(c))
    {
    }
    std::string does;
    std::string line;
    // How a choice between the two methods says it, when not as "does".
    std::string inChoice;
};

class Path {
public:
    Path(const FreeSystem &system, const std::vector<std::string> &rightLines) : s_(system)
    {
        for (const std::string &text : rightLines) {
            const Reading r = readLine(text);
            if (!r.line)
                continue;
            if (r.line->kind == Line::Kind::Conclusion) {
                concluded_ = true;
                continue;
            }
            for (const Equation &e : r.line->equations) {
                const auto form = evaluate(e).form;
                if (form && !form->isZero())
                    known_.push_back({e, *form, r.line->label});
            }
        }
        recognise();
    }

    FreeMethod method() const { return method_; }

    std::vector<std::string> hints()
    {
        if (concluded_)
            return {};
        if (method_ == FreeMethod::None && !valueX_ && !valueY_ && !inProgress())
            return choice();
        const Step step = next();
        return {step.does, shapePrefix + shapeOf(step.line), linePrefix + step.line};
    }

private:
    std::optional<Rational> &value(Unknown u) { return u == Unknown::X ? valueX_ : valueY_; }

    void recognise()
    {
        // An equation of the system with one unknown is a step already made.
        for (int i = 1; i <= 2; ++i) {
            const Known k{i == 1 ? s_.first : s_.second, i == 1 ? s_.firstForm : s_.secondForm, {}};
            if (const auto w = onlyUnknown(k.form)) {
                if (stageOf(k.written, *w) == Stage::Value)
                    value(*w) = div(-k.form.c, coefficient(k.form, *w));
                else
                    best_[index(*w)] = k;
            }
        }
        for (const Known &k : known_) {
            const auto w = onlyUnknown(k.form);
            if (w && stageOf(k.written, *w) == Stage::Value) {
                value(*w) = div(-k.form.c, coefficient(k.form, *w));
                continue;
            }
            if (w) {
                const Stage st = stageOf(k.written, *w);
                if (!best_[index(*w)] || st >= stageOf(best_[index(*w)]->written, *w))
                    best_[index(*w)] = k;
            }
            const auto multiple = multipleOf(k.form, s_);
            if (const auto e = expressedUnknown(k.written); e && multiple) {
                isolations_.push_back({multiple->equation, e->unknown, e->expression});
                // An equation only simplified ("x-y=18") may look like the
                // start of a combination; an unknown then isolated says otherwise.
                if (byScaling_)
                    method_ = FreeMethod::None;
                byScaling_ = false;
                decide(FreeMethod::Substitution);
            } else if (multiple && multiple->factor != Rational{1}) {
                (multiple->equation == 1 ? scaledFirst_ : scaledSecond_) = k.form;
                if (method_ == FreeMethod::None && readyPair()) {
                    decide(FreeMethod::Combination);
                    byScaling_ = true;
                }
            } else if (w && !valueX_ && !valueY_) {
                const Stage st = stageOf(k.written, *w);
                if (st == Stage::Compute)
                    continue;
                decide(showsSubstitution(k.written, *w) && k.label.empty() ? FreeMethod::Substitution
                                                                            : FreeMethod::Combination);
                byScaling_ = false;
            }
        }
    }

    // The trace of an expression put into an equation: a bracket holding
    // an unknown, or numbers beside the unknown's terms.
    static bool showsSubstitution(const Equation &e, Unknown w)
    {
        if (bracketsWithUnknown(e.left) || bracketsWithUnknown(e.right))
            return true;
        for (const Node *side : {&e.left, &e.right}) {
            if (!mentions(*side, w))
                continue;
            for (const Linear &p : piecesOf(*side))
                if (p.isConstant() && !p.c.isZero())
                    return true;
        }
        return false;
    }

    void decide(FreeMethod m)
    {
        if (method_ == FreeMethod::None)
            method_ = m;
    }

    static std::size_t index(Unknown u) { return u == Unknown::X ? 0 : 1; }

    bool inProgress() const { return best_[0].has_value() || best_[1].has_value(); }

    // The system's two equations as the pupil last wrote them, multiplied or not.
    Linear latest(int equation) const
    {
        const auto &scaled = equation == 1 ? scaledFirst_ : scaledSecond_;
        return scaled ? *scaled : equation == 1 ? s_.firstForm : s_.secondForm;
    }

    std::optional<Pair> readyPair() const
    {
        const Linear f = latest(1);
        const Linear g = latest(2);
        for (Unknown w : {bestEliminated(f, g), other(bestEliminated(f, g))}) {
            const Rational a = coefficient(f, w);
            const Rational b = coefficient(g, w);
            if (!a.isZero() && absolute(a) == absolute(b))
                return Pair{f, g, w, a.isNegative() != b.isNegative()};
        }
        return std::nullopt;
    }

    // --- The steps ---

    Step isolate(int equation, Unknown u) const
    {
        const Linear &f = equation == 1 ? s_.firstForm : s_.secondForm;
        const Unknown v = other(u);
        const Rational a = coefficient(f, u);
        const Rational constant = div(-f.c, a);
        const std::string line = name(u) + "=" + termsText({{constant, std::nullopt}, {div(-coefficient(f, v), a), v}});
        return {"Isolez " + name(u) + " dans " + equationName(equation) + " : écrivez " + quoted(name(u) + "=")
                    + (constant.isZero() ? "" : ", puis le nombre seul") + ", puis le terme en " + name(v) + ".",
                line};
    }

    // The first unknown of coefficient 1 or -1, in the first equation first.
    std::optional<std::pair<int, Unknown>> unitCoefficient() const
    {
        for (int i = 1; i <= 2; ++i)
            for (Unknown u : {Unknown::X, Unknown::Y}) {
                const Linear &f = i == 1 ? s_.firstForm : s_.secondForm;
                const Rational a = coefficient(f, u);
                if ((a == Rational{1} || a == Rational{-1}) && !coefficient(f, other(u)).isZero())
                    return std::pair{i, u};
            }
        return std::nullopt;
    }

    struct Isolation {
        int equation = 0;
        Unknown unknown = Unknown::X;
        Node expression;
    };

    Step substitute(const Isolation &iso) const
    {
        const int target = 3 - iso.equation;
        const Equation &e = target == 1 ? s_.first : s_.second;
        const Node inner = iso.expression.kind == Node::Kind::Brackets ? iso.expression.children[0] : iso.expression;
        // An unknown alone needs no brackets: "3y", not "3(y)".
        const Node by = inner.kind == Node::Kind::Variable ? inner : bracketsNode(inner);
        const Equation put{replaced(e.left, iso.unknown, by, false), replaced(e.right, iso.unknown, by, false)};
        return {"Remplacez " + name(iso.unknown) + " par " + quoted(writing(inner)) + " dans " + equationName(target)
                    + (by.kind == Node::Kind::Brackets ? ", entre parenthèses." : "."),
                equationText(put)};
    }

    Step multiply() const
    {
        const Linear f = latest(1);
        const Linear g = latest(2);
        const Unknown w = bestEliminated(f, g);
        const auto [m1, m2] = multipliers(f, g, w);
        const bool opposite = coefficient(f, w).isNegative() != coefficient(g, w).isNegative();
        const std::string which = m1 != Rational{1} && m2 != Rational{1}
            ? equationName(1) + " par " + m1.text() + " et la seconde par " + m2.text()
            : equationName(m1 != Rational{1} ? 1 : 2) + " par " + (m1 != Rational{1} ? m1 : m2).text();
        const std::string become = opposite ? "opposés" : "égaux";
        const Linear f2 = checked(scaled(f, m1));
        const Linear g2 = checked(scaled(g, m2));
        return {"Multipliez " + which + " : les coefficients de " + name(w) + " deviennent " + become + ".",
                "{" + standardText(f2) + " ; " + standardText(g2) + "}",
                "multipliez " + which + " pour que les coefficients de " + name(w) + " soient " + become + ", puis "
                    + (opposite ? "additionnez-les" : "soustrayez la seconde de la première")};
    }

    Step combine(const Pair &p) const
    {
        const Linear r = checked(p.adding ? plus(p.first, p.second) : minus(p.first, p.second));
        // L1 and L2: the two equations as they stand last, as a brace names them.
        const Unknown kept = other(p.eliminated);
        const std::string line = std::string(p.adding ? "L1+L2" : "L1-L2") + " : " + termText(coefficient(r, kept), kept)
            + "=" + (-r.c).text();
        const std::string does = p.adding
            ? "Additionnez les deux équations membre à membre : les termes en " + name(p.eliminated) + " s'en vont."
            : "Soustrayez la seconde équation de la première, membre à membre : les termes en "
                + name(p.eliminated) + " s'en vont.";
        return {does, line};
    }

    // The combination's first line, from the system's equations as they stand.
    Step firstCombination() const
    {
        if (const auto p = readyPair())
            return combine(*p);
        return multiply();
    }

    Step advance(const Known &k, Unknown w) const
    {
        const Equation &e = k.written;
        const Stage st = stageOf(e, w);
        const Rational value = div(-k.form.c, coefficient(k.form, w));
        const bool unknownLeft = mentions(e.left, w);
        switch (st) {
        case Stage::Expand: {
            const std::string line = piecesText(piecesOf(e.left)) + "=" + piecesText(piecesOf(e.right));
            return {"Développez : multipliez chaque terme des parenthèses par le nombre qui les précède, avec "
                    "son signe, sans rien regrouper.",
                    line};
        }
        case Stage::Collect: {
            // The numbers as written, those that change sides with their sign changed.
            const Node &unknownSide = unknownLeft ? e.left : e.right;
            const Node &constantSide = unknownLeft ? e.right : e.left;
            std::string rest;
            const auto put = [&](const SignedTerm &t, bool moved) {
                if (!isConstantNode(t.term))
                    return;
                const bool negative = t.minus != moved;
                rest += negative ? "-" : rest.empty() ? "" : "+";
                rest += writing(t.term);
            };
            for (const SignedTerm &t : termsOf(constantSide))
                put(t, false);
            for (const SignedTerm &t : termsOf(unknownSide))
                put(t, true);
            if (rest.empty())
                rest = "0";
            const Rational a = unknownLeft ? coefficient(k.form, w) : -coefficient(k.form, w);
            const std::string term = termText(a, w);
            int unknownTerms = 0;
            for (const Node *side : {&e.left, &e.right})
                for (const SignedTerm &t : termsOf(*side))
                    unknownTerms += isConstantNode(t.term) ? 0 : 1;
            const std::string keep = unknownTerms > 1
                ? "Réunissez les termes en " + name(w) + " en un seul"
                : "Laissez le terme en " + name(w) + " seul";
            return {keep + " d'un côté du signe " + quoted("=")
                        + " ; de l'autre côté, les nombres, en changeant le signe de ceux qui changent de côté, sans "
                          "effectuer le calcul.",
                    unknownLeft ? term + "=" + rest : rest + "=" + term};
        }
        case Stage::Reduce: {
            const Rational a = unknownLeft ? coefficient(k.form, w) : -coefficient(k.form, w);
            const Rational c = unknownLeft ? -k.form.c : k.form.c;
            const std::string term = termText(a, w);
            return {"Effectuez le calcul " + quoted(writing(unknownLeft ? e.right : e.left)) + ".",
                    unknownLeft ? term + "=" + c.text() : c.text() + "=" + term};
        }
        case Stage::Divide: {
            const Rational a = unknownLeft ? coefficient(k.form, w) : -coefficient(k.form, w);
            return {"Divisez les deux membres par " + a.text() + ", le coefficient de " + name(w) + ", pour obtenir "
                        + name(w) + ".",
                    name(w) + "=" + value.text()};
        }
        case Stage::Compute:
        case Stage::Value:
            break;
        }
        return {"Effectuez le calcul pour obtenir la valeur de " + name(w) + ".", name(w) + "=" + value.text()};
    }

    // The value of w known, the other found from it.
    Step backSubstitute(Unknown w) const
    {
        const Unknown z = other(w);
        const Rational v = *(w == Unknown::X ? valueX_ : valueY_);
        const Node by = valueNode(v);
        // An expression of z already written: the value goes into it.
        for (auto it = known_.rbegin(); it != known_.rend(); ++it)
            if (const auto e = expressedUnknown(it->written); e && e->unknown == z && mentions(e->expression, w))
                return {"Remplacez " + name(w) + " par sa valeur, " + v.text() + ", dans l'expression de " + name(z)
                            + " : " + quoted(name(z) + "=" + writing(e->expression)) + ".",
                        name(z) + "=" + writing(replaced(e->expression, w, by, true))};
        // Else the system's equation where z's coefficient is 1 or -1, or the first.
        int target = 1;
        for (int i = 2; i >= 1; --i) {
            const Rational a = coefficient(i == 1 ? s_.firstForm : s_.secondForm, z);
            if (a == Rational{1} || a == Rational{-1})
                target = i;
        }
        const Equation &e = target == 1 ? s_.first : s_.second;
        return {"Remplacez " + name(w) + " par sa valeur, " + v.text() + ", dans " + equationName(target) + ".",
                equationText({replaced(e.left, w, by, true), replaced(e.right, w, by, true)})};
    }

    Step next()
    {
        if (valueX_ && valueY_)
            return {"Écrivez la solution entre parenthèses : la valeur de x, puis " + quoted(";")
                        + ", puis la valeur de y.",
                    "(" + valueX_->text() + ";" + valueY_->text() + ")"};
        // An equation of one unknown on its way: the most advanced, where no value is known.
        std::optional<Unknown> going;
        for (Unknown w : {Unknown::X, Unknown::Y}) {
            if (value(w) || !best_[index(w)])
                continue;
            if (!going || stageOf(best_[index(w)]->written, w) > stageOf(best_[index(*going)]->written, *going))
                going = w;
        }
        if (going)
            return advance(*best_[index(*going)], *going);
        if (valueX_)
            return backSubstitute(Unknown::X);
        if (valueY_)
            return backSubstitute(Unknown::Y);
        if (method_ == FreeMethod::Combination)
            return firstCombination();
        if (!isolations_.empty())
            return substitute(isolations_.back());
        const auto unit = unitCoefficient();
        return unit ? isolate(unit->first, unit->second) : firstCombination();
    }

    // No method yet: the first step of each, then the line of the better one.
    std::vector<std::string> choice() const
    {
        const Step combination = firstCombination();
        std::string combinationWords = combination.inChoice;
        if (combinationWords.empty()) {
            // The step's own sentence within the choice: lower case, without its period.
            combinationWords = combination.does;
            combinationWords[0] = static_cast<char>(combinationWords[0] - 'A' + 'a');
            combinationWords.pop_back();
        }
        const auto unit = unitCoefficient();
        if (!unit)
            return {"Deux chemins : par combinaison, " + combinationWords
                        + " ; par substitution, aucun coefficient n'est 1 ou -1 : isoler une inconnue donnerait des "
                          "fractions, la combinaison est plus simple ici.",
                    shapePrefix + shapeOf(combination.line), linePrefix + combination.line};
        const Step isolation = isolate(unit->first, unit->second);
        const Unknown u = unit->second;
        return {"Deux chemins : par substitution, isolez " + name(u) + " dans " + equationName(unit->first)
                    + " (son coefficient est " + coefficient(unit->first == 1 ? s_.firstForm : s_.secondForm, u).text()
                    + "), puis remplacez " + name(u) + " par son expression dans " + equationName(3 - unit->first)
                    + " ; par combinaison, " + combinationWords + ".",
                "Par substitution, la ligne a cette forme : " + shapeOf(isolation.line) + " ; par combinaison : "
                    + shapeOf(combination.line),
                linePrefix + isolation.line};
    }

    const FreeSystem &s_;
    std::vector<Known> known_;
    bool concluded_ = false;
    FreeMethod method_ = FreeMethod::None;
    bool byScaling_ = false; // the method read from equations multiplied, nothing else yet
    std::optional<Rational> valueX_;
    std::optional<Rational> valueY_;
    std::array<std::optional<Known>, 2> best_;
    std::vector<Isolation> isolations_;
    std::optional<Linear> scaledFirst_;
    std::optional<Linear> scaledSecond_;
};

} // namespace

FreePath freePath(const FreeSystem &system, const std::vector<std::string> &rightLines)
{
    FreePath path;
    noHint = false;
    {
        Path p(system, rightLines);
        path.method = p.method();
        path.hints = p.hints();
    }
    if (noHint) {
        // No exact hint to give: better none than a wrong one.
        path.hints.clear();
        noHint = false;
    }
    // The line given must be one the judgement accepts after the pupil's
    // (numbers near the limits of 64 bits may be beyond what it can weigh).
    if (!path.hints.empty()) {
        FreeSolution solution(system);
        for (const std::string &line : rightLines)
            solution.add(line);
        const FreeVerdict v = solution.add(std::string_view(path.hints.back()).substr(std::strlen(linePrefix))).verdict;
        if (v != FreeVerdict::Right && v != FreeVerdict::RightUnfinished)
            path.hints.clear();
    }
    return path;
}

} // namespace trevane
