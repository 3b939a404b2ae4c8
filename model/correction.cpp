// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "correction.h"

#include "answer_formats.h"
#include "number_text.h"

#include <stdexcept>

namespace trevane {

// Works a system of two equations by substitution and returns the model answer as an ordered list
// of lines, each a step with the texts of its fields. When no choice is given, the search tries
// isoy false before true and, for each, the first equation before the second, and keeps the first
// coefficient that is 1 or -1. The formatters share one local copy of the state, and later lines
// read what earlier ones stored in it, so the caller's system stays unchanged. A choice that is
// not admissible throws std::invalid_argument.
Choice firstAdmissibleChoice(const ExerciseState &system)
{
    for (const bool isoy : {false, true}) {
        for (const ChosenEquation equation : {ChosenEquation::First, ChosenEquation::Second}) {
            ExerciseState state = system;
            state.isoy = isoy;
            // The window admits a choice by this very coefficient.
            if (isUnit(argumentsByChoice(state, equation).e))
                return {isoy, equation};
        }
    }
    throw std::invalid_argument("no coefficient of the system is 1 or -1");
}

// The lines are built in the order the window checks them, because the
// formats leave exprcst, exprcoef, redcoef and redcst for the later ones.
Correction workedCorrection(const ExerciseState &system)
{
    return workedCorrection(system, firstAdmissibleChoice(system));
}

Correction workedCorrection(const ExerciseState &system, Choice choice)
{
    Correction correction;
    correction.choice = choice;
    ExerciseState state = system;
    state.isoy = correction.choice.isoy;
    const ChoiceArguments a = argumentsByChoice(state, correction.choice.equation);
    if (!isUnit(a.e))
        throw std::invalid_argument("the choice is not admissible");
    auto &lines = correction.lines;

    const std::string isolation = formatIsolation(state, a.e, a.f, a.k);
    lines.push_back({CorrectionStep::Isolation, {isolation}});
    lines.push_back({CorrectionStep::Substitution,
                     {formatSubstitution(state, a.e, a.f, a.k, a.u, a.v, a.w)}});
    lines.push_back({CorrectionStep::Expansion, {formatExpansion(state, a.u, a.v, a.w)}});
    // Field 0 is the coefficient and field 1 the constant; the diagnosis indexes them in that
    // order.
    std::string coefficient = formatCollectedCoefficient(state, a.p, a.q);
    lines.push_back({CorrectionStep::Collection,
                     {std::move(coefficient), formatMovedConstant(state, a.q, a.w)}});
    lines.push_back({CorrectionStep::Reduction,
                     {decimalText(state.redcoef), decimalText(state.redcst)}});
    // This line is optional, so the list holds nine or ten entries.
    if (divisionLineNeeded(state))
        lines.push_back({CorrectionStep::Division, {formatDivision(state)}});
    lines.push_back({CorrectionStep::FirstValue, {decimalText(remainingUnknownValue(state))}});
    // Cut from the isolation text kept above, so both lines show the same expression.
    lines.push_back({CorrectionStep::BackSubstitution, {expressionStem(isolation)}});
    lines.push_back({CorrectionStep::SecondValue, {decimalText(expressedUnknownValue(state))}});
    lines.push_back({CorrectionStep::SolutionPair, {formatSolutionPair(state)}});
    correction.factor = formatFactor(remainingUnknownValue(state));
    return correction;
}

} // namespace trevane
