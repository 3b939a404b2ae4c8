// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <utility>
#include <vector>

namespace trevane {

namespace {

// Turns the program's arguments into one CommandLine value, or into one carrying a French error
// message; nothing is printed here. The options are declared once, in describe(), and the real
// parse, the probe in isOptionName() and the help text all build their parser from it, so the
// three agree on what exists. parseCommandLine() first settles the syntax, then reads values and
// refuses options that exclude each other. The first check that fails decides the message.
const QString seedName = QStringLiteral("seed");
const QString levelName = QStringLiteral("niveau");
const QString worksheetName = QStringLiteral("worksheet");
const QString countName = QStringLiteral("count");
const QString noCorrectionName = QStringLiteral("no-correction");
const QString dialogName = QStringLiteral("worksheet-dialog");
const QString verifierName = QStringLiteral("verifier");
const QString jsonName = QStringLiteral("json");
const QString freeName = QStringLiteral("libre");
const QString ownSystemName = QStringLiteral("systeme");

// Qt's application object reads these itself; they stay out of the help.
const std::vector<const char *> qtOptionsWithValue{
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon", "qwindowtitle", "style", "stylesheet", "session", "display", "geometry"};
// These take no value. A Qt option that needs one must stand in the list above instead: were
// "platform" here, the "offscreen" of "-platform offscreen" would become a positional argument and
// be refused as unexpected.
const std::vector<const char *> qtFlags{"reverse", "widgetcount", "nograb", "dograb"};

// Only declares the options; the caller still has to call parse(). An option added here must also
// join the list in repeatedOption() to be refused when given twice, and the one in
// parseCommandLine() if --verifier excludes it.
void describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Trevane : résoudre un système de deux équations par la méthode de substitution.\n"
        "Sans option, ouvre la fenêtre d'exercices."));
    // Qt would otherwise read "-platform" as a bundle of one-letter options. With this mode a
    // single dash introduces a whole name, so "-seed 4" also works like "--seed 4".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")},
                      QStringLiteral("Affiche cette aide.")});
    parser.addOption({{QStringLiteral("v"), QStringLiteral("version")},
                      QStringLiteral("Affiche la version.")});
    parser.addOption({seedName,
                      QStringLiteral("Tire la série de systèmes numéro N, de 0 à "
                                     "4294967295 : la même série donne les mêmes systèmes, "
                                     "dans le même ordre, sur toute machine, dans la fenêtre "
                                     "comme sur la fiche."),
                      QStringLiteral("N")});
    parser.addOption({levelName,
                      QStringLiteral("Niveau des systèmes : 1, des nombres plus petits (aucun "
                                     "nombre de plus de 3 chiffres dans les calculs), ou 2, "
                                     "les systèmes habituels (par défaut). Une série se "
                                     "retrouve par son numéro et son niveau."),
                      QStringLiteral("N")});
    parser.addOption({worksheetName,
                      QStringLiteral("Écrit une fiche d'exercices A4 au format PDF dans "
                                     "FICHIER.pdf (« - » : sur la sortie standard), puis "
                                     "s'arrête sans ouvrir la fenêtre. Sans "
                                     "--seed, une série est tirée au hasard, son numéro imprimé "
                                     "sur la fiche et affiché."),
                      QStringLiteral("FICHIER.pdf")});
    parser.addOption({countName,
                      QStringLiteral("Nombre de systèmes de la fiche, de 1 à 60 (10 par "
                                     "défaut)."),
                      QStringLiteral("N")});
    parser.addOption({noCorrectionName, QStringLiteral("Fiche sans le corrigé.")});
    parser.addOption({dialogName,
                      QStringLiteral("Ouvre la petite fenêtre « Créer une fiche "
                                     "d'exercices ».")});
    parser.addOption({verifierName,
                      QStringLiteral("Juge une solution libre : lit dans FICHIER (ou sur l'entrée "
                                     "standard) les deux équations du système, une par ligne, "
                                     "puis les lignes de l'élève, et écrit un verdict par ligne, "
                                     "sans ouvrir de fenêtre.")});
    parser.addOption({jsonName, QStringLiteral("Avec --verifier, écrit les verdicts en JSON.")});
    parser.addOption({freeName,
                      QStringLiteral("Ouvre la fenêtre en mode libre : l'élève écrit lui-même, par "
                                     "la méthode de son choix, les lignes de sa solution, chacune "
                                     "vérifiée. « Mode guidé » ramène l'exercice guidé sur le même "
                                     "système.")});
    parser.addOption({ownSystemName,
                      QStringLiteral("Ouvre la fenêtre sur ce système, par exemple "
                                     "\"x+14y=-57 ; 10x-10y=180\" : en mode guidé quand "
                                     "l'exercice guidé sait le conduire, sinon en mode libre, "
                                     "avec la raison. Un système sans solution ou qui en a une "
                                     "infinité est refusé avec un message. Avec --worksheet, "
                                     "écrit la fiche de ce système."),
                      QStringLiteral("SYSTÈME")});
    parser.addPositionalArgument(QStringLiteral("FICHIER"),
                                 QStringLiteral("Avec --verifier, le fichier à juger."),
                                 QStringLiteral("[FICHIER]"));
    for (const char *name : qtOptionsWithValue) {
        // The non-empty value name is what makes the parser expect a value after the option.
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("valeur"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : qtFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// These sentences have no final period because they are used in two ways: alone when the value is
// missing, and followed by ", pas « abc »" when it is wrong. reportUsageError() adds the period.
const QString seedRange = QStringLiteral("--seed attend un nombre entier de 0 à 4294967295");
const QString levelRange = QStringLiteral("--niveau attend 1 ou 2");
const QString countRange = QStringLiteral("--count attend un nombre entier de 1 à 60");
const QString fileMissing = QStringLiteral("--worksheet attend le nom du fichier PDF à écrire");

// The other fields keep their defaults, so a caller must look at the action before reading them.
CommandLine failure(const QString &message)
{
    CommandLine command;
    command.action = CommandLine::Action::Error;
    command.error = message;
    return command;
}

QString quoted(const QString &text)
{
    return QStringLiteral("« %1 »").arg(text);
}

// The parser failed without an unknown option: a value is missing after the
// last argument, or a flag was given one.
CommandLine parseFailure(const QCommandLineParser &parser, const QStringList &arguments)
{
    // Unknown names are looked at first, and only the first is reported. The parser has already
    // stripped the dashes, so they are put back by length: "-x" for one letter, "--foo" for more,
    // even if the user typed "-foo".
    if (!parser.unknownOptionNames().isEmpty()) {
        const QString name = parser.unknownOptionNames().constFirst();
        return failure(QStringLiteral("option inconnue %1")
                           .arg(quoted((name.size() == 1 ? QStringLiteral("-")
                                                         : QStringLiteral("--"))
                                       + name)));
    }
    // An option lacks its value only when nothing follows it, since the parser takes whatever
    // comes next as the value. Looking at the last argument is therefore enough: "--seed" and
    // "-seed" both become "seed" and get the message giving the range.
    QString last = arguments.constLast();
    while (last.startsWith(QLatin1Char('-')))
        last.remove(0, 1);
    if (last == worksheetName)
        return failure(fileMissing);
    if (last == seedName)
        return failure(seedRange);
    if (last == countName)
        return failure(countRange);
    if (last == levelName)
        return failure(levelRange);
    // Qt's own wording serves for the rest, such as "--systeme" without its value or a flag given
    // one, as in "--json=1".
    return failure(QStringLiteral("ligne de commande incorrecte : %1").arg(parser.errorText()));
}

// Our first option given more than once, by its long name; empty when none
// is. Qt's own options are the application object's business.
QString repeatedOption(const QCommandLineParser &parser)
{
    // Long names only: the loop turns "h" and "v" into them before comparing, because
    // optionNames() gives an option under the spelling that was typed. So "-h --help" counts as
    // "help" twice.
    const QStringList ours{QStringLiteral("help"), QStringLiteral("version"), seedName,
                           levelName, worksheetName, countName, noCorrectionName, dialogName,
                           verifierName, jsonName, freeName, ownSystemName};
    QStringList seen;
    for (QString name : parser.optionNames()) {
        if (name == QLatin1String("h"))
            name = QStringLiteral("help");
        else if (name == QLatin1String("v"))
            name = QStringLiteral("version");
        // Skipped before the duplicate test, so a repeated Qt option such as "-platform" passes.
        if (!ours.contains(name))
            continue;
        if (seen.contains(name))
            return name;
        seen.append(name);
    }
    return {};
}

// "--count", "-h", "--seed=4": one of the options this command line knows.
bool isOptionName(const QString &argument)
{
    // A throwaway parser is given this argument alone. "--seed" is known, so nothing is left over
    // and the answer is true even though the parse fails; "-x.pdf" ends among the unknown names,
    // while "fiche.pdf" and "-" end among the positional arguments, and all three give false.
    QCommandLineParser parser;
    describe(parser);
    // A known option alone parses, or fails only for its missing value.
    [[maybe_unused]] const bool parsed = parser.parse({QStringLiteral("trevane"), argument});
    return parser.unknownOptionNames().isEmpty() && parser.positionalArguments().isEmpty();
}

} // namespace

// Works from argc and argv alone, so it can run before there is an application object, whose
// constructor removes Qt's own options from argv. The strings are copies and don't depend on argv
// afterwards.
QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// Help and version come after the syntax checks but before values and exclusions are looked at:
// "--help --count 5" shows the help, whereas "--help abc" is refused for its stray argument.
CommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    describe(parser);
    if (!parser.parse(arguments))
        return parseFailure(parser, arguments);
    // Taking the last of two values silently would hide a slip in a script.
    if (const QString repeated = repeatedOption(parser); !repeated.isEmpty())
        return failure(QStringLiteral("option %1 donnée deux fois")
                           .arg(quoted(QStringLiteral("--") + repeated)));
    // The next option, taken for the file name, means the name was left
    // out; any other name is the teacher's, "-x.pdf" as well.
    const QString file = parser.value(worksheetName);
    // This has to come before the positional arguments are checked. In "--worksheet --seed 4" the
    // parser takes "--seed" as the file name and leaves "4" over; checked later, the message would
    // blame "4" instead of the missing name.
    if (parser.isSet(worksheetName) && (file.isEmpty() || isOptionName(file)))
        return failure(fileMissing);
    const QStringList positional = parser.positionalArguments();
    const bool verifier = parser.isSet(verifierName);
    // Only the checker takes an argument: the file it reads.
    if (positional.size() > (verifier ? 1 : 0))
        return failure(QStringLiteral("argument inattendu %1")
                           .arg(quoted(positional.constLast())));

    CommandLine command;
    if (parser.isSet(QStringLiteral("help"))) {
        command.action = CommandLine::Action::Help;
        return command;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        command.action = CommandLine::Action::Version;
        return command;
    }
    if (parser.isSet(seedName)) {
        const QString text = parser.value(seedName);
        command.seed = seedFromText(text);
        // Both texts go into a single arg() call, so a "%1" typed by the user is shown as it is
        // and not replaced in turn.
        if (!command.seed)
            return failure(QStringLiteral("%1, pas %2").arg(seedRange, quoted(text)));
    }
    if (parser.isSet(levelName)) {
        const QString text = parser.value(levelName);
        bool isNumber = false;
        const int number = text.toInt(&isNumber);
        // toInt() accepts more spellings than are wanted here. Comparing with the number written
        // back refuses them: "01" reads as 1, but "1" is not "01", so the level stays empty and
        // the message follows.
        const std::optional<Level> level =
            isNumber && text == QString::number(number) ? levelFromNumber(number) : std::nullopt;
        if (!level)
            return failure(QStringLiteral("%1, pas %2").arg(levelRange, quoted(text)));
        command.level = *level;
    }
    const bool worksheet = parser.isSet(worksheetName);
    // Tested before the --verifier branch, which returns, so that all the paths below can take
    // --json as absent.
    if (parser.isSet(jsonName) && !verifier)
        return failure(QStringLiteral("--json ne s'emploie qu'avec --verifier"));
    if (verifier) {
        // Everything that concerns the window or a sheet is refused here rather than ignored. Only
        // --json and Qt's own options can go with --verifier.
        for (const QString &name : {worksheetName, dialogName, countName, noCorrectionName, seedName,
                                    levelName, freeName, ownSystemName})
            if (parser.isSet(name))
                return failure(QStringLiteral("--verifier et --%1 s'excluent").arg(name));
        command.action = CommandLine::Action::Verify;
        command.verifierFile = positional.isEmpty() ? QString() : positional.constFirst();
        command.json = parser.isSet(jsonName);
        return command;
    }
    if (worksheet && parser.isSet(dialogName))
        return failure(QStringLiteral("--worksheet et --worksheet-dialog s'excluent"));
    // Free mode exists only in the window, so it is refused with both ways of making a sheet.
    for (const QString &name : {worksheetName, dialogName})
        if (parser.isSet(freeName) && parser.isSet(name))
            return failure(QStringLiteral("--libre et --%1 s'excluent").arg(name));
    command.freeMode = parser.isSet(freeName);
    // Still allowed with --worksheet, --no-correction and --libre, which are absent from the list
    // below. A sheet of one given system has no use for a count, a level or a series number.
    if (parser.isSet(ownSystemName)) {
        // The system stands in place of a series.
        for (const QString &name : {seedName, levelName, countName, dialogName})
            if (parser.isSet(name))
                return failure(QStringLiteral("--systeme et --%1 s'excluent").arg(name));
        OwnSystemReading reading = readOwnSystem(parser.value(ownSystemName).toStdString());
        if (!reading.system) {
            // The usage error puts its own final period.
            QString message = QString::fromStdString(reading.message);
            if (message.endsWith(QLatin1Char('.')))
                message.chop(1);
            return failure(message);
        }
        // The system is moved out, so reading must not be used after this.
        command.ownSystem = std::move(reading.system);
    }
    // The dialog does not count as --worksheet here: "--worksheet-dialog --count 5" is refused.
    for (const QString &name : {countName, noCorrectionName}) {
        if (parser.isSet(name) && !worksheet)
            return failure(QStringLiteral("--%1 ne s'emploie qu'avec --worksheet").arg(name));
    }
    if (parser.isSet(dialogName)) {
        command.action = CommandLine::Action::WorksheetDialog;
        return command;
    }
    // The action is still the default, Window, and the seed, level, free mode and system read
    // above go with it.
    if (!worksheet)
        return command;

    command.action = CommandLine::Action::Worksheet;
    command.worksheetFile = file;
    // Without --count, the default number of systems from CommandLine stays.
    if (parser.isSet(countName)) {
        const QString text = parser.value(countName);
        const std::optional<int> count = countFromText(text);
        if (!count)
            return failure(QStringLiteral("%1, pas %2").arg(countRange, quoted(text)));
        command.count = *count;
    }
    command.withCorrection = !parser.isSet(noCorrectionName);
    return command;
}

// Qt looks up its headings while it builds this text, so a translation has to be installed before
// the call. The options marked HiddenFromHelp are left out.
QString helpText(const QString &program)
{
    QCommandLineParser parser;
    describe(parser);
    parser.parse({program});
    return parser.helpText();
}

} // namespace trevane
