// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The help beside the exact checks: when hints are offered, what they say,
// and the placeholders that show a field's form without its answer.

#include "help/help.h"

#include "drill/correction.h"
#include "drill/drill.h"
#include "exercise_systems.h"
#include "system/series.h"
#include "worked_exercises.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace trevane {
namespace {

using test::systemOf;

// 3x-y=7 and 2x+5y=16, y from the first: y=-7+3x, 17x=51, x=3, y=2.
const ExerciseState systemA = systemOf(3, -1, 7, 2, 5, 16, 3, 2);
constexpr Choice yFirst{true, ChosenEquation::First};
// 4x+3y=9 and x+2y=1, x from the second: x=1-2y, -5y=5, y=-1, x=3.
const ExerciseState systemB = systemOf(4, 3, 9, 1, 2, 1, 3, -1);
constexpr Choice xSecond{false, ChosenEquation::Second};

TEST(HintHeadingTest, CountsTheHints)
{
    EXPECT_EQ(hintHeading(1, 3), "Indice 1 sur 3");
    EXPECT_EQ(hintHeading(4, 4), "Indice 4 sur 4");
}

TEST(LineHelpTest, OffersHintsFromTheSecondRefusalOfTheSameLine)
{
    LineHelp help;
    EXPECT_FALSE(help.hintOffered(CorrectionStep::Isolation, 3));
    help.refused(CorrectionStep::Isolation);
    EXPECT_FALSE(help.hintOffered(CorrectionStep::Isolation, 3));
    help.refused(CorrectionStep::Isolation);
    EXPECT_TRUE(help.hintOffered(CorrectionStep::Isolation, 3));
    EXPECT_FALSE(help.hintOffered(CorrectionStep::Substitution, 3));

    EXPECT_EQ(help.takeHint(CorrectionStep::Isolation), 1);
    EXPECT_EQ(help.takeHint(CorrectionStep::Isolation), 2);
    EXPECT_TRUE(help.hintOffered(CorrectionStep::Isolation, 3));
    EXPECT_EQ(help.takeHint(CorrectionStep::Isolation), 3);
    EXPECT_EQ(help.hintsGiven(CorrectionStep::Isolation), 3);
    // The last hint was the expected line: nothing more to offer.
    EXPECT_FALSE(help.hintOffered(CorrectionStep::Isolation, 3));
    help.refused(CorrectionStep::Isolation);
    EXPECT_FALSE(help.hintOffered(CorrectionStep::Isolation, 3));
}

TEST(LineHelpTest, ARefusalOfAnotherLineStartsItsCount)
{
    LineHelp help;
    help.refused(CorrectionStep::Isolation);
    help.refused(CorrectionStep::Isolation);
    help.takeHint(CorrectionStep::Isolation);
    help.refused(CorrectionStep::Substitution);
    EXPECT_FALSE(help.hintOffered(CorrectionStep::Substitution, 3));
    EXPECT_FALSE(help.hintOffered(CorrectionStep::Isolation, 3));
    EXPECT_EQ(help.hintsGiven(CorrectionStep::Substitution), 0);
    EXPECT_EQ(help.hintsGiven(CorrectionStep::Isolation), 0);
    help.refused(CorrectionStep::Substitution);
    EXPECT_TRUE(help.hintOffered(CorrectionStep::Substitution, 3));
    EXPECT_EQ(help.takeHint(CorrectionStep::Substitution), 1);
}

TEST(LineHelpTest, ANewSystemStartsAgain)
{
    LineHelp help;
    help.refused(CorrectionStep::Isolation);
    help.refused(CorrectionStep::Isolation);
    help.takeHint(CorrectionStep::Isolation);
    help.reset();
    EXPECT_EQ(help.hintsGiven(CorrectionStep::Isolation), 0);
    help.refused(CorrectionStep::Isolation);
    EXPECT_FALSE(help.hintOffered(CorrectionStep::Isolation, 3));
    help.refused(CorrectionStep::Isolation);
    EXPECT_TRUE(help.hintOffered(CorrectionStep::Isolation, 3));
}

struct HintCase {
    const char *name;
    const ExerciseState *system;
    Choice choice;
    CorrectionStep line;
    const char *piece; // one more piece after what the line must do
    const char *signs; // the signs, last before the line
    const char *last;
};

class LineHintsTest : public testing::TestWithParam<HintCase> {};

TEST_P(LineHintsTest, GoesFromTheTaskToAPieceToTheSignsToTheLine)
{
    const HintCase &c = GetParam();
    // The caller's state may hold the derived values of another exercise.
    ExerciseState state = *c.system;
    state.exprcoef = 7;
    state.redcoef = 9;
    const std::string expression = workedCorrection(*c.system, c.choice).lines[0].fields[0];
    const std::vector<std::string> hints = lineHints(state, c.choice, c.line, expression);
    ASSERT_EQ(hints.size(), 4u);
    EXPECT_FALSE(hints[0].empty());
    EXPECT_EQ(hints[0].find_first_of("0123456789"), std::string::npos) << hints[0];
    EXPECT_EQ(hints[1], c.piece);
    EXPECT_EQ(hints[2], c.signs);
    EXPECT_EQ(hints[3], c.last);
    // A guillemet never ends or starts a line of a narrow box on its own.
    for (const std::string &hint : hints) {
        EXPECT_EQ(hint.find("« "), std::string::npos) << hint;
        EXPECT_EQ(hint.find(" »"), std::string::npos) << hint;
    }
}

// 1x+y=-9 and 3x+2y=-26, x from the first: x=-9-y, whose stem -9- has its
// coefficient -1 unwritten; -y=-26+27, y=-1, x=-8.
const ExerciseState systemU = systemOf(1, 1, -9, 3, 2, -26, -8, -1);
constexpr Choice xFirst{false, ChosenEquation::First};

INSTANTIATE_TEST_SUITE_P(
    WorkedSystems, LineHintsTest,
    testing::Values(
        HintCase{"AIsolation", &systemA, yFirst, CorrectionStep::Isolation,
                 "Sans leurs signes, les nombres de la ligne sont, dans l'ordre : 7 et 3.",
                 "Avec les signes, la ligne a cette forme : y=-……+……x",
                 "La ligne attendue : y=-7+3x"},
        HintCase{"ASubstitution", &systemA, yFirst, CorrectionStep::Substitution,
                 "La ligne a cette forme : 2x+5(……)=16",
                 "Entre les parenthèses, l'expression de y : -7+3x.",
                 "La ligne attendue : 2x+5(-7+3x)=16"},
        HintCase{"AExpansion", &systemA, yFirst, CorrectionStep::Expansion,
                 "Sans leurs signes, les termes qui sortent des parenthèses sont, dans l'ordre : "
                 "35 et 15x.",
                 "Avec les signes, la ligne a cette forme : 2x-……+……x=16",
                 "La ligne attendue : 2x-35+15x=16"},
        HintCase{"ACollection", &systemA, yFirst, CorrectionStep::Collection,
                 "Sans leurs signes, les nombres de la ligne sont, dans l'ordre : 17, 16 et 35.",
                 "Avec les signes, la ligne a cette forme : ……x=16+……",
                 "La ligne attendue : 17x=16+35 ; dans la première case : 17 ; dans la "
                 "seconde : 16+35."},
        HintCase{"AReduction", &systemA, yFirst, CorrectionStep::Reduction,
                 "Dans la première case, le coefficient de x de la ligne précédente, écrit en "
                 "chiffres ; dans la seconde, le résultat de 16+35.",
                 "Dans la première case, un nombre positif ; dans la seconde, un nombre positif.",
                 "La ligne attendue : 17x=51 ; dans la première case : 17 ; dans la "
                 "seconde : 51."},
        HintCase{"ADivision", &systemA, yFirst, CorrectionStep::Division,
                 "Sans leurs signes : 51 divisé par 17.",
                 "Avec les signes, la ligne a cette forme : x=……:……",
                 "La ligne attendue : x=51:17 ; dans la case : 51:17."},
        HintCase{"AFirstValue", &systemA, yFirst, CorrectionStep::FirstValue,
                 "La ligne a cette forme : x=51:17=……", "La valeur de x est positive.",
                 "La ligne attendue : x=3 ; dans la case : 3."},
        HintCase{"ABackSubstitution", &systemA, yFirst, CorrectionStep::BackSubstitution,
                 "Sans leurs signes, les nombres de la case sont, dans l'ordre : 7 et 3.",
                 "Avec les signes, la ligne a cette forme : y=-……+……×3",
                 "La ligne attendue : y=-7+3×3 ; dans la case : -7+3."},
        HintCase{"ASecondValue", &systemA, yFirst, CorrectionStep::SecondValue,
                 "La ligne a cette forme : y=-7+3×3=……", "La valeur de y est positive.",
                 "La ligne attendue : y=2 ; dans la case : 2."},
        HintCase{"APair", &systemA, yFirst, CorrectionStep::SolutionPair,
                 "La ligne a cette forme : (……;……)", "Les valeurs trouvées : x=3 et y=2.",
                 "La ligne attendue : (3;2)"},
        HintCase{"BIsolation", &systemB, xSecond, CorrectionStep::Isolation,
                 "Sans leurs signes, les nombres de la ligne sont, dans l'ordre : 1 et 2.",
                 "Avec les signes, la ligne a cette forme : x=……-……y",
                 "La ligne attendue : x=1-2y"},
        HintCase{"BExpansion", &systemB, xSecond, CorrectionStep::Expansion,
                 "Sans leurs signes, les termes qui sortent des parenthèses sont, dans l'ordre : "
                 "4 et 8y.",
                 "Avec les signes, la ligne a cette forme : ……-……y+3y=9",
                 "La ligne attendue : 4-8y+3y=9"},
        // The coefficient's sign is one of the signs: it waits for its hint.
        HintCase{"BCollection", &systemB, xSecond, CorrectionStep::Collection,
                 "Sans leurs signes, les nombres de la ligne sont, dans l'ordre : 5, 9 et 4.",
                 "Avec les signes, la ligne a cette forme : -……y=9-……",
                 "La ligne attendue : -5y=9-4 ; dans la première case : -5 ; dans la "
                 "seconde : 9-4."},
        HintCase{"BReduction", &systemB, xSecond, CorrectionStep::Reduction,
                 "Dans la première case, le coefficient de y de la ligne précédente, écrit en "
                 "chiffres ; dans la seconde, le résultat de 9-4.",
                 "Dans la première case, un nombre négatif ; dans la seconde, un nombre positif.",
                 "La ligne attendue : -5y=5 ; dans la première case : -5 ; dans la "
                 "seconde : 5."},
        HintCase{"BFirstValue", &systemB, xSecond, CorrectionStep::FirstValue,
                 "La ligne a cette forme : y=5:(-5)=……", "La valeur de y est négative.",
                 "La ligne attendue : y=-1 ; dans la case : -1."},
        HintCase{"BBackSubstitution", &systemB, xSecond, CorrectionStep::BackSubstitution,
                 "Sans leurs signes, les nombres de la case sont, dans l'ordre : 1 et 2.",
                 "Avec les signes, la ligne a cette forme : x=……-……×(-1)",
                 "La ligne attendue : x=1-2×(-1) ; dans la case : 1-2."},
        // The stem -9- stays the field's text; the line writes its 1, as the
        // next line's hint does.
        HintCase{"UBackSubstitution", &systemU, xFirst, CorrectionStep::BackSubstitution,
                 "Sans son signe, le nombre de la case est 9.",
                 "Avec les signes, la ligne a cette forme : x=-……-1×(-1)",
                 "La ligne attendue : x=-9-1×(-1) ; dans la case : -9-."},
        HintCase{"USecondValue", &systemU, xFirst, CorrectionStep::SecondValue,
                 "La ligne a cette forme : x=-9-1×(-1)=……", "La valeur de x est négative.",
                 "La ligne attendue : x=-8 ; dans la case : -8."}),
    [](const testing::TestParamInfo<HintCase> &info) { return std::string(info.param.name); });

// Over many drawn systems, every admitted choice and line: hints before the
// last never hold the line's field text, and the hints that give numbers give
// them without a sign.
TEST(LineHintsTest, EachHintButTheLastLeavesTheSkill)
{
    for (const ExerciseState &system : drawSeries(20261216, 300)) {
        for (const bool isoy : {false, true}) {
            for (const ChosenEquation equation : {ChosenEquation::First, ChosenEquation::Second}) {
                const Choice choice{isoy, equation};
                if (!equationChoiceAdmitted(system, choice))
                    continue;
                const Correction correction = workedCorrection(system, choice);
                const std::string expression = correction.lines[0].fields[0];
                for (const CorrectionLine &line : correction.lines) {
                    const std::vector<std::string> hints =
                        lineHints(system, choice, line.step, expression);
                    ASSERT_EQ(hints.size(), 4u);
                    for (const std::string &field : line.fields) {
                        // A bare number may turn up anywhere; a field with a
                        // sign, a letter or a bracket inside is the skill.
                        if (field.find_first_of("+-:;(xy", 1) == std::string::npos)
                            continue;
                        for (int k = 0; k < 3; ++k)
                            EXPECT_EQ(hints[static_cast<std::size_t>(k)].find(field),
                                      std::string::npos)
                                << hints[static_cast<std::size_t>(k)] << " gives " << field;
                    }
                    const bool numbersAlone =
                        line.step == CorrectionStep::Isolation ||
                        line.step == CorrectionStep::Expansion ||
                        line.step == CorrectionStep::Collection ||
                        line.step == CorrectionStep::Division ||
                        line.step == CorrectionStep::BackSubstitution;
                    if (numbersAlone) {
                        EXPECT_EQ(hints[1].find_first_of("+-"), std::string::npos) << hints[1];
                    }
                }
            }
        }
    }
}

// The back-substitution product reads the same in its line's hint, in the
// next line's and in the correction: the coefficient 1 written out.
TEST(WrittenProductTest, WritesTheUnitCoefficient)
{
    EXPECT_EQ(writtenProduct("-26-", "(-17)"), "-26-1×(-17)");
    EXPECT_EQ(writtenProduct("5+", "3"), "5+1×3");
    EXPECT_EQ(writtenProduct("-7+3", "3"), "-7+3×3");
    EXPECT_EQ(writtenProduct("1-2", "(-1)"), "1-2×(-1)");
}

TEST(LineHintsTest, AnEmptyCoefficientIsNamed)
{
    // 2x+y=5 and 5x+2y=11, y from the first: the collected coefficient is 1.
    const ExerciseState system = systemOf(2, 1, 5, 5, 2, 11, 1, 3);
    const std::vector<std::string> hints =
        lineHints(system, yFirst, CorrectionStep::Collection, "y=5-2x");
    EXPECT_NE(hints[0].find("la première case reste vide"), std::string::npos) << hints[0];
    EXPECT_EQ(hints[3], "La ligne attendue : x=11-10 ; dans la première case : rien ; dans la "
                        "seconde : 11-10.");
}

TEST(FieldPlaceholderTest, ShowsTheDivisionWithTheDivisorsSign)
{
    EXPECT_EQ(fieldPlaceholder(systemA, yFirst, CorrectionStep::Division, 0), "ex. : 12:4");
    // 3x+y=5 and -x+4y=-6, y from the first: -26:(-13).
    const ExerciseState negative = systemOf(3, 1, 5, -1, 4, -6, 2, -1);
    EXPECT_EQ(fieldPlaceholder(negative, yFirst, CorrectionStep::Division, 0), "ex. : 12:(-4)");
    // A system whose division is the first example gets the second one:
    // x+y=5 and 5x+y=17, y from the first: 4x=12.
    const ExerciseState twelveByFour = systemOf(1, 1, 5, 5, 1, 17, 3, 2);
    EXPECT_EQ(fieldPlaceholder(twelveByFour, yFirst, CorrectionStep::Division, 0), "ex. : 15:3");
}

TEST(FieldPlaceholderTest, ShowsTheFormOfEachFieldOfTheWorkedSystem)
{
    EXPECT_EQ(fieldPlaceholder(systemA, yFirst, CorrectionStep::Isolation, 0), "ex. : y=5+2x");
    EXPECT_EQ(fieldPlaceholder(systemB, xSecond, CorrectionStep::Isolation, 0), "ex. : x=5+2y");
    // The pair is (3;2): the examples that write a 3 or a 2 are passed over.
    EXPECT_EQ(fieldPlaceholder(systemA, yFirst, CorrectionStep::SolutionPair, 0),
              "ex. : (4;-6)");
    EXPECT_EQ(fieldPlaceholder(systemB, xSecond, CorrectionStep::SolutionPair, 0),
              "ex. : (5;-2)");
}

// The window's fe8 showed « ex. : -1 » when the value to find was 1.
TEST(FieldPlaceholderTest, ShowsNoValueOfTheAnswerWithEitherSign)
{
    // 2x+y=5 and 5x+2y=11, y from the first: x=1, y=3.
    const ExerciseState system = systemOf(2, 1, 5, 5, 2, 11, 1, 3);
    EXPECT_EQ(fieldPlaceholder(system, yFirst, CorrectionStep::FirstValue, 0), "ex. : -2");
    EXPECT_EQ(fieldPlaceholder(system, yFirst, CorrectionStep::SecondValue, 0), "ex. : 5");
}

// Whether text writes number (digits alone) as a whole number, with a sign
// or not: "(-1;3)" writes 1 and 3, "13" writes neither.
bool writesNumber(const std::string &text, const std::string &number)
{
    for (std::size_t at = text.find(number); at != std::string::npos;
         at = text.find(number, at + 1)) {
        const bool digitBefore = at > 0 && std::isdigit(static_cast<unsigned char>(text[at - 1]));
        const std::size_t end = at + number.size();
        const bool digitAfter =
            end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]));
        if (!digitBefore && !digitAfter)
            return true;
    }
    return false;
}

