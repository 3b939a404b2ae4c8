// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "worksheet.h"

#include "correction.h"
#include "generator.h"
#include "series.h"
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
constexpr double topMargin = 15;
constexpr double bottomMargin = 12;
constexpr double footerHeight = 8;

// Room to work under each system: ruled lines, as on a pupil's sheet.
constexpr int workLines = 6;
constexpr double workLineSpacing = 8;
constexpr double blockGap = 5;
// The equations stand right of the brace, indented from the heading.
constexpr double equationIndent = 12;
constexpr double answerIndent = 10;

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
    QFont title = serif(17, true, false);
    QFont heading = serif(12.5, true, false);
    QFont plain = serif(11, false, false);
    QFont equation = serif(14, false, true);  // the window's equations: italic
    QFont sentence = serif(11, true, true);   // its sentences: bold italic
    QFont answer = serif(12.5, false, true);  // its entry fields: italic
    QFont footer = serif(8.5, false, false);
};

// One row of a block: a text, the two equations under a brace, or the
// ruled room to work.
struct Row {
    enum class Kind { Text, System, WorkRoom } kind;
    QFont font;
    QString text;
    QString second; // the second equation of a System row
    double indent = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    double height = 0; // device units
};

// What is never cut by a page break.
struct Block {
    std::vector<Row> rows;
    bool startsPage = false;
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
    Layout(QPaintDevice &device, double width) : device_(device), width_(width) {}

    Row text(const QFont &font, const QString &text, double indent = 0,
             Qt::Alignment alignment = Qt::AlignLeft, double spacing = 1.25) const
    {
        return {Row::Kind::Text, font, text, {}, mm(indent), alignment,
                QFontMetricsF(font, &device_).height() * spacing};
    }

    Row system(const ExerciseState &s) const
    {
        const QString first = QString::fromStdString(formatEquation(s.a1, s.b1, s.c1));
        const QString second = QString::fromStdString(formatEquation(s.a2, s.b2, s.c2));
        return {Row::Kind::System, fonts_.equation, first, second, mm(equationIndent),
                Qt::AlignLeft, 2 * lineHeight(fonts_.equation) + mm(2)};
    }

    Row workRoom() const
    {
        return {Row::Kind::WorkRoom, {}, {}, {}, 0, Qt::AlignLeft,
                workLines * mm(workLineSpacing) + mm(2)};
    }

    double lineHeight(const QFont &font) const
    {
        return QFontMetricsF(font, &device_).height() * 1.15;
    }

    void paint(QPainter &painter, const Row &row, double top) const
    {
        switch (row.kind) {
        case Row::Kind::Text:
            painter.setFont(row.font);
            painter.drawText(QRectF(row.indent, top, width_ - row.indent, row.height),
                             row.alignment | Qt::AlignVCenter, row.text);
            break;
        case Row::Kind::System:
            paintSystem(painter, row, top);
            break;
        case Row::Kind::WorkRoom:
            painter.setPen(QPen(QColor(190, 190, 190), mm(0.2)));
            for (int line = 1; line <= workLines; ++line) {
                const double y = top + line * mm(workLineSpacing);
                painter.drawLine(QPointF(0, y), QPointF(width_, y));
            }
            painter.setPen(Qt::black);
            break;
        }
    }

    const Fonts &fonts() const { return fonts_; }

private:
    // The brace spans both equations, as in the window.
    void paintSystem(QPainter &painter, const Row &row, double top) const
    {
        const double line = lineHeight(row.font);
        const double braceTop = top + mm(1);
        const double braceBottom = braceTop + 2 * line;
        const double middle = (braceTop + braceBottom) / 2;
        const double right = row.indent - mm(2);
        const double left = right - mm(3);
        const double centre = (left + right) / 2;
        QPainterPath brace(QPointF(right, braceTop));
        brace.cubicTo(QPointF(centre, braceTop), QPointF(centre, braceTop + mm(1)),
                      QPointF(centre, braceTop + mm(3)));
        brace.lineTo(QPointF(centre, middle - mm(2)));
        brace.cubicTo(QPointF(centre, middle - mm(0.5)), QPointF(centre, middle),
                      QPointF(left, middle));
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
        const double width = width_ - row.indent - mm(2);
        painter.drawText(QRectF(row.indent + mm(2), braceTop, width, line),
                         Qt::AlignLeft | Qt::AlignVCenter, row.text);
        painter.drawText(QRectF(row.indent + mm(2), braceTop + line, width, line),
                         Qt::AlignLeft | Qt::AlignVCenter, row.second);
    }

