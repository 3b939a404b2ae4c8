// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Trevane as the pupil gets it, real message boxes included, but drawing the
// systems named on its command line, in turn: the real-client test and
// scripts/orca drive it from outside with assistive tools.
// Usage: trevane_scripted [A|B]...   (A: 3x-y=7, 2x+5y=16; B: 4x+3y=9, x+2y=1)
#include "application.h"
#include "jeu.h"
#include "scripted_random.h"
#include "scripted_systems.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    trevane::prepareApplication(application);

    std::vector<int> script;
    for (int index = 1; index < argc; ++index) {
        const bool first = std::strcmp(argv[index], "A") == 0;
        if (!first && std::strcmp(argv[index], "B") != 0) {
            std::fprintf(stderr, "usage: %s [A|B]...\n", argv[0]);
            return 2;
        }
        const std::vector<int> &system = first ? trevane::test::systemA : trevane::test::systemB;
        script.insert(script.end(), system.begin(), system.end());
    }
    trevane::ScriptedRandom random(script);
    Tfm fm;
    fm.setRandomSource(random);
    fm.show();
    return QApplication::exec();
}
