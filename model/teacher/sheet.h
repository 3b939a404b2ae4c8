// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the teacher's sheet says, for every front end that prints it (the
// desktop program's PDF and the page's print): its own headings and fields,
// each system's equations, and its worked correction under the window's own
// sentences, so that the paper reads as the screen does. Texts are UTF-8; the
// front ends only lay them out.
#pragma once

#include "drill/correction.h"
#include "plot/lines_plot.h"
#include "system/exercise.h"
#include "system/generator.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace trevane {
struct OwnSystem;
} // namespace trevane

namespace trevane::sheet {

inline constexpr const char *title = "Systèmes d'équations : méthode par substitution";
inline constexpr const char *instruction =
    "Résolvez chaque système par la méthode de substitution.";
inline constexpr const char *correctionTitle = "Corrigé";
// The pupil's fields at the top of the sheet, two on a row.
inline constexpr const char *nameField = "Nom :";
inline constexpr const char *firstNameField = "Prénom :";
inline constexpr const char *classField = "Classe :";
inline constexpr const char *dateField = "Date :";

std::string systemHeading(int number); // "Système 3"

// The series is named by its seed and level in the footer, and nowhere else;
// the pupil's pages and the correction's are numbered apart, as they are
// handed out apart. The patterns hold %1 for the page and %2 for the page count.
std::string seriesName(std::uint32_t seed, Level level); // "Série 42, niveau 2"
std::string pageFooterPattern(std::uint32_t seed, Level level); // "Série 42, niveau 2 · page %1/%2"
std::string correctionFooterPattern(std::uint32_t seed, Level level); // "… · corrigé · page %1/%2"
std::string pageFooter(std::uint32_t seed, Level level, int page, int pages);
std::string correctionFooter(std::uint32_t seed, Level level, int page, int pages);
// The sheet of the teacher's own system is named so instead of by a series.
inline constexpr const char *ownSystemName = "Système de l'enseignant";
std::string pageFooterPattern(const std::string &name);
std::string correctionFooterPattern(const std::string &name);

// The window's choice as one sentence: "J'exprime : x en fonction de y à
// l'aide de la première équation."
std::string choiceSentence(Choice choice);

// A solving line as the window's row reads, its fields joined by the labels
// between them: "17x=16+35", "x=51:17", "y=-7+3×3".
std::string lineText(const Correction &correction, const CorrectionLine &line);

// One row of a system's correction: a sentence of the window, or the line
// that it asks for.
struct Row {
    bool sentence = false;
    std::string text;
};

// The correction's rows in the window's order; the pupil's sheet leaves a
// ruled line for each.
std::vector<Row> correctionRows(const Correction &correction);

struct System {
    std::string heading;
    std::string firstEquation;
    std::string secondEquation;
    std::vector<Row> correction;
    // The ruled lines left to the pupil: one a line of the correction, or
    // as many as the drill's corrections take when it has none to write.
    int room = 0;
    // The two lines, drawn beside the solution in the correction.
    std::optional<LinesPlot> plot;
};

// The systems as the sheet prints them, numbered from 1.
std::vector<System> sheetSystems(const std::vector<ExerciseState> &systems);
// The same with their drawings.
std::vector<System> drawnSheetSystems(const std::vector<ExerciseState> &systems);

// The teacher's own system as a sheet's one system: the drill's correction
// when the drill can guide it, else its solution alone; and its drawing.
System ownSheetSystem(const OwnSystem &system);

} // namespace trevane::sheet
