// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Why a refused line is wrong: a short driver that reads the field's
// presentation (help/presentation.h), then asks the catalogue of slips
// (slips/catalogue.h) what turns the lines above into the pupil's.

#include "help/diagnosis.h"

#include "algebra/reader.h"
#include "drill/answer_formats.h"
#include "drill/drill.h"
#include "help/help_support.h"
#include "help/linear_form.h"
#include "help/presentation.h"
#include "slips/catalogue.h"
#include "slips/typing.h"
#include "system/generator.h"
#include "system/number_text.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace trevane {

using namespace help_support;
using namespace help_presentation;

namespace {

// Close to the right value, as the catalogue reads a slip of the computation.
bool close(std::int64_t pupil, std::int64_t right)
{
    return nearlyRight(Rational{pupil}, Rational{right});
}

// One away from the right value, a calculation more likely slipped than a
// step went wrong: the slip's explanation gives way to "presque juste".
bool oneAway(std::int64_t pupil, std::int64_t right)
{
    // For a right value of 3, this holds for 2 and 4. divisionSlips then gives up and
    // diagnoseValue ends in wrongNumber.
    return pupil - right == 1 || pupil - right == -1;
}

Diagnosis slip(Mistake mistake, std::string explanation)
{
    return {mistake, std::move(explanation)};
}

// A line of the drill whole, as the window shows it: "17x=16+35", "x=51:17".
std::string wholeLine(const LineContext &c, CorrectionStep step, const std::vector<std::string> &fields)
{
    switch (step) {
    // The letter is put right after the coefficient, so the leading forms work as they stand: an
    // empty field gives "x=…" and "-" gives "-x=…".
    case CorrectionStep::Collection:
    case CorrectionStep::Reduction:
        return fields.at(0) + c.w + "=" + fields.at(1);
    case CorrectionStep::Division:
    case CorrectionStep::FirstValue:
        return c.w + "=" + fields.at(0);
    case CorrectionStep::BackSubstitution:
        // The field holds the start of the expression; the value already found for the remaining
        // unknown is added here as the factor.
        return c.v + "=" +
               writtenProduct(fields.at(0), formatFactor(static_cast<std::int16_t>(remainingUnknownValue(c.state))));
    case CorrectionStep::SecondValue:
        return c.v + "=" + fields.at(0);
    // The other lines have a single field that holds the whole line.
    default:
        return fields.at(0);
    }
}

std::optional<Equation> equationOf(std::string_view text)
{
    // Besides one readable equation, this asks for a form that evaluate can compute. The callers
    // rely on it: they dereference evaluate(…).form without testing it again.
    const Reading r = readLine(text);
    if (!r.line || r.line->kind != Line::Kind::Equation || !evaluate(r.line->equations[0]).form)
        return std::nullopt;
    return r.line->equations[0];
}

// The lines the refused one comes from, as the catalogue reads them: the
// system's two equations, then the drill's lines at these steps.
std::vector<SlipSource> linesAbove(const LineContext &c, bool system, std::initializer_list<CorrectionStep> steps)
{
    std::vector<SlipSource> sources;
    const auto add = [&](int line, int equation, const std::string &text, std::string name) {
        // A text that does not read as an equation is left out without a word, so the list can be
        // shorter than what was asked for.
        if (const auto e = equationOf(text))
            sources.push_back({line, equation, *e, *evaluate(*e).form, std::move(name)});
    };
    if (system) {
        add(0, 1, formatEquation(c.state.a1, c.state.b1, c.state.c1), {});
        add(0, 2, formatEquation(c.state.a2, c.state.b2, c.state.c2), {});
    }
    int line = 0;
    for (const CorrectionStep step : steps) {
        // A fresh copy for each step: expectedFields works on it and the context's state stays as
        // it is.
        ExerciseState state = c.state;
        const std::string text = wholeLine(c, step, expectedFields(state, c.choice, step, c.expression));
        // Counted before the line is added, so the steps are numbered from 1 and the last one has
        // the number steps.size(), which the naming below tests.
        ++line;
        // For {Isolation, FirstValue}, the isolation is named by its quoted text and the first
        // value is "la ligne précédente".
        add(line, 0, text, line == static_cast<int>(steps.size()) ? "la ligne précédente" : "la ligne " + quoted(text));
    }
    return sources;
}

// The lines each line of the drill comes from, the one just above last.
std::vector<SlipSource> sourcesFor(const LineContext &c)
{
    using enum CorrectionStep;
    switch (c.line) {
    case Isolation: {
        // The chosen equation only: the line isolates from it.
        std::vector<SlipSource> chosen = linesAbove(c, true, {});
        // Removes the equation that was not chosen: index 1 when the first was chosen, index 0
        // otherwise. This counts on both equations having been read, in their order.
        chosen.erase(chosen.begin() + (c.choice.equation == ChosenEquation::First ? 1 : 0));
        return chosen;
    }
    case Substitution:
        // The substitution uses both equations and the isolated expression, hence the one case
        // with the system and a step together.
        return linesAbove(c, true, {Isolation});
    case Expansion:
        return linesAbove(c, false, {Substitution});
    case Collection:
        return linesAbove(c, false, {Expansion});
    case Reduction:
        return linesAbove(c, false, {Collection});
    case Division:
        return linesAbove(c, false, {Reduction});
    case FirstValue:
        // The reduced line, not the division just above: the quotient is judged from the same two
        // numbers as the written division, so the "division" rule serves both lines.
        return linesAbove(c, false, {Reduction});
    case BackSubstitution:
        return linesAbove(c, false, {Isolation, FirstValue});
    case SecondValue:
        // The value found first comes along with the back-substitution, so that a pupil who copied
        // it can be recognised.
        return linesAbove(c, false, {FirstValue, BackSubstitution});
    case SolutionPair:
        return linesAbove(c, false, {FirstValue, SecondValue});
    }
    return {};
}

// The refused line whole, its field as the pupil wrote it; "+-" read "-" as
// the drill's own reading does.
std::optional<Equation> pupilLine(const LineContext &c, int field, const std::string &text)
{
    // Starts from the expected fields and replaces the refused one alone. With "16-35" typed in
    // the second field of "17x=16+35", the line read is "17x=16-35".
    std::vector<std::string> fields = c.expected;
    fields[static_cast<std::size_t>(field)] = text;
    std::string line = wholeLine(c, c.line, fields);
    // The results are added, not joined with "||", so that all four replacements run in each pass.
    // The loop goes on because one replacement can make a new pair: "---" becomes "+-", which must
    // still become "-".
    while (replace(line, "+-", "-") + replace(line, "-+", "-") + replace(line, "--", "+") + replace(line, "++", "+") > 0)
        continue;
    return equationOf(line);
}

// What the catalogue's rules, tried in this order, say of the refused line.
Diagnosis catalogueSlip(const LineContext &c, int field, const std::string &text,
                        const std::vector<SlipSource> &sources, const std::vector<std::string_view> &rules)
{
    // The rules compare whole equations, so a field is first set back into its line. When that
    // line does not read as an equation, as with the solution pair, nothing is said.
    const auto pupil = pupilLine(c, field, text);
    if (!pupil)
        return {};
    const auto slip = findSlipAmong(rules, sources, *pupil, *evaluate(*pupil).form, SlipVoice::LineAbove);
    // An Unknown diagnosis is how the callers learn that no rule matched: they test for it and go
    // on to their next attempt.
    if (!slip)
        return {};
    return {slip->mistake, slip->explanation};
}

// Takes the true equalities first, by what is wrong with their shape, and leaves the false ones to
// the catalogue. Once the unknown stands alone on one side, what matters is the other side.
Diagnosis diagnoseIsolation(const LineContext &c, const ParsedLine &pupil, const ParsedLine &expected)
{
    // The expressed unknown alone: coefficient 1, no constant and no other unknown. Both sides of
    // the pupil's line are compared with it.
    const LinearForm alone = roleForm(c, 0, 0, 1);
    if (!pupil.equation) {
        // The expression alone: the line's value minus the unknown, with "x=" forgotten.
        const LinearForm expression{alone.constant - expected.value.constant, alone.x - expected.value.x,
                                    alone.y - expected.value.y};
        // With "x=57+14y" expected, the line's value is x-14y-57, and x minus that is 57+14y: the
        // right expression without its "x=".
        if (pupil.value == expression)
            return {Mistake::LeftSideForgotten,
                    "Votre expression est juste, mais il manque " + quoted(c.v + "=") +
                        " devant : cette ligne dit ce que vaut " + c.v + "."};
        return {};
    }
    // Either side will do: "57+14y=x" counts as isolated.
    const bool leftAlone = pupil.left == alone;
    const bool rightAlone = pupil.right == alone;
    // "-x=57+14y": a true equality, with the opposite of the unknown alone.
    if ((pupil.left == -alone || pupil.right == -alone) && equalUpToSign(pupil.value, expected.value))
        return slip(Mistake::OppositeIsolated,
                    "Votre égalité est juste, mais elle donne -" + c.v + " et non " + c.v +
                        " : changez le signe de chaque terme, des deux côtés du signe =.");
    if (!leftAlone && !rightAlone) {
        // The chosen equation copied or rearranged: true, but nothing isolated.
        if (equalUpToSign(pupil.value, expected.value))
            return slip(Mistake::NotIsolated,
                        "Votre égalité est juste, mais " + c.v + " n'est pas seul d'un côté du signe = : "
                        "écrivez " + quoted(c.v + "=") + " suivi de l'expression en " + c.w + ".");
        return {};
    }
    // The side that should hold the expression, whichever way round the pupil wrote the equality.
    const LinearForm side = leftAlone ? pupil.right : pupil.left;
    if (!(side == roleForm(c, side.constant, c.choice.isoy ? side.x : side.y, 0)))
        return {}; // the expressed unknown on both sides
    // Up to sign, because swapping the two sides changes the sign of the whole value. The line is
    // then right and its writing alone is explained.
    if (equalUpToSign(pupil.value, expected.value))
        return sameValue(c, 0, pupil, expected);
    // The unknown is alone but the expression is false: the "isolement" rule looks for the slip,
    // from the chosen equation alone.
    return catalogueSlip(c, 0, c.pupil, sourcesFor(c), {"isolement"});
}

// The left side right, the other equation's constant on the right with the other sign.
Diagnosis otherConstantSign(const LineContext &c, const ParsedLine &pupil, const ParsedLine &expected)
{
    // Both sides are compared exactly, not up to sign: the left must be the expected one and the
    // right exactly the opposite constant. With 9 expected on the right, this catches -9.
    const std::int64_t w = c.a.w;
    // A constant of 0 has no other sign: without this test, a line with the right constant would
    // match.
    if (w == 0 || pupil.left != expected.left || pupil.right != LinearForm{-w, 0, 0} ||
        expected.right != LinearForm{w, 0, 0})
        return {};
    return slip(Mistake::OtherConstantSignChanged,
                "Le nombre à droite du signe = est celui de " + equationName(c.choice, false) +
                    ", " + decimalText(static_cast<int>(w)) + " : recopiez-le avec son signe.");
}

Diagnosis diagnoseSubstitution(const LineContext &c, const ParsedLine &pupil,
                               const ParsedLine &expected)
{
    // Without an "=" there are no two sides to compare: nothing is said here, and diagnoseWritten
    // still tries oneCharacterAway.
    if (!pupil.equation)
        return {};
    // A true line is settled first, so the tests below deal with false lines alone.
    if (equalUpToSign(pupil.value, expected.value))
        return sameValue(c, 0, pupil, expected);
    // This test asks for an exact left side, so it goes before the broader rules of the catalogue.
    if (const Diagnosis d = otherConstantSign(c, pupil, expected); d.mistake != Mistake::Unknown)
        return d;
    // Put back where it came from, the expression cancels out: 0=0.
    if (pupil.value == LinearForm{} && pupil.groups > 0)
        return slip(Mistake::SubstitutedIntoSameEquation,
                    "L'expression vient de " + equationName(c.choice, true) +
                        " : remplacez " + c.v + " dans l'autre, " + equationName(c.choice, false) + ".");
    // The expression for the other unknown or without its parentheses, then
    // the number before the parenthesis lost, or multiplying the right side too.
    return catalogueSlip(c, 0, c.pupil, sourcesFor(c), {"substitution", "facteur-perdu", "un-seul-membre"});
}

Diagnosis diagnoseExpansion(const LineContext &c, const ParsedLine &pupil, const ParsedLine &expected)
{
    if (!pupil.equation)
        return {};
    if (equalUpToSign(pupil.value, expected.value))
        return sameValue(c, 0, pupil, expected);
    // Read before the slips of the products: its left side is the expected one.
    if (const Diagnosis d = otherConstantSign(c, pupil, expected); d.mistake != Mistake::Unknown)
        return d;
    // Read once for both calls below: each source is a line rebuilt and parsed again.
    const std::vector<SlipSource> sources = sourcesFor(c);
    // These two rules get the first word; the next ones are asked when neither finds anything.
    if (const Diagnosis d = catalogueSlip(c, 0, c.pupil, sources, {"premier-terme-seul", "signe-developpement"});
        d.mistake != Mistake::Unknown)
        return d;
    return catalogueSlip(c, 0, c.pupil, sources, {"produit-faux", "facteur-perdu", "un-seul-membre"});
}

// A field that holds one number, or a sum left to compute.
std::optional<std::int64_t> numberOf(const std::optional<ParsedLine> &parsed)
{
    // A sum counts as the number it makes: "16+35" gives 51. An equation, or a text where an
    // unknown is left, gives nothing.
    if (!parsed || parsed->equation || !parsed->value.isConstant())
        return std::nullopt;
    return parsed->value.constant;
}

// The last resort for a single number. The callers have already taken out the right value, so 0 is
// not mistaken here for its own opposite.
Diagnosis wrongNumber(std::int64_t pupil, std::int64_t right)
{
    if (pupil == -right)
        return slip(Mistake::SignError, "Le nombre n'a pas le bon signe.");
    // Tested after the sign: for a right value of 1, -1 is a sign error even though the two
    // numbers are close.
    if (close(pupil, right))
        return slip(Mistake::ArithmeticSlip, "Le calcul est presque juste : refaites-le.");
    return {};
}

// dividend:divisor, each part one number, possibly in parentheses.
std::optional<std::pair<std::int64_t, std::int64_t>> division(const std::string &text)
{
    const std::size_t colon = text.find(':');
    // Exactly one ":" is accepted: "12:(-4)" gives 12 and -4, while "12:4:2" gives nothing.
    if (colon == std::string::npos || text.find(':', colon + 1) != std::string::npos)
        return std::nullopt;
    const auto dividend = numberOf(parseLinearLine(text.substr(0, colon)));
    const auto divisor = numberOf(parseLinearLine(text.substr(colon + 1)));
    if (!dividend || !divisor)
        return std::nullopt;
    return std::pair{*dividend, *divisor};
}

// The reduced line gives both numbers: the constant is the dividend and the coefficient the
// divisor. From 17x=51, the expected field is 51:17.
Diagnosis diagnoseDivision(const LineContext &c, const std::string &text)
{
    const std::int64_t a = c.state.redcst;
    const std::int64_t b = c.state.redcoef;
    const auto parts = division(text);
    // No division was written: a single number can still be the quotient worked out too early, or
    // the product of the two numbers.
    if (!parts) {
        const auto value = numberOf(parseLinearLine(text));
        // The systems are drawn with whole solutions, so the integer division loses nothing: 51:17
        // written "3" is right, but one line early.
        if (value && *value == a / b)
            return otherForm(c, 0, Mistake::AlreadyComputed);
        if (value && *value == a * b)
            return catalogueSlip(c, 0, text, sourcesFor(c), {"division"});
        return {};
    }
    const auto [dividend, divisor] = *parts;
    // Both signs changed: the same quotient, from the same numbers.
    if (dividend == -a && divisor == -b)
        return otherForm(c, 0, Mistake::OtherOrder);
    // One sign changed gives the opposite quotient. Both signs changed was settled just above, as
    // another form of the right line.
    if ((dividend == -a && divisor == b) || (dividend == a && divisor == -b))
        return slip(Mistake::SignError, "Un des deux nombres n'a pas le bon signe.");
    if (const Diagnosis d = catalogueSlip(c, 0, text, sourcesFor(c), {"division"}); d.mistake != Mistake::Unknown)
        return d;
    // The right dividend over another number, as in "51:12" for 51:17. A divisor of 0 is left out
    // and gets no explanation.
    if (dividend == a && divisor != 0 && divisor != b)
        return slip(Mistake::DivisionByOtherCoefficient,
                    "On divise par le coefficient de " + c.w + " de la ligne précédente, pas par " +
                        decimalText(static_cast<int>(divisor)) + ".");
    return {};
}

// The first value from the reduced line redcoef·w = redcst, divided otherwise.
Diagnosis divisionSlips(const LineContext &c, std::int64_t value)
{
    const std::int64_t a = c.state.redcst;
    const std::int64_t b = c.state.redcoef;
    // With a coefficient of 1 or -1, dividing, multiplying and copying the constant give the same
    // number up to its sign, so nothing can be told apart. The right value and its two neighbours
    // are left to the caller.
    if (isUnit(static_cast<int>(b)) || value == a / b || oneAway(value, a / b))
        return {};
    // The constant copied as it is: from 17x=51, the value 51.
    if (value == a)
        return catalogueSlip(c, 0, decimalText(static_cast<int>(value)), sourcesFor(c), {"division"});
    // Multiplied in place of divided: from 3x=12, the value 36.
    if (value == a * b)
        return catalogueSlip(c, 0, decimalText(static_cast<int>(value)), sourcesFor(c), {"division"});
    // The numbers the pupil divided by instead: a term's coefficient before they were collected,
    // the factor before the parenthesis, the expression's coefficient.
    const std::int64_t qm = static_cast<std::int64_t>(c.a.q) * c.state.exprcoef;
    for (const std::int64_t d : {static_cast<std::int64_t>(c.a.p), qm, static_cast<std::int64_t>(c.a.q),
                                 static_cast<std::int64_t>(c.state.exprcoef)}) {
        // Zero is tested first because the remainder just after would be undefined for it. Units,
        // the right divisor and its opposite prove nothing, and a number that does not divide the
        // constant exactly is passed over.
        if (d == 0 || isUnit(static_cast<int>(d)) || d == b || d == -b || a % d != 0 || value != a / d)
            continue;
        // From 17x=51, the value 17 is explained as 51 divided by 3 if 3 is among the numbers
        // tried. The first that fits is the one named.
        return slip(Mistake::DivisionByOtherCoefficient,
                    "Votre nombre est le quotient de " + decimalText(static_cast<int>(a)) + " par " +
                        decimalText(static_cast<int>(d)) + " : on divise par le coefficient de " + c.w +
                        ", " + decimalText(static_cast<int>(b)) + ".");
    }
    return {};
}

// Serves the first value and the second: right is the value asked for, other the other unknown's,
// named by otherLetter. The precise slips are tried before the general remarks of wrongNumber.
Diagnosis diagnoseValue(const LineContext &c, const std::string &text, std::int64_t right,
                        std::int64_t other, const std::string &otherLetter)
{
    const auto parts = division(text);
    // A division written upside down, such as "17:51", is caught before the field is read as one
    // number. When the two numbers are equal, swapping them changes nothing, hence the test that
    // they differ.
    if (c.line == CorrectionStep::FirstValue && parts && c.state.redcoef != c.state.redcst &&
        parts->first == c.state.redcoef && parts->second == c.state.redcst)
        return catalogueSlip(c, 0, text, sourcesFor(c), {"division"});
    const auto parsed = parseLinearLine(text);
    const auto value = numberOf(parsed);
    if (!value)
        return {};
    // The number is right, yet the field was refused, so what is left to explain is the way it is
    // written, such as a sum not worked out.
    if (*value == right)
        return sameValue(c, 0, *parsed, *parseLinearLine(decimalText(static_cast<int>(right))));
    if (*value == -right)
        return slip(Mistake::SignError, "Le nombre n'a pas le bon signe.");
    // The first value's line asks for it before the other is found: said from the values alone.
    if (c.line == CorrectionStep::FirstValue && *value == other)
        return slip(Mistake::OtherUnknownValue,
                    "C'est la valeur de " + otherLetter + " : cette ligne demande celle de " +
                        (otherLetter == "x" ? "y" : "x") + ".");
    // Comes after the sign test: the opposite of the right value is called a sign error before the
    // catalogue is asked.
    if (c.line == CorrectionStep::SecondValue) {
        // The other value copied, the product's sign changed, the sum done first.
        if (const Diagnosis d =
                catalogueSlip(c, 0, text, sourcesFor(c), {"autre-valeur", "signe-produit", "somme-avant-produit"});
            d.mistake != Mistake::Unknown)
            return d;
    }
    if (c.line == CorrectionStep::FirstValue) {
        if (const Diagnosis d = divisionSlips(c, *value); d.mistake != Mistake::Unknown)
            return d;
    }
    return wrongNumber(*value, right);
}

Diagnosis diagnosePair(const LineContext &c, const std::string &text)
{
    // The shortest pair, such as "(3;5)", has five characters.
    if (text.size() < 5 || text.front() != '(' || text.back() != ')')
        return {};
    const std::string inside = text.substr(1, text.size() - 2);
    const std::size_t semicolon = inside.find(';');
    if (semicolon == std::string::npos)
        return {};
    const auto first = parseLinearLine(inside.substr(0, semicolon));
    const auto second = parseLinearLine(inside.substr(semicolon + 1));
    const auto x = numberOf(first);
    const auto y = numberOf(second);
    if (!x || !y)
        return {};
    const std::int64_t solx = c.state.solx;
    const std::int64_t soly = c.state.soly;
    // Right values in a refused field: the writing is at fault, and what was written for nothing
    // is looked for first.
    if (*x == solx && *y == soly) {
        if (const auto found = redundantWriting(c.pupil); !found.empty())
            return redundantDiagnosis(c, found);
        // Two plain numbers make two terms in all. "(1+2;5)" makes three, so it counts as not
        // reduced.
        const bool computed = first->computations + second->computations > 0 ||
                              first->terms + second->terms > 2;
        return otherForm(c, 0, computed ? Mistake::NotReduced : Mistake::OtherOrder);
    }
    // Must come before the signs: for the solution (3;-3), the pair "(-3;3)" is both reversed and
    // wrong in both signs, and it is read as reversed.
    if (*x == soly && *y == solx)
        return slip(Mistake::PairReversed, "Le couple donne d'abord la valeur de x, puis celle de y.");
    // Zero is its own opposite: without this test, a right 0 would be reported as having the wrong
    // sign.
    const bool xOpposite = solx != 0 && *x == -solx;
    const bool yOpposite = soly != 0 && *y == -soly;
    if (xOpposite && yOpposite)
        return slip(Mistake::SignError, "Les deux valeurs n'ont pas le bon signe.");
    // One sign is said to be wrong when the other value is exactly right; a pair with two
    // different mistakes goes on.
    if ((xOpposite && *y == soly) || (yOpposite && *x == solx))
        return slip(Mistake::SignError, std::string("La valeur de ") + (xOpposite ? "x" : "y") +
                                            " n'a pas le bon signe.");
    // Needs one value exactly right, so that the message can say which one to copy again.
    if ((*x == solx && close(*y, soly)) || (*y == soly && close(*x, solx)))
        return slip(Mistake::ArithmeticSlip,
                    std::string("La valeur de ") + (*x == solx ? "y" : "x") +
                        " n'est pas celle trouvée plus haut : recopiez-la.");
    return {};
}

// Sends the field to the reading its line needs. c.pupil must already hold the same text: the
// lines with equations take it from there.
Diagnosis diagnoseField(const LineContext &c, int field, const std::string &text)
{
    const std::string &right = c.expected[static_cast<std::size_t>(field)];
    switch (c.line) {
    case CorrectionStep::Isolation:
    case CorrectionStep::Substitution:
    case CorrectionStep::Expansion: {
        const auto pupil = parseLinearLine(text);
        const auto expected = parseLinearLine(right);
        // A text that cannot be read as a linear line ends here with Unknown, which lets
        // oneCharacterAway look at its parentheses.
        if (!pupil || !expected)
            return {};
        if (c.line == CorrectionStep::Isolation)
            return diagnoseIsolation(c, *pupil, *expected);
        if (c.line == CorrectionStep::Substitution)
            return diagnoseSubstitution(c, *pupil, *expected);
        return diagnoseExpansion(c, *pupil, *expected);
    }
    case CorrectionStep::Collection:
        if (field == 0) {
            // The leading form: nothing for 1, "-" for -1.
            const auto coefficientText = [](const std::string &t) {
                // A number is needed to compare and to write the value, so the leading form is
                // turned into one: empty gives 1 and "-" gives -1.
                return t.empty() ? std::string("1") : t == "-" ? std::string("-1") : t;
            };
            const auto pupil = parseLinearLine(coefficientText(text));
            const auto value = numberOf(pupil);
            if (!value)
                return {};
            const std::int64_t r = c.state.redcoef;
            // Same value but refused: "20-3" for 17, for instance, is a matter of writing.
            if (*value == r)
                return sameValue(c, field, *pupil, *parseLinearLine(coefficientText(right)));
            // Asked before the plain sign test, so that a wrong sign in the collecting gets its
            // own explanation when the rule recognises it.
            if (const Diagnosis d = catalogueSlip(c, field, text, sourcesFor(c), {"signe-regroupement"});
                d.mistake != Mistake::Unknown)
                return d;
            // Settled before the forgotten term, so that the opposite of the right coefficient is
            // called a sign error and not explained another way.
            if (*value == -r)
                return wrongNumber(*value, r);
            if (const Diagnosis d = catalogueSlip(c, field, text, sourcesFor(c), {"terme-oublie"});
                d.mistake != Mistake::Unknown)
                return d;
            if (const Diagnosis d = catalogueSlip(c, field, text, sourcesFor(c), {"coefficients-multiplies"});
                d.mistake != Mistake::Unknown)
                return d;
            // No rule fits: what can still be said is that the number is close to the right one.
            return wrongNumber(*value, r);
        } else {
            const auto pupil = parseLinearLine(text);
            const auto value = numberOf(pupil);
            if (!value)
                return {};
            if (*value == c.state.redcst)
                return sameValue(c, field, *pupil, *parseLinearLine(right));
            // The same order as for the coefficient: the slip of the step, the opposite number,
            // the forgotten term, then the close value.
            if (const Diagnosis d = catalogueSlip(c, field, text, sourcesFor(c), {"signe-transpose"});
                d.mistake != Mistake::Unknown)
                return d;
            if (*value == -c.state.redcst)
                return wrongNumber(*value, c.state.redcst);
            if (const Diagnosis d = catalogueSlip(c, field, text, sourcesFor(c), {"terme-oublie"});
                d.mistake != Mistake::Unknown)
                return d;
            return wrongNumber(*value, c.state.redcst);
        }
    case CorrectionStep::Reduction: {
        // The fields of the reduction are the coefficient, then the constant, each one finished
        // number.
        const std::int64_t rightValue = field == 0 ? c.state.redcoef : c.state.redcst;
        // The collection line's leading form, copied where the digit is wanted.
        if (field == 0 && ((text.empty() && rightValue == 1) || (text == "-" && rightValue == -1)))
            return {Mistake::OtherOrder,
                    sentences(rightButWritten(c), {"sur cette ligne, le coefficient s'écrit avec son chiffre"})};
        const auto pupil = parseLinearLine(text);
        const auto value = numberOf(pupil);
        if (!value)
            return {};
        if (*value == rightValue)
            return sameValue(c, field, *pupil, *parseLinearLine(right));
        // Asked for the constant alone, and not for its opposite, which wrongNumber calls a sign
        // error.
        if (field == 1 && *value != -rightValue)
            if (const Diagnosis d = catalogueSlip(c, field, text, sourcesFor(c), {"terme-oublie"});
                d.mistake != Mistake::Unknown)
                return d;
        return wrongNumber(*value, rightValue);
    }
    case CorrectionStep::Division:
        return diagnoseDivision(c, text);
    case CorrectionStep::FirstValue:
        // The first value is the remaining unknown's, so the expressed one is the other value
        // here. The second value's line passes them the other way round.
        return diagnoseValue(c, text, remainingUnknownValue(c.state),
                             expressedUnknownValue(c.state), c.v);
    case CorrectionStep::SecondValue:
        return diagnoseValue(c, text, expressedUnknownValue(c.state),
                             remainingUnknownValue(c.state), c.w);
    case CorrectionStep::BackSubstitution: {
        // The stem copied with its first number's sign changed.
        const std::string &stem = c.expected[0];
        // The rest of the text must match exactly: for the stem "-5+3", it is "5+3" that is
        // recognised; for "57+14", it is "-57+14". A stem that starts with 0 or -0 is left out,
        // since zero has no sign to change.
        const bool signChanged = stem.size() > 1 && stem[0] != '0' && stem.rfind("-0", 0) != 0 &&
                                 ((stem[0] == '-' && text == stem.substr(1)) || text == "-" + stem);
        if (signChanged)
            return slip(Mistake::SignError, "La case recopie le début de l'expression tel qu'il est "
                                            "écrit plus haut : revoyez le signe du premier nombre.");
        return {};
    }
    case CorrectionStep::SolutionPair:
        return diagnosePair(c, text);
    }
    return {};
}

// "Votre expression est juste", "Votre équation est juste", ...
std::string rightSubject(const LineContext &c)
{
    // Keeps what stands before " ;". If the text has none, find gives npos and the whole of it is
    // kept.
    const std::string opening = rightButWritten(c);
    return opening.substr(0, opening.find(" ;"));
}

// A candidate text that is the right line, in its text or its value.
bool rightLine(const LineContext &c, int field, const std::string &candidate)
{
    const std::string &right = c.expected[static_cast<std::size_t>(field)];
    if (candidate == right)
        return true;
    // These two lines are compared by their text alone, already done above: reading their value is
    // left out.
    if (c.line == CorrectionStep::SolutionPair || c.line == CorrectionStep::BackSubstitution)
        return false;
    const auto pupil = parseLinearLine(candidate);
    const auto expected = parseLinearLine(right);
    // An equation may not stand for an expression, nor the reverse. Equations are equal up to
    // sign, so their sides may be swapped; expressions must have exactly the same value.
    return pupil && expected && pupil->equation == expected->equation &&
           (pupil->equation ? equalUpToSign(pupil->value, expected->value) : pupil->value == expected->value);
}

// Parentheses that do not go in pairs, and a letter dropped from a term: a
// line one character away from the right one.
Diagnosis oneCharacterAway(const LineContext &c, int field, const std::string &text)
{
    // Only the totals are compared: as many "(" as ")" goes on to the dropped letter, whatever
    // their order.
    const auto opens = std::count(text.begin(), text.end(), '(');
    const auto closes = std::count(text.begin(), text.end(), ')');
    // Said only of a line that one parenthesis more or less makes readable.
    bool readable = false;
    if (opens > closes) {
        // Tries the missing ")" at each place, the end included, hence "<=". The first place that
        // gives the right line stops the search, and the pupil is told that the rest is right.
        for (std::size_t at = 0; at <= text.size(); ++at) {
            const std::string closed = text.substr(0, at) + ")" + text.substr(at);
            if (rightLine(c, field, closed))
                return {Mistake::UnbalancedParentheses,
                        rightSubject(c) + ", mais une parenthèse ouverte n'est pas refermée : ajoutez " +
                            quoted(")") + " à sa place."};
            // Remembers that some place makes the line readable, for the general message given
            // when none makes it right.
            readable = readable || parseLinearLine(closed).has_value();
        }
        if (readable)
            return {Mistake::UnbalancedParentheses, "Une parenthèse ouverte n'est pas refermée : chaque " +
                                                        quoted("(") + " va avec une " + quoted(")") + "."};
        return {};
    }
    if (closes > opens) {
        // Takes out one ")" at a time. Here the result is tested for being readable, not for being
        // right, so the message says nothing of the rest of the line.
        for (std::size_t at = text.find(')'); at != std::string::npos; at = text.find(')', at + 1))
            readable = readable || parseLinearLine(text.substr(0, at) + text.substr(at + 1)).has_value();
        if (readable)
            return {Mistake::UnbalancedParentheses,
                    "Une parenthèse est fermée sans avoir été ouverte : chaque " + quoted(")") +
                        " va avec une " + quoted("(") + "."};
        return {};
    }
    // A dropped letter is looked for on these three lines alone, whose fields hold an expression
    // or an equation with its unknowns.
    if (c.line != CorrectionStep::Isolation && c.line != CorrectionStep::Substitution &&
        c.line != CorrectionStep::Expansion)
        return {};
    return catalogueSlip(c, field, text, sourcesFor(c), {"lettre-oubliee"});
}

// The field as written, once what was typed is read: its presentation, then
// its slips.
Diagnosis diagnoseWritten(LineContext &c, int field, std::string_view text, const std::vector<TypingNote> &typing)
{
    // From here on, the tidied text is the one compared. The remarks on the typing go before those
    // on the presentation, in the order the pupil should read them.
    Presented presented = presentation(c, field, text);
    if (!typing.empty()) {
        std::vector<Mistake> fixes;
        for (const TypingNote &note : typing)
            fixes.push_back(note.mistake);
        for (const Mistake fix : presented.fixes)
            fixes.push_back(fix);
        presented.fixes = fixes;
        presented.typing = typing;
    }
    // The tidied text is the expected one and something had to be tidied: the writing was the
    // whole mistake, and no slip is looked for.
    if (presented.text == c.expected[static_cast<std::size_t>(field)] && !presented.fixes.empty())
        return presentationDiagnosis(c, field, presented);
    // Must be set before diagnoseField, whose readings of the first lines and of the pair use it.
    c.pupil = presented.text;
    Diagnosis d = diagnoseField(c, field, presented.text);
    // Tried last, when no slip of the method explains the field.
    if (d.mistake == Mistake::Unknown)
        d = oneCharacterAway(c, field, presented.text);
    if (typing.empty())
        return d;
    std::string notes;
    for (const TypingNote &note : typing)
        notes += (notes.empty() ? "" : " ") + note.explanation;
    // Without a slip, the first typing note gives the mistake and all the notes make the text.
    // With one, the slip gives the mistake and the notes follow its explanation.
    if (d.mistake == Mistake::Unknown)
        return {typing.front().mistake, notes};
    return {d.mistake, d.explanation + " " + notes};
}

// For a field whose typing has at least one note: the first is read without a test. An empty field
// and one of blanks are settled at once; otherwise the diagnosis works on what the pupil seems to
// have meant.
Diagnosis typingDiagnosis(LineContext &c, int field, const TypingReading &typing)
{
    const TypingNote &first = typing.notes.front();
    if (first.mistake == Mistake::EmptyField) {
        // The collection's coefficient left empty is 1, and the reduction's too.
        const bool coefficient = (c.line == CorrectionStep::Collection || c.line == CorrectionStep::Reduction) &&
                                 field == 0;
        if (coefficient) {
            // Only what the empty text says as a leading form: a coefficient 1 is no slip's result.
            const Diagnosis d = diagnoseWritten(c, field, "", {});
            // For a reduction where 1 is expected, the empty field is right in the collection's
            // writing, and that is what is said. Other results are dropped, since the pupil wrote
            // no number to explain.
            if (kindOf(d.mistake) == MistakeKind::OtherForm)
                return d;
            // The collection takes an empty field for 1, so a refusal means that 1 is not the
            // coefficient. The reduction falls through to the plain remark on the empty field.
            if (c.line == CorrectionStep::Collection)
                return {Mistake::EmptyField, "La case est vide, ce qui veut dire le coefficient 1 : ce n'est pas "
                                             "celui qu'on trouve en regroupant les termes en " + c.w + "."};
        }
        return {first.mistake, first.explanation};
    }
    // There is nothing to read, so no slip is looked for.
    if (first.mistake == Mistake::OnlyBlanks)
        return {first.mistake, first.explanation};
    // The cleaned text serves when the whole of the typing could be cleaned; failing that, the
    // likeliest reading.
    const std::string meant = typing.allCleaned() ? typing.cleaned : likelyMeant(typing);
    if (!typing.has(Mistake::AzertyDigits))
        return diagnoseWritten(c, field, meant, typing.notes);
    // Without Shift, "(" and "-" are also the keys of 5 and 6: the line may be
    // right with some of them read so, and no slip is read into a guess.
    std::vector<std::size_t> ambiguous;
    // Notes where these characters stand, so that each can be read as itself or as its digit.
    for (std::size_t at = 0; at < meant.size(); ++at)
        if (meant[at] == '(' || meant[at] == '-')
            ambiguous.push_back(at);
    // Each such character doubles the readings: ten make 1024, and a longer list is not tried.
    if (ambiguous.size() <= 10) {
        // Each number is one reading: bit i says whether the i-th character becomes its digit.
        // Reading 0 changes nothing, and two such characters give four readings.
        for (unsigned read = 0; read < (1u << ambiguous.size()); ++read) {
            std::string candidate = meant;
            for (std::size_t i = 0; i < ambiguous.size(); ++i)
                if (read & (1u << i))
                    candidate[ambiguous[i]] = candidate[ambiguous[i]] == '(' ? '5' : '6';
            // A reading is kept when its tidied text is exactly the expected one; close is not
            // enough, since the digits are guesses.
            if (presentation(c, field, candidate).text == c.expected[static_cast<std::size_t>(field)])
                return diagnoseWritten(c, field, candidate, typing.notes);
        }
    }
    // No reading gives the right line: the pupil gets the typing notes and no word on the
    // mathematics.
    std::string notes;
    for (const TypingNote &note : typing.notes)
        notes += (notes.empty() ? "" : " ") + note.explanation;
    return {first.mistake, notes};
}

} // namespace

