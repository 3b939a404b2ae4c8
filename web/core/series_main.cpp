// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The native twin of the module's trevane_series: prints the series of a
// seed as text, for the comparison of the two builds.
#include "session.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: trevane_series_text SEED COUNT [LEVEL]\n";
        return 2;
    }
    const auto seed = static_cast<std::uint32_t>(std::stoul(argv[1]));
    const int count = std::stoi(argv[2]);
    const auto level = argc == 4 ? trevane::levelFromNumber(std::stoi(argv[3]))
                                 : std::optional<trevane::Level>(trevane::defaultLevel);
    if (!level) {
        std::cerr << "LEVEL is 1 or 2\n";
        return 2;
    }
    std::cout << trevane::web::seriesText(seed, count, *level);
    return EXIT_SUCCESS;
}
