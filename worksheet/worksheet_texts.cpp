// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "worksheet_texts.h"

#include "teacher/sheet.h"

namespace trevane::worksheet {

// Converts the sheet model's wording to QString, so that the words themselves stay in the model;
// the count of systems is the one text composed here. Fixed texts and built strings are both
// decoded as UTF-8, which their accented letters need. The footers come in two forms: one takes a
// seed and level directly, the other takes the options and picks between a series and the
// teacher's own system.
QString title()
{
    return QString::fromUtf8(sheet::title);
}

QString systemCount(int count)
{
    return count == 1 ? QStringLiteral("1 système") : QStringLiteral("%1 systèmes").arg(count);
}

QString instruction()
{
    return QString::fromUtf8(sheet::instruction);
}

QString correctionTitle()
{
    return QString::fromUtf8(sheet::correctionTitle);
}

QString systemHeading(int number)
{
    return QString::fromStdString(sheet::systemHeading(number));
}

QString nameField()
{
    return QString::fromUtf8(sheet::nameField);
}

QString firstNameField()
{
    return QString::fromUtf8(sheet::firstNameField);
}

QString classField()
{
    return QString::fromUtf8(sheet::classField);
}

QString dateField()
{
    return QString::fromUtf8(sheet::dateField);
}

QString pageFooter(std::uint32_t seed, Level level, int page, int pages)
{
    return QString::fromStdString(sheet::pageFooter(seed, level, page, pages));
}

QString correctionFooter(std::uint32_t seed, Level level, int page, int pages)
{
    return QString::fromStdString(sheet::correctionFooter(seed, level, page, pages));
}

QString pageFooter(const WorksheetOptions &options, int page, int pages)
{
    // Without an own system, this calls the seed-and-level overload above, not itself.
    if (!options.own)
        return pageFooter(options.seed, options.level, page, pages);
    // Each arg() fills the lowest-numbered marker left, so page must come before pages: swapped,
    // page 1 of 3 would read as 3 of 1.
    return QString::fromStdString(sheet::pageFooterPattern(sheet::ownSystemName)).arg(page).arg(pages);
}

QString correctionFooter(const WorksheetOptions &options, int page, int pages)
{
    if (!options.own)
        return correctionFooter(options.seed, options.level, page, pages);
    return QString::fromStdString(sheet::correctionFooterPattern(sheet::ownSystemName)).arg(page).arg(pages);
}

} // namespace trevane::worksheet
