// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rules of one exercise, for every front end: which choices are admitted,
// what each line expects, what the pupil is told, which line comes next.
//
// The window and the page both follow these functions; they only keep where
// the pupil is (the window in Button5's Top, the page in its own state) and
// show what comes back. The checks stay exact: a line is accepted only when
// each field holds its expected text byte for byte.
#pragma once

#include "drill/correction.h"
#include "system/exercise.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trevane {

// "x en fonction de y" (isoy false) or "y en fonction de x" (isoy true) is
// admitted when some equation's coefficient of that unknown is 1 or -1.
bool unknownChoiceAdmitted(const ExerciseState &system, bool isoy) noexcept;

// The equation is admitted when its coefficient of the expressed unknown is 1 or -1.
bool equationChoiceAdmitted(const ExerciseState &system, Choice choice) noexcept;

// What a refused choice is told under its message: the chosen unknown's
// coefficient in each equation, as the system has them, and the rule that
// the drill isolates an unknown whose coefficient is 1 or -1. UTF-8.
// REQUIRES: the choice is refused
std::string unknownChoiceExplanation(const ExerciseState &system, bool isoy);
std::string equationChoiceExplanation(const ExerciseState &system, Choice choice);

// How many fields the line has: two for the collection and reduction lines,
// one elsewhere.
int fieldCount(CorrectionStep line) noexcept;

// The texts the line's fields must hold, left to right, computed afresh; the
// derived values are left in the state as the answer formats leave them.
// expression is the isolated expression as the pupil's field holds it now:
// the back-substitution line's stem follows it, not the accepted one.
// REQUIRES: state.isoy == choice.isoy; the choice is admitted; every earlier
// line has been computed for this state (the lines are reached in order)
std::vector<std::string> expectedFields(ExerciseState &state, Choice choice,
                                        CorrectionStep line, std::string_view expression);

// What the pupil is told when the line is refused, in UTF-8. Only x expressed
// from the first equation drops the final period of the substitution,
// expansion and collection lines' messages.
std::string refusalMessage(Choice choice, CorrectionStep line);

// The substitution line's sentence: the other equation, the one the
// expression goes into, then the unknown it replaces.
std::string substitutionCaption(Choice choice);

// The back-substitution line's sentence, for the unknown expressed.
const char *backSubstitutionCaption(bool isoy) noexcept;

// The line after an accepted one; the division line is skipped where it is
// not needed. None after the solution pair, which stays the line in work.
std::optional<CorrectionStep> nextLine(const ExerciseState &state, CorrectionStep line) noexcept;

struct LineVerdict {
    bool accepted = false;
    // Index of the first field that does not hold its text; -1 when accepted.
    // A later field is not compared once an earlier one is wrong.
    int firstWrongField = -1;
    // The refusal message, or "Bravo !" for an accepted solution pair, or
    // empty for any other accepted line.
    std::string message;
    // The line to open on acceptance; none when refused or after the pair.
    std::optional<CorrectionStep> next;
};

// Checks the pupil's fields of the line (as many as fieldCount), exactly.
// REQUIRES: as expectedFields; fields.size() == fieldCount(line)
LineVerdict checkLine(ExerciseState &state, Choice choice, CorrectionStep line,
                      std::span<const std::string> fields, std::string_view expression);

} // namespace trevane
