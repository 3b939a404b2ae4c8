// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's real message boxes, answered with keys as a pupil answers
// them: each box that comes up is read, then gets its planned keys.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace trevane::test {

class ModalBoxes final : public QObject {
public:
    // One box as it came up.
    struct Seen {
        QString text;
        QString informativeText;
        QStringList buttons;     // their captions, in the order of the box
        QString focusedButton;   // the caption of the button that holds the focus
        QString defaultButton;
        // The caption that Tab from the focused button reaches.
        QString afterTab;
    };
    using Keys = QList<int>;

    ModalBoxes()
    {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, &ModalBoxes::answer);
        timer_.start();
    }

    // The keys for the next boxes, one list a box; a box with none planned
    // gets Return.
    void plan(const QList<Keys> &keys) { planned_ = keys; }

    QList<Seen> take()
    {
        QList<Seen> taken;
        taken.swap(seen_);
        return taken;
    }

private:
    void answer()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // A box lives on the stack of its call: the next one may take its
        // address, so each is marked once answered.
        if (!box || box->property(answeredMark).toBool() || !box->isVisible())
            return;
        box->setProperty(answeredMark, true);
        Seen seen;
        seen.text = box->text();
        seen.informativeText = box->informativeText();
        for (const QAbstractButton *button : box->buttons())
            seen.buttons.append(button->text());
        // The keys go where the box holds its focus, whether or not the
        // platform made it the active window.
        const auto focused = [box] { return box->focusWidget() ? box->focusWidget() : box; };
        if (const auto *button = qobject_cast<QAbstractButton *>(focused()))
            seen.focusedButton = button->text();
        if (const QPushButton *button = box->defaultButton())
            seen.defaultButton = button->text();
        QTest::keyClick(focused(), Qt::Key_Tab);
        if (const auto *next = qobject_cast<QAbstractButton *>(focused()))
            seen.afterTab = next->text();
        QTest::keyClick(focused(), Qt::Key_Tab, Qt::ShiftModifier);
        seen_.append(seen);
        const Keys keys = planned_.isEmpty() ? Keys{Qt::Key_Return} : planned_.takeFirst();
        for (const int key : keys)
            QTest::keyClick(focused(), Qt::Key(key));
    }

    static constexpr const char *answeredMark = "trevaneAnswered";
    QTimer timer_;
    QList<Keys> planned_;
    QList<Seen> seen_;
};

} // namespace trevane::test
