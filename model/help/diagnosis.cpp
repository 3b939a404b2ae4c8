// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Why a refused line is wrong: presentation, another form of the right
// line, or a classic slip of the method.

#include "help/diagnosis.h"

#include "algebra/reader.h"
#include "drill/answer_formats.h"
#include "drill/drill.h"
#include "help/help_support.h"
#include "help/linear_form.h"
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
    std::vector<std::string> expected;
    // The refused field's text, its presentation put right.
    std::string pupil;
    std::string expression; // the isolated expression as its field holds it
};

// A form in the roles' terms: constant, coefficient of the remaining unknown,
// coefficient of the expressed one.
LinearForm roleForm(const LineContext &c, std::int64_t constant, std::int64_t remaining,
                    std::int64_t expressed)
{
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

bool endsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Where the blanks of a field were: a blank at the end cannot be seen.
enum class BlankPlace { None, Start, End, BothEnds, Inside };

// The pupil's text with what is only presentation put right, and which
// kinds of presentation were put right, in the order they were found.
struct Presented {
    std::string text;
    std::vector<Mistake> fixes;
    BlankPlace blanks = BlankPlace::None;
    int blankCount = 0;
    bool blankAtEnd = false;
    std::string decimalTail; // ",0" as the pupil wrote it
    std::string unitTerm;       // "-1x" as the pupil wrote it
    std::string negativeFactor; // "(-10)(" as the pupil wrote it
    std::string negativeFactorFixed; // and as the line writes it: "-10("
    bool wrappedSide = false;   // the parentheses held a side of "=", not the whole field
    std::vector<TypingNote> typing;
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
    return coefficient || c.line == CorrectionStep::BackSubstitution ? c.w : std::string();
}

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
    for (std::size_t at = 1; at + 1 < t.size(); ++at) {
        if ((t[at] != ',' && t[at] != '.') || !isDigit(t[at - 1]) || t[at + 1] != '0')
            continue;
        std::size_t end = at + 1;
        while (end < t.size() && t[end] == '0')
            ++end;
        if (end < t.size() && (isDigit(t[end]) || t[end] == 'x' || t[end] == 'y' || t[end] == '('))
            continue;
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
        x = valueOf(second, 'x');
        y = valueOf(first, 'y');
    }
    if (!x || !y)
        return false;
    t = "(" + *x + ";" + *y + ")";
    return true;
}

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
        return;
    }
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
            if (comma != std::string::npos && t.find_first_of(",.", comma + 1) == std::string::npos) {
                t[comma] = ';';
                p.note(Mistake::PairSeparator);
            }
        }
    }
    if (!t.empty() && t.front() != '(' && t.back() != ')') {
        t = "(" + t + ")";
        p.note(Mistake::PairWithoutParentheses);
    }
}

// The back-substitution line shows "x=" before its field and "×(-5)" after it.
void presentStem(const LineContext &c, Presented &p)
{
    std::string &t = p.text;
    const int value = remainingUnknownValue(c.state);
    const std::string factors[] = {formatFactor(static_cast<std::int16_t>(value)), decimalText(value)};
    bool whole = false;
    for (const std::string_view sign : {"\xC3\x97", "*", "x", "X", ".", "\xC2\xB7", ""}) {
        for (const std::string &factor : factors) {
            if (sign.empty() && factor.front() != '(')
                continue; // "-57-145" is no product
            const std::string product = std::string(sign) + factor;
            if (!whole && t.size() > product.size() && endsWith(t, product)) {
                t.erase(t.size() - product.size());
                whole = true;
            }
        }
    }
    if (whole)
        p.note(Mistake::StemWrittenWhole);
    bool dropped = false;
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
    if (!stem.empty() && (stem.back() == '-' || stem.back() == '+') && t == stem + "1")
        t = stem, p.note(Mistake::StemWithUnitCoefficient);
}

