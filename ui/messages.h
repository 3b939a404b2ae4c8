// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the exercise stands and what it tells the pupil: the step markers
// (Button5's Top, one value a solving line) and every message of the
// choices and the lines, and the captions that follow the choices, so that
// changing a text is one place. Texts are UTF-8.
#pragma once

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

namespace message {
// A refused unknown or equation.
inline constexpr const char *unwiseChoice =
    "Ce n'est pas un choix judicieux. Regardez bien les coefficients.";
// The isolated expression.
inline constexpr const char *wrongExpression =
    "L'expression n'est pas correcte. Faîtes attention aux signes et aux coefficients.";
// The substitution and expansion lines, and the collection line: without their
// final period when x is expressed from the first equation, with it otherwise.
inline constexpr const char *wrongEquation = "L'équation n'est pas correcte";
inline constexpr const char *wrongEquality = "L'égalité n'est pas correcte";
inline constexpr const char *finalPeriod = ".";
inline constexpr const char *wrongNumbers = "Les nombres ne sont pas corrects";
inline constexpr const char *wrongDivision = "Ce n'est pas le calcul attendu";
inline constexpr const char *wrongFirstValue = "Non, refaites votre calcul.";
inline constexpr const char *wrongStem = "L'expression n'est pas correcte.";
inline constexpr const char *wrongSecondValue = "Le résultat n'est pas correct";
inline constexpr const char *wrongConclusion = "Votre conclusion n'est pas correctement présentée";
inline constexpr const char *bravo = "Bravo !";
} // namespace message

// The captions that the show operations write, as the pupil's choices have them.
namespace caption {
// The substitution line's sentence names the other equation, then the unknown replaced.
inline constexpr const char *intoSecondEquation = "Dans la seconde équation, je remplace ";
inline constexpr const char *intoFirstEquation = "Dans la première équation, je remplace ";
inline constexpr const char *replacingY = "y par l'expression obtenue :";
inline constexpr const char *replacingX = "x par l'expression obtenue :";
// The back-substitution line's sentence: the stored one fits y expressed.
inline constexpr const char *computingY =
    "Je calcule y en remplaçant x par sa valeur dans l'expression élaborée au début :";
inline constexpr const char *computingX =
    "Je calcule x en remplaçant y par sa valeur dans l'expression élaborée au début :";
// The label in front of a value or a field: the unknown it gives.
inline constexpr const char *xEquals = " x=";
inline constexpr const char *yEquals = " y=";
} // namespace caption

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
