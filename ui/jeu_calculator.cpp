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

// The calculator decides (empty fields, which operand is read first); the
// window shows the result, or nothing when there is none.
void Tfm::Button7Click()
{
    if (const auto result = trevane::equalsResult(Label1->text().toStdString(),
                                                  Edit1->text().toStdString(),
                                                  Edit2->text().toStdString()))
        Edit3->setText(QString::fromStdString(trevane::decimalText(*result)));
}
