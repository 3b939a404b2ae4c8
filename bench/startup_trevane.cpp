// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Trevane's start-up up to its first paint: the program's own start
// (app/main.cpp), with an event filter that ends the loop once the window
// has been painted.
#include "application.h"
#include "first_paint.h"
#include "jeu.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    trevane::prepareApplication(application);

    Tfm fm;
    trevane::bench::QuitAfterFirstPaint quitAfterFirstPaint(fm);
    fm.show();
    return QApplication::exec();
}
