// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// An entry field that lays its text out in a new font only once it is shown.
#pragma once

#include <QLineEdit>

namespace trevane {

// A QLineEdit in every respect (its class name included: no Q_OBJECT), but a
// font given while it is off screen reaches the text's layout when it is
// shown. Laying out, even an empty text, loads the font, and most fields and
// their font are off screen at start. font() is the new font at once.
class EntryField final : public QLineEdit {
public:
    explicit EntryField(const QString &text, QWidget *parent = nullptr);

    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyPendingFont();

    bool fontPending_ = false;
};

} // namespace trevane
