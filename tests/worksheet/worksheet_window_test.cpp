// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The printed sheet against the model and the window: the real program writes
// a worksheet, pdftotext reads it back, and the window started with the same
// seed draws the same systems in the same order and accepts every line of
// the correction, typed field by field, under the captions the sheet prints.

#include "correction.h"
#include "fitted_label.h"
#include "generator.h"
#include "headless_environment.h"
#include "jeu.h"
#include "pupil_actions.h"
#include "radio_group.h"
#include "series.h"
#include "worksheet_texts.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <vector>

using trevane::test::clickControl;
using trevane::test::findControl;
using trevane::test::writeInto;

namespace {

using trevane::test::withoutDisplay;

// One printed line and the page it stands on.
struct PrintedLine {
    QString text;
    int page;
};

} // namespace

class WorksheetWindowTest : public QObject {
    Q_OBJECT
private slots:
    void sheetIsTheWindowsSeries_data();
    void sheetIsTheWindowsSeries();

private:
    // Solves the shown system in the window with the correction's texts and
    // returns the lines of its correction as the sheet must print them.
    QStringList solveInWindow(Tfm &fm, const trevane::Correction &correction,
                              QStringList &messages);
    std::vector<PrintedLine> readBack(const QString &pdf);
};

void WorksheetWindowTest::sheetIsTheWindowsSeries_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("withCorrection");
    QTest::newRow("seed 42, default count") << quint32(42) << 10 << true;
    QTest::newRow("seed 0, one system, no correction") << quint32(0) << 1 << false;
    QTest::newRow("largest seed, sixty systems") << quint32(4294967295U) << 60 << true;
}

