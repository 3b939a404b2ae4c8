// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the exercise stands in the window: the step markers (Button5's Top,
// one value a solving line), Button5's two places, and what assistive tools
// call the fields. The pupil's messages and captions are the model's
// (texts.h).
#pragma once

#include "drill/texts.h"

#include <cstdint>

namespace trevane {

// The step marker is Button5's Top: each value names the line in work.
namespace marker {
inline constexpr std::int16_t substitutionLine = 192;
inline constexpr std::int16_t expansionLine = 240;
inline constexpr std::int16_t collectionLine = 288;
inline constexpr std::int16_t reductionLine = 336;
inline constexpr std::int16_t divisionLine = 384;
inline constexpr std::int16_t firstValueLine = 432;
inline constexpr std::int16_t backSubstitutionLine = 552;
inline constexpr std::int16_t secondValueLine = 600;
inline constexpr std::int16_t conclusionLine = 424;
// Hiding ignores the marker.
inline constexpr std::int16_t none = 0;
} // namespace marker

// Button5's Left beside the solving lines and under the conclusion.
inline constexpr int lineButtonLeft = 384;
inline constexpr int conclusionButtonLeft = 736;
// « Voir les droites » stands this far under "valider" once the pair is accepted.
inline constexpr int linesButtonGap = 8;
// Between a line's button and « Revoir les indices » beside or under it.
inline constexpr int hintsButtonGap = 8;

// What assistive tools call the fields whose line speaks of an unknown, %1
// being that unknown: the label beside a field is not tied to it, so its
// name carries it.
namespace spoken {
inline constexpr const char *collectedCoefficient = "Coefficient de %1 rassemblé";
inline constexpr const char *factor = "Facteur de %1";
inline constexpr const char *division = "Opération qui donne %1";
inline constexpr const char *firstValue = "Première valeur de %1";
// The back-substitution line: its sentence (%1), the expressed unknown (%2)
// and the value that multiplies the stem, in words (%3).
inline constexpr const char *stem = "%1 Valeur de %2 : début de l'expression, fois %3";
inline constexpr const char *secondValue = "Seconde valeur de %1";
} // namespace spoken

} // namespace trevane
