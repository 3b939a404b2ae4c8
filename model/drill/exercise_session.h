// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One pupil's exercise as every front end asks it: one call per press, one
// Verdict back that says all the front end must show.
//
// How data flows: the front end draws a system (newSystem), then passes on
// each press with what the pupil's controls hold (the choices, the fields of
// the line in work, the expression as rep holds it now). The session checks
// with the drill's rules (drill.h), explains with the diagnosis, counts the
// refusals and hints of the line in work (LineHelp) and keeps the hints taken
// until the line is accepted, and keeps the series' tally for the report at
// its end. The front end keeps where the pupil is (the window in Button5's
// Top, the page in its own state) and shows the verdict.
#pragma once

#include "drill/correction.h"
#include "help/diagnosis.h"
#include "help/hints.h"
#include "system/exercise.h"
#include "system/generator.h"
#include "system/random_source.h"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trevane {

// What one press gives the pupil.
struct Verdict {
    bool accepted = false;
    // Index of the first field that does not hold its text; -1 when accepted
    // or for a choice.
    int firstWrongField = -1;
    // The box's text: the refusal message, "Bravo !", a hint's heading
    // ("Indice 2 sur 4"); empty when nothing is to be shown.
    std::string message;
    // What stands under it: why the line or the choice is refused, or the
    // hint itself; empty for none.
    std::string explanation;
    Mistake mistake = Mistake::Unknown;
    // « Un indice » may be pressed for the line in work.
    bool hintOffered = false;
    // The hints taken for the line in work, in the order given, each with its
    // heading: they stay at hand until the line is accepted.
    std::vector<std::string> hintsTaken;
    // For the line checked: how many hints it has, how many of them had been
    // taken, and whether the last of them (the line itself) was among them.
    int hintCount = 0;
    int hintsGiven = 0;
    bool lastHintGiven = false;
    // The line to open on acceptance; none when refused or after the pair.
    std::optional<CorrectionStep> next;
    // This press solved the system, for the first time.
    bool solved = false;
};

// What the series has been so far, for the report at its end.
struct SeriesTally {
    int systemsDrawn = 0;
    int systemsSolved = 0;
    int hintsTaken = 0;
    // Refused lines by the mistake diagnosed; Mistake::Unknown counts those
    // that got no explanation.
    std::map<Mistake, int> refusals;
    // Refused choices of unknown or equation.
    int refusedChoices = 0;

    int refusedLines() const noexcept;
};

class ExerciseSession {
public:
    // Draws the next system from the source: the help of the line in work
    // starts over and the tally counts one more system.
    void newSystem(RandomSource &random, Level level = defaultLevel);
    // The same with a system given whole (a1..c2, solx, soly).
    void newSystem(const ExerciseState &system);

    const ExerciseState &exercise() const noexcept { return state_; }

    // choix1: y expressed when isoy. Accepted, it is the exercise's isoy.
    Verdict chooseUnknown(bool isoy);
    // choix2, once the unknown is accepted.
    // REQUIRES: choice.isoy == exercise().isoy
    Verdict chooseEquation(Choice choice);

    // A press of "Valider" (the isolation line) or "valider" (a later line):
    // the line's fields as the pupil left them (as many as fieldCount), the
    // expression as rep holds it now.
    // REQUIRES: as checkLine (drill.h)
    Verdict check(Choice choice, CorrectionStep line, std::span<const std::string> fields,
                  std::string_view expression);

    // « Un indice »: the next hint of the line, when one is offered; an empty
    // message when none is.
    Verdict takeHint(Choice choice, CorrectionStep line, std::string_view expression);

    // The hints taken for the line, while it is the line in work.
    std::vector<std::string> hintsTaken(CorrectionStep line) const;
    bool hintOffered(Choice choice, CorrectionStep line, std::string_view expression) const;

    const SeriesTally &tally() const noexcept { return tally_; }

private:
    void forgetHints();

    ExerciseState state_;
    bool solved_ = false;
    LineHelp help_;
    CorrectionStep hintLine_ = CorrectionStep::Isolation;
    std::vector<std::string> hintsTaken_;
    SeriesTally tally_;
};

} // namespace trevane
