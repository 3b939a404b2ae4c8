// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The drill's rules of presentation: each field's writing put right, and the
// sentences that tell a right line written otherwise.

#include "help/presentation.h"

#include "drill/answer_formats.h"
#include "help/help_support.h"
#include "system/number_text.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace trevane::help_presentation {

using namespace help_support;

// A form in the roles' terms: constant, coefficient of the remaining unknown,
// coefficient of the expressed one.
LinearForm roleForm(const LineContext &c, std::int64_t constant, std::int64_t remaining,
                    std::int64_t expressed)
{
    // The form has fixed places for x and y, the callers think in roles. With isoy set, (3, 2, 5)
    // becomes 3 + 2x + 5y; otherwise it becomes 3 + 5x + 2y.
    return c.choice.isoy ? LinearForm{constant, remaining, expressed}
                         : LinearForm{constant, expressed, remaining};
}

// How many times from was replaced.
int replace(std::string &text, std::string_view from, std::string_view to)
{
    // The search resumes after the text put in, so a replacement is not itself replaced. from must
    // not be empty, or the search would find it at every position.
    int count = 0;
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
        ++count;
    }
    return count;
}

// A plain comparison, so the bytes of a multi-byte character such as "×" are not taken for digits.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool endsWith(std::string_view text, std::string_view end)
{
    // The length is tested first: without it the subtraction would wrap around for a short text.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The label written before a field, which the pupil need not write again.
std::string labelBefore(const LineContext &c, int field)
{
    // An empty answer means that nothing is printed before the field. presentation then skips the
    // label, and presentationClause takes it as the sign that the letter after the field was
    // repeated. On the collection and reduction lines, field 0 is the coefficient and field 1 the
    // right side.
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
    // Field 0 of these two lines holds a coefficient, with its unknown printed behind it; field 1
    // has nothing after it.
    const bool coefficient = (c.line == CorrectionStep::Collection ||
                              c.line == CorrectionStep::Reduction) && field == 0;
    return coefficient || c.line == CorrectionStep::BackSubstitution ? c.w : std::string();
}

// Strings and not characters, because the blanks take from one to three bytes in UTF-8. A blank
// must be removed whole, or stray bytes would stay in the text.
const std::string_view blankCharacters[] = {" ", "\t", "\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89"};

// The length of the blank that starts at, or 0.
std::size_t blankAt(std::string_view text, std::size_t at)
{
    for (const std::string_view blank : blankCharacters)
        if (text.substr(at, blank.size()) == blank)
            return blank.size();
    return 0;
}

// Blanks, the no-break ones of a French keyboard too, and where they were.
void removeBlanks(Presented &p)
{
    // Two passes: the first finds the first and last bytes that are not blank, the second copies
    // what is kept and places each blank against these two. In " 5 x " they are at 1 and 3, so the
    // blanks at 0, 2 and 4 are at the start, inside and at the end.
    std::string kept;
    bool atStart = false;
    bool atEnd = false;
    bool inside = false;
    const std::string &t = p.text;
    std::size_t firstKept = std::string::npos;
    std::size_t lastKept = 0;
    for (std::size_t at = 0; at < t.size();) {
        if (blankAt(t, at) == 0) {
            if (firstKept == std::string::npos)
                firstKept = at;
            lastKept = at;
        }
        at += std::max<std::size_t>(blankAt(t, at), 1);
    }
    for (std::size_t at = 0; at < t.size();) {
        const std::size_t blank = blankAt(t, at);
        if (blank == 0) {
            kept += t[at];
            ++at;
            continue;
        }
        ++p.blankCount;
        // A text made of blanks alone has no first kept byte: its blanks count as being at the
        // start, and the text becomes empty.
        if (firstKept == std::string::npos || at < firstKept)
            atStart = true;
        else if (at > lastKept)
            atEnd = true;
        else
            inside = true;
        at += blank;
    }
    if (p.blankCount == 0)
        return;
    // A blank inside outranks those at the edges, since the advice is then to write without any.
    // blankAtEnd is kept apart so that blanksClause can still mention the end, where a blank is
    // hard to see.
    p.blanks = inside ? BlankPlace::Inside
             : atStart && atEnd ? BlankPlace::BothEnds
             : atStart ? BlankPlace::Start
                       : BlankPlace::End;
    p.blankAtEnd = atEnd;
    p.text = kept;
    p.note(Mistake::Blanks);
}

// "-5,0" or "-5.00": an integer written with a decimal part of zeros.
void removeDecimalZeros(Presented &p)
{
    std::string &t = p.text;
    // Starts at 1 because a digit must stand before the separator, and stops early enough for a
    // character to follow it.
    for (std::size_t at = 1; at + 1 < t.size(); ++at) {
        if ((t[at] != ',' && t[at] != '.') || !isDigit(t[at - 1]) || t[at + 1] != '0')
            continue;
        std::size_t end = at + 1;
        while (end < t.size() && t[end] == '0')
            ++end;
        // The zeros must close the number. "5,05" has a digit after them and is another value, so
        // it is left alone; a letter or "(" after them also leaves the text as it is.
        if (end < t.size() && (isDigit(t[end]) || t[end] == 'x' || t[end] == 'y' || t[end] == '('))
            continue;
        // The first tail removed is the one the explanation quotes: ",0" for "-5,0".
        if (p.decimalTail.empty())
            p.decimalTail = t.substr(at, end - at);
        t.erase(at, end - at);
        p.note(Mistake::DecimalWritten);
    }
}

// "x=13 et y=-5", "y=-5;x=13": the two values as equations, read as the pair.
bool pairFromEquations(std::string &t)
{
    std::size_t separator = std::string::npos;
    std::size_t separatorLength = 0;
    for (const std::string_view between : {std::string_view("et"), std::string_view(";"),
                                           std::string_view(","), std::string_view("&")}) {
        // The separators are tried in the order of the list, not in the order of the text. The
        // search starts at 2, past the name and "=" of the first equation.
        const std::size_t at = t.find(between, 2);
        if (at != std::string::npos) {
            separator = at;
            separatorLength = between.size();
            break;
        }
    }
    if (separator == std::string::npos)
        return false;
    std::string first = t.substr(0, separator);
    std::string second = t.substr(separator + separatorLength);
    // Accepts the name, "=", an optional minus and digits, nothing else: "x=+5" and "x=2,5" are
    // refused, as is "x=-" with no digit.
    const auto valueOf = [](const std::string &part, char name) -> std::optional<std::string> {
        if (part.size() < 3 || part[0] != name || part[1] != '=')
            return std::nullopt;
        const std::string number = part.substr(2);
        const std::size_t digits = number[0] == '-' ? 1 : 0;
        if (number.size() <= digits || number.find_first_not_of("0123456789", digits) != std::string::npos)
            return std::nullopt;
        return number;
    };
    auto x = valueOf(first, 'x');
    auto y = valueOf(second, 'y');
    if (!x || !y) {
        // The equations may come in either order. "y=-5;x=13" splits into "y=-5" and "x=13", fails
        // the first reading, succeeds here and becomes "(13;-5)".
        x = valueOf(second, 'x');
        y = valueOf(first, 'y');
    }
    if (!x || !y)
        return false;
    // The text is changed here alone, so a refusal leaves it whole for the other rules of
    // presentPair.
    t = "(" + *x + ";" + *y + ")";
    return true;
}

// Brings the couple to the form "(13;-5)" from the outside in: the set notation, the equations,
// the labels, the separator, then the missing parentheses. "S={(13,-5)}" loses "S=" and the
// braces, then its comma becomes ";". Each step expects the wrapping handled before it to be gone.
void presentPair(Presented &p)
{
    std::string &t = p.text;
    if (t.rfind("S=", 0) == 0 || t.rfind("s=", 0) == 0) {
        t.erase(0, 2);
        if (t.size() > 2 && t.front() == '{' && t.back() == '}')
            t = t.substr(1, t.size() - 2);
        p.note(Mistake::SolutionSetWritten);
    }
    if (t.size() > 2 && t.front() == '{' && t.back() == '}') {
        const std::string inside = t.substr(1, t.size() - 2);
        // Braces around a complete couple are those of a solution set; braces directly around the
        // values stand in for the parentheses and get another explanation.
        if (inside.front() == '(' && inside.back() == ')') {
            t = inside;
            p.note(Mistake::SolutionSetWritten);
        } else {
            t = "(" + inside + ")";
            p.note(Mistake::PairInBraces);
        }
    }
    if (t.find('(') == std::string::npos && pairFromEquations(t)) {
        p.note(Mistake::PairAsEquations);
        // The text has just been rebuilt as a complete couple, so the remaining steps have nothing
        // to do.
        return;
    }
    // The counts are added and not joined by ||, so that the four replacements all run and a
    // single note covers them.
    if (replace(t, "(x=", "(") + replace(t, ";y=", ";") + replace(t, ",y=", ",") +
            replace(t, ".y=", ".") > 0)
        p.note(Mistake::LeftSideRepeated);
    if (t.rfind("x=", 0) == 0) {
        t.erase(0, 2);
        p.note(Mistake::LeftSideRepeated);
    }
    if (t.find(';') == std::string::npos) {
        if (replace(t, "et", ";") == 1) {
            p.note(Mistake::PairSeparator);
        } else {
            const std::size_t comma = t.find_first_of(",.");
            // One comma or dot can be the separator. With two, as in "1,5,2", nothing tells which
            // one separates, and the text is left as it is.
            if (comma != std::string::npos && t.find_first_of(",.", comma + 1) == std::string::npos) {
                t[comma] = ';';
                p.note(Mistake::PairSeparator);
            }
        }
    }
    // Both must be missing. A lone parenthesis is not completed.
    if (!t.empty() && t.front() != '(' && t.back() != ')') {
        t = "(" + t + ")";
        p.note(Mistake::PairWithoutParentheses);
    }
}

// The back-substitution line shows "x=" before its field and "×(-5)" after it.
void presentStem(const LineContext &c, Presented &p)
{
    std::string &t = p.text;
    // The value may have been copied in either of two writings, so both are looked for behind each
    // product sign.
    const int value = remainingUnknownValue(c.state);
    const std::string factors[] = {formatFactor(static_cast<std::int16_t>(value)), decimalText(value)};
    bool whole = false;
    // The empty sign comes last: tried first, it would take "(-5)" out of "×(-5)" and leave the
    // sign behind.
    for (const std::string_view sign : {"\xC3\x97", "*", "x", "X", ".", "\xC2\xB7", ""}) {
        for (const std::string &factor : factors) {
            if (sign.empty() && factor.front() != '(')
                continue; // "-57-145" is no product
            const std::string product = std::string(sign) + factor;
            // One product at most is removed, and not when it is the whole text, so the field is
            // not emptied here.
            if (!whole && t.size() > product.size() && endsWith(t, product)) {
                t.erase(t.size() - product.size());
                whole = true;
            }
        }
    }
    if (whole)
        p.note(Mistake::StemWrittenWhole);
    bool dropped = false;
    // The letter goes before the sign, in the order they are met from the end: with y as c.w,
    // "-57-14*y" becomes "-57-14*", then "-57-14".
    if (endsWith(t, c.w)) {
        t.erase(t.size() - c.w.size());
        dropped = true;
    }
    for (const std::string_view sign : {"*", "\xC3\x97", ".", "\xC2\xB7"}) {
        if (t.size() > sign.size() && endsWith(t, sign)) {
            t.erase(t.size() - sign.size());
            dropped = true;
        }
    }
    if (dropped)
        p.note(Mistake::LeftSideRepeated);
    // The coefficient 1 or -1, which the expression does not write.
    const std::string &stem = c.expected[0];
    // Applies to a start of expression that ends with a bare sign: if "-57-" is expected, "-57-1"
    // is brought to it, while "-57-14" does not match and stays wrong.
    if (!stem.empty() && (stem.back() == '-' || stem.back() == '+') && t == stem + "1")
        t = stem, p.note(Mistake::StemWithUnitCoefficient);
}

// "-1x" and "1(": the coefficient 1 these lines never write.
void removeUnitCoefficients(Presented &p)
{
    std::string &t = p.text;
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        // The 1 must be the whole coefficient. In "21x" it follows a digit and is kept; in
        // "-1x+1(3)" both go, giving "-x+(3)".
        const bool opens = i == 0 || t[i - 1] == '+' || t[i - 1] == '-' || t[i - 1] == '=' || t[i - 1] == '(';
        const bool beforeFactor = t[i + 1] == 'x' || t[i + 1] == 'y' || t[i + 1] == '(';
        if (t[i] != '1' || !opens || !beforeFactor)
            continue;
        // The first term found is kept with its sign, "-1x" for instance, for presentationClause
        // to quote.
        if (p.unitTerm.empty())
            p.unitTerm = (i > 0 && (t[i - 1] == '-' || t[i - 1] == '+') ? t.substr(i - 1, 3) : t.substr(i, 2));
        t.erase(i, 1);
        p.note(Mistake::UnitCoefficientWritten);
    }
}

