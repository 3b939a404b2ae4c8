// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What each command line does besides opening the window. Each returns the
// program's exit status: 0 done, 1 the worksheet could not be written, 2 a
// wrong command line.
#pragma once

#include "command_line.h"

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

} // namespace trevane
