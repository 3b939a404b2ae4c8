// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program's command line, run with no display: what each command
// line prints, its exit status, and that a file already at the worksheet's
// path survives every failure whole.

#include "headless_environment.h"
#include "not_a_file.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The placeholder does not begin with "%PDF-", so a file can be told apart as untouched or
// replaced from its first bytes alone. It is also not empty, so a file that was truncated and then
// abandoned fails the comparison as well.
const QByteArray oldContents = "ancien contenu\n";

using trevane::test::withoutDisplay;

// The members are filled by position in runProgram(), so a new one goes at the end or every braced
// return there has to change.
struct Run {
    int status;
    QString out;
    QString err;
    // Kept beside the decoded text because a PDF holds binary bytes, which decoding as UTF-8 would
    // replace. isWholePdf() needs the bytes exactly as they were written.
    QByteArray rawOut; // a sheet written to the standard output
};

// prepare may give the program a working folder or another standard output.
Run runProgram(const QStringList &arguments,
               const std::function<void(QProcess &)> &prepare = {})
{
    QProcess program;
    program.setProcessEnvironment(withoutDisplay());
    // The hook runs after the environment is set and before the start, the only moment when a
    // working folder, an output file or a child modifier still takes effect.
    if (prepare)
        prepare(program);
    program.start(QStringLiteral(TREVANE_PROGRAM), arguments);
    // The limit is one minute. The wait also returns false when the program could not be started
    // at all, so a wrong path ends here too. qFatal() aborts the whole test run instead of failing
    // one row.
    if (!program.waitForFinished(60000))
        qFatal("trevane did not finish");
    // A crash leaves no meaningful exit code. The status -1 lies outside the 0 to 255 that a
    // process can return, so it matches no expected status and the calling test fails by its
    // ordinary comparison.
    if (program.exitStatus() != QProcess::NormalExit)
        return {-1, {}, QStringLiteral("crashed"), {}};
    // Read once into a variable because reading empties the channel: the same bytes serve both the
    // decoded text and rawOut. When prepare sends the output to a file instead, both stay empty.
    const QByteArray out = program.readAllStandardOutput();
    return {program.exitCode(), QString::fromUtf8(out),
            QString::fromUtf8(program.readAllStandardError()), out};
}

// Both ends are checked: the header must be the first bytes and the end marker the last, apart
// from trailing white space. A sheet cut short fails, and so does one with a message printed
// before or after it.
bool isWholePdf(const QByteArray &contents)
{
    return contents.startsWith("%PDF-") && contents.trimmed().endsWith("%%EOF");
}

// A file that cannot be opened gives an empty array. That equals neither oldContents nor anything
// starting with "%PDF-", so a sheet that vanished fails the callers' checks without a separate
// test for existence.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and calls init() before each test
// and each data row. A slot ending in _data supplies the rows of the slot it is named after. One
// object serves the whole run, so files made by one test are still in the folder for the next
// unless something removes or rewrites them.
class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void init();

    void commandLines_data();
    void commandLines();
    void randomSeedIsPrinted();
    void replacingKeepsModeAndOwner();
    void leavesAReadOnlySheetAlone();
    void leavesWhatIsNotAFileAlone_data();
    void leavesWhatIsNotAFileAlone();
    void standardOutput_data();
    void standardOutput();
    void fullStandardOutput();
    void terminalStandardOutput();
    void nameStartingWithADash();
    void verifierReadsTheStandardInput();
    void ownSystemSheet_data();
    void ownSystemSheet();

private:
    // Turns the placeholders of the data rows into this run's real paths, both in the arguments
    // and in the expected messages.
    QStringList expand(const QStringList &arguments) const;

    // One folder for the whole run, deleted with its contents when the test object is destroyed.
    // init() rewrites four files in it but does not empty it.
    QTemporaryDir folder_;
    // Holds oldContents at the start of each test. The commandLines() rows aim most sheets at it,
    // and it must come out either as a new PDF or byte for byte as it was.
    QString existing_;
    // Its name is 245 letters and ".pdf", 249 bytes in all. With the usual limit of 255 bytes for
    // a name, the file itself can exist while only 6 bytes are left for a longer name beside it.
    QString tooLong_;
    QString solution_;
    QString parallel_;
};

// Puts the four shared files back before each test and each row, so that a sheet written over
// existing_ by one row does not decide the result of the next. Truncating a file keeps its mode
// and owner, so a test that changes those must leave the file writable for the next call.
void CommandLineTest::init()
{
    QVERIFY(folder_.isValid());
    existing_ = folder_.filePath(QStringLiteral("existante.pdf"));
    // A name the file system holds, but with no room for the
    // temporary name beside it: the write fails after the file was found.
    tooLong_ = folder_.filePath(QString(245, QLatin1Char('f')) + QStringLiteral(".pdf"));
    // Opening with Truncate empties whatever the last test left, a whole PDF for instance, before
    // the short placeholder goes in.
    for (const QString &path : {existing_, tooLong_}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(oldContents), oldContents.size());
    }
    // A pupil's solution with one slip, and a system without one solution, for the checker.
    solution_ = folder_.filePath(QStringLiteral("solution.txt"));
    // The second equation of this system has twice the left side of the first, 2x+4y, but 5
    // instead of 6 on the right, so the two contradict each other.
    parallel_ = folder_.filePath(QStringLiteral("paralleles.txt"));
    const QByteArray texts[2] = {"# Léa, exercice 3\nx+14y=-57\n10x-10y=180\n\nx=-57-14y\n"
                                 "10(-57-14y)-10y=180\n-150y=750\ny=750:150\ny=-5\nx=13\n"
                                 "S={(13;-5)}\n",
                                 "x+2y=3\n2x+4y=5\nx=3-2y\n"};
    for (int i = 0; i < 2; ++i) {
        QFile file(i == 0 ? solution_ : parallel_);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(texts[i]), texts[i].size());
    }
}

