// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The example of each field's form, shown while the field is empty.
#pragma once

#include "drill/correction.h"
#include "system/exercise.h"

#include <string>

namespace trevane {

// An example of the field's form that never gives the answer away, e.g.
// "ex. : 12:(-4)" for the division; field counts from 0 within the line.
std::string fieldPlaceholder(const ExerciseState &state, Choice choice, CorrectionStep line,
                             int field);

} // namespace trevane
