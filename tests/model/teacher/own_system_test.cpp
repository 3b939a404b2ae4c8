// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's own system: read in its writings, refused with the reason
// when it is not one a pupil can solve, guided only when the drill can lead
// it, and every system the drill draws read back as itself.

#include "case_names.h"
#include "system/generator.h"
#include "system/series.h"
#include "teacher/own_system.h"

#include <gtest/gtest.h>

#include <string>

using namespace trevane;

namespace {

// The result of Rational::fraction is dereferenced straight away, so the arguments must make a
// valid fraction, with a denominator other than zero. q(-2, 5) is the exact -2/5, so solutions can
// be compared with ==.
Rational q(std::int64_t numerator, std::int64_t denominator = 1)
{
    return *Rational::fraction(numerator, denominator);
}

// compare looks at no more than start.size() characters of text, so a text shorter than start
// gives false and an empty start matches any text. A message can then be checked by its opening
// words alone.
bool startsWith(const std::string &text, const std::string &start)
{
    return text.compare(0, start.size(), start) == 0;
}

} // namespace

struct AcceptedCase {
    const char *name;
    const char *text;
    Rational x;
    Rational y;
    // Empty when the drill guides it; otherwise the start of its reason.
    const char *notGuided;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// AcceptedCase. Without it a failing row would be printed as raw bytes instead of its name.
void PrintTo(const AcceptedCase &c, std::ostream *out)
{
    *out << c.name;
}

class AcceptedSystemTest : public testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedSystemTest, HasItsSolutionAndTheRightMode)
{
    const AcceptedCase &c = GetParam();
    const OwnSystemReading reading = readOwnSystem(c.text);
    // Stops the test here on a refusal, since every check below dereferences system; the message
    // tells why the text was refused.
    ASSERT_TRUE(reading.system) << reading.message;
    EXPECT_EQ(reading.system->x, c.x);
    EXPECT_EQ(reading.system->y, c.y);
    const std::string why = c.notGuided;
    if (why.empty()) {
        EXPECT_TRUE(reading.system->guided) << reading.system->notGuided;
        EXPECT_EQ(reading.system->notGuided, "");
    } else {
        EXPECT_FALSE(reading.system->guided);
        // The fixed opening and the closing sentence are checked on either side of the reason, so
        // a row may give just the reason's first words, as "les nombres de ses calculs" does.
        EXPECT_TRUE(startsWith(reading.system->notGuided, "Le mode guidé ne peut pas conduire ce système : " + why))
            << reading.system->notGuided;
        EXPECT_TRUE(reading.system->notGuided.ends_with(". Le mode libre l'accepte.")) << reading.system->notGuided;
    }
}

// The first six rows are one system in six writings: 13+14×(-5)=-57 and 10×13-10×(-5)=180. The
// others are solved but not guided, and where several reasons hold the row tells which one is
// given: "fractional solution" has no coefficient 1 or -1 either. In "lines too large" the typed
// numbers are small, but putting x=301-300y into 200x gives 200×300=60000, past 32767; in "numbers
// past 16 bits" the constant 40000 is already past it.
INSTANTIATE_TEST_SUITE_P(
    Systems, AcceptedSystemTest,
    testing::Values(
        AcceptedCase{"semicolon", "x+14y=-57 ; 10x-10y=180", 13, -5, ""},
        AcceptedCase{"braces", "{x+14y=-57 ; 10x-10y=180}", 13, -5, ""},
        AcceptedCase{"et", "x+14y=-57 et 10x-10y=180", 13, -5, ""},
        AcceptedCase{"two lines", "x+14y=-57\r\n 10x-10y=180\n\n", 13, -5, ""},
        AcceptedCase{"one line among blank ones", "\n{x+14y=-57 ; 10x-10y=180}\n", 13, -5, ""},
        AcceptedCase{"terms in another order", "14y+x=-57 ; -10y+10x=180", 13, -5, ""},
        AcceptedCase{"fractional solution", "3x+5y=5 ; 3x-5y=9", q(7, 3), q(-2, 5),
                     "sa solution n'est pas un couple de nombres entiers"},
        AcceptedCase{"fractional coefficient", "1/2x+y=3 ; x-y=0", 2, 2,
                     "ses coefficients ne sont pas tous des nombres entiers"},
        AcceptedCase{"no unit coefficient", "2x+3y=12 ; 3x+2y=13", 3, 2, "aucune inconnue n'y a le coefficient 1 ou -1"},
        AcceptedCase{"a zero constant", "x+y=0 ; x-y=2", 1, -1, "le mode guidé ne conduit que des systèmes sans zéro"},
        AcceptedCase{"a zero value", "x+y=3 ; x-y=3", 3, 0, "le mode guidé ne conduit que des systèmes sans zéro"},
        AcceptedCase{"one unknown only", "x=4 ; x+y=1", 4, -3, "une de ses équations n'a pas à la fois x et y"},
        AcceptedCase{"lines too large", "x+300y=301 ; 200x-300y=-100", 1, 1, "les nombres de ses calculs"},
        AcceptedCase{"numbers past 16 bits", "x+y=40000 ; x-y=2", 20001, 19999, "ses nombres sont trop grands"}),
    [](const testing::TestParamInfo<AcceptedCase> &info) { return rowName(info); });

