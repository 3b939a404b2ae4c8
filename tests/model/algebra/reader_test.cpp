// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The reader of a pupil's line: the writings it accepts, with the linear
// form each gives, and the refusals, with their messages.
#include "algebra/reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trevane {
namespace {

// The fraction n/d, for the expected values. It dereferences the optional unchecked, so it is only
// for fractions that Rational can hold: a zero d or the lowest 64-bit integer has no place here.
Rational r(std::int64_t n, std::int64_t d = 1)
{
    return *Rational::fraction(n, d);
}

// One accepted line and what it must give. The name becomes the end of the test's name, so it must
// be unique in the table and made of letters and digits, as GoogleTest requires.
struct Written {
    const char *name;
    const char *text;
    Line::Kind kind;
    // left - right of the first equation, or the expression / pair's x value.
    Linear form;
};

class ReaderAccepts : public testing::TestWithParam<Written> {};

TEST_P(ReaderAccepts, ReadsTheLineAsWritten)
{
    // For a system only the first equation is compared, and for a conclusion only the pair's x:
    // the second equation and the y are not looked at here.
    const Written &w = GetParam();
    const Reading reading = readLine(w.text);
    // An ASSERT and not an EXPECT, since the lines below dereference reading.line; on failure the
    // reader's own message tells why.
    ASSERT_TRUE(reading.line) << reading.message;
    EXPECT_EQ(reading.line->kind, w.kind);
    Evaluation e;
    if (w.kind == Line::Kind::Conclusion)
        e = evaluate(*reading.line->pairX);
    else if (w.kind == Line::Kind::Expression)
        e = evaluate(*reading.line->expression);
    else
        e = evaluate(reading.line->equations[0]);
    // evaluate can come back without a form, so this is checked before the three coefficients are
    // read.
    ASSERT_TRUE(e.form);
    EXPECT_EQ(e.form->x, w.form.x) << w.text;
    EXPECT_EQ(e.form->y, w.form.y) << w.text;
    EXPECT_EQ(e.form->c, w.form.c) << w.text;
}

using K = Line::Kind;

// An equation's expected form is its left side minus its right side, so the constant changes sign:
// "x+14y=-57" gives 1, 14 and 57. "10(-57-14y)-10y=180" gives -570-140y-10y-180, that is 0, -150
// and -750. A conclusion or an expression is not moved across an equals sign: the pair "(13;-5)"
// gives the constant 13, and "y=-5 ; x=13" gives 13 too, though x is written second.
INSTANTIATE_TEST_SUITE_P(
    Writings, ReaderAccepts,
    testing::Values(
        Written{"Plain", "x+14y=-57", K::Equation, {r(1), r(14), r(57)}},
        Written{"Isolated", "x=-57-14y", K::Equation, {r(1), r(14), r(57)}},
        Written{"Fraction", "x=7/2", K::Equation, {r(1), r(0), r(-7, 2)}},
        Written{"FractionBeforeUnknown", "3/2y=3", K::Equation, {r(0), r(3, 2), r(-3)}},
        Written{"BracketOverNumber", "x=(7-3y)/2", K::Equation, {r(1), r(3, 2), r(-7, 2)}},
        Written{"DecimalComma", "2,5x=5", K::Equation, {r(5, 2), r(0), r(-5)}},
        Written{"DecimalPoint", "0.75y=3", K::Equation, {r(0), r(3, 4), r(-3)}},
        Written{"Juxtaposed", "10(-57-14y)-10y=180", K::Equation, {r(0), r(-150), r(-750)}},
        Written{"Times", "3×(x+1)=0", K::Equation, {r(3), r(0), r(3)}},
        Written{"Star", "3*(x+1)=0", K::Equation, {r(3), r(0), r(3)}},
        Written{"MiddleDot", "3·(x+1)=0", K::Equation, {r(3), r(0), r(3)}},
        Written{"BracketTimesNumber", "(-5)×2=y", K::Equation, {r(0), r(-1), r(-10)}},
        Written{"Nested", "-(2-(x-3))=0", K::Equation, {r(1), r(0), r(-5)}},
        Written{"MinusBeforeBracket", "x-(3-y)=1", K::Equation, {r(1), r(1), r(-4)}},
        Written{"Colon", "y=750:(-150)", K::Equation, {r(0), r(1), r(5)}},
        Written{"DivisionSign", "y=750÷(-150)", K::Equation, {r(0), r(1), r(5)}},
        Written{"SignedDivisor", "y=750:-150", K::Equation, {r(0), r(1), r(5)}},
        Written{"MinusSign", "x=−57−14y", K::Equation, {r(1), r(14), r(57)}},
        Written{"EnDash", "x=–57–14y", K::Equation, {r(1), r(14), r(57)}},
        Written{"Blanks", " x \u00A0+ 14 y =\u202F- 57 ", K::Equation, {r(1), r(14), r(57)}},
        Written{"UpperCase", "X+14Y=-57", K::Equation, {r(1), r(14), r(57)}},
        Written{"Brace", "{x+14y=-57 ; 10x-10y=180}", K::System, {r(1), r(14), r(57)}},
        Written{"Et", "x+14y=-57 et 10x-10y=180", K::System, {r(1), r(14), r(57)}},
        Written{"Semicolon", "x+14y=-57 ; 10x-10y=180", K::System, {r(1), r(14), r(57)}},
        Written{"ArrowLabel", "L2 ← L2-10L1 : -150y=750", K::Equation, {r(0), r(-150), r(-750)}},
        Written{"OperationLabel", "L2-10L1 : -150y=750", K::Equation, {r(0), r(-150), r(-750)}},
        Written{"MultipleFirstLabel", "5L1+L2 : 17x=51", K::Equation, {r(17), r(0), r(-51)}},
        Written{"NegativeMultipleLabel", "-2L1+L2 : 9y=18", K::Equation, {r(0), r(9), r(-18)}},
        Written{"NumberLabel", "(1) x+14y=-57", K::Equation, {r(1), r(14), r(57)}},
        Written{"NumberLabelAfter", "x+14y=-57 (1)", K::Equation, {r(1), r(14), r(57)}},
        Written{"NameLabel", "E1 : x+14y=-57", K::Equation, {r(1), r(14), r(57)}},
        Written{"Equivalence", "⇔ x=-57-14y", K::Equation, {r(1), r(14), r(57)}},
        Written{"EquivalenceBrace", "⇔ {x=13 ; 10x-10y=180}", K::System, {r(1), r(0), r(-13)}},
        Written{"Pair", "(13;-5)", K::Conclusion, {r(0), r(0), r(13)}},
        Written{"PairBlanks", "(13 ; -5)", K::Conclusion, {r(0), r(0), r(13)}},
        Written{"PairFraction", "(7/2;-1)", K::Conclusion, {r(0), r(0), r(7, 2)}},
        Written{"SolutionSet", "S={(13;-5)}", K::Conclusion, {r(0), r(0), r(13)}},
        Written{"SolutionSetBlanks", "S = {(13 ; -5)}", K::Conclusion, {r(0), r(0), r(13)}},
        Written{"Equalities", "x=13 et y=-5", K::Conclusion, {r(0), r(0), r(13)}},
        Written{"EqualitiesReversed", "y=-5 ; x=13", K::Conclusion, {r(0), r(0), r(13)}},
        Written{"Sentence", "Le système a pour solution le couple (13;-5)", K::Conclusion,
                {r(0), r(0), r(13)}},
        Written{"SentencePeriod", "La solution est (13 ; -5).", K::Conclusion, {r(0), r(0), r(13)}},
        Written{"Expression", "-57-14y", K::Expression, {r(0), r(-14), r(-57)}},
        Written{"Identity", "-150y+150y=0", K::Equation, {r(0), r(0), r(0)}}),
    [](const testing::TestParamInfo<Written> &info) { return std::string(info.param.name); });

// One refused line, the kind of failure, and the whole French message. The message is compared to
// the letter, so a change of wording or punctuation in the reader must be made here as well.
struct Refused {
    const char *name;
    const char *text;
    ReadFailure failure;
    const char *message;
};

class ReaderRefuses : public testing::TestWithParam<Refused> {};

TEST_P(ReaderRefuses, SaysWhatAndWhere)
{
    const Refused &w = GetParam();
    const Reading reading = readLine(w.text);
    // Nothing is read from the line after this: a refusal has only its failure and its message.
    ASSERT_FALSE(reading.line);
    EXPECT_EQ(reading.failure, w.failure);
    EXPECT_EQ(reading.message, w.message);
}

// Two cases sit on the limits of 64 bits. "99999999999999999999" is about 10^20, past 2^63-1
// (about 9.22×10^18), so the number itself is refused and named. In
// 3000000000×3000000000×3000000000 each number fits, and so does the first product, 9×10^18; the
// third factor takes it to 2.7×10^28, so the message names the whole line instead.
INSTANTIATE_TEST_SUITE_P(
    Refusals, ReaderRefuses,
    testing::Values(
        Refused{"SignThenOperator", "2x+*3", ReadFailure::Unreadable,
                "Je ne sais pas lire « 2x+*3 » : après « + », il manque un nombre ou une lettre."},
        Refused{"OperatorAtEnd", "2x=3×", ReadFailure::Unreadable,
                "Je ne sais pas lire « 2x=3× » : après « × », il manque un nombre ou une lettre."},
        Refused{"NothingAfterEquals", "2x=", ReadFailure::Unreadable,
                "Je ne sais pas lire « 2x= » : après « = », il manque un nombre ou une lettre."},
        Refused{"UnclosedBracket", "10(-57-14y-10y=180", ReadFailure::Unreadable,
                "Je ne sais pas lire « 10(-57-14y-10y=180 » : il manque une parenthèse fermante."},
        Refused{"UnopenedBracket", "x=3)", ReadFailure::Unreadable,
                "Je ne sais pas lire « x=3) » : la parenthèse « ) » n'a pas été ouverte."},
        Refused{"TwoEquals", "x=3=y", ReadFailure::Unreadable,
                "Je ne sais pas lire « x=3=y » : il y a deux signes « = »."},
        Refused{"OtherLetter", "x+z=3", ReadFailure::Unreadable,
                "Je ne sais pas lire « x+z=3 » : la lettre « z » n'est ni x ni y."},
        Refused{"UnknownSign", "x=3€", ReadFailure::Unreadable,
                "Je ne sais pas lire « x=3€ » : le signe « € » n'est pas un signe de calcul."},
        Refused{"DigitsApart", "x=1 000", ReadFailure::Unreadable,
                "Je ne sais pas lire « x=1 000 » : il manque un signe entre « 1 » et « 000 »."},
        Refused{"DivisionByZero", "x=3:0", ReadFailure::Unreadable,
                "Je ne sais pas lire « x=3:0 » : on ne peut pas diviser par 0."},
        Refused{"Empty", " \u00A0 ", ReadFailure::Empty, "La ligne est vide."},
        Refused{"ProductOfUnknowns", "2xy=3", ReadFailure::NotLinear,
                "« 2xy=3 » n'est pas une équation linéaire : dans un système linéaire, on ne "
                "multiplie pas une inconnue par une inconnue, on ne l'élève pas à une puissance "
                "et on ne divise pas par elle."},
        Refused{"Power", "x²+y=3", ReadFailure::NotLinear,
                "« x²+y=3 » n'est pas une équation linéaire : dans un système linéaire, on ne "
                "multiplie pas une inconnue par une inconnue, on ne l'élève pas à une puissance "
                "et on ne divise pas par elle."},
        Refused{"DivisionByUnknown", "3/x=1", ReadFailure::NotLinear,
                "« 3/x=1 » n'est pas une équation linéaire : dans un système linéaire, on ne "
                "multiplie pas une inconnue par une inconnue, on ne l'élève pas à une puissance "
                "et on ne divise pas par elle."},
        Refused{"NumberTooLarge", "99999999999999999999x=1", ReadFailure::TooLarge,
                "Le nombre « 99999999999999999999 » est trop grand pour que je calcule "
                "exactement avec lui."},
        Refused{"ProductTooLarge", "3000000000×3000000000×3000000000x=1", ReadFailure::TooLarge,
                "Les nombres de « 3000000000×3000000000×3000000000x=1 » deviennent trop grands "
                "pour que je calcule exactement avec eux."},
        Refused{"PairWithUnknown", "(x;-5)", ReadFailure::Unreadable,
                "Je ne sais pas lire « (x;-5) » : dans le couple, on écrit deux nombres, sans "
                "inconnue."},
        Refused{"ThreeEquations", "x=1 ; y=2 ; x=3", ReadFailure::Unreadable,
                "Je ne sais pas lire « x=1 ; y=2 ; x=3 » : il y a plus de deux équations."},
        Refused{"SecondEquationMissing", "x+y=1 ;", ReadFailure::Unreadable,
                "Je ne sais pas lire « x+y=1 ; » : après « ; », il manque la seconde équation."}),
    [](const testing::TestParamInfo<Refused> &info) { return std::string(info.param.name); });

TEST(Reader, RefusesALongLineUnread)
{
    // "x=" and 499 digits make 501 characters, one more than the limit. The digits alone would be
    // too large a number, so the TooLong failure also shows that length is judged first.
    const std::string line = "x=" + std::string(499, '1');
    const Reading reading = readLine(line);
    ASSERT_FALSE(reading.line);
    EXPECT_EQ(reading.failure, ReadFailure::TooLong);
    EXPECT_EQ(reading.message, "La ligne a plus de 500 caractères : je ne la lis pas.");
    // 500 characters of which some are two bytes each still read.
    std::string fits = "x=1";
    // Each no-break space takes two bytes in UTF-8: from 3 bytes, 299 of them give 601 bytes but
    // only 302 characters. A limit counted in bytes would refuse this line.
    while (fits.size() < 600)
        fits += "\u00A0";
    EXPECT_TRUE(readLine(fits).line);
}

TEST(Reader, KeepsThePupilsWriting)
{
    // The line is kept as typed, neither expanded nor reduced: its label, its brackets, its
    // juxtaposed product and its decimal comma must all come back.
    const Reading reading = readLine("L2 ← L2-10L1 : 3(x-2)-(4+y)=2,50");
    ASSERT_TRUE(reading.line) << reading.message;
    EXPECT_EQ(reading.line->label, "L2 ← L2-10L1");
    const std::vector<SignedTerm> left = termsOf(reading.line->equations[0].left);
    // The indexing below needs exactly two terms: 3(x-2), and the bracket (4+y) with its minus
    // kept apart from it. The signs inside the brackets do not split the sum.
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].term.kind, Node::Kind::Product);
    EXPECT_TRUE(left[1].minus);
    EXPECT_EQ(left[1].term.kind, Node::Kind::Brackets);
    EXPECT_EQ(writing(reading.line->equations[0].left), "3(x-2)-(4+y)");
    // The number is held twice: as written, with its comma and its last zero, and as the exact
    // value 5/2.
    EXPECT_EQ(reading.line->equations[0].right.written, "2,50");
    EXPECT_EQ(reading.line->equations[0].right.value, r(5, 2));
}