// "(-10)(328-20y)": a negative factor before a parenthesis, in parentheses of its own.
void removeNegativeFactorParentheses(Presented &p)
{
    std::string &t = p.text;
    for (std::size_t at = t.find("(-"); at != std::string::npos; at = t.find("(-", at + 1)) {
        std::size_t end = at + 2;
        while (end < t.size() && isDigit(t[end]))
            ++end;
        // Needs at least one digit, then ")(" at once: "(-10+x)(" and "(-10)+" are passed over.
        if (end == at + 2 || t.compare(end, 2, ")(") != 0)
            continue;
        // The '=' stands for the start of the text, which allows the same thing: a factor that
        // opens a side. After a digit, as in "5(-10)(", the parentheses make a product and must
        // stay.
        const char before = at == 0 ? '=' : t[at - 1];
        if (before != '=' && before != '+' && before != '-')
            continue;
        const std::string digits = t.substr(at + 2, end - at - 2);
        // A sign before the factor is merged with its minus, so it must be part of what is
        // replaced: in "3-(-10)(x)" the piece "-(-10)(" becomes "+10(", giving "3+10(x)".
        const bool signBefore = at > 0 && before != '=';
        const std::size_t from = signBefore ? at - 1 : at;
        // "+(-10)(" is "-10(", "-(-10)(" is "+10(".
        const std::string fixed = std::string(before == '-' ? "+" : "-") + digits + "(";
        if (p.negativeFactor.empty()) {
            p.negativeFactor = t.substr(from, end + 2 - from);
            p.negativeFactorFixed = fixed;
        }
        t.replace(from, end + 2 - from, fixed);
        p.note(Mistake::NegativeFactorInParentheses);
    }
}

