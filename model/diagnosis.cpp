// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Why a refused line is wrong: presentation, another form of the right
// line, or a classic slip of the method.

#include "diagnosis.h"

#include "answer_formats.h"
#include "drill.h"
#include "help_support.h"
#include "linear_form.h"
#include "number_text.h"

#include <cassert>
#include <string>
#include <utility>

namespace trevane {

using namespace help_support;

namespace {

// What the diagnosis knows of the line: the exercise with its derived values,
// the roles and letters of the choice, and the expected texts.
struct LineContext {
    ExerciseState state;
    Choice choice;
    ChoiceArguments a;
    CorrectionStep line;
    std::string v; // the expressed unknown's letter
    std::string w; // the remaining unknown's letter
    // One text for each field of the line, indexed by field number; a refused field is judged
    // against the entry at its own index.
    std::vector<std::string> expected;
    // The refused field's text, its presentation put right.
    std::string pupil;
};

// A form in the roles' terms: constant, coefficient of the remaining unknown,
// coefficient of the expressed one.
LinearForm roleForm(const LineContext &c, std::int64_t constant, std::int64_t remaining,
                    std::int64_t expressed)
{
    // LinearForm takes the constant, then x, then y, so the two roles swap places with isoy. With
    // isoy false, roleForm(c, 1, 2, 0) gives {1, 0, 2}, that is 1+2y, x being the expressed
    // letter.
    return c.choice.isoy ? LinearForm{constant, remaining, expressed}
                         : LinearForm{constant, expressed, remaining};
}

// How many times from was replaced.
int replace(std::string &text, std::string_view from, std::string_view to)
{
    int count = 0;
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
        ++count;
    }
    return count;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The pupil's text with what is only presentation put right, and which
// kinds of presentation were put right, in the order they were found.
struct Presented {
    std::string text;
    // Holds each kind once, first found first: the front entry becomes the diagnosis's mistake and
    // the others add sentences to the message.
    std::vector<Mistake> fixes;
    void note(Mistake mistake)
    {
        for (const Mistake fix : fixes)
            if (fix == mistake)
                return;
        fixes.push_back(mistake);
    }
};

// The label written before a field, which the pupil need not write again.
std::string labelBefore(const LineContext &c, int field)
{
    // Collection and Reduction have two fields: the coefficient, field 0, has no label in front,
    // while the constant, field 1, follows the remaining letter and "=". presentationClause relies
    // on the empty result to tell the two apart.
    switch (c.line) {
    case CorrectionStep::Collection:
    case CorrectionStep::Reduction:
        return field == 1 ? c.w + "=" : std::string();
    case CorrectionStep::Division:
    case CorrectionStep::FirstValue:
        return c.w + "=";
    case CorrectionStep::BackSubstitution:
    case CorrectionStep::SecondValue:
        return c.v + "=";
    default:
        return {};
    }
}

// The letter written after a field.
std::string letterAfter(const LineContext &c, int field)
{
    const bool coefficient = (c.line == CorrectionStep::Collection ||
                              c.line == CorrectionStep::Reduction) && field == 0;
    // || binds tighter than ?:, so the letter comes back for a coefficient field or for the
    // back-substitution line, and an empty string for the rest.
    return coefficient || c.line == CorrectionStep::BackSubstitution ? c.w : std::string();
}

// Normalises in a fixed order: blanks and capitals go first because the label and letter tests
// that follow compare exact lower-case text. It does not judge the answer; diagnoseLine compares
// the result with the expected text and passes it on when they still differ. "Y = 3" on a line
// labelled "y=" becomes "3" with Blanks, UpperCaseUnknown and LeftSideRepeated noted.
Presented presentation(const LineContext &c, int field, std::string_view pupil)
{
    Presented p{std::string(pupil), {}};
    std::string &t = p.text;
    // Blanks, the no-break ones of a French keyboard too.
    for (const std::string_view blankCharacter : {" ", "\t", "\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89"})
        if (replace(t, blankCharacter, ""))
            p.note(Mistake::Blanks);
    // Added rather than joined by ||, which would stop after a replaced X and leave Y in capitals.
    if (replace(t, "X", "x") + replace(t, "Y", "y") > 0)
        p.note(Mistake::UpperCaseUnknown);
    const std::string label = labelBefore(c, field);
    // The text must be longer than the label, so a field holding just "y=" is kept as it is
    // instead of becoming an empty answer.
    if (!label.empty() && t.size() > label.size() && t.compare(0, label.size(), label) == 0) {
        t.erase(0, label.size());
        p.note(Mistake::LeftSideRepeated);
    }
    const std::string after = letterAfter(c, field);
    if (!after.empty()) {
        bool dropped = false;
        // Equal length is accepted here: a lone "y" in the collection's coefficient field becomes
        // empty, which is how a coefficient 1 is written there.
        if (t.size() >= after.size() && t.compare(t.size() - after.size(), after.size(), after) == 0) {
            t.erase(t.size() - after.size());
            dropped = true;
        }
        // The back-substitution line shows its own multiplication sign.
        for (const std::string_view sign : {"*", "\xC3\x97", "."}) {
            // Runs after the letter is gone, so "1+2*y" loses "y", then "*", and leaves "1+2".
            // Both removals count as one LeftSideRepeated.
            if (c.line == CorrectionStep::BackSubstitution && t.size() > sign.size() &&
                t.compare(t.size() - sign.size(), sign.size(), sign) == 0) {
                t.erase(t.size() - sign.size());
                dropped = true;
            }
        }
        if (dropped)
            p.note(Mistake::LeftSideRepeated);
    }
    if (c.line == CorrectionStep::SolutionPair) {
        // The sum makes all four replacements run. "(x=7;y=3)" becomes "(7;3)" here; without the
        // opening parenthesis the "x=" is left for the prefix test below.
        if (replace(t, "(x=", "(") + replace(t, ";y=", ";") + replace(t, ",y=", ",") +
                replace(t, ".y=", ".") > 0)
            p.note(Mistake::LeftSideRepeated);
        if (t.rfind("x=", 0) == 0) {
            t.erase(0, 2);
            p.note(Mistake::LeftSideRepeated);
        }
        if (t.find(';') == std::string::npos) {
            const std::size_t comma = t.find_first_of(",.");
            // A single comma or point can stand for the separator. "(7,3)" becomes "(7;3)", but
            // with two or more, as in "(1,5,2)", the place of the separator is unclear and the
            // text is kept.
            if (comma != std::string::npos && t.find_first_of(",.", comma + 1) == std::string::npos) {
                t[comma] = ';';
                p.note(Mistake::PairSeparator);
            }
        }
        // Parentheses are added when both are absent. A text with one of them, such as "(7;3", is
        // left alone, because wrapping it would give "((7;3)".
        if (!t.empty() && t.front() != '(' && t.back() != ')') {
            t = "(" + t + ")";
            p.note(Mistake::PairWithoutParentheses);
        }
        return p;
    }
    // A product sign before a letter or a parenthesis: 5*x, 5×(…), 5.x.
    for (const std::string_view sign : {"*", "\xC3\x97", "\xC2\xB7", "."}) {
        for (std::size_t at = t.find(sign); at != std::string::npos; at = t.find(sign, at)) {
            const std::size_t next = at + sign.size();
            const bool beforeFactor = next < t.size() && (t[next] == 'x' || t[next] == 'y' || t[next] == '(');
            // A sign goes when a digit or ")" stands before it and x, y or "(" after it:
            // "4*y+3×(1+2.y)" becomes "4y+3(1+2y)". Between two digits it stays, or "3*5" would
            // turn into 35 and "2.5" into 25.
            const bool afterFactor = at > 0 && (isDigit(t[at - 1]) || t[at - 1] == ')');
            if (beforeFactor && afterFactor) {
                t.erase(at, sign.size());
                p.note(Mistake::ProductSign);
            } else {
                at = next;
            }
        }
    }
    if (c.line == CorrectionStep::Division) {
        if (replace(t, "/", ":"))
            p.note(Mistake::DivisionSlash);
        const std::size_t colon = t.find(':');
        if (colon != std::string::npos && t.compare(colon, 2, ":-") == 0) {
            const std::string rest = t.substr(colon + 1);
            // Wraps a divisor made of a minus sign and digits alone: "30:-10" becomes "30:(-10)".
            // A bare "-" or anything after the digits leaves the text unchanged.
            if (rest.size() > 1 && rest.find_first_not_of("0123456789", 1) == std::string::npos) {
                t = t.substr(0, colon + 1) + "(" + rest + ")";
                p.note(Mistake::DivisorWithoutParentheses);
            }
        }
    }
    return p;
}

// Returns a clause without its period, which presentationDiagnosis adds. The eight kinds that
// presentation() notes each have a case; an empty result would break the caller, which reads the
// clause's first character.
std::string presentationClause(const LineContext &c, int field, Mistake mistake)
{
    switch (mistake) {
    case Mistake::Blanks:
        return "les espaces sont de trop";
    case Mistake::ProductSign:
        return "un produit devant une lettre ou une parenthèse s'écrit sans signe de multiplication";
    case Mistake::DivisionSlash:
        return "la division s'écrit avec " + quoted(":") + " et non avec " + quoted("/");
    case Mistake::UpperCaseUnknown:
        return "les inconnues s'écrivent en minuscules, x et y";
    case Mistake::PairSeparator:
        return "les deux valeurs se séparent par un point-virgule " + quoted(";");
    case Mistake::PairWithoutParentheses:
        return "le couple s'écrit entre parenthèses";
    case Mistake::DivisorWithoutParentheses:
        return "un diviseur négatif s'écrit entre parenthèses";
    case Mistake::LeftSideRepeated:
        if (c.line == CorrectionStep::SolutionPair)
            return "le couple s'écrit avec les nombres seuls, sans " + quoted("x=") + " ni " + quoted("y=");
        // Tested before the label, because this line has a label in front and also a letter and a
        // product sign after the field, and the message has to cover both.
        if (c.line == CorrectionStep::BackSubstitution)
            return "la case ne contient que le début de l'expression : " + quoted(c.v + "=") +
                   " et le produit par la valeur de " + c.w + " sont déjà écrits autour";
        if (labelBefore(c, field).empty())
            return "la lettre " + c.w + " est déjà écrite après la case : n'écrivez que le coefficient";
        return quoted(labelBefore(c, field)) + " est déjà écrit devant la case : n'écrivez que ce qui suit";
    default:
        return {};
    }
}

// p.fixes must not be empty: its first entry names the diagnosis.
Diagnosis presentationDiagnosis(const LineContext &c, int field, const Presented &p)
{
    // The first thing to put right after "mais", each other one a sentence of its own.
    std::string text = "C'est juste, mais";
    for (const Mistake fix : p.fixes) {
        std::string clause = presentationClause(c, field, fix);
        // Later clauses follow a period and take a capital. Blanks, then capitals, give "C'est
        // juste, mais les espaces sont de trop. Les inconnues s'écrivent en minuscules, x et y." A
        // clause that does not start with a to z is left as it is.
        if (text.back() == '.' && clause.front() >= 'a' && clause.front() <= 'z')
            clause.front() = static_cast<char>(clause.front() - 'a' + 'A');
        text += " " + clause + ".";
    }
    return {p.fixes.front(), text};
}

// What the line's form is, said when the pupil's text is right in another form.
std::string expectedForm(const LineContext &c, int field, Mistake mistake)
{
    switch (c.line) {
    case CorrectionStep::Isolation:
        return "écrivez " + quoted(c.v + "=") + ", puis le nombre seul, puis le terme en " + c.w + ".";
    case CorrectionStep::Substitution:
        if (mistake == Mistake::AlreadyComputed)
            return "gardez l'expression entre parenthèses : on les supprime à la ligne suivante.";
        return "recopiez l'équation dans son ordre, avec l'expression entre parenthèses à la place de " +
               c.v + ".";
    case CorrectionStep::Expansion:
        if (mistake == Mistake::AlreadyComputed)
            return "ne regroupez rien encore : cette ligne supprime seulement les parenthèses.";
        if (mistake == Mistake::NotReduced)
            return "effectuez les produits pour supprimer les parenthèses.";
        return "gardez les termes dans l'ordre de la ligne précédente.";
    case CorrectionStep::Collection:
        if (field == 0) {
            if (mistake == Mistake::NotReduced)
                return "effectuez le calcul du coefficient.";
            if (c.state.redcoef == 1)
                return "un coefficient 1 ne s'écrit pas : laissez la case vide.";
            if (c.state.redcoef == -1)
                return "un coefficient -1 s'écrit avec le signe - seul.";
            return "écrivez le coefficient seul, sans signe + ni zéro inutile.";
        }
        if (mistake == Mistake::AlreadyComputed)
            return "n'effectuez pas encore le calcul : écrivez le nombre de droite, puis le nombre "
                   "déplacé.";
        return "écrivez le nombre de droite, puis le nombre déplacé, sans autre calcul.";
    case CorrectionStep::Division:
        if (mistake == Mistake::AlreadyComputed)
            return "écrivez la division sans l'effectuer : elle se calcule à la ligne suivante.";
        return "divisez le nombre de droite par le coefficient de " + c.w +
               ", tels qu'ils sont écrits à la ligne précédente.";
    case CorrectionStep::SolutionPair:
        if (mistake == Mistake::NotReduced)
            return "effectuez les calculs.";
        return "écrivez les deux nombres seuls, sans signe + ni zéro inutile.";
    case CorrectionStep::Reduction:
    case CorrectionStep::FirstValue:
    case CorrectionStep::SecondValue:
    case CorrectionStep::BackSubstitution:
        if (mistake == Mistake::NotReduced)
            return "effectuez le calcul jusqu'au bout.";
        return "écrivez le nombre seul, sans signe + ni zéro inutile.";
    }
    return {};
}

Diagnosis otherForm(const LineContext &c, int field, Mistake mistake)
{
    return {mistake, "C'est juste, mais " + expectedForm(c, field, mistake)};
}

// Signs or zeros that change nothing: "++", "+-", a "+" that opens, a zero
// before a number or as a term of its own. The expected texts have none.
bool redundantWriting(std::string_view t)
{
    // Works on the characters, since the value does not change. "5+-2", "+5", "(+3;1)" and "05"
    // are caught; "10" and "3-(-2)" are not, as the 0 follows a digit and the minus signs are
    // split by a parenthesis.
    for (std::size_t i = 0; i < t.size(); ++i) {
        const bool sign = t[i] == '+' || t[i] == '-';
        const bool nextSign = i + 1 < t.size() && (t[i + 1] == '+' || t[i + 1] == '-');
        if (sign && nextSign)
            return true;
        const bool opens = i == 0 || t[i - 1] == '(' || t[i - 1] == '=' || t[i - 1] == ';' ||
                           t[i - 1] == ':';
        if (t[i] == '+' && opens)
            return true;
        const bool numberStarts = i == 0 || !isDigit(t[i - 1]);
        if (t[i] == '0' && numberStarts)
            return true; // 0 alone, or a zero before other digits
    }
    return false;
}

// Right, in another form: which one, from what the pupil's text still leaves
// to compute and how many terms it has beside the expected one.
Diagnosis sameValue(const LineContext &c, int field, const ParsedLine &pupil, const ParsedLine &expected)
{
    // Tested first because the counts below may match the expected line even when the writing has
    // a spare sign or zero.
    if (redundantWriting(c.pupil))
        return {Mistake::NotReduced, "C'est juste, mais simplifiez l'écriture : un seul signe entre "
                                     "deux termes, pas de + en tête, pas de zéro inutile."};
    const bool singleNumber = expected.terms == 1 && expected.value.isConstant() && !expected.equation;
    if (pupil.groups > expected.groups || pupil.computations > expected.computations ||
        (singleNumber && pupil.terms > 1))
        return otherForm(c, field, Mistake::NotReduced);
    // Fewer parentheses, computations or terms than expected means a step was taken early. If the
    // expected expansion is "4y+3+6y=33", "10y+3=33" has fewer terms and is AlreadyComputed, while
    // "3+6y+4y=33" passes both tests and is OtherOrder. "4y+3(1+2y)=33" was caught above by its
    // extra parenthesis.
    if (pupil.groups < expected.groups || pupil.computations < expected.computations ||
        pupil.terms < expected.terms)
        return otherForm(c, field, Mistake::AlreadyComputed);
    return otherForm(c, field, Mistake::OtherOrder);
}

// An equation is compared as one form, so exchanging its two sides negates it: both signs must
// count as the same line.
bool equalUpToSign(const LinearForm &a, const LinearForm &b)
{
    return a == b || a == -b;
}

// A value one or two away from the right one, or with one digit changed.
bool close(std::int64_t pupil, std::int64_t right)
{
    const std::int64_t difference = pupil - right;
    if (difference == 0)
        return false;
    if (difference >= -2 && difference <= 2)
        return true;
    const std::string a = std::to_string(pupil);
    const std::string b = std::to_string(right);
    // to_string keeps the minus sign, and the comparison goes character by character on equal
    // lengths: 30 and 80 differ in one place and are close, 30 and 45 in two and are not.
    if (a.size() != b.size())
        return false;
    int differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        differing += a[i] != b[i];
    return differing == 1;
}

Diagnosis slip(Mistake mistake, std::string explanation)
{
    return {mistake, std::move(explanation)};
}

std::string termText(std::int64_t coefficient, const std::string &letter)
{
    return leadingForm(static_cast<int>(coefficient)) + letter;
}

// Needs the expressed unknown alone, with coefficient 1, on either side. What stands on the other
// side is then compared with the right expression and its three sign variants; anything else gets
// an empty diagnosis.
Diagnosis diagnoseIsolation(const LineContext &c, const ParsedLine &pupil, const ParsedLine &expected)
{
    if (!pupil.equation)
        return {};
    const LinearForm alone = roleForm(c, 0, 0, 1);
    const bool leftAlone = pupil.left == alone;
    const bool rightAlone = pupil.right == alone;
    if (!leftAlone && !rightAlone)
        return {};
    const LinearForm side = leftAlone ? pupil.right : pupil.left;
    // Rebuilds the side with its own constant and remaining coefficient but 0 for the expressed
    // unknown, so equality fails exactly when that unknown is still there.
    if (!(side == roleForm(c, side.constant, c.choice.isoy ? side.x : side.y, 0)))
        return {}; // the expressed unknown on both sides
    // This test comes before the sign variants: with a constant 0, -K equals K, and the right line
    // would otherwise match the first of them.
    if (equalUpToSign(pupil.value, expected.value))
        return sameValue(c, 0, pupil, expected);
    const std::int64_t K = c.state.exprcst;
    const std::int64_t M = c.state.exprcoef;
    const bool unitMinus = c.a.e < 0;
    const std::string constant = decimalText(c.a.k);
    const std::string term = termText(c.a.f, c.w);
    // K and M are the constant and the coefficient of the right expression. For x=1+2y, "x=-1+2y"
    // matches here, "x=1-2y" the next test and "x=-1-2y" the last.
    if (side == roleForm(c, -K, M, 0)) {
        if (unitMinus)
            return slip(Mistake::ConstantSignKeptWhenIsolating,
                        "Le coefficient de " + c.v + " est -1 : pour isoler " + c.v +
                            ", le nombre " + constant + " change aussi de signe.");
        return slip(Mistake::ConstantSignKeptWhenIsolating,
                    "Le nombre " + constant + " reste du même côté du signe = : il garde son signe.");
    }
    if (side == roleForm(c, K, -M, 0)) {
        if (unitMinus)
            return slip(Mistake::TermSignKeptWhenIsolating,
                        "Le terme en " + c.w + " n'a pas le bon signe : revoyez son passage de "
                        "l'autre côté du signe =, puis la division par -1.");
        return slip(Mistake::TermSignKeptWhenIsolating,
                    "Le terme " + term + " change de signe quand il passe de l'autre côté du signe =.");
    }
    if (side == roleForm(c, -K, -M, 0)) {
        if (unitMinus)
            return slip(Mistake::SignError,
                        "Le coefficient de " + c.v + " est -1 : pour isoler " + c.v +
                            ", changez le signe de chaque terme de l'autre côté du signe =.");
        return slip(Mistake::SignError, "Les deux termes de l'expression ont le mauvais signe.");
    }
    return {};
}

Diagnosis diagnoseSubstitution(const LineContext &c, const ParsedLine &pupil,
                               const ParsedLine &expected)
{
    if (!pupil.equation)
        return {};
    if (equalUpToSign(pupil.value, expected.value))
        return sameValue(c, 0, pupil, expected);
    const std::int64_t K = c.state.exprcst;
    const std::int64_t M = c.state.exprcoef;
    const ChoiceArguments &a = c.a;
    // Put back where it came from, the expression cancels out: 0=0.
    if (pupil.value == LinearForm{} && pupil.groups > 0)
        return slip(Mistake::SubstitutedIntoSameEquation,
                    "L'expression vient de " + equationName(c.choice, true) +
                        " : remplacez " + c.v + " dans l'autre, " + equationName(c.choice, false) + ".");
    // The value obtained when the expression lands on the other letter. With a.p 4, a.q 3, a.w 33,
    // K 1 and M 2 it is 8y+3x-29, from "4(1+2y)+3x=33".
    if (equalUpToSign(pupil.value, roleForm(c, a.p * K - a.w, a.p * M, a.q)))
        return slip(Mistake::SubstitutedForOtherUnknown,
                    "L'expression remplace " + c.v + ", pas " + c.w + ".");
    if (pupil.groups == 0) {
        // Two ways to lose the parentheses are tried: erased from the text, where "3(1+2y)" reads
        // "31+2y", or dropped after multiplying the first term, giving "3+2y".
        std::string bare = c.expected[0];
        replace(bare, "(", "");
        replace(bare, ")", "");
        const auto withoutParentheses = parseLinearLine(bare);
        const LinearForm firstOnly = roleForm(c, a.q * K - a.w, a.p + M, 0);
        if ((withoutParentheses && equalUpToSign(pupil.value, withoutParentheses->value)) ||
            equalUpToSign(pupil.value, firstOnly))
            return slip(Mistake::ParenthesesMissing,
                        "L'expression remplace " + c.v +
                            " tout entière : écrivez-la entre parenthèses.");
    }
    return {};
}

Diagnosis diagnoseExpansion(const LineContext &c, const ParsedLine &pupil, const ParsedLine &expected)
{
    if (!pupil.equation)
        return {};
    if (equalUpToSign(pupil.value, expected.value))
        return sameValue(c, 0, pupil, expected);
    const std::int64_t K = c.state.exprcst;
    const std::int64_t M = c.state.exprcoef;
    const ChoiceArguments &a = c.a;
    const std::string factor = decimalText(a.q);
    // With a.p 4, a.q 3, a.w 33, K 1 and M 2, the right value is 10y-30. Multiplying just the
    // first term gives "4y+3+2y=33", so 3-33=-30 and 4+2=6.
    if (equalUpToSign(pupil.value, roleForm(c, a.q * K - a.w, a.p + M, 0)))
        return slip(Mistake::OnlyFirstTermMultiplied,
                    "Le nombre " + factor +
                        " devant la parenthèse multiplie chacun de ses termes, pas seulement le premier.");
    // In order: the sign lost on the constant, on the letter's term, on both. If the right value
    // is 10y-30, from "4y+3+6y=33", these are 10y-36, -2y-30 and -2y-36.
    for (const LinearForm &lost : {roleForm(c, -a.q * K - a.w, a.p + a.q * M, 0),
                                   roleForm(c, a.q * K - a.w, a.p - a.q * M, 0),
                                   roleForm(c, -a.q * K - a.w, a.p - a.q * M, 0)}) {
        if (equalUpToSign(pupil.value, lost))
            return slip(Mistake::SignLostInExpansion,
                        "Un signe s'est perdu : " + factor +
                            " multiplie chaque terme de la parenthèse avec son signe.");
    }
    return {};
}

// A field that holds one number, or a sum left to compute.
std::optional<std::int64_t> numberOf(const std::optional<ParsedLine> &parsed)
{
    // Takes the optional straight from parseLinearLine, so text that could not be read, an
    // equation and anything with a letter all give nullopt, while "33-3" gives 30.
    if (!parsed || parsed->equation || !parsed->value.isConstant())
        return std::nullopt;
    return parsed->value.constant;
}

// Callers have already set equal values aside. The sign goes before closeness because 1 and -1 are
// two apart and would pass for an arithmetic slip.
Diagnosis wrongNumber(std::int64_t pupil, std::int64_t right)
{
    if (pupil == -right)
        return slip(Mistake::SignError, "Le nombre n'a pas le bon signe.");
    if (close(pupil, right))
        return slip(Mistake::ArithmeticSlip, "Le calcul est presque juste : refaites-le.");
    return {};
}

// dividend:divisor, each part one number, possibly in parentheses.
std::optional<std::pair<std::int64_t, std::int64_t>> division(const std::string &text)
{
    // Exactly one colon is required. The quotient is not computed: "30:(-10)" gives the pair 30
    // and -10.
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || text.find(':', colon + 1) != std::string::npos)
        return std::nullopt;
    const auto dividend = numberOf(parseLinearLine(text.substr(0, colon)));
    const auto divisor = numberOf(parseLinearLine(text.substr(colon + 1)));
    if (!dividend || !divisor)
        return std::nullopt;
    return std::pair{*dividend, *divisor};
}

// Compares the two written numbers, not their quotient, because the line is to show a division
// still to do. With redcst 30 and redcoef 10, "10:30" is swapped, "-30:(-10)" keeps the quotient
// and is OtherOrder, and "-30:10" is a SignError.
Diagnosis diagnoseDivision(const LineContext &c, const std::string &text)
{
    const std::int64_t a = c.state.redcst;
    const std::int64_t b = c.state.redcoef;
    const auto parts = division(text);
    if (!parts) {
        // No division could be read: a single number equal to the quotient, 3 for 30:10, means the
        // next line was done early. redcoef must not be 0 here.
        const auto value = numberOf(parseLinearLine(text));
        if (value && *value == a / b)
            return otherForm(c, 0, Mistake::AlreadyComputed);
        return {};
    }
    const auto [dividend, divisor] = *parts;
    if (dividend == b && divisor == a)
        return slip(Mistake::DivisionSwapped, "On divise le nombre de droite par le coefficient de " +
                                                  c.w + ", pas l'inverse.");
    // Both signs changed: the same quotient, from the same numbers.
    if (dividend == -a && divisor == -b)
        return otherForm(c, 0, Mistake::OtherOrder);
    if ((dividend == -a && divisor == b) || (dividend == a && divisor == -b))
        return slip(Mistake::SignError, "Un des deux nombres n'a pas le bon signe.");
    return {};
}

// Serves both value lines: the two calls in diagnoseField exchange right and other. The order of
// the tests decides which explanation wins when a number fits several.
Diagnosis diagnoseValue(const LineContext &c, const std::string &text, std::int64_t right,
                        std::int64_t other, const std::string &otherLetter)
{
    const auto parts = division(text);
    // When both numbers are equal the swapped division is the right one, so that case is left out.
    if (c.line == CorrectionStep::FirstValue && parts && c.state.redcoef != c.state.redcst &&
        parts->first == c.state.redcoef && parts->second == c.state.redcst)
        return slip(Mistake::DivisionSwapped, "On divise le nombre de droite par le coefficient de " +
                                                  c.w + ", pas l'inverse.");
    const auto parsed = parseLinearLine(text);
    const auto value = numberOf(parsed);
    if (!value)
        return {};
    if (*value == right)
        return sameValue(c, 0, *parsed, *parseLinearLine(decimalText(static_cast<int>(right))));
    // Sign before other unknown: for x=3 and y=-3, the answer -3 on the line for x is taken for a
    // sign error.
    if (*value == -right)
        return slip(Mistake::SignError, "Le nombre n'a pas le bon signe.");
    if (*value == other)
        return slip(Mistake::OtherUnknownValue,
                    "C'est la valeur de " + otherLetter + " : cette ligne demande celle de " +
                        (otherLetter == "x" ? "y" : "x") + ".");
    return wrongNumber(*value, right);
}

Diagnosis diagnosePair(const LineContext &c, const std::string &text)
{
    // Five characters make the shortest pair, "(7;3)".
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
    if (*x == solx && *y == soly) {
        if (redundantWriting(c.pupil))
            return {Mistake::NotReduced, "C'est juste, mais écrivez chaque nombre simplement : un "
                                         "seul signe, pas de + en tête, pas de zéro inutile."};
        // Two plain numbers make two terms and no computation. "(6+1;3)" has a third term and is
        // NotReduced.
        const bool computed = first->computations + second->computations > 0 ||
                              first->terms + second->terms > 2;
        return otherForm(c, 0, computed ? Mistake::NotReduced : Mistake::OtherOrder);
    }
    if (*x == soly && *y == solx)
        return slip(Mistake::PairReversed, "Le couple donne d'abord la valeur de x, puis celle de y.");
    // The right pair has returned above, so a match here means at least one value has its sign
    // flipped.
    if ((*x == -solx || *x == solx) && (*y == -soly || *y == soly))
        return slip(Mistake::SignError, "Une des valeurs n'a pas le bon signe.");
    // One value must be exact and the other near: for (7;3), "(7;2)" passes and "(6;2)" does not.
    if ((*x == solx && close(*y, soly)) || (*y == soly && close(*x, solx)))
        return slip(Mistake::ArithmeticSlip,
                    "Une des valeurs n'est pas celle trouvée plus haut : recopiez-la.");
    return {};
}

// Expects text as left by presentation(), and field must be a valid index of c.expected. An empty
// diagnosis means that no known slip or other form was recognised.
Diagnosis diagnoseField(const LineContext &c, int field, const std::string &text)
{
    const std::string &right = c.expected[static_cast<std::size_t>(field)];
    switch (c.line) {
    case CorrectionStep::Isolation:
    case CorrectionStep::Substitution:
    case CorrectionStep::Expansion: {
        const auto pupil = parseLinearLine(text);
        const auto expected = parseLinearLine(right);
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
                // Gives the parser a number to read: an empty field stands for 1 and "-" for -1,
                // for the pupil's text and the expected one alike.
                return t.empty() ? std::string("1") : t == "-" ? std::string("-1") : t;
            };
            const auto pupil = parseLinearLine(coefficientText(text));
            const auto value = numberOf(pupil);
            if (!value)
                return {};
            const std::int64_t r = c.state.redcoef;
            if (*value == r)
                return sameValue(c, field, *pupil, *parseLinearLine(coefficientText(right)));
            const std::int64_t p = c.a.p;
            const std::int64_t qm = static_cast<std::int64_t>(c.a.q) * c.state.exprcoef;
            // With a.p 4 and a product of 6, the right coefficient is 10; -2 and 2 come from one
            // of the two terms taken with the wrong sign.
            if (*value == p - qm || *value == -p + qm)
                return slip(Mistake::CollectedWithWrongSign,
                            "Les coefficients des deux termes en " + c.w +
                                " s'ajoutent chacun avec son signe : revoyez le signe de l'un d'eux.");
            return wrongNumber(*value, r);
        } else {
            const auto pupil = parseLinearLine(text);
            const auto value = numberOf(pupil);
            if (!value)
                return {};
            const std::int64_t qk = static_cast<std::int64_t>(c.a.q) * c.state.exprcst;
            // Must come before the next test: if the product is 0, a.w + qk equals the right
            // constant.
            if (*value == c.state.redcst)
                return sameValue(c, field, *pupil, *parseLinearLine(right));
            // With a.w 33 and a product of 3 the right number is 30; 36 shows that the 3 was moved
            // without changing sign.
            if (*value == c.a.w + qk)
                return slip(Mistake::MovedConstantSignKept,
                            "Le terme " + decimalText(static_cast<int>(qk)) +
                                " change de signe quand il passe de l'autre côté du signe =.");
            return wrongNumber(*value, c.state.redcst);
        }
    case CorrectionStep::Reduction: {
        const std::int64_t rightValue = field == 0 ? c.state.redcoef : c.state.redcst;
        // The collection line's leading form, copied where the digit is wanted.
        if (field == 0 && ((text.empty() && rightValue == 1) || (text == "-" && rightValue == -1)))
            return {Mistake::OtherOrder,
                    "C'est juste, mais sur cette ligne le coefficient s'écrit avec son chiffre."};
        const auto pupil = parseLinearLine(text);
        const auto value = numberOf(pupil);
        if (!value)
            return {};
        if (*value == rightValue)
            return sameValue(c, field, *pupil, *parseLinearLine(right));
        return wrongNumber(*value, rightValue);
    }
    case CorrectionStep::Division:
        return diagnoseDivision(c, text);
    case CorrectionStep::FirstValue:
        return diagnoseValue(c, text, remainingUnknownValue(c.state),
                             expressedUnknownValue(c.state), c.v);
    case CorrectionStep::SecondValue:
        return diagnoseValue(c, text, expressedUnknownValue(c.state),
                             remainingUnknownValue(c.state), c.w);
    case CorrectionStep::BackSubstitution:
        // Slips are not looked for on this line; its presentation was already checked in
        // diagnoseLine.
        return {};
    case CorrectionStep::SolutionPair:
        return diagnosePair(c, text);
    }
    return {};
}

} // namespace