std::vector<PrintedLine> WorksheetWindowTest::readBack(const QString &pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral(TREVANE_PDFTOTEXT), {QStringLiteral("-layout"), pdf,
                                                        QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        qFatal("pdftotext failed: %s", pdftotext.readAllStandardError().constData());
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    std::vector<PrintedLine> lines;
    const QStringList pages = text.split(QLatin1Char('\f'));
    for (int page = 0; page < pages.size(); ++page) {
        for (const QString &line : pages[page].split(QLatin1Char('\n'))) {
            const QString simplified = line.simplified();
            if (!simplified.isEmpty())
                lines.push_back({simplified, page});
        }
    }
    return lines;
}

QStringList WorksheetWindowTest::solveInWindow(Tfm &fm, const trevane::Correction &correction,
                                               QStringList &messages)
{
    using trevane::CorrectionStep;
    auto *choix1 = findControl<trevane::RadioGroup>(fm, QStringLiteral("choix1"));
    auto *choix2 = findControl<trevane::RadioGroup>(fm, QStringLiteral("choix2"));
    const auto caption = [&fm](const char *name) {
        return findControl<QLabel>(fm, QString::fromLatin1(name))->text();
    };
    const auto field = [&fm](const char *name) {
        return findControl<QLineEdit>(fm, QString::fromLatin1(name));
    };
    auto *button5 = findControl<QPushButton>(fm, QStringLiteral("Button5"));
    const auto text = [](const std::string &model) { return QString::fromStdString(model); };

    const int unknownItem = correction.choice.isoy ? 1 : 0;
    const int equationItem = correction.choice.equation == trevane::ChosenEquation::First ? 0 : 1;
    clickControl(choix1->item(unknownItem));
    clickControl(choix2->item(equationItem));
    QStringList lines{caption("L1") + QLatin1Char(' ') + choix1->item(unknownItem)->text()
                      + QLatin1Char(' ') + caption("L2") + QLatin1Char(' ')
                      + choix2->item(equationItem)->text()};

    for (const trevane::CorrectionLine &line : correction.lines) {
        const auto &f = line.fields;
        switch (line.step) {
        case CorrectionStep::Isolation:
            writeInto(field("rep"), text(f[0]));
            clickControl(findControl<QPushButton>(fm, QStringLiteral("Button4")));
            lines << caption("que") << text(f[0]);
            // The sentence above the substitution line appears with it.
            lines << caption("L3");
            continue;
        case CorrectionStep::Substitution:
            writeInto(field("fe1"), text(f[0]));
            lines << text(f[0]);
            break;
        case CorrectionStep::Expansion:
            writeInto(field("fe2"), text(f[0]));
            lines << text(f[0]);
            break;
        case CorrectionStep::Collection:
            writeInto(field("fe3"), text(f[0]));
            writeInto(field("fe4"), text(f[1]));
            lines << text(f[0]) + caption("inc1").trimmed() + text(f[1]);
            break;
        case CorrectionStep::Reduction:
            writeInto(field("fe5"), text(f[0]));
            writeInto(field("fe6"), text(f[1]));
            lines << text(f[0]) + caption("inc2").trimmed() + text(f[1]);
            break;
        case CorrectionStep::Division:
            writeInto(field("fe7"), text(f[0]));
            lines << caption("inc3").trimmed() + text(f[0]);
            break;
        case CorrectionStep::FirstValue:
            writeInto(field("fe8"), text(f[0]));
            lines << caption("inc4").trimmed() + text(f[0]);
            break;
        case CorrectionStep::BackSubstitution:
            writeInto(field("fe9"), text(f[0]));
            // The window's multiplication sign "x" is printed as "×".
            lines << caption("L4")
                  << caption("inc5").trimmed() + text(f[0]) + QChar(0x00D7) + caption("inc6");
            break;
        case CorrectionStep::SecondValue:
            writeInto(field("fe10"), text(f[0]));
            lines << caption("inc7").trimmed() + text(f[0]);
            break;
        case CorrectionStep::SolutionPair:
            writeInto(field("couple"), text(f[0]));
            lines << caption("conclusion") << text(f[0]);
            break;
        }
        clickControl(button5);
    }
    // The division line shows exactly when the correction has one.
    const bool division = std::any_of(correction.lines.begin(), correction.lines.end(),
                                      [](const auto &l) { return l.step == CorrectionStep::Division; });
    if (field("fe7")->isVisible() != division)
        messages << QStringLiteral("division line shown: %1").arg(field("fe7")->isVisible());
    return lines;
}

void WorksheetWindowTest::sheetIsTheWindowsSeries()
{
    QFETCH(quint32, seed);
    QFETCH(int, count);
    QFETCH(bool, withCorrection);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("fiche.pdf"));
    QStringList arguments{QStringLiteral("--worksheet"), pdf, QStringLiteral("--seed"),
                          QString::number(seed), QStringLiteral("--count"),
                          QString::number(count)};
    if (!withCorrection)
        arguments << QStringLiteral("--no-correction");
    QProcess program;
    program.setProcessEnvironment(withoutDisplay());
    program.start(QStringLiteral(TREVANE_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.readAllStandardError(), QByteArray());
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(QString::fromUtf8(program.readAllStandardOutput())
                .contains(QStringLiteral("graine %1").arg(seed)));

    // The window, started as trevane --seed starts it.
    Tfm fm;
    QStringList messages;
    fm.setMessageSink([&messages](Tfm::MessageKind, const QString &text) { messages << text; });
    fm.useSeries(seed);
    fm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fm));

    namespace ws = trevane::worksheet;
    QStringList sheet{ws::title(), ws::seedLine(seed, count), ws::instruction()};
    QStringList corrections{ws::correctionTitle(), ws::correctionSeedLine(seed)};
    const std::vector<trevane::ExerciseState> series = trevane::drawSeries(seed, count);
    for (int k = 0; k < count; ++k) {
        clickControl(findControl<QPushButton>(fm, QStringLiteral("Button1")));
        const QString eq1 = findControl<QLabel>(fm, QStringLiteral("eq1"))->text();
        const QString eq2 = findControl<QLabel>(fm, QStringLiteral("eq2"))->text();
        const trevane::ExerciseState &s = series[static_cast<std::size_t>(k)];
        QCOMPARE(eq1, QString::fromStdString(trevane::formatEquation(s.a1, s.b1, s.c1)));
        QCOMPARE(eq2, QString::fromStdString(trevane::formatEquation(s.a2, s.b2, s.c2)));
        const QStringList system{ws::systemHeading(k + 1), eq1, eq2};
        sheet << system;
        if (!withCorrection)
            continue;
        corrections << system;
        messages.clear();
        corrections << solveInWindow(fm, trevane::workedCorrection(s), messages);
        QCOMPARE(messages, QStringList{QStringLiteral("Bravo !")});
    }
    if (withCorrection)
        sheet << corrections;

    // Page footers aside, the sheet reads exactly as expected.
    const std::vector<PrintedLine> printed = readBack(pdf);
    const QRegularExpression footer(QStringLiteral("^Trevane · graine (\\d+) · page (\\d+)/(\\d+)$"));
    QStringList body;
    std::vector<int> pageOfLine;
    int footers = 0;
    int pages = 0;
    for (const PrintedLine &line : printed) {
        const QRegularExpressionMatch match = footer.match(line.text);
        if (match.hasMatch()) {
            ++footers;
            QCOMPARE(match.captured(1), QString::number(seed));
            QCOMPARE(match.captured(2).toInt(), line.page + 1);
            pages = match.captured(3).toInt();
            continue;
        }
        body << line.text;
        pageOfLine.push_back(line.page);
    }
    QCOMPARE(footers, pages);
    for (qsizetype i = 0; i < std::min(body.size(), sheet.size()); ++i)
        QVERIFY2(body[i] == sheet[i], qPrintable(QStringLiteral("line %1: printed \"%2\", expected \"%3\"")
                                                     .arg(i).arg(body[i], sheet[i])));
    QCOMPARE(body.size(), sheet.size());

    // A page break falls between two systems, never through one.
    const QRegularExpression heading(QStringLiteral("^(Système \\d+|Corrigé)$"));
    int blockPage = pageOfLine.front();
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (heading.match(body[i]).hasMatch())
            blockPage = pageOfLine[static_cast<std::size_t>(i)];
        QVERIFY2(pageOfLine[static_cast<std::size_t>(i)] == blockPage,
                 qPrintable(QStringLiteral("\"%1\" is cut from its system's page").arg(body[i])));
    }
}

QTEST_MAIN(WorksheetWindowTest)
#include "worksheet_window_test.moc"
