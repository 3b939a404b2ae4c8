// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "system/number_text.h"

namespace trevane {

// Turns integers into the text of equation terms, each form falling back on decimalText for the
// digits.
std::string decimalText(int n)
{
    return std::to_string(n);
}

std::string leadingForm(int n)
{
    if (n == 1)
        return {};
    if (n == -1)
        return "-";
    return decimalText(n);
}

std::string joinedForm(int n)
{
    if (n == 1)
        return "+";
    if (n == -1)
        return "-";
    return signedForm(n);
}

std::string signedForm(int n)
{
    // decimalText already writes the minus sign, so only a positive value gains one.
    return n > 0 ? "+" + decimalText(n) : decimalText(n);
}

} // namespace trevane