// Rows are built before init() has run for the first test, when the paths are still empty. They
// therefore carry placeholders, and the paths are put in only once the test body runs. Text
// without a known placeholder passes unchanged, including a system written in braces such as
// {3x+5y=5 ; 3x-10y=11}.
QStringList CommandLineTest::expand(const QStringList &arguments) const
{
    QStringList expanded;
    // Taken by value because replace() changes the string in place, while the caller's list is
    // const.
    for (QString argument : arguments) {
        argument.replace(QStringLiteral("{existing}"), existing_);
        argument.replace(QStringLiteral("{too-long}"), tooLong_);
        argument.replace(QStringLiteral("{folder}"), folder_.path());
        argument.replace(QStringLiteral("{solution}"), solution_);
        argument.replace(QStringLiteral("{parallel}"), parallel_);
        expanded << argument;
    }
    return expanded;
}

// Each row fills the five columns in this order. In the rows here, status 2 goes with a request
// that is refused, such as a bad option, an unsolvable system or an unreadable solution file.
// Status 1 goes with a sheet that could not be written.
void CommandLineTest::commandLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");  // a part of standard output
    QTest::addColumn<QString>("err");  // a part of standard error
    // When false, the existing file must still hold oldContents to the byte. That applies to rows
    // which succeed without touching it, such as --version, as much as to refused ones.
    QTest::addColumn<bool>("replaced"); // the existing file holds a new sheet

    const QString existing = QStringLiteral("{existing}");
    const QString worksheet = QStringLiteral("--worksheet");
    // Puts the existing file in the way of the row: sheet({"--seed", "5"}) becomes --worksheet
    // {existing} --seed 5. A refused row built with it thus also proves that the refusal came
    // before anything was written.
    const auto sheet = [&](QStringList more) { return QStringList{worksheet, existing} + more; };
    const QString seedRange =
        QStringLiteral("--seed attend un nombre entier de 0 à 4294967295");
    const QString countRange = QStringLiteral("--count attend un nombre entier de 1 à 60");
    const QString fileMissing =
        QStringLiteral("--worksheet attend le nom du fichier PDF à écrire");

    QTest::newRow("version") << QStringList{"--version"} << 0
                             << QStringLiteral("Trevane " TREVANE_VERSION "\n") << QString()
                             << false;
    QTest::newRow("help") << QStringList{"--help"} << 0 << QStringLiteral("--no-correction")
                          << QString() << false;
    QTest::newRow("help, short") << QStringList{"-h"} << 0
                                 << QStringLiteral("Fiche sans le corrigé.") << QString() << false;
    // A count of 1 checks the singular "1 système" in the confirmation; the next row, without
    // --count, shows the default of 10 and the plural.
    QTest::newRow("sheet over an existing file")
        << sheet({"--seed", "5", "--count", "1"}) << 0
        << QStringLiteral("1 système, série 5, niveau 2, avec le corrigé") << QString() << true;
    // 4294967295 is 2^32 - 1, the largest seed accepted. The row "seed past 32 bits" tries the
    // next number and must be refused.
    QTest::newRow("sheet, no correction") << sheet({"--no-correction", "--seed", "4294967295"})
                                          << 0 << QStringLiteral("10 systèmes, série 4294967295, niveau 2, sans corrigé")
                                          << QString() << true;
    QTest::newRow("sheet at level 1") << sheet({"--seed", "5", "--niveau", "1"}) << 0
                                      << QStringLiteral("10 systèmes, série 5, niveau 1, avec le corrigé")
                                      << QString() << true;
    // No seed is given, so the number in the confirmation changes from run to run. The expected
    // text starts after it, at the comma.
    QTest::newRow("sheet at level 2, = form") << sheet({"--niveau=2"}) << 0
                                              << QStringLiteral(", niveau 2, avec le corrigé")
                                              << QString() << true;
    QTest::newRow("help names the level") << QStringList{"--help"} << 0
                                          << QStringLiteral("--niveau <N>") << QString() << false;

    QTest::newRow("help names the free mode") << QStringList{"--help"} << 0
                                              << QStringLiteral("--libre") << QString() << false;
    QTest::newRow("help names the teacher's system")
        << QStringList{"--help"} << 0 << QStringLiteral("--systeme <SYSTÈME>") << QString() << false;
    // Refused before any window opens: no display is needed to say why.
    QTest::newRow("a system with no solution")
        << QStringList{"--systeme", "x+y=1 ; 2x+2y=5"} << 2 << QString()
        << QStringLiteral("trevane : Ce système n'a pas de solution : ses deux équations se "
                          "contredisent.\n")
        << false;
    // Twice x+y=1 is 2x+2y=2, the very equation given second, so every point of the line is a
    // solution. With 5 on the right, as in the row before, there is none. Adding --libre does not
    // get round the refusal.
    QTest::newRow("a system with infinitely many solutions")
        << QStringList{"--libre", "--systeme", "x+y=1 ; 2x+2y=2"} << 2 << QString()
        << QStringLiteral("Ce système a une infinité de solutions") << false;
    QTest::newRow("--libre with a sheet") << sheet({"--libre"}) << 2 << QString()
                                          << QStringLiteral("--libre et --worksheet s'excluent")
                                          << false;

    QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << QString()
                                    << QStringLiteral("option inconnue « --bogus »") << false;
    QTest::newRow("unknown short option") << sheet({"-x"}) << 2 << QString()
                                          << QStringLiteral("option inconnue « -x »") << false;
    QTest::newRow("stray argument") << QStringList{"fiche.pdf"} << 2 << QString()
                                    << QStringLiteral("argument inattendu « fiche.pdf »") << false;
    QTest::newRow("no file name") << QStringList{worksheet} << 2 << QString() << fileMissing
                                  << false;
    // The option that follows --worksheet is not swallowed as its file name; the message is the
    // same as when nothing follows. nameStartingWithADash() covers the opposite case, where -x.pdf
    // is accepted as a name.
    QTest::newRow("option taken for the file name")
        << QStringList{worksheet, "--count", "5"} << 2 << QString() << fileMissing << false;
    // 0 and 61 are the nearest numbers outside the accepted 1 to 60. These two rows also require
    // the refused value to be quoted back in the message.
    QTest::newRow("count 0") << sheet({"--count", "0"}) << 2 << QString()
                             << countRange + QStringLiteral(", pas « 0 »") << false;
    QTest::newRow("count 61") << sheet({"--count", "61"}) << 2 << QString()
                              << countRange + QStringLiteral(", pas « 61 »") << false;
    QTest::newRow("count in words") << sheet({"--count", "dix"}) << 2 << QString()
                                    << countRange << false;
    // A leading blank or a plus sign is accepted by many number parsers, strtoul among them. These
    // two rows keep the option to plain digits.
    QTest::newRow("count with a blank") << sheet({"--count", " 5"}) << 2 << QString()
                                        << countRange << false;
    QTest::newRow("count with a sign") << sheet({"--count", "+5"}) << 2 << QString()
                                       << countRange << false;
    QTest::newRow("count missing") << sheet({"--count"}) << 2 << QString() << countRange
                                   << false;
    QTest::newRow("seed past 32 bits") << sheet({"--seed", "4294967296"}) << 2 << QString()
                                       << seedRange + QStringLiteral(", pas « 4294967296 »")
                                       << false;
    // The = form keeps the value in the same argument as the option, so what is tested is the
    // number -1 and not a separate argument beginning with a dash.
    QTest::newRow("seed negative") << sheet({"--seed=-1"}) << 2 << QString() << seedRange
                                   << false;
    QTest::newRow("seed in hexadecimal") << sheet({"--seed", "0x10"}) << 2 << QString()
                                         << seedRange << false;
    QTest::newRow("seed with a decimal point") << sheet({"--seed", "4.5"}) << 2 << QString()
                                               << seedRange << false;
    // An empty value after the equals sign gives the same message as a missing one, and is not
    // read as 0 or as a request for a random seed.
    QTest::newRow("seed empty") << sheet({"--seed="}) << 2 << QString() << seedRange << false;
    QTest::newRow("seed missing") << QStringList{"--seed"} << 2 << QString() << seedRange
                                  << false;
    const QString levelRange = QStringLiteral("--niveau attend 1 ou 2");
    QTest::newRow("level 0") << sheet({"--niveau", "0"}) << 2 << QString()
                             << levelRange + QStringLiteral(", pas « 0 »") << false;
    QTest::newRow("level 3") << sheet({"--niveau", "3"}) << 2 << QString()
                             << levelRange + QStringLiteral(", pas « 3 »") << false;
    QTest::newRow("level with a sign") << sheet({"--niveau", "+1"}) << 2 << QString()
                                       << levelRange + QStringLiteral(", pas « +1 »") << false;
    QTest::newRow("level in words") << QStringList{"--niveau", "facile"} << 2 << QString()
                                    << levelRange << false;
    QTest::newRow("level missing") << QStringList{"--niveau"} << 2 << QString() << levelRange
                                   << false;
    QTest::newRow("level twice") << sheet({"--niveau", "1", "--niveau", "2"}) << 2 << QString()
                                 << QStringLiteral("option « --niveau » donnée deux fois")
                                 << false;
    // A wrong value is refused even when no sheet is asked for, before a window would open; the
    // program runs here without a display.
    QTest::newRow("window with a wrong seed") << QStringList{"--seed", "abc"} << 2 << QString()
                                              << seedRange << false;
    QTest::newRow("count without a sheet") << QStringList{"--count", "5"} << 2 << QString()
                                           << QStringLiteral("--count ne s'emploie qu'avec --worksheet")
                                           << false;
    QTest::newRow("no correction without a sheet")
        << QStringList{"--no-correction"} << 2 << QString()
        << QStringLiteral("--no-correction ne s'emploie qu'avec --worksheet") << false;
    // An option given twice is refused, even with the same value.
    QTest::newRow("seed twice") << QStringList{"--seed", "42", "--seed", "43"} << 2 << QString()
                                << QStringLiteral("option « --seed » donnée deux fois")
                                << false;
    // Mixes the two ways of writing an option, so the repetition has to be noticed by the option's
    // name and not by comparing whole arguments.
    QTest::newRow("seed twice, same value, = form")
        << sheet({"--seed=7", "--seed", "7"}) << 2 << QString()
        << QStringLiteral("option « --seed » donnée deux fois") << false;
    // The second name differs from the first. Neither file may be written: the existing one is
    // checked, and status 2 is required.
    QTest::newRow("worksheet twice") << sheet({worksheet, "{folder}/autre.pdf"}) << 2
                                     << QString()
                                     << QStringLiteral("option « --worksheet » donnée deux fois")
                                     << false;
    QTest::newRow("count twice") << sheet({"--count", "3", "--count", "3"}) << 2 << QString()
                                 << QStringLiteral("option « --count » donnée deux fois")
                                 << false;
    QTest::newRow("flag twice") << sheet({"--no-correction", "--no-correction"}) << 2
                                << QString()
                                << QStringLiteral("option « --no-correction » donnée deux fois")
                                << false;
    // -h and --help count as one option given twice, reported under the long name.
    QTest::newRow("help, short and long") << QStringList{"-h", "--help"} << 2 << QString()
                                          << QStringLiteral("option « --help » donnée deux fois")
                                          << false;
    QTest::newRow("sheet and dialog") << sheet({"--worksheet-dialog"}) << 2 << QString()
                                      << QStringLiteral("s'excluent") << false;

    const QString verifier = QStringLiteral("--verifier");
    QTest::newRow("verifier")
        << QStringList{verifier, "{solution}"} << 0
        << QStringLiteral("1 juste\n2 juste\n3 juste\n4 faux signe-diviseur : Pour trouver y à "
                          "partir de la ligne 3, on divise par le coefficient de y, « -150 », avec son "
                          "signe « - ».\n5 juste\n6 juste\n7 juste\nrésolu\n")
        << QString() << false;
    // The file comes before the option here, so the order of the two must not matter. Only the
    // closing lines of the JSON are compared.
    QTest::newRow("verifier, json") << QStringList{"{solution}", verifier, "--json"} << 0
                                    << QStringLiteral("  \"outcome\": \"résolu\"\n}\n")
                                    << QString() << false;
    QTest::newRow("help names the verifier") << QStringList{"--help"} << 0
                                             << QStringLiteral("--verifier") << QString() << false;
    // Here the file can be read but its system has no single solution, so there is nothing to
    // check the steps against. This is refused with status 2, unlike a wrong step.
    QTest::newRow("verifier, no single solution")
        << QStringList{verifier, "{parallel}"} << 2 << QString()
        << QStringLiteral("Ce système n'a pas une seule solution") << false;
    QTest::newRow("verifier, no such file")
        << QStringList{verifier, "{folder}/absent.txt"} << 2 << QString()
        << QStringLiteral("je ne peux pas lire le fichier « {folder}/absent.txt »") << false;
    QTest::newRow("verifier, two files") << QStringList{verifier, "{solution}", "{parallel}"} << 2
                                         << QString() << QStringLiteral("argument inattendu")
                                         << false;
    QTest::newRow("json without verifier") << QStringList{"--json"} << 2 << QString()
                                           << QStringLiteral("--json ne s'emploie qu'avec --verifier")
                                           << false;
    QTest::newRow("verifier and sheet") << sheet({verifier}) << 2 << QString()
                                        << QStringLiteral("--verifier et --worksheet s'excluent")
                                        << false;

    const QString own = QStringLiteral("--systeme");
    // The system is passed in braces and confirmed without them, so the program has to strip them.
    // expand() leaves these braces alone since they hold no placeholder.
    QTest::newRow("own system, integer solution")
        << sheet({own, "{x+14y=-57 ; 10x-10y=180}"}) << 0
        << QStringLiteral("le système x+14y=-57 ; 10x-10y=180, avec le corrigé") << QString() << true;
    // A line break separates the equations as well as a semicolon does, and the confirmation shows
    // them joined with " ; ". Subtracting the first from the second gives -15y=6, so y=-2/5 and
    // x=7/3.
    QTest::newRow("own system, fractional solution, two lines")
        << sheet({own, "3x+5y=5\n3x-10y=11", "--no-correction"}) << 0
        << QStringLiteral("le système 3x+5y=5 ; 3x-10y=11, sans corrigé") << QString() << true;
    QTest::newRow("own system without a solution") << sheet({own, "x+y=2 ; 2x+2y=5"}) << 2 << QString()
        << QStringLiteral("trevane : Ce système n'a pas de solution : "
                          "ses deux équations se contredisent.\n")
        << false;
    QTest::newRow("own system with infinitely many") << sheet({own, "x+y=2 ; 3x+3y=6"}) << 2 << QString()
        << QStringLiteral("Ce système a une infinité de solutions") << false;
    QTest::newRow("own system unreadable") << sheet({own, "x+y=2 ; 3x+"}) << 2 << QString()
        << QStringLiteral("trevane : Je ne sais pas lire") << false;
    QTest::newRow("own system, one equation") << sheet({own, "x+y=2"}) << 2 << QString()
        << QStringLiteral("Il faut les deux équations du système") << false;
    // A given system leaves nothing to draw at random or to count, so --seed and --count are
    // refused beside it instead of being ignored.
    QTest::newRow("own system and a seed") << sheet({own, "x+y=2 ; x-y=0", "--seed", "4"}) << 2
        << QString() << QStringLiteral("--systeme et --seed s'excluent") << false;
    QTest::newRow("own system and a count") << sheet({own, "x+y=2 ; x-y=0", "--count", "4"}) << 2
        << QString() << QStringLiteral("--systeme et --count s'excluent") << false;
    QTest::newRow("own system and the verifier") << QStringList{own, "x+y=2 ; x-y=0", verifier} << 2
        << QString() << QStringLiteral("--verifier et --systeme s'excluent") << false;

    // From here the command lines are valid and it is the writing that fails, hence status 1. The
    // message must name the path and give the reason.
    QTest::newRow("missing folder")
        << QStringList{worksheet, "{folder}/ailleurs/fiche.pdf"} << 1 << QString()
        << QStringLiteral("Impossible d'écrire la fiche « {folder}/ailleurs/fiche.pdf » : "
                          "le dossier n'existe pas\n")
        << false;
    QTest::newRow("a folder in the way") << QStringList{worksheet, "{folder}"} << 1 << QString()
                                         << QStringLiteral("« {folder} » : c'est un dossier")
                                         << false;
    // The target exists and could be opened, yet the write must fail without truncating it.
    // commandLines() checks this file's contents after each row, whichever file the row names.
    QTest::newRow("no room beside an existing file")
        << QStringList{worksheet, "{too-long}"} << 1 << QString()
        << QStringLiteral("« {too-long} » : le nom du fichier est trop long") << false;
    // /proc exists but the kernel lets nobody create a file in it, root included, so the row holds
    // for whichever account runs the tests.
    QTest::newRow("a folder that holds no files")
        << QStringList{worksheet, "/proc/fiche.pdf"} << 1 << QString()
        << QStringLiteral("« /proc/fiche.pdf » : le dossier « /proc » existe mais ne peut pas "
                          "recevoir de fichiers\n")
        << false;
    // The name as it is on disk, not a line break or a colour on the terminal.
    QTest::newRow("control characters in the name")
        << QStringList{worksheet, "{folder}/ailleurs\n\x1b[31m/fiche.pdf"} << 1 << QString()
        << QStringLiteral("« {folder}/ailleurs\\n\\x1B[31m/fiche.pdf » : le dossier n'existe pas\n")
        << false;
    // A tab is a legal character in a file name, so the sheet is written and only the printed name
    // is escaped. The flag stays false because the sheet goes to another file than existing_.
    QTest::newRow("control characters in a written name")
        << QStringList{worksheet, "{folder}/a\tb.pdf", "--count", "1"} << 0
        << QStringLiteral("Fiche écrite dans « {folder}/a\\tb.pdf » : 1 système") << QString()
        << false;
}