// The index of the parenthesis that closes the one at open, or npos.
std::size_t closing(std::string_view t, std::size_t open)
{
    // t[open] must be "(": on another character the depth is already 0 and open itself is
    // returned.
    int depth = 0;
    for (std::size_t i = open; i < t.size(); ++i) {
        depth += t[i] == '(' ? 1 : t[i] == ')' ? -1 : 0;
        if (depth == 0)
            return i;
    }
    return std::string::npos;
}

// Parentheses around a whole side of "=" or the whole field: "x=(-57-14y)", "(-5)".
void removeWrappingParentheses(Presented &p, std::string_view expected)
{
    std::string &t = p.text;
    // With two "=" there are no two clear sides to strip.
    const std::size_t equals = t.find('=');
    if (equals != std::string::npos && t.find('=', equals + 1) != std::string::npos)
        return;
    // Testing the first and last characters is not enough: "(2)+(3)" has both, but its first
    // parenthesis closes at 2, not at the end. The size test keeps "()" from becoming an empty
    // side.
    const auto wrapped = [](std::string_view side) {
        return side.size() > 2 && side.front() == '(' && closing(side, 0) == side.size() - 1;
    };
    // A line that writes them itself is left as it is.
    if (wrapped(expected))
        return;
    std::string rebuilt;
    bool removed = false;
    const auto strip = [&](std::string_view side) {
        if (!wrapped(side))
            return std::string(side);
        removed = true;
        return std::string(side.substr(1, side.size() - 2));
    };
    if (equals == std::string::npos) {
        rebuilt = strip(t);
    } else {
        // Each side is stripped on its own, of one pair only. Both are copied into rebuilt while
        // the views on t are still valid; t is assigned afterwards.
        rebuilt = strip(std::string_view(t).substr(0, equals)) + "=" + strip(std::string_view(t).substr(equals + 1));
        p.wrappedSide = removed;
    }
    if (!removed)
        return;
    t = rebuilt;
    p.note(Mistake::SuperfluousParentheses);
}

