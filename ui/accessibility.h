// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the window reads to assistive tools and follows a pupil who works with
// the keyboard alone.
#pragma once

#include <QMetaObject>
#include <QString>

class QScrollArea;
class QWidget;

namespace trevane {

namespace form {
struct Control;
}

// An equation as displayed ("-5x+3y=-21") as a screen reader should speak
// it ("moins 5 x plus 3 y égale moins 21"): numbers and unknowns apart,
// signs in words.
QString spokenEquation(const QString &equation);

// The accessible name and description of a control made from its row: the
// row's accessible name or else its caption, and its hint. A label's name
// follows its caption as the program changes it (FittedLabel).
void describeControl(QWidget *control, const form::Control &row);

// Assistive tools read the program's window as a window, titled with its
// caption, rather than as a nameless pane. Call once the application exists.
void readWindowAsWindow();

// Keeps the keyboard focus in sight and in play: the area scrolls to the
// control that takes the focus, and a control disabled while it holds the
// focus (a radio group frozen by the pupil's choice) hands it on to the next
// control in the Tab order instead of dropping it. Disconnect before the
// window's controls are destroyed.
QMetaObject::Connection followFocus(QWidget *window, QScrollArea *area);

} // namespace trevane