// Runs one row and checks its status, both output streams and both files that were there before. A
// success must leave standard error completely empty, so a stray warning from a library fails the
// row too.
void CommandLineTest::commandLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(bool, replaced);
    // expand() works on lists, so each expected text goes in as a list of one and comes out as its
    // first element. An empty text is contained in any output and asks for nothing.
    out = expand({out}).constFirst();
    err = expand({err}).constFirst();

    const Run run = runProgram(expand(arguments));
    QCOMPARE(run.status, status);
    // The branch follows the expected status, which the comparison above has already shown to be
    // the real one.
    if (status == 0) {
        QVERIFY2(run.out.contains(out), qPrintable(run.out));
        QCOMPARE(run.err, QString());
    } else {
        // One clear message on standard error, nothing on standard output.
        QVERIFY2(run.err.startsWith(QStringLiteral("trevane : ")), qPrintable(run.err));
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
        QCOMPARE(run.out, QString());
    }
    // Checked on each row, not just the one that names this file, and in full: an attempt that
    // emptied the file before failing would be caught.
    QCOMPARE(contentsOf(tooLong_), oldContents);
    if (replaced)
        QVERIFY(contentsOf(existing_).startsWith("%PDF-"));
    else
        QCOMPARE(contentsOf(existing_), oldContents);
}

