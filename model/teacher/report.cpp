// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/report.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace trevane {

namespace {

std::string times(int count)
{
    return std::to_string(count) + " fois";
}

// Where a kind of slip comes in the report: the method's first.
int rankOf(Mistake mistake)
{
    switch (kindOf(mistake)) {
    case MistakeKind::Slip:
        return 0;
    case MistakeKind::OtherForm:
        return 1;
    case MistakeKind::Presentation:
        return 2;
    case MistakeKind::Unknown:
        break;
    }
    return 3;
}

struct Group {
    std::vector<std::pair<Mistake, int>> slips; // in the order of the mistakes
    int count = 0;
};

// The tally's slips gathered by family, the most made first; a tie the
// method's first, then in the order of the mistakes.
std::vector<ReportSlip> groupedSlips(const std::map<Mistake, int> &refusals)
{
    std::vector<Group> groups;
    std::map<MistakeFamily, std::size_t> groupOf;
    for (const auto &[mistake, made] : refusals) {
        if (made <= 0)
            continue;
        const std::optional<MistakeFamily> family = familyOf(mistake);
        std::size_t at = groups.size();
        if (family) {
            at = groupOf.try_emplace(*family, groups.size()).first->second;
        }
        if (at == groups.size())
            groups.emplace_back();
        groups[at].slips.emplace_back(mistake, made);
        groups[at].count += made;
    }
    std::vector<ReportSlip> slips;
    for (Group &group : groups) {
        std::stable_sort(group.slips.begin(), group.slips.end(),
                         [](const auto &a, const auto &b) { return a.second > b.second; });
        const Mistake first = group.slips.front().first;
        ReportSlip slip{first, group.count, {}, {}};
        if (group.slips.size() == 1) {
            slip.text = std::string(mistakeName(first)) + " : " + times(group.count);
        } else {
            slip.text = std::string(familyName(*familyOf(first))) + " : " + times(group.count);
            for (const auto &[mistake, made] : group.slips)
                slip.details.push_back(std::string(mistakeName(mistake)) + " : " + times(made));
        }
        slips.push_back(std::move(slip));
    }
    std::stable_sort(slips.begin(), slips.end(), [](const ReportSlip &a, const ReportSlip &b) {
        return a.count != b.count ? a.count > b.count : rankOf(a.mistake) < rankOf(b.mistake);
    });
    return slips;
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

    report.slips = groupedSlips(tally.refusals);
    if (report.slips.size() > static_cast<std::size_t>(maximumReportSlips))
        report.slips.resize(static_cast<std::size_t>(maximumReportSlips));
    // Those made most, told the method's first: a pupil reads what to work on
    // before how to write it, and never starts with what had no explanation.
    std::stable_sort(report.slips.begin(), report.slips.end(),
                     [](const ReportSlip &a, const ReportSlip &b) { return rankOf(a.mistake) < rankOf(b.mistake); });
    report.slipsHeading = report.slips.empty() ? "Aucune ligne refusée."
                                               : "Les erreurs que vous avez faites le plus souvent";
    return report;
}

} // namespace trevane
