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
    // Becomes part of the GoogleTest name, so it must be unique in its table and hold only
    // letters, digits and underscores.
    const char *name;
    // A std::string keeps its length, which a C string would lose at an embedded NUL: "1\0"s "2"
    // is one literal of three bytes.
    std::string text;
    std::optional<std::int32_t> value; // nullopt: refused
};

// GoogleTest finds this overload by the argument's namespace and prints the row's name in a
// failure, in place of the bytes of the struct.
void PrintTo(const ConversionCase &c, std::ostream *out)
{
    *out << c.name;
}

// Both tests on this fixture run over the same table, so a new row checks the optional-returning
// function and the throwing one together.
class TextToIntegerTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(TextToIntegerTest, ReadsExactlyTheAcceptedForms)
{
    const ConversionCase &c = GetParam();
    // Comparing optionals covers both outcomes: a refused row expects an empty one, and an
    // accepted row expects the exact number.
    EXPECT_EQ(textToInteger(c.text), c.value) << "text: \"" << c.text << '"';
}

TEST_P(TextToIntegerTest, ConvertOperandAgreesOrNamesTheWholeText)
{
    const ConversionCase &c = GetParam();
    // Accepted rows end in this branch; from there on, the absence of an exception is a failure.
    if (c.value) {
        EXPECT_EQ(convertOperand(c.text), *c.value);
        return;
    }
    // Caught by hand rather than with EXPECT_THROW, because the message is compared too. An
    // exception of another type is not caught here and fails the test.
    try {
        convertOperand(c.text);
        ADD_FAILURE() << "no error for \"" << c.text << '"';
    } catch (const CalculatorError &error) {
        // what() stops at an embedded NUL, so compare as C strings.
        const std::string expected =
            "\u00AB\u00A0" + c.text + "\u00A0\u00BB n'est pas un nombre entier";
        EXPECT_STREQ(error.what(), expected.c_str());
    }
}

// An empty optional, equal to std::nullopt, which lets the table say in a word that a form is not
// accepted.
const std::optional<std::int32_t> refused;

// Decimal forms are bounded by the signed 32-bit range, while hexadecimal ones give a 32-bit
// pattern: "2147483648" is refused, yet "$80000000" is INT32_MIN and "$FFFFFFFF" is -1. Leading
// zeros rule out a limit on the text's length, and 18446744073709551617 is 2^64 + 1, which would
// wrap to 1 in an unsigned 64-bit sum. A sign goes with decimal digits only, and plain spaces are
// accepted only in front.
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
// The calculator's limits on an operand: refused, never wrapped.

struct OperandCase {
    // Used as the last part of the test's name, under the same rules as in the conversion table.
    const char *name;
    std::string text;
    // Sixteen bits wide, as the calculator's operands are, although the text is first read as a
    // 32-bit number.
    std::optional<std::int16_t> value; // nullopt: past the limits
};

void PrintTo(const OperandCase &c, std::ostream *out)
{
    *out << c.name;
}

class ReadOperandTest : public testing::TestWithParam<OperandCase> {};

TEST_P(ReadOperandTest, KeepsTheLimitsAndNamesTheWholeText)
{
    const OperandCase &c = GetParam();
    // As above, a row with a value returns early, and one without must throw.
    if (c.value) {
        EXPECT_EQ(readOperand(c.text), *c.value);
        return;
    }
    try {
        readOperand(c.text);
        ADD_FAILURE() << "no error for \"" << c.text << '"';
    } catch (const CalculatorError &error) {
        // One side is a std::string, so the characters are compared and not the pointers. The text
        // is quoted as typed: "   40000" keeps its three blanks in the message.
        EXPECT_EQ(error.what(), "\u00AB\u00A0" + c.text
                      + "\u00A0\u00BB dépasse les limites de la calculette (de -32768 à 32767)");
    }
}

