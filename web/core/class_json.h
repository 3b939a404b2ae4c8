// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// « Résultats de la classe » for the page: the lines of a class's download,
// as the page read them from the file, tallied by the model, as JSON.
#pragma once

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
//  "attempts": [{"solved", "hints", "refused", "accepted", "firstTry", "slips": [{"id", "name"}]}],
//  "lines": [{"line", "name", "refused", "pupils"}]}
// REQUIRES: 1 <= count
std::string classJson(std::uint32_t seed, int count, Level level, std::string_view records);

} // namespace trevane::web
