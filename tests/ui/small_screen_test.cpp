// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window smaller than its controls' extent: its content scrolls, no
// control moves, and the control that takes the focus is brought into view.
#include "form_layout.h"
#include "window_fixture.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPalette>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>


namespace {

using trevane::test::Placement;
using trevane::test::placements;

// Where the controls reach, in logical pixels.
const QSize extent(1001, 681);

// Which scroll bars the first paint of a window shows, once armed.
class FirstPaintBars final : public QObject {
public:
    FirstPaintBars(const QWidget &window, const QScrollArea &area) : window_(window), area_(area)
    {
        QApplication::instance()->installEventFilter(this);
    }

    void arm() { seen_ = false; }
    bool seen() const { return seen_; }
    bool horizontal() const { return horizontal_; }
    bool vertical() const { return vertical_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == &window_) {
            seen_ = true;
            horizontal_ = area_.horizontalScrollBar()->isVisible();
            vertical_ = area_.verticalScrollBar()->isVisible();
        }
        return false;
    }

private:
    const QWidget &window_;
    const QScrollArea &area_;
    bool seen_ = true; // until armed
    bool horizontal_ = false;
    bool vertical_ = false;
};

} // namespace

class SmallScreenTest : public QObject, private trevane::test::WindowFixture {
    Q_OBJECT
private slots:
    void cleanup();
    void scrolls_data();
    void scrolls();
    void background_data();
    void background();
    void firstPaintShowsTheBarsKept();

private:
    void open(QSize size);
    void expectStoredPlaces();
    QScrollArea *area() const { return fm().findChild<QScrollArea *>("scrollArea"); }
};

void SmallScreenTest::open(QSize size)
{
    createWindow();
    fm().show();
    fm().setWindowState(Qt::WindowNoState);
    fm().resize(size);
    STEP(waitForWindow(Wait::Active));
    QTRY_COMPARE(fm().size(), size);
}

void SmallScreenTest::cleanup()
{
    closeWindow();
}

void SmallScreenTest::expectStoredPlaces()
{
    for (const Placement &p : placements) {
        const QWidget *widget = fm().findChild<QWidget *>(p.name);
        QVERIFY2(widget, p.name);
        QVERIFY2(widget->pos() == QPoint(p.left, p.top), p.name);
        if (p.width > 0)
            QVERIFY2(widget->size() == QSize(p.width, p.height), p.name);
    }
    QCOMPARE(area()->widget()->size(), extent);
}

void SmallScreenTest::scrolls_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    QTest::newRow("netbook") << QSize(800, 500) << true << true;
    // 1280x720 at 125 %, less a panel and the title bar.
    QTest::newRow("laptop at 125 %") << QSize(1024, 530) << false << true;
    QTest::newRow("narrow and tall") << QSize(900, 800) << true << false;
    QTest::newRow("just the extent") << extent << false << false;
}

void SmallScreenTest::scrolls()
{
    QFETCH(QSize, size);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);

    open(size);
    if (QTest::currentTestFailed())
        return;
    QScrollArea *scroll = area();
    QCOMPARE(scroll->horizontalScrollBar()->isVisible(), horizontal);
    QCOMPARE(scroll->verticalScrollBar()->isVisible(), vertical);
    expectStoredPlaces();
    if (QTest::currentTestFailed())
        return;

    // Corners first, far from one another, then the calculator's middle.
    const QWidget *viewport = scroll->viewport();
    for (const char *name : {"Edit3", "Button1", "Button12", "Button9", "Edit1"}) {
        auto *control = fm().findChild<QWidget *>(name);
        control->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), control);
        const QRect shown(control->mapTo(viewport, QPoint(0, 0)), control->size());
        QVERIFY2(viewport->rect().contains(shown),
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in a viewport of %6x%7")
                                .arg(name)
                                .arg(shown.x())
                                .arg(shown.y())
                                .arg(shown.width())
                                .arg(shown.height())
                                .arg(viewport->width())
                                .arg(viewport->height())));
    }
    // Scrolling moved the client, not the controls on it.
    expectStoredPlaces();
}

// The client area and whatever the viewport shows beyond it have the
// window's button-face colour, like the window itself.
void SmallScreenTest::background_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("clientPoint"); // where no control stands
    QTest::newRow("on the client of a small window") << QSize(800, 500) << QPoint(500, 450);
    QTest::newRow("beside the client of a large window") << QSize(1200, 800) << QPoint(1100, 700);
    QTest::newRow("under the client of a large window") << QSize(1200, 800) << QPoint(300, 750);
}

void SmallScreenTest::background()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, clientPoint);
    // Colours that tell the roles apart, unlike the style's greys.
    const QPalette original = QApplication::palette();
    QPalette distinct = original;
    distinct.setColor(QPalette::Button, QColor(0xc0, 0xd0, 0xe0));
    distinct.setColor(QPalette::Window, QColor(0xff, 0xff, 0xff));
    distinct.setColor(QPalette::Base, QColor(0x00, 0xff, 0x00));
    QApplication::setPalette(distinct);
    const auto restore = qScopeGuard([&original] { QApplication::setPalette(original); });
    open(size);
    if (QTest::currentTestFailed())
        return;
    const QPoint point = area()->widget()->mapTo(&fm(), clientPoint);
    QVERIFY(fm().rect().contains(point));
    const QImage picture = fm().grab().toImage();
    QCOMPARE(picture.pixelColor(point).name(), QStringLiteral("#c0d0e0"));
}

// Shown as the program shows it, maximized on the screen: the scroll bars
// follow the maximized size before it is painted, so that the first frame
// shows the bars the window keeps, not those of its size before.
void SmallScreenTest::firstPaintShowsTheBarsKept()
{
    createWindow();
    FirstPaintBars bars(fm(), *area());
    bars.arm();
    fm().show();
    QTRY_VERIFY(bars.seen());
    // Whatever was left queued for the new size has run.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(bars.horizontal(), area()->horizontalScrollBar()->isVisible());
    QCOMPARE(bars.vertical(), area()->verticalScrollBar()->isVisible());
    // And the bars kept are those the size needs.
    const QSize inside = fm().size();
    const bool narrow = inside.width() < extent.width();
    QCOMPARE(area()->horizontalScrollBar()->isVisible(), narrow);
    QCOMPARE(area()->verticalScrollBar()->isVisible(),
             inside.height() - (narrow ? area()->horizontalScrollBar()->height() : 0) < extent.height());
}

QTEST_MAIN(SmallScreenTest)
#include "small_screen_test.moc"
