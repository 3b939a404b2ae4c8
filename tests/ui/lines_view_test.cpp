// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's drawing of the two lines: the point painted where the
// solution is, each line painted through it in its own colour, and the
// words for assistive tools; « Voir les droites » offered once the pair is
// accepted, and gone with the next system.

#include "lines_view.h"
#include "window_fixture.h"
#include "worked_exercises.h"

#include <QImage>
#include <QLabel>
#include <QtTest>

using namespace trevane;

class LinesViewTest : public QObject, private trevane::test::WindowFixture {
    Q_OBJECT

private slots:
    void cleanup();
    void paintsThePointAndBothLines_data();
    void paintsThePointAndBothLines();
    void saysTheDrawingInWords();
    void offeredOnceSolved();
};

void LinesViewTest::cleanup()
{
    closeWindow();
}

namespace {

PlottedEquation equation(Rational a, Rational b, Rational c, const char *text)
{
    return {a, b, c, text};
}

QImage painted(LinesView &view)
{
    QImage image(view.size(), QImage::Format_RGB32);
    view.render(&image);
    return image;
}

// Whether some pixel around the point is of a colour far from white and
// from grey: the ink of a line or of the point.
bool inkedNear(const QImage &image, QPointF at, int radius, QColor ink)
{
    for (int dx = -radius; dx <= radius; ++dx)
        for (int dy = -radius; dy <= radius; ++dy) {
            const QPoint p = at.toPoint() + QPoint(dx, dy);
            if (!image.rect().contains(p))
                continue;
            const QColor c = image.pixelColor(p);
            if (std::abs(c.red() - ink.red()) < 60 && std::abs(c.green() - ink.green()) < 60
                && std::abs(c.blue() - ink.blue()) < 60)
                return true;
        }
    return false;
}

} // namespace

void LinesViewTest::paintsThePointAndBothLines_data()
{
    QTest::addColumn<int>("system");
    QTest::newRow("integer") << 0;
    QTest::newRow("fractions") << 1;
}

void LinesViewTest::paintsThePointAndBothLines()
{
    QFETCH(int, system);
    const auto plot = system == 0
                          ? plotLines(equation(1, 14, -57, "x+14y=-57"), equation(10, -10, 180, "10x-10y=180"))
                          : plotLines(equation(3, 5, 5, "3x+5y=5"), equation(3, -5, 9, "3x-5y=9"));
    QVERIFY(plot);
    LinesView view;
    view.resize(400, 400);
    view.setPlot(*plot);
    const QImage image = painted(view);
    QVERIFY(inkedNear(image, view.place(plot->solution), 1, Qt::black));
    // Each line at a point of its own between its end and the crossing.
    const QColor inks[] = {QColor(0x1f, 0x4e, 0x9c), QColor(0xb0, 0x3a, 0x12)};
    for (std::size_t i = 0; i < 2; ++i) {
        const PlottedLine &line = plot->lines[i];
        const QPointF from = view.place(line.from);
        const QPointF point = view.place(plot->solution);
        bool seen = false;
        // The second line is dashed: look along a stretch of it.
        for (double t = 0.3; t <= 0.5 && !seen; t += 0.02)
            seen = inkedNear(image, from + (point - from) * t, 1, inks[i]);
        QVERIFY2(seen, line.text.c_str());
    }
    // The point's coordinates where the model placed their text, which may
    // stand off the point: black ink in that box, off the dotted lines that
    // read the point's coordinates off the axes.
    const double frame = 400 - 2 * 28;
    const double height = labelHeight * frame;
    const double gap = labelGap * frame;
    const double width = static_cast<double>(plot->solutionText.size()) * labelCharacterWidth * frame;
    const QPointF anchor = view.place(plot->solutionLabel.anchor);
    const QPointF point = view.place(plot->solution);
    const PlotLabel &label = plot->solutionLabel;
    const double left = label.across == PlotLabel::Across::Right    ? anchor.x() + gap
                        : label.across == PlotLabel::Across::Centre ? anchor.x() - width / 2
                                                                    : anchor.x() - gap - width;
    const double top = label.upright == PlotLabel::Upright::Above   ? anchor.y() - gap - height
                       : label.upright == PlotLabel::Upright::Level ? anchor.y() - height / 2
                                                                    : anchor.y() + gap;
    int inked = 0;
    for (int x = int(left); x < int(left + width); ++x)
        for (int y = int(top); y < int(top + height); ++y)
            if (std::abs(x - point.x()) > 2 && std::abs(y - point.y()) > 2 && image.rect().contains(x, y)
                && qGray(image.pixel(x, y)) < 80)
                ++inked;
    QVERIFY2(inked > 20, qPrintable(QStringLiteral("%1 dark pixels where « %2 » stands").arg(inked).arg(plot->solutionText.c_str())));
    // Nothing painted off the square but the axes' texts: the corner stays white.
    QCOMPARE(image.pixelColor(1, 1), QColor(Qt::white));
}

void LinesViewTest::saysTheDrawingInWords()
{
    const auto plot = plotLines(equation(1, 14, -57, "x+14y=-57"), equation(10, -10, 180, "10x-10y=180"));
    QVERIFY(plot);
    LinesView view;
    view.setPlot(*plot);
    QCOMPARE(view.accessibleName(), QStringLiteral("Les droites du système"));
    QCOMPARE(view.accessibleDescription(), QString::fromStdString(plot->spokenDescription));
    QVERIFY(view.accessibleDescription().contains(QStringLiteral("x égale 13 et y égale moins 5")));
    QCOMPARE(view.toolTip(), QString::fromStdString(plot->description));
}

// The button comes with « Bravo ! », opens the drawing of the system just
// solved, and leaves with « Nouveau système », the drawing with it.
void LinesViewTest::offeredOnceSolved()
{
    using trevane::test::operator+;
    using trevane::test::yFromFirst;
    openWindow(trevane::test::systemA + trevane::test::systemB);
    reachSubstitutionLine(yFromFirst);
    QVERIFY(!control("voirDroites")->isVisible());
    for (std::size_t index = 0; index + 1 < yFromFirst.lines.size(); ++index)
        submit(yFromFirst.lines[index]);
    QVERIFY(!control("voirDroites")->isVisible());
    submit(yFromFirst.lines.back());
    QCOMPARE(takeMessages(), QStringList{"Bravo !"});
    QVERIFY(control("voirDroites")->isVisible());
    // Under "valider", clear of it.
    QVERIFY(control("voirDroites")->y() >= control("Button5")->y() + control("Button5")->height());

    click("voirDroites");
    auto *panel = fm().findChild<QWidget *>(QStringLiteral("droitesPanel"));
    QVERIFY(panel && panel->isVisible());
    auto *view = panel->findChild<LinesView *>(QStringLiteral("droites"));
    QVERIFY(view);
    // System A: 3x-y=7 and 2x+5y=16, solved by (3;2).
    QCOMPARE(view->plot().solution, (PlotPoint{Rational(3), Rational(2)}));
    QCOMPARE(QString::fromStdString(view->plot().lines[0].text), QStringLiteral("3x-y=7"));
    auto *words = panel->findChild<QLabel *>(QStringLiteral("droitesTexte"));
    QVERIFY(words && words->text().contains(QStringLiteral("(3 ; 2)")));

    QPointer<QWidget> open = panel;
    click("Button1");
    QVERIFY(!control("voirDroites")->isVisible());
    QTRY_VERIFY(open.isNull() || !open->isVisible());
}

QTEST_MAIN(LinesViewTest)
#include "lines_view_test.moc"
