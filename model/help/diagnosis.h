// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Why a refused line is wrong, in French, for every front end; the checks
// themselves stay exact (drill.h), this only explains.
#pragma once

#include "drill/correction.h"
#include "slips/mistake.h"
#include "system/exercise.h"

#include <span>
#include <string>
#include <string_view>

namespace trevane {

struct Diagnosis {
    Mistake mistake = Mistake::Unknown;
    // French, UTF-8, one or two sentences that name what is wrong without
    // giving the whole line away; empty for Unknown.
    std::string explanation;
};

// Why the pupil's fields (as many as fieldCount(line)) are refused. Only for
// a line that checkLine refuses: never call it with an accepted line.
// expression is the isolated expression as its field holds it now.
// The state is not changed.
Diagnosis diagnoseLine(const ExerciseState &state, Choice choice, CorrectionStep line,
                       std::span<const std::string> fields, std::string_view expression);

} // namespace trevane
