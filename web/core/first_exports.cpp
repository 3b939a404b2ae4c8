// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The small module written near the top of the page: it shows the series'
// status and its first systems while the rest of the page, the whole core
// with it, is still arriving over a slow network. It draws them as the whole
// core does (drawSeries), which then takes over at the same place. It knows
// nothing of the lines: those wait for the whole core.
#include "drill/texts.h"
#include "system/series.h"
#include "system_view.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>

namespace {

std::string answer;

} // namespace

extern "C" {

// The status, the invitation and the system once "Nouveau système" has been
// pressed `systems` times (0: before the first), as the whole core's view
// has them; a NUL-terminated UTF-8 JSON text, valid until the next call.
// Past the end of a series of `count` systems, the last one stays: the end
// of a series is the whole core's.
EMSCRIPTEN_KEEPALIVE const char *trevane_first(std::uint32_t seed, int count, int level, int named,
                                               int systems)
{
    using namespace trevane;
    const Level chosen = levelFromNumber(level).value_or(defaultLevel);
    int index = systems < 0 ? 0 : systems;
    if (count > 0 && index > count)
        index = count;
    const std::vector<ExerciseState> drawn = drawSeries(seed, index, chosen);
    web::JsonWriter json;
    json.beginObject();
    json.key("status").value(web::seriesStatus(seed, named != 0, chosen, index, count));
    json.key("invitation").value(index > 0 ? "" : message::howToStart);
    web::writeSystem(json, drawn.empty() ? nullptr : &drawn.back());
    json.endObject();
    answer = json.text();
    return answer.c_str();
}

} // extern "C"
