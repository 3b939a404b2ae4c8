// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The names and identifiers of the slips: one of each per slip, the
// identifiers safe in an LMS's interaction id and stable once published.

#include "slips/mistake.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace trevane;

// Every mistake has a short name of its own for a teacher's tally.
TEST(MistakeNameTest, EachMistakeHasItsOwnName)
{
    std::set<std::string> names;
    for (int i = 0; i < mistakeCount; ++i) {
        const std::string name = mistakeName(static_cast<Mistake>(i));
        EXPECT_FALSE(name.empty()) << i;
        EXPECT_NE(name.back(), '.') << name;
        EXPECT_TRUE(names.insert(name).second) << name;
    }
    EXPECT_STREQ(mistakeName(Mistake::TermSignKeptWhenIsolating), "Le signe d'un terme qui change de côté");
}

// Lower-case ASCII words joined by "-", each its own, and read back.
TEST(MistakeIdTest, EachMistakeHasItsOwnAsciiIdReadBack)
{
    std::set<std::string> ids;
    for (int i = 0; i < mistakeCount; ++i) {
        const auto mistake = static_cast<Mistake>(i);
        const std::string id = mistakeId(mistake);
        ASSERT_FALSE(id.empty()) << i;
        EXPECT_NE(id.front(), '-') << id;
        EXPECT_NE(id.back(), '-') << id;
        for (const char c : id)
            EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-') << id;
        EXPECT_TRUE(ids.insert(id).second) << id;
        EXPECT_EQ(mistakeFromId(id), mistake) << id;
    }
}

// Published identifiers: LMS records name slips by them.
TEST(MistakeIdTest, PublishedIdsStay)
{
    EXPECT_STREQ(mistakeId(Mistake::Unknown), "inconnu");
    EXPECT_STREQ(mistakeId(Mistake::TermSignKeptWhenIsolating), "signe-transpose");
    EXPECT_EQ(mistakeFromId("signe-transpose"), Mistake::TermSignKeptWhenIsolating);
}

TEST(MistakeIdTest, AnUnknownIdIsNoMistake)
{
    EXPECT_EQ(mistakeFromId(""), std::nullopt);
    EXPECT_EQ(mistakeFromId("Signe-transpose"), std::nullopt);
    EXPECT_EQ(mistakeFromId("signe-transpose "), std::nullopt);
}

// A family gathers slips of one kind under a name of its own; the slip
// without explanation stands alone.
TEST(MistakeFamilyTest, SignSlipsAreOneFamilyAndFamiliesAreNamed)
{
    std::set<std::string> names;
    for (int i = 0; i < mistakeCount; ++i) {
        const auto mistake = static_cast<Mistake>(i);
        const std::optional<MistakeFamily> family = familyOf(mistake);
        if (!family)
            continue;
        const std::string name = familyName(*family);
        EXPECT_FALSE(name.empty()) << i;
        EXPECT_NE(name.back(), '.') << name;
        names.insert(name);
    }
    EXPECT_EQ(familyOf(Mistake::Unknown), std::nullopt);
    for (const Mistake sign : {Mistake::ConstantSignKeptWhenIsolating, Mistake::TermSignKeptWhenIsolating,
                               Mistake::SignLostInExpansion, Mistake::CollectedWithWrongSign,
                               Mistake::MovedConstantSignKept, Mistake::SignError, Mistake::ProductSignSlip})
        EXPECT_EQ(familyOf(sign), MistakeFamily::Signs) << mistakeId(sign);
    EXPECT_EQ(familyOf(Mistake::Blanks), familyOf(Mistake::ProductSign));
    EXPECT_STREQ(familyName(MistakeFamily::Signs), "Les signes");
    EXPECT_EQ(names.size(), 8U) << "each family its own name";
}
