// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "system/spoken.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace trevane {
namespace {

// Checks the French words given to written mathematics, for a single equation or value, a help
// text mixing prose with formulas, a system of two equations, and a lone operator. The rows hold
// the input and the exact words expected back, and three fixtures share that row type, each
// sending its rows to a different function. The same character can be read differently by each: a
// colon is a division in an equation but punctuation in a sentence, and x is the unknown in one
// place and a multiplication in another.
struct SpokenCase {
    const char *name;
    const char *written;
    const char *spoken;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SpokenCase. Without it, a failing row would be shown as raw bytes instead of its name.
void PrintTo(const SpokenCase &c, std::ostream *out)
{
    *out << c.name;
}

// Names may hold only letters, digits and underscores, and must differ within one instantiation;
// "nothing" can recur because its two rows belong to different suites.
std::string caseName(const testing::TestParamInfo<SpokenCase> &info)
{
    return info.param.name;
}

class SpokenEquationTest : public testing::TestWithParam<SpokenCase> {};

TEST_P(SpokenEquationTest, ReadsSignsAsWords)
{
    EXPECT_EQ(spokenEquation(GetParam().written), GetParam().spoken);
}

// Blanks in the input don't survive: one space goes between words, and a lone blank gives an empty
// string. In "(2,5;-1)" the comma stays inside the number 2,5 while the semicolon becomes a word.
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
                    SpokenCase{"a_division_with_parentheses", "12:(-4)",
                               "12 divisé par parenthèse ouvrante moins 4 parenthèse fermante"},
                    SpokenCase{"a_pair_and_a_decimal_comma", "(2,5;-1)",
                               "parenthèse ouvrante 2,5 point-virgule moins 1 parenthèse fermante"},
                    SpokenCase{"a_product_sign", "y=-7+3×3", "y égale moins 7 plus 3 fois 3"},
                    SpokenCase{"a_blank_is_one_word", "……x=16", "pointillés x égale 16"},
                    SpokenCase{"nothing", "", ""}),
    caseName);

// A fixture of its own keeps these rows away from spokenEquation, which would word the punctuation
// that prose must keep.
class SpokenTextTest : public testing::TestWithParam<SpokenCase> {};

TEST_P(SpokenTextTest, SaysTheLinesInWordsAndKeepsTheProse)
{
    EXPECT_EQ(spokenText(GetParam().written), GetParam().spoken);
}

// Context decides each sign. In "(comme 2x+5(-7+3x)=16)" the inner parentheses are spoken and the
// outer pair is kept as written. The no-break spaces inside the quotation marks also come back
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    HelpTexts, SpokenTextTest,
    testing::Values(
        SpokenCase{"an_example", "ex. : -3x+2y=5", "ex. : moins 3 x plus 2 y égale 5"},
        SpokenCase{"the_expected_line_and_its_fields",
                   "La ligne attendue : x=-57-14y ; dans la case : -57-14y.",
                   "La ligne attendue : x égale moins 57 moins 14 y ; dans la case : moins 57 moins 14 y."},
        // The colon of a French sentence is no division; a lone sign is a word.
        SpokenCase{"a_lone_sign", "juste après le signe =", "juste après le signe égale"},
        SpokenCase{"a_quoted_start", "écrivez \u00AB\u00A0y=\u00A0\u00BB, puis le nombre seul",
                   "écrivez \u00AB\u00A0y égale\u00A0\u00BB, puis le nombre seul"},
        SpokenCase{"a_sign_before_a_word", "avec le signe - seul.", "avec le signe moins seul."},
        // In a word, an x or a hyphen is a letter, not the unknown or a minus.
        SpokenCase{"words_with_x_and_hyphens", "un exemple, c'est-à-dire un point-virgule",
                   "un exemple, c'est-à-dire un point-virgule"},
        SpokenCase{"the_unknown_alone", "la valeur de y.", "la valeur de y."},
        // The parentheses of the sentence's aside stay punctuation.
        SpokenCase{"an_aside", "l'inconnue (n'utilisez pas le signe \"/\" pour diviser)",
                   "l'inconnue (n'utilisez pas le signe \"/\" pour diviser)"},
        SpokenCase{"a_line_ending_an_aside", "(comme 2x+5(-7+3x)=16)",
                   "(comme 2 x plus 5 parenthèse ouvrante moins 7 plus 3 x parenthèse fermante égale "
                   "16)"},
        SpokenCase{"a_numbered_heading", "Indice 1 sur 3", "Indice 1 sur 3"},
        SpokenCase{"nothing", "", ""}),
    caseName);

// The semicolon between the equations stays a punctuation mark here, not the word "point-virgule".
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

// "*" stands for an operator not chosen yet, so it must not be read as a product; a sign without a
// wording, such as "?", comes back unchanged.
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