// "-1x" and "1(": the coefficient 1 these lines never write.
void removeUnitCoefficients(Presented &p)
{
    std::string &t = p.text;
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        const bool opens = i == 0 || t[i - 1] == '+' || t[i - 1] == '-' || t[i - 1] == '=' || t[i - 1] == '(';
        const bool beforeFactor = t[i + 1] == 'x' || t[i + 1] == 'y' || t[i + 1] == '(';
        if (t[i] != '1' || !opens || !beforeFactor)
            continue;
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
        if (end == at + 2 || t.compare(end, 2, ")(") != 0)
            continue;
        const char before = at == 0 ? '=' : t[at - 1];
        if (before != '=' && before != '+' && before != '-')
            continue;
        const std::string digits = t.substr(at + 2, end - at - 2);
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
    const std::size_t equals = t.find('=');
    if (equals != std::string::npos && t.find('=', equals + 1) != std::string::npos)
        return;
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
        rebuilt = strip(std::string_view(t).substr(0, equals)) + "=" + strip(std::string_view(t).substr(equals + 1));
        p.wrappedSide = removed;
    }
    if (!removed)
        return;
    t = rebuilt;
    p.note(Mistake::SuperfluousParentheses);
}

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
    if (replace(t, "X", "x") + replace(t, "Y", "y") > 0 && !(c.line == CorrectionStep::BackSubstitution))
        p.note(Mistake::UpperCaseUnknown);
    if (t.size() > 1 && t.back() == '=') {
        t.pop_back();
        p.note(Mistake::TrailingEquals);
    }
    if (c.line != CorrectionStep::SolutionPair || t.find(';') != std::string::npos)
        removeDecimalZeros(p);
    const std::string label = labelBefore(c, field);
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
    if (!after.empty() && t.size() >= after.size() && endsWith(t, after)) {
        t.erase(t.size() - after.size());
        p.note(Mistake::LeftSideRepeated);
    }
    // A product sign before a letter or a parenthesis: 5*x, 5×(…), 5.x.
    for (const std::string_view sign : {"*", "\xC3\x97", "\xC2\xB7", "."}) {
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
    if (c.line == CorrectionStep::Isolation || c.line == CorrectionStep::Substitution) {
        removeUnitCoefficients(p);
        removeNegativeFactorParentheses(p);
    }
    if (c.line != CorrectionStep::Division)
        removeWrappingParentheses(p, c.expected[static_cast<std::size_t>(field)]);
    if (c.line == CorrectionStep::Division) {
        if (replace(t, "\xC3\xB7", ":"))
            p.note(Mistake::DivisionSign);
        if (replace(t, "/", ":"))
            p.note(Mistake::DivisionSlash);
        const std::size_t colon = t.find(':');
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
        if (c.line == CorrectionStep::SolutionPair)
            return "le couple s'écrit avec les nombres seuls, sans " + quoted("x=") + " ni " + quoted("y=");
        if (c.line == CorrectionStep::BackSubstitution)
            return "la case ne contient que le début de l'expression : " + quoted(c.v + "=") +
                   " et le produit par la valeur de " + c.w + " sont déjà écrits autour";
        if (labelBefore(c, field).empty())
            return "la lettre " + c.w + " est déjà écrite après la case : n'écrivez que le coefficient";
        return quoted(labelBefore(c, field)) + " est déjà écrit devant la case : n'écrivez que ce qui suit";
    default:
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
    std::string text = opening;
    for (std::string clause : clauses) {
        if (clause.front() >= 'a' && clause.front() <= 'z')
            clause.front() = static_cast<char>(clause.front() - 'a' + 'A');
        else if (clause.rfind("\xC3\xA9", 0) == 0) // "é"
            clause.replace(0, 2, "\xC3\x89");
        text += " " + clause + (clause.back() == '.' ? "" : ".");
    }
    return text;
}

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
            if (close == std::string::npos)
                return {};
            term += "[" + termOrder(t.substr(i + 1, close - i - 1)) + "]";
            i = close;
        } else if (ch == '=') {
            end();
            order += "= ";
        } else if ((ch == '+' || ch == '-') && !term.empty()) {
            end();
        } else if (ch == 'x' || ch == 'y') {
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
    switch (c.line) {
    case CorrectionStep::Isolation:
        return "écrivez " + quoted(c.v + "=") + ", puis le nombre seul, puis le terme en " + c.w + ".";
    case CorrectionStep::Substitution:
        if (mistake == Mistake::AlreadyComputed)
            return "gardez l'expression entre parenthèses : on les supprime à la ligne suivante.";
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
    std::vector<std::string> found;
    const auto add = [&](std::string what) {
        for (const std::string &already : found)
            if (already == what)
                return;
        found.push_back(std::move(what));
    };
    const auto opensAt = [&](std::size_t i) {
        return i == 0 || t[i - 1] == '(' || t[i - 1] == '=' || t[i - 1] == ';' || t[i - 1] == ':';
    };
    const auto isSign = [&](std::size_t i) { return i < t.size() && (t[i] == '+' || t[i] == '-'); };
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (isSign(i) && isSign(i + 1)) {
            const std::string pair(t.substr(i, 2));
            add(quoted(pair) + " s'écrit " + quoted(pair[0] == pair[1] ? "+" : "-"));
            continue;
        }
        if (t[i] == '+' && opensAt(i))
            add("un signe " + quoted("+") + " en tête ne s'écrit pas");
        const bool numberStarts = i == 0 || !isDigit(t[i - 1]);
        if (t[i] != '0' || !numberStarts)
            continue;
        if (i + 1 < t.size() && isDigit(t[i + 1])) {
            add("un nombre ne commence pas par un zéro");
            continue;
        }
        // A zero added to other terms; a zero that is a whole value or side is kept.
        const bool addedAfter = i > 0 && isSign(i - 1) && !opensAt(i - 1);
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
    const auto zero = [](const ParsedLine &l) { return l.left == LinearForm{} || l.right == LinearForm{}; };
    return pupil.equation && expected.equation && zero(pupil) && !zero(expected);
}

// Right, in another form: which one, from what the pupil's text still leaves
// to compute and how many terms it has beside the expected one.
Diagnosis sameValue(const LineContext &c, int field, const ParsedLine &pupil, const ParsedLine &expected)
{
    const bool singleNumber = expected.terms == 1 && expected.value.isConstant() && !expected.equation;
    // What is left to compute comes first: "+-7×(-14)" is above all a product to do.
    if (pupil.groups > expected.groups || pupil.computations > expected.computations ||
        (singleNumber && pupil.terms > 1))
        return otherForm(c, field, Mistake::NotReduced);
    if (const auto found = redundantWriting(c.pupil); !found.empty())
        return redundantDiagnosis(c, found);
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
    if (pupil.groups < expected.groups || pupil.computations < expected.computations ||
        pupil.terms < expected.terms)
        return otherForm(c, field, Mistake::AlreadyComputed);
    return otherForm(c, field, Mistake::OtherOrder);
}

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
    // 972 is no digit away from -72: the sign is no digit.
    if ((pupil < 0) != (right < 0))
        return false;
    const std::string a = std::to_string(pupil);
    const std::string b = std::to_string(right);
    if (a.size() != b.size())
        return false;
    int differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        differing += a[i] != b[i];
    return differing == 1;
}

