// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "worksheet.h"

#include "system/series.h"
#include "lines_painter.h"
#include "teacher/sheet.h"
#include "worksheet_texts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRandomGenerator>

#include <limits>
#include <vector>

namespace trevane {

namespace {

// Lengths are given in millimetres and painted at this resolution.
constexpr int dotsPerInch = 300;
constexpr double millimetresPerInch = 25.4;

double mm(double length)
{
    return length * dotsPerInch / millimetresPerInch;
}

constexpr double sideMargin = 18;
constexpr double topMargin = 12;
constexpr double bottomMargin = 10;
constexpr double footerHeight = 7;

// Room to work under each system: ruled lines, as on a pupil's sheet, one for
// each line its correction takes.
constexpr double workLineSpacing = 6.5;
constexpr double blockGap = 3.5;
// The brace and the equations stand right of the system's heading.
constexpr double equationIndent = 27;
constexpr double answerIndent = 6;
// The correction is set in two columns with this gutter between them.
constexpr double columnGap = 7;
// The drawing of the two lines beside the solution, its frame within the
// square; its texts are a twenty-sixth of the frame, 2 mm.
constexpr double drawingSide = 58;
constexpr double drawingFrame = 52;
// The pupil's name fields: each label, then a line to write on.
constexpr double fieldHeight = 8;
constexpr double fieldGap = 8;

// The window's serif: Times New Roman where installed, else Liberation Serif.
QString serifFamily()
{
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : {QStringLiteral("Times New Roman"),
                                  QStringLiteral("Liberation Serif")})
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    return QStringLiteral("serif");
}

QFont serif(double points, bool bold, bool italic)
{
    static const QString family = serifFamily();
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

struct Fonts {
    QFont title = serif(16, true, false);
    QFont heading = serif(12.5, true, false);
    QFont plain = serif(11, false, false);
    QFont field = serif(11, true, false);
    QFont equation = serif(13, false, true);  // the window's equations: italic
    QFont footer = serif(8, false, false);
    // The correction, smaller, in two columns.
    QFont correctionHeading = serif(11, true, false);
    QFont correctionEquation = serif(11.5, false, true);
    QFont sentence = serif(9, true, true);    // the window's sentences: bold italic
    QFont answer = serif(10.5, false, true);  // its entry fields: italic
    QFont drawing = serif(8, false, false);   // the drawing's family; its size is the drawing's
};

// One row of a block: a text, the heading and the two equations under a
// brace, the ruled room to work, or two name fields side by side.
struct Row {
    enum class Kind { Text, System, WorkRoom, Fields, Drawing };
    Kind kind = Kind::Text;
    QFont font;
    QString text;
    QString second;  // the second equation of a System row, the right field of Fields
    QString heading; // the heading left of a System row's brace
    QFont headingFont;
    double indent = 0;
    double width = 0;  // device units, from the block's left edge
    double height = 0; // device units
    Qt::Alignment alignment = Qt::AlignLeft;
    int lines = 0; // the ruled lines of a WorkRoom row
    std::optional<LinesPlot> plot; // a Drawing row's, right of its text
    double drawingTop = 0;         // below the row's top
};

// What is never cut by a page or column break.
struct Block {
    std::vector<Row> rows;
    bool startsPage = false;
    bool inColumn = false; // set in a column of the correction, else across the page
    double height() const
    {
        double total = 0;
        for (const Row &row : rows)
            total += row.height;
        return total + mm(blockGap);
    }
};

class Layout {
public:
    Layout(QPaintDevice &device, double pageWidth)
        : device_(device), pageWidth_(pageWidth), columnWidth_((pageWidth - mm(columnGap)) / 2)
    {
    }

    double pageWidth() const { return pageWidth_; }
    double columnWidth() const { return columnWidth_; }

    // A text wraps at word boundaries within the width, its height following.
    Row text(const QFont &font, const QString &text, double width, double indent = 0,
             Qt::Alignment alignment = Qt::AlignLeft, double spacing = 1.2) const
    {
        const QFontMetricsF metrics(font, &device_);
        const double textHeight = metrics.boundingRect(QRectF(0, 0, width - mm(indent), 1e6),
                                                       Qt::TextWordWrap | alignment, text)
                                      .height();
        Row row;
        row.font = font;
        row.text = text;
        row.indent = mm(indent);
        row.width = width;
        row.alignment = alignment;
        row.height = textHeight + metrics.height() * (spacing - 1);
        return row;
    }

    Row system(const QFont &headingFont, const QFont &font, const sheet::System &system,
               double width) const
    {
        Row row;
        row.kind = Row::Kind::System;
        row.font = font;
        row.text = QString::fromStdString(system.firstEquation);
        row.second = QString::fromStdString(system.secondEquation);
        row.heading = QString::fromStdString(system.heading);
        row.headingFont = headingFont;
        row.indent = mm(equationIndent);
        row.width = width;
        row.height = 2 * lineHeight(font) + mm(1.5);
        return row;
    }

    Row workRoom(int lines) const
    {
        Row row;
        row.kind = Row::Kind::WorkRoom;
        row.width = pageWidth_;
        row.lines = lines;
        row.height = lines * mm(workLineSpacing) + mm(1);
        return row;
    }

    // The solution's line, with the drawing of the two lines beside it.
    Row drawing(const QFont &font, const QString &solution, const LinesPlot &plot, double width) const
    {
        Row row = text(font, solution, width - mm(drawingSide), answerIndent, Qt::AlignLeft, 1.02);
        row.kind = Row::Kind::Drawing;
        row.width = width;
        row.plot = plot;
        // Just below the solution's line, so that what reads the page reads
        // the solution before any word of the drawing.
        row.drawingTop = row.height;
        row.height += mm(drawingSide);
        return row;
    }

    // Some room may follow the fields, below their line.
    Row fields(const QString &left, const QString &right, double after = 0) const
    {
        Row row;
        row.kind = Row::Kind::Fields;
        row.font = fonts_.field;
        row.text = left;
        row.second = right;
        row.width = pageWidth_;
        row.height = mm(fieldHeight + after);
        return row;
    }

    double lineHeight(const QFont &font) const
    {
        return QFontMetricsF(font, &device_).height() * 1.15;
    }

    void paint(QPainter &painter, const Row &row, double left, double top) const
    {
        switch (row.kind) {
        case Row::Kind::Text:
            painter.setFont(row.font);
            painter.drawText(QRectF(left + row.indent, top, row.width - row.indent, row.height),
                             row.alignment | Qt::AlignTop | Qt::TextWordWrap, row.text);
            break;
        case Row::Kind::System:
            paintSystem(painter, row, left, top);
            break;
        case Row::Kind::WorkRoom:
            painter.setPen(QPen(QColor(170, 170, 170), mm(0.2)));
            for (int line = 1; line <= row.lines; ++line) {
                const double y = top + line * mm(workLineSpacing);
                painter.drawLine(QPointF(left, y), QPointF(left + row.width, y));
            }
            painter.setPen(Qt::black);
            break;
        case Row::Kind::Drawing: {
            painter.setFont(row.font);
            painter.drawText(QRectF(left + row.indent, top, row.width - mm(drawingSide) - row.indent, row.drawingTop),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, row.text);
            const double inset = (mm(drawingSide) - mm(drawingFrame)) / 2;
            const QRectF frame(left + row.width - mm(drawingSide) + inset, top + row.drawingTop + inset, mm(drawingFrame),
                               mm(drawingFrame));
            painter.save();
            painter.setFont(fonts_.drawing);
            // A screen pixel is a quarter of a millimetre on paper.
            paintLines(painter, *row.plot, frame, mm(0.25));
            painter.restore();
            break;
        }
        case Row::Kind::Fields:
            paintField(painter, row.font, row.text, left, top, (row.width - mm(fieldGap)) / 2);
            paintField(painter, row.font, row.second, left + (row.width + mm(fieldGap)) / 2, top,
                       (row.width - mm(fieldGap)) / 2);
            break;
        }
    }

    const Fonts &fonts() const { return fonts_; }

private:
    // A label and, after it, a dotted line to the field's end to write on.
    void paintField(QPainter &painter, const QFont &font, const QString &label, double left,
                    double top, double width) const
    {
        painter.setFont(font);
        const QRectF box(left, top, width, mm(fieldHeight - 1.5));
        QRectF used;
        painter.drawText(box, Qt::AlignLeft | Qt::AlignBottom, label, &used);
        painter.save();
        painter.setPen(QPen(QColor(110, 110, 110), mm(0.25), Qt::DotLine));
        const double y = box.bottom() - QFontMetricsF(font, &device_).descent();
        painter.drawLine(QPointF(used.right() + mm(2), y), QPointF(left + width, y));
        painter.restore();
    }

    // The heading, then the brace spanning both equations, as in the window.
    void paintSystem(QPainter &painter, const Row &row, double left, double top) const
    {
        const double line = lineHeight(row.font);
        const double braceTop = top + mm(1);
        const double braceBottom = braceTop + 2 * line;
        const double middle = (braceTop + braceBottom) / 2;
        const double right = left + row.indent - mm(1);
        const double braceLeft = right - mm(3);
        const double centre = (braceLeft + right) / 2;

        // On the first equation's line, so that the two read as one.
        painter.setFont(row.headingFont);
        painter.drawText(QRectF(left, braceTop, row.indent, line), Qt::AlignLeft | Qt::AlignVCenter,
                         row.heading);

        QPainterPath brace(QPointF(right, braceTop));
        brace.cubicTo(QPointF(centre, braceTop), QPointF(centre, braceTop + mm(1)),
                      QPointF(centre, braceTop + mm(3)));
        brace.lineTo(QPointF(centre, middle - mm(2)));
        brace.cubicTo(QPointF(centre, middle - mm(0.5)), QPointF(centre, middle),
                      QPointF(braceLeft, middle));
        brace.cubicTo(QPointF(centre, middle), QPointF(centre, middle + mm(0.5)),
                      QPointF(centre, middle + mm(2)));
        brace.lineTo(QPointF(centre, braceBottom - mm(3)));
        brace.cubicTo(QPointF(centre, braceBottom - mm(1)), QPointF(centre, braceBottom),
                      QPointF(right, braceBottom));
        painter.save();
        painter.setPen(QPen(Qt::black, mm(0.35), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(brace);
        painter.restore();

        painter.setFont(row.font);
        const double textLeft = left + row.indent + mm(1);
        const double width = row.width - row.indent - mm(1);
        painter.drawText(QRectF(textLeft, braceTop, width, line),
                         Qt::AlignLeft | Qt::AlignVCenter, row.text);
        painter.drawText(QRectF(textLeft, braceTop + line, width, line),
                         Qt::AlignLeft | Qt::AlignVCenter, row.second);
    }

    QPaintDevice &device_;
    double pageWidth_;
    double columnWidth_;
    Fonts fonts_;
};

std::vector<Block> sheetBlocks(const Layout &layout, const std::vector<sheet::System> &systems)
{
    const Fonts &f = layout.fonts();
    const double width = layout.pageWidth();
    std::vector<Block> blocks;
    blocks.push_back({{layout.fields(worksheet::nameField(), worksheet::firstNameField()),
                       layout.fields(worksheet::classField(), worksheet::dateField(), 3),
                       layout.text(f.title, worksheet::title(), width, 0, Qt::AlignHCenter, 1.3),
                       layout.text(f.plain, worksheet::instruction(), width, 0, Qt::AlignLeft,
                                   1.3)}});
    for (const sheet::System &system : systems) {
        const int lines = system.room;
        blocks.push_back({{layout.system(f.heading, f.equation, system, width),
                           layout.workRoom(lines)}});
    }
    return blocks;
}

void addCorrectionBlocks(std::vector<Block> &blocks, const Layout &layout,
                         const std::vector<sheet::System> &systems)
{
    const Fonts &f = layout.fonts();
    Block header{{layout.text(f.title, worksheet::correctionTitle(), layout.pageWidth(), 0,
                              Qt::AlignHCenter, 1.5)}};
    header.startsPage = true;
    blocks.push_back(std::move(header));

    const double width = layout.columnWidth();
    for (const sheet::System &system : systems) {
        Block block{{layout.system(f.correctionHeading, f.correctionEquation, system, width)}};
        block.inColumn = true;
        for (std::size_t i = 0; i < system.correction.size(); ++i) {
            const sheet::Row &row = system.correction[i];
            const QString text = QString::fromStdString(row.text);
            // The last row is the solution: its drawing stands beside it.
            if (system.plot && i + 1 == system.correction.size() && !row.sentence)
                block.rows.push_back(layout.drawing(f.answer, text, *system.plot, width));
            else if (row.sentence)
                block.rows.push_back(layout.text(f.sentence, text, width, 0, Qt::AlignLeft, 1.1));
            else
                block.rows.push_back(layout.text(f.answer, text, width, answerIndent,
                                                 Qt::AlignLeft, 1.02));
        }
        blocks.push_back(std::move(block));
    }
}

// Where each block goes: its page, its left edge and its top on that page.
struct Placement {
    int page;
    double left;
    double top;
};

// Blocks across the page follow one another down it; blocks in a column fill
// the left column, then the right one, from below the last block across.
std::vector<Placement> placeBlocks(const std::vector<Block> &blocks, double pageHeight,
                                   double columnOffset)
{
    std::vector<Placement> placements;
    int page = 0;
    int column = 0;
    double top = 0;
    double columnsTop = 0; // where the columns of this page begin
    for (const Block &block : blocks) {
        // A block taller than the page still gets one of its own.
        const bool started = block.inColumn ? top > columnsTop : top > 0;
        const bool full = started && top + block.height() - mm(blockGap) > pageHeight;
        if ((block.startsPage && (top > 0 || column > 0)) || (full && !block.inColumn)
            || (full && column == 1)) {
            ++page;
            column = 0;
            top = 0;
            columnsTop = 0;
        } else if (full) {
            column = 1;
            top = columnsTop;
        }
        placements.push_back({page, column * columnOffset, top});
        top += block.height();
        if (!block.inColumn)
            columnsTop = top;
    }
    return placements;
}

// Digits only: no sign, no blank, no base prefix, at most ten of them.
std::optional<std::uint64_t> wholeNumber(QStringView text)
{
    if (text.isEmpty() || text.size() > 10)
        return std::nullopt;
    std::uint64_t value = 0;
    for (const QChar character : text) {
        if (character < QLatin1Char('0') || character > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(character.unicode() - u'0');
    }
    return value;
}

} // namespace

std::optional<std::uint32_t> seedFromText(QStringView text)
{
    const std::optional<std::uint64_t> value = wholeNumber(text);
    if (!value || *value > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

std::optional<int> countFromText(QStringView text)
{
    const std::optional<std::uint64_t> value = wholeNumber(text);
    if (!value || *value < minimumSystemCount || *value > maximumSystemCount)
        return std::nullopt;
    return static_cast<int>(*value);
}

std::uint32_t drawSeed()
{
    return QRandomGenerator::system()->generate();
}

void paintWorksheet(QIODevice &device, const WorksheetOptions &options)
{
    QPdfWriter writer(&device);
    writer.setResolution(dotsPerInch);
    writer.setTitle(worksheet::title());
    writer.setCreator(QStringLiteral("Trevane"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(sideMargin, topMargin, sideMargin, bottomMargin),
                                     QPageLayout::Millimeter));
    const QRectF area = writer.pageLayout().paintRectPixels(dotsPerInch);
    const double contentHeight = area.height() - mm(footerHeight);

    const std::vector<sheet::System> systems = options.own
        ? std::vector<sheet::System>{sheet::ownSheetSystem(*options.own)}
        : options.withCorrection ? sheet::drawnSheetSystems(drawSeries(options.seed, options.count, options.level))
                                 : sheet::sheetSystems(drawSeries(options.seed, options.count, options.level));
    const Layout layout(writer, area.width());
    std::vector<Block> blocks = sheetBlocks(layout, systems);
    const std::size_t sheetBlockCount = blocks.size();
    if (options.withCorrection)
        addCorrectionBlocks(blocks, layout, systems);
    const std::vector<Placement> placements =
        placeBlocks(blocks, contentHeight, layout.columnWidth() + mm(columnGap));
    // The pupil's pages and the correction's are numbered apart: they are
    // printed and handed out apart.
    const int sheetPages = placements[sheetBlockCount - 1].page + 1;
    const int correctionPages = placements.back().page + 1 - sheetPages;

    QPainter painter(&writer);
    const auto footer = [&](int page) {
        painter.setFont(layout.fonts().footer);
        painter.setPen(QColor(90, 90, 90));
        const QString text = page < sheetPages
            ? worksheet::pageFooter(options, page + 1, sheetPages)
            : worksheet::correctionFooter(options, page + 1 - sheetPages, correctionPages);
        painter.drawText(QRectF(0, contentHeight, area.width(), mm(footerHeight)),
                         Qt::AlignHCenter | Qt::AlignBottom, text);
        painter.setPen(Qt::black);
    };
    int page = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (placements[i].page != page) {
            footer(page);
            writer.newPage();
            page = placements[i].page;
        }
        double top = placements[i].top;
        for (const Row &row : blocks[i].rows) {
            layout.paint(painter, row, placements[i].left, top);
            top += row.height;
        }
    }
    footer(page);
    painter.end();
}

} // namespace trevane