// The limits apply to the 32-bit value, before it is narrowed. So "0xFFFF" is 65535 and is
// refused, not read as -1, while "$FFFF8000" is -32768 and fits. 65536 has sixteen low bits at
// zero: narrowing it unchecked would give 0.
INSTANTIATE_TEST_SUITE_P(
    Limits, ReadOperandTest,
    testing::Values(OperandCase{"zero", "0", 0},
                    OperandCase{"largest", "32767", 32767},
                    OperandCase{"smallest", "-32768", -32768},
                    OperandCase{"one_above_largest", "32768", std::nullopt},
                    OperandCase{"one_below_smallest", "-32769", std::nullopt},
                    OperandCase{"forty_thousand", "40000", std::nullopt},
                    OperandCase{"once_wrapped_to_zero", "65536", std::nullopt},
                    OperandCase{"largest_32_bit", "2147483647", std::nullopt},
                    OperandCase{"smallest_32_bit", "-2147483648", std::nullopt},
                    OperandCase{"blanks_kept_in_the_message", "   40000", std::nullopt},
                    OperandCase{"hex_largest", "$7FFF", 32767},
                    OperandCase{"hex_sixteen_ones", "0xFFFF", std::nullopt},
                    OperandCase{"hex_all_ones_is_minus_one", "$FFFFFFFF", -1},
                    OperandCase{"hex_smallest", "$FFFF8000", -32768},
                    OperandCase{"hex_below_smallest", "$FFFF7FFF", std::nullopt},
                    OperandCase{"hex_sign_bit", "$80000000", std::nullopt}),
    [](const testing::TestParamInfo<OperandCase> &info) { return std::string(info.param.name); });

// A plain test may share the fixture's name, since the parameterised ones are registered under the
// prefix "Limits/". The number here does not fit 32 bits, so it already fails as an integer and
// gets that message, whereas 2147483647 in the table is read and then found past the limits.
TEST(ReadOperandTest, AnUnreadableTextIsNotAnIntegerWhateverItsLength)
{
    try {
        readOperand("99999999999");
        ADD_FAILURE() << "no error";
    } catch (const CalculatorError &error) {
        EXPECT_STREQ(error.what(), "\u00AB\u00A099999999999\u00A0\u00BB n'est pas un nombre entier");
    }
}

// ---------------------------------------------------------------------------
// "=" with two valid operands: texts converted, narrowed, then calculated.

struct PressCase {
    const char *name;
    // The operands stay texts, so that a row goes through reading, narrowing and calculation in
    // one press.
    const char *first;
    const char *operatorCaption;
    const char *second;
    // Rows in this table must have a result within the 16-bit limits; the others belong with the
    // refusals.
    std::int16_t result;
};

void PrintTo(const PressCase &c, std::ostream *out)
{
    *out << c.name;
}

// A refusal leaves here as a CalculatorError, and an empty optional means that there was nothing
// to calculate.
std::optional<std::int16_t> press(std::string_view first, std::string_view operatorCaption,
                                  std::string_view second)
{
    return pressEquals(first, operatorCaption, second);
}

class CalculatePressTest : public testing::TestWithParam<PressCase> {};

TEST_P(CalculatePressTest, GivesTheExactResult)
{
    const PressCase &c = GetParam();
    // The expected value is wrapped in an optional, so that a press without a result fails the
    // comparison instead of being dereferenced.
    EXPECT_EQ(press(c.first, c.operatorCaption, c.second), std::optional(c.result));
    // The same press through the function that returns its refusal as a value: both ways must
    // agree, and a success leaves the refusal empty.
    const EqualsOutcome outcome = equalsOutcome(c.first, c.operatorCaption, c.second);
    EXPECT_EQ(outcome.result, std::optional(c.result));
    EXPECT_EQ(outcome.refusal, std::nullopt);
}

// Quotients drop their fraction towards zero: -7 by 2 is -3, not -4, and -1 by 2 is 0. Several
// rows land on a limit or just inside it: 181 x 181 is 32761, and -256 x 128 is exactly -32768.
INSTANTIATE_TEST_SUITE_P(
    Presses, CalculatePressTest,
    testing::Values(PressCase{"sum", "12", "+", "30", 42},
                    PressCase{"sum_at_the_top", "32766", "+", "1", 32767},
                    PressCase{"difference", "5", "-", "8", -3},
                    PressCase{"difference_at_the_bottom", "-32767", "-", "1", -32768},
                    PressCase{"difference_of_limits", "-1", "-", "32767", -32768},
                    PressCase{"product", "-6", "x", "7", -42},
                    PressCase{"product_near_the_top", "181", "x", "181", 32761},
                    PressCase{"product_at_the_bottom", "-256", "x", "128", -32768},
                    PressCase{"hex_operands", "$1F", "+", "0x1", 32},
                    PressCase{"hex_all_ones_is_minus_one", "$FFFFFFFF", "x", "3", -3},
                    PressCase{"leading_blanks", "  12", "-", " 2", 10},
                    PressCase{"quotient_of_smallest", "-32768", ":", "1", -32768},
                    PressCase{"quotient_of_smallest_by_two", "-32768", ":", "-2", 16384},
                    PressCase{"quotient_negative_dividend", "-7", ":", "2", -3},
                    PressCase{"quotient_negative_divisor", "7", ":", "-2", -3},
                    PressCase{"quotient_both_negative", "-7", ":", "-2", 3},
                    PressCase{"quotient_below_one", "-1", ":", "2", 0},
                    PressCase{"quotient_exact", "32767", ":", "1", 32767},
                    PressCase{"add_zero_second", "9", "+", "0", 9},
                    PressCase{"multiply_by_zero", "9", "x", "0", 0}),
    [](const testing::TestParamInfo<PressCase> &info) { return std::string(info.param.name); });