// One away from the right value, a calculation more likely slipped than a
// step went wrong: the slip's explanation gives way to "presque juste".
bool oneAway(std::int64_t pupil, std::int64_t right)
{
    return pupil - right == 1 || pupil - right == -1;
}

Diagnosis slip(Mistake mistake, std::string explanation)
{
    return {mistake, std::move(explanation)};
}

std::string termText(std::int64_t coefficient, const std::string &letter)
{
    return leadingForm(static_cast<int>(coefficient)) + letter;
}

// A line of the drill whole, as the window shows it: "17x=16+35", "x=51:17".
std::string wholeLine(const LineContext &c, CorrectionStep step, const std::vector<std::string> &fields)
{
    switch (step) {
    case CorrectionStep::Collection:
    case CorrectionStep::Reduction:
        return fields.at(0) + c.w + "=" + fields.at(1);
    case CorrectionStep::Division:
    case CorrectionStep::FirstValue:
        return c.w + "=" + fields.at(0);
    case CorrectionStep::BackSubstitution:
        return c.v + "=" +
               writtenProduct(fields.at(0), formatFactor(static_cast<std::int16_t>(remainingUnknownValue(c.state))));
    case CorrectionStep::SecondValue:
        return c.v + "=" + fields.at(0);
    default:
        return fields.at(0);
    }
}

