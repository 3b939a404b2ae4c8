// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the exercise tells the pupil, for every front end: the message of each
// refused choice and line, the captions that follow the choices and the hint
// button's, so that changing a text is one place. Texts are UTF-8.
#pragma once

namespace trevane {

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
// The window's fields hold a limited number of characters (%1): a longer text
// pasted into one is cut, and the pupil told so.
inline constexpr const char *pasteCut =
    "Ce champ ne peut pas contenir plus de %1 caractères : la fin du texte collé a été coupée.";
// Before the first system, on the page's empty exercise area: a word for a
// mouse and a finger alike.
inline constexpr const char *howToStart =
    "Appuyez sur «\u00a0Nouveau système\u00a0» : résolvez-le par substitution, en répondant "
    "ligne après ligne.";
// The status of a page opened on the teacher's own system, in place of a series'.
inline constexpr const char *ownSystemStatus = "Système proposé par l'enseignant";
} // namespace message

// The captions that the show operations write, as the pupil's choices have them.
namespace caption {
// The choice above the system: « J'exprime : » an unknown « à l'aide de la » an
// equation, each group's items one a line, in the order the window offers them.
inline constexpr const char *choiceOfUnknown = "J'exprime :";
inline constexpr const char *unknownItems = "x en fonction de y\ny en fonction de x";
inline constexpr const char *choiceOfEquation = "à l'aide de la";
inline constexpr const char *equationItems = "première équation.\nseconde équation.";
// The question over the isolated expression, and the sentence over the pair.
inline constexpr const char *expressionQuestion = "Quelle sera l'expression obtenue ?";
inline constexpr const char *conclusion = "Le système a pour solution le couple :";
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
// The back-substitution's times sign on the page and on paper, where the
// letter x would read as the unknown (the window keeps its control's "x").
inline constexpr const char *timesSign = "×";
// The label in front of a value or a field: the unknown it gives.
inline constexpr const char *xEquals = " x=";
inline constexpr const char *yEquals = " y=";
// Beside OK under « Bravo ! », on the page: « Nouveau système » for a pupil
// who has scrolled far from it.
inline constexpr const char *nextSystem = "Système suivant";
// The button beside OK that gives the next hint of a refused line.
inline constexpr const char *hintButton = "Un indice";
// The window's button that shows again the hints taken for the line in work,
// the box it opens and what assistive tools say of it.
inline constexpr const char *reviewHints = "Revoir les indices";
// Offered once the system is solved: its two lines, crossing at the solution.
inline constexpr const char *showLines = "Voir les droites";
inline constexpr const char *linesTitle = "Les droites du système";
inline constexpr const char *closeLines = "Fermer";
inline constexpr const char *hintsTaken = "Les indices déjà donnés pour cette ligne :";
inline constexpr const char *reviewHintsDescription =
    "Relire les indices déjà donnés pour la ligne en cours, sans en prendre un nouveau";
} // namespace caption

} // namespace trevane
