// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// « Résultats de la classe » for the page: the lines of a class's download,
// as the page read them from the file, tallied by the model, as JSON; and
// the ids those lines get in the LMS.
#pragma once

#include "free/judgement.h"
#include "system/generator.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace trevane::web {

// records: one line a record, fields separated by tabs: "A\t<pupil>" opens
// one pupil's attempt, "P\t<result>\t<id>\t<response>" is one of its
// presses, result "1" correct, "0" wrong, empty where the file has none.
// The answer: {"seriesMatches", "presses", "placedByResponse", "unplaced",
//  "checked", "disagreements",
//  "slips": [{"id", "name", "pupils", "times",
//             "examples": [{"attempt", "system", "line", "lineName", "text", "explanation"}]}],
//  "attempts": [{"solved", "hints", "refused", "accepted", "firstTry", "freeLines", "slips": [{"id", "name"}]}],
//  "lines": [{"line", "name", "refused", "pupils"}]}
// REQUIRES: 1 <= count
std::string classJson(std::uint32_t seed, int count, Level level, std::string_view records);

// A line checked in the free mode, from what the page knows of it: its
// verdict's freeVerdictId and its slip's word, as freeMistakeWord writes it.
FreeLineVerdict freeLineVerdict(std::string_view verdict, std::string_view mistake);
// The line as the package records it: {"id", "result"}.
std::string freeLineJson(const std::string &id, const FreeLineVerdict &verdict);

} // namespace trevane::web