std::optional<Equation> equationOf(std::string_view text)
{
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
        if (const auto e = equationOf(text))
            sources.push_back({line, equation, *e, *evaluate(*e).form, std::move(name)});
    };
    if (system) {
        add(0, 1, formatEquation(c.state.a1, c.state.b1, c.state.c1), {});
        add(0, 2, formatEquation(c.state.a2, c.state.b2, c.state.c2), {});
    }
    int line = 0;
    for (const CorrectionStep step : steps) {
        ExerciseState state = c.state;
        const std::string text = wholeLine(c, step, expectedFields(state, c.choice, step, c.expression));
        ++line;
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
        chosen.erase(chosen.begin() + (c.choice.equation == ChosenEquation::First ? 1 : 0));
        return chosen;
    }
    case Substitution:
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
        return linesAbove(c, false, {Reduction});
    case BackSubstitution:
        return linesAbove(c, false, {Isolation, FirstValue});
    case SecondValue:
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
    std::vector<std::string> fields = c.expected;
    fields[static_cast<std::size_t>(field)] = text;
    std::string line = wholeLine(c, c.line, fields);
    while (replace(line, "+-", "-") + replace(line, "-+", "-") + replace(line, "--", "+") + replace(line, "++", "+") > 0) {
    }
    return equationOf(line);
}

// What the catalogue's rules, tried in this order, say of the refused line.
Diagnosis catalogueSlip(const LineContext &c, int field, const std::string &text,
                        const std::vector<SlipSource> &sources, const std::vector<std::string_view> &rules)
{
    const auto pupil = pupilLine(c, field, text);
    if (!pupil)
        return {};
    const auto slip = findSlipAmong(rules, sources, *pupil, *evaluate(*pupil).form, SlipVoice::LineAbove);
    if (!slip)
        return {};
    return {slip->mistake, slip->explanation};
}

Diagnosis diagnoseIsolation(const LineContext &c, const ParsedLine &pupil, const ParsedLine &expected)
{
    const LinearForm alone = roleForm(c, 0, 0, 1);
    if (!pupil.equation) {
        // The expression alone: the line's value minus the unknown, with "x=" forgotten.
        const LinearForm expression{alone.constant - expected.value.constant, alone.x - expected.value.x,
                                    alone.y - expected.value.y};
        if (pupil.value == expression)
            return {Mistake::LeftSideForgotten,
                    "Votre expression est juste, mais il manque " + quoted(c.v + "=") +
                        " devant : cette ligne dit ce que vaut " + c.v + "."};
        return {};
    }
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
    const LinearForm side = leftAlone ? pupil.right : pupil.left;
    if (!(side == roleForm(c, side.constant, c.choice.isoy ? side.x : side.y, 0)))
        return {}; // the expressed unknown on both sides
    if (equalUpToSign(pupil.value, expected.value))
        return sameValue(c, 0, pupil, expected);
    return catalogueSlip(c, 0, c.pupil, sourcesFor(c), {"isolement"});
}

