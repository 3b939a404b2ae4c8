// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculator.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

namespace trevane {

namespace {

// Only ASCII digits count: the text is UTF-8 and other scripts' digits, or a
// locale's idea of a digit, must not slip in.
bool isDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Value of an ASCII hexadecimal digit of either case, or -1.
int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The hexadecimal prefix at the start of text: its length, or 0 when there is none.
std::size_t hexPrefixLength(std::string_view text)
{
    if (text.starts_with("0x") || text.starts_with("0X"))
        return 2;
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X'))
        return 1;
    return 0;
}

constexpr std::uint64_t largestHex = 0xFFFF'FFFFu;
constexpr std::uint64_t largestPositive = std::numeric_limits<std::int32_t>::max();
constexpr std::uint64_t largestNegativeMagnitude = largestPositive + 1;

// One or more hexadecimal digits and nothing else, at most FFFFFFFF, read as
// a 32-bit two's-complement number.
std::optional<std::int32_t> readHexadecimal(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(digit);
        // Stopping here keeps value below 2^36, however many digits follow.
        if (value > largestHex)
            return std::nullopt;
    }
    // Unsigned to signed conversion is modular since C++20: FFFFFFFF is -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// An optional sign, then one or more decimal digits and nothing else, in the
// signed 32-bit range.
std::optional<std::int32_t> readDecimal(std::string_view text)
{
    bool negative = false;
    if (text.starts_with('+') || text.starts_with('-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    const std::uint64_t limit = negative ? largestNegativeMagnitude : largestPositive;
    std::uint64_t magnitude = 0;
    for (const char c : text) {
        if (!isDecimalDigit(c))
            return std::nullopt;
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
        if (magnitude > limit)
            return std::nullopt;
    }
    const auto signedMagnitude = static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(negative ? -signedMagnitude : signedMagnitude);
}

// The field's whole text between guillemets, with the no-break spaces French
// typography puts inside them.
std::string quoted(std::string_view text)
{
    return "\u00AB\u00A0" + std::string(text) + "\u00A0\u00BB";
}

} // namespace

std::optional<std::int32_t> textToInteger(std::string_view text)
{
    // Only spaces are skipped, and only in front.
    const std::size_t firstNonBlank = text.find_first_not_of(' ');
    if (firstNonBlank == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(firstNonBlank);
    // "0x" is looked for before the decimal reading: "0x1F" is not a 0 followed by junk.
    if (const std::size_t prefix = hexPrefixLength(text); prefix > 0)
        return readHexadecimal(text.substr(prefix));
    return readDecimal(text);
}

std::string notAnIntegerMessage(std::string_view text)
{
    return quoted(text) + " n'est pas un nombre entier";
}

std::string operandOutOfRangeMessage(std::string_view text)
{
    return quoted(text) + " dépasse les limites de la calculette (de -32768 à 32767)";
}

std::int32_t convertOperand(std::string_view text)
{
    if (const auto value = textToInteger(text))
        return *value;
    throw CalculatorError(notAnIntegerMessage(text));
}

namespace {

// readOperand and calculate, their refusal's message in refusal rather than thrown.
std::optional<std::int16_t> operandOrRefusal(std::string_view text, std::string &refusal)
{
    const auto value = textToInteger(text);
    if (!value)
        refusal = notAnIntegerMessage(text);
    else if (*value < smallestCalculatorValue || *value > largestCalculatorValue)
        refusal = operandOutOfRangeMessage(text);
    else
        return static_cast<std::int16_t>(*value);
    return std::nullopt;
}

std::optional<std::int16_t> calculationOrRefusal(std::string_view operatorCaption, std::int16_t first,
                                                 std::int16_t second, std::string &refusal)
{
    // In int, no 16-bit operation can overflow: the widest, (-32768)², is 2^30.
    const int a = first;
    const int b = second;
    int exact = 0;
    if (operatorCaption == "+") {
        exact = a + b;
    } else if (operatorCaption == "-") {
        exact = a - b;
    } else if (operatorCaption == "x") {
        exact = a * b;
    } else if (operatorCaption == ":") {
        if (b == 0) {
            refusal = divisionByZeroMessage;
            return std::nullopt;
        }
        exact = a / b; // truncates toward zero; -32768 : -1 is 32768, refused below
    } else {
        return std::nullopt;
    }
    if (exact < smallestCalculatorValue || exact > largestCalculatorValue) {
        refusal = resultOutOfRangeMessage;
        return std::nullopt;
    }
    return static_cast<std::int16_t>(exact);
}

} // namespace

std::int16_t readOperand(std::string_view text)
{
    std::string refusal;
    const auto value = operandOrRefusal(text, refusal);
    if (!value)
        throw CalculatorError(refusal);
    return *value;
}

std::optional<std::int16_t> calculate(std::string_view operatorCaption, std::int16_t first,
                                      std::int16_t second)
{
    std::string refusal;
    const auto result = calculationOrRefusal(operatorCaption, first, second, refusal);
    if (!refusal.empty())
        throw CalculatorError(refusal);
    return result;
}

EqualsOutcome equalsOutcome(std::string_view firstText, std::string_view operatorCaption,
                            std::string_view secondText)
{
    EqualsOutcome outcome;
    if (firstText.empty() || secondText.empty())
        return outcome;
    std::string refusal;
    // The second field is read first: with both wrong, it is the one reported.
    const auto second = operandOrRefusal(secondText, refusal);
    const auto first = second ? operandOrRefusal(firstText, refusal) : std::nullopt;
    if (first)
        outcome.result = calculationOrRefusal(operatorCaption, *first, *second, refusal);
    if (!refusal.empty())
        outcome.refusal = std::move(refusal);
    return outcome;
}

std::optional<std::int16_t> pressEquals(std::string_view firstText,
                                        std::string_view operatorCaption,
                                        std::string_view secondText)
{
    EqualsOutcome outcome = equalsOutcome(firstText, operatorCaption, secondText);
    if (outcome.refusal)
        throw CalculatorError(std::move(*outcome.refusal));
    return outcome.result;
}

} // namespace trevane
