// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Saving the worksheet: painted in memory, then written over the file named.
#include "worksheet.h"

#include "sheet_file.h"

#include <QBuffer>

namespace trevane {

QString writeWorksheet(const QString &fileName, const WorksheetOptions &options)
{
    // A sheet is a few hundred kilobytes: whole in memory, it reaches the
    // disk in one go, or not at all.
    QBuffer sheet;
    sheet.open(QIODevice::WriteOnly);
    paintWorksheet(sheet, options);
    const QString reason = replaceFile(fileName, sheet.data());
    if (reason.isEmpty())
        return {};
    if (namesStandardOutput(fileName))
        return QStringLiteral("Impossible d'écrire la fiche sur la sortie standard : %1")
            .arg(reason);
    return QStringLiteral("Impossible d'écrire la fiche « %1 » : %2")
        .arg(shownFileName(fileName), reason);
}

} // namespace trevane