Diagnosis diagnoseLine(const ExerciseState &system, Choice choice, CorrectionStep line,
                       std::span<const std::string> fields, std::string_view expression)
{
    // Works on the state that walked returns for this choice, so the caller's stays as it was. The
    // fields left empty here are filled below and, for the pupil's text, in diagnoseWritten.
    LineContext c{walked(system, choice), choice, {}, line, letter(expressedLetter(choice)),
                  letter(remainingLetter(choice)), {}, {}, std::string(expression)};
    // Comes after the context is built because it reads the state stored there.
    c.a = argumentsByChoice(c.state, choice.equation);
    // A separate copy for expectedFields, so that c.state stays as the diagnosis needs it.
    ExerciseState lines = c.state;
    c.expected = expectedFields(lines, choice, line, expression);
    // The field the check stopped at: a later one was not compared.
    for (std::size_t field = 0; field < c.expected.size() && field < fields.size(); ++field) {
        // Fields that match are passed over; the first that differs returns from the loop, so one
        // refusal gives one explanation.
        if (fields[field] == c.expected[field])
            continue;
        const int index = static_cast<int>(field);
        // Nothing longer than a line of the exercise is worth reading.
        if (fields[field].size() > maxParsedLength)
            return {};
        // How the text was typed is read before what it says: stray characters would otherwise
        // keep the line from being read.
        const TypingReading typing = readTyping(fields[field]);
        if (!typing.empty())
            return typingDiagnosis(c, index, typing);
        return diagnoseWritten(c, index, fields[field], {});
    }
    // Reached when no compared field differs from the expected text: there is nothing to explain.
    return {};
}

} // namespace trevane
