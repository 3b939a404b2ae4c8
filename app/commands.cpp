// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commands.h"

#include "application.h"
#include "free/verifier.h"
#include "jeu.h"
#include "sheet_file.h"
#include "worksheet.h"
#include "worksheet_dialog.h"
#include "worksheet_texts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace trevane {

namespace {

// Carries out what the command line asked for, with one function per action, each returning the
// program's exit status. Those that take argc and argv build their own application object, no
// heavier than the task needs: QCoreApplication for the help, QGuiApplication for a sheet,
// QApplication for the dialog and the window. Qt allows one such object at a time, so they must
// not be nested. Most messages go through print(), which converts to the local encoding and
// flushes at once.
void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

int reportUsageError(const CommandLine &command)
{
    // The error text comes without its final period, which is added here.
    print(stderr, QStringLiteral("trevane : %1.\nPour l'aide : trevane --help\n").arg(command.error));
    return exitUsage;
}

int printHelp(int &argc, char *argv[])
{
    // Qt's own words of the help ("Usage", "Options") come from its French translation.
    QCoreApplication application(argc, argv);
    // Must come before helpText(), which looks up the translated words as it builds the text.
    installQtTranslations(application);
    print(stdout, helpText(QStringLiteral("trevane")));
    return 0;
}

int printVersion()
{
    print(stdout, QStringLiteral("Trevane %1\n").arg(QStringLiteral(TREVANE_VERSION)));
    return 0;
}

int writeWorksheetFromCommandLine(int &argc, char *argv[], const CommandLine &command)
{
    // A worksheet needs fonts, not a screen: it is written from a text console
    // or a chroot as well.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt chooses its platform while this object is built, so the variable has to be set before. A
    // "-platform" option on the command line still wins over it.
    QGuiApplication application(argc, argv);

    // The seed is drawn once and kept in the options, so the number announced below is the one the
    // sheet was made from.
    const WorksheetOptions options{command.seed.value_or(drawSeed()), command.count,
                                   command.withCorrection, command.level, command.ownSystem};
    const QString error = writeWorksheet(command.worksheetFile, options);
    if (!error.isEmpty()) {
        print(stderr, QStringLiteral("trevane : %1\n").arg(error));
        return exitWriteFailed;
    }
    // A sheet sent to the standard output leaves it to the sheet alone.
    const bool toStandardOutput = namesStandardOutput(command.worksheetFile);
    const QString place = toStandardOutput
        ? QStringLiteral("sur la sortie standard")
        : QStringLiteral("dans « %1 »").arg(shownFileName(command.worksheetFile));
    const QString correction = options.withCorrection ? QStringLiteral(", avec le corrigé")
                                                      : QStringLiteral(", sans corrigé");
    // A sheet of the teacher's own system belongs to no series, so the message quotes its two
    // equations instead of a number and a level.
    if (options.own)
        print(toStandardOutput ? stderr : stdout,
              QStringLiteral("Fiche écrite %1 : le système %2%3.\n")
                  .arg(place, QString::fromStdString(options.own->equations[0].text + " ; "
                                                     + options.own->equations[1].text),
                       correction));
    else
        print(toStandardOutput ? stderr : stdout,
              QStringLiteral("Fiche écrite %1 : %2, série %3, niveau %4%5.\n")
                  .arg(place, worksheet::systemCount(options.count))
                  .arg(options.seed)
                  .arg(levelNumber(options.level))
                  .arg(correction));
    return 0;
}

int runVerifier(const CommandLine &command)
{
    std::string input;
    if (command.verifierFile.isEmpty()) {
        input.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        // Binary mode leaves the line ends of the file as they are, so verify() receives its exact
        // bytes.
        std::ifstream file(command.verifierFile.toLocal8Bit().constData(), std::ios::binary);
        if (!file) {
            print(stderr, QStringLiteral("trevane : je ne peux pas lire le fichier « %1 ».\n")
                              .arg(command.verifierFile));
            return exitUsage;
        }
        input.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    const Verification verification = verify(input);
    if (!verification.read) {
        std::fputs(("trevane : " + verification.message + "\n").c_str(), stderr);
        return exitUsage;
    }
    const std::string out = command.json ? verificationJson(verification) : verificationText(verification);
    // Written by length and without the conversion print() makes, so the result goes out byte for
    // byte as it was built.
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    // Lines judged wrong still end here with 0: the status tells only that the input could be
    // read.
    return 0;
}

int runWorksheetDialog(int &argc, char *argv[], const CommandLine &command)
{
    QApplication application(argc, argv);
    prepareApplication(application);
    // Declared after the application object so that it is destroyed first; a widget must not
    // outlive its QApplication.
    WorksheetDialog dialog(command.seed.value_or(drawSeed()), command.level);
    // The teacher closes the dialog after one sheet or more, or none.
    dialog.exec();
    return 0;
}

int runWindow(int &argc, char *argv[], const CommandLine &command)
{
    QApplication application(argc, argv);
    prepareApplication(application);
    Tfm fm;
    fm.show();
    startWindow(fm, command);
    return QApplication::exec();
}

// The level is set before the series, which is known by its number and level together. Without
// --seed, useSeries() is not called. A system of the teacher's own comes last and never with a
// chosen seed or level, since parseCommandLine() refuses those pairs.
void startWindow(Tfm &fm, const CommandLine &command)
{
    fm.useLevel(command.level);
    if (command.seed)
        fm.useSeries(*command.seed);
    fm.useFreeMode(command.freeMode);
    if (command.ownSystem)
        fm.openOwnSystem(*command.ownSystem);
}

} // namespace trevane
