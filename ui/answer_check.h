// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the window hands a line to the model: the pupil's text, as the field
// holds it, in UTF-8. Apart from the window so that a fuzz target can feed it
// any text without a widget.
#pragma once

#include "drill/answer_formats.h"

#include <QString>

#include <string>
#include <string_view>

namespace trevane {

// The pupil's text as the model compares it: UTF-8, nothing trimmed.
inline std::string pupilText(const QString &pupil)
{
    return pupil.toStdString();
}

// Exact comparison: the pupil's text in UTF-8 has the expected bytes; case
// counts and nothing is trimmed.
inline bool matchesExpected(const QString &pupil, std::string_view expected)
{
    return pupilText(pupil) == expected;
}

// The back-substitution line's expected text, from the expression as the
// field holds it now.
inline std::string stemOfExpression(const QString &expression)
{
    return expressionStem(expression.toStdString());
}

} // namespace trevane