// Without --seed the sheet gets a seed of its own, printed on it and on the
// standard output, with which the same sheet can be made again.
void CommandLineTest::randomSeedIsPrinted()
{
    // A new name, so this also covers a sheet written where no file stood before.
    const QString first = folder_.filePath(QStringLiteral("premiere.pdf"));
    const Run run = runProgram({QStringLiteral("--worksheet"), first, QStringLiteral("--count"),
                                QStringLiteral("3")});
    QCOMPARE(run.status, 0);
    // The seed is taken from the confirmation on standard output, then looked for on the page and
    // used again, so all three places must agree on one number.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("série (\\d+)")).match(run.out);
    QVERIFY2(match.hasMatch(), qPrintable(run.out));
    const QString seed = match.captured(1);

    // Compares what can be read on the pages and not the files' bytes, which may differ between
    // two equal sheets, for instance by a creation date. The final "-" makes pdftotext write to
    // its standard output.
    const auto text = [](const QString &pdf) {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral(TREVANE_PDFTOTEXT), {QStringLiteral("-layout"), pdf,
                                                            QStringLiteral("-")});
        pdftotext.waitForFinished(60000);
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    };
    const QString printed = text(first);
    // The number of pages after "page 1/" is left open, as it depends on the layout and not on the
    // seed.
    QVERIFY2(printed.contains(QStringLiteral("Série %1, niveau 2 · page 1/").arg(seed)),
             qPrintable(printed));

    // The count must be repeated along with the seed: the seed alone would give a sheet of the
    // default 10 systems instead of 3.
    const QString again = folder_.filePath(QStringLiteral("encore.pdf"));
    QCOMPARE(runProgram({QStringLiteral("--worksheet"), again, QStringLiteral("--count"),
                         QStringLiteral("3"), QStringLiteral("--seed"), seed})
                 .status,
             0);
    QCOMPARE(text(again), printed);
}

