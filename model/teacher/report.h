// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// « Mon bilan »: what a pupil did in a series, told in a few lines at its end
// or when asked, from the series' tally: the systems solved out of the
// series, the hints taken, and the slips made most, in the words of the
// mistakes' names. Texts are UTF-8 French; a front end only lays them out.
#pragma once

#include "drill/exercise_session.h"
#include "free/session.h"
#include "help/diagnosis.h"

#include <string>
#include <vector>

namespace trevane {

// One figure of the report: its label, its value as read, and, where a bar
// reads better, the part and the whole it shows.
struct ReportFigure {
    std::string label; // "Systèmes résolus"
    std::string value; // "7 sur 10"
    int part = 0;
    int whole = 0; // 0: no bar
};

// One slip, as often as the pupil made it: "Le signe d'un terme qui change de
// côté : 3 fois"; or a family of them, "Les signes : 5 fois", with each of its
// slips under it, the most made first.
struct ReportSlip {
    Mistake mistake = Mistake::Unknown; // the slip, or the family's slip made most
    int count = 0;
    std::string text;
    std::vector<std::string> details; // a family's slips, when it has more than one
};

struct SeriesReport {
    std::string title;   // "Mon bilan"
    std::string series;  // "Série 42"
    std::vector<ReportFigure> figures;
    std::string slipsHeading; // over the slips, or what says there were none
    // The families made most, at most maximumReportSlips, told in this order:
    // the method's slips, the other forms of a line, the writing, and last
    // what the program could not explain; the most made first within each.
    std::vector<ReportSlip> slips;
};

inline constexpr int maximumReportSlips = 5;

// A line checked in the free mode, counted as the drill counts its lines: a
// refused line under the slip that explains it (Mistake::Unknown when none
// does), so that « Mon bilan » names it in the same words; newlySolved:
// this line solved the system for the first time.
void countFreeCheck(SeriesTally &tally, const FreeCheck &check, bool newlySolved);
// A hint of the free mode taken.
void countFreeHint(SeriesTally &tally);
// The drill's tally and the free mode's, of one series, as one: the
// systems drawn are the drill's, which draws them for both modes.
SeriesTally combinedTally(const SeriesTally &guided, const SeriesTally &free);

// The report of the series of the seed. count: the series' length, 0 for a
// series without end (then the systems drawn are the whole). solved: the
// systems solved, which an LMS may know more of than this visit's tally.
// REQUIRES: 0 <= count; 0 <= solved
SeriesReport seriesReport(std::uint32_t seed, int count, const SeriesTally &tally, int solved);

} // namespace trevane
