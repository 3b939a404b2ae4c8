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

// A stable sort of a few items (a report names at most a few dozen slips),
// small in the page's module where std::stable_sort is not.
template <typename T, typename Before>
void sortStably(std::vector<T> &items, Before before)
{
    for (std::size_t i = 1; i < items.size(); ++i)
        for (std::size_t j = i; j > 0 && before(items[j], items[j - 1]); --j)
            std::swap(items[j], items[j - 1]);
}

// The tally's slips gathered by family, the most made first; a tie the
// method's first, then in the order of the mistakes.
std::vector<ReportSlip> groupedSlips(const std::map<Mistake, int> &refusals)
{
    struct Made {
        Mistake mistake;
        int count;
    };
    std::vector<std::vector<Made>> groups;
    for (const auto &[mistake, made] : refusals) {
        if (made <= 0)
            continue;
        const std::optional<MistakeFamily> family = familyOf(mistake);
        std::size_t at = 0;
        while (at < groups.size() && !(family && familyOf(groups[at].front().mistake) == family))
            ++at;
        if (at == groups.size())
            groups.emplace_back();
        groups[at].push_back({mistake, made});
    }
    std::vector<ReportSlip> slips;
    for (std::vector<Made> &group : groups) {
        sortStably(group, [](const Made &a, const Made &b) { return a.count > b.count; });
        ReportSlip slip{group.front().mistake, 0, {}, {}};
        for (const Made &made : group) {
            slip.count += made.count;
            if (group.size() > 1)
                slip.details.push_back(std::string(mistakeName(made.mistake)) + " : " + times(made.count));
        }
        slip.text = std::string(group.size() > 1 ? familyName(*familyOf(slip.mistake)) : mistakeName(slip.mistake))
            + " : " + times(slip.count);
        slips.push_back(std::move(slip));
    }
    sortStably(slips, [](const ReportSlip &a, const ReportSlip &b) {
        return a.count != b.count ? a.count > b.count : rankOf(a.mistake) < rankOf(b.mistake);
    });
    return slips;
}

} // namespace

void countFreeCheck(SeriesTally &tally, const FreeCheck &check, bool newlySolved)
{
    if (!check.accepted) {
        const bool slip = check.verdict.verdict == FreeVerdict::Wrong;
        ++tally.refusals[slip ? check.verdict.mistake : Mistake::Unknown];
    }
    if (newlySolved)
        ++tally.systemsSolved;
}

void countFreeHint(SeriesTally &tally)
{
    ++tally.hintsTaken;
}

SeriesTally combinedTally(const SeriesTally &guided, const SeriesTally &free)
{
    SeriesTally both = guided;
    both.systemsSolved += free.systemsSolved;
    both.hintsTaken += free.hintsTaken;
    both.refusedChoices += free.refusedChoices;
    for (const auto &[mistake, count] : free.refusals)
        both.refusals[mistake] += count;
    return both;
}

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
    sortStably(report.slips, [](const ReportSlip &a, const ReportSlip &b) { return rankOf(a.mistake) < rankOf(b.mistake); });
    report.slipsHeading = report.slips.empty() ? "Aucune ligne refusée."
                                               : "Les erreurs que vous avez faites le plus souvent";
    return report;
}

} // namespace trevane
