// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the diagnosis, the hints and the examples share: the letters of the
// choice, the guillemets, and the expected texts of a line whatever the
// derived values a caller's state holds. Internal to the model.
#pragma once

#include "drill/correction.h"
#include "system/exercise.h"

#include <string>
#include <string_view>
#include <vector>

namespace trevane::help_support {

char expressedLetter(Choice choice);
char remainingLetter(Choice choice);
std::string letter(char c);

// French guillemets hold their text with no-break spaces, so that a narrow box
// never leaves a « or a » alone at the start or end of a line.
std::string quoted(const std::string &text);

// The state with every derived value of the choice in place, as the lines
// leave it once the pupil reaches the collection line.
ExerciseState walked(const ExerciseState &system, Choice choice);

// The expected texts of the line's fields, whatever the derived values the
// caller's state holds.
std::vector<std::string> expectedOf(const ExerciseState &system, Choice choice,
                                    CorrectionStep line, std::string_view expression);

// "la première équation" or "la seconde équation": the chosen one, or the other.
std::string equationName(Choice choice, bool chosen);

} // namespace trevane::help_support
