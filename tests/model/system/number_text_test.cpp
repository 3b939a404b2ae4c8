// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "case_names.h"
#include "system/number_text.h"

#include <gtest/gtest.h>

namespace trevane {
namespace {

// Checks four ways of writing an int against a table of expected strings: plain, with the 1 of a
// unit coefficient dropped, the same with a plus shown, and with both sign and digits kept. Each
// row goes through all four functions in one test.
struct NumberForms {
    int n;
    const char *decimal;
    const char *leading;
    const char *joined;
    const char *signedText;
};

class NumberFormsTest : public testing::TestWithParam<NumberForms> {};

TEST_P(NumberFormsTest, WritesEveryForm)
{
    const NumberForms &row = GetParam();
    EXPECT_EQ(decimalText(row.n), row.decimal);
    EXPECT_EQ(leadingForm(row.n), row.leading);
    EXPECT_EQ(joinedForm(row.n), row.joined);
    EXPECT_EQ(signedForm(row.n), row.signedText);
}

// 1 and -1 are where the forms part: 1 leads as an empty string and joins as "+", yet keeps its
// digit in "+1". 10 shows that a 1 inside a longer number stays.
INSTANTIATE_TEST_SUITE_P(Numbers, NumberFormsTest,
                         testing::Values(NumberForms{1, "1", "", "+", "+1"},
                                         NumberForms{-1, "-1", "-", "-", "-1"},
                                         NumberForms{2, "2", "2", "+2", "+2"},
                                         NumberForms{-2, "-2", "-2", "-2", "-2"},
                                         NumberForms{10, "10", "10", "+10", "+10"},
                                         NumberForms{-800, "-800", "-800", "-800", "-800"},
                                         NumberForms{32767, "32767", "32767", "+32767", "+32767"},
                                         NumberForms{-32768, "-32768", "-32768", "-32768", "-32768"}),
                         [](const testing::TestParamInfo<NumberForms> &info) {
                             // GoogleTest takes no minus sign in a test name, so the number can't
                             // serve as it stands.
                             return numberName(info.param.n);
                         });

TEST(DecimalText, ZeroHasNoSign)
{
    EXPECT_EQ(decimalText(0), "0");
}

} // namespace
} // namespace trevane
