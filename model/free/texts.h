// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the free mode's controls say, for every front end: the captions, the
// reminder of what may be typed and what assistive tools call the controls.
// The verdicts and explanations themselves are the session's. Texts are UTF-8.
#pragma once

namespace trevane::freeText {

// The two ways of working on a system.
inline constexpr const char *freeMode = "Mode libre";
inline constexpr const char *guidedMode = "Mode guidé";
inline constexpr const char *freeModeDescription =
    "Résoudre le système en écrivant soi-même ses lignes, une à une, par la méthode de son choix";
inline constexpr const char *guidedModeDescription =
    "Revenir à l'exercice guidé, ligne après ligne, sur le même système";

// Over the list, over the field and on its button.
inline constexpr const char *linesHeading = "Mes lignes :";
inline constexpr const char *nextLine = "Ligne suivante :";
// %1: the number of the line being changed.
inline constexpr const char *changedLine = "Je modifie la ligne %1 :";
inline constexpr const char *checkLine = "Vérifier la ligne";
inline constexpr const char *cancelChange = "Ne pas modifier";

// What assistive tools say of the list and the field.
inline constexpr const char *linesName = "Lignes écrites";
inline constexpr const char *linesDescription =
    "Les lignes acceptées, numérotées, chacune avec son verdict ; Entrée sur une ligne la "
    "ramène dans le champ pour la modifier";
inline constexpr const char *fieldName = "Ligne suivante de la solution";
inline constexpr const char *fieldDescription =
    "Écrivez une ligne de votre solution (une équation, un système entre accolades ou le couple "
    "solution), puis Entrée pour la faire vérifier";
inline constexpr const char *changedFieldName = "Ligne %1, à modifier";

// Before the first system.
inline constexpr const char *noSystemYet =
    "Appuyez sur «\u00a0Nouveau système\u00a0» : résolvez-le en écrivant vos propres lignes.";

// The reminder under the field, one item a line.
inline constexpr const char *reminder =
    "Multiplier : «\u00a0×\u00a0» ou «\u00a0*\u00a0». Diviser : «\u00a0:\u00a0» ou «\u00a0/\u00a0».\n"
    "Un système : {2x+y=5 ; x-y=1}. Le couple solution : (x;y).\n"
    "Pour modifier une ligne déjà acceptée : cliquez-la dans la liste (ou Entrée sur elle), "
    "elle revient dans le champ.";

// How a line of the list reads: its number, the line, its verdict.
inline constexpr const char *listedLine = "%1. %2 : %3";

} // namespace trevane::freeText
