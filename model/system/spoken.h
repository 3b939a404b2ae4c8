// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the exercise reads aloud, for every front end's assistive tools: an
// equation, a help text and the calculator's operator in words. Texts are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace trevane {

// An equation as displayed ("-5x+3y=-21") as a screen reader should speak
// it ("moins 5 x plus 3 y égale moins 21"): numbers and unknowns apart,
// signs, parentheses, ";" and a hint's blank "……" in words, blanks dropped.
std::string spokenEquation(std::string_view equation);

// A help text (an example, a hint, an explanation) as a screen reader should
// speak it: each line or sign it holds spoken as spokenEquation says it
// ("ex. : y=5+2x" is "ex. : y égale 5 plus 2 x"), its words as they are.
// The screen keeps the text with its signs.
std::string spokenText(std::string_view text);

// The system in words: "Système : " and both equations spoken, joined by " ; ".
std::string spokenSystem(std::string_view firstEquation, std::string_view secondEquation);

// The calculator's operator caption in words: "x" is "fois", not the
// unknown; "*", shown before any operator, is "aucune opération".
std::string spokenOperator(std::string_view caption);

} // namespace trevane