TEST(ReaderTest, CombinationLabelStartingWithAMultipleIsTheLabel)
{
    // The label starts with a digit, as an equation could; the colon is what sets it apart from
    // "17x=51".
    const Reading reading = readLine("5L1+L2 : 17x=51");
    ASSERT_TRUE(reading.line) << reading.message;
    EXPECT_EQ(reading.line->label, "5L1+L2");
    // Without its colon it is no equation either.
    EXPECT_FALSE(readLine("5L1+L2 17x=51").line);
}

// A node's signs past the 64 held in place, as a line of many terms has them.
TEST(Flags, HoldsAndComparesFlagsPastTheFirstWord)
{
    // Every third flag, and the last one, 129. Flag 64, the first past the 64 held in place, is
    // true, so a loss at that border would show; 130 flags also go past a second group of 64,
    // which ends at 127.
    const auto pattern = [](std::size_t i) { return i % 3 == 1 || i == 64 || i == 129; };
    Flags flags;
    for (std::size_t i = 0; i < 130; ++i)
        flags.push_back(pattern(i));
    ASSERT_EQ(flags.size(), 130U);
    for (std::size_t i = 0; i < 130; ++i)
        EXPECT_EQ(flags[i], pattern(i)) << i;
    // A run copied out across the first word's end, as the slips' rules copy signs.
    const std::vector<bool> run(flags.begin() + 60, flags.begin() + 70);
    // Flags 60 to 69, four before the border at 64 and six after it.
    ASSERT_EQ(run.size(), 10U);
    for (std::size_t i = 0; i < run.size(); ++i)
        EXPECT_EQ(run[i], pattern(60 + i)) << i;
    // The distance between the iterators must count flags, not words.
    EXPECT_EQ(flags.end() - flags.begin(), 130);
    // A copy must own its flags: flag 100 is true (100 = 3×33+1), and turning it off in the copy
    // must leave the original as it was. It lies past the first 64, where a shared store would
    // show.
    Flags changed = flags;
    changed[100] = !changed[100];
    EXPECT_NE(changed[100], flags[100]);
    EXPECT_FALSE(changed == flags);
    // Putting the one flag back makes the two equal again, so equality depends on the values and
    // not on how they were reached.
    changed[100] = flags[100];
    EXPECT_TRUE(changed == flags);
    // Shortened past a flag that was set (61), then grown again with false:
    // equal to the same flags written afresh, at each length.
    Flags shortened = flags;
    // Flags 0 to 60 stay. Flag 61 was true (61 = 3×20+1) and is the first one cut off, within the
    // first 64: were it left set in the word, the comparison with the fresh flags could fail.
    shortened.resize(61);
    Flags expected;
    for (std::size_t i = 0; i < 61; ++i)
        expected.push_back(pattern(i));
    EXPECT_TRUE(shortened == expected);
    // Growing again must give false for 61 to 129, not the values held before the cut.
    shortened.resize(130, false);
    expected.resize(130, false);
    EXPECT_TRUE(shortened == expected);
    // This flag was true before the cut, so false here shows that the old value did not come back.
    EXPECT_FALSE(shortened[64]);
    EXPECT_FALSE(shortened == flags);
}

