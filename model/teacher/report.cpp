// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/report.h"

#include <algorithm>

namespace trevane {

namespace {

std::string times(int count)
{
    return std::to_string(count) + " fois";
}

} // namespace

SeriesReport seriesReport(std::uint32_t seed, int count, const SeriesTally &tally, int solved)
{
    SeriesReport report;
    report.title = "Mon bilan";
    report.series = "Série " + std::to_string(seed);
    const int whole = count > 0 ? count : std::max(tally.systemsDrawn, solved);
    report.figures.push_back({"Systèmes résolus",
                              std::to_string(solved) + " sur " + std::to_string(whole)
                                  + (count > 0 ? "" : " commencés"),
                              solved, whole});
    report.figures.push_back({"Indices demandés", std::to_string(tally.hintsTaken)});
    report.figures.push_back({"Lignes refusées", std::to_string(tally.refusedLines())});
    report.figures.push_back({"Choix peu judicieux", std::to_string(tally.refusedChoices)});

    for (const auto &[mistake, made] : tally.refusals)
        if (made > 0)
            report.slips.push_back({mistake, made, std::string(mistakeName(mistake)) + " : " + times(made)});
    // The most made first; a tie in the order of the mistakes, which is the method's.
    std::stable_sort(report.slips.begin(), report.slips.end(),
                     [](const ReportSlip &a, const ReportSlip &b) { return a.count > b.count; });
    if (report.slips.size() > static_cast<std::size_t>(maximumReportSlips))
        report.slips.resize(static_cast<std::size_t>(maximumReportSlips));
    report.slipsHeading = report.slips.empty() ? "Aucune ligne refusée."
                                               : "Les erreurs que vous avez faites le plus souvent";
    return report;
}

} // namespace trevane
