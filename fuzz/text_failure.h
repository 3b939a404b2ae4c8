// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How a fuzz target that reads one text stops on a finding: what failed,
// then the text's bytes in hexadecimal, then abort() for libFuzzer.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace trevane::fuzz {

[[noreturn]] inline void failOn(const char *what, std::string_view text)
{
    std::fprintf(stderr, "%s\ntext (%zu bytes):", what, text.size());
    for (const char c : text)
        std::fprintf(stderr, " %02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
    std::fprintf(stderr, "\n");
    std::abort();
}

} // namespace trevane::fuzz
