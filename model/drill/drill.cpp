// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/drill.h"

#include "drill/answer_formats.h"
#include "drill/texts.h"
#include "system/number_text.h"

#include <cassert>

namespace trevane {

// Decides what the pupil may choose and write, and what follows. The choice functions test a
// coefficient and, on refusal, put both coefficients into a French explanation. checkLine drives
// the rest: it gets the right texts from expectedFields, compares them with the pupil's, then
// takes either refusalMessage or nextLine. expectedFields writes derived values into the caller's
// state and later lines read them, so lines have to be checked in order on the same state.
bool unknownChoiceAdmitted(const ExerciseState &system, bool isoy) noexcept
{
    return isoy ? isUnit(system.b1) || isUnit(system.b2)
                : isUnit(system.a1) || isUnit(system.a2);
}

bool equationChoiceAdmitted(const ExerciseState &system, Choice choice) noexcept
{
    // The choice is tried on a copy, so a pupil's choice can be tested before it is accepted
    // without touching the exercise's own isoy.
    ExerciseState state = system;
    state.isoy = choice.isoy;
    return isUnit(argumentsByChoice(state, choice.equation).e);
}

namespace {

// Ends the coefficient sentences of both explanations; any advice on a better choice is added
// after it.
constexpr const char *isolationRule =
    "Dans cet exercice, on isole toujours une inconnue dont le coefficient est 1 ou -1 : elle s'exprime "
    "alors sans division.";

// Reads the coefficient with its sign from the system itself: the b values for y, the a values for
// x. The explanations thus quote the numbers the pupil sees in the equations.
std::int16_t coefficientOf(const ExerciseState &system, bool isoy, ChosenEquation equation)
{
    if (equation == ChosenEquation::First)
        return isoy ? system.b1 : system.a1;
    return isoy ? system.b2 : system.a2;
}

} // namespace

std::string unknownChoiceExplanation(const ExerciseState &system, bool isoy)
{
    const std::string unknown = isoy ? "y" : "x";
    const std::string other = isoy ? "x" : "y";
    std::string text = "Le coefficient de " + unknown + " est " +
                       decimalText(coefficientOf(system, isoy, ChosenEquation::First)) +
                       " dans la première équation et " +
                       decimalText(coefficientOf(system, isoy, ChosenEquation::Second)) +
                       " dans la seconde. " + isolationRule;
    // The advice is given only if the other unknown would be admitted, so it cannot lead to a
    // second refusal. With a1 = 2, a2 = 3 and b1 = 1, choosing x is refused and "y en fonction de
    // x" is proposed.
    if (unknownChoiceAdmitted(system, !isoy))
        text += " Choisissez plutôt \u00AB\u00A0" + other + " en fonction de " + unknown +
                "\u00A0\u00BB.";
    return text;
}

std::string equationChoiceExplanation(const ExerciseState &system, Choice choice)
{
    const bool first = choice.equation == ChosenEquation::First;
    const ChosenEquation other = first ? ChosenEquation::Second : ChosenEquation::First;
    const std::string unknown = choice.isoy ? "y" : "x";
    // The std::string around the first conditional is needed: without it, + would be applied to
    // two plain character pointers and would not compile.
    std::string text = std::string(first ? "Dans la première équation" : "Dans la seconde équation") +
                       ", le coefficient de " + unknown + " est " +
                       decimalText(coefficientOf(system, choice.isoy, choice.equation)) +
                       " ; dans la " + (first ? "seconde" : "première") + ", il est " +
                       decimalText(coefficientOf(system, choice.isoy, other)) + ". " + isolationRule;
    // Tests the same unknown in the other equation. Once the unknown has been accepted, one of its
    // two coefficients is 1 or -1, so when this equation is refused the other one is proposed.
    if (equationChoiceAdmitted(system, {choice.isoy, other}))
        text += std::string(" Choisissez la ") + (first ? "seconde" : "première") + " équation.";
    return text;
}

int fieldCount(CorrectionStep line) noexcept
{
    // Must agree with the number of texts expectedFields returns for each line, since checkLine
    // asserts the pupil's field count against it.
    return line == CorrectionStep::Collection || line == CorrectionStep::Reduction ? 2 : 1;
}

std::vector<std::string> expectedFields(ExerciseState &state, Choice choice,
                                        CorrectionStep line, std::string_view expression)
{
    // The arguments below follow state.isoy, while the captions and messages follow choice.isoy;
    // if the two differed, the pupil would be asked for one unknown and checked on the other. The
    // assert is gone in builds with NDEBUG.
    assert(state.isoy == choice.isoy);
    const ChoiceArguments a = argumentsByChoice(state, choice.equation);
    switch (line) {
    case CorrectionStep::Isolation:
        return {formatIsolation(state, a.e, a.f, a.k)};
    case CorrectionStep::Substitution:
        return {formatSubstitution(state, a.e, a.f, a.k, a.u, a.v, a.w)};
    case CorrectionStep::Expansion:
        return {formatExpansion(state, a.u, a.v, a.w)};
    case CorrectionStep::Collection: {
        // The coefficient first: it sets redcoef, as the moved constant sets redcst.
        std::string coefficient = formatCollectedCoefficient(state, a.p, a.q);
        return {std::move(coefficient), formatMovedConstant(state, a.q, a.w)};
    }
    case CorrectionStep::Reduction:
        // Computes nothing itself: it prints what the collection line left in the state, for
        // example "-13" and then "-26" after the constant "-6-20".
        return {decimalText(state.redcoef), decimalText(state.redcst)};
    case CorrectionStep::Division:
        return {formatDivision(state)};
    case CorrectionStep::FirstValue:
        return {decimalText(remainingUnknownValue(state))};
    case CorrectionStep::BackSubstitution:
        // The stem comes from the text passed in, not from the state: "y=5-3x" gives "5-3", and if
        // the pupil has since changed that field, the expected stem changes with it.
        return {expressionStem(expression)};
    case CorrectionStep::SecondValue:
        return {decimalText(expressedUnknownValue(state))};
    case CorrectionStep::SolutionPair:
        return {formatSolutionPair(state)};
    }
    // Reached only by a value outside the enumeration, since each case above returns.
    return {};
}

std::string substitutionCaption(Choice choice)
{
    // The expression goes into the equation it was not taken from, hence the second equation when
    // the first was chosen.
    return std::string(choice.equation == ChosenEquation::First ? caption::intoSecondEquation
                                                                : caption::intoFirstEquation) +
           (choice.isoy ? caption::replacingY : caption::replacingX);
}

const char *backSubstitutionCaption(bool isoy) noexcept
{
    return isoy ? caption::computingY : caption::computingX;
}

std::string refusalMessage(Choice choice, CorrectionStep line)
{
    const bool withoutPeriod = !choice.isoy && choice.equation == ChosenEquation::First;
    // Empty in the one case without a period, so the returns below can append it without a test of
    // their own.
    const std::string period = withoutPeriod ? std::string() : std::string(message::finalPeriod);
    switch (line) {
    case CorrectionStep::Isolation:
        return message::wrongExpression;
    case CorrectionStep::Substitution:
    case CorrectionStep::Expansion:
        return message::wrongEquation + period;
    case CorrectionStep::Collection:
        return message::wrongEquality + period;
    case CorrectionStep::Reduction:
        return message::wrongNumbers;
    case CorrectionStep::Division:
        return message::wrongDivision;
    case CorrectionStep::FirstValue:
        return message::wrongFirstValue;
    case CorrectionStep::BackSubstitution:
        return message::wrongStem;
    case CorrectionStep::SecondValue:
        return message::wrongSecondValue;
    case CorrectionStep::SolutionPair:
        return message::wrongConclusion;
    }
    return {};
}

std::optional<CorrectionStep> nextLine(const ExerciseState &state, CorrectionStep line) noexcept
{
    switch (line) {
    case CorrectionStep::Isolation:
        return CorrectionStep::Substitution;
    case CorrectionStep::Substitution:
        return CorrectionStep::Expansion;
    case CorrectionStep::Expansion:
        return CorrectionStep::Collection;
    case CorrectionStep::Collection:
        return CorrectionStep::Reduction;
    case CorrectionStep::Reduction:
        // The only fork in the path. workedCorrection uses the same test, so the worked solution
        // and the guided one skip the division on the same systems.
        return divisionLineNeeded(state) ? CorrectionStep::Division : CorrectionStep::FirstValue;
    case CorrectionStep::Division:
        return CorrectionStep::FirstValue;
    case CorrectionStep::FirstValue:
        return CorrectionStep::BackSubstitution;
    case CorrectionStep::BackSubstitution:
        return CorrectionStep::SecondValue;
    case CorrectionStep::SecondValue:
        return CorrectionStep::SolutionPair;
    case CorrectionStep::SolutionPair:
        return std::nullopt;
    }
    return std::nullopt;
}

LineVerdict checkLine(ExerciseState &state, Choice choice, CorrectionStep line,
                      std::span<const std::string> fields, std::string_view expression)
{
    assert(fields.size() == static_cast<std::size_t>(fieldCount(line)));
    LineVerdict verdict;
    // Computed from the system and not from the pupil's fields, apart from the stem, so a wrong
    // answer does not spoil the values that later lines read.
    const std::vector<std::string> expected = expectedFields(state, choice, line, expression);
    // Bounded by both sizes, so that a wrong field count cannot read past the span where the
    // assert is compiled out.
    for (std::size_t i = 0; i < expected.size() && i < fields.size(); ++i) {
        if (fields[i] != expected[i]) {
            // With "-13" and "-26" expected, the fields "13" and "-26" give index 0, while "-13"
            // and "26" give index 1.
            verdict.firstWrongField = static_cast<int>(i);
            verdict.message = refusalMessage(choice, line);
            return verdict;
        }
    }
    verdict.accepted = true;
    // Asked after expectedFields has run, so the choice between division and first value sees the
    // state as this line leaves it.
    verdict.next = nextLine(state, line);
    if (line == CorrectionStep::SolutionPair)
        verdict.message = message::bravo;
    return verdict;
}

} // namespace trevane
