// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on a scaled screen (run with QT_SCALE_FACTOR set): every control
// keeps its place and size in logical pixels, the window is drawn with the
// screen's device pixels and the icon has a rendering for them.
#include "form_layout.h"
#include "window_fixture.h"

#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QTest>

#include <cmath>

namespace {

using trevane::test::Placement;
using trevane::test::placements;

// The factor this run was started with; 1 without QT_SCALE_FACTOR.
qreal requestedScale()
{
    bool ok = false;
    const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? factor : 1.0;
}

} // namespace

class ScalingTest : public QObject, private trevane::test::WindowFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void scaleIsApplied();
    void geometry_data();
    void geometry();
    void clientArea();
    void icon_data();
    void icon();
    void labelInFrameBlendsIn();
};

void ScalingTest::init()
{
    STEP(openWindow());
}

void ScalingTest::cleanup()
{
    closeWindow();
}

// Without this, the other checks would prove nothing about scaling.
void ScalingTest::scaleIsApplied()
{
    const qreal scale = requestedScale();
    QCOMPARE(fm().devicePixelRatio(), scale);
    const QPixmap picture = fm().grab();
    QCOMPARE(picture.devicePixelRatio(), scale);
    QCOMPARE(picture.width(), qRound(fm().width() * scale));
    QCOMPARE(picture.height(), qRound(fm().height() * scale));
}

void ScalingTest::geometry_data()
{
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("pixelSize");
    for (const Placement &p : placements)
        QTest::newRow(p.name) << QRect(p.left, p.top, p.width, p.height) << p.pixelSize;
}

void ScalingTest::geometry()
{
    QFETCH(QRect, geometry);
    QFETCH(int, pixelSize);
    auto *widget = fm().findChild<QWidget *>(QTest::currentDataTag());
    QVERIFY(widget);
    QCOMPARE(widget->pos(), geometry.topLeft());
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        // Measured as it is shown, as the pupil sees it.
        label->show();
        QCOMPARE(label->size().width(), label->sizeHint().width());
        QCOMPARE(label->height(),
                 geometry.height() > 0 ? geometry.height() : label->sizeHint().height());
    } else {
        QCOMPARE(widget->size(), geometry.size());
    }
    QCOMPARE(widget->font().pixelSize(), pixelSize);
}

void ScalingTest::clientArea()
{
    auto *area = fm().findChild<QScrollArea *>("scrollArea");
    QVERIFY(area);
    QCOMPARE(area->widget()->size(), QSize(1001, 681));
    QCOMPARE(fm().normalGeometry().size(), QSize(778, 377));
}

// The icon at its usual sizes on this screen and on a screen at twice the
// scale: each has a picture with enough device pixels, not one stretched.
void ScalingTest::icon_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<qreal>("scale");
    for (const int size : {16, 32, 48}) {
        QTest::addRow("%d px on this screen", size) << size << requestedScale();
        QTest::addRow("%d px at 2x", size) << size << qreal(2);
    }
}

void ScalingTest::icon()
{
    QFETCH(int, size);
    QFETCH(qreal, scale);
    const QPixmap pixmap = fm().windowIcon().pixmap(QSize(size, size), scale);
    QVERIFY(!pixmap.isNull());
    const int wanted = static_cast<int>(std::ceil(size * scale));
    QVERIFY2(pixmap.width() >= wanted && pixmap.height() >= wanted,
             qPrintable(QStringLiteral("%1x%2 device pixels, %3 wanted")
                            .arg(pixmap.width())
                            .arg(pixmap.height())
                            .arg(wanted)));
}

// The style tints the calculator's frame: Label1 ("*") must show that tint
// around its caption, not a patch of the window's colour.
void ScalingTest::labelInFrameBlendsIn()
{
    auto *frame = fm().findChild<QGroupBox *>("GroupBox1");
    auto *label = fm().findChild<QLabel *>("Label1");
    QVERIFY(frame && label);
    const QImage picture = frame->grab().toImage();
    const qreal scale = picture.devicePixelRatio();
    const auto colourAt = [&](QPoint logical) {
        return picture.pixelColor(qRound(logical.x() * scale), qRound(logical.y() * scale));
    };
    const QRect box = label->geometry();
    const QColor insideLabel = colourAt(box.topLeft() + QPoint(1, 1));
    const QColor besideLabel = colourAt(box.topLeft() + QPoint(-4, 1));
    QCOMPARE(insideLabel.name(), besideLabel.name());
}

QTEST_MAIN(ScalingTest)
#include "scaling_test.moc"
