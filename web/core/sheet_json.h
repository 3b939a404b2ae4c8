// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's sheet for the page to print: every text the desktop
// program's sheet holds, from the model's sheet, as JSON.
#pragma once

#include "system/generator.h"

#include <cstdint>
#include <string>

namespace trevane::web {

// {"title", "instruction", "fields": [4 texts], "correctionTitle",
//  "footer", "correctionFooter" (patterns: %1 the page, %2 the page count),
//  "systems": [{"heading", "eq1", "eq2", "rows": [{"sentence", "text"}]}]}
// REQUIRES: 0 <= count
std::string sheetJson(std::uint32_t seed, int count, Level level = defaultLevel);

} // namespace trevane::web
