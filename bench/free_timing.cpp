// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The same 10,000 lines as free_bench.cpp, judged by a plain program that
// also builds in the WebAssembly core's flags and runs under node: prints
// the median, the 99th percentile and the slowest line, in microseconds, of
// the best of RUNS runs (5 by default).
#include "free_lines.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    trevane::bench::solutions();
    trevane::bench::Timings best;
    for (int run = 0; run < (runs > 0 ? runs : 1); ++run) {
        trevane::bench::Timings t = trevane::bench::judgeAll();
        if (best.micros.empty() || t.median() < best.median())
            best = std::move(t);
    }
    std::printf("lines %zu, wrong %zu: median %.2f us, p99 %.2f us, slowest %.2f us\n",
                best.micros.size(), best.wrong, best.median(), best.p99(), best.slowest());
    return 0;
}