    QPaintDevice &device_;
    double width_;
    Fonts fonts_;
};

std::vector<Block> sheetBlocks(const Layout &layout, const WorksheetOptions &options,
                               const std::vector<ExerciseState> &systems)
{
    const Fonts &f = layout.fonts();
    std::vector<Block> blocks;
    blocks.push_back({{layout.text(f.title, worksheet::title(), 0, Qt::AlignHCenter, 1.5),
                       layout.text(f.plain, worksheet::seedLine(options.seed, options.count), 0,
                                   Qt::AlignHCenter),
                       layout.text(f.plain, worksheet::instruction(), 0, Qt::AlignLeft, 1.6)}});
    for (std::size_t k = 0; k < systems.size(); ++k) {
        blocks.push_back({{layout.text(f.heading, worksheet::systemHeading(static_cast<int>(k) + 1)),
                           layout.system(systems[k]), layout.workRoom()}});
    }
    return blocks;
}

void addCorrectionBlocks(std::vector<Block> &blocks, const Layout &layout,
                         const WorksheetOptions &options,
                         const std::vector<ExerciseState> &systems)
{
    const Fonts &f = layout.fonts();
    Block header{{layout.text(f.title, worksheet::correctionTitle(), 0, Qt::AlignHCenter, 1.5),
                  layout.text(f.plain, worksheet::correctionSeedLine(options.seed), 0,
                              Qt::AlignHCenter, 1.6)}};
    header.startsPage = true;
    blocks.push_back(std::move(header));

    for (std::size_t k = 0; k < systems.size(); ++k) {
        const Correction correction = workedCorrection(systems[k]);
        const Choice &choice = correction.choice;
        Block block{{layout.text(f.heading, worksheet::systemHeading(static_cast<int>(k) + 1)),
                     layout.system(systems[k]),
                     layout.text(f.sentence, worksheet::choiceSentence(choice))}};
        const auto answer = [&](const CorrectionLine &line) {
            block.rows.push_back(layout.text(f.answer, worksheet::lineText(correction, line),
                                             answerIndent, Qt::AlignLeft, 1.2));
        };
        for (const CorrectionLine &line : correction.lines) {
            // The window's sentence above the line, where it has one.
            switch (line.step) {
            case CorrectionStep::Isolation:
                block.rows.push_back(layout.text(f.sentence, worksheet::expressionQuestion()));
                break;
            case CorrectionStep::Substitution:
                block.rows.push_back(layout.text(f.sentence, worksheet::substitutionSentence(choice)));
                break;
            case CorrectionStep::BackSubstitution:
                block.rows.push_back(
                    layout.text(f.sentence, worksheet::backSubstitutionSentence(choice)));
                break;
            case CorrectionStep::SolutionPair:
                block.rows.push_back(layout.text(f.sentence, worksheet::conclusionSentence()));
                break;
            default:
                break;
            }
            answer(line);
        }
        blocks.push_back(std::move(block));
    }
}

// Where each block goes: its page and its top on that page.
struct Placement {
    int page;
    double top;
};

std::vector<Placement> placeBlocks(const std::vector<Block> &blocks, double pageHeight)
{
    std::vector<Placement> placements;
    int page = 0;
    double top = 0;
    for (const Block &block : blocks) {
        const bool full = top > 0 && top + block.height() - mm(blockGap) > pageHeight;
        if ((block.startsPage && top > 0) || full) {
            ++page;
            top = 0;
        }
        placements.push_back({page, top});
        top += block.height();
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

    const std::vector<ExerciseState> systems = drawSeries(options.seed, options.count);
    const Layout layout(writer, area.width());
    std::vector<Block> blocks = sheetBlocks(layout, options, systems);
    if (options.withCorrection)
        addCorrectionBlocks(blocks, layout, options, systems);
    const std::vector<Placement> placements = placeBlocks(blocks, contentHeight);
    const int pages = placements.back().page + 1;

    QPainter painter(&writer);
    const auto footer = [&](int page) {
        painter.setFont(layout.fonts().footer);
        painter.setPen(QColor(90, 90, 90));
        painter.drawText(QRectF(0, contentHeight, area.width(), mm(footerHeight)),
                         Qt::AlignHCenter | Qt::AlignBottom,
                         worksheet::pageFooter(options.seed, page + 1, pages));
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
            layout.paint(painter, row, top);
            top += row.height;
        }
    }
    footer(page);
    painter.end();
}

} // namespace trevane
