// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The printed sheet against the model and the window: the real program writes
// a worksheet, pdftotext reads it back, and the window started with the same
// seed draws the same systems in the same order and accepts every line of
// the correction, typed field by field, under the captions the sheet prints.
// The pupil's pages, rendered by pdftoppm, leave a ruled line for each line
// of the system's correction.

#include "drill/correction.h"
#include "fitted_label.h"
#include "headless_environment.h"
#include "jeu.h"
#include "plot/lines_plot.h"
#include "pupil_actions.h"
#include "radio_group.h"
#include "system/generator.h"
#include "system/series.h"
#include "worksheet_texts.h"

#include <QDir>
#include <QImage>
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

// One printed word: its page, its column on the correction's pages (0 across
// the pupil's pages and in the left column) and its box, in points.
struct PrintedWord {
    QString text;
    int page;
    int column;
    QRectF box;
};

// What pdftotext -bbox reads off a sheet: the words of each page's body in
// reading order, each page's footer, the pages' width and height.
struct PrintedSheet {
    std::vector<PrintedWord> body;
    QStringList footers;
    std::vector<double> footerTops;
    QSizeF pageSize;
};

QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), tool.readAllStandardError().constData());
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// Words whose middles lie this close (points) stand on one line.
constexpr double sameLine = 4;

// Groups words into lines, top to bottom, each line left to right.
std::vector<std::vector<PrintedWord>> linesOf(std::vector<PrintedWord> words)
{
    std::sort(words.begin(), words.end(), [](const PrintedWord &a, const PrintedWord &b) {
        return a.box.center().y() < b.box.center().y();
    });
    std::vector<std::vector<PrintedWord>> lines;
    for (const PrintedWord &word : words) {
        if (lines.empty()
            || word.box.center().y() - lines.back().front().box.center().y() > sameLine)
            lines.emplace_back();
        lines.back().push_back(word);
    }
    for (auto &line : lines)
        std::sort(line.begin(), line.end(),
                  [](const PrintedWord &a, const PrintedWord &b) { return a.box.left() < b.box.left(); });
    return lines;
}

QString joined(const std::vector<PrintedWord> &line)
{
    QStringList words;
    for (const PrintedWord &word : line)
        words << word.text;
    return words.join(QLatin1Char(' '));
}

