// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writing the teacher's system and its drawing for the page; fractions stay
// exact, as [numerator, denominator].
#include "own_system_json.h"

#include "json_writer.h"
#include "plot/lines_plot.h"
#include "teacher/own_system.h"

#include <array>

namespace trevane::web {

namespace {

// The casts pick the writer's long long overload whatever integer type Rational hands back, and
// the fraction goes out as it is, never as a decimal: 3/2 becomes [3,2] and a whole 4 becomes
// [4,1].
void number(JsonWriter &json, Rational value)
{
    json.beginArray().value(static_cast<long long>(value.numerator()));
    json.value(static_cast<long long>(value.denominator())).endArray();
}

void point(JsonWriter &json, const PlotPoint &p)
{
    json.beginArray();
    number(json, p.x);
    number(json, p.y);
    json.endArray();
}

// Writes one value, so a caller inside an object must have written its key first. The last branch
// of each choice takes whatever remains: a position added to either enumeration would go out as
// "left" or "below" until it gets a word here.
void label(JsonWriter &json, const PlotLabel &l)
{
    json.beginObject().key("at");
    point(json, l.anchor);
    const char *across = l.across == PlotLabel::Across::Right    ? "right"
                         : l.across == PlotLabel::Across::Centre ? "centre"
                                                                 : "left";
    const char *upright = l.upright == PlotLabel::Upright::Above   ? "above"
                          : l.upright == PlotLabel::Upright::Level ? "level"
                                                                   : "below";
    json.key("across").value(across).key("upright").value(upright).endObject();
}

} // namespace

// Writes the drawing as a single value, which lets a caller put it after any key or into an array.
// Keys are written just before point() and label(), which add only the values.
void writePlot(JsonWriter &json, const LinesPlot &p)
{
    json.beginObject().key("left").value(static_cast<long long>(p.left));
    json.key("bottom").value(static_cast<long long>(p.bottom));
    json.key("size").value(static_cast<long long>(p.size)).key("step").value(static_cast<long long>(p.step));
    json.key("lines").beginArray();
    for (const PlottedLine &line : p.lines) {
        json.beginObject().key("from");
        point(json, line.from);
        json.key("to");
        point(json, line.to);
        json.key("text").value(line.text).key("label");
        label(json, line.label);
        json.endObject();
    }
    json.endArray().key("point");
    point(json, p.solution);
    json.key("pointText").value(p.solutionText).key("pointLabel");
    label(json, p.solutionLabel);
    json.key("description").value(p.description).key("spokenDescription").value(p.spokenDescription);
    json.endObject();
}

// A text that cannot be read ends early with the message alone, so the members after that test can
// rely on a system being there.
std::string ownSystemJson(std::string_view text)
{
    const OwnSystemReading reading = readOwnSystem(text);
    JsonWriter json;
    json.beginObject();
    if (!reading.system) {
        json.key("message").value(reading.message).endObject();
        return json.text();
    }
    const OwnSystem &system = *reading.system;
    json.key("text").value(system.text).key("x");
    number(json, system.x);
    json.key("y");
    number(json, system.y);
    json.key("guided").value(system.guided.has_value()).key("notGuided").value(system.notGuided);
    json.key("drill");
    // The order is that of trevane_start_system's parameters, so the page can hand these eight
    // numbers back one for one to start the drill.
    if (const auto &s = system.guided) {
        json.beginArray();
        for (const int n : {s->a1, s->b1, s->c1, s->a2, s->b2, s->c2, s->solx, s->soly})
            json.value(n);
        json.endArray();
    } else {
        json.null();
    }
    // The plot has an equation type of its own. Filling it by index keeps the teacher's first
    // equation as the first one plotted.
    std::array<PlottedEquation, 2> equations;
    for (std::size_t i = 0; i < 2; ++i) {
        const OwnEquation &e = system.equations[i];
        equations[i] = {e.a, e.b, e.c, e.text};
    }
    json.key("plot");
    if (const auto drawing = plotLines(equations[0], equations[1]))
        writePlot(json, *drawing);
    else
        json.null();
    json.endObject();
    return json.text();
}

} // namespace trevane::web
