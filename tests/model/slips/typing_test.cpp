// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What pupils type beside the method: each typing found on a text where it
// is there and never on a close text where it is not, the cleaned text where
// the intent is certain, and the likely meaning where it is a guess.

#include "slips/typing.h"

#include <gtest/gtest.h>

#include <string>

namespace trevane {
namespace {

struct TypingCase {
    const char *name;
    std::string fires;
    Mistake mistake;
    std::string mustNotFire;
    // The cleaned text of fires when the note is certain, else empty.
    std::string cleaned;
    // What fires most probably meant.
    std::string meant;
};

void PrintTo(const TypingCase &c, std::ostream *out)
{
    *out << c.name;
}

class TypingTest : public testing::TestWithParam<TypingCase> {};

TEST_P(TypingTest, FiresWhereItIsThere)
{
    const TypingCase &c = GetParam();
    const TypingReading reading = readTyping(c.fires);
    ASSERT_TRUE(reading.has(c.mistake)) << c.fires;
    for (const TypingNote &note : reading.notes) {
        if (note.mistake != c.mistake)
            continue;
        EXPECT_FALSE(note.explanation.empty());
        EXPECT_EQ(note.explanation.back(), '.') << note.explanation;
        EXPECT_EQ(note.cleaned, !c.cleaned.empty()) << note.explanation;
    }
    if (!c.cleaned.empty()) {
        EXPECT_EQ(reading.cleaned, c.cleaned);
    } else {
        EXPECT_FALSE(reading.allCleaned());
    }
    EXPECT_EQ(likelyMeant(reading), c.meant);
}

TEST_P(TypingTest, StaysSilentOnTheCloseText)
{
    const TypingCase &c = GetParam();
    const TypingReading reading = readTyping(c.mustNotFire);
    EXPECT_FALSE(reading.has(c.mistake)) << c.mustNotFire;
}

INSTANTIATE_TEST_SUITE_P(
    EachTyping, TypingTest,
    testing::Values(
        TypingCase{"Empty", "", Mistake::EmptyField, " ", "", ""},
        TypingCase{"OnlyBlanks", "   ", Mistake::OnlyBlanks, " 3 ", "", "   "},
        TypingCase{"OnlyNoBreakBlanks", "\u00A0\u00A0", Mistake::OnlyBlanks, "\u00A05", "", "\u00A0\u00A0"},
        TypingCase{"FinalPeriod", "x=-57-14y.", Mistake::FinalPeriod, "x=-57-14y", "", "x=-57-14y"},
        TypingCase{"FinalPeriodThenBlank", "-5. ", Mistake::FinalPeriod, "(-5.2)", "", "-5"},
        // Suspension points are no final period.
        TypingCase{"FinalPeriodNotDots", "13.", Mistake::FinalPeriod, "13...", "", "13"},
        TypingCase{"PastedTwice", "x=-57-14yx=-57-14y", Mistake::PastedTwice, "x=-57-14yx=-57-15y", "",
                   "x=-57-14y"},
        TypingCase{"PastedTwiceBlank", "-570-140y-10y=180 -570-140y-10y=180", Mistake::PastedTwice,
                   "-570-140y-10y=180 -570-140y-10y=190", "", "-570-140y-10y=180"},
        // A sum of the same number twice is no line pasted twice.
        TypingCase{"PastedTwiceNotASum", "(13;-5)(13;-5)", Mistake::PastedTwice, "-57-57", "", "(13;-5)"},
        TypingCase{"SquareBrackets", "10[-57-14y]-10y=180", Mistake::SquareBrackets, "10(-57-14y)-10y=180", "",
                   "10(-57-14y)-10y=180"},
        TypingCase{"DoubleEquals", "x==-57-14y", Mistake::DoubleEquals, "x=-57-14y=", "", "x=-57-14y"},
        // A key held on "=" is said so, not as "==".
        TypingCase{"DoubleEqualsNotHeld", "x==5", Mistake::DoubleEquals, "x======5", "", "x=5"},
        TypingCase{"KeyHeldOnEquals", "x======5", Mistake::KeyHeld, "x==5", "", "x=5"},
        TypingCase{"LetterO", "75o:(-15o)", Mistake::LetterOForZero, "bonjour", "", "750:(-150)"},
        TypingCase{"LetterOUpper", "-15O", Mistake::LetterOForZero, "-150", "", "-150"},
        // (13;-5) typed without Shift on a French keyboard.
        TypingCase{"Azerty", "(&\";-()", Mistake::AzertyDigits, "(13;-5)", "", "(13;-()"},
        TypingCase{"AzertyTwo", "x=-('-&'y", Mistake::AzertyDigits, "x=-57-14y", "", "x=-(4-14y"},
        // The conclusion in words: "système" has an "è" inside a word.
        TypingCase{"AzertyNotInWords", "x=çà", Mistake::AzertyDigits,
                   "Le système a pour solution le couple (13;-5)", "", "x=90"},
        TypingCase{"EmDash", "x=\u201457\u201414y", Mistake::OtherDash, "x=\u221257\u221214y", "x=-57-14y",
                   "x=-57-14y"},
        TypingCase{"Hyphen", "(13;\u20105)", Mistake::OtherDash, "(13;\u20135)", "(13;-5)", "(13;-5)"},
        TypingCase{"DotOperator", "10\u22C5(-57-14y)-10y=180", Mistake::DotOperator, "10\u00B7(-57-14y)-10y=180",
                   "", "10\u00D7(-57-14y)-10y=180"},
        TypingCase{"Emoji", "(13;-5)\U0001F600", Mistake::Emoji, "(13;-5)\u00D7", "", "(13;-5)"},
        TypingCase{"EmojiSequence", "\U0001F44D\U0001F3FD-5", Mistake::Emoji, "-5", "", "-5"},
        TypingCase{"KeyHeld", "-150yyyyyy", Mistake::KeyHeld, "-150yyyy", "", "-150y"},
        // Numbers repeat their digits.
        TypingCase{"KeyHeldNotDigits", "-5))))))", Mistake::KeyHeld, "100000", "", "-5)"},
        TypingCase{"ByteOrderMark", "\uFEFFx=-57-14y", Mistake::ByteOrderMark, "x=-57-14y", "x=-57-14y",
                   "x=-57-14y"},
        TypingCase{"ZeroWidthSpace", "-57\u200B-14y", Mistake::ZeroWidthSpace, "-57 -14y", "-57-14y", "-57-14y"},
        TypingCase{"DirectionMark", "\u200F-5\u200E", Mistake::DirectionMark, "-5", "-5", "-5"},
        TypingCase{"Isolate", "\u2067(13;-5)\u2069", Mistake::DirectionMark, "(13;-5)", "(13;-5)", "(13;-5)"},
        TypingCase{"CombiningAccent", "x\u0301=-57-14y", Mistake::CombiningAccent, "\u00E9", "", "x=-57-14y"},
        TypingCase{"WideDigits", "\uFF11\uFF13", Mistake::WideCharacters, "13", "13", "13"},
        TypingCase{"WideSigns", "x\uFF1D\uFF0D57", Mistake::WideCharacters, "x=-57", "x=-57", "x=-57"},
        TypingCase{"ArabicIndic", "\u0661\u0663", Mistake::ArabicIndicDigits, "13", "13", "13"},
        TypingCase{"ExtendedArabicIndic", "-\u06F5", Mistake::ArabicIndicDigits, "-5", "-5", "-5"}),
    [](const testing::TestParamInfo<TypingCase> &info) { return std::string(info.param.name); });

// The drill's own presentation is no typing: the minus signs it names, the
// blanks of a French keyboard, its product and division signs.
TEST(TypingTest, TheRightLinesAndTheDrillsOwnPresentationHaveNoNote)
{
    for (const std::string text :
         {"x=-57-14y", "10(-57-14y)-10y=180", "-150", "180+570", "750:(-150)", "(13;-5)", "x=\u221257",
          "x=\u201357", "x = -57", "x\u00A0=\u202F-57", "10\u00D7(-57)", "750\u00F7(-150)", "5\u00B7x",
          "x=13 et y=-5", "S={(13;-5)}", "Le système a pour solution le couple (13;-5)"}) {
        const TypingReading reading = readTyping(text);
        EXPECT_TRUE(reading.empty()) << text << ": " << reading.notes.front().explanation;
        EXPECT_EQ(reading.cleaned, text);
        EXPECT_EQ(likelyMeant(reading), text);
    }
}

TEST(TypingTest, SeveralNotesComeInTheirOrderAndEachOnce)
{
    const TypingReading reading = readTyping("\u200B(\uFF11\uFF13;\u20145)\u200B.");
    ASSERT_EQ(reading.notes.size(), 4u);
    EXPECT_EQ(reading.notes[0].mistake, Mistake::ZeroWidthSpace);
    EXPECT_EQ(reading.notes[1].mistake, Mistake::WideCharacters);
    EXPECT_EQ(reading.notes[2].mistake, Mistake::OtherDash);
    EXPECT_EQ(reading.notes[3].mistake, Mistake::FinalPeriod);
    EXPECT_FALSE(reading.allCleaned());
    EXPECT_EQ(reading.cleaned, "(13;-5).");
    EXPECT_EQ(likelyMeant(reading), "(13;-5)");
}

TEST(TypingTest, TheSentencesQuoteWhatThePupilTyped)
{
    EXPECT_EQ(readTyping("(&\";-()").notes.front().explanation,
              "Des chiffres sont tapés sans la touche Maj («\u00A0&\u00A0» est la touche du 1, «\u00A0\"\u00A0» "
              "est la touche du 3) : appuyez sur Maj pour taper les chiffres.");
    EXPECT_EQ(readTyping("x=\u201457").notes.front().explanation,
              "Le signe moins est tapé avec un autre tiret («\u00A0\u2014\u00A0») : utilisez le tiret du "
              "clavier «\u00A0-\u00A0».");
    EXPECT_EQ(readTyping("-150yyyyyy").notes.front().explanation,
              "Le caractère «\u00A0y\u00A0» est répété de nombreuses fois : une touche est sans doute restée "
              "enfoncée.");
}

// Any bytes are read: a malformed sequence is kept and noted nowhere.
TEST(TypingTest, MalformedBytesAreKept)
{
    const std::string text = "x=\xC3-57\xFF";
    const TypingReading reading = readTyping(text);
    EXPECT_TRUE(reading.empty());
    EXPECT_EQ(reading.cleaned, text);
    EXPECT_EQ(likelyMeant(reading), text);
    EXPECT_EQ(readTyping(std::string("\xE2\x80", 2)).cleaned, std::string("\xE2\x80", 2));
}

} // namespace
} // namespace trevane
