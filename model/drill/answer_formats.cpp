// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/answer_formats.h"

#include "system/number_text.h"

#include <cstddef>
#include <vector>

namespace trevane {

namespace {

// Must stay the opposite of expressedLetter: with isoy set, y is written in terms of x, so x is
// the letter left over.
std::string_view remainingLetter(const ExerciseState &state)
{
    return state.isoy ? "x" : "y";
}

std::string_view expressedLetter(const ExerciseState &state)
{
    return state.isoy ? "y" : "x";
}

bool inRange(unsigned char byte, unsigned char low, unsigned char high)
{
    return byte >= low && byte <= high;
}

// Length of the well-formed UTF-8 sequence starting at text[at] (Unicode
// table 3-7), or 1 when none starts there.
std::size_t characterLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) -> unsigned char {
        // Reading past the end yields 0, which fails every continuation range below, so a sequence
        // cut off by the end of the text counts as length 1.
        return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0;
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    // The second byte has tighter bounds after four leads: E0 and F0 exclude overlong forms, ED
    // excludes surrogates, and F4 excludes values above U+10FFFF.
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    std::size_t length = 0;
    if (inRange(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (inRange(lead, 0xE0, 0xEF)) {
        length = 3;
        if (lead == 0xE0)
            secondLow = 0xA0;
        else if (lead == 0xED)
            secondHigh = 0x9F;
    } else if (inRange(lead, 0xF0, 0xF4)) {
        length = 4;
        if (lead == 0xF0)
            secondLow = 0x90;
        else if (lead == 0xF4)
            secondHigh = 0x8F;
    } else {
        // Stray continuation bytes, 0xC0, 0xC1 and 0xF5 upwards land here; returning 1 rather than
        // 0 keeps the loop in expressionStem advancing.
        return 1;
    }
    if (!inRange(byte(1), secondLow, secondHigh))
        return 1;
    for (std::size_t i = 2; i < length; ++i) {
        if (!inRange(byte(i), 0x80, 0xBF))
            return 1;
    }
    return length;
}

} // namespace

// Only the sign of e is used, so the result solves the equation only when e is 1 or -1. For
// -y+3x=5 (e=-1, f=3, k=5) it stores exprcst=-5 and exprcoef=3, which the later steps read.
std::string formatExpression(ExerciseState &state, std::int16_t e, std::int16_t f, std::int16_t k)
{
    if (e > 0) {
        state.exprcst = k;
        state.exprcoef = static_cast<std::int16_t>(-f);
    } else {
        state.exprcst = static_cast<std::int16_t>(-k);
        state.exprcoef = f;
    }
    return decimalText(state.exprcst) + joinedForm(state.exprcoef) + std::string(remainingLetter(state));
}

std::string formatIsolation(ExerciseState &state, std::int16_t e, std::int16_t f, std::int16_t k)
{
    return std::string(expressedLetter(state)) + "=" + formatExpression(state, e, f, k);
}

// Puts the expression in place of y when isoy is set, otherwise x, and stores exprcst and exprcoef
// again on the way.
std::string formatSubstitution(ExerciseState &state, std::int16_t e, std::int16_t f,
                               std::int16_t k, std::int16_t u, std::int16_t v, std::int16_t w)
{
    const std::string parenthesis = "(" + formatExpression(state, e, f, k) + ")";
    if (state.isoy)
        return leadingForm(u) + "x" + joinedForm(v) + parenthesis + "=" + decimalText(w);
    return leadingForm(u) + parenthesis + joinedForm(v) + "y=" + decimalText(w);
}

// Needs exprcst and exprcoef already stored. With isoy set, -5 and 3 stored and v=3, the products
// are -15 and 9.
std::string formatExpansion(const ExerciseState &state, std::int16_t u, std::int16_t v,
                            std::int16_t w)
{
    if (state.isoy)
        return leadingForm(u) + "x" + signedForm(v * state.exprcst)
            + signedForm(v * state.exprcoef) + "x=" + decimalText(w);
    return decimalText(u * state.exprcst) + signedForm(u * state.exprcoef) + "y" + joinedForm(v)
        + "y=" + decimalText(w);
}

// Here q is the coefficient of the replaced letter and p that of the remaining one: p=2, q=3 and
// exprcoef=3 give redcoef=11.
std::string formatCollectedCoefficient(ExerciseState &state, std::int16_t p, std::int16_t q)
{
    state.redcoef = static_cast<std::int16_t>(p + state.exprcoef * q);
    return leadingForm(state.redcoef);
}

std::string formatMovedConstant(ExerciseState &state, std::int16_t q, std::int16_t w)
{
    // The product stays in int, so the displayed term is negated before any narrowing to 16 bits;
    // w=7, q=3 and exprcst=-5 show 7 and +15 unsummed, while redcst becomes 22.
    const int moved = q * state.exprcst;
    state.redcst = static_cast<std::int16_t>(w - moved);
    return decimalText(w) + signedForm(-moved);
}

// Reads redcst and redcoef, so formatMovedConstant and formatCollectedCoefficient must run first.
std::string formatDivision(const ExerciseState &state)
{
    const std::string divisor = state.redcoef > 0 ? decimalText(state.redcoef)
                                                  : "(" + decimalText(state.redcoef) + ")";
    return decimalText(state.redcst) + ":" + divisor;
}

// Drops the first two characters and the last one, so an isolation loses its letter, equals sign
// and trailing letter. Counting characters instead of bytes avoids splitting a multi-byte one.
std::string expressionStem(std::string_view text)
{
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < text.size(); at += characterLength(text, at))
        starts.push_back(at);
    // With three characters or fewer nothing would remain between the dropped ends.
    if (starts.size() < 4)
        return {};
    const std::size_t first = starts[2];
    const std::size_t end = starts.back();
    return std::string(text.substr(first, end - first));
}

std::string formatSolutionPair(const ExerciseState &state)
{
    return "(" + decimalText(state.solx) + ";" + decimalText(state.soly) + ")";
}

// Zero is parenthesised along with negative values.
std::string formatFactor(std::int16_t value)
{
    return value > 0 ? decimalText(value) : "(" + decimalText(value) + ")";
}

} // namespace trevane
