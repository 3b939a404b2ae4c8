// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Kinds of slips and typings applied to every line they fit of a system's
// correction, each line with the mistake it was made with: the measure of how
// much of what pupils do the drill explains, and how truly.
#pragma once

#include "slip_table.h"

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace trevane::slips {

struct KindSlip {
    const char *kind;
    Mistake mistake;
    CorrectionStep line;
    std::vector<std::string> fields;
};

// Every character of text mapped, the others kept.
template <typename Map>
std::string mapped(const std::string &text, Map map)
{
    std::string result;
    for (const char c : text)
        result += map(c);
    return result;
}

inline std::string utf8Digit(char32_t zero, char digit)
{
    const char32_t c = zero + static_cast<char32_t>(digit - '0');
    std::string out;
    if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

inline bool hasAny(const std::string &text, const char *characters)
{
    return text.find_first_of(characters) != std::string::npos;
}

// The typings of a pupil's keyboard and of pasted text, on one right field.
inline void typingsOf(const std::string &right, const std::function<void(const char *, Mistake, std::string)> &add)
{
    add("case vide", Mistake::EmptyField, "");
    add("que des espaces", Mistake::OnlyBlanks, "   ");
    add("point final", Mistake::FinalPeriod, right + ".");
    if (hasAny(right, "xy=(;"))
        add("collé deux fois", Mistake::PastedTwice, right + right);
    if (hasAny(right, "()"))
        add("crochets", Mistake::SquareBrackets,
            mapped(right, [](char c) { return c == '(' ? std::string("[") : c == ')' ? std::string("]") : std::string(1, c); }));
    if (hasAny(right, "="))
        add("double égal", Mistake::DoubleEquals, replaced(right, "=", "=="));
    if (hasAny(right, "0"))
        add("lettre o", Mistake::LetterOForZero,
            mapped(right, [](char c) { return c == '0' ? std::string("o") : std::string(1, c); }));
    if (hasAny(right, "12347890"))
        add("clavier sans Maj", Mistake::AzertyDigits, mapped(right, [](char c) {
                static const char *const keys[] = {"à", "&", "é", "\"", "'", "(", "-", "è", "_", "ç"};
                return c >= '0' && c <= '9' ? std::string(keys[c - '0']) : std::string(1, c);
            }));
    if (hasAny(right, "-"))
        add("autre tiret", Mistake::OtherDash,
            mapped(right, [](char c) { return c == '-' ? std::string("\u2014") : std::string(1, c); }));
    for (std::size_t i = 1; i < right.size(); ++i) {
        if (isdigit(static_cast<unsigned char>(right[i - 1])) && (right[i] == '(' || right[i] == 'x' || right[i] == 'y')) {
            add("point de multiplication", Mistake::DotOperator, right.substr(0, i) + "\u22C5" + right.substr(i));
            break;
        }
    }
    add("émoji", Mistake::Emoji, right + "\U0001F600");
    {
        const std::size_t at = right.find_last_not_of("0123456789");
        if (at != std::string::npos)
            add("touche enfoncée", Mistake::KeyHeld, right.substr(0, at) + std::string(6, right[at]) + right.substr(at + 1));
    }
    add("marque d'ordre des octets", Mistake::ByteOrderMark, "\uFEFF" + right);
    if (right.size() > 1)
        add("espace invisible", Mistake::ZeroWidthSpace,
            right.substr(0, right.size() / 2) + "\u200B" + right.substr(right.size() / 2));
    add("marque de sens", Mistake::DirectionMark, "\u200E" + right + "\u200F");
    if (!right.empty())
        add("accent combinant", Mistake::CombiningAccent, right.substr(0, 1) + "\u0301" + right.substr(1));
    if (hasAny(right, "0123456789")) {
        add("chiffres pleine chasse", Mistake::WideCharacters, mapped(right, [](char c) {
                return c >= '0' && c <= '9' ? utf8Digit(0xFF10, c) : std::string(1, c);
            }));
        add("chiffres arabes orientaux", Mistake::ArabicIndicDigits, mapped(right, [](char c) {
                return c >= '0' && c <= '9' ? utf8Digit(0x0660, c) : std::string(1, c);
            }));
    }
}

// The numbers of a system and an admitted choice, with the derived values as
// the lines leave them, and the right text of each line's field.
struct ChoiceNumbers {
    ExerciseState state;
    ChoiceArguments a{};
    Correction correction;
    std::string V, W; // the expressed and the remaining unknown

    ChoiceNumbers(const ExerciseState &system, Choice choice)
        : state(system), correction(workedCorrection(system, choice)),
          V(choice.isoy ? "y" : "x"), W(choice.isoy ? "x" : "y")
    {
        state.isoy = choice.isoy;
        a = argumentsByChoice(state, choice.equation);
        expectedFields(state, choice, CorrectionStep::Isolation, {});
        expectedFields(state, choice, CorrectionStep::Collection, {});
    }
    int K() const { return state.exprcst; }
    int M() const { return state.exprcoef; }
    int r() const { return state.redcoef; }
    int c() const { return state.redcst; }
    int remaining() const { return remainingUnknownValue(state); }
    int expressed() const { return expressedUnknownValue(state); }
    const std::vector<std::string> &fields(CorrectionStep step) const
    {
        for (const CorrectionLine &line : correction.lines)
            if (line.step == step)
                return line.fields;
        static const std::vector<std::string> none{""};
        return none;
    }
    const std::string &one(CorrectionStep step) const { return fields(step).front(); }
};

// Every kind applied to every line of the system's correction for the choice
// that it fits, built from the system's numbers.
inline std::vector<KindSlip> kindSlipsOf(const ExerciseState &system, Choice choice)
{
    const ChoiceNumbers n(system, choice);
    const ChoiceArguments &a = n.a;
    const int K = n.K(), M = n.M(), r = n.r(), c = n.c();
    const int p = a.p, q = a.q, w = a.w;
    std::vector<KindSlip> s;
    const auto add = [&](const char *kind, Mistake mistake, CorrectionStep line, std::vector<std::string> fields) {
        s.push_back({kind, mistake, line, std::move(fields)});
    };
    using enum CorrectionStep;
    const std::string expression = n.one(Isolation).substr(2);
    const std::string substitution = n.one(Substitution);
    const std::string expansion = n.one(Expansion);
    const std::vector<std::string> &collection = n.fields(Collection);
    const std::string &V = n.V;
    const std::string &W = n.W;
    const int remaining = n.remaining();
    const int expressed = n.expressed();

    // Typings, on every field of every line.
    for (const CorrectionLine &line : n.correction.lines) {
        for (std::size_t field = 0; field < line.fields.size(); ++field) {
            typingsOf(line.fields[field], [&](const char *kind, Mistake mistake, std::string text) {
                std::vector<std::string> fields = line.fields;
                if (fields[field] == text)
                    return;
                // The reduction's coefficient 1 left empty is the collection's way
                // of writing it, and the drill says so.
                if (line.step == Reduction && field == 0 && text.empty() && isUnit(r))
                    return;
                fields[field] = std::move(text);
                // A later field is not read when an earlier one is wrong: the
                // earlier ones stay right.
                add(kind, mistake, line.step, std::move(fields));
            });
        }
    }

    // A letter forgotten after a coefficient, each term in turn.
    for (const CorrectionStep step : {Isolation, Substitution, Expansion}) {
        const std::string &text = n.one(step);
        for (std::size_t at = 1; at < text.size(); ++at)
            if (text.substr(at, 1) == W && isdigit(static_cast<unsigned char>(text[at - 1])))
                add("lettre oubliée", Mistake::LetterForgotten, step, {text.substr(0, at) + text.substr(at + 1)});
    }
    // The bracket not closed.
    add("parenthèse pas fermée", Mistake::UnbalancedParentheses, Substitution,
        {replaced(substitution, ")", "")});
    add("x= oublié", Mistake::LeftSideForgotten, Isolation, {expression});
    add("parenthèses inutiles", Mistake::SuperfluousParentheses, Isolation, {V + "=(" + expression + ")"});
    const std::string constant = decimalText(w);
    const std::string untouched = choice.isoy ? leadingForm(a.u) + "x" : joinedForm(a.v) + "y";
    if (!isUnit(q)) {
        // The multiplier lost: the bracket alone, and its terms unmultiplied.
        add("facteur perdu", Mistake::MultiplierLost, Substitution,
            {replaced(substitution, (choice.isoy ? joinedForm(q) : leadingForm(q)) + "(",
                      choice.isoy ? "+(" : "(")});
        add("facteur perdu", Mistake::MultiplierLost, Expansion,
            {choice.isoy ? untouched + signedNumber(K) + joinedForm(M) + W + "=" + constant
                         : decimalText(K) + joinedForm(M) + W + untouched + "=" + constant});
        add("droite multipliée", Mistake::RightSideMultiplied, Expansion,
            {expansion.substr(0, expansion.find('=')) + "=" + decimalText(q * w)});
    }
    // The collection with a term forgotten, or the coefficients multiplied.
    const int qm = q * M;
    for (const int alone : {p, qm})
        if (alone != r && alone != -r && alone != p - qm && alone != -p + qm)
            add("terme oublié", Mistake::TermDropped, Collection,
                {decimalText(alone), collection[1]});
    if (w != c && w != -c && w != w + q * K)
        add("terme oublié", Mistake::TermDropped, Collection, {collection[0], constant});
    if (p * qm != r && p * qm != -r && p * qm != p - qm && p * qm != -p + qm && p * qm != p && p * qm != qm &&
        p * qm - r != 1 && p * qm - r != -1)
        add("coefficients multipliés", Mistake::CoefficientsMultiplied, Collection,
            {decimalText(p * qm), collection[1]});
    // The first value: the division forgotten, a multiplication, another divisor.
    if (!isUnit(r) && c != -remaining && c - remaining != 1 && c - remaining != -1) {
        add("division oubliée", Mistake::DivisionForgotten, FirstValue, {decimalText(c)});
        if (c * r != -remaining)
            add("multiplié au lieu de divisé", Mistake::MultipliedInsteadOfDivided, FirstValue,
                {decimalText(c * r)});
    }
    if (divisionLineNeeded(n.state))
        add("multiplié au lieu de divisé", Mistake::MultipliedInsteadOfDivided, Division,
            {decimalText(c) + "×" + divisorText(r)});
    for (const int other : {p, qm}) {
        if (isUnit(other) || other == r || other == -r || c % other != 0)
            continue;
        const int quotient = c / other;
        if (quotient != remaining && quotient != -remaining && quotient != expressed && quotient != c &&
            quotient - remaining != 1 && quotient - remaining != -1)
            add("autre diviseur", Mistake::DivisionByOtherCoefficient, FirstValue, {decimalText(quotient)});
        if (divisionLineNeeded(n.state))
            add("autre diviseur", Mistake::DivisionByOtherCoefficient, Division, {decimalText(c) + ":" + divisorText(other)});
    }
    // The back-substitution's sum done before its product.
    {
        const int sumFirst = (K + M) * remaining;
        const int slipped = K - M * remaining;
        if (K + M != 0 && sumFirst != expressed && sumFirst != -expressed && sumFirst != remaining &&
            sumFirst != slipped && sumFirst - expressed != 1 && sumFirst - expressed != -1)
            add("somme avant produit", Mistake::SumBeforeProduct, SecondValue, {decimalText(sumFirst)});
    }
    return s;
}

} // namespace trevane::slips