// Over many series at both levels, every value the systems draw seen as a
// first and as a second value: no example of a field made of numbers alone
// (the values, the coefficients, the operations, the stem, the pair) writes
// a number of the field's answer, with its sign or the other, and every
// field has an example.
TEST(FieldPlaceholderTest, NeverShowsTheAnswersNumbers)
{
    for (const Level level : {Level::Gentle, Level::Standard}) {
        std::set<int> firstValues;
        std::set<int> secondValues;
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            for (const ExerciseState &system : drawSeries(seed, 1000, level)) {
                for (const Choice choice : {Choice{false, ChosenEquation::First},
                                            Choice{false, ChosenEquation::Second},
                                            Choice{true, ChosenEquation::First},
                                            Choice{true, ChosenEquation::Second}}) {
                    if (!equationChoiceAdmitted(system, choice))
                        continue;
                    ExerciseState state = system;
                    state.isoy = choice.isoy;
                    firstValues.insert(remainingUnknownValue(state));
                    secondValues.insert(expressedUnknownValue(state));
                    const std::string isolation =
                        expectedFields(state, choice, CorrectionStep::Isolation, {}).front();
                    for (std::optional<CorrectionStep> line = CorrectionStep::Isolation; line;
                         line = nextLine(state, *line)) {
                        const std::vector<std::string> expected =
                            expectedFields(state, choice, *line, isolation);
                        for (int field = 0; field < fieldCount(*line); ++field) {
                            const std::string &answer = expected[static_cast<std::size_t>(field)];
                            const std::string example =
                                fieldPlaceholder(system, choice, *line, field);
                            ASSERT_GT(example.size(), 6u)
                                << "line " << static_cast<int>(*line) << " answer " << answer;
                            if (answer.find_first_of("xy") != std::string::npos)
                                continue;
                            std::string number;
                            for (const char c : answer + ' ') {
                                if (std::isdigit(static_cast<unsigned char>(c))) {
                                    number += c;
                                } else if (!number.empty()) {
                                    ASSERT_FALSE(writesNumber(example.substr(6), number))
                                        << example << " for " << answer << ", line "
                                        << static_cast<int>(*line);
                                    number.clear();
                                }
                            }
                        }
                    }
                }
            }
        }
        // Every value a draw can give (0 is never a solution's).
        const int largest = level == Level::Gentle ? 9 : 20;
        for (int value = -largest; value <= largest; ++value) {
            if (value == 0 || value == 20)
                continue;
            EXPECT_EQ(firstValues.count(value), 1u) << value;
            EXPECT_EQ(secondValues.count(value), 1u) << value;
        }
    }
}