// A teacher's sheet given to another account keeps its owner, group and mode
// when the administrator makes it again.
void CommandLineTest::replacingKeepsModeAndOwner()
{
    const QByteArray path = QFile::encodeName(existing_);
    uid_t owner = ::geteuid();
    gid_t group = ::getegid();
    // Only root can give a file to another account, so the change of owner is really tested under
    // root alone. For an ordinary user the expected owner and group are the runner's own, and the
    // mode is the part that can fail.
    if (::geteuid() == 0) {
        const passwd *account = ::getpwnam("nobody");
        QVERIFY(account);
        owner = account->pw_uid;
        group = account->pw_gid;
        QCOMPARE(::chown(path.constData(), owner, group), 0);
    }
    // 0640 differs from the 0644 that a new file gets under the common umask 022, so a sheet
    // written as a new file without copying the old mode would show.
    QCOMPARE(::chmod(path.constData(), 0640), 0);

    const Run run = runProgram({QStringLiteral("--worksheet"), existing_,
                                QStringLiteral("--count"), QStringLiteral("1")});
    QCOMPARE(run.status, 0);
    QVERIFY(contentsOf(existing_).startsWith("%PDF-"));
    struct stat now {};
    QCOMPARE(::stat(path.constData(), &now), 0);
    // The mask drops the file type bits from st_mode and keeps the permissions together with the
    // set-user, set-group and sticky bits, so an added special bit fails too.
    QCOMPARE(now.st_mode & 07777, mode_t(0640));
    QCOMPARE(now.st_uid, owner);
    QCOMPARE(now.st_gid, group);
}