// Rewrites a copy of the pupil's text step by step towards the drill's writing and notes each kind
// of change, from which presentationDiagnosis makes its sentences. It does not judge the value.
// field must be a valid index of c.expected. The steps depend on their order: the later ones
// compare exact strings, with "-" as minus, no blanks and small letters.
Presented presentation(const LineContext &c, int field, std::string_view pupil)
{
    Presented p;
    p.text = std::string(pupil);
    std::string &t = p.text;
    // The minus sign of a phone's keyboard or of copied text, and the dash.
    for (const std::string_view dash : {"\xE2\x88\x92", "\xE2\x80\x93"})
        if (replace(t, dash, "-"))
            p.note(Mistake::TypographicMinus);
    removeBlanks(p);
    const std::string expected = c.expected[static_cast<std::size_t>(field)];
    // The letters are lowered on every line, but the back-substitution line gets no note: there an
    // X may be meant as a multiplication sign, which presentStem looks for as "x".
    if (replace(t, "X", "x") + replace(t, "Y", "y") > 0 && !(c.line == CorrectionStep::BackSubstitution))
        p.note(Mistake::UpperCaseUnknown);
    // A lone "=" is kept, so that the field does not become empty.
    if (t.size() > 1 && t.back() == '=') {
        t.pop_back();
        p.note(Mistake::TrailingEquals);
    }
    // In a couple without ";", a comma may be the separator: "(13,0)" would lose its second value
    // here. It is left for presentPair to turn into "(13;0)".
    if (c.line != CorrectionStep::SolutionPair || t.find(';') != std::string::npos)
        removeDecimalZeros(p);
    const std::string label = labelBefore(c, field);
    // A field that holds the label and nothing else is not touched.
    if (!label.empty() && t.size() > label.size() && t.compare(0, label.size(), label) == 0) {
        t.erase(0, label.size());
        p.note(Mistake::LeftSideRepeated);
    }
    if (c.line == CorrectionStep::SolutionPair) {
        presentPair(p);
        return p;
    }
    if (c.line == CorrectionStep::BackSubstitution) {
        presentStem(c, p);
        return p;
    }
    const std::string after = letterAfter(c, field);
    // Here the letter alone may leave an empty text, unlike the label above: an empty coefficient
    // field is how the coefficient 1 is written.
    if (!after.empty() && t.size() >= after.size() && endsWith(t, after)) {
        t.erase(t.size() - after.size());
        p.note(Mistake::LeftSideRepeated);
    }
    // A product sign before a letter or a parenthesis: 5*x, 5×(…), 5.x.
    for (const std::string_view sign : {"*", "\xC3\x97", "\xC2\xB7", "."}) {
        // After an erasure the position stays, as the next character has moved into it; otherwise
        // the search goes on past the sign. "5*x" becomes "5x", while "5*7" and "1.5" keep their
        // sign because no letter or parenthesis follows.
        for (std::size_t at = t.find(sign); at != std::string::npos; at = t.find(sign, at)) {
            const std::size_t next = at + sign.size();
            const bool beforeFactor = next < t.size() && (t[next] == 'x' || t[next] == 'y' || t[next] == '(');
            const bool afterFactor = at > 0 && (isDigit(t[at - 1]) || t[at - 1] == ')');
            if (beforeFactor && afterFactor) {
                t.erase(at, sign.size());
                p.note(Mistake::ProductSign);
            } else {
                at = next;
            }
        }
    }
    // Not on the expansion line, whose expected form writes even a coefficient 1, as expectedForm
    // tells the pupil.
    if (c.line == CorrectionStep::Isolation || c.line == CorrectionStep::Substitution) {
        removeUnitCoefficients(p);
        removeNegativeFactorParentheses(p);
    }
    if (c.line != CorrectionStep::Division)
        removeWrappingParentheses(p, c.expected[static_cast<std::size_t>(field)]);
    if (c.line == CorrectionStep::Division) {
        // Both signs become ":" first, so that the test of the divisor has one sign to look for.
        if (replace(t, "\xC3\xB7", ":"))
            p.note(Mistake::DivisionSign);
        if (replace(t, "/", ":"))
            p.note(Mistake::DivisionSlash);
        const std::size_t colon = t.find(':');
        // "-51:-17" becomes "-51:(-17)". What follows the minus must be digits up to the end; a
        // longer expression is not wrapped, since the parentheses might then enclose too much.
        if (colon != std::string::npos && t.compare(colon, 2, ":-") == 0) {
            const std::string rest = t.substr(colon + 1);
            if (rest.size() > 1 && rest.find_first_not_of("0123456789", 1) == std::string::npos) {
                t = t.substr(0, colon + 1) + "(" + rest + ")";
                p.note(Mistake::DivisorWithoutParentheses);
            }
        }
    }
    return p;
}

