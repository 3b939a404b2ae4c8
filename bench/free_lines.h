// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The 10,000 lines of whole free solutions that the free mode's benchmarks
// judge, natively and in the WebAssembly core: drawn systems, half solved
// right (the guided correction as the drill expects it), half with a sign
// slipped in every other line from one line on; and each line's timing.
#pragma once

#include "drill/correction.h"
#include "free/judgement.h"
#include "system/generator.h"
#include "system/series.h"
#include "teacher/sheet.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace trevane::bench {

inline constexpr std::size_t lineCount = 10'000;

struct Solution {
    FreeSystem system;
    std::vector<std::string> lines;
};

// One sign changed in the line, the slip a pupil makes most: the first
// "-" after the first character becomes "+", or the first "+" a "-".
inline std::string slipped(std::string line)
{
    const std::size_t minus = line.find('-', 1);
    const std::size_t plus = line.find('+', 1);
    if (minus != std::string::npos && (plus == std::string::npos || minus < plus))
        line[minus] = '+';
    else if (plus != std::string::npos)
        line[plus] = '-';
    else
        line += "+1";
    return line;
}

inline const std::vector<Solution> &solutions()
{
    static const std::vector<Solution> all = [] {
        std::vector<Solution> s;
        std::size_t lines = 0;
        std::uint32_t seed = 1;
        while (lines < lineCount) {
            for (const ExerciseState &system : drawSeries(seed++, 20)) {
                const Correction correction = workedCorrection(system);
                Solution right{*readFreeSystem(formatEquation(system.a1, system.b1, system.c1),
                                               formatEquation(system.a2, system.b2, system.c2))
                                    .system,
                               {}};
                for (const CorrectionLine &line : correction.lines)
                    right.lines.push_back(sheet::lineText(correction, line));
                Solution wrong = right;
                for (std::size_t at = s.size() % 3; at + 1 < wrong.lines.size(); at += 2)
                    wrong.lines[at] = slipped(wrong.lines[at]);
                for (Solution *one : {&right, &wrong}) {
                    if (lines >= lineCount)
                        break;
                    if (lines + one->lines.size() > lineCount)
                        one->lines.resize(lineCount - lines);
                    lines += one->lines.size();
                    s.push_back(std::move(*one));
                }
                if (lines >= lineCount)
                    break;
            }
        }
        return s;
    }();
    return all;
}

struct Timings {
    std::vector<double> micros; // sorted
    std::size_t wrong = 0;
    double median() const { return micros[micros.size() / 2]; }
    double p99() const { return micros[micros.size() * 99 / 100]; }
    double slowest() const { return micros.back(); }
};

// Each solution judged from its first line, each line timed apart.
inline Timings judgeAll()
{
    Timings t;
    t.micros.reserve(lineCount);
    for (const Solution &solution : solutions()) {
        FreeSolution judged(solution.system);
        for (const std::string &line : solution.lines) {
            const auto start = std::chrono::steady_clock::now();
            const FreeLineVerdict v = judged.add(line);
            const auto end = std::chrono::steady_clock::now();
            t.micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            t.wrong += v.verdict == FreeVerdict::Wrong || v.verdict == FreeVerdict::WrongFollowing;
        }
    }
    std::sort(t.micros.begin(), t.micros.end());
    return t;
}

} // namespace trevane::bench
