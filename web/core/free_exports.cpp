// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The interface of the module the page loads only beyond the guided drill:
// the same input slots and JSON answers as the whole core's.
#include "own_system_json.h"

#include <emscripten/emscripten.h>

#include <string>

namespace {

std::string input;
std::string answer;

} // namespace

extern "C" {

// A buffer of bytes bytes for the one input slot, for the page to fill; it
// takes a slot number as the whole core's does, and ignores it.
EMSCRIPTEN_KEEPALIVE char *trevane_input(int, int bytes)
{
    input.assign(static_cast<std::size_t>(bytes < 0 ? 0 : bytes), '\0');
    return input.data();
}

// A system typed by the teacher: how a pupil can solve it and the drawing
// of its lines.
EMSCRIPTEN_KEEPALIVE const char *trevane_system()
{
    answer = trevane::web::ownSystemJson(input);
    return answer.c_str();
}

} // extern "C"
