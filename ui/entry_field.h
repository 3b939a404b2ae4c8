// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// An entry field that lays its text out in a new font only once it is shown,
// and says when a text put into it was cut at its length.
#pragma once

#include <QClipboard>
#include <QLineEdit>

#include <functional>

namespace trevane {

// A QLineEdit in every respect (its class name included: no Q_OBJECT), but a
// font given while it is off screen reaches the text's layout when it is
// shown. Laying out, even an empty text, loads the font, and most fields and
// their font are off screen at start. font() is the new font at once.
class EntryField final : public QLineEdit {
public:
    explicit EntryField(const QString &text, QWidget *parent = nullptr);

    void setVisible(bool visible) override;

    // Called after a text put in by the pupil (pasted by key, menu or middle
    // button, dropped, or from an input method) was cut at maxLength(): the
    // field then holds what fits, and nothing tells the pupil otherwise.
    void setWhenCut(std::function<void()> whenCut);

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void applyPendingFont();
    // Runs insert, which puts incoming characters in place of the selection
    // (or of nothing, when replacesSelection is false), and calls whenCut_
    // if some did not fit.
    void insertWatched(qsizetype incoming, bool replacesSelection,
                       const std::function<void()> &insert);
    void pasteWatched(QClipboard::Mode mode, bool replacesSelection,
                      const std::function<void()> &paste);

    bool fontPending_ = false;
    std::function<void()> whenCut_;
};

} // namespace trevane
