// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What judging one line of a free solution costs, over the 10,000 lines of
// free_lines.h: each line timed apart, the median and the slowest line (a
// wrong line's search through the catalogue included) reported as counters.
#include "free_lines.h"

#include <benchmark/benchmark.h>

namespace {

void BM_JudgeLine(benchmark::State &state)
{
    trevane::bench::Timings timings;
    for (auto _ : state) {
        timings = trevane::bench::judgeAll();
        benchmark::DoNotOptimize(timings);
    }
    state.counters["lines"] = static_cast<double>(timings.micros.size());
    state.counters["wrong_lines"] = static_cast<double>(timings.wrong);
    state.counters["median_us"] = timings.median();
    state.counters["p99_us"] = timings.p99();
    state.counters["slowest_us"] = timings.slowest();
}
BENCHMARK(BM_JudgeLine)->Unit(benchmark::kMillisecond);

// The reader alone, on the same lines.
void BM_ReadLine(benchmark::State &state)
{
    const auto &all = trevane::bench::solutions();
    for (auto _ : state)
        for (const auto &solution : all)
            for (const std::string &line : solution.lines)
                benchmark::DoNotOptimize(trevane::readLine(line));
    state.counters["lines"] = static_cast<double>(trevane::bench::lineCount);
}
BENCHMARK(BM_ReadLine)->Unit(benchmark::kMillisecond);

} // namespace