// Like the clauses of presentationClause, these have no capital and no full stop: sentences adds
// both.
std::string blanksClause(const Presented &p)
{
    const bool one = p.blankCount == 1;
    switch (p.blanks) {
    case BlankPlace::End:
        return one ? "il y a un espace à la fin de la case : effacez-le"
                   : "il y a des espaces à la fin de la case : effacez-les";
    case BlankPlace::Start:
        return one ? "il y a un espace au début de la case : effacez-le"
                   : "il y a des espaces au début de la case : effacez-les";
    case BlankPlace::BothEnds:
        return "il y a des espaces au début et à la fin de la case : effacez-les";
    default:
        return p.blankAtEnd ? "les espaces sont de trop, y compris celui de la fin de la case : "
                              "écrivez tout sans espace"
                            : "les espaces sont de trop : écrivez tout sans espace";
    }
}

// p must come from presentation for the same line and field: several clauses quote what it kept
// there, such as the first unit term or the first decimal tail.
std::string presentationClause(const LineContext &c, int field, const Presented &p, Mistake mistake)
{
    switch (mistake) {
    case Mistake::Blanks:
        return blanksClause(p);
    case Mistake::ProductSign:
        return "un produit devant une lettre ou une parenthèse s'écrit sans signe de multiplication";
    case Mistake::DivisionSlash:
        return "la division s'écrit avec " + quoted(":") + " et non avec " + quoted("/");
    case Mistake::DivisionSign:
        return "la division s'écrit avec " + quoted(":") + " et non avec " + quoted("\xC3\xB7");
    case Mistake::UpperCaseUnknown:
        return "les inconnues s'écrivent en minuscules, x et y";
    case Mistake::PairSeparator:
        return "les deux valeurs se séparent par un point-virgule " + quoted(";");
    case Mistake::PairWithoutParentheses:
        return "le couple s'écrit entre parenthèses";
    case Mistake::DivisorWithoutParentheses:
        return "un diviseur négatif s'écrit entre parenthèses";
    case Mistake::TypographicMinus:
        return "le signe moins s'écrit avec le tiret du clavier " + quoted("-");
    case Mistake::TrailingEquals:
        return "le signe = de la fin est de trop";
    case Mistake::DecimalWritten:
        return "un nombre entier s'écrit sans " + quoted(p.decimalTail);
    case Mistake::PairAsEquations:
        return "la solution s'écrit comme un couple, entre parenthèses : la valeur de x, un "
               "point-virgule, puis la valeur de y, sans " + quoted("x=") + " ni " + quoted("y=");
    case Mistake::SolutionSetWritten:
        return "on demande le couple seul, sans " + quoted("S=") + " ni accolades";
    case Mistake::PairInBraces:
        return "le couple s'écrit entre parenthèses, pas entre accolades";
    case Mistake::StemWrittenWhole:
        return "le produit par la valeur de " + c.w +
               " est déjà écrit après la case : n'écrivez que le début de l'expression";
    case Mistake::UnitCoefficientWritten: {
        // The right writing is made from the wrong one: "-1x" without its 1 is "-x". unitTerm is
        // filled whenever this mistake is noted, so the 1 is found.
        std::string without = p.unitTerm;
        without.erase(without.find('1'), 1);
        return "le coefficient 1 devant une lettre ou une parenthèse ne s'écrit pas : " + quoted(p.unitTerm) +
               " s'écrit " + quoted(without);
    }
    case Mistake::NegativeFactorInParentheses:
        return "un nombre négatif devant une parenthèse s'écrit sans ses propres parenthèses : " +
               quoted(p.negativeFactor) + " s'écrit " + quoted(p.negativeFactorFixed);
    case Mistake::SuperfluousParentheses:
        if (c.line == CorrectionStep::Isolation)
            return "les parenthèses autour de l'expression sont inutiles : écrivez-la sans parenthèses";
        return p.wrappedSide ? "les parenthèses autour de tout un côté du signe = sont inutiles"
                             : "les parenthèses autour de toute la case sont inutiles";
    case Mistake::StemWithUnitCoefficient:
        return "la case recopie le début de l'expression tel qu'il est écrit plus haut, où le "
               "chiffre 1 devant la lettre ne s'écrit pas";
    case Mistake::LeftSideRepeated:
        // Several steps note this same mistake, for a label before the field, a letter after it or
        // a product around it. The line and the field tell which one happened.
        if (c.line == CorrectionStep::SolutionPair)
            return "le couple s'écrit avec les nombres seuls, sans " + quoted("x=") + " ni " + quoted("y=");
        if (c.line == CorrectionStep::BackSubstitution)
            return "la case ne contient que le début de l'expression : " + quoted(c.v + "=") +
                   " et le produit par la valeur de " + c.w + " sont déjà écrits autour";
        if (labelBefore(c, field).empty())
            return "la lettre " + c.w + " est déjà écrite après la case : n'écrivez que le coefficient";
        return quoted(labelBefore(c, field)) + " est déjà écrit devant la case : n'écrivez que ce qui suit";
    default:
        // The other mistakes have no fixed wording here: their explanation was stored with the
        // note in p.typing.
        for (const TypingNote &note : p.typing)
            if (note.mistake == mistake)
                return note.explanation;
        return {};
    }
}

