// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "spoken.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace trevane {
namespace {

// Checks how equations, systems and operators are put into French words to be read aloud. One row
// type feeds two parameterised suites, one for whole equations and one for single operator signs,
// and the row's name labels the generated test as well as a failure. The system check stands
// apart, since it takes two equations and looks at how their readings are joined.
struct SpokenCase {
    const char *name;
    const char *written;
    const char *spoken;
};

// GoogleTest finds this by argument-dependent lookup, so a failing row shows as
// "negative_everywhere" and not as a dump of the struct's bytes.
void PrintTo(const SpokenCase &c, std::ostream *out)
{
    *out << c.name;
}

std::string caseName(const testing::TestParamInfo<SpokenCase> &info)
{
    // The name becomes part of a test's identifier, so each row needs one that is unique in its
    // suite and has only ASCII letters, digits and underscores.
    return info.param.name;
}

class SpokenEquationTest : public testing::TestWithParam<SpokenCase> {};

TEST_P(SpokenEquationTest, ReadsSignsAsWords)
{
    EXPECT_EQ(spokenEquation(GetParam().written), GetParam().spoken);
}

INSTANTIATE_TEST_SUITE_P(
    Equations, SpokenEquationTest,
    testing::Values(SpokenCase{"plain", "2x+y=4", "2 x plus y égale 4"},
                    SpokenCase{"negative_everywhere", "-5x+3y=-21", "moins 5 x plus 3 y égale moins 21"},
                    SpokenCase{"leading_minus_one", "-x+3y=1", "moins x plus 3 y égale 1"},
                    SpokenCase{"several_digits", "12x-10y=-100", "12 x moins 10 y égale moins 100"},
                    SpokenCase{"a_value_alone", "-5", "moins 5"},
                    SpokenCase{"blanks_dropped", " 3x - y = 7 ", "3 x moins y égale 7"},
                    // A character of several bytes stays whole, as one word.
                    SpokenCase{"other_letters_kept_whole", "3é+2", "3 é plus 2"},
                    SpokenCase{"the_blank_caption_before_a_system", " ", ""},
                    SpokenCase{"nothing", "", ""}),
    caseName);

TEST(SpokenSystem, NamesTheSystemAndJoinsTheEquations)
{
    EXPECT_EQ(spokenSystem("3x-y=7", "2x+5y=16"),
              "Système : 3 x moins y égale 7 ; 2 x plus 5 y égale 16");
}

class SpokenOperatorTest : public testing::TestWithParam<SpokenCase> {};

TEST_P(SpokenOperatorTest, SaysTheOperation)
{
    EXPECT_EQ(spokenOperator(GetParam().written), GetParam().spoken);
}

// Here "x" is the multiplication sign and reads "fois", whereas in an equation the same letter
// stays the unknown "x".
INSTANTIATE_TEST_SUITE_P(Operators, SpokenOperatorTest,
                         testing::Values(SpokenCase{"plus", "+", "plus"},
                                         SpokenCase{"minus", "-", "moins"},
                                         SpokenCase{"times_not_the_unknown", "x", "fois"},
                                         SpokenCase{"divided", ":", "divisé par"},
                                         SpokenCase{"none_yet", "*", "aucune opération"},
                                         SpokenCase{"anything_else_as_it_is", "?", "?"}),
                         caseName);

} // namespace
} // namespace trevane
