// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "entry_field.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <utility>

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

void EntryField::setWhenCut(std::function<void()> whenCut)
{
    whenCut_ = std::move(whenCut);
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

// QLineEdit cuts at maxLength() whatever does not fit, in silence; a cut
// leaves the field exactly full.
void EntryField::insertWatched(qsizetype incoming, bool replacesSelection,
                               const std::function<void()> &insert)
{
    const qsizetype kept = text().size() - (replacesSelection ? selectedText().size() : 0);
    const bool tooLong = !isReadOnly() && incoming > maxLength() - kept;
    insert();
    if (tooLong && text().size() == maxLength() && whenCut_)
        whenCut_();
}

void EntryField::pasteWatched(QClipboard::Mode mode, bool replacesSelection,
                              const std::function<void()> &paste)
{
    insertWatched(QGuiApplication::clipboard()->text(mode).size(), replacesSelection, paste);
}

void EntryField::keyPressEvent(QKeyEvent *event)
{
    if (!event->matches(QKeySequence::Paste))
        return QLineEdit::keyPressEvent(event);
    pasteWatched(QClipboard::Clipboard, true, [this, event] { QLineEdit::keyPressEvent(event); });
}

void EntryField::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the selection where the system has one (X11),
    // at the cursor, the field's own selection dropped first.
    if (event->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
        return QLineEdit::mouseReleaseEvent(event);
    pasteWatched(QClipboard::Selection, false,
                 [this, event] { QLineEdit::mouseReleaseEvent(event); });
}

void EntryField::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    // A text moved within the field leaves its place first.
    insertWatched(data != nullptr ? data->text().size() : 0, event->source() == this,
                  [this, event] { QLineEdit::dropEvent(event); });
}

void EntryField::inputMethodEvent(QInputMethodEvent *event)
{
    insertWatched(event->commitString().size(), true,
                  [this, event] { QLineEdit::inputMethodEvent(event); });
}

void EntryField::contextMenuEvent(QContextMenuEvent *event)
{
    // QLineEdit's own menu, its « Coller » watched like the key.
    QMenu *menu = createStandardContextMenu();
    if (menu == nullptr)
        return;
    for (QAction *item : menu->actions()) {
        // Named so from Qt 6.5; before, known by its caption.
        if (item->objectName() != QLatin1String("edit-paste")
            && item->text().section(QLatin1Char('\t'), 0, 0) != tr("&Paste"))
            continue;
        // Qt's own paste goes (connected one way or another by the version).
        item->disconnect(this);
        connect(item, &QAction::triggered, this, [this] {
            pasteWatched(QClipboard::Clipboard, true, [this] { paste(); });
        });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace trevane
