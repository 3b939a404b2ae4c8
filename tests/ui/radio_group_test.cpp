// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The radio group reports only the pupil's changes of selection.
#include "pupil_actions.h"
#include "radio_group.h"

#include <QRadioButton>
#include <QTest>

using trevane::RadioGroup;
using trevane::test::clickRadioItem;

// Drives a radio group with mouse, keyboard and direct calls, and checks which of these make it
// emit clicked. The data function supplies rows of action words; Qt Test runs pupilActions() once
// per row with a new window and group, so no selection carries over between rows. A separate test
// checks the object names given to the items.
class RadioGroupTest : public QObject {
    Q_OBJECT
private slots:
    void pupilActions_data();
    void pupilActions();
    void itemsAreNamedAfterTheGroup();
};

// Each action is one word: "click0"/"click1" (mouse on an item), "frame"
// (mouse on the frame), "clear" (setItemIndex(-1) from code), "set1" (from
// code), "disable", "space0" (Space on item 0), "down" (arrow key from item 0).
void RadioGroupTest::pupilActions_data()
{
    // Columns are filled by position in each row below and fetched by name in pupilActions(), so a
    // new column needs a value in every row and a matching QFETCH.
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QList<int>>("reports"); // itemIndex() at each report
    // The selection left after the last action, -1 when no item is selected.
    QTest::addColumn<int>("itemIndex");

    QTest::newRow("a new item reports once") << QStringList{"click0"} << QList<int>{0} << 0;
    QTest::newRow("another item reports again") << QStringList{"click0", "click1"} << QList<int>{0, 1} << 1;
    QTest::newRow("the selected item again reports nothing")
        << QStringList{"click1", "click1", "click1"} << QList<int>{1} << 1;
    QTest::newRow("clearing from code reports nothing") << QStringList{"click1", "clear"} << QList<int>{1} << -1;
    QTest::newRow("after clearing, the same item is new again")
        << QStringList{"click1", "clear", "click1"} << QList<int>{1, 1} << 1;
    // The final index is 1 although the report list is empty: the selection changes in silence.
    QTest::newRow("selecting from code reports nothing") << QStringList{"set1"} << QList<int>{} << 1;
    QTest::newRow("the frame reports nothing") << QStringList{"frame"} << QList<int>{} << -1;
    QTest::newRow("a disabled group takes no selection")
        << QStringList{"click0", "disable", "click1"} << QList<int>{0} << 0;
    QTest::newRow("Space selects the focused item") << QStringList{"space0"} << QList<int>{0} << 0;
    // Space first selects item 0, so the arrow has a selection to move: reports 0, then 1.
    QTest::newRow("an arrow key moves the selection") << QStringList{"space0", "down"} << QList<int>{0, 1} << 1;
}

void RadioGroupTest::pupilActions()
{
    QFETCH(QStringList, actions);
    QFETCH(QList<int>, reports);
    QFETCH(int, itemIndex);

    QWidget window;
    window.resize(300, 200);
    // The window is the parent and deletes the group when it goes out of scope.
    auto *group = new RadioGroup({QStringLiteral("x en fonction de y"),
                                  QStringLiteral("y en fonction de x")},
                                 &window);
    group->setGeometry(10, 10, 169, 73);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The index is recorded before the report is made.
    QList<int> indexAtReport;
    connect(group, &RadioGroup::clicked, group,
            [&indexAtReport, group] { indexAtReport.append(group->itemIndex()); });

    // The actions act on the same group in order, so each starts from the selection the previous
    // one left. A word not listed here fails the row.
    for (const QString &action : actions) {
        if (action == "click0")
            clickRadioItem(group->item(0));
        else if (action == "click1")
            clickRadioItem(group->item(1));
        else if (action == "frame")
            QTest::mouseClick(group, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        else if (action == "clear")
            group->setItemIndex(-1);
        else if (action == "set1")
            group->setItemIndex(1);
        else if (action == "disable")
            group->setEnabled(false);
        else if (action == "space0")
            QTest::keyClick(group->item(0), Qt::Key_Space);
        else if (action == "down") {
            group->item(0)->setFocus();
            QTest::keyClick(group->item(0), Qt::Key_Down);
        } else
            QFAIL(qPrintable("unknown action " + action));
    }

    // Comparing whole lists checks number, order and index of the reports together. For click1,
    // clear, click1 the list must be 1, 1; a report on clearing would make it 1, -1, 1.
    QCOMPARE(indexAtReport, reports);
    QCOMPARE(group->itemIndex(), itemIndex);
    // With -1 expected, no index matches, so every item must be unchecked.
    for (int index = 0; index < group->count(); ++index)
        QCOMPARE(group->item(index)->isChecked(), index == itemIndex);
}

void RadioGroupTest::itemsAreNamedAfterTheGroup()
{
    RadioGroup group({QStringLiteral("première équation."), QStringLiteral("seconde équation.")});
    // The name is set before nameItems() because the item names expected below start with it:
    // choix2 gives choix2_0 and choix2_1.
    group.setObjectName(QStringLiteral("choix2"));
    group.nameItems();
    const QList<QRadioButton *> items = group.findChildren<QRadioButton *>();
    QCOMPARE(items.size(), 2);
    QCOMPARE(group.item(0)->objectName(), QStringLiteral("choix2_0"));
    QCOMPARE(group.item(0)->text(), QStringLiteral("première équation."));
    QCOMPARE(group.item(1)->objectName(), QStringLiteral("choix2_1"));
    QVERIFY(group.title().isEmpty());
}

QTEST_MAIN(RadioGroupTest)
#include "radio_group_test.moc"
