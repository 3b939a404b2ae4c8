// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints, for each level, how large the largest number of a system is: the
// largest number the pupil reads or writes on it (its equations and every
// line of the correction of every admissible choice), over the first systems
// of many series, by number of digits and by percentile.
//
// trevane_largest_numbers [SEEDS [SYSTEMS]]: seeds 1..SEEDS (1000), the
// first SYSTEMS systems of each (10), as a page or a sheet draws them.

#include "drill/correction.h"
#include "system/generator.h"
#include "system/series.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int digitsOf(int n)
{
    int digits = 1;
    for (; n >= 10; n /= 10)
        ++digits;
    return digits;
}

void printLevel(trevane::Level level, std::uint32_t seeds, int systems)
{
    std::vector<int> largest;
    for (std::uint32_t seed = 1; seed <= seeds; ++seed) {
        for (const trevane::ExerciseState &system : trevane::drawSeries(seed, systems, level))
            largest.push_back(trevane::largestNumber(system));
    }
    std::sort(largest.begin(), largest.end());
    const double total = static_cast<double>(largest.size());
    std::array<int, 6> byDigits{};
    for (const int n : largest)
        ++byDigits[static_cast<std::size_t>(std::min(digitsOf(n), 5))];
    const auto percentile = [&](double p) {
        return largest[std::min(largest.size() - 1, static_cast<std::size_t>(p * total))];
    };

    std::printf("## Level %d: %zu systems (seeds 1 to %u, %d systems each)\n\n",
                trevane::levelNumber(level), largest.size(), seeds, systems);
    std::printf("| largest number | systems | share |\n|---|---:|---:|\n");
    const std::array<const char *, 6> names{"", "1 digit (1 to 9)", "2 digits (10 to 99)",
                                            "3 digits (100 to 999)",
                                            "4 digits (1000 to 9999)", "5 digits"};
    for (std::size_t d = 1; d < byDigits.size(); ++d) {
        std::printf("| %s | %d | %.1f %% |\n", names[d], byDigits[d],
                    100.0 * byDigits[d] / total);
    }
    std::printf("\nmedian %d, 90th percentile %d, 99th percentile %d, largest %d\n\n",
                percentile(0.5), percentile(0.9), percentile(0.99), largest.back());
}

} // namespace

int main(int argc, char **argv)
{
    const long seeds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;
    const long systems = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 10;
    if (argc > 3 || seeds < 1 || seeds > 1000000 || systems < 1 || systems > 60) {
        std::fprintf(stderr, "usage: %s [SEEDS (1..1000000) [SYSTEMS (1..60)]]\n", argv[0]);
        return EXIT_FAILURE;
    }
    for (const trevane::Level level : {trevane::Level::Standard, trevane::Level::Gentle})
        printLevel(level, static_cast<std::uint32_t>(seeds), static_cast<int>(systems));
    return EXIT_SUCCESS;
}
