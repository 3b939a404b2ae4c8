// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Painting the model's drawing of the two lines; nothing is decided here
// but pixels.
#include "lines_view.h"

#include "drill/texts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace trevane {

namespace {

// Room around the frame for the axes' names and the numbers under them.
constexpr double margin = 28;
constexpr double pointRadius = 4;
// The two lines' colours, told apart without colour vision too: the second
// is dashed.
const QColor firstColour(0x1f, 0x4e, 0x9c);
const QColor secondColour(0xb0, 0x3a, 0x12);
const QColor gridColour(0xd8, 0xd8, 0xd8);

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
    const QFontMetricsF metrics(painter.font());
    const double gap = labelGap * frame;
    const double height = labelHeight * frame;
    const double width = metrics.horizontalAdvance(caption);
    double x = anchor.x() + gap;
    if (label.across == PlotLabel::Across::Centre)
        x = anchor.x() - width / 2;
    else if (label.across == PlotLabel::Across::Left)
        x = anchor.x() - gap - width;
    double baseline = anchor.y() - gap - height * 0.2;
    if (label.upright == PlotLabel::Upright::Level)
        baseline = anchor.y() + height * 0.3;
    else if (label.upright == PlotLabel::Upright::Below)
        baseline = anchor.y() + gap + height * 0.8;
    painter.drawText(QPointF(x, baseline), caption);
}

} // namespace

LinesView::LinesView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("droites"));
    setMinimumSize(240, 240);
}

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

QRectF LinesView::square() const
{
    const double side = std::max(1.0, std::min(width(), height()) - 2 * margin);
    return {(width() - side) / 2, (height() - side) / 2, side, side};
}

QPointF LinesView::place(double x, double y) const
{
    const QRectF frame = square();
    const double unit = frame.width() / static_cast<double>(std::max<std::int64_t>(plot_.size, 1));
    return {frame.left() + (x - static_cast<double>(plot_.left)) * unit,
            frame.bottom() - (y - static_cast<double>(plot_.bottom)) * unit};
}

QPointF LinesView::place(const PlotPoint &point) const
{
    return place(approximately(point.x), approximately(point.y));
}

void LinesView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    if (plot_.size <= 0)
        return;
    const QRectF frame = square();
    QFont font = painter.font();
    font.setPixelSize(std::max(8, static_cast<int>(frame.width() * labelHeight)));
    painter.setFont(font);
    const std::int64_t right = plot_.left + plot_.size;
    const std::int64_t top = plot_.bottom + plot_.size;

    painter.setPen(QPen(gridColour, 1));
    for (std::int64_t v = plot_.left; v <= right; v += plot_.step)
        painter.drawLine(place(static_cast<double>(v), static_cast<double>(plot_.bottom)),
                         place(static_cast<double>(v), static_cast<double>(top)));
    for (std::int64_t v = plot_.bottom; v <= top; v += plot_.step)
        painter.drawLine(place(static_cast<double>(plot_.left), static_cast<double>(v)),
                         place(static_cast<double>(right), static_cast<double>(v)));

    // The axes, their names, and one graduation each: the grid's step.
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawLine(place(static_cast<double>(plot_.left), 0), place(static_cast<double>(right), 0));
    painter.drawLine(place(0, static_cast<double>(plot_.bottom)), place(0, static_cast<double>(top)));
    const QFontMetricsF metrics(painter.font());
    painter.drawText(place(static_cast<double>(right), 0) + QPointF(4, metrics.ascent() / 2), QStringLiteral("x"));
    painter.drawText(place(0, static_cast<double>(top)) + QPointF(-metrics.horizontalAdvance(QStringLiteral("y")) / 2, -4),
                     QStringLiteral("y"));
    const QString origin = QStringLiteral("0");
    painter.drawText(place(0, 0) + QPointF(-metrics.horizontalAdvance(origin) - 3, metrics.ascent() + 2), origin);
    const QString step = QString::number(plot_.step);
    const double stepValue = static_cast<double>(plot_.step);
    painter.drawText(place(stepValue, 0) + QPointF(-metrics.horizontalAdvance(step) / 2, metrics.ascent() + 2), step);
    painter.drawText(place(0, stepValue) + QPointF(-metrics.horizontalAdvance(step) - 4, metrics.ascent() / 2), step);

    painter.save();
    painter.setClipRect(frame.adjusted(-1, -1, 1, 1));
    for (std::size_t i = 0; i < plot_.lines.size(); ++i) {
        const PlottedLine &line = plot_.lines[i];
        QPen pen(i == 0 ? firstColour : secondColour, 2.5);
        if (i == 1)
            pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        painter.drawLine(place(line.from), place(line.to));
    }
    painter.restore();
    for (std::size_t i = 0; i < plot_.lines.size(); ++i) {
        const PlottedLine &line = plot_.lines[i];
        painter.setPen(i == 0 ? firstColour : secondColour);
        drawLabel(painter, place(line.label.anchor), line.label, text(line.text), frame.width());
    }

    // The point, and its coordinates read off the axes.
    const QPointF point = place(plot_.solution);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawLine(point, place(approximately(plot_.solution.x), 0));
    painter.drawLine(point, place(0, approximately(plot_.solution.y)));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(point, pointRadius, pointRadius);
    painter.setPen(Qt::black);
    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    drawLabel(painter, point, plot_.solutionLabel, text(plot_.solutionText), frame.width());
}

QWidget *openLinesPanel(QWidget *window, const LinesPlot &plot)
{
    auto *panel = new QDialog(window);
    panel->setObjectName(QStringLiteral("droitesPanel"));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setWindowTitle(QString::fromUtf8(caption::linesTitle));
    auto *layout = new QVBoxLayout(panel);
    auto *view = new LinesView(panel);
    view->setPlot(plot);
    layout->addWidget(view, 1);
    auto *words = new QLabel(text(plot.description), panel);
    words->setObjectName(QStringLiteral("droitesTexte"));
    words->setWordWrap(true);
    words->setAccessibleName(text(plot.spokenDescription));
    layout->addWidget(words);
    auto *buttons = new QDialogButtonBox(panel);
    QPushButton *close = buttons->addButton(QString::fromUtf8(caption::closeLines), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("fermerDroites"));
    QObject::connect(buttons, &QDialogButtonBox::rejected, panel, &QDialog::reject);
    layout->addWidget(buttons);
    panel->resize(460, 600);
    panel->show();
    close->setFocus();
    return panel;
}

} // namespace trevane
