// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the class's tally as a teacher's file would reach
// it: the first bytes choose the series, the rest is split into attempts
// and presses (ids, responses, the LMS's result); each figure must stay
// within what the presses allow.
#include "teacher/class_results.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Aborting is what makes libFuzzer keep the input as a finding; the message names the rule that
// broke.
void require(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "class_records_fuzz: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Six header bytes are read below without further checks: four for the seed, one for the
    // count, one for the level.
    if (size < 6)
        return 0;
    // Little-endian: bytes 01 02 00 00 give 513. The top byte is widened first, since shifting it
    // by 24 as an int could reach the sign bit.
    const std::uint32_t seed = data[0] | (data[1] << 8U) | (data[2] << 16U) | (std::uint32_t{data[3]} << 24U);
    const int count = 1 + data[4] % 4;
    const trevane::Level level = data[5] % 2 == 0 ? trevane::Level::Gentle : trevane::Level::Standard;
    std::string_view rest(reinterpret_cast<const char *>(data + 6), size - 6);

    // A line a press: "id<TAB>response<TAB>result"; an empty line opens the next attempt.
    std::vector<trevane::RecordedAttempt> attempts(1);
    int presses = 0;
    while (!rest.empty()) {
        // Without a newline find returns npos, which the minimum turns into the end of the text,
        // so an unterminated last line still counts.
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, end);
        // Steps over the newline too, capped because remove_prefix past the end is undefined.
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (line.empty()) {
            // The size is taken before the push, so the attempts opened here get 1, 2, 0, 1 and so
            // on; consecutive newlines leave attempts without presses.
            attempts.push_back({static_cast<int>(attempts.size()) % 3, {}});
            continue;
        }
        // With no tab the whole line is the id and the response is empty.
        const std::size_t tab = std::min(line.find('\t'), line.size());
        const std::string_view after = line.substr(std::min(tab + 1, line.size()));
        const std::size_t second = std::min(after.find('\t'), after.size());
        trevane::RecordedPress press{std::string(line.substr(0, tab)), std::string(after.substr(0, second)), {}};
        // "a<TAB>b" leaves the result at its initial value, while "a<TAB>b<TAB>" sets it to false.
        if (second < after.size())
            press.correct = after.substr(second + 1) == "1";
        attempts.back().presses.push_back(std::move(press));
        ++presses;
    }

    const trevane::ClassResults results = trevane::classResults(seed, count, level, attempts);
    require(results.presses == presses, "every press counted");
    // Bounding the sum also catches a press counted as both placed and unplaced.
    require(results.placedByResponse + results.unplaced <= presses, "presses placed at most once");
    require(results.disagreements <= results.checked && results.checked <= presses, "checks within the presses");
    require(results.attempts.size() == attempts.size(), "one result an attempt");
    for (const trevane::AttemptResults &attempt : results.attempts) {
        require(attempt.solved >= 0 && attempt.solved <= count, "systems solved within the series");
        require(attempt.firstTryLines <= attempt.linesAccepted, "first tries among the lines accepted");
        // The bound here is the total over all attempts.
        require(attempt.refusedLines + attempt.linesAccepted <= presses, "lines within the presses");
        require(attempt.topSlips.size() <= static_cast<std::size_t>(trevane::maximumAttemptSlips), "top slips");
    }
    for (const trevane::ClassSlip &slip : results.slips) {
        require(slip.times >= slip.pupils && slip.pupils >= 1, "a slip made at least once by each pupil counted");
        require(slip.examples.size() <= static_cast<std::size_t>(trevane::maximumSlipExamples), "examples");
    }
    return 0;
}
