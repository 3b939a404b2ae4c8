// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's sheet for the page to print: every text the desktop
// program's sheet holds, from the model's sheet, as JSON.
#pragma once

#include "system/generator.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace trevane::web {

// {"title", "instruction", "fields": [4 texts], "correctionTitle",
//  "footer", "correctionFooter" (patterns: %1 the page, %2 the page count),
//  "systems": [{"heading", "eq1", "eq2", "rows": [{"sentence", "text"}]}]}
// REQUIRES: 0 <= count
// Each system with its drawing ("plot", as own_system_json.h writes it),
// which the correction shows beside its solution.
std::string sheetJson(std::uint32_t seed, int count, Level level = defaultLevel);

// The sheet of the teacher's own system, its correction drawn: the sheet's
// JSON, or {"message"} when the system is refused.
std::string ownSheetJson(std::string_view text);

} // namespace trevane::web
