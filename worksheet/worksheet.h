// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's worksheet: the systems of a seed's series at a level on A4 pages, each
// under a brace with room to work, and optionally their worked correction,
// written as a PDF by Qt's own writer.
//
// How data flows: drawSeries() gives the systems the window would draw with
// the same seed; the model's sheet (sheet.h) gives their texts and corrected
// lines, as the page prints them too; the layout measures every block, breaks
// pages between blocks and paints them.
#pragma once

#include "system/generator.h"
#include "teacher/own_system.h"

#include <QString>

#include <QStringView>

#include <cstdint>
#include <optional>

class QIODevice;

namespace trevane {

inline constexpr int minimumSystemCount = 1;
inline constexpr int maximumSystemCount = 60;
inline constexpr int defaultSystemCount = 10;

struct WorksheetOptions {
    std::uint32_t seed = 0;
    int count = defaultSystemCount; // minimumSystemCount..maximumSystemCount
    bool withCorrection = true;
    Level level = defaultLevel;
    // The teacher's own system, the sheet's one system in place of the series.
    std::optional<OwnSystem> own = std::nullopt;
};

// A whole number written in plain digits, within the range; nullopt otherwise.
std::optional<std::uint32_t> seedFromText(QStringView text);
std::optional<int> countFromText(QStringView text);

// A seed for a new series, when the teacher gives none.
std::uint32_t drawSeed();

// Writes the worksheet as a PDF into an open device.
// REQUIRES: a QGuiApplication exists; options.count within its range
void paintWorksheet(QIODevice &device, const WorksheetOptions &options);

// Writes the worksheet to fileName (replaceFile): a file already there is
// replaced only by a complete sheet, keeping its permissions and owner, and
// kept whole otherwise; a read-only one, a device or a socket is left alone;
// a pipe is written into. Returns an empty text on success, else a French
// message naming the file and the reason.
QString writeWorksheet(const QString &fileName, const WorksheetOptions &options);

} // namespace trevane
