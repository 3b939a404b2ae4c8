// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The worksheet dialog driven as a teacher drives it, with the save dialog
// and the viewer stood in for.

#include "generator.h"
#include "series.h"
#include "worksheet.h"
#include "worksheet_dialog.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

QString textOf(const QString &pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral(TREVANE_PDFTOTEXT), {QStringLiteral("-layout"), pdf,
                                                        QStringLiteral("-")});
    pdftotext.waitForFinished(60000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

} // namespace

class WorksheetDialogTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void savesTheChosenSheetAndOpensIt();
    void keepsTheDialogWhenTheSheetCannotBeWritten();
    void cancellingTheSaveWritesNothing();
    void refusesASeedOutOfRange();
    void drawsANewSeed();

private:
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
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
}

void WorksheetDialogTest::savesTheChosenSheetAndOpensIt()
{
    QCOMPARE(control<QLineEdit>("seed")->text(), QStringLiteral("1234"));
    QCOMPARE(control<QSpinBox>("count")->value(), trevane::defaultSystemCount);
    QVERIFY(control<QCheckBox>("correction")->isChecked());

    QLineEdit *seed = control<QLineEdit>("seed");
    seed->selectAll();
    QTest::keyClicks(seed, QStringLiteral("7"));
    QSpinBox *count = control<QSpinBox>("count");
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("3"));
    QTest::mouseClick(control<QCheckBox>("correction"), Qt::LeftButton);
    // Without a suffix the sheet gets ".pdf".
    chosen_ = folder_.filePath(QStringLiteral("fiche"));
    QTest::mouseClick(control<QPushButton>("save"), Qt::LeftButton);

    const QString written = chosen_ + QStringLiteral(".pdf");
    QVERIFY(suggested_.endsWith(QStringLiteral("fiche-substitution-7.pdf")));
    QCOMPARE(messages_, QStringList());
    QCOMPARE(opened_, QList<QUrl>{QUrl::fromLocalFile(written)});
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
    const QString text = textOf(written);
    QVERIFY2(text.contains(QStringLiteral("Graine : 7 · 3 systèmes")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("Corrigé")));
    for (const trevane::ExerciseState &s : trevane::drawSeries(7, 3))
        QVERIFY(text.contains(QString::fromStdString(trevane::formatEquation(s.a2, s.b2, s.c2))));
}

void WorksheetDialogTest::keepsTheDialogWhenTheSheetCannotBeWritten()
{
    chosen_ = folder_.filePath(QStringLiteral("ailleurs/fiche.pdf"));
    QTest::mouseClick(control<QPushButton>("save"), Qt::LeftButton);
    QCOMPARE(messages_.size(), 1);
    QVERIFY2(messages_[0].startsWith(QStringLiteral("Impossible d'écrire la fiche « %1 » : ")
                                         .arg(chosen_)),
             qPrintable(messages_[0]));
    QVERIFY(opened_.isEmpty());
    QVERIFY(dialog_->isVisible());
}

void WorksheetDialogTest::cancellingTheSaveWritesNothing()
{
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
    QVERIFY(seeds.size() > 1);
}

QTEST_MAIN(WorksheetDialogTest)
#include "worksheet_dialog_test.moc"
