// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Builds the window from the form's description (form_description.cpp): its
// own settings, the scrolling client area, every control with its font, hint
// and accessible name, and the Tab order.
#pragma once

#include <QFont>

class QPixmap;
class QScrollArea;
class QWidget;

namespace trevane {

// Caption, icon, colour, font and normal bounds, as the form stores them.
void applyWindowSettings(QWidget &window);

// A scroll area filling the window, whose client has the size the controls
// reach: where the window is smaller the area scrolls and nothing moves.
QScrollArea *createClientArea(QWidget &window);

// The picture Qt's Fusion style draws a group box's frame from, read as a
// PNG and put where Fusion looks for it first, so that the calculator's first
// paint does not load every image format plugin Qt has to read it; the
// pixmap put there. Nothing, and nothing done, under another style.
QPixmap prepareGroupBoxFrame();

// While it lives, the font given stands for the application's. QLineEdit's
// constructor lays its text out once in the application's font (QFont()),
// before it takes its own: with the window's font standing for the
// application's while the controls are made, that is the font the first
// paint loads anyway, rather than one more font loaded for nothing. The
// application's own font is back before anything can show it (a message
// box, a tooltip), and follows the desktop's from then on. QGuiApplication's
// setter, not QApplication's: the latter would also drop the fonts the
// platform gives some classes (tooltips, menus).
class ApplicationFontAs {
public:
    explicit ApplicationFontAs(const QFont &font);
    ~ApplicationFontAs();
    ApplicationFontAs(const ApplicationFontAs &) = delete;
    ApplicationFontAs &operator=(const ApplicationFontAs &) = delete;

private:
    const QFont before_;
};

// Every control of the description, made on the client (or on the control
// the row names as its parent), named, placed and shown as at start, then
// chained in the Tab order. Made under an ApplicationFontAs of the window's
// font, as the window makes them.
void createControls(QWidget *client);

} // namespace trevane
