// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Two exercises solved all the way, as a pupil writes them into the window:
// the tests, the screenshot program and the click benchmark play them from
// this one table.
#pragma once

#include "scripted_systems.h"

#include <vector>

namespace trevane::test {

// One field of a line and what the pupil writes in it (UTF-8).
struct WorkedEntry {
    const char *field;
    const char *text;
};

// One line under "valider": its fields in order, the message a wrong first
// field gets, and the step marker once the line is accepted.
struct WorkedLine {
    std::vector<WorkedEntry> entries;
    const char *wrongMessage;
    int nextMarker;
};

struct WorkedExercise {
    const char *name;
    std::vector<int> script;
    const char *firstEquation; // as eq1 shows it
    const char *secondEquation;
    int unknown;  // item of choix1
    int equation; // item of choix2
    const char *expression;
    std::vector<WorkedLine> lines; // the conclusion last, answered "Bravo !"
};

// System A's lines that tests of one line take (the reader, the hints, a
// field's drawing): y from the first equation.
inline constexpr const char *substitutionOfA = "2x+5(-7+3x)=16";
inline constexpr const char *expansionOfA = "2x-35+15x=16";

// 3x-y=7 and 2x+5y=16: y from the first equation, the division shown.
inline const WorkedExercise yFromFirst{
    "y from the first, division shown",
    systemA,
    "3x-y=7",
    "2x+5y=16",
    1,
    0,
    "y=-7+3x",
    {
        {{{"fe1", substitutionOfA}}, "L'équation n'est pas correcte.", 240},
        {{{"fe2", expansionOfA}}, "L'équation n'est pas correcte.", 288},
        {{{"fe3", "17"}, {"fe4", "16+35"}}, "L'égalité n'est pas correcte.", 336},
        {{{"fe5", "17"}, {"fe6", "51"}}, "Les nombres ne sont pas corrects", 384},
        {{{"fe7", "51:17"}}, "Ce n'est pas le calcul attendu", 432},
        {{{"fe8", "3"}}, "Non, refaites votre calcul.", 552},
        {{{"fe9", "-7+3"}}, "L'expression n'est pas correcte.", 600},
        {{{"fe10", "2"}}, "Le résultat n'est pas correct", 424},
        {{{"couple", "(3;2)"}}, "Votre conclusion n'est pas correctement présentée", 424},
    },
};

// 4x+3y=9 and x+2y=1: x from the second equation, the division skipped.
inline const WorkedExercise xFromSecond{
    "x from the second, division skipped",
    systemB,
    "4x+3y=9",
    "x+2y=1",
    0,
    1,
    "x=1-2y",
    {
        {{{"fe1", "4(1-2y)+3y=9"}}, "L'équation n'est pas correcte.", 240},
        {{{"fe2", "4-8y+3y=9"}}, "L'équation n'est pas correcte.", 288},
        {{{"fe3", "-5"}, {"fe4", "9-4"}}, "L'égalité n'est pas correcte.", 336},
        {{{"fe5", "-5"}, {"fe6", "5"}}, "Les nombres ne sont pas corrects", 432},
        {{{"fe8", "-1"}}, "Non, refaites votre calcul.", 552},
        {{{"fe9", "1-2"}}, "L'expression n'est pas correcte.", 600},
        {{{"fe10", "3"}}, "Le résultat n'est pas correct", 424},
        {{{"couple", "(3;-1)"}}, "Votre conclusion n'est pas correctement présentée", 424},
    },
};

inline const std::vector<const WorkedExercise *> workedExercises{&yFromFirst, &xFromSecond};

} // namespace trevane::test
