// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Controls hidden at start measure and lay out their captions and fonts only
// when shown: once shown, each is exactly as if it had been built on screen.
#include "entry_field.h"
#include "fitted_label.h"
#include "radio_group.h"
#include "worked_exercises.h"

#include <QFont>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

using trevane::EntryField;
using trevane::FittedLabel;
using trevane::RadioGroup;

namespace {

QFont serifItalic()
{
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(21);
    font.setItalic(true);
    return font;
}

} // namespace

class ShownLaterTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void labelFitsItsCaptionWhenShown();
    void fieldDrawsInTheFontGivenOffScreen();
    void radioGroupArrangesItsItemsWhenShown();

private:
    QWidget *window_ = nullptr;
};

void ShownLaterTest::init()
{
    window_ = new QWidget;
    window_->resize(400, 300);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
}

void ShownLaterTest::cleanup()
{
    delete window_;
    window_ = nullptr;
}

void ShownLaterTest::labelFitsItsCaptionWhenShown()
{
    auto *label = new FittedLabel(window_);
    label->hide();
    label->setCaption(QStringLiteral("Le système a pour solution le couple :"));
    label->setFont(serifItalic());
    auto *brace = new FittedLabel(window_);
    brace->hide();
    brace->setCaption(QStringLiteral("{"));
    brace->keepHeight(61);

    label->show();
    brace->show();
    QCOMPARE(label->size(), label->sizeHint());
    QCOMPARE(brace->size(), QSize(brace->sizeHint().width(), 61));

    // Shown, a new caption fits at once.
    label->setCaption(QStringLiteral("x"));
    QCOMPARE(label->size(), label->sizeHint());
}

// Same text and font, one given its font off screen and shown afterwards,
// one given it on screen: the same picture, cursor and size hint.
void ShownLaterTest::fieldDrawsInTheFontGivenOffScreen()
{
    auto *later = new EntryField(QString::fromUtf8(trevane::test::substitutionOfA), window_);
    later->hide();
    later->setFont(serifItalic());
    QCOMPARE(later->font(), serifItalic());
    auto *onScreen = new QLineEdit(QString::fromUtf8(trevane::test::substitutionOfA), window_);
    onScreen->show();
    onScreen->setFont(serifItalic());
    for (QLineEdit *field : {static_cast<QLineEdit *>(later), onScreen}) {
        field->setGeometry(0, 0, 249, 31);
        field->setCursorPosition(5);
    }
    later->show();

    QCOMPARE(later->sizeHint(), onScreen->sizeHint());
    QCOMPARE(later->inputMethodQuery(Qt::ImCursorRectangle),
             onScreen->inputMethodQuery(Qt::ImCursorRectangle));
    QCOMPARE(later->grab().toImage(), onScreen->grab().toImage());
}

void ShownLaterTest::radioGroupArrangesItsItemsWhenShown()
{
    const QStringList items{QStringLiteral("première équation."), QStringLiteral("seconde équation.")};
    auto *later = new RadioGroup(items, window_);
    later->hide();
    later->setFont(serifItalic());
    later->setGeometry(0, 0, 169, 73);
    auto *onScreen = new RadioGroup(items, window_);
    onScreen->show();
    onScreen->setFont(serifItalic());
    onScreen->setGeometry(200, 0, 169, 73);
    later->show();

    for (int index = 0; index < items.size(); ++index)
        QCOMPARE(later->item(index)->geometry(), onScreen->item(index)->geometry());
    QVERIFY(later->item(1)->y() > later->item(0)->y());
}

QTEST_MAIN(ShownLaterTest)
#include "shown_later_test.moc"
