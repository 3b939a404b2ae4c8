// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form_description.h"

#include "drill/texts.h"

#include <array>

namespace trevane::form {

namespace {

// Stands for "no font of its own": createControls calls setFont only for a Serif row, so a control
// with this one inherits the font applyWindowSettings gave the window. The size 0 and both flags
// are therefore never read. Were such a row sent through fontOf, setPixelSize would refuse the 0
// with a warning.
constexpr Font window{Typeface::Window, 0, false, false};
// Goes with CentredVertically on its one row: the label first takes its caption, then keepHeight
// holds it at the stored 61 pixels, with the 53-pixel sign centred in them. Without that option
// the height would follow the font's own line height, and the sign would sit at the top.
constexpr Font brace{Typeface::Serif, 53, false, false};
// Shared by labels and fields, which react differently to a new size. A field keeps its stored
// box, 31 pixels high, while a label is measured again and grows. The room is narrow: inc1 starts
// at 112 and is stored 28 wide, so it ends near 140, and fe4 starts at 144.
constexpr Font line{Typeface::Serif, 21, false, true};
// Its row starts hidden, as do all the Serif rows, so the label is not measured in this font until
// it is shown. The stored 297 by 22 is not its real size on screen.
constexpr Font conclusionFont{Typeface::Serif, 19, true, true};
// Used by labels, which resize to their text, and by the two radio groups, which setGeometry holds
// at 169 by 73. After a change of size, check that the groups' choices still fit.
constexpr Font sentence{Typeface::Serif, 17, true, true};

// Placed by left and top alone: createControls skips setGeometry for this kind, and the label
// sizes itself to its caption. The stored width and height still count in createClientArea when
// the row has no parent, so they must stay close to the real extent.
constexpr Kind label = Kind::Label;
// The text column is the field's starting content, not a caption, so an edit row needs an
// accessible name for a screen reader to say what it is for. Only the ReadOnly option is read for
// this kind.
constexpr Kind edit = Kind::Edit;
// The text is both the caption and, when the row gives no accessible name, the spoken one. That is
// why the buttons captioned with a sign, such as ":", carry a name in words.
constexpr Kind button = Kind::Button;
// Built from the items column, split at each line feed; the text column has no effect. Its tab
// number places the whole group, and chainTabOrder puts the group's items there one after another.
constexpr Kind radioGroup = Kind::RadioGroup;
// The row must stand above those that name it as parent, or createControls throws
// std::logic_error. Its children's positions count from the frame's corner: Edit1 at 16, 32 in a
// frame at 576, 576 lands at 592, 608 on the client. Their tab numbers start again from 0 and are
// all visited where the frame's 17 falls, after Button5 (16) and before Button12 (18).
constexpr Kind groupBox = Kind::GroupBox;

// A null parent puts the control directly on the client. Only these rows count for the client's
// size: Button12 reaches furthest right, 856 + 145 = 1001, and GroupBox1 furthest down, 576 + 105
// = 681. A row inside a frame is left out, so it must fit within that frame.
constexpr const char *fm = nullptr;
// Null means no tooltip is set. A row can still give assistive tools a description through its
// last field, as couple and fe8 do.
constexpr const char *noHint = nullptr;
// Fits every kind but the radio group, the only one whose items are read. There a null would be
// split into a list holding one empty text.
constexpr const char *noItems = nullptr;

// clang-format off
constexpr std::array table{
//  name          kind        parent       left top  w    h   tab vis    font            text                                  hint     items    options  accessible name
    Control{"acco1",      label,      fm,          24,  56,  25,  61, -1, false, brace,          "{",                                  noHint, noItems, CentredVertically},
    Control{"eq1",        label,      fm,          56,  64,  5,   23, -1, false, line,           " ",                                  noHint, noItems, SpokenAsEquation},
    Control{"eq2",        label,      fm,          56,  96,  5,   23, -1, false, line,           " ",                                  noHint, noItems, SpokenAsEquation},
    Control{"que",        label,      fm,          648, 64,  253, 23, -1, false, window,         caption::expressionQuestion,          noHint, noItems, NoOption},
    Control{"inc1",       label,      fm,          112, 288, 28,  23, -1, false, line,           " x=",                                noHint, noItems, NoOption},
    Control{"inc2",       label,      fm,          112, 336, 28,  23, -1, false, line,           " x=",                                noHint, noItems, NoOption},
    Control{"inc6",       label,      fm,          181, 548, 5,   23, -1, false, line,           "",                                   noHint, noItems, NoOption},
    Control{"croix",      label,      fm,          168, 549, 9,   23, -1, false, window,         "x",                                  noHint, noItems, TransparentBackground},
    Control{"inc4",       label,      fm,          40,  431, 28,  23, -1, false, line,           " x=",                                noHint, noItems, NoOption},
    Control{"inc5",       label,      fm,          40,  552, 28,  23, -1, false, line,           " x=",                                noHint, noItems, NoOption},
    Control{"inc7",       label,      fm,          40,  592, 28,  23, -1, false, line,           " x=",                                noHint, noItems, NoOption},
    Control{"conclusion", label,      fm,          664, 352, 297, 22, -1, false, conclusionFont, caption::conclusion,                  noHint, noItems, NoOption},
    Control{"L1",         label,      fm,          232, 24,  82,  20, -1, false, sentence,       caption::choiceOfUnknown,             noHint, noItems, NoOption},
    Control{"L2",         label,      fm,          424, 24,  93,  20, -1, false, sentence,       caption::choiceOfEquation,            noHint, noItems, NoOption},
    Control{"L3",         label,      fm,          32,  152, 476, 20, -1, false, sentence,       "Dans la première equation, je remplace y par l'expression obtenue.", noHint, noItems, NoOption},
    Control{"inc3",       label,      fm,          40,  384, 28,  23, -1, false, line,           " x=",                                noHint, noItems, NoOption},
    Control{"L4",         label,      fm,          40,  496, 572, 20, -1, false, sentence,       "Je calcule y en remplaçant x par sa valeur dans l'expression élaborée au début :", noHint, noItems, NoOption},
    Control{"Button1",    button,     fm,          16,  8,   145, 33,  0, true,  window,         "Nouveau système",                    noHint, noItems, NoOption},
    Control{"fe1",        edit,       fm,          40,  184, 249, 31,  5, false, line,           "",
            "Ecrivez bien l'expression entre parenthèses sans utilisez le signe \"x\"",         noItems, NoOption, "Ligne de substitution"},
    Control{"fe2",        edit,       fm,          40,  232, 249, 31,  6, false, line,           " ",
            "Réécrivez l'équation en supprimant les parenthèses",                               noItems, NoOption, "Équation sans parenthèses"},
    Control{"fe3",        edit,       fm,          40,  280, 65,  31,  7, false, line,           " ",
            "Rassemblez les termes contenant l'inconnue et écrivez le coefficient obtenu",      noItems, NoOption, "Coefficient rassemblé"},
    Control{"rep",        edit,       fm,          648, 96,  249, 31,  3, false, line,           "",
            "Ecrivez bien le terme constant juste après le signe =",                            noItems, NoOption, "Expression obtenue"},
    Control{"Button4",    button,     fm,          720, 136, 121, 33,  4, false, window,         "Valider",                            noHint, noItems, NoOption},
    Control{"fe4",        edit,       fm,          144, 280, 121, 31,  8, false, line,           "",
            "Ecrivez l'opération qui \"fait passer le terme constant de l'autre côté\" de l'égalité", noItems, NoOption, "Terme constant passé de l'autre côté"},
    Control{"fe9",        edit,       fm,          80,  544, 81,  31, 13, false, line,           "",
            "N'écrivez que le début de l'expression, le remplacement est déjà écrit",           noItems, NoOption, "Début de l'expression"},
    Control{"Button5",    button,     fm,          312, 192, 113, 25, 16, false, window,         "valider",                            noHint, noItems, NoOption},
    Control{"fe6",        edit,       fm,          144, 331, 121, 31, 10, false, line,           "",
            "Réduisez la somme écrite à la ligne précédente",                                   noItems, NoOption, "Terme constant réduit"},
    Control{"fe7",        edit,       fm,          72,  379, 153, 31, 11, false, line,           "",
            "Ecrivez l'opération nécessaire pour trouver la valeur de l'inconnue (n'utilisez pas le signe \"/\" pour diviser)", noItems, NoOption, "Opération qui donne l'inconnue"},
    Control{"fe10",       edit,       fm,          80,  587, 49,  31, 14, false, line,           "",
            "Ecrivez directement le résultat",                                                  noItems, NoOption, "Seconde valeur"},
    Control{"couple",     edit,       fm,          736, 384, 113, 31, 15, false, line,           "",                                   noHint, noItems, NoOption, "Couple solution",
            "Écrivez le couple solution"},
    Control{"GroupBox1",  groupBox,   fm,          576, 576, 401, 105, 17, true, window,         "Calculette",                         noHint, noItems, NoOption},
    Control{"Label1",     label,      "GroupBox1", 128, 40,  9,   23, -1, true,  window,         "*",                                  noHint, noItems, SpokenAsOperator},
    Control{"Button7",    button,     "GroupBox1", 256, 40,  25,  25,  0, true,  window,         "=",                                  noHint, noItems, NoOption, "égale"},
    Control{"Button8",    button,     "GroupBox1", 80,  72,  25,  25,  1, true,  window,         "+",                                  noHint, noItems, NoOption, "plus"},
    Control{"Button9",    button,     "GroupBox1", 104, 72,  25,  25,  2, true,  window,         "-",                                  noHint, noItems, NoOption, "moins"},
    Control{"Button10",   button,     "GroupBox1", 128, 72,  25,  25,  3, true,  window,         "x",                                  noHint, noItems, NoOption, "fois"},
    Control{"Button11",   button,     "GroupBox1", 152, 72,  25,  25,  4, true,  window,         ":",                                  noHint, noItems, NoOption, "divisé par"},
    Control{"Edit1",      edit,       "GroupBox1", 16,  32,  97,  31,  5, true,  window,         "",                                   noHint, noItems, NoOption, "Premier nombre"},
    Control{"Edit2",      edit,       "GroupBox1", 152, 32,  97,  31,  6, true,  window,         "",                                   noHint, noItems, NoOption, "Second nombre"},
    Control{"Edit3",      edit,       "GroupBox1", 288, 32,  97,  31,  7, true,  window,         "",                                   noHint, noItems, ReadOnly, "Résultat"},
    Control{"Button12",   button,     fm,          856, 8,   145, 33, 18, true,  window,         "Quitter",                            noHint, noItems, NoOption},
    Control{"choix1",     radioGroup, fm,          232, 48,  169, 73,  1, false, sentence,       "",                                   noHint,
            caption::unknownItems,                                                                        NoOption, caption::choiceOfUnknown},
    Control{"choix2",     radioGroup, fm,          424, 48,  169, 73,  2, false, sentence,       "",                                   noHint,
            caption::equationItems,                                                                       NoOption, caption::choiceOfEquation},
    Control{"fe5",        edit,       fm,          40,  328, 65,  31,  9, false, line,           " ",
            "Reprenez le facteur de la ligne précédente",                                       noItems, NoOption, "Facteur de l'inconnue"},
    Control{"fe8",        edit,       fm,          72,  427, 49,  31, 12, false, line,           "",                                   noHint, noItems, NoOption, "Première valeur",
            "Écrivez la valeur trouvée"},
};
// clang-format on

} // namespace

// The order of the rows matters to callers in one way: a parent comes before its children. It does
// not set the Tab order, which is sorted from the tab column: choix1 stands near the end of the
// table, yet its 1 puts it right after Button1. Numbers must be unique within a parent, since the
// sort leaves equal ones in no certain order; -1 keeps a control out of the chain.
std::span<const Control> controls()
{
    // The span only refers to the table, which lives as long as the program, so callers may keep
    // it or pointers to its rows. Its length follows the number of rows by itself.
    return table;
}

} // namespace trevane::form
