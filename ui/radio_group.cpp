// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "radio_group.h"

#include <QButtonGroup>
#include <QEvent>
#include <QRadioButton>

namespace trevane {

namespace {

// Room kept on the left of the items and under the frame's top edge, where a
// titled frame would put its caption.
constexpr int itemLeft = 8;
constexpr int rightMargin = 2;
constexpr int bottomMargin = 5;

} // namespace

RadioGroup::RadioGroup(const QStringList &items, QWidget *parent)
    : QGroupBox(parent)
    , buttons_(new QButtonGroup(this))
{
    buttons_->setExclusive(true);
    for (int index = 0; index < items.size(); ++index) {
        auto *button = new QRadioButton(items.at(index), this);
        buttons_->addButton(button, index);
        items_.append(button);
    }
    // idToggled, not idClicked: a click on the checked item must report nothing,
    // and arrow keys select through toggling too.
    connect(buttons_, &QButtonGroup::idToggled, this, &RadioGroup::onToggled);
    arrangeOrDefer();
}

QRadioButton *RadioGroup::item(int index) const
{
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

void RadioGroup::nameItems()
{
    for (int index = 0; index < items_.size(); ++index)
        items_.at(index)->setObjectName(objectName() + QLatin1Char('_') + QString::number(index));
}

void RadioGroup::setItemIndex(int index)
{
    QRadioButton *target = item(index);
    changingFromCode_ = true;
    if (target) {
        target->setChecked(true);
    } else if (QAbstractButton *checked = buttons_->checkedButton()) {
        // An exclusive group refuses to uncheck its last checked button.
        buttons_->setExclusive(false);
        checked->setChecked(false);
        buttons_->setExclusive(true);
    }
    changingFromCode_ = false;
    itemIndex_ = target ? index : -1;
}

void RadioGroup::onToggled(int id, bool checked)
{
    if (!checked || id == itemIndex_)
        return;
    itemIndex_ = id;
    if (!changingFromCode_)
        emit clicked();
}

void RadioGroup::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    arrangeOrDefer();
}

void RadioGroup::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        arrangeOrDefer();
}

void RadioGroup::setVisible(bool visible)
{
    // Arranged before it shows, so that the items appear in place.
    if (visible && !arranged_)
        arrangeItems();
    QGroupBox::setVisible(visible);
}

void RadioGroup::showEvent(QShowEvent *event)
{
    // Shown with its window rather than by setVisible.
    if (!arranged_)
        arrangeItems();
    QGroupBox::showEvent(event);
}

// Arranging measures a line of the group's font, which loads it; a group off
// screen is arranged when it is shown.
void RadioGroup::arrangeOrDefer()
{
    if (isVisible())
        arrangeItems();
    else
        arranged_ = false;
}

// The items share the height left under one line of text, one row each.
void RadioGroup::arrangeItems()
{
    arranged_ = true;
    if (items_.isEmpty())
        return;
    const int lineHeight = fontMetrics().height();
    const int available = qMax(0, height() - lineHeight - bottomMargin);
    const int rows = static_cast<int>(items_.size());
    const int rowHeight = available / rows;
    const int top = lineHeight + 1 + (available % rows) / 2;
    const int width = qMax(0, this->width() - itemLeft - rightMargin);
    for (int index = 0; index < rows; ++index)
        items_.at(index)->setGeometry(itemLeft, top + index * rowHeight, width, rowHeight);
}

} // namespace trevane
