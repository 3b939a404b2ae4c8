// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The two lines of a solved system drawn in the window: the model's frame,
// grid, segments, labels and point mapped onto the largest square the
// widget holds; assistive tools read the drawing's words.
#pragma once

#include "plot/lines_plot.h"

#include <QPointF>
#include <QWidget>

namespace trevane {

class LinesView final : public QWidget {
    Q_OBJECT
public:
    explicit LinesView(QWidget *parent = nullptr);

    void setPlot(const LinesPlot &plot);
    const LinesPlot &plot() const { return plot_; }

    // Where a point of the plane stands in the widget.
    QPointF place(const PlotPoint &point) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF square() const;

    LinesPlot plot_;
};

// Opens, beside the window, a panel with the drawing, the same in words and
// « Fermer »; it deletes itself when closed.
QWidget *openLinesPanel(QWidget *window, const LinesPlot &plot);

} // namespace trevane
