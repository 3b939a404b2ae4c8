// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The least a Qt Widgets program of Trevane's kind costs up to its first
// paint: one maximized window of Trevane's extent, in Trevane's window font,
// holding one label. Trevane's start-up is measured against this.
#include "first_paint.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace {

// Where Trevane's controls end: the right edge of "Quitter", the bottom edge
// of the calculator.
constexpr int formWidth = 1001;
constexpr int formHeight = 681;
constexpr int fontPixelSize = 16;

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Trevane"));
    // Named as Trevane names it: the first installed family alone, which
    // spares Qt a search through the substitutes of a missing one.
    const QStringList installed = QFontDatabase::families();
    const QStringList wanted{QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")};
    const auto found = std::find_if(wanted.cbegin(), wanted.cend(), [&](const QString &family) {
        return installed.contains(family, Qt::CaseInsensitive);
    });
    QFont font;
    font.setFamilies(found != wanted.cend() ? QStringList{*found} : wanted);
    font.setPixelSize(fontPixelSize);
    window.setFont(font);
    window.resize(formWidth, formHeight);
    window.setWindowState(Qt::WindowMaximized);

    QLabel label(QStringLiteral("Nouveau système"), &window);
    label.move(16, 8);

    trevane::bench::QuitAfterFirstPaint quitAfterFirstPaint(window);
    window.show();
    return QApplication::exec();
}
