// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Painting the model's drawing of the two lines; nothing is decided here
// but device units.
#include "lines_painter.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace trevane {

namespace {

// In screen pixels: paintLines multiplies it by pixel, so the dot is 8 pixels across on every
// device.
constexpr double pointRadius = 4;
// The two lines' colours, told apart without colour vision too: the second
// is dashed.
const QColor firstColour(0x1f, 0x4e, 0x9c);
const QColor secondColour(0xb0, 0x3a, 0x12);
const QColor gridColour(0xd8, 0xd8, 0xd8);

// Each side is cast before dividing, so 1/2 gives 0.5 and not the 0 of an integer division.
double approximately(Rational r)
{
    return static_cast<double>(r.numerator()) / static_cast<double>(r.denominator());
}

QString text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

// A text beside its anchor where the model placed it; the font is the
// height the model assumed, for the frame's size.
void drawLabel(QPainter &painter, QPointF anchor, const PlotLabel &label, const QString &caption, double frame)
{
    // Measured with the painter's current font on its own device, so a caller must set the font,
    // bold included, before calling.
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double gap = labelGap * frame;
    const double height = labelHeight * frame;
    const double width = metrics.horizontalAdvance(caption);
    // To the right of the anchor unless the label says otherwise. With the anchor at 100, a gap of
    // 5 and a caption 40 wide, the text starts at 105; centred it starts at 80; on the left it
    // starts at 55 and ends at 95.
    double x = anchor.x() + gap;
    if (label.across == PlotLabel::Across::Centre)
        x = anchor.x() - width / 2;
    else if (label.across == PlotLabel::Across::Left)
        x = anchor.x() - gap - width;
    // drawText takes the baseline, not the top, hence the shares of the height. With the anchor at
    // 100, a gap of 5 and a height of 10, the baseline is 93 above, 103 level and 113 below.
    double baseline = anchor.y() - gap - height * 0.2;
    if (label.upright == PlotLabel::Upright::Level)
        baseline = anchor.y() + height * 0.3;
    else if (label.upright == PlotLabel::Upright::Below)
        baseline = anchor.y() + gap + height * 0.8;
    painter.drawText(QPointF(x, baseline), caption);
}

} // namespace

// Device y grows downwards, so heights are subtracted from the bottom edge. With left and bottom
// at -5, size 10 and a square 200 wide at the origin, a unit is 20 and the point (1, 2) lands at
// (120, 60). The width alone sets the scale for both directions.
QPointF placeInFrame(const LinesPlot &plot, const QRectF &square, const PlotPoint &point)
{
    // LinesView::place can ask with a plot that paintLines would decline to draw; the floor of 1
    // keeps the division defined.
    const double unit = square.width() / static_cast<double>(std::max<std::int64_t>(plot.size, 1));
    return {square.left() + (approximately(point.x) - static_cast<double>(plot.left)) * unit,
            square.bottom() - (approximately(point.y) - static_cast<double>(plot.bottom)) * unit};
}

