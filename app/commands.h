// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What each command line does besides opening the window. Each returns the
// program's exit status: 0 done, 1 the worksheet could not be written, 2 a
// wrong command line.
#pragma once

#include "command_line.h"

class Tfm;

namespace trevane {

inline constexpr int exitWriteFailed = 1;
inline constexpr int exitUsage = 2;

// The French message on standard error, with a pointer to the help.
int reportUsageError(const CommandLine &command);

// The help and the version need no display and no window system.
int printHelp(int &argc, char *argv[]);
int printVersion();

// Writes the worksheet on the offscreen platform, unless the user named another.
int writeWorksheetFromCommandLine(int &argc, char *argv[], const CommandLine &command);

// Judges the free solution in the file (or the standard input): 0 when read,
// 2 when the file or its system cannot be read or the system has no single solution.
int runVerifier(const CommandLine &command);

int runWorksheetDialog(int &argc, char *argv[], const CommandLine &command);

int runWindow(int &argc, char *argv[], const CommandLine &command);

// The window as the command line asks, once shown: its level and series, the
// free mode, and the teacher's system, whose reason for the free mode only
// is told in a box over the window.
void startWindow(Tfm &fm, const CommandLine &command);

} // namespace trevane
