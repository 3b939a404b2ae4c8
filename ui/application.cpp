// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace trevane {

void prepareApplication(QApplication &application)
{
    QApplication::setApplicationName(QStringLiteral("Trevane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Trevane"));
    // The desktop id: Wayland's app id, by which a taskbar finds the launcher
    // and its icon. On X11 the launcher's StartupWMClass does that job.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.trevane.Trevane"));

    installQtTranslations(application);
}

void installQtTranslations(QCoreApplication &application)
{
    // Without Qt's translations installed, Qt's texts simply stay in English.
    auto *qtTranslations = new QTranslator(&application);
    if (qtTranslations->load(QStringLiteral("qtbase_fr"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTranslations);
}

} // namespace trevane
