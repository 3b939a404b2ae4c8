// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The corner calculator's handlers. The arithmetic itself is the Qt-free
// trevane_calculator; errors are left to escape, for the window's one
// catching wrapper to show.
#include "jeu.h"

#include "calculator.h"
#include "fitted_label.h"
#include "number_text.h"

#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <optional>

// The operator is nothing but Label1's caption: the button's own caption is
// the code that Calculate recognises.
void Tfm::Button8Click(QPushButton *button)
{
    Label1->setCaption(button->text());
}

std::optional<std::int16_t> Tfm::Calculate(std::int16_t first, std::int16_t second) const
{
    return trevane::calculate(Label1->text().toStdString(), first, second);
}

void Tfm::Button7Click()
{
    if (Edit1->text().isEmpty() || Edit2->text().isEmpty())
        return;
    // Edit2 first: with both fields wrong, its text is the one reported.
    const std::int32_t second = trevane::convertOperand(Edit2->text().toStdString());
    const std::int32_t first = trevane::convertOperand(Edit1->text().toStdString());
    // No operator yet ("*"): the operands were checked, the result stays as it was.
    if (const auto result = Calculate(trevane::narrowTo16(first), trevane::narrowTo16(second)))
        Edit3->setText(QString::fromStdString(trevane::decimalText(*result)));
}
