// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Checks textToInteger and convertOperand against a second reading of the
// conversion rules: a state machine over character classes that only
// recognises the form, with the range decided by comparing digit strings.
#include "calculator.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Each input is read twice, once by referenceReading and once by the calculator, and a difference
// prints the bytes and aborts, which the fuzzer records as a crash. referenceReading moves through
// these states one character at a time while gathering digits, and the state it ends in picks the
// base or refuses the text. Range is settled on the digit string before strtoll runs, so no
// conversion here can overflow. The entry point then holds both textToInteger and convertOperand
// to that single result.
enum class State { Blanks, Sign, Zero, Decimal, Prefix, Hexadecimal, Refused };

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Digits without their leading zeros, "0" when nothing else is left.
std::string significant(const std::string &digits)
{
    const std::size_t first = digits.find_first_not_of('0');
    // Keeping one "0" for an all-zero string such as "000" leaves a digit to compare and convert.
    return first == std::string::npos ? "0" : digits.substr(first);
}

// digits (no leading zeros) <= limit, as numbers of any size.
bool notAbove(const std::string &digits, std::string_view limit)
{
    // With no leading zeros, more digits means a larger number; at equal length, text order is
    // numeric order, so "2147483648" is above "2147483647".
    if (digits.size() != limit.size())
        return digits.size() < limit.size();
    return digits <= limit;
}

std::optional<std::int32_t> referenceReading(std::string_view text)
{
    State state = State::Blanks;
    bool negative = false;
    std::string digits;
    for (const char c : text) {
        switch (state) {
        case State::Blanks:
            if (c == ' ') {
                state = State::Blanks;
            } else if (c == '+' || c == '-') {
                negative = c == '-';
                state = State::Sign;
            } else if (c == '0') {
                digits += c;
                state = State::Zero;
            } else if (isDigit(c)) {
                digits += c;
                state = State::Decimal;
            } else if (c == '$' || c == 'x' || c == 'X') {
                state = State::Prefix;
            } else {
                state = State::Refused;
            }
            break;
        case State::Sign:
            // A 0 after a sign goes to Decimal, not Zero, so a signed prefix is refused: "-0x1F"
            // stops at the x.
            if (isDigit(c)) {
                digits += c;
                state = State::Decimal;
            } else {
                state = State::Refused;
            }
            break;
        case State::Zero:
            if (isDigit(c)) {
                digits += c;
                state = State::Decimal;
            } else if (c == 'x' || c == 'X') {
                // The 0 gathered so far belongs to the prefix, not to the number.
                digits.clear();
                state = State::Prefix;
            } else {
                state = State::Refused;
            }
            break;
        case State::Decimal:
            if (isDigit(c))
                digits += c;
            else
                state = State::Refused;
            break;
        // Both states accept the same characters; they differ only at the end of the text, where
        // Prefix means that no digit followed and the reading is refused.
        case State::Prefix:
        case State::Hexadecimal:
            if (isHexDigit(c)) {
                digits += c;
                state = State::Hexadecimal;
            } else {
                state = State::Refused;
            }
            break;
        case State::Refused:
            break;
        }
        if (state == State::Refused)
            return std::nullopt;
    }

    const std::string value = significant(digits);
    if (state == State::Zero || state == State::Decimal) {
        // The negative side reaches one further, so "-2147483648" is read and "2147483648" is
        // refused.
        if (!notAbove(value, negative ? "2147483648" : "2147483647"))
            return std::nullopt;
        const long long magnitude = std::strtoll(value.c_str(), nullptr, 10);
        return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    }
    if (state == State::Hexadecimal) {
        // Eight significant digits fill 32 bits; leading zeros are not counted, so "$00000000F" is
        // 15.
        if (value.size() > 8)
            return std::nullopt;
        const long long bits = std::strtoll(value.c_str(), nullptr, 16);
        // Subtracting 2^32 gives the two's-complement value: FFFFFFFF is 4294967295 - 4294967296 =
        // -1.
        return static_cast<std::int32_t>(bits >= 0x8000'0000LL ? bits - 0x1'0000'0000LL : bits);
    }
    return std::nullopt; // ended on blanks, a sign or a prefix
}

[[noreturn]] void disagree(const char *what, std::string_view text)
{
    std::fprintf(stderr, "disagreement: %s for %zu bytes:", what, text.size());
    // Going through unsigned char keeps bytes above 7F at two digits where char is signed.
    for (const char c : text)
        std::fprintf(stderr, " %02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
    std::fprintf(stderr, "\n");
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::optional<std::int32_t> expected = referenceReading(text);
    const std::optional<std::int32_t> actual = trevane::textToInteger(text);
    // Two empty optionals compare equal, so a refusal by both readings is agreement.
    if (expected != actual)
        disagree(expected ? "textToInteger refused" : "textToInteger accepted or misread", text);

    try {
        const std::int32_t value = trevane::convertOperand(text);
        if (!expected || value != *expected)
            disagree("convertOperand returned a value", text);
    } catch (const trevane::CalculatorError &error) {
        if (expected)
            disagree("convertOperand threw", text);
        // what() is a C string: an embedded NUL ends the message there.
        const std::string message =
            "\u00AB\u00A0" + std::string(text) + "\u00A0\u00BB n'est pas un nombre entier";
        if (std::strcmp(error.what(), message.c_str()) != 0)
            disagree("convertOperand's message", text);
    }
    return 0;
}
