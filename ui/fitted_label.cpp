// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fitted_label.h"

#include "accessibility.h"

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
    setAccessibleName(spokenAsEquation_ ? spokenEquation(caption) : caption.trimmed());
    fit();
}

void FittedLabel::speakAsEquation()
{
    spokenAsEquation_ = true;
    setCaption(text());
}

void FittedLabel::keepHeight(int height)
{
    fixedHeight_ = height;
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fit();
}

void FittedLabel::fit()
{
    const QSize hint = sizeHint();
    resize(hint.width(), fixedHeight_ > 0 ? fixedHeight_ : hint.height());
}

} // namespace trevane