TEST(CalculateTest, GivesTheExactValueOrRefusesItAcrossTheBoundaries)
{
    // Values at the limits, around zero and near powers of two, so that pairs fall on both sides
    // of a boundary: -16384 x 2 is -32768 and is kept, 16384 x 2 is 32768 and is refused. 256 x
    // 256 is 65536, which would be 0 in sixteen bits.
    constexpr std::array<std::int16_t, 13> values{-32768, -32767, -16384, -256, -2, -1, 0,
                                                  1,      2,      255,    256,  16384, 32767};
    // Reference: the exact value in 64 bits, kept when within the limits.
    const auto expect = [](std::string_view caption, std::int16_t a, std::int16_t b,
                           std::int64_t exact) {
        // Both limits are included. Within them, the conversion of exact to sixteen bits loses
        // nothing.
        if (exact >= -32768 && exact <= 32767) {
            EXPECT_EQ(calculate(caption, a, b), std::optional<std::int16_t>(exact))
                << a << ' ' << caption << ' ' << b;
            return;
        }
        // Both operands fit, so the message must be about the result and not about an operand.
        try {
            calculate(caption, a, b);
            ADD_FAILURE() << "no error for " << a << ' ' << caption << ' ' << b;
        } catch (const CalculatorError &error) {
            EXPECT_STREQ(error.what(),
                         "Le résultat dépasse les limites de la calculette (de -32768 à 32767)");
        }
    };
    // Ordered pairs, each value also with itself, because subtraction and division depend on which
    // operand comes first.
    for (const std::int16_t a : values) {
        for (const std::int16_t b : values) {
            // Widened first, so that the reference is worked out in 64 bits: -32768 x -32768 is
            // 1073741824, far past the limits but exact here.
            const std::int64_t x = a;
            const std::int64_t y = b;
            expect("+", a, b, x + y);
            expect("-", a, b, x - y);
            expect("x", a, b, x * y);
            // A zero divisor is left out because x / y would be undefined in the reference itself;
            // the division by zero tests cover it.
            if (b != 0)
                expect(":", a, b, x / y);
        }
    }
}

// ---------------------------------------------------------------------------
// What a pupil once saw as a wrong number is now refused with a message.

struct RefusalCase {
    const char *name;
    const char *first;
    const char *operatorCaption;
    const char *second;
    // A std::string, since many rows build their message from the operand's text.
    std::string message; // what(), the box adds the final "."
};

void PrintTo(const RefusalCase &c, std::ostream *out)
{
    *out << c.name;
}

class RefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, NamesTheFault)
{
    const RefusalCase &c = GetParam();
    try {
        // Kept in order to be printed if no exception comes.
        const auto result = press(c.first, c.operatorCaption, c.second);
        // 99999 cannot be a 16-bit result, so in the output it stands for a press that gave none.
        ADD_FAILURE() << "no error, result " << (result ? *result : 99999);
    } catch (const CalculatorError &error) {
        EXPECT_EQ(error.what(), c.message);
    }
    // The same refusal as a value, for the build that cannot catch it.
    const EqualsOutcome outcome = equalsOutcome(c.first, c.operatorCaption, c.second);
    // The text must be the same as the exception's, so a change of wording in one way alone is
    // noticed.
    EXPECT_EQ(outcome.refusal, std::optional(c.message));
    EXPECT_EQ(outcome.result, std::nullopt);
}

const std::string resultPastTheLimits =
    "Le résultat dépasse les limites de la calculette (de -32768 à 32767)";

// For a text that reads as a 32-bit integer but does not fit the calculator. The text goes in
// unchanged, between non-breaking spaces inside the quotation marks, which must match byte for
// byte.
std::string operandPastTheLimits(const std::string &text)
{
    return "«\u00A0" + text + "\u00A0» dépasse les limites de la calculette (de -32768 à 32767)";
}

