// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The « mode libre »: a pupil's own solution of a system, judged line by
// line by mathematics, never by text. Each line is right, right with a
// computation left, always true, wrong (its slip named when a rule of the
// catalogue reproduces it), wrong as the rightful sequel of a wrong line, or
// unreadable; the solution as a whole is solved, almost solved or not.
#pragma once

#include "algebra/reader.h"
#include "slips/catalogue.h"
#include "slips/mistake.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trevane {

// Two equations with one solution (x₀; y₀).
struct FreeSystem {
    Equation first;
    Equation second;
    Linear firstForm;
    Linear secondForm;
    Rational x;
    Rational y;
};

struct FreeSystemReading {
    std::optional<FreeSystem> system;
    std::string message; // French, when !system
};

// Each text one equation.
FreeSystemReading readFreeSystem(std::string_view first, std::string_view second);

enum class FreeVerdict {
    Right,           // juste
    RightUnfinished, // juste-pas-finie
    AlwaysTrue,      // toujours-vraie
    Wrong,           // faux, a new slip
    WrongFollowing,  // faux suite: right from a wrong line
    Unreadable,      // illisible
};

// "juste", "juste-pas-finie", "toujours-vraie", "faux", "faux", "illisible".
const char *freeVerdictId(FreeVerdict verdict) noexcept;

// Whether the free mode keeps a line of the verdict in the pupil's list
// (juste, juste pas finie, toujours vraie); the others are refused.
bool freeLineKept(FreeVerdict verdict) noexcept;

struct FreeLineVerdict {
    FreeVerdict verdict = FreeVerdict::Right;
    Mistake mistake = Mistake::Unknown; // Wrong only
    // French; empty for a plain right line. Never a value of the solution
    // that the pupil has not written in the lines so far.
    std::string explanation;
    int from = 0; // the earlier line named (the wrong one for WrongFollowing), 0 when none
};

enum class FreeOutcome { Solved, AlmostSolved, NotSolved };

// "résolu", "presque résolu", "non résolu".
const char *freeOutcomeText(FreeOutcome outcome) noexcept;

// One pupil's solution, a line at a time. Each line's verdict depends only
// on the system and the lines above it.
class FreeSolution {
public:
    explicit FreeSolution(FreeSystem system);

    FreeLineVerdict add(std::string_view text);
    FreeOutcome outcome() const;
    const std::vector<FreeLineVerdict> &verdicts() const { return verdicts_; }

private:
    struct Found {
        Rational value;
        int line = 0;
        bool right = false;
        int root = 0; // when wrong, the wrong line it comes from
    };
    struct Known {
        SlipSource source;
        bool wrong = false;
        int root = 0; // the first wrong line it comes from, when wrong
    };

    FreeLineVerdict judgeEquation(const Equation &equation, const Linear &form, int equationIndex,
                              bool inSystem);
    FreeLineVerdict judgeConclusion(const Line &line);
    FreeLineVerdict wrongEquation(const Equation &equation, const Linear &form);
    void remember(const Line &line, const FreeLineVerdict &verdict);
    bool holds(const Linear &form) const;
    std::string alwaysTrueExplanation(const Equation &equation) const;

    FreeSystem system_;
    std::vector<Known> known_;
    std::vector<FreeLineVerdict> verdicts_;
    std::optional<Found> foundX_;
    std::optional<Found> foundY_;
    bool solved_ = false;
    int lastRight_ = 0;
    int line_ = 0;
};

} // namespace trevane
