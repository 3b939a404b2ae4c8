// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The model's drawing of the two lines painted onto any Qt paint device:
// the window's panel and the sheet's correction share it.
#pragma once

#include "plot/lines_plot.h"

#include <QPointF>
#include <QRectF>

class QPainter;

namespace trevane {

// Where a point of the plane stands when the plot's frame fills the square.
QPointF placeInFrame(const LinesPlot &plot, const QRectF &square, const PlotPoint &point);

// The room a painting needs around its frame for the axes' names and
// numbers, in screen pixels.
inline constexpr double linesMargin = 28;

// Paints the grid, the axes, both lines with their equations and the point
// with its coordinates into the square; pixel is a screen pixel's length in
// the device's units, for the pens and the small offsets. The texts take
// the painter's font family, at the height the model assumed.
void paintLines(QPainter &painter, const LinesPlot &plot, const QRectF &square, double pixel);

} // namespace trevane
