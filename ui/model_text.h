// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The model's texts, UTF-8, as the window's strings: a text it made, or one
// of its constants (texts.h).
#pragma once

#include <QString>

#include <string>

namespace trevane {

inline QString fromModel(const std::string &text)
{
    return QString::fromStdString(text);
}

inline QString said(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace trevane
