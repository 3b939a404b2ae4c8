// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The words of the worksheet as Qt texts: the model's (sheet.h), which the
// page's print of the sheet takes too, and the count the terminal reports.
#pragma once

#include "system/generator.h"
#include "worksheet.h"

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
// The series is named by its seed and level, in the footer:
// "Série 42, niveau 2 · page 1/3"; the correction's pages are numbered apart:
// "Série 42, niveau 2 · corrigé · page 1/2".
QString pageFooter(std::uint32_t seed, Level level, int page, int pages);
QString correctionFooter(std::uint32_t seed, Level level, int page, int pages);
// The series' footers, or the teacher's own system's.
QString pageFooter(const WorksheetOptions &options, int page, int pages);
QString correctionFooter(const WorksheetOptions &options, int page, int pages);

} // namespace trevane::worksheet