// What opens an explanation of a right line written otherwise: the box says
// the line is not the one asked, this says the maths is right.
std::string rightButWritten(const LineContext &c)
{
    switch (c.line) {
    case CorrectionStep::Isolation:
        return "Votre expression est juste ; seule l'écriture change.";
    case CorrectionStep::Substitution:
    case CorrectionStep::Expansion:
        return "Votre équation est juste ; seule l'écriture change.";
    case CorrectionStep::SolutionPair:
        return "Vos valeurs sont justes ; seule l'écriture change.";
    default:
        return "Votre calcul est juste ; seule l'écriture change.";
    }
}

// The opening sentence, then each clause a sentence of its own.
std::string sentences(const std::string &opening, const std::vector<std::string> &clauses)
{
    // Clauses must not be empty, as their first and last characters are read. Each is taken by
    // value because its first letter may change.
    std::string text = opening;
    for (std::string clause : clauses) {
        // Capitals are made for a to z and for "é", which is two bytes and is replaced as a pair.
        // A clause that opens with a quotation keeps its first character.
        if (clause.front() >= 'a' && clause.front() <= 'z')
            clause.front() = static_cast<char>(clause.front() - 'a' + 'A');
        else if (clause.rfind("\xC3\xA9", 0) == 0) // "é"
            clause.replace(0, 2, "\xC3\x89");
        // The texts of expectedForm bring their own full stop, the clauses of presentation do not.
        text += " " + clause + (clause.back() == '.' ? "" : ".");
    }
    return text;
}

// p.fixes must hold at least one fix. The clauses follow the order in which the fixes were noted,
// and the first fix names the diagnosis, except for a pair written as equations, which takes
// precedence wherever it stands in the list.
Diagnosis presentationDiagnosis(const LineContext &c, int field, const Presented &p)
{
    std::vector<std::string> clauses;
    const bool equations = std::find(p.fixes.begin(), p.fixes.end(), Mistake::PairAsEquations) != p.fixes.end();
    for (const Mistake fix : p.fixes)
        // The blanks of "x=13 et y=-5" go with the words the couple drops.
        if (!(equations && fix == Mistake::Blanks))
            clauses.push_back(presentationClause(c, field, p, fix));
    if (equations)
        return {Mistake::PairAsEquations, sentences(rightButWritten(c), clauses)};
    return {p.fixes.front(), sentences(rightButWritten(c), clauses)};
}

