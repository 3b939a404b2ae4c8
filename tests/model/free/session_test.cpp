// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The free mode as the pupil meets it: what joins the list and what stays in
// the field, an earlier line changed, resume, the conclusion, and what a
// screen reader says of a verdict.
#include "free/session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trevane {
namespace {

FreeSession sessionOf(const char *first, const char *second)
{
    FreeSystemReading reading = readFreeSystem(first, second);
    EXPECT_TRUE(reading.system) << reading.message;
    return FreeSession(*reading.system);
}

std::vector<std::string> verdictsOf(const FreeSession &session)
{
    std::vector<std::string> ids;
    for (const FreeLine &line : session.lines())
        ids.push_back(freeVerdictId(line.verdict.verdict));
    return ids;
}

// 2x+y=4 ; -5x+3y=-21 has the solution (3;-2).
constexpr const char *first = "2x+y=4";
constexpr const char *second = "-5x+3y=-21";

TEST(FreeSessionTest, AWrongLineStaysOutOfTheListAndItsCorrectionJoinsIt)
{
    FreeSession session = sessionOf(first, second);
    EXPECT_TRUE(session.check("y=4-2x").accepted);

    const FreeCheck wrong = session.check("-5x+3(4+2x)=-21");
    EXPECT_FALSE(wrong.accepted);
    EXPECT_EQ(wrong.verdict.verdict, FreeVerdict::Wrong);
    EXPECT_FALSE(wrong.verdict.explanation.empty());
    EXPECT_EQ(session.lines().size(), 1u);
    EXPECT_EQ(session.refusals(), 1);

    const FreeCheck unreadable = session.check("-5x+3(4-2x)==-21");
    EXPECT_FALSE(unreadable.accepted);
    EXPECT_EQ(unreadable.verdict.verdict, FreeVerdict::Unreadable);
    EXPECT_EQ(session.refusals(), 2);

    const FreeCheck right = session.check("-5x+3(4-2x)=-21");
    EXPECT_TRUE(right.accepted);
    EXPECT_EQ(session.refusals(), 0);
    EXPECT_EQ(session.lines().back().text, "-5x+3(4-2x)=-21");
    EXPECT_TRUE(right.conclusion.empty());
}

TEST(FreeSessionTest, BravoOnlyForTheWholeRightSolutionAndTheMissingPairSaid)
{
    FreeSession session = sessionOf(first, second);
    for (const char *line : {"y=4-2x", "-5x+12-6x=-21", "-11x=-33", "x=3"})
        ASSERT_TRUE(session.check(line).accepted) << line;
    const FreeCheck unfinished = session.check("y=4-2×3");
    EXPECT_EQ(unfinished.verdict.verdict, FreeVerdict::RightUnfinished);
    EXPECT_TRUE(unfinished.conclusion.empty());

    const FreeCheck values = session.check("y=-2");
    EXPECT_EQ(values.conclusion, "Il reste à écrire le couple solution.");
    EXPECT_FALSE(session.solved());

    const FreeCheck reversed = session.check("(-2;3)");
    EXPECT_FALSE(reversed.accepted);
    EXPECT_TRUE(reversed.conclusion.empty());

    const FreeCheck pair = session.check("(3;-2)");
    EXPECT_TRUE(pair.accepted);
    EXPECT_EQ(pair.conclusion, "Bravo !");
    EXPECT_TRUE(session.solved());
    EXPECT_EQ(session.outcome(), FreeOutcome::Solved);
}

TEST(FreeSessionTest, AChangedLineJudgesTheLinesAfterItAgainInTheirPlaces)
{
    FreeSession session = sessionOf(first, second);
    for (const char *line : {"y=4-2x", "-5x+3(4-2x)=-21", "-11x+12=-21"})
        ASSERT_TRUE(session.check(line).accepted) << line;

    // A wrong change is refused, the list untouched.
    EXPECT_FALSE(session.change(0, "y=4+2x").accepted);
    EXPECT_EQ(session.lines()[0].text, "y=4-2x");
    EXPECT_EQ(verdictsOf(session), (std::vector<std::string>{"juste", "juste", "juste"}));

    // A right change in another writing: the lines after still follow.
    EXPECT_TRUE(session.change(0, "4-2x=y").accepted);
    EXPECT_EQ(session.lines()[0].text, "4-2x=y");
    EXPECT_EQ(verdictsOf(session), (std::vector<std::string>{"juste", "juste", "juste"}));

    // The expansion changed into a line that is still right but another
    // one: the collection after it stays right; the pair can still come.
    EXPECT_TRUE(session.change(1, "-5x+12-6x=-21").accepted);
    EXPECT_EQ(verdictsOf(session), (std::vector<std::string>{"juste", "juste", "juste"}));
    for (const char *line : {"x=3", "y=-2", "(3;-2)"})
        ASSERT_TRUE(session.check(line).accepted) << line;
    EXPECT_TRUE(session.solved());
}

TEST(FreeSessionTest, ALineChangedIntoAnAlwaysTrueOneIsKeptAndTheRightLinesAfterItStayRight)
{
    FreeSession session = sessionOf(first, second);
    for (const char *line : {"y=4-2x", "-5x+3(4-2x)=-21", "-11x=-33", "x=3"})
        ASSERT_TRUE(session.check(line).accepted) << line;
    // A right line holds at the solution whatever stands above it.
    ASSERT_TRUE(session.change(1, "0=0").accepted);
    EXPECT_EQ(verdictsOf(session),
              (std::vector<std::string>{"juste", "toujours-vraie", "juste", "juste"}));
}

TEST(FreeSessionTest, ResumeKeepsTheRightLinesInOrderAndDropsTheRefusedOnes)
{
    FreeSession session = sessionOf(first, second);
    session.restore({"y=4-2x", "y=4+2x", "-5x+3(4-2x)=-21", "x=3", "garbage = =", "y=-2"});
    EXPECT_EQ(session.lines().size(), 4u);
    EXPECT_EQ(session.lines()[1].text, "-5x+3(4-2x)=-21");
    EXPECT_EQ(session.outcome(), FreeOutcome::AlmostSolved);
    EXPECT_EQ(session.refusals(), 0);
    session.restore({});
    EXPECT_TRUE(session.lines().empty());
}

TEST(FreeSessionTest, HintsWaitForTheSecondRefusalOfTheLine)
{
    FreeSession session = sessionOf(first, second);
    EXPECT_FALSE(session.hintOffered());
    session.check("y=4+2x");
    EXPECT_FALSE(session.hintOffered());
    session.check("y=4+2x");
    // An accepted line starts the count again.
    ASSERT_TRUE(session.check("y=4-2x").accepted);
    EXPECT_FALSE(session.hintOffered());
    EXPECT_EQ(session.hintsGiven(), 0);
}

TEST(FreeSessionTest, VerdictWordsAndTheAnnouncementSayTheLineInWords)
{
    const std::vector<std::pair<FreeVerdict, std::string>> words = {
        {FreeVerdict::Right, "juste"},
        {FreeVerdict::RightUnfinished, "juste, il reste à calculer"},
        {FreeVerdict::AlwaysTrue, "toujours vraie : elle n'apprend rien"},
        {FreeVerdict::Wrong, "faux"},
        {FreeVerdict::WrongFollowing, "faux"},
        {FreeVerdict::Unreadable, "illisible"},
    };
    for (const auto &[verdict, text] : words)
        EXPECT_EQ(freeVerdictWords(verdict), text);

    FreeSession session = sessionOf(first, second);
    const FreeCheck right = session.check("y=4-2x");
    EXPECT_EQ(freeAnnouncement(1, "y=4-2x", right.verdict), "Ligne 1 : y égale 4 moins 2 x. Juste.");

    const FreeCheck wrong = session.check("-5x+3(4+2x)=-21");
    const std::string said = freeAnnouncement(2, "-5x+3(4+2x)=-21", wrong.verdict);
    EXPECT_EQ(said.rfind("Ligne 2 : moins 5 x plus 3 parenthèse", 0), 0u) << said;
    EXPECT_NE(said.find(". Faux. "), std::string::npos) << said;
    // The explanation follows, its signs in words.
    EXPECT_GT(said.size(), said.find(". Faux. ") + 8) << said;
    EXPECT_EQ(said.find('+'), std::string::npos) << said;

    session.check("-5x+3(4-2x)=-21");
    const FreeCheck unfinished = session.check("x=33:11");
    ASSERT_EQ(unfinished.verdict.verdict, FreeVerdict::RightUnfinished);
    const std::string left = freeAnnouncement(3, "x=33:11", unfinished.verdict);
    // « juste » said once, not twice.
    EXPECT_EQ(left.find("Juste"), left.rfind("Juste")) << left;
}

} // namespace
} // namespace trevane
