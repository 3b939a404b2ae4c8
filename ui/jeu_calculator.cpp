// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The corner calculator's handlers. The arithmetic itself is the Qt-free
// trevane_calculator; errors are left to escape, for the window's one
// catching wrapper to show.
#include "jeu.h"

#include "calculator.h"
#include "fitted_label.h"
#include "system/number_text.h"

#include <QLineEdit>
#include <QPushButton>

// The operator is nothing but Label1's caption: the button's own caption is
// the code that the calculator recognises.
void Tfm::Button8Click(QPushButton *button)
{
    Label1->setCaption(button->text());
}

void Tfm::Button7Click()
{
    // Empty fields, the order of reading, the range and the messages are the
    // calculator's own rules, shared with the web page. A refused operation
    // leaves no result beside operands it does not belong to.
    try {
        if (const auto result = trevane::pressEquals(Edit1->text().toStdString(),
                                                     Label1->text().toStdString(),
                                                     Edit2->text().toStdString()))
            Edit3->setText(QString::fromStdString(trevane::decimalText(*result)));
    } catch (const trevane::CalculatorError &) {
        Edit3->clear();
        throw;
    }
}