// The same line of 70 terms, its signs read, written back and counted.
TEST(Flags, LongSumKeepsEverySign)
{
    // The line is "x" and then 69 terms of 1, with a plus at each multiple of 4, so that both
    // signs are found on either side of the 64th flag.
    std::string text = "x";
    for (int i = 1; i < 70; ++i)
        text += i % 4 == 0 ? "+1" : "-1";
    text += "=0";
    const Reading reading = readLine(text);
    ASSERT_TRUE(reading.line) << reading.message;
    const Node &left = reading.line->equations[0].left;
    // One sign is kept for each term, the first x included though it has none written: 1 + 69 =
    // 70.
    EXPECT_EQ(left.minus.size(), 70U);
    // The left side alone is written back, so the two characters "=0" are cut from the text.
    EXPECT_EQ(writing(left), text.substr(0, text.size() - 2));
    // 17 terms "+1" and 52 terms "-1".
    EXPECT_EQ(evaluate(left).form, (Linear{r(1), r(0), r(17 - 52)}));
}

TEST(Rational, RefusesWhatDoesNotFit)
{
    // The largest 64-bit integer, 2^63-1: one more, or its double, no longer fits, and the
    // operation must give no value instead of wrapping round.
    const Rational big{std::numeric_limits<std::int64_t>::max()};
    EXPECT_FALSE(sum(big, Rational{1}));
    EXPECT_FALSE(product(big, Rational{2}));
    // The result would be -2^63, which a 64-bit integer can hold but a Rational refuses, as the
    // last check of this test shows for fraction. The range is the same on both sides of zero, so
    // the opposite of a value always fits.
    EXPECT_FALSE(difference(-big, Rational{1}));
    EXPECT_FALSE(quotient(Rational{1}, Rational{0}));
    // The sign goes to the numerator and the fraction is reduced: 6/-4 becomes -3/2, with the
    // denominator 2 and not -2.
    EXPECT_EQ(*quotient(Rational{6}, Rational{-4}), r(-3, 2));
    EXPECT_EQ(r(6, -4).denominator(), 2);
    EXPECT_EQ(*sum(r(1, 3), r(1, 6)), r(1, 2));
    // The reduction happens before the check: (2^62)·2/4 fits.
    EXPECT_EQ(*product(Rational{std::int64_t{1} << 62}, r(2, 4)), Rational{std::int64_t{1} << 61});
    EXPECT_FALSE(Rational::fraction(std::numeric_limits<std::int64_t>::min(), 1));
}

