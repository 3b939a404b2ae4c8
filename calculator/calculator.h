// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The corner calculator's arithmetic: reading an operand, the four operations
// on 16-bit integers, and what "=" does with the two fields. Plain C++ so that
// tests, fuzzers and the web page reach it without a window.
//
// The calculator never shows a wrong number: an operand or a result outside
// -32768..32767 is refused with a message, as an unreadable operand or a
// division by zero is. Every refusal is a CalculatorError whose what() is the
// French message without its final "."; the error box adds it.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace trevane {

inline constexpr std::int32_t smallestCalculatorValue = -32768;
inline constexpr std::int32_t largestCalculatorValue = 32767;

// An error the pupil is told about in an error box: what() and a final ".".
class CalculatorError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The messages, each without the final "." of the box. The field's text is
// quoted whole, as typed, between guillemets with no-break spaces.
std::string notAnIntegerMessage(std::string_view text);
std::string operandOutOfRangeMessage(std::string_view text);
inline constexpr std::string_view resultOutOfRangeMessage =
    "Le résultat dépasse les limites de la calculette (de -32768 à 32767)";
inline constexpr std::string_view divisionByZeroMessage = "Division par zéro";

// Leading spaces, then an optional sign and decimal digits in the signed
// 32-bit range, or one of "$", "x", "X", "0x", "0X" and at most FFFFFFFF in
// hexadecimal read as two's complement. Anything else gives nullopt.
std::optional<std::int32_t> textToInteger(std::string_view text);

// textToInteger, or CalculatorError(notAnIntegerMessage(text)).
std::int32_t convertOperand(std::string_view text);

// convertOperand, then CalculatorError(operandOutOfRangeMessage(text)) for a
// value outside -32768..32767.
std::int16_t readOperand(std::string_view text);

// The operator captions "+", "-", "x", ":" (the quotient truncated toward
// zero); nullopt for any other caption (no operator chosen yet). A division
// by zero or a result outside -32768..32767 throws CalculatorError.
std::optional<std::int16_t> calculate(std::string_view operatorCaption, std::int16_t first,
                                      std::int16_t second);

// One press of "=": nothing (nullopt) when either field is empty; otherwise
// the second field is read, then the first, so that with both wrong the
// second one is reported; then calculate. nullopt also when no operator is
// chosen: the result field then keeps its text.
std::optional<std::int16_t> pressEquals(std::string_view firstText,
                                        std::string_view operatorCaption,
                                        std::string_view secondText);

// What pressEquals gives, or its refusal's message (what() of the error it
// throws) in place of the throw: for a build without exception handling, as
// the web page's core is.
struct EqualsOutcome {
    std::optional<std::int16_t> result;
    std::optional<std::string> refusal;
};
EqualsOutcome equalsOutcome(std::string_view firstText, std::string_view operatorCaption,
                            std::string_view secondText);

} // namespace trevane
