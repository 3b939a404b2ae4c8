// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "command_line.h"
#include "commands.h"

// Parses the arguments before any application object exists, then hands over to the one function
// that fits the action and returns its exit status.
int main(int argc, char *argv[])
{
    using Action = trevane::CommandLine::Action;
    const trevane::CommandLine command =
        trevane::parseCommandLine(trevane::argumentsOf(argc, argv));
    switch (command.action) {
    case Action::Error:
        return trevane::reportUsageError(command);
    case Action::Help:
        return trevane::printHelp(argc, argv);
    case Action::Version:
        return trevane::printVersion();
    case Action::Worksheet:
        return trevane::writeWorksheetFromCommandLine(argc, argv, command);
    case Action::Verify:
        return trevane::runVerifier(command);
    case Action::WorksheetDialog:
        return trevane::runWorksheetDialog(argc, argv, command);
    case Action::Window:
        // Leaves the switch for runWindow() below. With no default label, the compiler can warn
        // when a new action has no case.
        break;
    }
    return trevane::runWindow(argc, argv, command);
}