// The left side right, the other equation's constant on the right with the other sign.
Diagnosis otherConstantSign(const LineContext &c, const ParsedLine &pupil, const ParsedLine &expected)
{
    const std::int64_t w = c.a.w;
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
    if (!pupil.equation)
        return {};
    if (equalUpToSign(pupil.value, expected.value))
        return sameValue(c, 0, pupil, expected);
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

// One product of the expansion miscalculated, the rest of the line right: the
// term left as it was is there, the right side too, and the left side differs
// from the expected one by a product written with a digit wrong.
Diagnosis productSlip(const LineContext &c, const ParsedLine &pupil, const ParsedLine &expected)
{
    const ChoiceArguments &a = c.a;
    const std::string untouched = c.choice.isoy ? leadingForm(a.u) + "x" : joinedForm(a.v) + "y=";
    const bool keptTerm = c.choice.isoy
                              ? c.pupil.rfind(untouched, 0) == 0 && c.pupil.size() > untouched.size() &&
                                    (c.pupil[untouched.size()] == '+' || c.pupil[untouched.size()] == '-')
                              : c.pupil.find(untouched) != std::string::npos;
    if (!keptTerm || pupil.right != expected.right)
        return {};
    const LinearForm difference{pupil.left.constant - expected.left.constant,
                                pupil.left.x - expected.left.x, pupil.left.y - expected.left.y};
    const std::int64_t K = c.state.exprcst;
    const std::int64_t M = c.state.exprcoef;
    const std::int64_t termDifference = c.choice.isoy ? difference.x : difference.y;
    const bool onlyConstant = difference.constant != 0 && difference.x == 0 && difference.y == 0;
    const bool onlyTerm = difference.constant == 0 && termDifference != 0 &&
                          (c.choice.isoy ? difference.y == 0 : difference.x == 0);
    const std::string factor = decimalText(a.q);
    if (onlyConstant && close(a.q * K + difference.constant, a.q * K))
        return slip(Mistake::ProductSlip, "Le produit " + factor + "\xC3\x97" +
                                              formatFactor(c.state.exprcst) +
                                              " n'est pas juste : refaites-le.");
    if (onlyTerm && close(a.q * M + termDifference, a.q * M))
        return slip(Mistake::ProductSlip, "Le produit " + factor + "\xC3\x97" +
                                              (M < 0 ? "(" + termText(M, c.w) + ")" : termText(M, c.w)) +
                                              " n'est pas juste : refaites-le.");
    return {};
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
    const std::vector<SlipSource> sources = sourcesFor(c);
    if (const Diagnosis d = catalogueSlip(c, 0, c.pupil, sources, {"premier-terme-seul", "signe-developpement"});
        d.mistake != Mistake::Unknown)
        return d;
    if (const Diagnosis d = productSlip(c, pupil, expected); d.mistake != Mistake::Unknown)
        return d;
    return catalogueSlip(c, 0, c.pupil, sources, {"facteur-perdu", "un-seul-membre"});
}

// A field that holds one number, or a sum left to compute.
std::optional<std::int64_t> numberOf(const std::optional<ParsedLine> &parsed)
{
    if (!parsed || parsed->equation || !parsed->value.isConstant())
        return std::nullopt;
    return parsed->value.constant;
}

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
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || text.find(':', colon + 1) != std::string::npos)
        return std::nullopt;
    const auto dividend = numberOf(parseLinearLine(text.substr(0, colon)));
    const auto divisor = numberOf(parseLinearLine(text.substr(colon + 1)));
    if (!dividend || !divisor)
        return std::nullopt;
    return std::pair{*dividend, *divisor};
}