void paintLines(QPainter &painter, const LinesPlot &plot, const QRectF &frame, double pixel)
{
    // Leaves the device untouched, and comes before save() so that saves and restores stay paired.
    if (plot.size <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The same mapping as placeInFrame, for coordinates that are already doubles. The two must
    // agree, or the lines would drift off the grid.
    const auto place = [&](double x, double y) {
        const double unit = frame.width() / static_cast<double>(plot.size);
        return QPointF(frame.left() + (x - static_cast<double>(plot.left)) * unit,
                       frame.bottom() - (y - static_cast<double>(plot.bottom)) * unit);
    };
    const auto placed = [&](const PlotPoint &p) { return placeInFrame(plot, frame, p); };
    QFont font = painter.font();
    // Never under 8 screen pixels, even where the model's height would be less; the cast drops the
    // fraction, so 14.7 becomes 14. drawLabel still offsets by the model's height, not by this
    // one.
    font.setPixelSize(static_cast<int>(std::max(8 * pixel, frame.width() * labelHeight)));
    painter.setFont(font);
    const double left = static_cast<double>(plot.left);
    const double bottom = static_cast<double>(plot.bottom);
    const double right = static_cast<double>(plot.left + plot.size);
    const double top = static_cast<double>(plot.bottom + plot.size);

    painter.setPen(QPen(gridColour, pixel));
    // Both edges are included: left -6, size 12 and step 2 give seven lines. The step must be
    // positive for the loop to end.
    for (std::int64_t v = plot.left; v <= plot.left + plot.size; v += plot.step)
        painter.drawLine(place(static_cast<double>(v), bottom), place(static_cast<double>(v), top));
    for (std::int64_t v = plot.bottom; v <= plot.bottom + plot.size; v += plot.step)
        painter.drawLine(place(left, static_cast<double>(v)), place(right, static_cast<double>(v)));

    // The axes, their names, and one graduation each: the grid's step.
    painter.setPen(QPen(Qt::black, 1.5 * pixel));
    // The axes are not clipped, so they stay inside the frame only if its ranges contain 0.
    painter.drawLine(place(left, 0), place(right, 0));
    painter.drawLine(place(0, bottom), place(0, top));
    const QFontMetricsF metrics(painter.font(), painter.device());
    // This name and those that follow can fall outside the frame, in the margin the caller leaves
    // around it.
    painter.drawText(place(right, 0) + QPointF(4 * pixel, metrics.ascent() / 2), QStringLiteral("x"));
    painter.drawText(place(0, top) + QPointF(-metrics.horizontalAdvance(QStringLiteral("y")) / 2, -4 * pixel),
                     QStringLiteral("y"));
    const QString origin = QStringLiteral("0");
    painter.drawText(place(0, 0) + QPointF(-metrics.horizontalAdvance(origin) - 3 * pixel, metrics.ascent() + 2 * pixel),
                     origin);
    const QString step = QString::number(plot.step);
    const double stepValue = static_cast<double>(plot.step);
    painter.drawText(place(stepValue, 0) + QPointF(-metrics.horizontalAdvance(step) / 2, metrics.ascent() + 2 * pixel),
                     step);
    painter.drawText(place(0, stepValue) + QPointF(-metrics.horizontalAdvance(step) - 4 * pixel, metrics.ascent() / 2),
                     step);

    // A nested save, so that the clip holds for the two lines only and the labels after them may
    // cross the frame's edge.
    painter.save();
    painter.setClipRect(frame.adjusted(-pixel, -pixel, pixel, pixel));
    for (std::size_t i = 0; i < plot.lines.size(); ++i) {
        QPen pen(i == 0 ? firstColour : secondColour, 2.5 * pixel);
        if (i == 1)
            pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        painter.drawLine(placed(plot.lines[i].from), placed(plot.lines[i].to));
    }
    painter.restore();
    // A second pass, so that neither line is drawn over a caption.
    for (std::size_t i = 0; i < plot.lines.size(); ++i) {
        const PlottedLine &line = plot.lines[i];
        painter.setPen(i == 0 ? firstColour : secondColour);
        drawLabel(painter, placed(line.label.anchor), line.label, text(line.text), frame.width());
    }

    // The point, and its coordinates read off the axes.
    const QPointF point = placed(plot.solution);
    painter.setPen(QPen(Qt::black, pixel, Qt::DotLine));
    painter.drawLine(point, place(approximately(plot.solution.x), 0));
    painter.drawLine(point, place(0, approximately(plot.solution.y)));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(point, pointRadius * pixel, pointRadius * pixel);
    // Text is drawn with the pen, so the NoPen used for the dot has to be replaced before the
    // label.
    painter.setPen(Qt::black);
    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    // Where the model put it, which may stand off the point, clear of both lines.
    drawLabel(painter, placed(plot.solutionLabel.anchor), plot.solutionLabel, text(plot.solutionText), frame.width());
    painter.restore();
}

} // namespace trevane