// Over many drawn systems, each admitted choice and each field: the example
// is never the pupil's answer and is an accepted line of its own system.
TEST(FieldPlaceholderTest, NeverGivesTheAnswerAway)
{
    for (const ExerciseState &system : drawSeries(20261216, 500)) {
        for (const bool isoy : {false, true}) {
            for (const ChosenEquation equation : {ChosenEquation::First, ChosenEquation::Second}) {
                const Choice choice{isoy, equation};
                if (!equationChoiceAdmitted(system, choice))
                    continue;
                ExerciseState state = system;
                state.isoy = isoy;
                const std::string isolation =
                    expectedFields(state, choice, CorrectionStep::Isolation, {}).front();
                for (CorrectionStep line = CorrectionStep::Isolation;;) {
                    const std::vector<std::string> expected =
                        expectedFields(state, choice, line, isolation);
                    for (int field = 0; field < fieldCount(line); ++field) {
                        const std::string placeholder =
                            fieldPlaceholder(system, choice, line, field);
                        ASSERT_EQ(placeholder.rfind("ex. : ", 0), 0u) << placeholder;
                        ASSERT_NE(placeholder.substr(6), expected[static_cast<std::size_t>(field)])
                            << "line " << static_cast<int>(line);
                    }
                    const std::vector<std::string> hints = lineHints(system, choice, line, isolation);
                    for (const std::string &text : expected)
                        ASSERT_NE(hints.back().find(text), std::string::npos) << hints.back();
                    const auto next = nextLine(state, line);
                    if (!next)
                        break;
                    line = *next;
                }
            }
        }
    }
}

} // namespace
} // namespace trevane