// A sheet nobody may write is not replaced, not even by root.
void CommandLineTest::leavesAReadOnlySheetAlone()
{
    const QByteArray path = QFile::encodeName(existing_);
    // Removes write permission for everybody. Root's own open would still succeed on such a file,
    // so under root the refusal can only come from the program looking at the mode itself.
    QCOMPARE(::chmod(path.constData(), 0444), 0);
    const Run run = runProgram({QStringLiteral("--worksheet"), existing_});
    // Replacing a file by renaming another over it needs write permission on the folder, not on
    // the file, so a read-only mode alone would not stop such a replacement.
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, QStringLiteral("trevane : Impossible d'écrire la fiche « %1 » : "
                                     "le fichier est en lecture seule\n")
                          .arg(existing_));
    QCOMPARE(contentsOf(existing_), oldContents);
    struct stat now {};
    QCOMPARE(::stat(path.constData(), &now), 0);
    QCOMPARE(now.st_mode & 07777, mode_t(0444));
    // Makes the file writable again for init(), which opens the same file before the next test.
    // Without this an ordinary user's open would fail there.
    QCOMPARE(::chmod(path.constData(), 0644), 0);
}

void CommandLineTest::leavesWhatIsNotAFileAlone_data()
{
    using trevane::test::NotAFile;
    // The kind of object goes through the data table as an int, and the test body casts it back to
    // the enum.
    trevane::test::addNotAFileRows({{"null device", NotAFile::NullDevice},
                                    {"full device", NotAFile::FullDevice},
                                    {"link to a device", NotAFile::LinkToADevice},
                                    {"dangling link", NotAFile::DanglingLink}});
}

// As root, a device node named for the sheet would have become a plain file
// until the next reboot: it stays what it is, and the teacher is told why.
void CommandLineTest::leavesWhatIsNotAFileAlone()
{
    QFETCH(int, thing);
    const auto notAFile = trevane::test::NotAFile(thing);
    if (trevane::test::needsRoot(notAFile) && ::geteuid() != 0)
        QSKIP("only root may make a device node");
    const QString name = folder_.filePath(QStringLiteral("fiche.pdf"));
    const QByteArray path = QFile::encodeName(name);
    // The folder outlives each row, and a row that failed returned before its cleanup at the end.
    // The results are ignored because these names are usually absent.
    for (const QString &earlier : {QStringLiteral("fiche.pdf"), QStringLiteral("nul")})
        QFile::remove(folder_.filePath(earlier));
    int socketFd = -1;
    QVERIFY(trevane::test::makeNotAFile(notAFile, QDir(folder_.path()), QStringLiteral("fiche.pdf"),
                                        &socketFd));
    // lstat() describes the link itself, where stat() would follow it: it would report the device
    // behind one link and fail on the dangling one.
    struct stat before {};
    QCOMPARE(::lstat(path.constData(), &before), 0);

    const Run run = runProgram({QStringLiteral("--worksheet"), name});
    QCOMPARE(run.status, 1);
    // Both texts are passed in one arg() call, so a percent sign followed by a digit in the path
    // would not be taken for a place marker.
    QCOMPARE(run.err, QStringLiteral("trevane : Impossible d'écrire la fiche « %1 » : %2\n")
                          .arg(name, trevane::test::refusal(notAFile)));
    QCOMPARE(run.out, QString());
    struct stat after {};
    QCOMPARE(::lstat(path.constData(), &after), 0);
    // Type and mode, inode and device number must all be the same. The inode catches an object
    // deleted and made again under the same name, even if it looks identical.
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_rdev, before.st_rdev);
    // Opening a dangling link for writing creates the file it points to, so a new file in the
    // folder would betray that a link had been followed.
    QVERIFY(!QFileInfo::exists(folder_.filePath(QStringLiteral("absente.pdf"))));
    // System is needed to list device nodes and broken links, and Hidden to list names starting
    // with a dot; a plain listing would miss leftovers of those kinds.
    const QStringList left = QDir(folder_.path()).entryList(QDir::AllEntries | QDir::System
                                                            | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &entry : left) {
        // A name that extends the sheet's own with a dot and a suffix would be a temporary file
        // forgotten after the refusal.
        QVERIFY2(!entry.startsWith(QStringLiteral("fiche.pdf.")), qPrintable(entry));
        // Everything except the two old sheets is deleted so that the next row starts from a bare
        // folder. That includes the two solution texts, which init() writes again.
        if (entry != QFileInfo(existing_).fileName() && entry != QFileInfo(tooLong_).fileName())
            QVERIFY(QFile::remove(folder_.filePath(entry)));
    }
}

void CommandLineTest::standardOutput_data()
{
    QTest::addColumn<QString>("name");
    // The dash and the device path must behave alike: both mean the program's standard output,
    // which is a pipe to this test.
    QTest::newRow("-") << QStringLiteral("-");
    QTest::newRow("/dev/stdout") << QStringLiteral("/dev/stdout");
}

