// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"
#include "jeu.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    trevane::prepareApplication(application);

    Tfm fm;
    fm.show();
    return QApplication::exec();
}
