// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fitted_label.h"

#include <QEvent>

#include <utility>

namespace trevane {

FittedLabel::FittedLabel(QWidget *parent)
    : QLabel(parent)
{
    // Captions are shown as typed: no rich text, no mnemonic.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void FittedLabel::setCaption(const QString &caption)
{
    setText(caption);
    // The name follows the caption, so a screen reader never reads an old one.
    setAccessibleName(spoken_ ? spoken_(caption) : caption.trimmed());
    fitOrDefer();
}

void FittedLabel::speakAs(std::function<QString(const QString &)> spoken)
{
    spoken_ = std::move(spoken);
    setCaption(text());
}

void FittedLabel::keepHeight(int height)
{
    fixedHeight_ = height;
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fitOrDefer();
}

void FittedLabel::setVisible(bool visible)
{
    // Fitted before it shows, so that it appears at its size.
    if (visible && !fitted_)
        fit();
    QLabel::setVisible(visible);
}

void FittedLabel::showEvent(QShowEvent *event)
{
    // Shown with its window rather than by setVisible: fitted before its
    // first paint all the same.
    if (!fitted_)
        fit();
    QLabel::showEvent(event);
}

void FittedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    // The caption's size follows the label's own font.
    if (event->type() == QEvent::FontChange)
        fitOrDefer();
}

// Measuring a caption lays it out and loads its font; most labels are hidden
// at start, and most of their fonts are used by nothing the first paint
// shows. A label not on screen is measured when it is shown.
void FittedLabel::fitOrDefer()
{
    if (!isVisible())
        fitted_ = false;
    else
        fit();
}

void FittedLabel::fit()
{
    const QSize hint = sizeHint();
    resize(hint.width(), fixedHeight_ > 0 ? fixedHeight_ : hint.height());
    fitted_ = true;
}

} // namespace trevane
