// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the command line asks for: the window (with or without a seed, at a
// level, in the free mode, on the teacher's own system), a
// worksheet written straight to a file, the worksheet dialog, the checker
// of a free solution, the help or the version; or a French message saying what is wrong with it.
#pragma once

#include "system/generator.h"
#include "teacher/own_system.h"
#include "worksheet.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace trevane {

struct CommandLine {
    enum class Action { Window, Worksheet, WorksheetDialog, Verify, Help, Version, Error };
    Action action = Action::Window;
    std::optional<std::uint32_t> seed;
    Level level = defaultLevel;
    QString worksheetFile;
    int count = defaultSystemCount;
    bool withCorrection = true;
    QString verifierFile; // Action::Verify: empty for the standard input
    bool json = false;    // Action::Verify
    bool freeMode = false; // Action::Window: « Mode libre » from the start
    // The teacher's own system after --systeme, read and accepted (one
    // with no single solution is an Error, with the reason).
    std::optional<OwnSystem> ownSystem;
    QString error; // Action::Error only
};

// arguments[0] is the program. Qt's own options (-platform, -style...) are
// accepted and left to the application object.
CommandLine parseCommandLine(const QStringList &arguments);

QStringList argumentsOf(int argc, char *argv[]);

// The help, with Qt's words in French once its translation is loaded.
QString helpText(const QString &program);

} // namespace trevane
