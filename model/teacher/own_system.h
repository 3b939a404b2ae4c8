// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A system the teacher types (the textbook's), read exactly: refused with
// the reason when it has no solution or infinitely many; taken by the free
// mode whenever it has one, fractions included; and by the guided drill
// only when the drill's own rules can lead a pupil through it.
#pragma once

#include "algebra/rational.h"
#include "system/exercise.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace trevane {

// a·x + b·y = c, and how it is written: the teacher's line, normalised.
struct OwnEquation {
    Rational a;
    Rational b;
    Rational c;
    std::string text;
};

struct OwnSystem {
    std::array<OwnEquation, 2> equations;
    Rational x;
    Rational y;
    // The drill's system, when it can guide it; otherwise why not, in French.
    std::optional<ExerciseState> guided;
    std::string notGuided;
    // The two equations as one line, for an address or a command line:
    // "x+14y=-57;10x-10y=180".
    std::string text;
};

struct OwnSystemReading {
    std::optional<OwnSystem> system;
    // French, when refused: what could not be read, or why the system is
    // not one a pupil can solve.
    std::string message;
};

// Both equations on one line, as « {x+14y=-57 ; 10x-10y=180} »,
// « x+14y=-57 ; 10x-10y=180 » or « x+14y=-57 et 10x-10y=180 », or one on
// each of two lines.
OwnSystemReading readOwnSystem(std::string_view text);

// One equation a field.
OwnSystemReading readOwnSystem(std::string_view first, std::string_view second);

} // namespace trevane
