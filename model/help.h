// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the pupil is told beyond a line's message: why a refused line is
// wrong, hints one at a time up to the expected line, and the example of
// each field's form. For every front end; the checks themselves stay exact
// (drill.h), this only explains.
#pragma once

#include "correction.h"
#include "exercise.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trevane {

// The broad kind of a refused line.
enum class MistakeKind {
    Presentation, // the right line, written another way (blanks, "*", "/", "X", ...)
    OtherForm,    // mathematically the same line, in another order or not reduced
    Slip,         // a classic slip of the method
    Unknown,      // anything else: no explanation
};

// The precise mistake; each but Unknown has its own explanation.
enum class Mistake {
    Unknown,
    // Presentation.
    Blanks,
    ProductSign,
    DivisionSlash,
    UpperCaseUnknown,
    PairSeparator,
    PairWithoutParentheses,
    DivisorWithoutParentheses,
    LeftSideRepeated,
    // Another form of the right line.
    OtherOrder,
    NotReduced,
    AlreadyComputed, // a later line's form: the parentheses removed, the sum done too early
    // Slips of the method.
    ConstantSignKeptWhenIsolating,
    TermSignKeptWhenIsolating,
    SubstitutedIntoSameEquation,
    SubstitutedForOtherUnknown,
    ParenthesesMissing,
    OnlyFirstTermMultiplied,
    SignLostInExpansion,
    CollectedWithWrongSign,
    MovedConstantSignKept,
    DivisionSwapped,
    OtherUnknownValue,
    PairReversed,
    SignError,
    ArithmeticSlip,
};

MistakeKind kindOf(Mistake mistake) noexcept;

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

// The hints of a line, in the order they are given: what the line must do;
// its shape with the numbers blanked; last, the expected line itself.
std::vector<std::string> lineHints(const ExerciseState &state, Choice choice,
                                   CorrectionStep line, std::string_view expression);

// "Indice 1 sur 3".
std::string hintHeading(int number, int count);

// An example of the field's form that never gives the answer away, e.g.
// "ex. : 12:(-4)" for the division; field counts from 0 within the line.
std::string fieldPlaceholder(const ExerciseState &state, Choice choice, CorrectionStep line,
                             int field);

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
