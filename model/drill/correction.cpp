// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/correction.h"

#include "drill/answer_formats.h"
#include "drill/texts.h"
#include "system/generator.h"
#include "system/number_text.h"

#include <algorithm>
#include <stdexcept>

namespace trevane {

// Solves a system on paper by running the answer formats on a copy of its state, and finds the
// largest number that appears on the way. admissibleChoices tries the four pairs of unknown and
// equation. firstAdmissibleChoice takes the first it returns, workedCorrection builds the lines
// for one choice, and largestNumber walks through them all. The caller's system is const and is
// copied before anything is set in it.
std::vector<Choice> admissibleChoices(const ExerciseState &system)
{
    std::vector<Choice> admissible;
    for (const bool isoy : {false, true}) {
        for (const ChosenEquation equation : {ChosenEquation::First, ChosenEquation::Second}) {
            // argumentsByChoice is given no unknown of its own, so isoy has to be set in the copy
            // before the call.
            ExerciseState state = system;
            state.isoy = isoy;
            // The window admits a choice by this very coefficient.
            if (isUnit(argumentsByChoice(state, equation).e))
                admissible.push_back({isoy, equation});
        }
    }
    return admissible;
}

Choice firstAdmissibleChoice(const ExerciseState &system)
{
    const std::vector<Choice> admissible = admissibleChoices(system);
    if (admissible.empty())
        throw std::invalid_argument("no coefficient of the system is 1 or -1");
    return admissible.front();
}

namespace {

// The largest run of digits in the text, read as a number.
int largestNumberIn(const std::string &text)
{
    int largest = 0;
    int current = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            current = current * 10 + (c - '0');
            // In "-26:(-13)" current goes 2, 26, back to 0 at the colon, then 1, 13, and the
            // result is 26. Signs are skipped, so this is a magnitude; a text without digits gives
            // 0.
            largest = std::max(largest, current);
        } else {
            current = 0;
        }
    }
    return largest;
}

} // namespace

int largestNumber(const ExerciseState &system)
{
    int largest = std::max(largestNumberIn(formatEquation(system.a1, system.b1, system.c1)),
                           largestNumberIn(formatEquation(system.a2, system.b2, system.c2)));
    // A system without an admissible choice does not throw here: the loop is empty and only the
    // two equations count.
    for (const Choice choice : admissibleChoices(system)) {
        const Correction correction = workedCorrection(system, choice);
        largest = std::max(largest, largestNumberIn(correction.factor));
        for (const CorrectionLine &line : correction.lines) {
            for (const std::string &field : line.fields)
                largest = std::max(largest, largestNumberIn(field));
        }
    }
    return largest;
}

std::string writtenProduct(std::string_view stem, std::string_view factor)
{
    std::string product(stem);
    // The empty test comes first because back() on an empty string is undefined. A stem such as
    // "5-3" already ends with its digits and stays as it is.
    if (!product.empty() && (product.back() == '+' || product.back() == '-'))
        product += '1';
    return product + caption::timesSign + std::string(factor);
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
    // Checked before any formatting, because formatExpression requires e to be 1 or -1.
    if (!isUnit(a.e))
        throw std::invalid_argument("the choice is not admissible");
    auto &lines = correction.lines;

    // Kept in a variable because the back-substitution line cuts its stem from it. With "y=5-3x"
    // put into -x+4y=-6, the lines lead to "-6-20", redcoef -13 and redcst -26, then "-26:(-13)",
    // x = 2, the stem "5-3", y = -1 and "(2;-1)".
    const std::string isolation = formatIsolation(state, a.e, a.f, a.k);
    lines.push_back({CorrectionStep::Isolation, {isolation}});
    lines.push_back({CorrectionStep::Substitution,
                     {formatSubstitution(state, a.e, a.f, a.k, a.u, a.v, a.w)}});
    lines.push_back({CorrectionStep::Expansion, {formatExpansion(state, a.u, a.v, a.w)}});
    std::string coefficient = formatCollectedCoefficient(state, a.p, a.q);
    lines.push_back({CorrectionStep::Collection,
                     {std::move(coefficient), formatMovedConstant(state, a.q, a.w)}});
    lines.push_back({CorrectionStep::Reduction,
                     {decimalText(state.redcoef), decimalText(state.redcst)}});
    // The list has ten lines with the division and nine without, so look a line up by its step,
    // not by its index.
    if (divisionLineNeeded(state))
        lines.push_back({CorrectionStep::Division, {formatDivision(state)}});
    lines.push_back({CorrectionStep::FirstValue, {decimalText(remainingUnknownValue(state))}});
    lines.push_back({CorrectionStep::BackSubstitution, {expressionStem(isolation)}});
    lines.push_back({CorrectionStep::SecondValue, {decimalText(expressedUnknownValue(state))}});
    lines.push_back({CorrectionStep::SolutionPair, {formatSolutionPair(state)}});
    correction.factor = formatFactor(remainingUnknownValue(state));
    return correction;
}

} // namespace trevane
