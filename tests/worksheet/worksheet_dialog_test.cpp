// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The worksheet dialog driven as a teacher drives it, with the save dialog
// and the viewer stood in for.

#include "system/generator.h"
#include "system/series.h"
#include "worksheet.h"
#include "worksheet_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The option -layout keeps the words of a line together as they stand on the page, and the final
// "-" sends the text to standard output. If the tool fails the result is empty, so the tests look
// first for something that must be there.
QString textOf(const QString &pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral(TREVANE_PDFTOTEXT), {QStringLiteral("-layout"), pdf,
                                                        QStringLiteral("-")});
    pdftotext.waitForFinished(60000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

} // namespace

// Each test gets a fresh dialog from init(), while the folder and chosen_ last from one test to
// the next. A test that saves must therefore set chosen_ itself.
class WorksheetDialogTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void savesTheChosenSheetAndOpensIt();
    void savesASheetAtTheChosenLevel();
    void opensAtTheCommandLinesLevel();
    void keepsTheDialogWhenTheSheetCannotBeWritten();
    void cancellingTheSaveWritesNothing();
    void refusesASeedOutOfRange();
    void drawsANewSeed();
    void viewerOutputGoesNowhere();

private:
    // Looks a control up by its object name, which must match the one the dialog gives it. A
    // missing control or one of another type ends the program, so callers need not check for null.
    template <typename T>
    T *control(const char *name)
    {
        T *found = dialog_->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    std::unique_ptr<trevane::WorksheetDialog> dialog_;
    QTemporaryDir folder_;
    QString chosen_;          // what the stand-in save dialog answers
    QString suggested_;
    QList<QUrl> opened_;
    QStringList messages_;
};

void WorksheetDialogTest::init()
{
    QVERIFY(folder_.isValid());
    opened_.clear();
    messages_.clear();
    dialog_ = std::make_unique<trevane::WorksheetDialog>(1234);
    dialog_->setFileChooser([this](QWidget *, const QString &suggested) {
        suggested_ = suggested;
        return chosen_;
    });
    dialog_->setOpener([this](const QUrl &file) { opened_ << file; });
    dialog_->setMessageSink([this](const QString &text) { messages_ << text; });
    dialog_->show();
    // Visibility checks and simulated keys need a window that is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
}

void WorksheetDialogTest::savesTheChosenSheetAndOpensIt()
{
    QCOMPARE(control<QLineEdit>("seed")->text(), QStringLiteral("1234"));
    QCOMPARE(control<QSpinBox>("count")->value(), trevane::defaultSystemCount);
    // No answers unless the teacher asks for them.
    QVERIFY(!control<QCheckBox>("correction")->isChecked());

    QLineEdit *seed = control<QLineEdit>("seed");
    // Selected first so that the typing replaces the 1234 already there instead of being added to
    // it.
    seed->selectAll();
    QTest::keyClicks(seed, QStringLiteral("7"));
    QSpinBox *count = control<QSpinBox>("count");
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("3"));
    // Without a suffix the sheet gets ".pdf".
    chosen_ = folder_.filePath(QStringLiteral("fiche"));
    QTest::mouseClick(control<QPushButton>("save"), Qt::LeftButton);

    const QString written = chosen_ + QStringLiteral(".pdf");
    QVERIFY(suggested_.endsWith(QStringLiteral("fiche-substitution-7.pdf")));
    QCOMPARE(messages_, QStringList());
    // One entry exactly: the sheet is opened once, under the name with the suffix added.
    QCOMPARE(opened_, QList<QUrl>{QUrl::fromLocalFile(written)});
    // The dialog stays and says where the sheet went.
    QVERIFY(dialog_->isVisible());
    QLabel *saved = control<QLabel>("saved");
    QVERIFY(saved->isVisible());
    QCOMPARE(saved->text(), QStringLiteral("Fiche enregistrée dans « %1 ».").arg(written));
    // The same button changes its role: once a sheet is saved, "cancel" reads "Fermer" and becomes
    // the default.
    QPushButton *close = control<QPushButton>("cancel");
    QCOMPARE(close->text(), QStringLiteral("Fermer"));
    QVERIFY(close->isDefault());
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!dialog_->isVisible());
    const QString text = textOf(written);
    QVERIFY2(text.contains(QStringLiteral("Série 7, niveau 2 · page 1/")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("Corrigé")));
    // The series is drawn again from the typed seed and count, at the default level, and the
    // second equation of each system must be in the text.
    for (const trevane::ExerciseState &s : trevane::drawSeries(7, 3))
        QVERIFY(text.contains(QString::fromStdString(trevane::formatEquation(s.a2, s.b2, s.c2))));
}

