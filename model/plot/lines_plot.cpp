// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The frame, the segments and the labels of the two lines, in exact
// rationals; only the grid's spacing is chosen from a rounded size.
#include "plot/lines_plot.h"

#include "algebra/expression.h"
#include "system/generator.h"
#include "system/spoken.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace trevane {

namespace {

// Chains exact operations: the first result that does not fit makes every
// later one nothing, so that a computation reads as a formula.
class Exact {
public:
    Exact(Rational value) : value_(value) {}
    Exact(std::int64_t value) : value_(Rational(value)) {}
    Exact(std::optional<Rational> value) : value_(value) {}

    const std::optional<Rational> &value() const { return value_; }

    friend Exact operator+(const Exact &a, const Exact &b) { return a.apply(b, sum); }
    friend Exact operator-(const Exact &a, const Exact &b) { return a.apply(b, difference); }
    friend Exact operator*(const Exact &a, const Exact &b) { return a.apply(b, product); }
    friend Exact operator/(const Exact &a, const Exact &b) { return a.apply(b, quotient); }

private:
    template <typename Operation>
    Exact apply(const Exact &other, Operation operation) const
    {
        if (!value_ || !other.value_)
            return Exact(std::optional<Rational>());
        return Exact(operation(*value_, *other.value_));
    }

