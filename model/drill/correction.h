// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The worked correction of a system: one admissible choice and every line the
// window then accepts, in the order it asks for them. The texts come from the
// answer formats themselves, so the correction cannot say what the window
// would refuse.
#pragma once

#include "system/exercise.h"

#include <string>
#include <string_view>
#include <vector>

namespace trevane {

// The lines of the guided solution, in the window's order.
enum class CorrectionStep {
    Isolation,        // rep: the isolated expression
    Substitution,     // fe1
    Expansion,        // fe2
    Collection,       // fe3 (collected coefficient), fe4 (moved constant)
    Reduction,        // fe5 (redcoef), fe6 (redcst)
    Division,         // fe7; absent where the window skips the line
    FirstValue,       // fe8: the remaining unknown's value
    BackSubstitution, // fe9: the expression's stem, then × the value found
    SecondValue,      // fe10: the expressed unknown's value
    SolutionPair,     // couple
};

struct CorrectionLine {
    CorrectionStep step;
    // The texts of the line's fields, left to right: two on the collection
    // and reduction lines, one elsewhere.
    std::vector<std::string> fields;
};

// Which unknown is expressed (y when isoy) and from which equation.
struct Choice {
    bool isoy = false;
    ChosenEquation equation = ChosenEquation::First;
};

struct Correction {
    Choice choice;
    // What the back-substitution line shows after its multiplication sign.
    std::string factor;
    std::vector<CorrectionLine> lines;
};

// The back-substitution line's product as the pupil reads it: the stem that
// the field holds, its coefficient 1 written out where the stem ends with
// its sign alone ("-26-" gives -26-1×(-17)), then × and the value found.
std::string writtenProduct(std::string_view stem, std::string_view factor);

// The first admissible choice in the order the window offers them: "x en
// fonction de y" before "y en fonction de x", the first equation before the
// second. Admissible: the chosen equation's coefficient of the expressed
// unknown is 1 or -1.
// REQUIRES: some coefficient of the system is 1 or -1 (every drawn system has one)
Choice firstAdmissibleChoice(const ExerciseState &system);

// The correction of the system (a1..c2, solx, soly) for its first admissible choice.
// REQUIRES: as firstAdmissibleChoice
Correction workedCorrection(const ExerciseState &system);

// The correction for the given choice.
// REQUIRES: the choice is admissible
Correction workedCorrection(const ExerciseState &system, Choice choice);

// Every admissible choice of the system, in the order the window offers them.
std::vector<Choice> admissibleChoices(const ExerciseState &system);

// The largest number, in magnitude, that the pupil reads or writes on the
// system: its two equations and every line of the correction of every
// admissible choice, the back-substitution's factor included.
int largestNumber(const ExerciseState &system);

} // namespace trevane
