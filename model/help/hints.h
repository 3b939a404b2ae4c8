// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The hints of a line, given one at a time from the second refusal, up to
// the expected line itself.
#pragma once

#include "drill/correction.h"
#include "system/exercise.h"

#include <string>
#include <string_view>
#include <vector>

namespace trevane {

// The hints of a line, in the order they are given: what the line must do;
// its shape with the numbers blanked; last, the expected line itself.
std::vector<std::string> lineHints(const ExerciseState &state, Choice choice,
                                   CorrectionStep line, std::string_view expression);

// "Indice 1 sur 3".
std::string hintHeading(int number, int count);

// Where the pupil stands with the hints of the line in work, for one
// exercise: a front end keeps one, resets it with every new system.
class LineHelp {
public:
    void reset() noexcept;
    // A refusal of this line (a refusal of another line starts its count).
    void refused(CorrectionStep line) noexcept;
    // From the second refusal of the same line, while hints are left.
    bool hintOffered(CorrectionStep line, int hintCount) const noexcept;
    // The number (from 1) of the next hint to give for the line, and counts it given.
    // REQUIRES: hintOffered(line, hintCount)
    int takeHint(CorrectionStep line) noexcept;
    // How many hints of the line were given (the last one is the expected line).
    int hintsGiven(CorrectionStep line) const noexcept;

private:
    CorrectionStep line_ = CorrectionStep::Isolation;
    int refusals_ = 0;
    int hintsGiven_ = 0;
};

} // namespace trevane
