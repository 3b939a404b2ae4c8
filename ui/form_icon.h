// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's icon, whose renderings are decoded only when a size is asked for.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace trevane {

// The form's own 32x32 icon, with renderings of the same picture at other
// sizes, so that the icon stays sharp on a scaled screen. It lists every size
// at once but decodes a rendering only when a picture near its size is asked
// for: offscreen nothing asks, X11 asks for every listed size when the window
// is shown.
QIcon formIcon();

// A PNG file read as one: a pixmap read as QPixmap reads a file first asks
// every image format plugin whether it reads it, loading each (and libjpeg).
QPixmap pngPixmap(const QString &file);

} // namespace trevane
