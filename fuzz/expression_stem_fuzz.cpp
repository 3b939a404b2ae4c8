// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to expressionStem as the pupil's text and checks the
// stem against character boundaries found by a separate, plainly written
// UTF-8 decoder: decode the code point, then refuse overlong forms,
// surrogates and values above U+10FFFF.
#include "drill/answer_formats.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Length of the well-formed UTF-8 sequence at text[at], or 1 when none starts there.
std::size_t sequenceLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
    std::uint32_t smallest = 0;
    if ((lead & 0x80u) == 0x00u)
        return 1;
    if ((lead & 0xE0u) == 0xC0u) {
        length = 2;
        codePoint = lead & 0x1Fu;
        smallest = 0x80;
    } else if ((lead & 0xF0u) == 0xE0u) {
        length = 3;
        codePoint = lead & 0x0Fu;
        smallest = 0x800;
    } else if ((lead & 0xF8u) == 0xF0u) {
        length = 4;
        codePoint = lead & 0x07u;
        smallest = 0x10000;
    } else {
        return 1; // a continuation byte or F8..FF
    }
    if (at + length > text.size())
        return 1;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0u) != 0x80u)
            return 1;
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    const bool overlong = codePoint < smallest;
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (overlong || surrogate || codePoint > 0x10FFFF)
        return 1;
    return length;
}

// Byte offsets where characters start, and the text's size at the end.
std::vector<std::size_t> boundaries(std::string_view text)
{
    std::vector<std::size_t> offsets;
    std::size_t at = 0;
    while (at < text.size()) {
        offsets.push_back(at);
        at += sequenceLength(text, at);
    }
    offsets.push_back(text.size());
    return offsets;
}

[[noreturn]] void fail(const char *what, std::string_view text, std::string_view stem)
{
    std::fprintf(stderr, "%s\ntext (%zu bytes):", what, text.size());
    for (const char c : text)
        std::fprintf(stderr, " %02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
    std::fprintf(stderr, "\nstem (%zu bytes):", stem.size());
    for (const char c : stem)
        std::fprintf(stderr, " %02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
    std::fprintf(stderr, "\n");
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::string stem = trevane::expressionStem(text);

    const std::vector<std::size_t> offsets = boundaries(text);
    const std::size_t characters = offsets.size() - 1;
    if (characters < 4) {
        if (!stem.empty())
            fail("fewer than 4 characters but a stem", text, stem);
        return 0;
    }

    // The 3rd through the 2nd-last character: from the start of the 3rd to
    // the start of the last.
    const std::size_t begin = offsets[2];
    const std::size_t end = offsets[characters - 1];
    if (stem != text.substr(begin, end - begin))
        fail("stem is not the 3rd through the 2nd-last character", text, stem);

    // The same seen from the stem alone: it decodes into characters - 3
    // characters, and it sits in the text on character boundaries.
    if (boundaries(stem).size() - 1 != characters - 3)
        fail("stem does not hold characters - 3 characters", text, stem);
    if (text.compare(begin, stem.size(), stem) != 0)
        fail("stem is not found where the 3rd character starts", text, stem);
    return 0;
}
