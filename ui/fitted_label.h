// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A label that takes the size of its caption, as the window's labels do.
#pragma once

#include <QLabel>

#include <functional>

namespace trevane {

class FittedLabel final : public QLabel {
    Q_OBJECT
public:
    explicit FittedLabel(QWidget *parent = nullptr);

    // Sets the caption and fits the label to it. With a fixed height (the
    // brace) only the width follows the caption and the text stays centred
    // vertically in the stored box.
    void setCaption(const QString &caption);
    void keepHeight(int height);
    // From now on assistive tools read the caption in words, as the given
    // function says it (an equation, an operator).
    void speakAs(std::function<QString(const QString &)> spoken);

    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fitOrDefer();
    void fit();

    int fixedHeight_ = 0;
    std::function<QString(const QString &)> spoken_;
    bool fitted_ = false;
};

} // namespace trevane
