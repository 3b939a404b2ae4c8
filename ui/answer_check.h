// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the window checks a line: the pupil's text, as the field holds it, is
// compared with an expected text from the model. Apart from the window so that
// a fuzz target can feed it any text without a widget.
#pragma once

#include "answer_formats.h"

#include <QString>

#include <string>
#include <string_view>

namespace trevane {

// Exact comparison: the pupil's text in UTF-8 has the expected bytes; case
// counts and nothing is trimmed.
inline bool matchesExpected(const QString &pupil, std::string_view expected)
{
    return pupil.toStdString() == expected;
}

// The back-substitution line's expected text, from the expression as the
// field holds it now.
inline std::string stemOfExpression(const QString &expression)
{
    return expressionStem(expression.toStdString());
}

} // namespace trevane