Diagnosis diagnoseDivision(const LineContext &c, const std::string &text)
{
    const std::int64_t a = c.state.redcst;
    const std::int64_t b = c.state.redcoef;
    const auto parts = division(text);
    if (!parts) {
        const auto value = numberOf(parseLinearLine(text));
        if (value && *value == a / b)
            return otherForm(c, 0, Mistake::AlreadyComputed);
        if (value && *value == a * b)
            return slip(Mistake::MultipliedInsteadOfDivided,
                        "On divise le nombre de droite par le coefficient de " + c.w +
                            " : on ne les multiplie pas.");
        return {};
    }
    const auto [dividend, divisor] = *parts;
    // Both signs changed: the same quotient, from the same numbers.
    if (dividend == -a && divisor == -b)
        return otherForm(c, 0, Mistake::OtherOrder);
    if ((dividend == -a && divisor == b) || (dividend == a && divisor == -b))
        return slip(Mistake::SignError, "Un des deux nombres n'a pas le bon signe.");
    if (const Diagnosis d = catalogueSlip(c, 0, text, sourcesFor(c), {"division"}); d.mistake != Mistake::Unknown)
        return d;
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
    if (isUnit(static_cast<int>(b)) || value == a / b || oneAway(value, a / b))
        return {};
    if (value == a)
        return catalogueSlip(c, 0, decimalText(static_cast<int>(value)), sourcesFor(c), {"division"});
    if (value == a * b)
        return slip(Mistake::MultipliedInsteadOfDivided,
                    "Vous avez multiplié au lieu de diviser : on divise le nombre de droite par le "
                    "coefficient de " + c.w + ".");
    // The numbers the pupil divided by instead: a term's coefficient before they were collected,
    // the factor before the parenthesis, the expression's coefficient.
    const std::int64_t qm = static_cast<std::int64_t>(c.a.q) * c.state.exprcoef;
    for (const std::int64_t d : {static_cast<std::int64_t>(c.a.p), qm, static_cast<std::int64_t>(c.a.q),
                                 static_cast<std::int64_t>(c.state.exprcoef)}) {
        if (d == 0 || isUnit(static_cast<int>(d)) || d == b || d == -b || a % d != 0 || value != a / d)
            continue;
        return slip(Mistake::DivisionByOtherCoefficient,
                    "Votre nombre est le quotient de " + decimalText(static_cast<int>(a)) + " par " +
                        decimalText(static_cast<int>(d)) + " : on divise par le coefficient de " + c.w +
                        ", " + decimalText(static_cast<int>(b)) + ".");
    }
    return {};
}

