// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The checker a teacher runs on a solution typed from a pupil's sheet: the
// system's two equations, then the pupil's lines, one a line; one verdict a
// line out, as text or as one JSON document.
#pragma once

#include "free/judgement.h"

#include <string>
#include <string_view>
#include <vector>

namespace trevane {

struct VerifiedLine {
    int number = 0; // counting the pupil's lines from 1
    std::string text;
    FreeLineVerdict verdict;
};

struct Verification {
    bool read = false;   // false: the system could not be read, or has no single solution
    std::string message; // French, when !read
    std::string first;   // the system's equations as given
    std::string second;
    std::vector<VerifiedLine> lines;
    FreeOutcome outcome = FreeOutcome::NotSolved;
};

// Blank lines and lines starting with "#" are skipped; a final "\r" is dropped.
Verification verify(std::string_view input);

// What stands after a line's verdict, in the checker's output and in every
// front end's data: the slip's ASCII id for a new wrong line
// ("signe-transpose"), "suite" for one that follows a wrong line, nothing otherwise.
std::string freeMistakeWord(const FreeLineVerdict &verdict);

// "3 faux signe-transpose : …", one line each, then the outcome.
std::string verificationText(const Verification &verification);
std::string verificationJson(const Verification &verification);

} // namespace trevane
