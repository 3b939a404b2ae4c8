// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A frame of option buttons of which at most one is selected, reporting only
// the pupil's changes of selection.
#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace trevane {

class RadioGroup final : public QGroupBox {
    Q_OBJECT
public:
    // The items become QRadioButton children, in item order.
    explicit RadioGroup(const QStringList &items, QWidget *parent = nullptr);

    // -1 when no item is selected.
    int itemIndex() const noexcept { return itemIndex_; }
    // Selects an item, or none with -1, without reporting it.
    void setItemIndex(int index);

    QRadioButton *item(int index) const;
    int count() const noexcept { return static_cast<int>(items_.size()); }

    // Names the items "<objectName>_<index>" after the group's own name.
    void nameItems();

    void setVisible(bool visible) override;

signals:
    // The pupil selected an item that was not selected: itemIndex() is already
    // the new one. Re-selecting the selected item and changes made from code
    // report nothing.
    void clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void onToggled(int id, bool checked);
    void arrangeOrDefer();
    void arrangeItems();

    QButtonGroup *buttons_;
    QList<QRadioButton *> items_;
    int itemIndex_ = -1;
    bool changingFromCode_ = false;
    bool arranged_ = false;
};

} // namespace trevane