// For a text that cannot be read as a 32-bit integer at all. Its blanks are kept, so " 12 " shows
// the trailing one that made it unreadable.
std::string notAnInteger(const std::string &text)
{
    return "«\u00A0" + text + "\u00A0» n'est pas un nombre entier";
}

// The rows also fix the order of the checks. The second operand is read and held to the limits
// before the first is looked at: "abc" + "40000" complains of 40000, and "40000" + "abc" of abc.
// Only then does the operation count, so "40000" : "0" names 40000 and not the division, and an
// operand past the limits is refused even under "*".
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusalTest,
    testing::Values(
        RefusalCase{"product_past_the_top", "300", "x", "300", resultPastTheLimits},
        RefusalCase{"sum_past_the_top", "32767", "+", "1", resultPastTheLimits},
        RefusalCase{"difference_past_the_bottom", "-32768", "-", "1", resultPastTheLimits},
        RefusalCase{"product_of_smallest", "-32768", "x", "-32768", resultPastTheLimits},
        RefusalCase{"product_just_past_the_bottom", "-128", "x", "257", resultPastTheLimits},
        RefusalCase{"quotient_past_the_top", "-32768", ":", "-1", resultPastTheLimits},
        RefusalCase{"first_operand_past_the_top", "40000", "+", "1", operandPastTheLimits("40000")},
        RefusalCase{"second_operand_past_the_bottom", "1", "-", "-40000",
                    operandPastTheLimits("-40000")},
        RefusalCase{"divisor_once_wrapped_to_zero", "1", ":", "65536",
                    operandPastTheLimits("65536")},
        RefusalCase{"operand_before_division_by_zero", "40000", ":", "0",
                    operandPastTheLimits("40000")},
        RefusalCase{"second_field_read_first", "40000", "+", "-70000",
                    operandPastTheLimits("-70000")},
        RefusalCase{"second_unreadable_first_too_large", "40000", "+", "abc", notAnInteger("abc")},
        RefusalCase{"second_too_large_first_unreadable", "abc", "+", "40000",
                    operandPastTheLimits("40000")},
        RefusalCase{"not_an_integer", "abc", "+", "1", notAnInteger("abc")},
        RefusalCase{"not_an_integer_blanks_kept", "1", "+", " 12 ", notAnInteger(" 12 ")},
        RefusalCase{"division_by_zero", "7", ":", "0", "Division par zéro"},
        RefusalCase{"operands_checked_without_an_operator", "1", "*", "40000",
                    operandPastTheLimits("40000")}),
    [](const testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.name); });

// The empty field must be noticed before any conversion: "abc" and "40000" would otherwise raise
// an error, whichever side they are on.
TEST(PressEqualsTest, AnEmptyFieldDoesNothingWhateverTheOtherHolds)
{
    EXPECT_EQ(pressEquals("", "+", "abc"), std::nullopt);
    EXPECT_EQ(pressEquals("40000", ":", ""), std::nullopt);
    EXPECT_EQ(pressEquals("", ":", ""), std::nullopt);
}

// Both operands are valid, so only the caption "*" explains the empty result; the zero brings no
// division error.
TEST(PressEqualsTest, NoOperatorYetGivesNoResult)
{
    EXPECT_EQ(pressEquals("6", "*", "0"), std::nullopt);
}

// The third state of an outcome: both members empty. A caller has to test for it, and cannot take
// a missing result for a refusal.
TEST(EqualsOutcomeTest, NothingToDoIsNeitherAResultNorARefusal)
{
    // The first element spells out the array type, from which the list's type is deduced; the
    // other two rows are bare braces converted to it.
    for (const auto &[first, caption, second] :
         {std::array<const char *, 3>{"", "+", "abc"}, {"40000", ":", ""}, {"6", "*", "0"}}) {
        const EqualsOutcome outcome = equalsOutcome(first, caption, second);
        // The three texts are added to the failure, since a loop gives its rows no test names.
        EXPECT_EQ(outcome.result, std::nullopt) << first << caption << second;
        EXPECT_EQ(outcome.refusal, std::nullopt) << first << caption << second;
    }
}

// ---------------------------------------------------------------------------
// Division by zero.

struct DivisionByZeroCase {
    // Names the form in which the zero is written, and ends the test's name.
    const char *name;
    const char *first;
    // Must read as zero in every row: both tests on this fixture depend on it.
    const char *second;
};