// A sheet piped into another program: the sheet alone on the standard
// output, the confirmation on the standard error.
void CommandLineTest::standardOutput()
{
    QFETCH(QString, name);
    const Run run = runProgram({QStringLiteral("--worksheet"), name, QStringLiteral("--count"),
                                QStringLiteral("2"), QStringLiteral("--seed"),
                                QStringLiteral("9")});
    QCOMPARE(run.status, 0);
    // Checked on the raw bytes. The confirmation moves to standard error here, so unlike the
    // successes in commandLines() this one must leave text there.
    QVERIFY(isWholePdf(run.rawOut));
    QCOMPARE(run.err, QStringLiteral("Fiche écrite sur la sortie standard : 2 systèmes, série 9, "
                                     "niveau 2, avec le corrigé.\n"));
}

// A standard output that takes nothing (a full disk, here the device that
// is always full) is a failure, never « Fiche écrite ».
void CommandLineTest::fullStandardOutput()
{
    QString full = QStringLiteral("/dev/full");
    if (::geteuid() == 0) {
        // Root's own, in the scratch folder: /dev is left out of it.
        full = folder_.filePath(QStringLiteral("plein"));
        // The type, major and minor numbers make a second node for the same always-full device.
        // Should the program ever replace its output by a plain file, only this node is lost and
        // not the system's.
        QCOMPARE(::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0666, makedev(1, 7)), 0);
    } else if (!QFileInfo(full).isWritable()) {
        // An ordinary user cannot create a node, so the system's own is used when it is there and
        // writable; otherwise the test is skipped, not failed.
        QSKIP("no /dev/full here");
    }
    // "-" is the sheet's name and the device is put behind the standard output, so the failure
    // shows up while writing and not while looking at a path.
    const Run run = runProgram({QStringLiteral("--worksheet"), QStringLiteral("-")},
                               [&](QProcess &program) { program.setStandardOutputFile(full); });
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, QStringLiteral("trevane : Impossible d'écrire la fiche sur la sortie "
                                     "standard : le disque est plein\n"));
    struct stat now {};
    QCOMPARE(::lstat(QFile::encodeName(full).constData(), &now), 0);
    // Whichever node was used must still be a character device and not a plain file holding a
    // sheet.
    QVERIFY(S_ISCHR(now.st_mode));
}

// A PDF is no text for a terminal: refused, the terminal left clean.
void CommandLineTest::terminalStandardOutput()
{
    // A pseudo-terminal stands in for a real one, so the test also works where none is attached,
    // as on a build server. O_NOCTTY keeps it from becoming the controlling terminal of the test
    // process.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    QCOMPARE(::grantpt(master), 0);
    // The other end can be opened only after it has been unlocked, so grantpt() and unlockpt()
    // come before ptsname() and open().
    QCOMPARE(::unlockpt(master), 0);
    // ptsname() returns a pointer to a static buffer; the QByteArray keeps a copy that later calls
    // cannot change.
    const QByteArray terminal = ::ptsname(master);
    const int fd = ::open(terminal.constData(), O_RDWR | O_NOCTTY);
    QVERIFY(fd >= 0);
    const Run run = runProgram({QStringLiteral("--worksheet"), QStringLiteral("-")},
                               [&](QProcess &program) {
                                   // This runs in the child after QProcess has connected its own
                                   // pipes and just before the program starts, so the terminal
                                   // replaces the pipe on descriptor 1. Only calls allowed between
                                   // fork and exec may be made here, and dup2() is one. Standard
                                   // error stays on its pipe, where the message is read.
                                   program.setChildProcessModifier([fd] { ::dup2(fd, 1); });
                               });
    ::close(fd);
    ::close(master);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, QStringLiteral("trevane : Impossible d'écrire la fiche sur la sortie "
                                     "standard : la sortie standard est un terminal : "
                                     "envoyez-la dans un fichier ou un programme\n"));
}

// "-x.pdf" is a file's name, not an option, and not the standard output.
void CommandLineTest::nameStartingWithADash()
{
    // The bare name is needed: a full path would start with a slash and no longer look like an
    // option.
    const Run run = runProgram({QStringLiteral("--worksheet"), QStringLiteral("-x.pdf"),
                                QStringLiteral("--count"), QStringLiteral("1")},
                               [&](QProcess &program) {
                                   // A relative name is resolved from the program's working
                                   // folder, so the sheet lands in the temporary folder and not
                                   // where the tests were launched.
                                   program.setWorkingDirectory(folder_.path());
                               });
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.startsWith(QStringLiteral("Fiche écrite dans « -x.pdf » : 1 système")),
             qPrintable(run.out));
    QVERIFY(isWholePdf(contentsOf(folder_.filePath(QStringLiteral("-x.pdf")))));
}

// With no file the checker reads its input from the standard input, with no display.
void CommandLineTest::verifierReadsTheStandardInput()
{
    // Driven by hand because runProgram() offers the process only before it starts, while this
    // input is written after the start.
    QProcess program;
    program.setProcessEnvironment(withoutDisplay());
    program.start(QStringLiteral(TREVANE_PROGRAM), {QStringLiteral("--verifier")});
    QVERIFY(program.waitForStarted());
    // The first two lines are the system and the other two are steps. Twice the first equation
    // plus three times the second gives 19x=38. From there x=2, so 2x=4 is true as well, but no
    // solution is stated, hence "non résolu".
    program.write("2x+3y=7\n5x-2y=8\n19x=38\n2x=4\n");
    // Marks the end of the input. Without it a program that reads to the end would go on waiting
    // until the time limit.
    program.closeWriteChannel();
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()),
             QStringLiteral("1 juste\n2 juste\nnon résolu\n"));
}