// What each term of a line is, in order: a number, a term in x or in y, a
// parenthesis (with its own terms), and "=" between the sides. Two lines
// alike here have their terms in the same order, however written.
std::string termOrder(std::string_view t)
{
    // "2x+5(-7+3x)=4" gives "x 0[c x ] = c ". Signs and the size of numbers leave no trace, so
    // "3x-2" and "-12x+7" are alike.
    std::string order;
    std::string term;
    const auto end = [&] {
        if (!term.empty())
            order += term.find('[') != std::string::npos ? term
                     : term.find('x') != std::string::npos ? std::string("x")
                     : term.find('y') != std::string::npos ? std::string("y")
                                                           : std::string("c");
        order += term.empty() ? "" : " ";
        term.clear();
    };
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char ch = t[i];
        if (ch == '(') {
            const std::size_t close = closing(t, i);
            // An unclosed parenthesis gives an empty order, which differs from that of a
            // well-formed line.
            if (close == std::string::npos)
                return {};
            term += "[" + termOrder(t.substr(i + 1, close - i - 1)) + "]";
            i = close;
        } else if (ch == '=') {
            end();
            // A sign with no term before it belongs to the term that follows and separates
            // nothing.
            order += "= ";
        } else if ((ch == '+' || ch == '-') && !term.empty()) {
            end();
        } else if (ch == 'x' || ch == 'y') {
            // One mark stands for the whole number, so "12x" and "3x" read the same; a number
            // before a parenthesis still shows, as "0[" instead of "[".
            term += ch;
        } else if (isDigit(ch) && term.empty()) {
            term += '0';
        }
    }
    end();
    return order;
}

