// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The layout contract of the window, shared by the tests that check it at
// every scale: every control, where it stands and how it is written.
#pragma once

namespace trevane::test {

// Gives the tests a single table, one row for a control, to compare the built window with: where
// the control sits, how big it is, whether it shows at first and in which font. Rows are filled by
// position, so adding, removing or moving a field here shifts the values of the whole table. The
// integers convert to one another freely, as do the booleans, so two swapped fields would still
// compile and only the checks would be wrong.
struct Placement {
    // Points at a string literal, so a row owns nothing and can be copied freely.
    const char *name;
    // Either fm or GroupBox1. GroupBox1 is itself a row, placed ahead of the rows that name it as
    // parent.
    const char *parent;
    // Positions are relative to the parent: Edit3 in GroupBox1 ends at 288 + 97 = 385, within the
    // box's width of 401. The -1 applies to each dimension alone, as in acco1, whose width is free
    // while its height is fixed at 61.
    int left, top, width, height; // a label's size (-1) follows its caption
    // True for Button1, Button12, and GroupBox1 with its contents; the other controls start
    // hidden.
    bool visibleAtStart;
    // The rows without serif all use 16; the serif rows use 17, 19, 21 or 53.
    int pixelSize;
    // Bold rows are also serif and italic. acco1 is the one serif row that is upright.
    bool serif, bold, italic;
};

// clang-format off
inline const Placement placements[] = {
    {"acco1", "fm", 24, 56, -1, 61, false, 53, true, false, false},
    {"eq1", "fm", 56, 64, -1, -1, false, 21, true, false, true},
    {"eq2", "fm", 56, 96, -1, -1, false, 21, true, false, true},
    {"que", "fm", 648, 64, -1, -1, false, 16, false, false, false},
    {"inc1", "fm", 112, 288, -1, -1, false, 21, true, false, true},
    {"inc2", "fm", 112, 336, -1, -1, false, 21, true, false, true},
    {"inc6", "fm", 181, 548, -1, -1, false, 21, true, false, true},
    {"croix", "fm", 168, 549, -1, -1, false, 16, false, false, false},
    {"inc4", "fm", 40, 431, -1, -1, false, 21, true, false, true},
    {"inc5", "fm", 40, 552, -1, -1, false, 21, true, false, true},
    {"inc7", "fm", 40, 592, -1, -1, false, 21, true, false, true},
    {"conclusion", "fm", 664, 352, -1, -1, false, 19, true, true, true},
    {"L1", "fm", 232, 24, -1, -1, false, 17, true, true, true},
    {"L2", "fm", 424, 24, -1, -1, false, 17, true, true, true},
    {"L3", "fm", 32, 152, -1, -1, false, 17, true, true, true},
    {"inc3", "fm", 40, 384, -1, -1, false, 21, true, false, true},
    {"L4", "fm", 40, 496, -1, -1, false, 17, true, true, true},
    {"Button1", "fm", 16, 8, 145, 33, true, 16, false, false, false},
    {"fe1", "fm", 40, 184, 249, 31, false, 21, true, false, true},
    {"fe2", "fm", 40, 232, 249, 31, false, 21, true, false, true},
    {"fe3", "fm", 40, 280, 65, 31, false, 21, true, false, true},
    {"rep", "fm", 648, 96, 249, 31, false, 21, true, false, true},
    {"Button4", "fm", 720, 136, 121, 33, false, 16, false, false, false},
    {"fe4", "fm", 144, 280, 121, 31, false, 21, true, false, true},
    {"fe9", "fm", 80, 544, 81, 31, false, 21, true, false, true},
    {"Button5", "fm", 312, 192, 113, 25, false, 16, false, false, false},
    {"fe6", "fm", 144, 331, 121, 31, false, 21, true, false, true},
    {"fe7", "fm", 72, 379, 153, 31, false, 21, true, false, true},
    {"fe10", "fm", 80, 587, 49, 31, false, 21, true, false, true},
    {"couple", "fm", 736, 384, 113, 31, false, 21, true, false, true},
    {"GroupBox1", "fm", 576, 576, 401, 105, true, 16, false, false, false},
    {"Label1", "GroupBox1", 128, 40, -1, -1, true, 16, false, false, false},
    {"Button7", "GroupBox1", 256, 40, 25, 25, true, 16, false, false, false},
    {"Button8", "GroupBox1", 80, 72, 25, 25, true, 16, false, false, false},
    {"Button9", "GroupBox1", 104, 72, 25, 25, true, 16, false, false, false},
    {"Button10", "GroupBox1", 128, 72, 25, 25, true, 16, false, false, false},
    {"Button11", "GroupBox1", 152, 72, 25, 25, true, 16, false, false, false},
    {"Edit1", "GroupBox1", 16, 32, 97, 31, true, 16, false, false, false},
    {"Edit2", "GroupBox1", 152, 32, 97, 31, true, 16, false, false, false},
    {"Edit3", "GroupBox1", 288, 32, 97, 31, true, 16, false, false, false},
    {"Button12", "fm", 856, 8, 145, 33, true, 16, false, false, false},
    {"choix1", "fm", 232, 48, 169, 73, false, 17, true, true, true},
    {"choix2", "fm", 424, 48, 169, 73, false, 17, true, true, true},
    {"fe5", "fm", 40, 328, 65, 31, false, 21, true, false, true},
    {"fe8", "fm", 72, 427, 49, 31, false, 21, true, false, true},
};
// clang-format on

} // namespace trevane::test
