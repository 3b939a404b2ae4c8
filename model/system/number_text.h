// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the program writes a number: plain decimal text, and the three forms a
// coefficient takes in front of a letter or after an earlier term.
#pragma once

#include <string>

namespace trevane {

// "-" before a negative value, no sign otherwise, no blanks.
std::string decimalText(int n);

// A coefficient at the start of a term: "" for 1, "-" for -1, else decimal.
// REQUIRES: n != 0 (for all three forms)
std::string leadingForm(int n);
// A coefficient after an earlier term: "+" for 1, "-" for -1, "+n" for n > 1.
std::string joinedForm(int n);
// A number after an earlier term that keeps its digits: "+1", "-1", "+n".
std::string signedForm(int n);

} // namespace trevane
