// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The expected text of every line the pupil writes, built from the
// ExerciseState. The pupil's text is compared with these byte for byte.
//
// Order matters: formatExpression (called by formatIsolation and
// formatSubstitution) sets exprcst and exprcoef, which formatExpansion,
// formatCollectedCoefficient and formatMovedConstant read; the last two set
// redcoef and redcst, which formatDivision reads. The solving lines open one
// after the other, so each value is set before it is read.
#pragma once

#include "system/exercise.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace trevane {

// Right-hand side of the expressed unknown, e.g. "5-3x"; sets exprcst and exprcoef.
// REQUIRES: e is 1 or -1
std::string formatExpression(ExerciseState &state, std::int16_t e, std::int16_t f, std::int16_t k);

// "y=" or "x=" and the expression, e.g. "y=5-3x".
std::string formatIsolation(ExerciseState &state, std::int16_t e, std::int16_t f, std::int16_t k);

// The other equation with the expression in parentheses, e.g. "-x+4(5-3x)=-6".
std::string formatSubstitution(ExerciseState &state, std::int16_t e, std::int16_t f,
                               std::int16_t k, std::int16_t u, std::int16_t v, std::int16_t w);

// The same equation with the parentheses distributed, e.g. "-x+20-12x=-6".
std::string formatExpansion(const ExerciseState &state, std::int16_t u, std::int16_t v,
                            std::int16_t w);

// The collected coefficient in leading form; sets redcoef.
std::string formatCollectedCoefficient(ExerciseState &state, std::int16_t p, std::int16_t q);

// The constant moved across the equals sign, e.g. "-6-20"; sets redcst.
std::string formatMovedConstant(ExerciseState &state, std::int16_t q, std::int16_t w);

// "redcst:redcoef", a negative divisor in parentheses, e.g. "-26:(-13)".
std::string formatDivision(const ExerciseState &state);

// The third through the second-last character of the pupil's UTF-8 text: the
// expression without "y=" and without its final letter. A character is one
// well-formed UTF-8 sequence; a byte that starts none counts as one character
// of its own, so any input gives a stem without a split character.
std::string expressionStem(std::string_view text);

// "(x;y)" of the solution, x first whichever unknown was expressed.
std::string formatSolutionPair(const ExerciseState &state);

// A value written after the multiplication sign: bare when positive, else in parentheses.
std::string formatFactor(std::int16_t value);

} // namespace trevane
