// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's controls as the form stores them: one row a control, in the
// order in which they are created.
#pragma once

#include <span>

namespace trevane::form {

enum class Kind { Label, Edit, Button, RadioGroup, GroupBox };

enum class Typeface {
    Window, // no font of its own: the window's (or the group box's)
    Serif,  // Times New Roman, or Liberation Serif where it is missing
};

struct Font {
    Typeface typeface;
    int pixelSize; // the stored height -N means N pixels
    bool bold;
    bool italic;
};

enum Option : unsigned {
    NoOption = 0,
    ReadOnly = 1U << 0,
    CentredVertically = 1U << 1,     // label: caption centred in the stored height
    TransparentBackground = 1U << 2, // label: the window shows through
    SpokenAsEquation = 1U << 3,      // label: read to assistive tools as a sentence
    SpokenAsOperator = 1U << 4,      // label: read as the calculator's operator in words
};

struct Control {
    const char *name;
    Kind kind;
    const char *parent; // nullptr: the window itself
    int left;
    int top;
    int width;
    int height;
    int tabOrder; // -1: takes no focus (labels)
    bool visible;
    Font font;
    const char *text;  // caption or text, UTF-8
    const char *hint;  // nullptr: ShowHint off
    const char *items; // radio group: its items, one a line
    unsigned options;
    // What assistive tools call the control where its text does not say it
    // (entry fields, untitled radio groups); nullptr: its caption.
    const char *accessibleName = nullptr;
    // What assistive tools say of a field that has no hint to say it.
    const char *accessibleDescription = nullptr;
};

std::span<const Control> controls();

// The window's own settings.
inline constexpr int windowLeft = 199;
inline constexpr int windowTop = 53;
inline constexpr int windowWidth = 778;
inline constexpr int windowHeight = 377;
inline constexpr int windowFontPixelSize = 16;
inline constexpr const char *windowCaption = "Trevane";

} // namespace trevane::form
