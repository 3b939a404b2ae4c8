// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A system typed by the teacher, or the one in play, for the page: whether
// and how a pupil can solve it, and the drawing of its two lines, as JSON.
#pragma once

#include <string>
#include <string_view>

namespace trevane {
struct LinesPlot;
} // namespace trevane

namespace trevane::web {

class JsonWriter;

// The drawing, as "plot" below describes it.
void writePlot(JsonWriter &json, const LinesPlot &plot);

// Refused: {"message"}. Read: {"text", "x", "y", "guided", "notGuided",
// "drill", "plot"}, where x and y are [numerator, denominator], drill the
// drill's system [a1, b1, c1, a2, b2, c2, x, y] when it can guide it
// (null otherwise), and plot is null when
// the point is too far to draw, else {"left", "bottom", "size", "step",
// "lines": [{"from", "to", "text", "label"}], "point", "pointText",
// "pointLabel", "description", "spokenDescription"}, each point
// [[n, d], [n, d]] and each label {"at", "across", "upright"}.
std::string ownSystemJson(std::string_view text);

} // namespace trevane::web