    std::optional<Rational> value_;
};

// Past this, the origin and the point cannot share a readable drawing.
constexpr double farthest = 1e9;
// At most this many grid squares across the frame's contents, and at least
// this many across the frame.
constexpr double squaresAcross = 10;
constexpr std::int64_t fewestSquares = 4;

double approximately(Rational r)
{
    return static_cast<double>(r.numerator()) / static_cast<double>(r.denominator());
}

// 1, 2, 5, 10, 20, 50…: the smallest that puts extent in few squares.
std::int64_t gridStep(double extent)
{
    std::int64_t power = 1;
    for (;;) {
        for (const std::int64_t mantissa : {1, 2, 5}) {
            const std::int64_t step = mantissa * power;
            if (extent / static_cast<double>(step) <= squaresAcross)
                return step;
        }
        power *= 10;
    }
}

std::int64_t floorTo(double value, std::int64_t step)
{
    return static_cast<std::int64_t>(std::floor(value / static_cast<double>(step))) * step;
}

std::int64_t ceilTo(double value, std::int64_t step)
{
    return static_cast<std::int64_t>(std::ceil(value / static_cast<double>(step))) * step;
}

bool within(Rational value, std::int64_t low, std::int64_t high)
{
    return !(value < Rational(low)) && !(Rational(high) < value);
}

// Where the line meets the frame's border: its two farthest points there.
std::optional<std::array<PlotPoint, 2>> clipped(const PlottedEquation &line, std::int64_t left,
                                                std::int64_t bottom, std::int64_t size)
{
    const std::int64_t right = left + size;
    const std::int64_t top = bottom + size;
    std::vector<PlotPoint> met;
    const auto add = [&](Exact x, Exact y) {
        if (!x.value() || !y.value())
            return;
        const PlotPoint p{*x.value(), *y.value()};
        if (!within(p.x, left, right) || !within(p.y, bottom, top))
            return;
        for (const PlotPoint &q : met)
            if (q == p)
                return;
        met.push_back(p);
    };
    if (!line.b.isZero())
        for (const std::int64_t x : {left, right})
            add(x, (Exact(line.c) - Exact(line.a) * x) / line.b);
    if (!line.a.isZero())
        for (const std::int64_t y : {bottom, top})
            add((Exact(line.c) - Exact(line.b) * y) / line.a, y);
    if (met.size() < 2)
        return std::nullopt;
    // A line through a corner meets the border three or four times there.
    std::array<PlotPoint, 2> ends{met[0], met[1]};
    double longest = -1;
    for (std::size_t i = 0; i < met.size(); ++i)
        for (std::size_t j = i + 1; j < met.size(); ++j) {
            const double dx = approximately(met[i].x) - approximately(met[j].x);
            const double dy = approximately(met[i].y) - approximately(met[j].y);
            if (dx * dx + dy * dy > longest) {
                longest = dx * dx + dy * dy;
                ends = {met[i], met[j]};
            }
        }
    return ends;
}

// A label's box in the plane: left, right, bottom, top.
struct Box {
    double left;
    double right;
    double bottom;
    double top;
};

std::size_t characters(const std::string &utf8)
{
    std::size_t count = 0;
    for (const char c : utf8)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

Box boxOf(const PlotLabel &label, std::size_t length, double frame)
{
    const double width = static_cast<double>(length) * labelCharacterWidth * frame;
    const double height = labelHeight * frame;
    const double gap = labelGap * frame;
    const double x = approximately(label.anchor.x);
    const double y = approximately(label.anchor.y);
    Box box{};
    switch (label.across) {
    case PlotLabel::Across::Right: box.left = x + gap; break;
    case PlotLabel::Across::Centre: box.left = x - width / 2; break;
    case PlotLabel::Across::Left: box.left = x - gap - width; break;
    }
    box.right = box.left + width;
    switch (label.upright) {
    case PlotLabel::Upright::Above: box.bottom = y + gap; break;
    case PlotLabel::Upright::Level: box.bottom = y - height / 2; break;
    case PlotLabel::Upright::Below: box.bottom = y - gap - height; break;
    }
    box.top = box.bottom + height;
    return box;
}

// How far the box keeps from the line, in the plane: 0 when the line
// crosses it.
double clearance(const Box &box, const PlottedEquation &line)
{
    const double a = approximately(line.a);
    const double b = approximately(line.b);
    const double c = approximately(line.c);
    const double length = std::hypot(a, b);
    double low = 0;
    double high = 0;
    bool first = true;
    for (const double x : {box.left, box.right})
        for (const double y : {box.bottom, box.top}) {
            const double distance = (a * x + b * y - c) / length;
            low = first ? distance : std::min(low, distance);
            high = first ? distance : std::max(high, distance);
            first = false;
        }
    if (low <= 0 && high >= 0)
        return 0;
    return std::min(std::abs(low), std::abs(high));
}

// The anchor moved away by distance in the direction of the label's place,
// in thousandths: the text only has to stand there.
PlotPoint pushed(PlotPoint anchor, const PlotLabel &label, double distance)
{
    if (distance == 0)
        return anchor;
    const double dx = label.across == PlotLabel::Across::Right    ? distance
                      : label.across == PlotLabel::Across::Left ? -distance
                                                                : 0;
    const double dy = label.upright == PlotLabel::Upright::Above   ? distance
                      : label.upright == PlotLabel::Upright::Below ? -distance
                                                                   : 0;
    const auto thousandths = [](double v) {
        return *Rational::fraction(static_cast<std::int64_t>(std::llround(v * 1000)), 1000);
    };
    return {thousandths(approximately(anchor.x) + dx), thousandths(approximately(anchor.y) + dy)};
}

bool overlap(const Box &a, const Box &b)
{
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

struct Placed {
    PlotLabel label;
    Box box;
    double clearance = -1; // from the lines; at least the margin when clear
    bool clear = false;
};

// Of the places around the anchor, the first in the order of preference
// that keeps clear of both lines and of the texts already placed, and stays
// in the frame, trying each distance from the anchor in turn (both lines
// cross at the solution, so its coordinates may have to stand off); failing
// that, the one in the frame that keeps farthest from the lines.
Placed placeLabel(PlotPoint anchor, std::size_t length, const std::array<const PlottedEquation *, 2> &lines,
                  const std::vector<Box> &taken, std::int64_t left, std::int64_t bottom, std::int64_t size,
                  bool rightFirst, std::initializer_list<double> distances)
{
    using Across = PlotLabel::Across;
    using Upright = PlotLabel::Upright;
    const double frame = static_cast<double>(size);
    const double margin = labelGap * frame;
    const Across near = rightFirst ? Across::Right : Across::Left;
    const Across far = rightFirst ? Across::Left : Across::Right;
    const std::array<PlotLabel, 8> places{{{anchor, near, Upright::Above},
                                           {anchor, near, Upright::Below},
                                           {anchor, near, Upright::Level},
                                           {anchor, Across::Centre, Upright::Above},
                                           {anchor, Across::Centre, Upright::Below},
                                           {anchor, far, Upright::Above},
                                           {anchor, far, Upright::Below},
                                           {anchor, far, Upright::Level}}};
    Placed best{places.front(), boxOf(places.front(), length, frame)};
    for (const double distance : distances)
        for (const PlotLabel &around : places) {
            PlotLabel place = around;
            place.anchor = pushed(anchor, around, distance * labelHeight * frame);
            const Box box = boxOf(place, length, frame);
            const bool inFrame = box.left >= static_cast<double>(left)
                                 && box.right <= static_cast<double>(left + size)
                                 && box.bottom >= static_cast<double>(bottom)
                                 && box.top <= static_cast<double>(bottom + size);
            if (!inFrame || std::any_of(taken.begin(), taken.end(), [&](const Box &t) { return overlap(t, box); }))
                continue;
            const double clear = std::min(clearance(box, *lines[0]), clearance(box, *lines[1]));
            if (clear >= margin)
                return {place, box, clear, true};
            if (clear > best.clearance)
                best = {place, box, clear, false};
        }
    return best;
}

// "moins 7 sur 3": a fraction as pupils say it.
std::string spokenValue(Rational value)
{
    std::string words = spokenEquation(std::to_string(value.numerator()));
    if (!value.isInteger())
        words += " sur " + std::to_string(value.denominator());
    return words;
}

std::string pairText(PlotPoint p)
{
    return "(" + p.x.text() + " ; " + p.y.text() + ")";
}

} // namespace

std::optional<LinesPlot> plotLines(const PlottedEquation &first, const PlottedEquation &second)
{
    const Crossing crossed = crossing({first.a, first.b, -first.c}, {second.a, second.b, -second.c});
    if (crossed.kind != Crossing::Kind::One)
        return std::nullopt;
    const PlotPoint solution{crossed.x, crossed.y};
    const double px = approximately(solution.x);
    const double py = approximately(solution.y);
    if (std::abs(px) > farthest || std::abs(py) > farthest)
        return std::nullopt;

    // The origin and the point, a grid square clear of the border at least.
    const double extent = std::max({std::abs(px), std::abs(py), 2.0});
    const std::int64_t step = gridStep(extent * 1.5);
    std::int64_t left = floorTo(std::min(0.0, px), step) - step;
    std::int64_t right = ceilTo(std::max(0.0, px), step) + step;
    std::int64_t bottom = floorTo(std::min(0.0, py), step) - step;
    std::int64_t top = ceilTo(std::max(0.0, py), step) + step;
    const std::int64_t size = std::max({right - left, top - bottom, fewestSquares * step});
    // The narrower way grows on both sides, by whole squares.
    const auto widen = [&](std::int64_t &low, std::int64_t &high) {
        const std::int64_t squares = (size - (high - low)) / step;
        low -= squares / 2 * step;
        high = low + size;
    };
    widen(left, right);
    widen(bottom, top);

    LinesPlot plot;
    plot.left = left;
    plot.bottom = bottom;
    plot.size = size;
    plot.step = step;
    plot.solution = solution;
    plot.solutionText = pairText(solution);
    const std::array<const PlottedEquation *, 2> equations{&first, &second};
    std::array<std::array<PlotPoint, 2>, 2> ends;
    for (std::size_t i = 0; i < 2; ++i) {
        const auto segment = clipped(*equations[i], left, bottom, size);
        if (!segment)
            return std::nullopt;
        ends[i] = *segment;
        plot.lines[i].from = (*segment)[0];
        plot.lines[i].to = (*segment)[1];
        plot.lines[i].text = equations[i]->text;
    }
    const double middle = static_cast<double>(left) + static_cast<double>(size) / 2;
    // The dotted lines that read the point's coordinates off the axes are
    // in the way of texts too, though less than the lines: the point's text
    // covers them when nothing else is clear of both lines.
    const std::vector<Box> projections{{px, px, std::min(py, 0.0), std::max(py, 0.0)},
                                       {std::min(px, 0.0), std::max(px, 0.0), py, py}};
    Placed point = placeLabel(solution, characters(plot.solutionText), equations, projections, left, bottom, size,
                              px <= middle, {0, 1, 2, 3});
    if (!point.clear)
        point = placeLabel(solution, characters(plot.solutionText), equations, {}, left, bottom, size,
                           px <= middle, {0, 1, 2, 3});
    plot.solutionLabel = point.label;
    std::vector<Box> taken = projections;
    taken.push_back(point.box);
    // Each equation along its line, from one end towards the point: the end
    // far from the other line's end first, so that the two texts stand apart.
    std::size_t firstEnd = 0;
    std::size_t secondEnd = 0;
    double apart = -1;
    for (std::size_t i = 0; i < 2; ++i)
        for (std::size_t j = 0; j < 2; ++j) {
            const double dx = approximately(ends[0][i].x) - approximately(ends[1][j].x);
            const double dy = approximately(ends[0][i].y) - approximately(ends[1][j].y);
            if (dx * dx + dy * dy > apart) {
                apart = dx * dx + dy * dy;
                firstEnd = i;
                secondEnd = j;
            }
        }
    const std::array<std::size_t, 2> preferred{firstEnd, secondEnd};
    for (std::size_t i = 0; i < 2; ++i) {
        PlottedLine &line = plot.lines[i];
        Placed best;
        for (const std::size_t end : {preferred[i], 1 - preferred[i]}) {
            for (const std::int64_t twentieths : {3, 6, 9, 12}) {
                const PlotPoint from = ends[i][end];
                const Exact towards = Rational::fraction(twentieths, 20);
                const Exact ax = Exact(from.x) + (Exact(solution.x) - from.x) * towards;
                const Exact ay = Exact(from.y) + (Exact(solution.y) - from.y) * towards;
                if (!ax.value() || !ay.value())
                    return std::nullopt;
                const PlotPoint anchor{*ax.value(), *ay.value()};
                const Placed placed = placeLabel(anchor, characters(line.text), equations, taken, left, bottom, size,
                                                 approximately(anchor.x) <= middle, {0, 1});
                if (placed.clearance > best.clearance)
                    best = placed;
                if (best.clear)
                    break;
            }
            if (best.clear)
                break;
        }
        line.label = best.label;
        taken.push_back(best.box);
    }

    const std::string square = "Un carreau vaut " + std::to_string(step) + ".";
    const std::string crossing = " se coupent au point de coordonnées ";
    const std::string meaning = ", la solution du système. ";
    plot.description = "Les deux droites du système dans un repère : la droite d'équation " + first.text
                       + " et la droite d'équation " + second.text + crossing + plot.solutionText + meaning
                       + square;
    // The pair in words as two values, which a screen reader says plainly.
    plot.spokenDescription = "Les deux droites du système dans un repère : la droite d'équation "
                             + spokenEquation(first.text) + " et la droite d'équation "
                             + spokenEquation(second.text) + crossing + "x égale " + spokenValue(solution.x)
                             + " et y égale " + spokenValue(solution.y) + meaning + square;
    return plot;
}

std::optional<LinesPlot> plotLines(const ExerciseState &system)
{
    return plotLines({system.a1, system.b1, system.c1, formatEquation(system.a1, system.b1, system.c1)},
                     {system.a2, system.b2, system.c2, formatEquation(system.a2, system.b2, system.c2)});
}

} // namespace trevane