// The last line of each page is its footer; the correction's pages, which
// their footers name, are read column by column.
PrintedSheet readBack(const QString &pdf)
{
    const QString xhtml = runTool(QStringLiteral(TREVANE_PDFTOTEXT),
                                  {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression pageTag(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
    static const QRegularExpression wordTag(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    PrintedSheet sheet;
    const QStringList pages = xhtml.split(QStringLiteral("</page>"));
    for (int page = 0; page + 1 < pages.size(); ++page) {
        const QRegularExpressionMatch size = pageTag.match(pages[page]);
        if (!size.hasMatch())
            qFatal("no size for page %d", page + 1);
        sheet.pageSize = {size.captured(1).toDouble(), size.captured(2).toDouble()};
        std::vector<PrintedWord> words;
        for (const QRegularExpressionMatch &w : wordTag.globalMatch(pages[page])) {
            QString text = w.captured(5);
            text.replace(QStringLiteral("&apos;"), QStringLiteral("'"))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            const QPointF topLeft(w.captured(1).toDouble(), w.captured(2).toDouble());
            const QPointF bottomRight(w.captured(3).toDouble(), w.captured(4).toDouble());
            words.push_back({text, page, 0, QRectF(topLeft, bottomRight)});
        }
        auto lines = linesOf(words);
        if (lines.empty())
            qFatal("page %d is empty", page + 1);
        const QString footer = joined(lines.back());
        sheet.footers << footer;
        sheet.footerTops.push_back(lines.back().front().box.top());
        lines.pop_back();
        const bool columns = footer.contains(QStringLiteral("corrigé"));
        std::vector<PrintedWord> columnWords[2];
        for (const auto &line : lines)
            for (PrintedWord word : line) {
                word.column = columns && word.box.left() > sheet.pageSize.width() / 2 ? 1 : 0;
                columnWords[word.column].push_back(word);
            }
        for (const auto &column : columnWords)
            for (const auto &line : linesOf(column))
                sheet.body.insert(sheet.body.end(), line.begin(), line.end());
    }
    return sheet;
}

// The ruled lines across the page's right part between two heights (points):
// the rows of the rendered page where a grey line crosses it.
int ruledLinesBetween(const QImage &page, double scale, double top, double bottom)
{
    const int x = page.width() * 17 / 20;
    int lines = 0;
    bool onLine = false;
    for (int y = int(top * scale); y < std::min(int(bottom * scale), page.height()); ++y) {
        const bool dark = qGray(page.pixel(x, y)) < 240;
        if (dark && !onLine)
            ++lines;
        onLine = dark;
    }
    return lines;
}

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
};

void WorksheetWindowTest::sheetIsTheWindowsSeries_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("withCorrection");
    QTest::addColumn<int>("level");
    QTest::newRow("seed 42, default count") << quint32(42) << 10 << true << 2;
    QTest::newRow("seed 0, one system, no correction") << quint32(0) << 1 << false << 2;
    QTest::newRow("largest seed, sixty systems") << quint32(4294967295U) << 60 << true << 2;
    QTest::newRow("seed 42, level 1") << quint32(42) << 10 << true << 1;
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
            // The window's multiplication sign "x" is printed as "×", and a
            // stem that ends with its sign as the hints write it, its 1 written.
            lines << caption("L4")
                  << caption("inc5").trimmed() +
                         QString::fromStdString(trevane::writtenProduct(
                             f[0], caption("inc6").toStdString()));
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
    QFETCH(int, level);
    const trevane::Level drawnLevel = trevane::levelFromNumber(level).value();

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("fiche.pdf"));
    QStringList arguments{QStringLiteral("--worksheet"), pdf, QStringLiteral("--seed"),
                          QString::number(seed), QStringLiteral("--count"),
                          QString::number(count)};
    // The usual level is what the program draws when none is given.
    if (drawnLevel != trevane::defaultLevel)
        arguments << QStringLiteral("--niveau") << QString::number(level);
    if (!withCorrection)
        arguments << QStringLiteral("--no-correction");
    QProcess program;
    program.setProcessEnvironment(withoutDisplay());
    program.start(QStringLiteral(TREVANE_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.readAllStandardError(), QByteArray());
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(QString::fromUtf8(program.readAllStandardOutput())
                .contains(QStringLiteral("série %1, niveau %2").arg(seed).arg(level)));

    // The window, started as trevane --seed --niveau starts it.
    Tfm fm;
    QStringList messages;
    fm.setMessageSink([&messages](Tfm::MessageKind, const QString &text) { messages << text; });
    fm.useLevel(drawnLevel);
    fm.useSeries(seed);
    fm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fm));

    namespace ws = trevane::worksheet;
    QStringList sheet{ws::nameField() + QLatin1Char(' ') + ws::firstNameField(),
                      ws::classField() + QLatin1Char(' ') + ws::dateField(), ws::title(),
                      ws::instruction()};
    QStringList corrections{ws::correctionTitle()};
    std::vector<int> correctionLines;
    // Beside each solution, its drawing: the pair, then the drawing's words
    // in whatever order they are read off the page.
    const QString drawingMark = QStringLiteral("\u0001");
    std::vector<QStringList> drawings;
    const std::vector<trevane::ExerciseState> series = trevane::drawSeries(seed, count, drawnLevel);
    for (int k = 0; k < count; ++k) {
        clickControl(findControl<QPushButton>(fm, QStringLiteral("Button1")));
        const QString eq1 = findControl<QLabel>(fm, QStringLiteral("eq1"))->text();
        const QString eq2 = findControl<QLabel>(fm, QStringLiteral("eq2"))->text();
        const trevane::ExerciseState &s = series[static_cast<std::size_t>(k)];
        QCOMPARE(eq1, QString::fromStdString(trevane::formatEquation(s.a1, s.b1, s.c1)));
        QCOMPARE(eq2, QString::fromStdString(trevane::formatEquation(s.a2, s.b2, s.c2)));
        // The heading stands on the first equation's line.
        const QStringList system{ws::systemHeading(k + 1) + QLatin1Char(' ') + eq1, eq2};
        sheet << system;
        messages.clear();
        const QStringList solved = solveInWindow(fm, trevane::workedCorrection(s), messages);
        QCOMPARE(messages, QStringList{QStringLiteral("Bravo !")});
        correctionLines.push_back(static_cast<int>(solved.size()));
        const std::optional<trevane::LinesPlot> plot = trevane::plotLines(s);
        QVERIFY(plot);
        QStringList drawn{solved.last(), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("0"),
                          QString::number(plot->step), QString::number(plot->step)};
        for (const trevane::PlottedLine &line : plot->lines)
            drawn << QString::fromStdString(line.text).split(QLatin1Char(' '));
        drawn << QString::fromStdString(plot->solutionText).split(QLatin1Char(' '));
        drawn.sort();
        drawings.push_back(drawn);
        corrections << system << solved.mid(0, solved.size() - 1) << drawingMark;
    }
    if (withCorrection)
        sheet << corrections;

    // Footers aside, the sheet reads word for word as expected: the series is
    // named nowhere but in the footers.
    const PrintedSheet printed = readBack(pdf);
    QStringList expectedWords = sheet.join(QLatin1Char(' ')).split(QLatin1Char(' '),
                                                                          Qt::SkipEmptyParts);
    QStringList printedWords;
    for (const PrintedWord &word : printed.body)
        printedWords << word.text;
    // Each drawing's words, read where its mark stands: up to the next
    // system's heading or the end.
    if (withCorrection) {
        QStringList merged;
        std::size_t drawing = 0;
        for (const QString &word : expectedWords) {
            if (word != drawingMark) {
                merged << word;
                continue;
            }
            // The words before it are compared below.
            const qsizetype at = merged.size();
            qsizetype end = at;
            while (end < printedWords.size() && printedWords[end] != QStringLiteral("Système"))
                ++end;
            QStringList read = printedWords.mid(at, end - at);
            read.sort();
            QCOMPARE(read, drawings[drawing]);
            // Put in the order they were read, so that the rest compares word for word.
            merged << printedWords.mid(at, end - at);
            ++drawing;
        }
        QCOMPARE(drawing, drawings.size());
        expectedWords = merged;
    }
    for (qsizetype i = 0; i < std::min(printedWords.size(), expectedWords.size()); ++i)
        QVERIFY2(printedWords[i] == expectedWords[i],
                 qPrintable(QStringLiteral("word %1: printed \"%2\", expected \"%3\" in \"%4\"")
                                .arg(i)
                                .arg(printedWords[i], expectedWords[i],
                                     printedWords.mid(std::max<qsizetype>(0, i - 8), 16)
                                         .join(QLatin1Char(' ')))));
    QCOMPARE(printedWords.size(), expectedWords.size());

    // The pupil's pages, then the correction's, each numbered from 1.
    const QRegularExpression sheetFooter(
        QStringLiteral("^Série (\\d+), niveau (\\d) · page (\\d+)/(\\d+)$"));
    const QRegularExpression correctionFooter(
        QStringLiteral("^Série (\\d+), niveau (\\d) · corrigé · page (\\d+)/(\\d+)$"));
    int sheetPages = 0;
    int correctionPages = 0;
    for (qsizetype page = 0; page < printed.footers.size(); ++page) {
        const QString &footer = printed.footers[page];
        const bool correction = correctionFooter.match(footer).hasMatch();
        const QRegularExpressionMatch match =
            correction ? correctionFooter.match(footer) : sheetFooter.match(footer);
        QVERIFY2(match.hasMatch(), qPrintable(footer));
        QCOMPARE(match.captured(1), QString::number(seed));
        QCOMPARE(match.captured(2).toInt(), level);
        QCOMPARE(match.captured(3).toInt(), int(correction ? ++correctionPages : ++sheetPages));
        QVERIFY2(correction ? sheetPages > 0 : correctionPages == 0, "pages out of order");
    }
    for (qsizetype page = 0; page < printed.footers.size(); ++page)
        QVERIFY(printed.footers[page].endsWith(
            QStringLiteral("/%1").arg(page < sheetPages ? sheetPages : correctionPages)));
    QCOMPARE(correctionPages > 0, withCorrection);

    // A page or column break falls between two systems, never through one;
    // the correction starts on a page of its own.
    std::pair<int, int> blockPlace{printed.body.front().page, printed.body.front().column};
    for (std::size_t i = 0; i < printed.body.size(); ++i) {
        const PrintedWord &word = printed.body[i];
        if (word.text == ws::correctionTitle()) {
            QCOMPARE(word.page, sheetPages);
            blockPlace = {word.page, word.column};
        }
        if (word.text == QStringLiteral("Système"))
            blockPlace = {word.page, word.column};
        QVERIFY2(std::pair(word.page, word.column) == blockPlace,
                 qPrintable(QStringLiteral("\"%1\" is cut from its system's page or column")
                                .arg(word.text)));
    }

    // Under each system, a ruled line for each line of its correction.
    QTemporaryDir pictures;
    QVERIFY(pictures.isValid());
    constexpr int dotsPerInch = 100;
    runTool(QStringLiteral(TREVANE_PDFTOPPM),
            {QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-r"),
             QString::number(dotsPerInch), QStringLiteral("-l"), QString::number(sheetPages), pdf,
             pictures.filePath(QStringLiteral("page"))});
    const QStringList files = QDir(pictures.path()).entryList({QStringLiteral("page*.png")},
                                                              QDir::Files, QDir::Name);
    QCOMPARE(files.size(), sheetPages);
    std::vector<int> ruled;
    for (int page = 0; page < sheetPages; ++page) {
        const QImage picture(pictures.filePath(files[page]));
        QVERIFY(!picture.isNull());
        std::vector<double> headings;
        for (const PrintedWord &word : printed.body)
            if (word.page == page && word.text == QStringLiteral("Système"))
                headings.push_back(word.box.top());
        // The last system of the page ends where the footer begins.
        headings.push_back(printed.footerTops[static_cast<std::size_t>(page)]);
        for (std::size_t h = 0; h + 1 < headings.size(); ++h)
            ruled.push_back(ruledLinesBetween(picture, dotsPerInch / 72.0, headings[h],
                                              headings[h + 1]));
    }
    QCOMPARE(ruled, correctionLines);
}

QTEST_MAIN(WorksheetWindowTest)
#include "worksheet_window_test.moc"