// The switch has no default, so a compiler can warn when a new mistake has no kind; the return
// after it covers values outside the enumeration.
MistakeKind kindOf(Mistake mistake) noexcept
{
    switch (mistake) {
    case Mistake::Unknown:
        return MistakeKind::Unknown;
    case Mistake::Blanks:
    case Mistake::ProductSign:
    case Mistake::DivisionSlash:
    case Mistake::UpperCaseUnknown:
    case Mistake::PairSeparator:
    case Mistake::PairWithoutParentheses:
    case Mistake::DivisorWithoutParentheses:
    case Mistake::LeftSideRepeated:
        return MistakeKind::Presentation;
    case Mistake::OtherOrder:
    case Mistake::NotReduced:
    case Mistake::AlreadyComputed:
        return MistakeKind::OtherForm;
    case Mistake::ConstantSignKeptWhenIsolating:
    case Mistake::TermSignKeptWhenIsolating:
    case Mistake::SubstitutedIntoSameEquation:
    case Mistake::SubstitutedForOtherUnknown:
    case Mistake::ParenthesesMissing:
    case Mistake::OnlyFirstTermMultiplied:
    case Mistake::SignLostInExpansion:
    case Mistake::CollectedWithWrongSign:
    case Mistake::MovedConstantSignKept:
    case Mistake::DivisionSwapped:
    case Mistake::OtherUnknownValue:
    case Mistake::PairReversed:
    case Mistake::SignError:
    case Mistake::ArithmeticSlip:
        return MistakeKind::Slip;
    }
    return MistakeKind::Unknown;
}