// Where a step leaves 64 bits: computed in 128, the result reduced before
// it is checked. Around 32 bits, where the quick test of a product ends.
TEST(Rational, StepsPastSixtyFourBitsStillReduce)
{
    // Powers of two share no factor with 3, 5 or 15, so fractions of them over these numbers
    // cannot be reduced and their numerators stay as large as written.
    const std::int64_t p61 = std::int64_t{1} << 61;
    const std::int64_t p62 = std::int64_t{1} << 62;
    const std::int64_t p31 = std::int64_t{1} << 31;
    // 2^61/3 + 2^61/3: the cross products are 3·2^61 each, their sum 3·2^62.
    EXPECT_EQ(*sum(r(p61, 3), r(p61, 3)), r(p62, 3));
    // The same result reached by subtracting a negative: 2^61/3 + 2^61/3 = 2^62/3.
    EXPECT_EQ(*difference(r(p61, 3), r(-p61, 3)), r(p62, 3));
    // The sum is 2^63/3, which cannot be reduced, and its numerator is one more than 2^63-1: the
    // refusal comes from the result, not from the steps.
    EXPECT_FALSE(sum(r(p62, 3), r(p62, 3)));
    // 2^62/3 : 2^62/5, whose cross products are 5·2^62 and 3·2^62.
    EXPECT_EQ(*quotient(r(p62, 3), r(p62, 5)), r(5, 3));
    // The cross products are 3·2^62 and 3·2^62+3, both past 64 bits and only 3 apart: a comparison
    // that wrapped, or that went through floating point, could get the order wrong. The next line
    // asks the same the other way round.
    EXPECT_TRUE(r(p62, 3) < r(p62 + 1, 3));
    EXPECT_FALSE(r(p62 + 1, 3) < r(p62, 3));
    // Cross products of opposite signs, -5·2^62 and 3·2^62: wrapped to 64 bits, neither would keep
    // its value.
    EXPECT_TRUE(r(-p62, 3) < r(p62, 5));
    // Two negatives give a positive: 2^31·2^31 = 2^62 over 3·5 = 15, which still fits.
    EXPECT_EQ(*product(r(-p31, 3), r(-p31, 5)), r(p62, 15));
    EXPECT_EQ(*product(Rational{-p31}, Rational{p31}), Rational{-p62});
    // 2^31·2^32 = 2^63, one past the largest value. The line below reaches the same number from
    // two negatives, so the limit must hold whatever the signs.
    EXPECT_FALSE(product(Rational{p31}, Rational{std::int64_t{1} << 32}));
    EXPECT_FALSE(product(Rational{-p31}, Rational{-(std::int64_t{1} << 32)}));
    // 2^31-1 is the largest signed 32-bit integer. Its square is below 2^62, so the expected value
    // can itself be computed in 64 bits without overflow.
    EXPECT_EQ(*product(Rational{p31 - 1}, Rational{-(p31 - 1)}), Rational{-(p31 - 1) * (p31 - 1)});
}

} // namespace
} // namespace trevane