// The level chosen with the keyboard goes onto the sheet: its systems and its footer.
void WorksheetDialogTest::savesASheetAtTheChosenLevel()
{
    auto *level = control<QComboBox>("level");
    QCOMPARE(level->currentText(), QStringLiteral("2 : systèmes habituels"));
    level->setFocus();
    // The up arrow picks the entry before the current one, from level 2 to level 1.
    QTest::keyClick(level, Qt::Key_Up);
    QCOMPARE(level->currentText(), QStringLiteral("1 : nombres plus petits"));
    QCOMPARE(dialog_->options()->level, trevane::Level::Gentle);
    chosen_ = folder_.filePath(QStringLiteral("fiche.pdf"));
    QTest::mouseClick(control<QPushButton>("save"), Qt::LeftButton);

    // The level enters the suggested name here, while at the usual level the name carries the seed
    // alone, as in "fiche-substitution-7.pdf".
    QVERIFY(suggested_.endsWith(QStringLiteral("fiche-substitution-1234-niveau-1.pdf")));
    QCOMPARE(messages_, QStringList());
    const QString text = textOf(chosen_);
    QVERIFY2(text.contains(QStringLiteral("Série 1234, niveau 1 · page 1/")), qPrintable(text));
    const auto gentle = trevane::drawSeries(1234, trevane::defaultSystemCount, trevane::Level::Gentle);
    // Same seed and count without a level, which gives the usual one: the series the sheet must
    // not hold.
    const auto usual = trevane::drawSeries(1234, trevane::defaultSystemCount);
    for (std::size_t k = 0; k < gentle.size(); ++k) {
        const trevane::ExerciseState &s = gentle[k];
        QVERIFY(text.contains(QString::fromStdString(trevane::formatEquation(s.a1, s.b1, s.c1))));
    }
    // Not the usual level's systems.
    const trevane::ExerciseState &first = usual.front();
    // Rests on the seed 1234, for which the first usual equation does not turn up on the gentle
    // sheet. With another seed, check this first.
    QVERIFY(!text.contains(
        QString::fromStdString(trevane::formatEquation(first.a1, first.b1, first.c1))));
}

void WorksheetDialogTest::opensAtTheCommandLinesLevel()
{
    trevane::WorksheetDialog dialog(42, trevane::Level::Gentle);
    QCOMPARE(dialog.options()->level, trevane::Level::Gentle);
    QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("level"))->currentText(),
             QStringLiteral("1 : nombres plus petits"));
}

void WorksheetDialogTest::keepsTheDialogWhenTheSheetCannotBeWritten()
{
    // Nothing creates "ailleurs", so the write fails for want of a folder.
    chosen_ = folder_.filePath(QStringLiteral("ailleurs/fiche.pdf"));
    QTest::mouseClick(control<QPushButton>("save"), Qt::LeftButton);
    QCOMPARE(messages_.size(), 1);
    QCOMPARE(messages_[0], QStringLiteral("Impossible d'écrire la fiche « %1 » : "
                                          "le dossier n'existe pas")
                               .arg(chosen_));
    QVERIFY(opened_.isEmpty());
    QVERIFY(dialog_->isVisible());
    QVERIFY(!control<QLabel>("saved")->isVisible());
    // Nothing was saved, so the button still offers to cancel.
    QCOMPARE(control<QPushButton>("cancel")->text(), QStringLiteral("Annuler"));
}

void WorksheetDialogTest::cancellingTheSaveWritesNothing()
{
    // An empty answer from the chooser stands for a cancelled save. It is no failure, so no
    // message may appear either.
    chosen_.clear();
    QTest::mouseClick(control<QPushButton>("save"), Qt::LeftButton);
    QVERIFY(opened_.isEmpty());
    QVERIFY(messages_.isEmpty());
    QVERIFY(dialog_->isVisible());
    QVERIFY(!suggested_.isEmpty());
}

