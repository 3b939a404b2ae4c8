// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the diagnosis, the hints and the examples share.

#include "help/help_support.h"

#include "drill/drill.h"

namespace trevane::help_support {

char expressedLetter(Choice choice) { return choice.isoy ? 'y' : 'x'; }
char remainingLetter(Choice choice) { return choice.isoy ? 'x' : 'y'; }

std::string letter(char c) { return std::string(1, c); }

std::string quoted(const std::string &text) { return "\u00AB\u00A0" + text + "\u00A0\u00BB"; }

ExerciseState walked(const ExerciseState &system, Choice choice)
{
    ExerciseState state = system;
    state.isoy = choice.isoy;
    // The returned texts are dropped: the two calls serve for the values they store in the local
    // copy, run in the order the pupil meets the lines. isoy is set before them, so both see the
    // choice's unknown.
    expectedFields(state, choice, CorrectionStep::Isolation, {});
    expectedFields(state, choice, CorrectionStep::Collection, {});
    return state;
}

std::vector<std::string> expectedOf(const ExerciseState &system, Choice choice,
                                    CorrectionStep line, std::string_view expression)
{
    // The fields are computed on a fresh copy, so the caller's state stays as it was.
    ExerciseState state = walked(system, choice);
    return expectedFields(state, choice, line, expression);
}


std::string equationName(Choice choice, bool chosen)
{
    // With the second equation chosen and chosen false, both sides are false and so equal: the
    // other equation is the first one.
    const bool first = (choice.equation == ChosenEquation::First) == chosen;
    return first ? "la première équation" : "la seconde équation";
}

} // namespace trevane::help_support
