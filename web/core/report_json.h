// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// « Mon bilan » for the page to show: the model's report of a series, as JSON.
#pragma once

#include "teacher/report.h"

#include <string>

namespace trevane::web {

// {"title", "series", "figures": [{"label", "value", "part", "whole"}],
//  "slipsHeading", "slips": [{"count", "text"}]}
std::string reportJson(const SeriesReport &report);

} // namespace trevane::web
