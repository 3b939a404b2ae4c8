// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Builds the window from the form's description (form_description.cpp): its
// own settings, the scrolling client area, every control with its font, hint
// and accessible name, and the Tab order.
#pragma once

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

// Every control of the description, made on the client (or on the control
// the row names as its parent), named, placed and shown as at start, then
// chained in the Tab order.
void createControls(QWidget *client);

} // namespace trevane