// The sheet of the teacher's system: its one system on the pupil's page, its
// correction with the drawing beside the solution, whole or fractional.
void CommandLineTest::ownSystemSheet_data()
{
    QTest::addColumn<QString>("system");
    // Each text is searched after the end of the one before, so the list fixes their order on the
    // page; other text may stand between them.
    QTest::addColumn<QStringList>("correction"); // what the correction page reads, in order
    // Written with spaces around the semicolon, unlike the couple in the correction, so the
    // solution's text cannot be mistaken for the label on the drawing.
    QTest::addColumn<QString>("point");          // the drawing's point

    // x stands alone in the first equation, so the steps substitute it: 10(-57-14y)-10y=180
    // becomes -150y=750. That gives y=-5 and then x=-57+70=13, which is why y is expected before
    // x.
    QTest::newRow("integer solution, guided")
        << QStringLiteral("x+14y=-57 ; 10x-10y=180")
        << QStringList{"x=-57-14y", "10(-57-14y)-10y=180", "y=-5", "x=13",
                       "Le système a pour solution le couple :", "(13;-5)"}
        << QStringLiteral("(13 ; -5)");
    // Here the row lists only the closing sentence and the couple (7/3;-2/5), with no steps in
    // between. The system is given in braces, as the program also accepts it.
    QTest::newRow("fractional solution")
        << QStringLiteral("{3x+5y=5 ; 3x-10y=11}")
        << QStringList{"Le système a pour solution le couple :", "(7/3;-2/5)"}
        << QStringLiteral("(7/3 ; -2/5)");
}

void CommandLineTest::ownSystemSheet()
{
    QFETCH(QString, system);
    QFETCH(QStringList, correction);
    QFETCH(QString, point);
    const QString pdf = folder_.filePath(QStringLiteral("propre.pdf"));
    const Run run = runProgram({QStringLiteral("--worksheet"), pdf, QStringLiteral("--systeme"), system});
    QCOMPARE(run.status, 0);

    // Giving the same number as first and last page extracts one page, so a text found on the
    // correction cannot be credited to the pupil's page.
    const auto textOf = [&](int page) {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral(TREVANE_PDFTOTEXT),
                        {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                         pdf, QStringLiteral("-")});
        pdftotext.waitForFinished(60000);
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    };
    const QString pupils = textOf(1);
    const QString answers = textOf(2);
    QVERIFY2(pupils.contains(QStringLiteral("Système 1")), qPrintable(pupils));
    // The pupil's part and the correction each number their own pages, so the second page of the
    // PDF also reads 1/1.
    QVERIFY2(pupils.contains(QStringLiteral("Système de l'enseignant · page 1/1")), qPrintable(pupils));
    // The label of the solution's point on this page would give the pupil the answer.
    QVERIFY2(!pupils.contains(point), qPrintable(pupils));
    qsizetype at = 0;
    for (const QString &line : correction) {
        const qsizetype found = answers.indexOf(line, at);
        QVERIFY2(found >= 0, qPrintable(QStringLiteral("« %1 » not after %2 in:\n%3").arg(line).arg(at).arg(answers)));
        // Moves past the whole match, so two equal or overlapping texts would need two separate
        // places on the page.
        at = found + line.size();
    }
    QVERIFY2(answers.contains(point), qPrintable(answers));
    QVERIFY2(answers.contains(QStringLiteral("Système de l'enseignant · corrigé · page 1/1")), qPrintable(answers));

    // Rendered, the correction's page holds both lines' colours, the pupil's page neither.
    QProcess pdftoppm;
    // At 50 dots per inch the images are small and quick to scan, yet the lines keep their colour.
    // pdftoppm adds the page number to the given prefix, which makes page-1.png and page-2.png for
    // a sheet of two pages.
    pdftoppm.start(QStringLiteral(TREVANE_PDFTOPPM),
                   {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"), pdf,
                    folder_.filePath(QStringLiteral("page"))});
    QVERIFY(pdftoppm.waitForFinished(60000));
    QCOMPARE(pdftoppm.exitCode(), 0);
    // True at the first pixel whose red, green and blue each differ by less than 40 from the
    // colour, which allows for edges blended with the paper. For the blue 1f4e9c red may go up to
    // 70, so white at 255 does not match, and black fails on green, 78 away.
    const auto inked = [](const QImage &image, QRgb colour) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (std::abs(qRed(p) - qRed(colour)) < 40 && std::abs(qGreen(p) - qGreen(colour)) < 40
                    && std::abs(qBlue(p) - qBlue(colour)) < 40)
                    return true;
            }
        return false;
    };
    const QImage first(folder_.filePath(QStringLiteral("page-1.png")));
    const QImage second(folder_.filePath(QStringLiteral("page-2.png")));
    // Must come before the colour checks: an image that failed to load has no pixels, so inked()
    // would return false and the pupil's page would pass without having been looked at.
    QVERIFY(!first.isNull() && !second.isNull());
    // One blue and one reddish colour. Their red values, 31 and 176, are too far apart for one
    // pixel to match both, so each line has to be found by itself.
    for (const QRgb colour : {qRgb(0x1f, 0x4e, 0x9c), qRgb(0xb0, 0x3a, 0x12)}) {
        QVERIFY(!inked(first, colour));
        QVERIFY(inked(second, colour));
    }
}

// Starts the tests with a QCoreApplication, which needs no display, like the program under test.
// QImage still works, as it does not depend on a window system. The moc file is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
