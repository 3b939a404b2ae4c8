// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace trevane {

void prepareApplication(QApplication &application)
{
    QApplication::setApplicationName(QStringLiteral("Trevane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Trevane"));

    // Without Qt's translations installed, Qt's texts simply stay in English.
    auto *qtTranslations = new QTranslator(&application);
    if (qtTranslations->load(QStringLiteral("qtbase_fr"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtTranslations);
}

} // namespace trevane
