// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_json.h"

#include "json_writer.h"

namespace trevane::web {

// Keeps the figures and the slips in the report's own order and computes nothing: every text and
// number comes ready from the model. An empty list still gives its array, so the page can loop
// over it without testing for the key.
std::string reportJson(const SeriesReport &report)
{
    JsonWriter json;
    json.beginObject().key("title").value(report.title).key("series").value(report.series);
    json.key("figures").beginArray();
    for (const ReportFigure &figure : report.figures) {
        json.beginObject().key("label").value(figure.label).key("value").value(figure.value);
        json.key("part").value(figure.part).key("whole").value(figure.whole).endObject();
    }
    json.endArray().key("slipsHeading").value(report.slipsHeading).key("slips").beginArray();
    for (const ReportSlip &slip : report.slips) {
        // The details follow the same rule: a slip without any gets an empty array.
        json.beginObject().key("count").value(slip.count).key("text").value(slip.text).key("details").beginArray();
        for (const std::string &detail : slip.details)
            json.value(detail);
        json.endArray().endObject();
    }
    json.endArray().endObject();
    return json.text();
}

} // namespace trevane::web
