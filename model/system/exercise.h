// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Trevane's exercise model: the numbers of one exercise and every text the
// pupil is expected to write.
//
// How data flows: generateSystem() draws a system (coefficients, constants
// and the integer solution) into an ExerciseState from a RandomSource. The
// window then reads the pupil's two choices and asks argumentsByChoice() for
// the coefficients that play each role. The format functions build the
// expected text of each solving line from those arguments; four of them also
// leave the derived values (exprcst, exprcoef, redcoef, redcst) in the state,
// and the later lines read them from there. workedCorrection() walks the
// same functions in the window's order for a worksheet's correction, and
// drawSeries() draws the systems of a seed as the window does. Nothing here
// knows about the window: texts are UTF-8 std::string, numbers are
// std::int16_t stored and computed in int.
#pragma once

#include <cstdint>

namespace trevane {

// One per run; the window owns it and hands it to the operations below.
// All values start at zero and isoy at false.
struct ExerciseState {
    // The system: a1·x + b1·y = c1 and a2·x + b2·y = c2, solved by (solx, soly).
    std::int16_t a1 = 0;
    std::int16_t b1 = 0;
    std::int16_t c1 = 0;
    std::int16_t a2 = 0;
    std::int16_t b2 = 0;
    std::int16_t c2 = 0;
    std::int16_t solx = 0;
    std::int16_t soly = 0;
    // Expressed unknown = exprcst + exprcoef × remaining unknown.
    std::int16_t exprcoef = 0;
    std::int16_t exprcst = 0;
    // redcoef × remaining unknown = redcst, once substituted and collected.
    std::int16_t redcoef = 0;
    std::int16_t redcst = 0;
    // True when y is expressed in terms of x, false when x is expressed in terms of y.
    bool isoy = false;
};

enum class ChosenEquation { First, Second };

// The radio group's index: 0 is the first equation, any other index the second.
constexpr ChosenEquation chosenEquationFromIndex(int index) noexcept
{
    return index == 0 ? ChosenEquation::First : ChosenEquation::Second;
}

// The coefficients that play each role for one choice of unknown and equation.
// e, f, k: the chosen equation's coefficient of the expressed unknown, of the
// remaining unknown, and its constant. u, v, w: the other equation's
// coefficient of x, of y, and its constant. p, q: the other equation's
// coefficient of the remaining unknown and of the expressed unknown.
struct ChoiceArguments {
    std::int16_t e, f, k;
    std::int16_t u, v, w;
    std::int16_t p, q;
};

// Reads isoy from the state.
ChoiceArguments argumentsByChoice(const ExerciseState &state, ChosenEquation equation) noexcept;

constexpr bool isUnit(int n) noexcept { return n == 1 || n == -1; }

// The solution's value of the remaining unknown (x when isoy) and of the expressed one.
std::int16_t remainingUnknownValue(const ExerciseState &state) noexcept;
std::int16_t expressedUnknownValue(const ExerciseState &state) noexcept;

// Whether the reduced line redcoef·W = redcst still needs a division line:
// not when the divisor is ±1 or the quotient is ±1.
bool divisionLineNeeded(const ExerciseState &state) noexcept;

} // namespace trevane