TEST(OwnSystemTest, GuidedSystemIsTheDrillsAndWritesItselfOnOneLine)
{
    const OwnSystemReading reading = readOwnSystem("{x+14y=-57 ; 10x-10y=180}");
    ASSERT_TRUE(reading.system && reading.system->guided);
    const ExerciseState &s = *reading.system->guided;
    // The eight numbers are compared as one array, so one failure shows them all. The outer
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ((std::array<int, 8>{s.a1, s.b1, s.c1, s.a2, s.b2, s.c2, s.solx, s.soly}),
              (std::array<int, 8>{1, 14, -57, 10, -10, 180, 13, -5}));
    EXPECT_EQ(reading.system->text, "x+14y=-57;10x-10y=180");
    // The line read back gives the same system.
    const OwnSystemReading again = readOwnSystem(reading.system->text);
    ASSERT_TRUE(again.system);
    EXPECT_EQ(again.system->text, reading.system->text);
}

struct RefusedCase {
    const char *name;
    const char *text;
    const char *message; // its start
};

void PrintTo(const RefusedCase &c, std::ostream *out)
{
    *out << c.name;
}

class RefusedSystemTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedSystemTest, SaysWhy)
{
    const RefusedCase &c = GetParam();
    const OwnSystemReading reading = readOwnSystem(c.text);
    // A refusal is a reading without a system but with a message, of which the row gives the
    // opening.
    EXPECT_FALSE(reading.system);
    EXPECT_TRUE(startsWith(reading.message, c.message)) << reading.message;
}

// The first two rows differ in one constant: doubling x+y=2 gives 2x+2y=4, which contradicts
// 2x+2y=7 and repeats 2x+2y=4.
INSTANTIATE_TEST_SUITE_P(
    Systems, RefusedSystemTest,
    testing::Values(
        RefusedCase{"no solution", "x+y=2 ; 2x+2y=7",
                    "Ce système n'a pas de solution : ses deux équations se contredisent."},
        RefusedCase{"infinitely many", "x+y=2 ; 2x+2y=4",
                    "Ce système a une infinité de solutions : ses deux équations disent la même chose."},
        RefusedCase{"one equation", "x+y=2", "Il faut les deux équations du système"},
        RefusedCase{"no unknown", "3=3 ; x+y=2", "La première équation n'a ni x ni y."},
        RefusedCase{"unreadable", "x+y=2 ; 2x+*3=4", "Je ne sais pas lire"},
        RefusedCase{"second of two lines unreadable", "x+y=2\n2x+*3=4", "Dans la seconde équation : Je ne sais pas lire"},
        RefusedCase{"two lines with a system on one", "x+y=2\nx-y=0 ; x=1", "La seconde case attend une seule équation"},
        RefusedCase{"not linear", "xy=2 ; x+y=3", "« xy=2 ; x+y=3 » n'est pas une équation linéaire"}),
    [](const testing::TestParamInfo<RefusedCase> &info) { return rowName(info); });

TEST(OwnSystemTest, TwoFieldsReadAsOneLine)
{
    const OwnSystemReading both = readOwnSystem("x+14y=-57", "10x-10y=180");
    ASSERT_TRUE(both.system && both.system->guided);
    EXPECT_EQ(both.system->text, "x+14y=-57;10x-10y=180");
    // A whole system in the second field is refused, although the same text is accepted when it is
    // read alone.
    const OwnSystemReading system = readOwnSystem("x+y=2", "x+14y=-57 ; 10x-10y=180");
    EXPECT_FALSE(system.system);
    EXPECT_EQ(system.message, "La seconde case attend une seule équation en x et y.");
    const OwnSystemReading unread = readOwnSystem("x+y=2", "2x+*3=4");
    EXPECT_FALSE(unread.system);
    EXPECT_TRUE(startsWith(unread.message, "Dans la seconde équation : Je ne sais pas lire")) << unread.message;
}

// Every system the drill draws, typed as the pupil sees it, is read back as
// that system and guided.
TEST(OwnSystemTest, EveryDrawnSystemIsGuided)
{
    // Asks for 10 systems for each of 100 seeds at both levels. The ASSERTs end the test at the
    // first system that fails, with its text in the message.
    for (const Level level : {Level::Gentle, Level::Standard})
        for (std::uint32_t seed = 0; seed < 100; ++seed)
            for (const ExerciseState &s : drawSeries(seed, 10, level)) {
                const std::string text = formatEquation(s.a1, s.b1, s.c1) + " ; " + formatEquation(s.a2, s.b2, s.c2);
                const OwnSystemReading reading = readOwnSystem(text);
                ASSERT_TRUE(reading.system) << text << ": " << reading.message;
                ASSERT_TRUE(reading.system->guided) << text << ": " << reading.system->notGuided;
                const ExerciseState &g = *reading.system->guided;
                // The solution is compared too: the reader has worked it out from the text alone.
                ASSERT_EQ((std::array<int, 8>{g.a1, g.b1, g.c1, g.a2, g.b2, g.c2, g.solx, g.soly}),
                          (std::array<int, 8>{s.a1, s.b1, s.c1, s.a2, s.b2, s.c2, s.solx, s.soly}))
                    << text;
            }
}