// What the line's form is, said when the pupil's text is right in another form.
std::string expectedForm(const LineContext &c, int field, Mistake mistake)
{
    // The sentence depends on the line first, then on what is different: too much computed, too
    // little, or the order. Each one ends with its full stop and starts in small letters, for
    // sentences to complete.
    switch (c.line) {
    case CorrectionStep::Isolation:
        return "écrivez " + quoted(c.v + "=") + ", puis le nombre seul, puis le terme en " + c.w + ".";
    case CorrectionStep::Substitution:
        if (mistake == Mistake::AlreadyComputed)
            return "gardez l'expression entre parenthèses : on les supprime à la ligne suivante.";
        // When the terms already come in the right order, advice about the order would mislead;
        // what differs is then a figure or a sign.
        if (termOrder(c.pupil) == termOrder(c.expected[0]))
            return "écrivez chaque nombre et chaque signe comme dans l'équation de départ, avec l'expression "
                   "entre parenthèses à la place de " + c.v + ".";
        return "recopiez l'équation dans son ordre, avec l'expression entre parenthèses à la place de " +
               c.v + ".";
    case CorrectionStep::Expansion:
        if (mistake == Mistake::AlreadyComputed)
            return "ne regroupez rien encore : cette ligne supprime seulement les parenthèses.";
        if (mistake == Mistake::NotReduced)
            return "effectuez les produits pour supprimer les parenthèses.";
        if (termOrder(c.pupil) == termOrder(c.expected[0]))
            return "écrivez chaque produit avec son signe et ses chiffres, même un coefficient 1.";
        return "gardez les termes dans l'ordre de la ligne précédente.";
    case CorrectionStep::Collection:
        if (field == 0) {
            if (mistake == Mistake::NotReduced)
                return "effectuez le calcul du coefficient.";
            // The coefficients 1 and -1 come before the general advice, which would ask for a
            // number where the field wants nothing or a bare minus.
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

// The maths is right; what the line asks instead.
std::string rightButAsked(const LineContext &c, Mistake mistake)
{
    // These two are opposite cases: the pupil stopped short of the line's form, or went past it.
    // In the others the writing alone differs.
    if (mistake == Mistake::NotReduced)
        return "Votre calcul est juste, mais il n'est pas terminé.";
    if (mistake == Mistake::AlreadyComputed)
        return "Votre calcul est juste, mais il va plus loin que cette ligne.";
    return rightButWritten(c);
}

Diagnosis otherForm(const LineContext &c, int field, Mistake mistake)
{
    return {mistake, sentences(rightButAsked(c, mistake), {expectedForm(c, field, mistake)})};
}

// What is written in vain: "++", "+-", a "+" that opens, a zero before a
// number or as a term of its own. The expected texts have none. A zero that
// is a whole side of an equation is no such thing.
std::vector<std::string> redundantWriting(std::string_view t)
{
    // Looks at the characters and not at the parsed line, where "+7" and "7" are the same value.
    // An empty list means that nothing is in excess.
    std::vector<std::string> found;
    const auto add = [&](std::string what) {
        // "+-3x+-4" has the same fault twice but gets one sentence.
        for (const std::string &already : found)
            if (already == what)
                return;
        found.push_back(std::move(what));
    };
    const auto opensAt = [&](std::size_t i) {
        // The places where a number or a side begins, so that a "+" there has nothing before it to
        // be added to.
        return i == 0 || t[i - 1] == '(' || t[i - 1] == '=' || t[i - 1] == ';' || t[i - 1] == ':';
    };
    const auto isSign = [&](std::size_t i) { return i < t.size() && (t[i] == '+' || t[i] == '-'); };
    for (std::size_t i = 0; i < t.size(); ++i) {
        // Two equal signs make "+", two different ones "-". The continue keeps the "+" of an
        // opening "+-5" from being reported a second time as a leading sign.
        if (isSign(i) && isSign(i + 1)) {
            const std::string pair(t.substr(i, 2));
            add(quoted(pair) + " s'écrit " + quoted(pair[0] == pair[1] ? "+" : "-"));
            continue;
        }
        if (t[i] == '+' && opensAt(i))
            add("un signe " + quoted("+") + " en tête ne s'écrit pas");
        // The zero of "10" follows a digit and is part of a number, so it is skipped.
        const bool numberStarts = i == 0 || !isDigit(t[i - 1]);
        if (t[i] != '0' || !numberStarts)
            continue;
        if (i + 1 < t.size() && isDigit(t[i + 1])) {
            add("un nombre ne commence pas par un zéro");
            continue;
        }
        // A zero added to other terms; a zero that is a whole value or side is kept.
        const bool addedAfter = i > 0 && isSign(i - 1) && !opensAt(i - 1);
        // "5+0" is caught by the sign before the zero, "0+5" by the sign after it. In "x=0" there
        // is neither, and in "-0" the sign opens the text, so both are left.
        if (addedAfter || isSign(i + 1))
            add("un terme égal à zéro ne s'écrit pas");
    }
    return found;
}

Diagnosis redundantDiagnosis(const LineContext &c, const std::vector<std::string> &found)
{
    return {Mistake::RedundantWriting, sentences(rightButWritten(c), found)};
}

// An equation with every term on one side, where the line keeps them on both.
bool allOnOneSide(const ParsedLine &pupil, const ParsedLine &expected)
{
    // A side counts as zero by its value, with constant, x and y all zero. "2x+5y-11=0" is
    // reported against "2x+5y=11", but not against an expected line that has a zero side itself.
    const auto zero = [](const ParsedLine &l) { return l.left == LinearForm{} || l.right == LinearForm{}; };
    return pupil.equation && expected.equation && zero(pupil) && !zero(expected);
}

// Right, in another form: which one, from what the pupil's text still leaves
// to compute and how many terms it has beside the expected one.
Diagnosis sameValue(const LineContext &c, int field, const ParsedLine &pupil, const ParsedLine &expected)
{
    // The caller must have found the two values to agree: nothing here compares them. The tests go
    // from the most telling difference to the least, and the first that holds decides.
    // singleNumber is there for sums: "8+5" against "13" has no product or group left over, just
    // one term too many.
    const bool singleNumber = expected.terms == 1 && expected.value.isConstant() && !expected.equation;
    // What is left to compute comes first: "+-7×(-14)" is above all a product to do.
    if (pupil.groups > expected.groups || pupil.computations > expected.computations ||
        (singleNumber && pupil.terms > 1))
        return otherForm(c, field, Mistake::NotReduced);
    if (const auto found = redundantWriting(c.pupil); !found.empty())
        return redundantDiagnosis(c, found);
    // Comes before the count of terms, which could otherwise put a moved term down to a
    // computation done too early.
    if (allOnOneSide(pupil, expected)) {
        const std::string as = c.line == CorrectionStep::Substitution ? "comme dans l'équation de départ"
                                                                      : "comme à la ligne précédente";
        // The expected right side is the other equation's constant alone.
        const std::string keep =
            pupil.right == LinearForm{}
                ? "gardez le nombre " + decimalText(c.a.w) + " à droite du signe =, " + as
                : "gardez les termes en x et en y à gauche du signe =, " + as;
        return {Mistake::OtherOrder, sentences(rightButWritten(c), {keep})};
    }
    // Less left to do than expected means that a step was skipped: "3" for "51:17" has no
    // computation where one is expected.
    if (pupil.groups < expected.groups || pupil.computations < expected.computations ||
        pupil.terms < expected.terms)
        return otherForm(c, field, Mistake::AlreadyComputed);
    // Nothing left over, nothing missing and no useless sign: what remains is the order of the
    // terms or their writing.
    return otherForm(c, field, Mistake::OtherOrder);
}

bool equalUpToSign(const LinearForm &a, const LinearForm &b)
{
    // For equations, whose value is left minus right, swapping the sides changes every sign:
    // "2x+5y=11" gives {-11,2,5} and "11=2x+5y" gives {11,-2,-5}. They are the same equation.
    return a == b || a == -b;
}

} // namespace trevane::help_presentation
