// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheet_json.h"

#include "json_writer.h"
#include "own_system_json.h"
#include "system/series.h"
#include "teacher/own_system.h"
#include "teacher/sheet.h"

#include <vector>

namespace trevane::web {

namespace {

// Turns a sheet into one JSON object for the page. The two entry points differ in where the
// systems and footers come from: a series drawn from a seed and level, or the single system read
// from the teacher's text. Both hand these to one shared writer, which adds the sheet's fixed
// texts, so that either kind has the same members in the same order. A text that gives no system
// skips the writer and yields an object holding just a message.
std::string writeSheet(const std::string &footer, const std::string &correctionFooter,
                       const std::vector<sheet::System> &systems)
{
    JsonWriter json;
    json.beginObject().key("title").value(sheet::title);
    json.key("instruction").value(sheet::instruction).key("fields").beginArray();
    for (const char *field : {sheet::nameField, sheet::firstNameField, sheet::classField,
                              sheet::dateField})
        json.value(field);
    json.endArray().key("correctionTitle").value(sheet::correctionTitle);
    json.key("footer").value(footer);
    json.key("correctionFooter").value(correctionFooter);
    json.key("systems").beginArray();
    for (const sheet::System &system : systems) {
        json.beginObject().key("heading").value(system.heading);
        json.key("eq1").value(system.firstEquation).key("eq2").value(system.secondEquation);
        json.key("room").value(system.room);
        json.key("rows").beginArray();
        for (const sheet::Row &row : system.correction)
            json.beginObject().key("sentence").value(row.sentence).key("text").value(row.text).endObject();
        json.endArray().key("plot");
        // The key is already written, so a value must follow: null stands for a system without a
        // drawing.
        if (system.plot)
            writePlot(json, *system.plot);
        else
            json.null();
        json.endObject();
    }
    json.endArray().endObject();
    return json.text();
}

} // namespace

std::string sheetJson(std::uint32_t seed, int count, Level level)
{
    // Footers and draw take the same seed and level; otherwise the footers would be built for
    // another series than the one printed.
    return writeSheet(sheet::pageFooterPattern(seed, level), sheet::correctionFooterPattern(seed, level),
                      sheet::drawnSheetSystems(drawSeries(seed, count, level)));
}

std::string ownSheetJson(std::string_view text)
{
    const OwnSystemReading reading = readOwnSystem(text);
    if (!reading.system) {
        JsonWriter json;
        json.beginObject().key("message").value(reading.message).endObject();
        return json.text();
    }
    return writeSheet(sheet::pageFooterPattern(sheet::ownSystemName),
                      sheet::correctionFooterPattern(sheet::ownSystemName),
                      {sheet::ownSheetSystem(*reading.system)});
}

} // namespace trevane::web