void WorksheetDialogTest::refusesASeedOutOfRange()
{
    QLineEdit *seed = control<QLineEdit>("seed");
    QPushButton *save = control<QPushButton>("save");
    seed->selectAll();
    // 4294967296 is 2 to the power 32, one more than the largest 32-bit seed. The field takes the
    // digits but saving is disabled; with the last digit gone, 429496729 is in range again.
    QTest::keyClicks(seed, QStringLiteral("4294967296"));
    QVERIFY(!save->isEnabled());
    QTest::keyClick(seed, Qt::Key_Backspace);
    QCOMPARE(seed->text(), QStringLiteral("429496729"));
    QVERIFY(save->isEnabled());
    // Letters do not even reach the field.
    QTest::keyClicks(seed, QStringLiteral("a"));
    QCOMPARE(seed->text(), QStringLiteral("429496729"));
    seed->clear();
    QVERIFY(!save->isEnabled());
}

void WorksheetDialogTest::drawsANewSeed()
{
    QLineEdit *seed = control<QLineEdit>("seed");
    QStringList seeds{seed->text()};
    for (int draw = 0; draw < 3; ++draw) {
        QTest::mouseClick(control<QPushButton>("newSeed"), Qt::LeftButton);
        QVERIFY(trevane::seedFromText(seed->text()).has_value());
        seeds << seed->text();
    }
    seeds.removeDuplicates();
    // Chance may draw the same seed twice, so the test asks only for two different values among
    // the four: the first and three draws.
    QVERIFY(seeds.size() > 1);
}

// The viewer is started apart, its chatter discarded: a stand-in xdg-open
// that prints on both outputs must leave nothing on ours.
void WorksheetDialogTest::viewerOutputGoesNowhere()
{
    const QString marker = folder_.filePath(QStringLiteral("ouvert"));
    const QString script = folder_.filePath(QStringLiteral("xdg-open"));
    {
        // The inner block closes the file before the script is started: the contents are then
        // written out, and the system may refuse to run a file still open for writing.
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Written aside, then renamed: the marker appears whole, never half-written.
        file.write("#!/bin/sh\necho bavard-sortie\necho bavard-erreur >&2\necho \"$1\" > '"
                   + QFile::encodeName(marker) + ".part' && mv '" + QFile::encodeName(marker)
                   + ".part' '" + QFile::encodeName(marker) + "'\n");
    }
    QVERIFY(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner
                                               | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(folder_.path()) + ':' + path);

    // Our own standard output and error go to a file while the viewer starts.
    const QString captured = folder_.filePath(QStringLiteral("sorties"));
    const int capture = ::open(QFile::encodeName(captured).constData(),
                               O_WRONLY | O_CREAT | O_TRUNC, 0600);
    QVERIFY(capture >= 0);
    // Text still waiting in the buffers belongs to the real outputs, so it is sent there before
    // they are redirected.
    std::fflush(stdout);
    std::fflush(stderr);
    // Copies of the two descriptors, from which the outputs are restored after the wait.
    const int savedOut = ::dup(1);
    const int savedErr = ::dup(2);
    ::dup2(capture, 1);
    ::dup2(capture, 2);
    const QUrl sheet = QUrl::fromLocalFile(folder_.filePath(QStringLiteral("fiche.pdf")));
    trevane::openInViewer(sheet);
    QElapsedTimer waited;
    waited.start();
    // The marker is the script's last act: once it is there, the chatter is over.
    while (!QFile::exists(marker) && waited.elapsed() < 20000)
        QTest::qWait(50);
    // Flushed again while the redirection holds, so that whatever was printed meanwhile lands in
    // the captured file.
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(savedOut, 1);
    ::dup2(savedErr, 2);
    ::close(savedOut);
    ::close(savedErr);
    ::close(capture);
    // The path and the outputs are restored before the checks, since a failed one leaves the
    // function at once.
    qputenv("PATH", path);

    QVERIFY2(QFile::exists(marker), "the stand-in viewer did not run");
    QFile answer(marker);
    QVERIFY(answer.open(QIODevice::ReadOnly));
    // The script's echo adds a line break, which trimmed() takes off before the comparison with
    // the address passed.
    QCOMPARE(answer.readAll().trimmed(), sheet.toString().toUtf8());
    QFile output(captured);
    QVERIFY(output.open(QIODevice::ReadOnly));
    const QByteArray seen = output.readAll();
    // "bavard" begins both of the script's lines, so one search covers its output and its error
    // stream.
    QVERIFY2(!seen.contains("bavard"), seen.constData());
}

// Starts a full QApplication, which the widgets need.
QTEST_MAIN(WorksheetDialogTest)
#include "worksheet_dialog_test.moc"