// Finds the first field that differs from its expected text, puts its presentation right, and
// stops there if that was all. Otherwise diagnoseField looks for another form or a slip. An empty
// diagnosis comes back when no field differs, the text is too long or nothing is recognised.
Diagnosis diagnoseLine(const ExerciseState &system, Choice choice, CorrectionStep line,
                       std::span<const std::string> fields, std::string_view expression)
{
    LineContext c{walked(system, choice), choice, {}, line, letter(expressedLetter(choice)),
                  letter(remainingLetter(choice)), {}, {}};
    c.a = argumentsByChoice(c.state, choice.equation);
    // A copy, so that whatever expectedFields does to its argument leaves the derived values in
    // c.state as they were.
    ExerciseState lines = c.state;
    c.expected = expectedFields(lines, choice, line, expression);
    // The field the check stopped at: a later one was not compared.
    for (std::size_t field = 0; field < c.expected.size() && field < fields.size(); ++field) {
        if (fields[field] == c.expected[field])
            continue;
        const int index = static_cast<int>(field);
        // Nothing longer than a line of the exercise is worth reading.
        if (fields[field].size() > maxParsedLength)
            return {};
        const Presented presented = presentation(c, index, fields[field]);
        if (presented.text == c.expected[field] && !presented.fixes.empty())
            return presentationDiagnosis(c, index, presented);
        // sameValue and diagnosePair read this text when they look for spare signs and zeros, so
        // it is set before the dispatch.
        c.pupil = presented.text;
        return diagnoseField(c, index, presented.text);
    }
    return {};
}

} // namespace trevane
