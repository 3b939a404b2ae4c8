// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The words of the worksheet: its own headings, and the window's captions
// under which the correction writes each line, so that the sheet reads as the
// screen does.
#pragma once

#include "correction.h"

#include <QString>

#include <cstdint>

namespace trevane::worksheet {

QString title();                           // "Systèmes d'équations : méthode par substitution"
QString systemCount(int count);              // "1 système", "10 systèmes"
QString instruction();
QString correctionTitle();
QString systemHeading(int number);         // "Système 3"
// The pupil's fields at the top of the sheet: "Nom :", "Prénom :", "Classe :", "Date :".
QString nameField();
QString firstNameField();
QString classField();
QString dateField();
// The series is named by its seed, in the footer: "Série 42 · page 1/3";
// the correction's pages are numbered apart: "Série 42 · corrigé · page 1/2".
QString pageFooter(std::uint32_t seed, int page, int pages);
QString correctionFooter(std::uint32_t seed, int page, int pages);

// The window's sentences for the choice and around the solving lines.
QString choiceSentence(const Choice &choice); // L1, choix1's item, L2, choix2's item
QString expressionQuestion();                 // que
QString substitutionSentence(const Choice &choice); // L3
QString backSubstitutionSentence(const Choice &choice); // L4
QString conclusionSentence();                 // conclusion

// A solving line as the window's row reads, its fields joined by the labels
// between them: "17x=16+35", "x=51:17", "y=-7+3×3".
QString lineText(const Correction &correction, const CorrectionLine &line);

} // namespace trevane::worksheet
