// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The corner calculator's arithmetic: reading an operand, 16-bit wrapping
// operations. Plain C++ so that tests and fuzzers can reach it without a window.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace trevane {

// An error the pupil is told about in an error box: what() and a final ".".
class CalculatorError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Leading spaces, then an optional sign and decimal digits in the signed
// 32-bit range, or one of "$", "x", "X", "0x", "0X" and at most FFFFFFFF in
// hexadecimal read as two's complement. Anything else gives nullopt.
std::optional<std::int32_t> textToInteger(std::string_view text);

// textToInteger, or CalculatorError("'<text>' is not a valid integer value").
std::int32_t convertOperand(std::string_view text);

// The low 16 bits, read as two's complement.
std::int16_t narrowTo16(std::int32_t value) noexcept;

// The operator captions "+", "-", "x", ":" applied with wrap-around; nullopt
// for any other caption (no operator chosen yet). A division by zero throws
// CalculatorError("Division by zero").
std::optional<std::int16_t> calculate(std::string_view operatorCaption, std::int16_t first,
                                      std::int16_t second);

// What "=" gives for the operator caption and the two operand texts as the
// fields hold them: nullopt while a field is empty or no operator is chosen
// (both operands are read all the same), else the result. The second operand
// is read first, so that with both wrong its text is the one reported.
// Throws CalculatorError as convertOperand and calculate do.
std::optional<std::int16_t> equalsResult(std::string_view operatorCaption,
                                         std::string_view firstText,
                                         std::string_view secondText);

} // namespace trevane