Diagnosis diagnoseValue(const LineContext &c, const std::string &text, std::int64_t right,
                        std::int64_t other, const std::string &otherLetter)
{
    const auto parts = division(text);
    if (c.line == CorrectionStep::FirstValue && parts && c.state.redcoef != c.state.redcst &&
        parts->first == c.state.redcoef && parts->second == c.state.redcst)
        return catalogueSlip(c, 0, text, sourcesFor(c), {"division"});
    const auto parsed = parseLinearLine(text);
    const auto value = numberOf(parsed);
    if (!value)
        return {};
    if (*value == right)
        return sameValue(c, 0, *parsed, *parseLinearLine(decimalText(static_cast<int>(right))));
    if (*value == -right)
        return slip(Mistake::SignError, "Le nombre n'a pas le bon signe.");
    // The first value's line asks for it before the other is found: said from the values alone.
    if (c.line == CorrectionStep::FirstValue && *value == other)
        return slip(Mistake::OtherUnknownValue,
                    "C'est la valeur de " + otherLetter + " : cette ligne demande celle de " +
                        (otherLetter == "x" ? "y" : "x") + ".");
    if (c.line == CorrectionStep::SecondValue) {
        if (const Diagnosis d = catalogueSlip(c, 0, text, sourcesFor(c), {"autre-valeur"}); d.mistake != Mistake::Unknown)
            return d;
        const std::int64_t remaining = remainingUnknownValue(c.state);
        const std::int64_t product = static_cast<std::int64_t>(c.state.exprcoef) * remaining;
        const std::string productText = decimalText(c.state.exprcoef) + "\xC3\x97" +
                                        formatFactor(static_cast<std::int16_t>(remaining));
        if (product != 0 && *value == c.state.exprcst - product)
            return slip(Mistake::ProductSignSlip,
                        "Votre nombre est celui qu'on trouve en changeant le signe du produit " +
                            productText + " : revoyez la règle des signes.");
        if (const Diagnosis d = catalogueSlip(c, 0, text, sourcesFor(c), {"somme-avant-produit"});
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
        if (const auto found = redundantWriting(c.pupil); !found.empty())
            return redundantDiagnosis(c, found);
        const bool computed = first->computations + second->computations > 0 ||
                              first->terms + second->terms > 2;
        return otherForm(c, 0, computed ? Mistake::NotReduced : Mistake::OtherOrder);
    }
    if (*x == soly && *y == solx)
        return slip(Mistake::PairReversed, "Le couple donne d'abord la valeur de x, puis celle de y.");
    const bool xOpposite = solx != 0 && *x == -solx;
    const bool yOpposite = soly != 0 && *y == -soly;
    if (xOpposite && yOpposite)
        return slip(Mistake::SignError, "Les deux valeurs n'ont pas le bon signe.");
    if ((xOpposite && *y == soly) || (yOpposite && *x == solx))
        return slip(Mistake::SignError, std::string("La valeur de ") + (xOpposite ? "x" : "y") +
                                            " n'a pas le bon signe.");
    if ((*x == solx && close(*y, soly)) || (*y == soly && close(*x, solx)))
        return slip(Mistake::ArithmeticSlip,
                    std::string("La valeur de ") + (*x == solx ? "y" : "x") +
                        " n'est pas celle trouvée plus haut : recopiez-la.");
    return {};
}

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
            if (const Diagnosis d = catalogueSlip(c, field, text, sourcesFor(c), {"signe-regroupement"});
                d.mistake != Mistake::Unknown)
                return d;
            if (*value == -r)
                return wrongNumber(*value, r);
            if (const Diagnosis d = catalogueSlip(c, field, text, sourcesFor(c), {"terme-oublie"});
                d.mistake != Mistake::Unknown)
                return d;
            if (*value == p * qm && !oneAway(*value, r))
                return slip(Mistake::CoefficientsMultiplied,
                            "Vous avez multiplié les coefficients des deux termes en " + c.w + ", " +
                                decimalText(static_cast<int>(p)) + " et " + decimalText(static_cast<int>(qm)) +
                                " : pour les regrouper, on les ajoute.");
            return wrongNumber(*value, r);
        } else {
            const auto pupil = parseLinearLine(text);
            const auto value = numberOf(pupil);
            if (!value)
                return {};
            if (*value == c.state.redcst)
                return sameValue(c, field, *pupil, *parseLinearLine(right));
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
        const std::int64_t qk = static_cast<std::int64_t>(c.a.q) * c.state.exprcst;
        if (field == 1 && *value != -rightValue && (*value == c.a.w || *value == -qk))
            return slip(Mistake::TermDropped,
                        "Votre nombre ne compte qu'un des deux nombres de la somme de la ligne précédente.");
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
    case CorrectionStep::BackSubstitution: {
        // The stem copied with its first number's sign changed.
        const std::string &stem = c.expected[0];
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
    const std::string opening = rightButWritten(c);
    return opening.substr(0, opening.find(" ;"));
}

// A candidate text that is the right line, in its text or its value.
bool rightLine(const LineContext &c, int field, const std::string &candidate)
{
    const std::string &right = c.expected[static_cast<std::size_t>(field)];
    if (candidate == right)
        return true;
    if (c.line == CorrectionStep::SolutionPair || c.line == CorrectionStep::BackSubstitution)
        return false;
    const auto pupil = parseLinearLine(candidate);
    const auto expected = parseLinearLine(right);
    return pupil && expected && pupil->equation == expected->equation &&
           (pupil->equation ? equalUpToSign(pupil->value, expected->value) : pupil->value == expected->value);
}

// Parentheses that do not go in pairs, and a letter dropped from a term: a
// line one character away from the right one.
Diagnosis oneCharacterAway(const LineContext &c, int field, const std::string &text)
{
    const auto opens = std::count(text.begin(), text.end(), '(');
    const auto closes = std::count(text.begin(), text.end(), ')');
    // Said only of a line that one parenthesis more or less makes readable.
    bool readable = false;
    if (opens > closes) {
        for (std::size_t at = 0; at <= text.size(); ++at) {
            const std::string closed = text.substr(0, at) + ")" + text.substr(at);
            if (rightLine(c, field, closed))
                return {Mistake::UnbalancedParentheses,
                        rightSubject(c) + ", mais une parenthèse ouverte n'est pas refermée : ajoutez " +
                            quoted(")") + " à sa place."};
            readable = readable || parseLinearLine(closed).has_value();
        }
        if (readable)
            return {Mistake::UnbalancedParentheses, "Une parenthèse ouverte n'est pas refermée : chaque " +
                                                        quoted("(") + " va avec une " + quoted(")") + "."};
        return {};
    }
    if (closes > opens) {
        for (std::size_t at = text.find(')'); at != std::string::npos; at = text.find(')', at + 1))
            readable = readable || parseLinearLine(text.substr(0, at) + text.substr(at + 1)).has_value();
        if (readable)
            return {Mistake::UnbalancedParentheses,
                    "Une parenthèse est fermée sans avoir été ouverte : chaque " + quoted(")") +
                        " va avec une " + quoted("(") + "."};
        return {};
    }
    if (c.line != CorrectionStep::Isolation && c.line != CorrectionStep::Substitution &&
        c.line != CorrectionStep::Expansion)
        return {};
    return catalogueSlip(c, field, text, sourcesFor(c), {"lettre-oubliee"});
}

// The field as written, once what was typed is read: its presentation, then
// its slips.
Diagnosis diagnoseWritten(LineContext &c, int field, std::string_view text, const std::vector<TypingNote> &typing)
{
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
    if (presented.text == c.expected[static_cast<std::size_t>(field)] && !presented.fixes.empty())
        return presentationDiagnosis(c, field, presented);
    c.pupil = presented.text;
    Diagnosis d = diagnoseField(c, field, presented.text);
    if (d.mistake == Mistake::Unknown)
        d = oneCharacterAway(c, field, presented.text);
    if (typing.empty())
        return d;
    std::string notes;
    for (const TypingNote &note : typing)
        notes += (notes.empty() ? "" : " ") + note.explanation;
    if (d.mistake == Mistake::Unknown)
        return {typing.front().mistake, notes};
    return {d.mistake, d.explanation + " " + notes};
}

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
            if (kindOf(d.mistake) == MistakeKind::OtherForm)
                return d;
            if (c.line == CorrectionStep::Collection)
                return {Mistake::EmptyField, "La case est vide, ce qui veut dire le coefficient 1 : ce n'est pas "
                                             "celui qu'on trouve en regroupant les termes en " + c.w + "."};
        }
        return {first.mistake, first.explanation};
    }
    if (first.mistake == Mistake::OnlyBlanks)
        return {first.mistake, first.explanation};
    const std::string meant = typing.allCleaned() ? typing.cleaned : likelyMeant(typing);
    if (!typing.has(Mistake::AzertyDigits))
        return diagnoseWritten(c, field, meant, typing.notes);
    // Without Shift, "(" and "-" are also the keys of 5 and 6: the line may be
    // right with some of them read so, and no slip is read into a guess.
    std::vector<std::size_t> ambiguous;
    for (std::size_t at = 0; at < meant.size(); ++at)
        if (meant[at] == '(' || meant[at] == '-')
            ambiguous.push_back(at);
    if (ambiguous.size() <= 10) {
        for (unsigned read = 0; read < (1u << ambiguous.size()); ++read) {
            std::string candidate = meant;
            for (std::size_t i = 0; i < ambiguous.size(); ++i)
                if (read & (1u << i))
                    candidate[ambiguous[i]] = candidate[ambiguous[i]] == '(' ? '5' : '6';
            if (presentation(c, field, candidate).text == c.expected[static_cast<std::size_t>(field)])
                return diagnoseWritten(c, field, candidate, typing.notes);
        }
    }
    std::string notes;
    for (const TypingNote &note : typing.notes)
        notes += (notes.empty() ? "" : " ") + note.explanation;
    return {first.mistake, notes};
}

} // namespace

Diagnosis diagnoseLine(const ExerciseState &system, Choice choice, CorrectionStep line,
                       std::span<const std::string> fields, std::string_view expression)
{
    LineContext c{walked(system, choice), choice, {}, line, letter(expressedLetter(choice)),
                  letter(remainingLetter(choice)), {}, {}, std::string(expression)};
    c.a = argumentsByChoice(c.state, choice.equation);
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
        const TypingReading typing = readTyping(fields[field]);
        if (!typing.empty())
            return typingDiagnosis(c, index, typing);
        return diagnoseWritten(c, index, fields[field], {});
    }
    return {};
}

} // namespace trevane
