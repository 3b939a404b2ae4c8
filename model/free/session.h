// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The free mode as the pupil meets it in every front end: the lines kept so
// far with their verdicts, the line in the field checked or refused, an
// earlier line changed, the hints along the pupil's own path, the
// conclusion, and what a screen reader says of each verdict.
#pragma once

#include "free/judgement.h"
#include "free/path.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace trevane {

// Said beside a line of the list, or above the refused line:
// "juste", "juste, il reste à calculer", "toujours vraie : elle n'apprend rien",
// "faux", "illisible".
const char *freeVerdictWords(FreeVerdict verdict) noexcept;

struct FreeLine {
    std::string text; // as typed
    FreeLineVerdict verdict;
};

struct FreeCheck {
    // The line joined the list (juste, juste pas finie, toujours vraie); when
    // refused (faux, illisible) the list is unchanged and the line stays in
    // the field, as typed, with verdict.explanation under it.
    bool accepted = false;
    FreeLineVerdict verdict;
    // "Bravo !" once the solution is complete and right; "Il reste à écrire
    // le couple solution." when both values are found but not the pair;
    // empty otherwise.
    std::string conclusion;
};

struct FreeHint {
    std::string heading; // "Indice 1 sur 3"
    std::string text;
};

class FreeSession {
public:
    explicit FreeSession(FreeSystem system);

    const FreeSystem &system() const noexcept { return system_; }

    // The line in the field, checked after the lines of the list.
    FreeCheck check(std::string_view text);
    // A line of the list changed (index from 0): judged in its place; when it
    // is accepted it replaces the old one and every line after it is judged
    // again, each keeping its place (one that no longer follows is then
    // marked faux in the list until the pupil changes it too). When refused,
    // the list is unchanged.
    // REQUIRES: index < lines().size()
    FreeCheck change(std::size_t index, std::string_view text);
    // Resume: the lines given are judged again in order; the refused ones are dropped.
    void restore(const std::vector<std::string> &texts);

    const std::vector<FreeLine> &lines() const noexcept { return lines_; }
    bool solved() const noexcept;
    FreeOutcome outcome() const;

    // The refusals of the line in the field since the last accepted line.
    int refusals() const noexcept { return refusals_; }
    // From the second refusal, while hints of the next line are left.
    bool hintOffered() const;
    // The next hint of the next line, with its heading.
    // REQUIRES: hintOffered()
    FreeHint takeHint();
    // How many hints of the next line were given.
    int hintsGiven() const noexcept { return hintsGiven_; }

private:
    std::vector<std::string> rightTexts() const;
    std::string conclusion() const;

    FreeSystem system_;
    FreeSolution solution_; // the lines of the list, judged in order
    std::vector<FreeLine> lines_;
    int refusals_ = 0;
    int hintsGiven_ = 0;
};

// What a screen reader says once for a verdict: the line's number, the line
// in words, then the verdict and its explanation: "Ligne 2 : x égale 1 moins
// 2 y. Juste." For a refused line, number is the number it would take.
std::string freeAnnouncement(int number, std::string_view text, const FreeLineVerdict &verdict);

} // namespace trevane
