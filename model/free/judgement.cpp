// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The judgement of a free solution: each equation weighed at the solution,
// exactly; a wrong one traced to a wrong line above it, or to a slip of
// the catalogue, or said plainly not to follow.
#include "free/judgement.h"

#include <utility>

namespace trevane {

namespace {

std::string quoted(const std::string &text)
{
    return "« " + text + " »";
}

// Changes an ASCII capital at the start and nothing else: a text that opens on an accented letter
// or a « keeps it, since the bytes of such a character in UTF-8 lie outside A to Z. "Juste, mais
// il reste..." becomes "juste, mais il reste..." and can follow "Dans sa première équation, ".
std::string lowerFirst(std::string text)
{
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z')
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

// The enumerator's own value is used as the character, so Unknown's values have to stay the codes
// of the letters shown to the pupil.
std::string unknownName(Unknown u)
{
    return std::string(1, static_cast<char>(u));
}

// The value of an unknown a line gives, computed: "y=-5", "-5=y", "x=7/2".
std::optional<std::pair<Unknown, Rational>> givenValue(const Equation &e)
{
    for (Unknown u : {Unknown::X, Unknown::Y})
        for (const auto &[alone, other] : {std::pair{&e.left, &e.right}, std::pair{&e.right, &e.left}})
            if (isUnknownAlone(*alone, u) && isFinishedNumber(*other))
                if (const auto f = evaluate(*other).form)
                    return std::pair{u, f->c};
    return std::nullopt;
}

// A computation left: the unknown alone, a constant not yet computed on the other side.
std::optional<std::string> computationLeft(const Equation &e)
{
    // Both sides are tried, as the unknown may stand on either: "x=7-2" and "7-2=x" both give
    // "7-2", the pupil's own writing and not its result, which the caller must not give away.
    for (Unknown u : {Unknown::X, Unknown::Y})
        for (const auto &[alone, other] : {std::pair{&e.left, &e.right}, std::pair{&e.right, &e.left}})
            if (isUnknownAlone(*alone, u) && isConstantNode(*other) && !isFinishedNumber(*other))
                return writing(*other);
    return std::nullopt;
}


FreeLineVerdict verdict(FreeVerdict v, Mistake m, std::string explanation, int from = 0)
{
    FreeLineVerdict l;
    l.verdict = v;
    l.mistake = m;
    l.explanation = std::move(explanation);
    l.from = from;
    return l;
}

// Whether the two lines cross in one point: the determinant a.x·b.y - a.y·b.x is not zero, tested
// by comparing the products. 2x+3y and 4x+6y give 12 and 12, so they do not meet. A product that
// cannot be computed counts as not meeting, which drops the pair.
bool meet(const Linear &a, const Linear &b)
{
    const auto d1 = product(a.x, b.y);
    const auto d2 = product(a.y, b.x);
    return d1 && d2 && *d1 != *d2;
}

// Narrower than freeLineKept: an always true line is kept in the list but is left out here,
// because it says nothing about x and y and cannot serve as a point to start again from.
bool isRight(FreeVerdict v)
{
    return v == FreeVerdict::Right || v == FreeVerdict::RightUnfinished;
}

} // namespace

// Fails at the first obstacle, with a message for the pupil and no system set; the system is
// handed over once both equations are read and their single crossing point is known. FreeSolution
// weighs the lines at that point, which is why a system without exactly one solution is refused.
FreeSystemReading readFreeSystem(std::string_view first, std::string_view second)
{
    FreeSystemReading result;
    FreeSystem system;
    const char *names[2] = {"La première équation du système", "La seconde équation du système"};
    Equation *equations[2] = {&system.first, &system.second};
    Linear *forms[2] = {&system.firstForm, &system.secondForm};
    const std::string_view texts[2] = {first, second};
    for (int i = 0; i < 2; ++i) {
        const Reading r = readLine(texts[i]);
        if (!r.line) {
            result.message = std::string(names[i]) + " ne se lit pas. " + r.message;
            return result;
        }
        // A readable text may still be an expression, a conclusion or a system in a brace; each of
        // the two places takes one equation.
        if (r.line->kind != Line::Kind::Equation) {
            result.message = std::string(names[i]) + " n'est pas une équation : j'attends une équation"
                                                      " en x et y par ligne, comme « 2x+3y=7 ».";
            return result;
        }
        *equations[i] = r.line->equations[0];
        *forms[i] = *evaluate(*equations[i]).form;
    }
    const Crossing solution = crossing(system.firstForm, system.secondForm);
    // Tested before the general case below, whose message speaks of proportional coefficients and
    // would be untrue of a system that is merely too large to solve.
    if (solution.kind == Crossing::Kind::TooLarge) {
        result.message = "Les nombres de ce système sont trop grands pour que je le résolve exactement.";
        return result;
    }
    if (solution.kind != Crossing::Kind::One) {
        result.message = "Ce système n'a pas une seule solution : ses deux équations ont les mêmes "
                         "coefficients de x et de y, à un facteur près. Je ne juge que les systèmes "
                         "qui ont une seule solution.";
        return result;
    }
    system.x = solution.x;
    system.y = solution.y;
    result.system = std::move(system);
    return result;
}

bool freeLineKept(FreeVerdict verdict) noexcept
{
    return verdict == FreeVerdict::Right || verdict == FreeVerdict::RightUnfinished
        || verdict == FreeVerdict::AlwaysTrue;
}

// The two wrong verdicts share one identifier, so a caller that must tell a new slip from the
// sequel of an old one has to read the verdict itself.
const char *freeVerdictId(FreeVerdict verdict) noexcept
{
    switch (verdict) {
    case FreeVerdict::Right:
        return "juste";
    case FreeVerdict::RightUnfinished:
        return "juste-pas-finie";
    case FreeVerdict::AlwaysTrue:
        return "toujours-vraie";
    case FreeVerdict::Wrong:
    case FreeVerdict::WrongFollowing:
        return "faux";
    case FreeVerdict::Unreadable:
        return "illisible";
    }
    // Reached by a value outside the enumerators; it gets the identifier of a refused line.
    return "illisible";
}

const char *freeOutcomeText(FreeOutcome outcome) noexcept
{
    switch (outcome) {
    case FreeOutcome::Solved:
        return "résolu";
    case FreeOutcome::AlmostSolved:
        return "presque résolu";
    case FreeOutcome::NotSolved:
        return "non résolu";
    }
    return "non résolu";
}

FreeSolution::FreeSolution(FreeSystem system) : system_(std::move(system))
{
    known_.push_back({SlipSource{0, 1, system_.first, system_.firstForm, {}}, false, 0});
    known_.push_back({SlipSource{0, 2, system_.second, system_.secondForm, {}}, false, 0});
}

// An exact test, with no tolerance. It also answers false when the value cannot be computed, so
// judgeEquation rules that case out first, before it takes false to mean wrong.
bool FreeSolution::holds(const Linear &form) const
{
    const auto v = valueAt(form, system_.x, system_.y);
    return v && v->isZero();
}

std::string FreeSolution::alwaysTrueExplanation(const Equation &equation) const
{
    // An expression put back into the equation it was drawn from: one side
    // is that equation's other side, and the other unknown came and went.
    const auto left = evaluate(equation.left).form;
    const auto right = evaluate(equation.right).form;
    for (const Known &k : known_) {
        if (k.wrong)
            continue;
        const auto e = expressedUnknown(k.source.written);
        if (!e || !left || !right)
            continue;
        // v is the unknown that k's expression contains when x or y is expressed by the other: the
        // one that cancels out in the pupil's line.
        const Unknown v = e->unknown == Unknown::X ? Unknown::Y : Unknown::X;
        bool fromSame = false;
        for (const Known &t : known_) {
            // k is skipped as its own origin: the point is to find another writing of the same
            // equation, the one the expression was put into.
            if (&t == &k || t.wrong || !proportional(t.source.form, k.source.form))
                continue;
            const auto tl = evaluate(t.source.written.left).form;
            const auto tr = evaluate(t.source.written.right).form;
            for (const auto &side : {tl, tr})
                if (side && side->isConstant() && (*side == *left || *side == *right))
                    fromSame = true;
        }
        // v must be written on one side and not on the other, as it is in 2(5-2y)+4y=10. Lines
        // such as 5=5, where it is absent, or 2y=2y, where it is on both sides, keep the general
        // explanation.
        if (fromSame && mentions(equation.left, v) != mentions(equation.right, v)) {
            return "En remplaçant " + unknownName(e->unknown)
                + " dans l'équation d'où vient son expression, on retrouve une égalité toujours "
                  "vraie : remplacez-le dans l'autre équation.";
        }
    }
    return "Cette égalité est toujours vraie, quels que soient x et y : elle ne dit rien de la "
           "solution.";
}

// Looks for a cause in a fixed order: a wrong line already known, then a slip of the catalogue,
// then a plain refusal. The sequel comes first so that a pupil who reasons well from an earlier
// error is sent back to that error and not charged with a second one.
FreeLineVerdict FreeSolution::wrongEquation(const Equation &equation, const Linear &form)
{
    // The rightful sequel of a wrong line, alone or with another line.
    for (const Known &k : known_) {
        if (!k.wrong)
            continue;
        bool follows = proportional(form, k.source.form);
        for (const Known &q : known_) {
            if (follows)
                break;
            // Two lines that meet in one point: what holds there follows from them.
            if (&q == &k || !meet(q.source.form, k.source.form))
                continue;
            // Example: the system has x+2y=5 (q) and the pupil wrongly found y=4 (k). They meet at
            // (-3;4), so x=-3 follows: x+3 is (x+2y-5) - 2(y-4). Both a combination and a nonzero
            // alpha are needed before the line is put down to k.
            const auto c = combinationOf(form, k.source.form, q.source.form);
            follows = c && !c->alpha.isZero();
        }
        if (follows)
            return verdict(FreeVerdict::WrongFollowing, Mistake::Unknown,
                           "Juste à partir de la ligne " + std::to_string(k.root)
                               + ", qui est fausse : corrigez d'abord la ligne "
                               + std::to_string(k.root) + ".",
                           k.root);
    }
    std::vector<SlipSource> sources;
    // Wrong lines are passed on too, so a slip may be looked for in a step that started from one
    // of them.
    for (const Known &k : known_)
        sources.push_back(k.source);
    if (const auto slip = findSlip(sources, equation, form))
        return verdict(FreeVerdict::Wrong, slip->mistake, slip->explanation, slip->line);
    // The advice starts from the last right line when there is one; lastRight_ is 0 until then,
    // and the system's own equations are named instead.
    return verdict(FreeVerdict::Wrong, Mistake::Unknown,
                   lastRight_ > 0 ? "La ligne ne découle pas des lignes au-dessus ; vérifiez à partir de la ligne "
                           + std::to_string(lastRight_) + "."
                                  : std::string("La ligne ne découle pas des équations du système ; vérifiez-la à "
                                                "partir d'elles."),
                   lastRight_);
}

// The order of the tests matters. A zero form holds at every point, so it must be caught before
// holds, or it would pass for a right line; and the unfinished computation is looked for once the
// line is known to be right, so that "Juste, mais" is true.
FreeLineVerdict FreeSolution::judgeEquation(const Equation &equation, const Linear &form, int, bool)
{
    if (form.isZero())
        return verdict(FreeVerdict::AlwaysTrue, Mistake::Unknown, alwaysTrueExplanation(equation));
    // A line too large to weigh exactly is neither right nor wrong: saying
    // « ne découle pas » of a right line would be false.
    if (!valueAt(form, system_.x, system_.y))
        return verdict(FreeVerdict::Unreadable, Mistake::Unknown,
                       "Les nombres de cette ligne deviennent trop grands pour que je calcule "
                       "exactement avec eux.");
    if (!holds(form))
        return wrongEquation(equation, form);
    if (const auto left = computationLeft(equation))
        return verdict(FreeVerdict::RightUnfinished, Mistake::Unknown,
                       "Juste, mais il reste un calcul à faire : " + quoted(*left) + ".");
    return verdict(FreeVerdict::Right, Mistake::Unknown, {});
}

// Sets solved_ on the exact pair. Otherwise each wrong value is compared with the last line that
// gave that unknown, to tell a miscopied value from one copied faithfully from a wrong line and
// from one that no line gave.
FreeLineVerdict FreeSolution::judgeConclusion(const Line &line)
{
    const Rational x = evaluate(*line.pairX).form->c;
    const Rational y = evaluate(*line.pairY).form->c;
    if (x == system_.x && y == system_.y) {
        solved_ = true;
        return verdict(FreeVerdict::Right, Mistake::Unknown, {});
    }
    // Comes after the test of the right pair, so a solution with equal values, such as (2;2), is
    // not taken for a reversed one.
    if (x == system_.y && y == system_.x)
        return verdict(FreeVerdict::Wrong, Mistake::PairReversed,
                       "Les deux valeurs sont inversées : dans le couple, on écrit d'abord la valeur "
                       "de x, puis celle de y.");
    std::string notFound;
    int from = 0;
    int wrongFrom = 0;
    std::string unexplained;
    struct Value {
        Unknown u;
        Rational given;
        Rational right;
        std::optional<Found> found;
    };
    for (const Value &value : {Value{Unknown::X, x, system_.x, foundX_}, Value{Unknown::Y, y, system_.y, foundY_}}) {
        const Unknown u = value.u;
        const Rational given = value.given;
        const std::optional<Found> &found = value.found;
        const Rational right = value.right;
        // A right value is accepted even if no line above gives it; the explanation then deals
        // with the other value alone.
        if (given == right)
            continue;
        if (found && found->value != given) {
            notFound += (notFound.empty() ? "" : " ") + std::string("La valeur de ") + unknownName(u)
                + " n'est pas celle trouvée ligne " + std::to_string(found->line) + ".";
            from = found->line;
        } else if (found && !found->right) {
            // The value was copied as found, and the line that gave it is wrong: its root is the
            // line to correct.
            wrongFrom = found->root;
        } else {
            unexplained += (unexplained.empty() ? "" : " ") + std::string("La valeur de ")
                + unknownName(u) + " ne vient d'aucune ligne au-dessus : vérifiez-la.";
        }
    }
    // A value that contradicts the pupil's lines is reported before the other causes. When both
    // values do, the text names both lines and from keeps the one for y.
    if (!notFound.empty())
        return verdict(FreeVerdict::Wrong, Mistake::ValueNotFound, notFound, from);
    // Requires that no value is unexplained: the pair is a rightful sequel if its wrong values all
    // come from lines above.
    if (wrongFrom > 0 && unexplained.empty())
        return verdict(FreeVerdict::WrongFollowing, Mistake::Unknown,
                       "Juste à partir de la ligne " + std::to_string(wrongFrom)
                           + ", qui est fausse : corrigez d'abord la ligne " + std::to_string(wrongFrom) + ".",
                       wrongFrom);
    return verdict(FreeVerdict::Wrong, Mistake::Unknown, unexplained, lastRight_);
}

// Adds a judged line to what later lines are compared with. Wrong equations are kept as well,
// marked with their root, because wrongEquation needs them to recognise a sequel. Unreadable lines
// and conclusions leave no trace here.
void FreeSolution::remember(const Line &line, const FreeLineVerdict &v)
{
    if (v.verdict == FreeVerdict::Unreadable || line.kind == Line::Kind::Conclusion)
        return;
    const bool wrong = v.verdict == FreeVerdict::Wrong || v.verdict == FreeVerdict::WrongFollowing;
    // A sequel inherits the root found by the judgement, while a new error is its own root.
    const int root = v.verdict == FreeVerdict::WrongFollowing ? v.from : line_;
    for (std::size_t i = 0; i < line.equations.size(); ++i) {
        const Equation &e = line.equations[i];
        const Linear form = *evaluate(e).form;
        // An always true equation constrains neither unknown, so nothing can be drawn from it
        // later.
        if (form.isZero())
            continue;
        // The verdict is that of the whole line. A brace refused for holding two equivalent
        // equations may contain nothing false, so an equation that holds at the solution stays
        // usable as a right one.
        const bool thisWrong = wrong && !holds(form);
        known_.push_back({SlipSource{line_, line.equations.size() == 2 ? static_cast<int>(i) + 1 : 0, e, form, {}},
                          thisWrong, thisWrong ? root : 0});
        // The latest value replaces an earlier one, right or wrong: after x=3 then x=1, the
        // conclusion is compared with 1.
        if (const auto given = givenValue(e)) {
            Found f{given->second, line_, holds(form), thisWrong ? root : 0};
            (given->first == Unknown::X ? foundX_ : foundY_) = f;
        }
    }
    if (isRight(v.verdict))
        lastRight_ = line_;
}

FreeLineVerdict FreeSolution::add(std::string_view text)
{
    // Counted before reading, so unreadable lines take a number too and line n stays at
    // verdicts_[n-1], which keeps the numbers quoted in explanations in step with that list.
    ++line_;
    const Reading reading = readLine(text);
    FreeLineVerdict v;
    if (!reading.line) {
        v = verdict(FreeVerdict::Unreadable, Mistake::Unknown, reading.message);
    } else {
        const Line &line = *reading.line;
        switch (line.kind) {
        case Line::Kind::Expression:
            v = verdict(FreeVerdict::Unreadable, Mistake::Unknown,
                        quoted(writing(*line.expression))
                            + " n'est pas une équation : il lui manque le signe « = » et l'autre membre.");
            break;
        case Line::Kind::Conclusion:
            v = judgeConclusion(line);
            break;
        case Line::Kind::Equation: {
            const Equation &e = line.equations[0];
            v = judgeEquation(e, *evaluate(e).form, 0, false);
            break;
        }
        case Line::Kind::System: {
            const char *names[2] = {"Dans sa première équation, ", "Dans sa seconde équation, "};
            FreeLineVerdict parts[2];
            Linear forms[2];
            for (int i = 0; i < 2; ++i) {
                forms[i] = *evaluate(line.equations[static_cast<std::size_t>(i)]).form;
                // Both equations are judged against the lines above, before either is remembered,
                // so neither is explained by its neighbour in the same brace.
                parts[i] = judgeEquation(line.equations[static_cast<std::size_t>(i)], forms[i], i + 1, true);
            }
            // The line starts as right and is lowered by the checks that follow, in order: a
            // refused equation, an identity, two equivalent equations, a computation left. The
            // first refused equation gives its verdict to the whole line, and an identity is set
            // aside for the next check.
            v = verdict(FreeVerdict::Right, Mistake::Unknown, {});
            for (int i = 0; i < 2; ++i)
                if (!isRight(parts[i].verdict) && parts[i].verdict != FreeVerdict::AlwaysTrue) {
                    v = parts[i];
                    v.explanation = names[i] + lowerFirst(v.explanation);
                    break;
                }
            if (isRight(v.verdict)) {
                // An identity is accepted on a line of its own but refused here: a brace such as
                // {2x+y=4 ; 0=0} is left with one useful equation and no longer fixes a single
                // solution.
                for (int i = 0; i < 2; ++i)
                    if (parts[i].verdict == FreeVerdict::AlwaysTrue) {
                        v = verdict(FreeVerdict::Wrong, Mistake::IdentityInSystem,
                                    "Une des deux équations de cette ligne est une égalité toujours "
                                    "vraie : le système ne dit plus quelle est sa solution. "
                                        + parts[i].explanation);
                        break;
                    }
            }
            // Each equation may hold at the solution and the pair still be too weak: {x+2y=5 ;
            // 2x+4y=10} is one equation written twice.
            if (isRight(v.verdict) && proportional(forms[0], forms[1]))
                v = verdict(FreeVerdict::Wrong, Mistake::EquivalentEquations,
                            "Les deux équations de cette ligne disent la même chose (l'une est un "
                            "multiple de l'autre) : le système a perdu sa solution.");
            if (v.verdict == FreeVerdict::Right)
                for (const FreeLineVerdict &p : parts)
                    if (p.verdict == FreeVerdict::RightUnfinished)
                        v = p;
            break;
        }
        }
        // Must follow the judgement: a wrong line already in known_ would be proportional to
        // itself and pass for its own sequel.
        remember(line, v);
    }
    verdicts_.push_back(v);
    return v;
}

// A correct conclusion settles the outcome for good, as nothing resets solved_. Short of that, the
// last value given for x and the last for y must both be right, so a later wrong value takes
// "presque résolu" away until it is corrected.
FreeOutcome FreeSolution::outcome() const
{
    if (solved_)
        return FreeOutcome::Solved;
    if (foundX_ && foundY_ && foundX_->right && foundY_->right)
        return FreeOutcome::AlmostSolved;
    return FreeOutcome::NotSolved;
}

} // namespace trevane
