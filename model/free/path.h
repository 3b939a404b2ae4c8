// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The hints of the free mode: the method the pupil's right lines follow
// (which unknown isolated from which equation, or which combination),
// recognised from the lines themselves, and the next step along it.
#pragma once

#include "free/judgement.h"

#include <string>
#include <string_view>
#include <vector>

namespace trevane {

enum class FreeMethod {
    None,         // no line that shows a method yet
    Substitution, // an unknown isolated, then put into the other equation
    Combination,  // the two equations combined so that an unknown goes
};

struct FreePath {
    FreeMethod method = FreeMethod::None;
    // The hints for the next line, in the order they are given: what the
    // step does; its shape with the numbers blanked ("y=…", "…(…)+…y=…");
    // last, the line itself after "Une ligne juste : ", written so that the
    // reader reads it and the judgement finds it right (or right with a
    // computation left, as "x=-57-14×(-5)"). With no method yet: the first
    // step of each method to choose from, then one of them written out (the
    // substitution when a coefficient is 1 or -1, else the combination).
    // Never a value of the solution that the lines so far have not given,
    // except in the last hint, which is the next line itself. Empty once
    // the pair is written, or when the numbers grow past 64-bit rationals.
    std::vector<std::string> hints;
};

// rightLines: the texts of the lines judged right (juste, juste pas finie or
// toujours vraie) so far, in order; lines judged wrong are left out by the caller.
FreePath freePath(const FreeSystem &system, const std::vector<std::string> &rightLines);

} // namespace trevane
