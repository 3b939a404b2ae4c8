// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whole solutions as pupils write them, right ones on many paths and wrong
// ones with classic slips, each line with its verdict; and what no
// explanation may ever say: a value of the solution the pupil has not
// written yet.
#include "free/judgement.h"
#include "free/verifier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trevane {
namespace {

// Gives the free-mode checker solutions written as text and compares what it answers: a verdict
// for each line, the outcome, and in several single tests the exact French explanation. A Solution
// row holds a system and the pupil's lines; WholeSolution reads the system, adds the lines in
// order to one FreeSolution and turns each verdict into a short code to compare. Order matters,
// because a line is judged by what stands above it, right or wrong. The last tests go through
// verify, which takes system and lines as one text and reports in plain text or JSON.
struct Solution {
    // Used as it stands for the test's name, so it takes letters, digits and underscores only, and
    // no two rows may share it.
    const char *name;
    const char *first;
    const char *second;
    // The pupil's line, then what the checker must say of it: its verdict and,
    // when wrong, the slip's identifier ("faux signe-transpose", "faux suite").
    std::vector<std::pair<const char *, const char *>> lines;
    // In the table, Solved comes with an accepted line that states both values together; rows that
    // found both values but never stated them as a pair end in AlmostSolved.
    FreeOutcome outcome;
};

std::string said(const FreeLineVerdict &v)
{
    std::string s = freeVerdictId(v.verdict);
    // A following line gets the word suite where a wrong one gets its slip, because it is
    // consistent with an earlier wrong line and makes no slip of its own.
    if (v.verdict == FreeVerdict::WrongFollowing)
        s += " suite";
    else if (v.verdict == FreeVerdict::Wrong)
        s += std::string(" ") + mistakeId(v.mistake);
    return s;
}

// The numbers the explanation quotes between « ».
std::vector<std::string> quotedTexts(const std::string &text)
{
    std::vector<std::string> quoted;
    std::size_t at = 0;
    while ((at = text.find("« ", at)) != std::string::npos) {
        const std::size_t end = text.find(" »", at);
        if (end == std::string::npos)
            break;
        // The opening mark takes two bytes in UTF-8 and the space one, hence the 3; from « 14y »
        // this keeps 14y.
        quoted.push_back(text.substr(at + 3, end - at - 3));
        at = end;
    }
    return quoted;
}

class WholeSolution : public testing::TestWithParam<Solution> {};

TEST_P(WholeSolution, EachLineHasItsVerdict)
{
    const Solution &s = GetParam();
    FreeSystemReading system = readFreeSystem(s.first, s.second);
    ASSERT_TRUE(system.system) << system.message;
    // The solution as the checker writes it, for instance 13 and -5 or 5/7 and 1/7, so that it can
    // be looked for in the explanations.
    const std::string x = system.system->x.text();
    const std::string y = system.system->y.text();
    FreeSolution solution(*system.system);
    std::string written;
    int number = 0;
    for (const auto &[line, expected] : s.lines) {
        ++number;
        // Added before the line is judged, so an explanation may quote a value that the pupil has
        // just written on this very line.
        written += std::string(line) + "\n";
        const FreeLineVerdict v = solution.add(line);
        EXPECT_EQ(said(v), expected) << number << " « " << line << " » " << v.explanation;
        // Whatever is not plainly right needs a reason, and that includes unfinished, unreadable
        // and always-true lines.
        if (v.verdict != FreeVerdict::Right) {
            EXPECT_FALSE(v.explanation.empty()) << line;
        }
        // No value of the solution quoted before the pupil wrote it.
        for (const std::string &q : quotedTexts(v.explanation)) {
            for (const std::string &value : {x, y}) {
                // For the value 13 this catches the quotes 13, -13 and (13). A term such as 14y is
                // not a value and may be quoted at any time.
                if (q == value || q == "-" + value || q == "(" + value + ")") {
                    // The system's own equations are not part of the written text: a value counts
                    // as known here once it appears in the pupil's lines.
                    EXPECT_NE(written.find(value), std::string::npos)
                        << number << " « " << line << " » gives away " << value << " : " << v.explanation;
                }
            }
        }
    }
    EXPECT_EQ(solution.outcome(), s.outcome);
}

// What the checker answers for a line that follows and has nothing left to compute; a fraction in
// lowest terms such as y=1/7 counts as finished.
const char *right = "juste";
// A true line with a computation still to do: x=20/10 is unfinished until it becomes x=2.
const char *unfinished = "juste-pas-finie";

// A verdict depends on where a line comes from, not only on the line before it. In
// FirstTermOnlyThenDivisorSign, -570-14y-10y=180 is wrong, yet -150y=750 is right again because it
// still follows from the right line above: -140-10 = -150 and 180+570 = 750. In
// TermSignKeptThenGoingOn no right line supports what comes after, so 130y=750 and y=75/13 are
// only consistent with the first error. In CombinationSlips, L2-10L1 has 180+570 = 750 on the
// right; 237 is 180+57, the factor 10 left out.
INSTANTIATE_TEST_SUITE_P(
    Solutions, WholeSolution,
    testing::Values(
        Solution{"SubstitutionOfXFromTheFirst", "x+14y=-57", "10x-10y=180",
                 {{"x=-57-14y", right},
                  {"10(-57-14y)-10y=180", right},
                  {"-570-140y-10y=180", right},
                  {"-150y=750", right},
                  {"y=750:(-150)", unfinished},
                  {"y=-5", right},
                  {"x=-57-14×(-5)", unfinished},
                  {"x=13", right},
                  {"S={(13;-5)}", right}},
                 FreeOutcome::Solved},
        Solution{"SubstitutionOfYFractions", "x+14y=-57", "10x-10y=180",
                 {{"y=(-57-x)/14", right},
                  {"10x-10(-57-x)/14=180", right},
                  {"140x+570+10x=2520", right},
                  {"150x=1950", right},
                  {"x=13", right},
                  {"y=(-57-13)/14", unfinished},
                  {"y=-5", right},
                  {"(13;-5)", right}},
                 FreeOutcome::Solved},
        Solution{"SubstitutionFromTheSecondSidesSwapped", "4x-3y=2", "2x+y=6",
                 {{"6-2x=y", right},
                  {"4x-3(6-2x)=2", right},
                  {"4x-18+6x=2", right},
                  {"-10x=-20", right},
                  {"x=20/10", unfinished},
                  {"x=2", right},
                  {"y=6-2×2", unfinished},
                  {"y=2", right},
                  {"x=2 ; y=2", right}},
                 FreeOutcome::Solved},
        Solution{"FractionalSolutionSkippedSteps", "x+2y=1", "3x-y=2",
                 {{"x=1-2y", right},
                  {"3-6y-y=2", right},
                  {"-7y=-1", right},
                  {"y=1/7", right},
                  {"x=1-2×1/7", unfinished},
                  {"x=5/7", right},
                  {"S = {(5/7 ; 1/7)}", right}},
                 FreeOutcome::Solved},
        Solution{"CombinationEliminatingY", "2x+3y=7", "5x-2y=8",
                 {{"L1 ← 2L1+3L2 : 19x=38", right},
                  {"x=2", right},
                  {"2×2+3y=7", right},
                  {"3y=3", right},
                  {"y=1", right},
                  {"Le système a pour solution le couple (2;1)", right}},
                 FreeOutcome::Solved},
        Solution{"CombinationEliminatingXTimesMinusOne", "2x+3y=7", "5x-2y=8",
                 {{"L2-10L1 : -15y-4y=16-35", "juste"},
                  {"19y=19", right},
                  {"y=1", right},
                  {"x=2", right},
                  {"(2 ; 1)", right}},
                 FreeOutcome::Solved},
        Solution{"BraceOnEveryLine", "3x+2y=1", "x-4y=5",
                 {{"{x=5+4y ; 3x+2y=1}", right},
                  {"⇔ {x=5+4y ; 3(5+4y)+2y=1}", right},
                  {"{x=5+4y ; 14y=-14}", right},
                  {"x=5+4y et y=-1", right},
                  {"{x=1 ; y=-1}", right}},
                 FreeOutcome::Solved},
        Solution{"Decimals", "2x+4y=3", "3x-y=1",
                 {{"y=3x-1", right},
                  {"2x+4(3x-1)=3", right},
                  {"2x+12x-4=3", right},
                  {"14x=7", right},
                  {"x=0,5", right},
                  {"y=3×0,5-1", unfinished},
                  {"y=0.5", right},
                  {"x=0,5 et y=0,5", right}},
                 FreeOutcome::Solved},
        Solution{"TermSignKeptThenGoingOn", "x+14y=-57", "10x-10y=180",
                 {{"x=-57+14y", "faux signe-transpose"},
                  {"10(-57+14y)-10y=180", "faux suite"},
                  {"-570+140y-10y=180", "faux suite"},
                  {"130y=750", "faux suite"},
                  {"y=75/13", "faux suite"}},
                 FreeOutcome::NotSolved},
        Solution{"FirstTermOnlyThenDivisorSign", "x+14y=-57", "10x-10y=180",
                 {{"x=-57-14y", right},
                  {"10(-57-14y)-10y=180", right},
                  {"-570-14y-10y=180", "faux premier-terme-seul"},
                  {"-150y=750", right},
                  {"y=5", "faux signe-diviseur"},
                  {"x=-57-14×5", "faux suite"},
                  {"x=-127", "faux suite"},
                  {"(-127;5)", "faux suite"}},
                 FreeOutcome::NotSolved},
        Solution{"SignOfACopiedTerm", "x+14y=-57", "10x-10y=180",
                 {{"x=-57-14y", right},
                  {"10(-57-14y)-10y=180", right},
                  {"-570-140y+10y=180", "faux signe-contraire"},
                  {"-130y=750", "faux suite"}},
                 FreeOutcome::NotSolved},
        Solution{"SubstitutedForTheOtherUnknownThenRight", "x+14y=-57", "10x-10y=180",
                 {{"x=-57-14y", right},
                  {"10x-10(-57-14y)=180", "faux mauvaise-inconnue"},
                  {"x-y=18", right},
                  {"y=x-18", right},
                  {"x+14(x-18)=-57", right},
                  {"15x=195", right},
                  {"x=13", right},
                  {"y=-5", right}},
                 FreeOutcome::AlmostSolved},
        Solution{"IntoTheSameEquation", "x+14y=-57", "10x-10y=180",
                 {{"x=-57-14y", right},
                  {"-57-14y+14y=-57", "toujours-vraie"},
                  {"0=0", "toujours-vraie"}},
                 FreeOutcome::NotSolved},
        Solution{"PairsAndUnreadableLines", "x+14y=-57", "10x-10y=180",
                 {{"{x+14y=-57 ; 2x+28y=-114}", "faux equations-equivalentes"},
                  {"x=-50-14y", "faux inconnu"},
                  {"2x+*3", "illisible"},
                  {"-57-14y", "illisible"},
                  {"x=-57-14y", right},
                  {"10(-57-14y)-10y=180", right},
                  {"-150y=750", right},
                  {"y=-5", right},
                  {"(-5;13)", "faux couple-inverse"},
                  {"(13;5)", "faux valeur-non-trouvee"},
                  {"x=13", right},
                  {"(13;-5)", right}},
                 FreeOutcome::Solved},
        Solution{"CombinationSlips", "x+14y=-57", "10x-10y=180",
                 {{"L2-10L1 : -150y=237", "faux second-membre-oublie"},
                  {"L2 ← 10L1-L2 : 150y=-390", "faux combinaison-signe"},
                  {"y=-2,6", "faux suite"}},
                 FreeOutcome::NotSolved},
        Solution{"SumBeforeProductThenRight", "x+2y=5", "3x-5y=-7",
                 {{"x=5-2", "faux lettre-oubliee"},
                  {"x=5-2y", right},
                  {"41-2y-5y=-7", "faux inconnu"},
                  {"3(5-2y)-5y=-7", right},
                  {"-11y=-22", right},
                  {"y=2", right},
                  {"x=5-2×2", unfinished},
                  {"x=6", "faux somme-avant-produit"},
                  {"x=2", "faux autre-valeur"},
                  {"x=1", right},
                  {"(1;2)", right}},
                 FreeOutcome::Solved},
        Solution{"DividedByTheOtherCoefficient", "3x-5y=-23", "x+y=-13",
                 {{"x=-13-y", right},
                  {"3(-13-y)-5y=-23", right},
                  {"-8y=16", right},
                  {"y=-2", right},
                  {"3x-5×(-2)=-23", right},
                  {"3x=-33", right},
                  {"x=-33:(-5)", "faux division-autre-coefficient"}},
                 FreeOutcome::NotSolved},
        Solution{"TwoSignsAndTheOppositeOfTheUnknown", "x+y=68", "x-y=-34",
                 {{"x=-34+y", right},
                  {"-34+y+y=68", right},
                  {"2y=102", right},
                  {"y=51", right},
                  {"x=17", right},
                  {"17-y=-34", right},
                  {"-y=-34-17", right},
                  {"y=-34+17", "faux signe-inconnue-oublie"}},
                 FreeOutcome::AlmostSolved},
        Solution{"IdentityInASystemLine", "x+14y=-57", "10x-10y=180",
                 {{"{x=-57-14y ; -57-14y+14y=-57}", "faux egalite-toujours-vraie"}},
                 FreeOutcome::NotSolved}),
    [](const testing::TestParamInfo<Solution> &info) { return std::string(info.param.name); });

TEST(FreeJudgement, SaysWhichValueOfThePairIsNotTheOneFound)
{
    FreeSolution solution(*readFreeSystem("x+14y=-57", "10x-10y=180").system);
    for (const char *line : {"x=-57-14y", "10(-57-14y)-10y=180", "-150y=750", "y=-5", "x=13"})
        solution.add(line);
    // The pair agrees with x=13 and differs from y=-5, so the explanation names y alone, and from
    // gives the line where it was found.
    const FreeLineVerdict v = solution.add("(13;5)");
    EXPECT_EQ(v.explanation, "La valeur de y n'est pas celle trouvée ligne 4.");
    EXPECT_EQ(v.from, 4);
}

TEST(FreeJudgement, ExplainsTheSubstitutionIntoTheSameEquation)
{
    FreeSolution solution(*readFreeSystem("x+14y=-57", "10x-10y=180").system);
    solution.add("x=-57-14y");
    // Putting x back into the first equation makes 14y cancel and leaves -57=-57. The checker
    // recognises the substitution and says where to substitute instead.
    EXPECT_EQ(solution.add("(-57-14y)+14y=-57").explanation,
              "En remplaçant x dans l'équation d'où vient son expression, on retrouve une égalité "
              "toujours vraie : remplacez-le dans l'autre équation.");
    // A bare 0=0 shows no substitution, so it gets the general sentence, even after the line that
    // did.
    EXPECT_EQ(solution.add("0=0").explanation,
              "Cette égalité est toujours vraie, quels que soient x et y : elle ne dit rien de la "
              "solution.");
}

TEST(FreeJudgement, NamesTheWrongLineAFollowingLineComesFrom)
{
    FreeSolution solution(*readFreeSystem("x+14y=-57", "10x-10y=180").system);
    solution.add("x=-57-14y");
    solution.add("10(-57-14y)-10y=180");
    solution.add("-570-14y-10y=180");
    const FreeLineVerdict v = solution.add("-24y=750");
    EXPECT_EQ(v.verdict, FreeVerdict::WrongFollowing);
    EXPECT_EQ(v.explanation, "Juste à partir de la ligne 3, qui est fausse : corrigez d'abord la ligne 3.");
}

TEST(FreeJudgement, WhenNoRuleFitsSaysOnlyWhereToCheck)
{
    FreeSolution solution(*readFreeSystem("x+14y=-57", "10x-10y=180").system);
    solution.add("x=-57-14y");
    // At the solution 3×13+7×(-5) is 4, not 2, so the line is wrong, and no known slip explains
    // how it came about.
    const FreeLineVerdict v = solution.add("3x+7y=2");
    EXPECT_EQ(v.mistake, Mistake::Unknown);
    EXPECT_EQ(v.explanation, "La ligne ne découle pas des lignes au-dessus ; vérifiez à partir de la ligne 1.");
}

TEST(FreeJudgement, ARightLineTooLargeToWeighIsRefusedAsSuchNotCalledWrong)
{
    // 300000007 times the first equation: right, but its weighing at the
    // solution leaves what 64-bit rationals hold.
    FreeSolution solution(
        *readFreeSystem("300000001x+300000003y=1", "300000007x-300000011y=3").system);
    // Both coefficients are near 9×10^16, below the 64-bit limit of about 9.2×10^18, so the line
    // itself can be read; the excess comes from multiplying them by the solution's fractions.
    const FreeLineVerdict big = solution.add("90000002400000007x+90000003000000021y=300000007");
    EXPECT_EQ(big.verdict, FreeVerdict::Unreadable);
    // Only these two words are required, which tell the pupil that the size of the numbers is the
    // reason; the rest of the sentence may change.
    EXPECT_NE(big.explanation.find("trop grands"), std::string::npos) << big.explanation;
    // The same equation in small numbers is weighed as usual.
    EXPECT_EQ(solution.add("300000001x+300000003y=1").verdict, FreeVerdict::Right);
}

TEST(FreeSystemReading, RefusesASystemWithoutOneSolution)
{
    // The left sides are proportional, 1×4 - 2×2 = 0. Here 5 is not twice 3, so there is no
    // solution, but the message is worded to fit equivalent equations too.
    const FreeSystemReading parallel = readFreeSystem("x+2y=3", "2x+4y=5");
    EXPECT_FALSE(parallel.system);
    EXPECT_EQ(parallel.message,
              "Ce système n'a pas une seule solution : ses deux équations ont les mêmes coefficients de x "
              "et de y, à un facteur près. Je ne juge que les systèmes qui ont une seule solution.");
    const FreeSystemReading unreadable = readFreeSystem("x+2y=3", "2x+=5");
    EXPECT_FALSE(unreadable.system);
    EXPECT_EQ(unreadable.message,
              "La seconde équation du système ne se lit pas. Je ne sais pas lire « 2x+=5 » : après « + », "
              "il manque un nombre ou une lettre.");
    // Adding the equations gives 4x=2, so x=1/2 and y=1/2-1=-1/2: one solution is enough, it need
    // not be whole.
    const FreeSystemReading rational = readFreeSystem("3x+y=1", "x-y=1");
    ASSERT_TRUE(rational.system);
    EXPECT_EQ(rational.system->x, *Rational::fraction(1, 2));
    EXPECT_EQ(rational.system->y, *Rational::fraction(-1, 2));
}

TEST(Verifier, WritesOneVerdictALineThenTheOutcome)
{
    // Lines starting with a number sign, indented or not, and blank lines are skipped, and both
    // line endings are taken. The first two equations left are the system.
    const Verification v = verify("# Système de la fiche\n2x+3y=7\r\n5x-2y=8\n\n  # l'élève\n19x=38\nx=2\n(2;2)\n");
    ASSERT_TRUE(v.read);
    // Numbering starts at the first line of the pupil, and a right line carries no explanation.
    // The true y is 1, from 2×2+3y=7, and the 2 in the pair has no line behind it.
    EXPECT_EQ(verificationText(v),
              "1 juste\n"
              "2 juste\n"
              "3 faux inconnu : La valeur de y ne vient d'aucune ligne au-dessus : vérifiez-la.\n"
              "non résolu\n");
}

TEST(Verifier, WritesTheSameAsJson)
{
    const Verification v = verify("x+14y=-57\n10x-10y=180\nx=-57+14y\n10(-57+14y)-10y=180\n");
    // The text is compared exactly, spaces and key order included. The slip has mistakeName and no
    // from; the following line has from and no mistakeName.
    EXPECT_EQ(verificationJson(v),
              "{\n"
              "  \"system\": [\"x+14y=-57\", \"10x-10y=180\"],\n"
              "  \"lines\": [\n"
              "    {\"line\": 1, \"text\": \"x=-57+14y\", \"verdict\": \"faux\", \"mistake\": \"signe-transpose\", "
              "\"mistakeName\": \"Le signe d'un terme qui change de côté\", \"explanation\": \"En passant de "
              "l'autre côté du signe « = », le terme « 14y » de la première équation du système change de "
              "signe : il devient « -14y ».\"},\n"
              "    {\"line\": 2, \"text\": \"10(-57+14y)-10y=180\", \"verdict\": \"faux\", \"mistake\": \"suite\", "
              "\"explanation\": \"Juste à partir de la ligne 1, qui est fausse : corrigez d'abord la ligne 1.\", "
              "\"from\": 1}\n"
              "  ],\n"
              "  \"outcome\": \"non résolu\"\n"
              "}\n");
}

TEST(Verifier, ReadsAFileThatStartsWithAByteOrderMark)
{
    // The last escape ends before the x because x is not a hexadecimal digit; an equation starting
    // with a letter from a to f would be swallowed by it.
    const Verification v = verify("\xEF\xBB\xBFx+y=3\r\nx-y=1\r\nx=2\r\n");
    ASSERT_TRUE(v.read) << v.message;
    EXPECT_EQ(verificationText(v), "1 juste\nnon résolu\n");
}

TEST(Verifier, RefusesAnInputWithoutItsSystem)
{
    EXPECT_FALSE(verify("# rien\n\n").read);
    const Verification one = verify("x+y=2\n");
    EXPECT_FALSE(one.read);
    EXPECT_EQ(one.message, "Il manque la seconde équation du système : j'attends ses deux équations, une "
                           "par ligne, puis les lignes de l'élève.");
}

} // namespace
} // namespace trevane
