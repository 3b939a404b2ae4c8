// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Painting the model's drawing of the two lines; nothing is decided here
// but pixels.
#include "lines_view.h"

#include "drill/texts.h"
#include "lines_painter.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace trevane {

namespace {

QString text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

} // namespace

LinesView::LinesView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("droites"));
    setMinimumSize(240, 240);
}

// Keeps its own copy, which later paints read, and refreshes the spoken and hover texts with it so
// that they match the drawing. update() only schedules the repaint.
void LinesView::setPlot(const LinesPlot &plot)
{
    plot_ = plot;
    setAccessibleName(QStringLiteral("Les droites du système"));
    setAccessibleDescription(text(plot.spokenDescription));
    setToolTip(text(plot.description));
    update();
}

QSize LinesView::sizeHint() const
{
    return {420, 420};
}

// Centred, with the margin on both sides of the shorter dimension: a 460 by 600 widget gives a
// side of 404 at (28, 98). The floor of 1 keeps the side positive when the widget is smaller than
// its margins.
QRectF LinesView::square() const
{
    const double side = std::max(1.0, std::min(width(), height()) - 2 * linesMargin);
    return {(width() - side) / 2, (height() - side) / 2, side, side};
}

QPointF LinesView::place(const PlotPoint &point) const
{
    return placeInFrame(plot_, square(), point);
}

void LinesView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // paintLines draws no background, and nothing at all for an empty plot, which then shows as
    // plain white.
    painter.fillRect(rect(), Qt::white);
    paintLines(painter, plot_, square(), 1);
}

QWidget *openLinesPanel(QWidget *window, const LinesPlot &plot)
{
    auto *panel = new QDialog(window);
    panel->setObjectName(QStringLiteral("droitesPanel"));
    // The pointer returned below is therefore good only until the panel closes; its children go
    // with it.
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setWindowTitle(QString::fromUtf8(caption::linesTitle));
    auto *layout = new QVBoxLayout(panel);
    auto *view = new LinesView(panel);
    view->setPlot(plot);
    // The stretch gives spare height to the drawing rather than to the words.
    layout->addWidget(view, 1);
    auto *words = new QLabel(text(plot.description), panel);
    words->setObjectName(QStringLiteral("droitesTexte"));
    words->setWordWrap(true);
    words->setAccessibleName(text(plot.spokenDescription));
    layout->addWidget(words);
    auto *buttons = new QDialogButtonBox(panel);
    // The reject role makes a click emit rejected, connected below to the dialog's reject, the
    // path Escape takes too.
    QPushButton *close = buttons->addButton(QString::fromUtf8(caption::closeLines), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("fermerDroites"));
    QObject::connect(buttons, &QDialogButtonBox::rejected, panel, &QDialog::reject);
    layout->addWidget(buttons);
    panel->resize(460, 600);
    // show() does not wait, so the caller gets the panel back while it is still open.
    panel->show();
    close->setFocus();
    return panel;
}

} // namespace trevane
