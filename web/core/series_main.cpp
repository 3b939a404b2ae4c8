// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The native twin of the module's trevane_series: prints the series of a
// seed as text, for the comparison of the two builds.
#include "session.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: trevane_series_text SEED COUNT\n";
        return 2;
    }
    const auto seed = static_cast<std::uint32_t>(std::stoul(argv[1]));
    const int count = std::stoi(argv[2]);
    std::cout << trevane::web::seriesText(seed, count);
    return EXIT_SUCCESS;
}
