// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheet_json.h"

#include "json_writer.h"
#include "system/series.h"
#include "teacher/sheet.h"

namespace trevane::web {

std::string sheetJson(std::uint32_t seed, int count, Level level)
{
    JsonWriter json;
    json.beginObject().key("title").value(sheet::title);
    json.key("instruction").value(sheet::instruction).key("fields").beginArray();
    for (const char *field : {sheet::nameField, sheet::firstNameField, sheet::classField,
                              sheet::dateField})
        json.value(field);
    json.endArray().key("correctionTitle").value(sheet::correctionTitle);
    json.key("footer").value(sheet::pageFooterPattern(seed, level));
    json.key("correctionFooter").value(sheet::correctionFooterPattern(seed, level));
    json.key("systems").beginArray();
    for (const sheet::System &system : sheet::sheetSystems(drawSeries(seed, count, level))) {
        json.beginObject().key("heading").value(system.heading);
        json.key("eq1").value(system.firstEquation).key("eq2").value(system.secondEquation);
        json.key("rows").beginArray();
        for (const sheet::Row &row : system.correction)
            json.beginObject().key("sentence").value(row.sentence).key("text").value(row.text).endObject();
        json.endArray().endObject();
    }
    json.endArray().endObject();
    return json.text();
}

} // namespace trevane::web
