// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculator.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace trevane {
namespace {

using namespace std::string_literals;

// ---------------------------------------------------------------------------
// Text to integer: every accepted and refused form in one table.

struct ConversionCase {
    const char *name;
    std::string text;
    std::optional<std::int32_t> value; // nullopt: refused
};

void PrintTo(const ConversionCase &c, std::ostream *out)
{
    *out << c.name;
}

class TextToIntegerTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(TextToIntegerTest, ReadsExactlyTheAcceptedForms)
{
    const ConversionCase &c = GetParam();
    EXPECT_EQ(textToInteger(c.text), c.value) << "text: \"" << c.text << '"';
}

TEST_P(TextToIntegerTest, ConvertOperandAgreesOrNamesTheWholeText)
{
    const ConversionCase &c = GetParam();
    if (c.value) {
        EXPECT_EQ(convertOperand(c.text), *c.value);
        return;
    }
    try {
        convertOperand(c.text);
        ADD_FAILURE() << "no error for \"" << c.text << '"';
    } catch (const CalculatorError &error) {
        // what() stops at an embedded NUL, so compare as C strings.
        const std::string expected = "'" + c.text + "' is not a valid integer value";
        EXPECT_STREQ(error.what(), expected.c_str());
    }
}

const std::optional<std::int32_t> refused;

INSTANTIATE_TEST_SUITE_P(
    Forms, TextToIntegerTest,
    testing::Values(
        // Decimal.
        ConversionCase{"zero", "0", 0},
        ConversionCase{"plain", "12", 12},
        ConversionCase{"plus_sign", "+5", 5},
        ConversionCase{"minus_sign", "-7", -7},
        ConversionCase{"minus_zero", "-0", 0},
        ConversionCase{"leading_zeros", "0000000000012", 12},
        ConversionCase{"signed_leading_zeros", "-00000000002147483648", INT32_MIN},
        ConversionCase{"largest", "2147483647", INT32_MAX},
        ConversionCase{"smallest", "-2147483648", INT32_MIN},
        ConversionCase{"one_above_largest", "2147483648", refused},
        ConversionCase{"plus_one_above_largest", "+2147483648", refused},
        ConversionCase{"one_below_smallest", "-2147483649", refused},
        ConversionCase{"far_too_long", "99999999999999999999999999", refused},
        ConversionCase{"twenty_digits_wrapping_uint64", "18446744073709551617", refused},
        // Hexadecimal: every prefix, both cases of digits.
        ConversionCase{"dollar", "$1F", 31},
        ConversionCase{"small_x", "x1F", 31},
        ConversionCase{"capital_x", "X1f", 31},
        ConversionCase{"zero_small_x", "0x1F", 31},
        ConversionCase{"zero_capital_x", "0XaBcD", 0xABCD},
        ConversionCase{"hex_leading_zeros", "0x000000001", 1},
        ConversionCase{"hex_zero", "$0", 0},
        ConversionCase{"hex_largest_positive", "$7FFFFFFF", INT32_MAX},
        ConversionCase{"hex_sign_bit", "$80000000", INT32_MIN},
        ConversionCase{"hex_all_ones_is_minus_one", "$FFFFFFFF", -1},
        ConversionCase{"hex_all_ones_lower_case", "0xffffffff", -1},
        ConversionCase{"hex_too_large", "$100000000", refused},
        ConversionCase{"hex_far_too_long", "0x10000000000000000000", refused},
        ConversionCase{"hex_leading_zeros_then_too_large", "$000100000000", refused},
        ConversionCase{"hex_digit_without_prefix", "1F", refused},
        ConversionCase{"hex_bad_digit", "$1G", refused},
        ConversionCase{"lone_dollar", "$", refused},
        ConversionCase{"lone_zero_x", "0x", refused},
        ConversionCase{"lone_x", "x", refused},
        ConversionCase{"lone_capital_x", "X", refused},
        ConversionCase{"double_prefix", "0x$1", refused},
        ConversionCase{"two_zeros_then_x", "00x1", refused},
        ConversionCase{"minus_dollar", "-$1F", refused},
        ConversionCase{"plus_zero_x", "+0x1F", refused},
        ConversionCase{"minus_x", "-x1", refused},
        // Blanks.
        ConversionCase{"leading_blank", " 12", 12},
        ConversionCase{"many_leading_blanks", "     -3", -3},
        ConversionCase{"leading_blank_hex", "  $A", 10},
        ConversionCase{"trailing_blank", "12 ", refused},
        ConversionCase{"blank_between_sign_and_digits", "- 5", refused},
        ConversionCase{"blank_between_digits", "1 2", refused},
        ConversionCase{"blank_after_prefix", "$ 1", refused},
        ConversionCase{"leading_tab", "\t12", refused},
        ConversionCase{"trailing_tab", "12\t", refused},
        ConversionCase{"only_blanks", "   ", refused},
        ConversionCase{"empty", "", refused},
        // Signs without digits and other characters.
        ConversionCase{"lone_minus", "-", refused},
        ConversionCase{"lone_plus", "+", refused},
        ConversionCase{"two_signs", "--5", refused},
        ConversionCase{"letters", "abc", refused},
        ConversionCase{"decimal_point", "1.5", refused},
        ConversionCase{"exponent", "1e3", refused},
        ConversionCase{"thousands_separator", "1,000", refused},
        ConversionCase{"full_width_digits", "１２", refused},
        ConversionCase{"arabic_indic_digits", "١٢", refused},
        ConversionCase{"embedded_nul", "1\0"s "2", refused},
        ConversionCase{"trailing_nul", "12\0"s, refused},
        ConversionCase{"non_breaking_space_in_front", "\xC2\xA0" "12", refused}),
    [](const testing::TestParamInfo<ConversionCase> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Narrowing to 16 bits.

struct NarrowCase {
    std::int32_t value;
    std::int16_t narrowed;
};

class NarrowTo16Test : public testing::TestWithParam<NarrowCase> {};

TEST_P(NarrowTo16Test, KeepsTheLowSixteenBits)
{
    EXPECT_EQ(narrowTo16(GetParam().value), GetParam().narrowed);
}

INSTANTIATE_TEST_SUITE_P(Values, NarrowTo16Test,
                         testing::Values(NarrowCase{0, 0}, NarrowCase{32767, 32767},
                                         NarrowCase{-32768, -32768}, NarrowCase{32768, -32768},
                                         NarrowCase{-32769, 32767}, NarrowCase{40000, -25536},
                                         NarrowCase{70000, 4464}, NarrowCase{65535, -1},
                                         NarrowCase{65536, 0}, NarrowCase{-65536, 0},
                                         NarrowCase{INT32_MAX, -1}, NarrowCase{INT32_MIN, 0}),
                         [](const testing::TestParamInfo<NarrowCase> &info) {
                             const std::int64_t value = info.param.value;
                             return value < 0 ? "minus_" + std::to_string(-value)
                                              : std::to_string(value);
                         });

// ---------------------------------------------------------------------------
// "=" with two valid operands: texts converted, narrowed, then calculated.

struct PressCase {
    const char *name;
    const char *first;
    const char *operatorCaption;
    const char *second;
    std::int16_t result;
};

void PrintTo(const PressCase &c, std::ostream *out)
{
    *out << c.name;
}

std::optional<std::int16_t> press(std::string_view first, std::string_view operatorCaption,
                                  std::string_view second)
{
    return calculate(operatorCaption, narrowTo16(convertOperand(first)),
                     narrowTo16(convertOperand(second)));
}

class CalculatePressTest : public testing::TestWithParam<PressCase> {};

TEST_P(CalculatePressTest, GivesTheWrappedResult)
{
    const PressCase &c = GetParam();
    EXPECT_EQ(press(c.first, c.operatorCaption, c.second), std::optional(c.result));
}

INSTANTIATE_TEST_SUITE_P(
    Presses, CalculatePressTest,
    testing::Values(PressCase{"sum", "12", "+", "30", 42},
                    PressCase{"sum_wraps_up", "32767", "+", "1", -32768},
                    PressCase{"difference", "5", "-", "8", -3},
                    PressCase{"difference_wraps_down", "-32768", "-", "1", 32767},
                    PressCase{"product", "-6", "x", "7", -42},
                    PressCase{"product_wraps", "300", "x", "300", 24464},
                    PressCase{"largest_product", "-32768", "x", "-32768", 0},
                    PressCase{"product_of_largest", "32767", "x", "32767", 1},
                    PressCase{"operand_narrowed_to_negative", "40000", "+", "0", -25536},
                    PressCase{"operand_narrowed_modulo", "70000", "+", "0", 4464},
                    PressCase{"smallest_operand_narrows_to_zero", "-2147483648", "+", "5", 5},
                    PressCase{"hex_operands", "$1F", "+", "0x1", 32},
                    PressCase{"hex_all_ones_is_minus_one", "$FFFFFFFF", "x", "3", -3},
                    PressCase{"leading_blanks", "  12", "-", " 2", 10},
                    PressCase{"quotient_wraps", "-32768", ":", "-1", -32768},
                    PressCase{"quotient_negative_dividend", "-7", ":", "2", -3},
                    PressCase{"quotient_negative_divisor", "7", ":", "-2", -3},
                    PressCase{"quotient_both_negative", "-7", ":", "-2", 3},
                    PressCase{"quotient_below_one", "-1", ":", "2", 0},
                    PressCase{"quotient_exact", "32767", ":", "1", 32767},
                    PressCase{"add_zero_second", "9", "+", "0", 9},
                    PressCase{"multiply_by_zero", "9", "x", "0", 0}),
    [](const testing::TestParamInfo<PressCase> &info) { return std::string(info.param.name); });

TEST(CalculateTest, AgreesWithModularArithmeticAcrossTheBoundaries)
{
    // Reference: the exact value in 64 bits, reduced modulo 65536 into -32768..32767.
    const auto wrap = [](std::int64_t exact) {
        std::int64_t reduced = ((exact % 65536) + 65536) % 65536;
        if (reduced >= 32768)
            reduced -= 65536;
        return reduced;
    };
    constexpr std::array<std::int16_t, 13> values{-32768, -32767, -16384, -256, -2, -1, 0,
                                                  1,      2,      255,    256,  16384, 32767};
    for (const std::int16_t a : values) {
        for (const std::int16_t b : values) {
            const std::int64_t x = a;
            const std::int64_t y = b;
            EXPECT_EQ(calculate("+", a, b), wrap(x + y)) << a << " + " << b;
            EXPECT_EQ(calculate("-", a, b), wrap(x - y)) << a << " - " << b;
            EXPECT_EQ(calculate("x", a, b), wrap(x * y)) << a << " x " << b;
            if (b != 0) {
                EXPECT_EQ(calculate(":", a, b), wrap(x / y)) << a << " : " << b;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Division by zero, after narrowing.

struct DivisionByZeroCase {
    const char *name;
    const char *first;
    const char *second;
};

void PrintTo(const DivisionByZeroCase &c, std::ostream *out)
{
    *out << c.name;
}

class DivisionByZeroTest : public testing::TestWithParam<DivisionByZeroCase> {};

TEST_P(DivisionByZeroTest, RaisesTheDivisionError)
{
    const DivisionByZeroCase &c = GetParam();
    try {
        press(c.first, ":", c.second);
        ADD_FAILURE() << "no error";
    } catch (const CalculatorError &error) {
        EXPECT_STREQ(error.what(), "Division by zero");
    }
}

TEST_P(DivisionByZeroTest, OtherOperationsAcceptTheSameOperands)
{
    const DivisionByZeroCase &c = GetParam();
    const std::int16_t first = narrowTo16(convertOperand(c.first));
    EXPECT_EQ(press(c.first, "+", c.second), std::optional(first));
    EXPECT_EQ(press(c.first, "-", c.second), std::optional(first));
    EXPECT_EQ(press(c.first, "x", c.second), std::optional<std::int16_t>(0));
}

INSTANTIATE_TEST_SUITE_P(
    Divisors, DivisionByZeroTest,
    testing::Values(DivisionByZeroCase{"zero", "7", "0"},
                    DivisionByZeroCase{"zero_by_zero", "0", "0"},
                    DivisionByZeroCase{"narrowed_to_zero", "1", "65536"},
                    DivisionByZeroCase{"hex_narrowed_to_zero", "-32768", "$10000"},
                    DivisionByZeroCase{"smallest_narrowed_to_zero", "5", "-2147483648"}),
    [](const testing::TestParamInfo<DivisionByZeroCase> &info) {
        return std::string(info.param.name);
    });

// ---------------------------------------------------------------------------
// Captions other than the four operators: no operation, no error.

class UnknownOperatorTest : public testing::TestWithParam<std::string> {};

TEST_P(UnknownOperatorTest, GivesNoResult)
{
    EXPECT_EQ(calculate(GetParam(), 6, 3), std::nullopt);
    // Not even a division error: there is no division.
    EXPECT_EQ(calculate(GetParam(), 6, 0), std::nullopt);
}

// Test names may hold only letters, digits and "_": other bytes are spelt in hexadecimal.
std::string captionName(const testing::TestParamInfo<std::string> &info)
{
    std::string name = "caption";
    for (const char c : info.param) {
        const auto byte = static_cast<unsigned char>(c);
        const bool letterOrDigit = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')
            || (byte >= '0' && byte <= '9');
        if (letterOrDigit) {
            name += '_';
            name += c;
        } else {
            constexpr std::string_view hex = "0123456789ABCDEF";
            name += "_x";
            name += hex[byte / 16];
            name += hex[byte % 16];
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Captions, UnknownOperatorTest,
                         testing::Values("*"s, ""s, "X"s, "/"s, "+ "s, " +"s, "--"s, ":\0"s,
                                         "×"s, "÷"s),
                         captionName);

// ---------------------------------------------------------------------------
// "=": what the result field shows for the operator and the two texts.

struct EqualsCase {
    const char *name;
    const char *operatorCaption;
    const char *first;
    const char *second;
    std::optional<std::int16_t> result; // nullopt: the result field keeps its text
};

void PrintTo(const EqualsCase &c, std::ostream *out)
{
    *out << c.name;
}

class EqualsResultTest : public testing::TestWithParam<EqualsCase> {};

TEST_P(EqualsResultTest, GivesTheResultOrNothing)
{
    const EqualsCase &c = GetParam();
    EXPECT_EQ(equalsResult(c.operatorCaption, c.first, c.second), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, EqualsResultTest,
    testing::Values(EqualsCase{"sum", "+", "12", "30", std::int16_t{42}},
                    EqualsCase{"quotient_truncated", ":", "-7", "2", std::int16_t{-3}},
                    EqualsCase{"leading_blank", "x", " 6", "7", std::int16_t{42}},
                    // Neither field is read while the other is empty.
                    EqualsCase{"first_empty", "+", "", "abc", std::nullopt},
                    EqualsCase{"second_empty", "+", "abc", "", std::nullopt},
                    // No operator yet: both texts are read, nothing is shown.
                    EqualsCase{"no_operator", "*", "6", "7", std::nullopt}),
    [](const testing::TestParamInfo<EqualsCase> &info) { return std::string(info.param.name); });

TEST(EqualsResult, ReportsTheSecondFieldFirst)
{
    try {
        equalsResult("+", "abc", "zz");
        ADD_FAILURE() << "no error";
    } catch (const CalculatorError &error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("zz"), std::string::npos) << message;
        EXPECT_EQ(message.find("abc"), std::string::npos) << message;
    }
}

TEST(EqualsResult, ReadsTheOperandsBeforeTheOperator)
{
    EXPECT_THROW(equalsResult("*", "6", "seven"), CalculatorError);
    EXPECT_THROW(equalsResult(":", "6", "0"), CalculatorError);
}

} // namespace
} // namespace trevane
