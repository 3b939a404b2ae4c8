// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "entry_field.h"

#include <QEvent>

namespace trevane {

EntryField::EntryField(const QString &text, QWidget *parent)
    : QLineEdit(text, parent)
{
}

void EntryField::setVisible(bool visible)
{
    if (visible)
        applyPendingFont();
    QLineEdit::setVisible(visible);
}

void EntryField::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange && !isVisible()) {
        // QLineEdit's own handling only passes the font to the text's layout.
        fontPending_ = true;
        QWidget::changeEvent(event); // NOLINT(bugprone-parent-virtual-call)
        return;
    }
    QLineEdit::changeEvent(event);
}

void EntryField::showEvent(QShowEvent *event)
{
    // Shown with its window rather than by setVisible.
    applyPendingFont();
    QLineEdit::showEvent(event);
}

void EntryField::applyPendingFont()
{
    if (!fontPending_)
        return;
    fontPending_ = false;
    QEvent fontChange(QEvent::FontChange);
    QLineEdit::changeEvent(&fontChange);
}

} // namespace trevane
