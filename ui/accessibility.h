// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the window reads to assistive tools and follows a pupil who works with
// the keyboard alone.
#pragma once

#include <QMetaObject>
#include <QString>

#include <functional>

class QLineEdit;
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

// The calculator's operator as a screen reader should speak it: "x" is
// "fois", not the unknown; "*", shown before any operator, is "aucune
// opération".
QString spokenOperator(const QString &caption);

// The accessible name and description of a control made from its row: the
// row's accessible name or else its caption, and its hint or else its
// accessible description. A label's name follows its caption as the program
// changes it (FittedLabel).
void describeControl(QWidget *control, const form::Control &row);

// The system, in words, as the description of the first choice and of each
// of its items: Tab never reaches the equations, the first choice is where a
// pupil who does not see them lands first.
void describeSystem(QWidget *firstChoice, const QString &firstEquation,
                    const QString &secondEquation);

// Assistive tools read the program's window as a window, titled with its
// caption, rather than as a nameless pane, and a radio item selected through
// them is clicked once their call has returned, as a mouse would: a refusal's
// modal box then never holds the tool's call open. Call once the application
// exists.
void readWindowAsWindow();

// A widget out of sight that assistive tools read as a notification, for
// what the window tells without a box (a free line's verdict). Qt 6.4 has
// no announcement event; a screen reader speaks a notification when it is
// shown, so each announce() shows it again, named with the text, and it is
// spoken once.
QWidget *createAnnouncer(QWidget *parent);
void announce(QWidget *announcer, const QString &text);

// Return and Enter press the window's button that holds the focus, as they
// do on the desktops pupils use; Space still does.
void pressButtonsWithReturn(QWidget *window);

// Return and Enter in the field call press, once however long they are held;
// the field keeps every other key.
void pressOnReturn(QLineEdit *field, std::function<void()> press);

// Keeps the keyboard focus in sight and in play: the area scrolls to the
// control that takes the focus, and a control disabled while it holds the
// focus (a radio group frozen by the pupil's choice) hands it on to the next
// control in the Tab order instead of dropping it. The hand-over waits until
// Qt has finished taking the focus away, so that a screen reader hears the
// new control last, and is dropped when the program gave the focus itself
// meanwhile. Disconnect before the window's controls are destroyed.
QMetaObject::Connection followFocus(QWidget *window, QScrollArea *area);

} // namespace trevane
