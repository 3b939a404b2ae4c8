// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The hints along the pupil's own path: the method read from the right lines
// and the hints of the next line, for states on several systems; and over
// 2,000 drawn systems and as many with fractional solutions, that following
// the hints alone solves the system by either method, each line right, no
// value given away before its line.
#include "case_names.h"
#include "drill/correction.h"
#include "free/path.h"
#include "free/session.h"
#include "system/generator.h"
#include "system/series.h"
#include "teacher/sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace trevane {
namespace {

// What the last hint says before the line itself.
const std::string linePrefix = "Une ligne juste : ";

FreeSystem systemOf(const char *first, const char *second)
{
    const FreeSystemReading reading = readFreeSystem(first, second);
    EXPECT_TRUE(reading.system) << reading.message;
    return *reading.system;
}

bool accepted(FreeVerdict v)
{
    // Unfinished has to count, since the path itself gives lines with a computation left, such as
    // x=-57-14×(-5).
    return v == FreeVerdict::Right || v == FreeVerdict::RightUnfinished;
}

// The line the last hint writes out.
std::string lineOf(const FreePath &path)
{
    if (path.hints.empty())
        return {};
    const std::string &last = path.hints.back();
    EXPECT_EQ(last.rfind(linePrefix, 0), 0u) << last;
    return last.substr(linePrefix.size());
}

// One point on a pupil's path: the system, the lines already written, and what freePath must then
// answer. While something is left to do, the rows list three hints in order, a sentence of advice,
// the shape of the line and the line itself; once the system is solved the list is empty.
struct State {
    // Written as a phrase with spaces, which a test name cannot contain, so it goes through
    // rowName first.
    const char *name;
    const char *first;
    const char *second;
    std::vector<std::string> lines; // the pupil's right lines so far
    // None while the lines show no choice yet: 14y+x=-57 only turns the first equation round, and
    // y=-5 written at once does not tell how it was found.
    FreeMethod method;
    std::vector<std::string> hints;
};

class PathState : public testing::TestWithParam<State> {};

TEST_P(PathState, GivesTheMethodAndTheNextLine)
{
    const State &s = GetParam();
    const FreeSystem system = systemOf(s.first, s.second);
    // This solution serves to judge the lines; freePath does not see it and works from the texts.
    FreeSolution solution(system);
    for (const std::string &line : s.lines) {
        const FreeLineVerdict v = solution.add(line);
        // Not required to be right: one row contains 2x+6-2x=6, which is always true and gets a
        // verdict of its own.
        ASSERT_NE(v.verdict, FreeVerdict::Wrong) << "the state itself: « " << line << " »";
    }
    const FreePath path = freePath(system, s.lines);
    EXPECT_EQ(path.method, s.method);
    EXPECT_EQ(path.hints, s.hints);
    // The line given is right after the pupil's.
    if (!path.hints.empty()) {
        const FreeLineVerdict v = solution.add(lineOf(path));
        EXPECT_TRUE(accepted(v.verdict)) << lineOf(path) << " : " << v.explanation;
    }
}

// Opens the second hint where a single shape is given. Apart from the names L1 and L2, a shape
// turns each number into … and keeps signs, letters and brackets: 10(-57-14y)-10y=180 gives
// …(-…-…y)-…y=…. A coefficient of 1, which is not written, shows nothing, and a fraction such as
// 7/3 is one ….
const std::string shape = "La ligne a cette forme : ";
// Written as escapes, the no-break spaces inside the quotation marks can be told from ordinary
// ones, which matters because the hints are compared exactly. Such an escape takes exactly four
// digits, so a number may follow it directly.
const std::string pairSentence =
    "Écrivez la solution entre parenthèses : la valeur de x, puis \u00AB\u00A0;\u00A0\u00BB, puis la valeur de y.";
// The start names the unknown's terms: "Réunissez les termes en y en un seul".
std::string collectSentence(const std::string &start)
{
    // Two starts occur: several terms to bring together, as in -570-140y-10y=180, or a single term
    // to leave alone, as in 3×(7/3)+5y=5, which becomes 5y=5-3×(7/3). What follows is the same:
    // the moved number changes sign and is not yet added up.
    return start
        + " d'un côté du signe \u00AB\u00A0=\u00A0\u00BB ; de l'autre côté, les nombres, en changeant le signe de "
          "ceux qui changent de côté, sans effectuer le calcul.";
}

// Like terms stay apart at this stage: 10(-57-14y)-10y=180 becomes -570-140y-10y=180, and
// -140y-10y is left for the next line.
const std::string expandSentence =
    "Développez : multipliez chaque terme des parenthèses par le nombre qui les précède, avec son signe, sans rien "
    "regrouper.";
// On x+14y=-57 ; 10x-10y=180.
const std::vector<std::string> choiceOnTheFirst = {
    "Deux chemins : par substitution, isolez x dans la première équation (son coefficient est 1), puis remplacez "
    "x par son expression dans la seconde équation ; par combinaison, multipliez la première équation par 10 pour "
    "que les coefficients de x soient égaux, puis soustrayez la seconde de la première.",
    "Par substitution, la ligne a cette forme : x=-…-…y ; par combinaison : {…x+…y=-… ; …x-…y=…}",
    linePrefix + "x=-57-14y"};
const std::vector<std::string> divideBy150 = {
    "Divisez les deux membres par -150, le coefficient de y, pour obtenir y.", shape + "y=-…", linePrefix + "y=-5"};

// The rows on x+14y=-57 and 10x-10y=180 mostly follow one pupil from line to line: -150y=180+570,
// then 750, y=-5, and x=-57+70=13. The method is read from what the lines lead to. With x-y=18
// alone, both x coefficients are 1, so the path subtracts: 14y+y=15y and -57-18=-75. Once y=x-18
// is written from it, the lines count as a substitution. The rows on 3x+5y=5 and 3x-5y=9 carry
// fractions: 6x=14 gives x=7/3, then 5y=5-7 gives y=-2/5.
INSTANTIATE_TEST_SUITE_P(
    States, PathState,
    testing::Values(
        State{"no line both methods offered substitution written",
              "x+14y=-57", "10x-10y=180", {}, FreeMethod::None,
              choiceOnTheFirst},
        State{"a line that shows no method is no method",
              "x+14y=-57", "10x-10y=180", {"14y+x=-57"}, FreeMethod::None,
              choiceOnTheFirst},
        State{"no coefficient 1 the combination first",
              "3x+5y=5", "3x-5y=9", {}, FreeMethod::None,
              {"Deux chemins : par combinaison, additionnez les deux équations membre à membre : les termes en y "
               "s'en vont ; par substitution, aucun coefficient n'est 1 ou -1 : isoler une inconnue donnerait des "
               "fractions, la combinaison est plus simple ici.",
               shape + "L1+L2 : …x=…", linePrefix + "L1+L2 : 6x=14"}},
        State{"no coefficient 1 both equations to multiply",
              "2x+3y=7", "5x-2y=8", {}, FreeMethod::None,
              {"Deux chemins : par combinaison, multipliez la première équation par 2 et la seconde par 3 pour que "
               "les coefficients de y soient opposés, puis additionnez-les ; par substitution, aucun coefficient "
               "n'est 1 ou -1 : isoler une inconnue donnerait des fractions, la combinaison est plus simple ici.",
               shape + "{…x+…y=… ; …x-…y=…}", linePrefix + "{4x+6y=14 ; 15x-6y=24}"}},
        State{"x isolated sides swapped substitute into the other",
              "x+14y=-57", "10x-10y=180", {"-57-14y=x"}, FreeMethod::Substitution,
              {"Remplacez x par \u00AB\u00A0-57-14y\u00A0\u00BB dans la seconde équation, entre parenthèses.",
               shape + "…(-…-…y)-…y=…", linePrefix + "10(-57-14y)-10y=180"}},
        State{"y isolated from the second put back into it still into the first",
              "4x-3y=2", "2x+y=6", {"y=6-2x", "2x+6-2x=6"}, FreeMethod::Substitution,
              {"Remplacez y par \u00AB\u00A06-2x\u00A0\u00BB dans la première équation, entre parenthèses.",
               shape + "…x-…(…-…x)=…", linePrefix + "4x-3(6-2x)=2"}},
        State{"substituted at once isolation skipped expand",
              "x+14y=-57", "10x-10y=180", {"10(-57-14y)-10y=180"}, FreeMethod::Substitution,
              {expandSentence,
               shape + "-…-…y-…y=…", linePrefix + "-570-140y-10y=180"}},
        State{"expanded collect",
              "x+14y=-57", "10x-10y=180", {"x=-57-14y", "10(-57-14y)-10y=180", "-570-140y-10y=180"},
              FreeMethod::Substitution,
              {collectSentence("Réunissez les termes en y en un seul"), shape + "-…y=…+…", linePrefix + "-150y=180+570"}},
        State{"collected reduce",
              "x+14y=-57", "10x-10y=180", {"x=-57-14y", "-150y=180+570"}, FreeMethod::Substitution,
              {"Effectuez le calcul \u00AB\u00A0180+570\u00A0\u00BB.", shape + "-…y=…", linePrefix + "-150y=750"}},
        State{"reduced steps skipped divide",
              "x+14y=-57", "10x-10y=180", {"x=-57-14y", "-150y=750"}, FreeMethod::Substitution,
              divideBy150},
        State{"reduced with the unknown on the right",
              "x+14y=-57", "10x-10y=180", {"x=-57-14y", "750=-150y"}, FreeMethod::Substitution,
              divideBy150},
        State{"a value into the expression of the other",
              "x+14y=-57", "10x-10y=180", {"x=-57-14y", "y=-5"}, FreeMethod::Substitution,
              {"Remplacez y par sa valeur, -5, dans l'expression de x : \u00AB\u00A0x=-57-14y\u00A0\u00BB.",
               shape + "x=-…-…×(-…)", linePrefix + "x=-57-14×(-5)"}},
        State{"a computation left compute it",
              "x+14y=-57", "10x-10y=180", {"x=-57-14y", "y=-5", "x=-57-14×(-5)"}, FreeMethod::Substitution,
              {"Effectuez le calcul pour obtenir la valeur de x.", shape + "x=…", linePrefix + "x=13"}},
        State{"both values the pair",
              "x+14y=-57", "10x-10y=180", {"x=-57-14y", "y=-5", "x=13"}, FreeMethod::Substitution,
              {pairSentence, shape + "(…;-…)", linePrefix + "(13;-5)"}},
        State{"a value written at once into the equation where the other is alone",
              "x+14y=-57", "10x-10y=180", {"y=-5"}, FreeMethod::None,
              {"Remplacez y par sa valeur, -5, dans la première équation.", shape + "x+…×(-…)=-…",
               linePrefix + "x+14×(-5)=-57"}},
        State{"a preparatory system subtract",
              "x+14y=-57", "10x-10y=180", {"{x+14y=-57 ; x-y=18}"}, FreeMethod::Combination,
              {"Soustrayez la seconde équation de la première, membre à membre : les termes en x s'en vont.",
               shape + "L1-L2 : …y=-…", linePrefix + "L1-L2 : 15y=-75"}},
        State{"an equation simplified then an unknown isolated from it is a substitution",
              "x+14y=-57", "10x-10y=180", {"x-y=18", "y=x-18"}, FreeMethod::Substitution,
              {"Remplacez y par \u00AB\u00A0x-18\u00A0\u00BB dans la première équation, entre parenthèses.",
               shape + "x+…(x-…)=-…", linePrefix + "x+14(x-18)=-57"}},
        State{"an equation simplified alone makes coefficients equal subtract",
              "x+14y=-57", "10x-10y=180", {"x-y=18"}, FreeMethod::Combination,
              {"Soustrayez la seconde équation de la première, membre à membre : les termes en x s'en vont.",
               shape + "L1-L2 : …y=-…", linePrefix + "L1-L2 : 15y=-75"}},
        State{"equations multiplied on their own lines add",
              "2x+3y=7", "5x-2y=8", {"4x+6y=14", "15x-6y=24"}, FreeMethod::Combination,
              {"Additionnez les deux équations membre à membre : les termes en y s'en vont.",
               shape + "L1+L2 : …x=…", linePrefix + "L1+L2 : 19x=38"}},
        State{"a combination labelled divide to a fraction",
              "3x+5y=5", "3x-5y=9", {"L1+L2 : 6x=14"}, FreeMethod::Combination,
              {"Divisez les deux membres par 6, le coefficient de x, pour obtenir x.", shape + "x=…",
               linePrefix + "x=7/3"}},
        State{"a fractional value put back",
              "3x+5y=5", "3x-5y=9", {"L1+L2 : 6x=14", "x=7/3"}, FreeMethod::Combination,
              {"Remplacez x par sa valeur, 7/3, dans la première équation.", shape + "…×(…)+…y=…",
               linePrefix + "3×(7/3)+5y=5"}},
        State{"a fractional value put back collected its product left to compute",
              "3x+5y=5", "3x-5y=9", {"6x=14", "x=7/3", "3×(7/3)+5y=5"}, FreeMethod::Combination,
              {collectSentence("Laissez le terme en y seul"), shape + "…y=…-…×(…)", linePrefix + "5y=5-3×(7/3)"}},
        State{"the fractional pair",
              "3x+5y=5", "3x-5y=9", {"6x=14", "x=7/3", "y=-2/5"}, FreeMethod::Combination,
              {pairSentence, shape + "(…;-…)", linePrefix + "(7/3;-2/5)"}},
        State{"fractional coefficients substitute",
              "1/2x+2/3y=1", "3x-y=2", {"y=-2+3x"}, FreeMethod::Substitution,
              {"Remplacez y par \u00AB\u00A0-2+3x\u00A0\u00BB dans la première équation, entre parenthèses.",
               shape + "…x+…(-…+…x)=…", linePrefix + "1/2x+2/3(-2+3x)=1"}},
        State{"fractional coefficients expand",
              "1/2x+2/3y=1", "3x-y=2", {"y=-2+3x", "1/2x+2/3(-2+3x)=1"}, FreeMethod::Substitution,
              {expandSentence,
               shape + "…x-…+…x=…", linePrefix + "1/2x-4/3+2x=1"}},
        State{"the brace kept on every line",
              "3x+2y=1", "x-4y=5", {"{x=5+4y ; 3x+2y=1}", "{x=5+4y ; 3(5+4y)+2y=1}"}, FreeMethod::Substitution,
              {expandSentence,
               shape + "…+…y+…y=…", linePrefix + "15+12y+2y=1"}},
        State{"an unknown alone as the expression goes in without brackets",
              "2y=5-3x", "x-y=0", {"x=y"}, FreeMethod::Substitution,
              {"Remplacez x par \u00AB\u00A0y\u00A0\u00BB dans la première équation.", shape + "…y=…-…y",
               linePrefix + "2y=5-3y"}},
        State{"a system that gives a value already",
              "x=3", "x+y=5", {}, FreeMethod::None,
              {"Remplacez x par sa valeur, 3, dans la seconde équation.", shape + "…+y=…", linePrefix + "3+y=5"}},
        State{"solved nothing left to hint",
              "x+14y=-57", "10x-10y=180", {"x=-57-14y", "y=-5", "x=13", "S={(13;-5)}"}, FreeMethod::Substitution,
              {}}),
    [](const testing::TestParamInfo<State> &info) { return rowName(info); });

// Numbers so large that the judgement cannot weigh the line the path would
// write (products past 64 bits): no hint rather than a line it refuses.
TEST(PathAtTheLimits, NoLineIsGivenThatTheJudgementRefuses)
{
    // Coefficients near 3×10^8 still fit easily, but eliminating an unknown multiplies them
    // together, and the numbers reach about 9×10^16 before any value is put in.
    const FreeSystem system = systemOf("300000001x+300000003y=1", "300000007x-300000011y=3");
    const FreePath path = freePath(system, {});
    // Both ends are accepted, no hint at all or a hint whose line passes; the test leaves open
    // which one occurs.
    if (!path.hints.empty()) {
        FreeSolution solution(system);
        const FreeLineVerdict v = solution.add(lineOf(path));
        EXPECT_TRUE(accepted(v.verdict)) << lineOf(path) << " : " << v.explanation;
    }
}

// The numbers of a text without their signs, a fraction one number: "7/3".
std::vector<std::string> numbersOf(const std::string &text)
{
    std::vector<std::string> numbers;
    std::size_t i = 0;
    const auto digit = [&](std::size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    while (i < text.size()) {
        if (!digit(i) || (i > 0 && text[i - 1] == 'L')) { // L1, L2 name equations
            ++i;
            continue;
        }
        const std::size_t begin = i;
        // The slash belongs to the number only when a digit follows it. When the number ends the
        // text, text[i] reads the terminating null character, which std::string allows, and the
        // loop stops.
        while (digit(i) || (text[i] == '/' && digit(i + 1)))
            ++i;
        // The multiplier of a "Multipliez … par 3" is not a value of anything.
        const bool multiplier = text.compare(begin >= 4 ? begin - 4 : 0, 4, "par ") == 0
            && text.find("ultipliez") != std::string::npos;
        // In « multipliez la première équation par 2 et la seconde par 3 » both numbers are left
        // out, being right after « par ». The 150 of « par -150 » is kept, as its minus sign
        // stands between, and « ultipliez » matches with a capital or a small first letter.
        if (!multiplier)
            numbers.push_back(text.substr(begin, i - begin));
    }
    return numbers;
}

bool among(const std::vector<std::string> &numbers, const std::string &n)
{
    return std::find(numbers.begin(), numbers.end(), n) != numbers.end();
}

// Follows the hints alone from the lines given until the system is solved:
// every line given is right, and no hint but the last of a line shows a
// value of the solution that the pupil cannot already see in the system or
// in the lines. Returns the methods recognised on the way.
std::vector<FreeMethod> followHints(const FreeSystem &system, const std::string &systemText,
                                    std::vector<std::string> lines, const std::string &what)
{
    // Ends the loop if the path keeps giving right lines without getting anywhere; the missing
    // solution is then reported after it.
    constexpr int bound = 14;
    FreeSolution solution(system);
    // What the pupil sees; "x" is 1x.
    std::vector<std::string> seen = numbersOf(systemText + " 1");
    // numbersOf drops signs, so the values must lose theirs too: y=-2/5 is looked for as 2/5.
    const auto unsignedText = [](Rational r) { return (r.isNegative() ? -r : r).text(); };
    const std::vector<std::string> values = {unsignedText(system.x), unsignedText(system.y)};
    for (const std::string &line : lines) {
        EXPECT_TRUE(accepted(solution.add(line).verdict)) << what << " « " << line << " »";
        for (const std::string &n : numbersOf(line))
            seen.push_back(n);
    }
    std::vector<FreeMethod> methods;
    for (int n = 0; n < bound && solution.outcome() != FreeOutcome::Solved; ++n) {
        const FreePath path = freePath(system, lines);
        methods.push_back(path.method);
        // An unsolved system needs at least one hint before the line itself. Going on with an
        // empty list would leave no line to add.
        if (path.hints.size() < 2) {
            ADD_FAILURE() << what << " : no hints after " << lines.size() << " lines";
            return methods;
        }
        // The last hint, the line itself, is left out, as that one may show a new value. A number
        // fails when it equals a value of the solution and has not been seen: with x=13 to find, a
        // hint showing 13 fails unless 13 already stands in the system or in a line.
        for (std::size_t h = 0; h + 1 < path.hints.size(); ++h)
            for (const std::string &number : numbersOf(path.hints[h]))
                EXPECT_FALSE(among(values, number) && !among(seen, number))
                    << what << " gives away " << number << " : " << path.hints[h];
        const std::string line = lineOf(path);
        const FreeLineVerdict v = solution.add(line);
        if (!accepted(v.verdict)) {
            ADD_FAILURE() << what << " : « " << line << " » " << freeVerdictId(v.verdict) << " " << v.explanation;
            return methods;
        }
        // From now on these numbers may be quoted: once y=-5 is written, the next advice can say
        // to replace y by -5.
        for (const std::string &number : numbersOf(line))
            seen.push_back(number);
        lines.push_back(line);
    }
    EXPECT_EQ(solution.outcome(), FreeOutcome::Solved) << what << " not solved within " << bound << " lines";
    // Once solved, nothing more to hint.
    EXPECT_TRUE(freePath(system, lines).hints.empty()) << what;
    // One entry for each line given, in order; empty when the starting lines had already solved
    // the system.
    return methods;
}

constexpr std::uint32_t seeds = 100;
constexpr int systemsPerSeed = 20;

// Serves both as the label in failure messages and as the text the pupil sees, from which
// followHints takes the numbers already known.
std::string named(const ExerciseState &s)
{
    return formatEquation(s.a1, s.b1, s.c1) + " ; " + formatEquation(s.a2, s.b2, s.c2);
}

FreeSystem freeSystemOf(const ExerciseState &s)
{
    return systemOf(formatEquation(s.a1, s.b1, s.c1).c_str(), formatEquation(s.a2, s.b2, s.c2).c_str());
}

// The drawn systems, and each again with its first right side one more:
// a solution in fractions, most often.
std::vector<ExerciseState> drawnAndShifted()
{
    std::vector<ExerciseState> systems;
    for (std::uint32_t seed = 0; seed < seeds; ++seed)
        for (const ExerciseState &s : drawSeries(seed, systemsPerSeed)) {
            systems.push_back(s);
            // Only c1 changes in the copy. The determinant stays the same, so there is still
            // exactly one solution, but solx and soly no longer describe it; the tests take the
            // solution from the FreeSystem instead.
            ExerciseState shifted = s;
            shifted.c1 = static_cast<std::int16_t>(s.c1 + 1);
            systems.push_back(shifted);
        }
    return systems;
}

TEST(PathAlongDrawnSystems, TheHintsAloneSolveBySubstitution)
{
    int fractional = 0;
    for (const ExerciseState &s : drawnAndShifted()) {
        const FreeSystem system = freeSystemOf(s);
        fractional += system.x.isInteger() && system.y.isInteger() ? 0 : 1;
        const std::vector<FreeMethod> methods = followHints(system, named(s), {}, named(s));
        // Every drawn system has a coefficient 1 or -1: its first line isolates it.
        ASSERT_GE(methods.size(), 2u) << named(s);
        // The first hints are given before anything is written, so no method can be read yet; the
        // isolation they lead to settles it from the next line on.
        EXPECT_EQ(methods[0], FreeMethod::None) << named(s);
        for (std::size_t i = 1; i < methods.size(); ++i)
            EXPECT_EQ(methods[i], FreeMethod::Substitution) << named(s) << " line " << i + 1;
    }
    // The shifted ones do give fractions.
    EXPECT_GT(fractional, seeds * systemsPerSeed / 2);
}

TEST(PathAlongDrawnSystems, TheHintsAloneSolveByCombination)
{
    for (const ExerciseState &s : drawnAndShifted()) {
        // The pupil starts the combination: both equations multiplied so
        // that the coefficients of x are the same.
        const int k1 = s.a2;
        const int k2 = s.a1;
        // The largest product is about 20 × 801 = 16,020, which still fits in 16 bits.
        const auto times = [](int k, int v) { return static_cast<std::int16_t>(k * v); };
        const std::string prepared = "{" + formatEquation(times(k1, s.a1), times(k1, s.b1), times(k1, s.c1)) + " ; "
            + formatEquation(times(k2, s.a2), times(k2, s.b2), times(k2, s.c2)) + "}";
        // Here the first method is checked too, because the prepared line is already written when
        // the first hints are asked for.
        for (const FreeMethod m : followHints(freeSystemOf(s), named(s), {prepared}, named(s) + " from " + prepared))
            EXPECT_EQ(m, FreeMethod::Combination) << named(s);
    }
}

// Systems with no coefficient 1 or -1, made from the drawn ones (twice the
// first plus the second, the first plus twice the second): the hints start
// with the combination and keep to it.
TEST(PathAlongDrawnSystems, WithoutACoefficientOneTheCombinationFromTheStart)
{
    int systems = 0;
    for (const ExerciseState &d : drawnAndShifted()) {
        ExerciseState s = d;
        // From (1, 14, -57) and (10, -10, 180) the two mixes are 12x+18y=66 and 21x-6y=303, still
        // solved by (13;-5). The determinant is multiplied by 2×2 - 1×1 = 3, so it cannot become
        // zero.
        const auto mix = [](int p, int q, int u, int v) { return static_cast<std::int16_t>(p * u + q * v); };
        s.a1 = mix(2, 1, d.a1, d.a2);
        s.b1 = mix(2, 1, d.b1, d.b2);
        s.c1 = mix(2, 1, d.c1, d.c2);
        // Reads d, not s: the first equation of s has already been replaced.
        s.a2 = mix(1, 2, d.a1, d.a2);
        s.b2 = mix(1, 2, d.b1, d.b2);
        s.c2 = mix(1, 2, d.c1, d.c2);
        const std::int16_t coefficients[] = {s.a1, s.b1, s.a2, s.b2};
        // The range also catches 0, which can come out of a mix and would leave an equation with
        // one unknown.
        if (std::any_of(std::begin(coefficients), std::end(coefficients), [](int c) { return c >= -1 && c <= 1; }))
            continue;
        ++systems;
        const std::vector<FreeMethod> methods = followHints(freeSystemOf(s), named(s), {}, named(s));
        ASSERT_GE(methods.size(), 2u) << named(s);
        EXPECT_EQ(methods[0], FreeMethod::None) << named(s);
        for (std::size_t i = 1; i < methods.size(); ++i)
            EXPECT_EQ(methods[i], FreeMethod::Combination) << named(s) << " line " << i + 1;
    }
    // Guards the filter above: more than 2,000 of the 4,000 systems have to pass it, or the test
    // would cover too little.
    EXPECT_GT(systems, seeds * systemsPerSeed);
}

// A pupil who wrote the first lines of the drill's correction, in the
// drill's own writing (« y=750:(-150) »), and then follows the hints.
TEST(PathAlongDrawnSystems, TheHintsGoOnFromTheDrillsLines)
{
    for (std::uint32_t seed = 0; seed < seeds; ++seed)
        for (const ExerciseState &s : drawSeries(seed, systemsPerSeed))
            for (const Choice choice : admissibleChoices(s)) {
                const Correction correction = workedCorrection(s, choice);
                // Grows by one line at each turn, so the hints take over once after each line of
                // the correction. followHints gets its own copy, and the lines it adds do not
                // reach the next turn.
                std::vector<std::string> prefix;
                for (const CorrectionLine &line : correction.lines) {
                    prefix.push_back(sheet::lineText(correction, line));
                    // After the last line the system is solved and no method comes back; the call
                    // then still checks that nothing is left to hint.
                    for (const FreeMethod m : followHints(freeSystemOf(s), named(s), prefix,
                                                          named(s) + " after « " + prefix.back() + " »"))
                        EXPECT_EQ(m, FreeMethod::Substitution) << named(s);
                }
            }
}

// The session gives these hints, one at a time from the second refusal, and
// the line of the last is accepted in the field.
TEST(PathInTheSession, TheHintsComeOneAtATimeAndTheirLineIsAccepted)
{
    FreeSession session(systemOf("3x+5y=5", "3x-5y=9"));
    ASSERT_TRUE(session.check("L1+L2 : 6x=14").accepted);
    // Two wrong lines, 14/6+1 = 10/3 and 14-6 = 8 where x is 7/3: the second refusal is what opens
    // the hints.
    session.check("x=14/6+1");
    session.check("x=14-6");
    // Built from the accepted line alone; the two refused lines must not change the hints.
    const FreePath path = freePath(session.system(), {"L1+L2 : 6x=14"});
    ASSERT_EQ(path.hints.size(), 3u);
    for (std::size_t i = 0; i < path.hints.size(); ++i) {
        // After the first hint no new refusal is needed: taking one leaves the next on offer until
        // the three are gone.
        ASSERT_TRUE(session.hintOffered()) << i;
        const FreeHint hint = session.takeHint();
        EXPECT_EQ(hint.heading, "Indice " + std::to_string(i + 1) + " sur 3");
        EXPECT_EQ(hint.text, path.hints[i]);
    }
    EXPECT_FALSE(session.hintOffered());
    const FreeCheck check = session.check(lineOf(path));
    EXPECT_TRUE(check.accepted) << check.verdict.explanation;
    EXPECT_EQ(session.lines().back().text, "x=7/3");
}

} // namespace
} // namespace trevane
