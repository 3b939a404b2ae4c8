// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window tests do as a pupil does: find a control by its name, click
// a button or a radio item where it takes clicks, write into a field.
#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWidget>

// A helper's failed check returns from the helper only: stop the test too.
#define STEP(...)                       \
    do {                                \
        __VA_ARGS__;                    \
        if (QTest::currentTestFailed()) \
            return;                     \
    } while (false)

namespace trevane::test {

// A missing control is a broken test set-up, not a finding: stop at once.
template <typename T = QWidget>
T *findControl(const QWidget &window, const QString &name)
{
    T *found = window.findChild<T *>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// A radio item takes clicks only where the style says (its circle and text).
inline void clickRadioItem(QRadioButton *item)
{
    QStyleOptionButton option;
    option.initFrom(item);
    option.text = item->text();
    const QRect area = item->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, item);
    QTest::mouseClick(item, Qt::LeftButton, Qt::NoModifier, area.center());
}

inline void clickControl(QWidget *widget)
{
    if (auto *item = qobject_cast<QRadioButton *>(widget))
        clickRadioItem(item);
    else
        QTest::mouseClick(widget, Qt::LeftButton);
}

// Replaces the field's text as the pupil would: select all, delete, type.
// keyClicks knows ASCII only; other characters come as key events that carry
// their text, as a keyboard layout sends them.
inline void writeInto(QLineEdit *edit, const QString &text)
{
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    for (const QChar character : text) {
        if (character.unicode() < 0x80)
            QTest::keyClicks(edit, QString(character));
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(character),
                                Qt::NoModifier);
    }
    QCOMPARE(edit->text(), text);
}

} // namespace trevane::test