void PrintTo(const DivisionByZeroCase &c, std::ostream *out)
{
    *out << c.name;
}

class DivisionByZeroTest : public testing::TestWithParam<DivisionByZeroCase> {};

// The operator is fixed here, so the table holds the operands alone.
TEST_P(DivisionByZeroTest, RaisesTheDivisionError)
{
    const DivisionByZeroCase &c = GetParam();
    try {
        press(c.first, ":", c.second);
        ADD_FAILURE() << "no error";
    } catch (const CalculatorError &error) {
        // The dividend plays no part: zero by zero gives the same message as 7 by zero.
        EXPECT_STREQ(error.what(), "Division par zéro");
    }
}

// Shows that a zero operand is refused because of the division, not in itself.
TEST_P(DivisionByZeroTest, OtherOperationsAcceptTheSameOperands)
{
    const DivisionByZeroCase &c = GetParam();
    // Read from the same text, this is the expected sum and difference, as zero changes neither.
    // At -32768 it also shows that adding or taking away zero does not go past the limit.
    const std::int16_t first = readOperand(c.first);
    EXPECT_EQ(press(c.first, "+", c.second), std::optional(first));
    EXPECT_EQ(press(c.first, "-", c.second), std::optional(first));
    EXPECT_EQ(press(c.first, "x", c.second), std::optional<std::int16_t>(0));
}

// The zero comes as "0", "-0", "$0" and behind blanks, so the divisor has to be tested after
// conversion; comparing its text with "0" would let the others through.
INSTANTIATE_TEST_SUITE_P(
    Divisors, DivisionByZeroTest,
    testing::Values(DivisionByZeroCase{"zero", "7", "0"},
                    DivisionByZeroCase{"zero_by_zero", "0", "0"},
                    DivisionByZeroCase{"minus_zero", "-32768", "-0"},
                    DivisionByZeroCase{"hex_zero", "-32768", "$0"},
                    DivisionByZeroCase{"blanks_then_zero", "5", "   0"}),
    [](const testing::TestParamInfo<DivisionByZeroCase> &info) {
        return std::string(info.param.name);
    });

// ---------------------------------------------------------------------------
// Captions other than the four operators: no operation, no error.

class UnknownOperatorTest : public testing::TestWithParam<std::string> {};

// Calls calculate directly with operands that fit, so that the caption alone decides the outcome.
TEST_P(UnknownOperatorTest, GivesNoResult)
{
    EXPECT_EQ(calculate(GetParam(), 6, 3), std::nullopt);
    // Not even a division error: there is no division.
    EXPECT_EQ(calculate(GetParam(), 6, 0), std::nullopt);
}

// Test names may hold only letters, digits and "_": other bytes are spelt in hexadecimal.
std::string captionName(const testing::TestParamInfo<std::string> &info)
{
    // The fixed start gives the empty caption a valid name too, "caption".
    std::string name = "caption";
    for (const char c : info.param) {
        // Where char is signed, the bytes of "×" are negative and would index the digits below
        // from before their start.
        const auto byte = static_cast<unsigned char>(c);
        // Explicit ASCII ranges, which do not depend on the locale as std::isalnum does.
        const bool letterOrDigit = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')
            || (byte >= '0' && byte <= '9');
        if (letterOrDigit) {
            // The underscore sets each character apart: "X" gives "caption_X".
            name += '_';
            name += c;
        } else {
            constexpr std::string_view hex = "0123456789ABCDEF";
            name += "_x";
            // The high half of the byte, then the low one: "*" is 42, that is 2 and 10, and gives
            // "_x2A". "+ " and " +" thus get different names, "caption_x2B_x20" and
            // "caption_x20_x2B".
            name += hex[byte / 16];
            name += hex[byte % 16];
        }
    }
    return name;
}

// Near misses: the capital "X" is not the "x" of multiplication, and a blank beside "+" or a
// doubled "-" is enough to make a caption unknown. The s suffix gives the rows their std::string
// type and keeps the NUL of ":\0", which would otherwise be read as a plain ":".
INSTANTIATE_TEST_SUITE_P(Captions, UnknownOperatorTest,
                         testing::Values("*"s, ""s, "X"s, "/"s, "+ "s, " +"s, "--"s, ":\0"s,
                                         "×"s, "÷"s),
                         captionName);

} // namespace
} // namespace trevane
