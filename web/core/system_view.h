// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the page shows of a series before any line: its status and the
// system. Both the whole core and the small module that shows the first
// systems while the whole core is still on its way write them from here, so
// that the page shows the same texts whichever of the two drew them.
#pragma once

#include "json_writer.h"
#include "system/exercise.h"
#include "system/generator.h"

#include <cstdint>
#include <string>

namespace trevane::web {

// Where the pupil stands, as the teacher names the series: "Série 42,
// système 1 sur 10", the level said when it is not the usual one. A drawn
// series keeps its long number to itself: "Système 1 sur 10".
std::string seriesStatus(std::uint32_t seed, bool named, Level level, int index, int count);

// The "system" member: its two equations and their spoken form, or null
// before the first system.
void writeSystem(JsonWriter &json, const ExerciseState *system);

} // namespace trevane::web
