// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A random pupil who slips: for thousands of drawn systems and every admitted
// choice, each slip of the table on every line gets its mistake (the share of
// each mistake found that is true of its line is printed), no close line is
// told an explanation that is false of it, and then
// random changes of the right texts (a digit, a sign, a character dropped,
// doubled, swapped or added) are diagnosed without fault. Only the right
// line is ever accepted. Prints how the slips and the changes were diagnosed.
//
//   TREVANE_SLIP_SEED     the seed of the series (default below)
//   TREVANE_SLIP_SYSTEMS  how many systems (default 2000)
//   TREVANE_SLIP_SHOW     when set, prints each diagnosed change with its explanation
//
// Then each kind of slip and typing of slip_kinds.h, applied to every line it
// fits, must be explained on at least 70 % of its lines, and what is said must
// be true of the line (its mistake the one it was made with, or one the line
// also shows) on at least 95 %. Prints each kind's figures.

#include "help/help.h"

#include "drill/correction.h"
#include "drill/drill.h"
#include "slip_kinds.h"
#include "slip_table.h"
#include "system/series.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <random>
#include <string>
#include <vector>

namespace trevane {
namespace {

unsigned environmentNumber(const char *name, unsigned fallback)
{
    const char *text = std::getenv(name);
    return text != nullptr && *text != '\0' ? static_cast<unsigned>(std::strtoul(text, nullptr, 10))
                                            : fallback;
}

const char *nameOf(MistakeKind kind)
{
    switch (kind) {
    case MistakeKind::Presentation:
        return "presentation";
    case MistakeKind::OtherForm:
        return "other form";
    case MistakeKind::Slip:
        return "slip";
    case MistakeKind::Unknown:
        return "unknown";
    }
    return "?";
}

// One random change of a right text.
std::string changed(const std::string &text, std::mt19937 &random)
{
    static const std::string characters = "0123456789xy+-=():;,./ XY*";
    const auto pick = [&](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    std::string result = text;
    const std::size_t at = result.empty() ? 0 : pick(result.size());
    switch (pick(6)) {
    case 0: // another digit
        for (std::size_t i = 0; i < result.size(); ++i) {
            const std::size_t j = (at + i) % result.size();
            if (result[j] >= '0' && result[j] <= '9') {
                result[j] = static_cast<char>('0' + (result[j] - '0' + 1 + pick(9)) % 10);
                break;
            }
        }
        break;
    case 1: // the other sign
        for (std::size_t i = 0; i < result.size(); ++i) {
            const std::size_t j = (at + i) % result.size();
            if (result[j] == '+' || result[j] == '-') {
                result[j] = result[j] == '+' ? '-' : '+';
                break;
            }
        }
        break;
    case 2:
        if (!result.empty())
            result.erase(at, 1);
        break;
    case 3:
        if (!result.empty())
            result.insert(at, 1, result[at]);
        break;
    case 4:
        if (result.size() > 1 && at + 1 < result.size())
            std::swap(result[at], result[at + 1]);
        break;
    default:
        result.insert(result.begin() + static_cast<std::ptrdiff_t>(result.empty() ? 0 : at),
                      characters[pick(characters.size())]);
        break;
    }
    return result;
}

// Every admitted choice of every system of the series, its lines checked in
// order so that the state holds what the window's does.
template <typename Play>
void forEachChoice(unsigned seed, int systems, Play play)
{
    for (const ExerciseState &system : drawSeries(seed, systems)) {
        for (const bool isoy : {false, true}) {
            for (const ChosenEquation equation : {ChosenEquation::First, ChosenEquation::Second}) {
                const Choice choice{isoy, equation};
                if (!equationChoiceAdmitted(system, choice))
                    continue;
                const Correction correction = workedCorrection(system, choice);
                const std::string expression = correction.lines.front().fields.front();
                ExerciseState state = system;
                state.isoy = isoy;
                for (const CorrectionLine &line : correction.lines)
                    ASSERT_TRUE(checkLine(state, choice, line.step, line.fields, expression).accepted);
                play(system, choice, correction, expression, state);
            }
        }
    }
}

struct Tally {
    int slips = 0;
    int recognised = 0;
};

// The lines a mistake was found on, and how many of them it is true of.
struct Truth {
    int found = 0;
    int true_ = 0;
};

TEST(SlipPupilTest, EverySlipGetsItsMistakeAndOnlyTheRightLineIsAccepted)
{
    const unsigned seed = environmentNumber("TREVANE_SLIP_SEED", 20261216);
    const int systems = static_cast<int>(environmentNumber("TREVANE_SLIP_SYSTEMS", 2000));
    const bool show = std::getenv("TREVANE_SLIP_SHOW") != nullptr;
    std::mt19937 random(seed);
    std::map<Mistake, Tally> table;
    std::map<Mistake, Truth> truth;
    int nearMisses = 0;
    std::map<MistakeKind, int> changes;
    int changesTotal = 0;
    int failures = 0;

    forEachChoice(seed, systems, [&](const ExerciseState &system, Choice choice, const Correction &correction,
                                     const std::string &expression, ExerciseState &state) {
        for (const slips::SlipCase &slip : slips::slipsOf(system, choice)) {
            ASSERT_FALSE(checkLine(state, choice, slip.line, slip.fields, expression).accepted)
                << slip.name;
            const Diagnosis d = diagnoseLine(system, choice, slip.line, slip.fields, expression);
            Tally &tally = table[slip.mistake];
            ++tally.slips;
            // Each line was built with its mistake: what is found is true of it
            // when it is that mistake.
            if (d.mistake != Mistake::Unknown) {
                ++truth[d.mistake].found;
                truth[d.mistake].true_ += d.mistake == slip.mistake;
            }
            if (d.mistake == slip.mistake && !d.explanation.empty()) {
                ++tally.recognised;
            } else if (++failures <= 20) {
                ADD_FAILURE() << "seed " << seed << ", " << slip.name << " "
                              << slip.fields.back() << ": " << nameOf(d.mistake);
            }
        }

        for (const slips::NearMiss &near : slips::nearMissesOf(system, choice)) {
            ASSERT_FALSE(checkLine(state, choice, near.line, near.fields, expression).accepted)
                << near.name;
            const Diagnosis d = diagnoseLine(system, choice, near.line, near.fields, expression);
            ++nearMisses;
            const bool wrongMistake = near.notThis != Mistake::Unknown && d.mistake == near.notThis;
            const bool wrongWords = !near.notTheseWords.empty() &&
                                    d.explanation.find(near.notTheseWords) != std::string::npos;
            if ((wrongMistake || wrongWords) && ++failures <= 20)
                ADD_FAILURE() << "seed " << seed << ", near miss " << near.name << " "
                              << near.fields.back() << ": " << d.explanation;
        }

        for (const CorrectionLine &line : correction.lines) {
            for (int attempt = 0; attempt < 4; ++attempt) {
                std::vector<std::string> fields = line.fields;
                const std::size_t field = random() % fields.size();
                fields[field] = changed(fields[field], random);
                const bool same = fields == line.fields;
                ASSERT_EQ(checkLine(state, choice, line.step, fields, expression).accepted, same)
                    << fields[field];
                if (same)
                    continue;
                const Diagnosis d = diagnoseLine(system, choice, line.step, fields, expression);
                ASSERT_EQ(d.explanation.empty(), d.mistake == Mistake::Unknown)
                    << fields[field] << ": " << d.explanation;
                if (show && d.mistake != Mistake::Unknown)
                    std::printf("%s | %s -> %s: %s\n", line.fields[field].c_str(),
                                fields[field].c_str(), nameOf(d.mistake),
                                d.explanation.c_str());
                ++changes[kindOf(d.mistake)];
                ++changesTotal;
            }
        }
    });

    std::printf("Slips of the table diagnosed as their mistake (seed %u, %d systems):\n", seed,
                systems);
    int slips = 0;
    int recognised = 0;
    for (const auto &[mistake, tally] : table) {
        std::printf("  %-30s %6d / %6d  %5.1f %%\n", nameOf(mistake), tally.recognised, tally.slips,
                    100.0 * tally.recognised / tally.slips);
        slips += tally.slips;
        recognised += tally.recognised;
    }
    std::printf("  %-30s %6d / %6d  %5.1f %%\n", "all", recognised, slips,
                100.0 * recognised / slips);
    std::printf("Each mistake found on the table's lines, and the share it is true of:\n");
    for (const auto &[mistake, t] : truth)
        std::printf("  %-30s %6d / %6d  %5.1f %%\n", nameOf(mistake), t.true_, t.found,
                    100.0 * t.true_ / t.found);
    std::printf("Close lines where an explanation would be false: %d, none told it if no failure.\n",
                nearMisses);
    std::printf("Random changes of right lines, by the kind found (%d changes):\n", changesTotal);
    for (const auto &[kind, count] : changes)
        std::printf("  %-30s %6d  %5.1f %%\n", nameOf(kind), count, 100.0 * count / changesTotal);
    EXPECT_EQ(failures, 0);
}

struct KindTally {
    int lines = 0;
    int explained = 0;
    int true_ = 0;
};

TEST(SlipPupilTest, EachKindIsMostlyExplainedAndTruly)
{
    const unsigned seed = environmentNumber("TREVANE_SLIP_SEED", 20261216);
    const int systems = static_cast<int>(environmentNumber("TREVANE_SLIP_SYSTEMS", 2000));
    const bool show = std::getenv("TREVANE_SLIP_SHOW") != nullptr;
    std::map<std::string, KindTally> tally;
    int falseShown = 0;
    forEachChoice(seed, systems, [&](const ExerciseState &system, Choice choice, const Correction &,
                                     const std::string &expression, ExerciseState &state) {
        const std::vector<slips::KindSlip> kinds = slips::kindSlipsOf(system, choice);
        // What each line shows, from every slip that makes it.
        std::map<std::pair<CorrectionStep, std::vector<std::string>>, std::set<Mistake>> shows;
        for (const slips::KindSlip &k : kinds)
            shows[{k.line, k.fields}].insert(k.mistake);
        for (const slips::SlipCase &slip : slips::slipsOf(system, choice))
            shows[{slip.line, slip.fields}].insert(slip.mistake);
        for (const slips::KindSlip &k : kinds) {
            ASSERT_FALSE(checkLine(state, choice, k.line, k.fields, expression).accepted) << k.kind;
            const Diagnosis d = diagnoseLine(system, choice, k.line, k.fields, expression);
            KindTally &t = tally[k.kind];
            ++t.lines;
            if (d.mistake == Mistake::Unknown)
                continue;
            ++t.explained;
            const bool true_ = shows[{k.line, k.fields}].count(d.mistake) > 0;
            t.true_ += true_;
            if (!true_ && show && ++falseShown <= 40)
                std::printf("%s | %s: %s\n", k.kind, k.fields.back().c_str(), d.explanation.c_str());
        }
    });
    std::printf("Each kind of slip, explained and true (seed %u, %d systems):\n", seed, systems);
    std::printf("  %-28s %7s %16s %16s\n", "kind", "lines", "explained", "true");
    for (const auto &[kind, t] : tally) {
        std::printf("  %-28s %7d %8d %5.1f %% %8d %5.1f %%\n", kind.c_str(), t.lines, t.explained,
                    100.0 * t.explained / t.lines, t.true_, t.explained ? 100.0 * t.true_ / t.explained : 100.0);
        EXPECT_GE(100 * t.explained, 70 * t.lines) << kind;
        EXPECT_GE(100 * t.true_, 95 * t.explained) << kind;
    }
}

} // namespace
} // namespace trevane
