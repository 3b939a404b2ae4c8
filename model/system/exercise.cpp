// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "system/exercise.h"

namespace trevane {

// Reads an exercise's state to say which number plays which role, depending on isoy and the chosen
// equation, and whether the reduced line must still be divided, without writing to the state.
ChoiceArguments argumentsByChoice(const ExerciseState &s, ChosenEquation equation) noexcept
{
    const bool first = equation == ChosenEquation::First;
    // The chosen equation (a, b, c) and the other one (oa, ob, oc).
    const std::int16_t a = first ? s.a1 : s.a2;
    const std::int16_t b = first ? s.b1 : s.b2;
    const std::int16_t c = first ? s.c1 : s.c2;
    const std::int16_t oa = first ? s.a2 : s.a1;
    const std::int16_t ob = first ? s.b2 : s.b1;
    const std::int16_t oc = first ? s.c2 : s.c1;
    // With isoy true and 2x+y=5 chosen, e=1, f=2 and k=5.
    if (s.isoy)
        return {b, a, c, oa, ob, oc, oa, ob};
    return {a, b, c, oa, ob, oc, ob, oa};
}

std::int16_t remainingUnknownValue(const ExerciseState &state) noexcept
{
    return state.isoy ? state.solx : state.soly;
}

std::int16_t expressedUnknownValue(const ExerciseState &state) noexcept
{
    return state.isoy ? state.soly : state.solx;
}

bool divisionLineNeeded(const ExerciseState &state) noexcept
{
    const int coefficient = state.redcoef;
    const int constant = state.redcst;
    // 6W=-6 needs no division line because its quotient is -1, whereas 6W=12 does.
    return !(coefficient == constant || coefficient == -constant || isUnit(coefficient));
}

} // namespace trevane
