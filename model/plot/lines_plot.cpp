// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The frame, the segments and the labels of the two lines, in exact
// rationals; only the grid's spacing is chosen from a rounded size.
#include "plot/lines_plot.h"

#include "system/generator.h"
#include "system/spoken.h"

#include <algorithm>
#include <cmath>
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

// An equation's text beside its anchor on the line: towards the inside of
// the frame, and on the side of the line its slope leaves free there (a
// line rising to the right leaves free the upper left and the lower right).
PlotLabel besideLine(PlotPoint anchor, const PlottedEquation &line, std::int64_t left, std::int64_t size)
{
    const double middleX = static_cast<double>(left) + static_cast<double>(size) / 2;
    const bool alignEnd = approximately(anchor.x) > middleX;
    // The slope is -a/b; an upright line (b = 0) leaves either side free.
    const double rise = line.b.isZero() ? 0 : -approximately(line.a) / approximately(line.b);
    const bool below = rise > 0 ? !alignEnd : rise < 0 ? alignEnd : false;
    return {anchor, alignEnd, below};
}

// The point's coordinates in the corner, of the four around it, that lies
// farthest from both lines' directions, so that no line crosses them.
PlotLabel besidePoint(PlotPoint point, const PlottedEquation &first, const PlottedEquation &second)
{
    constexpr double pi = 3.14159265358979323846;
    std::vector<double> directions;
    for (const PlottedEquation *line : {&first, &second}) {
        // Along the line: (b, -a); both ways.
        const double angle = std::atan2(-approximately(line->a), approximately(line->b));
        directions.push_back(angle);
        directions.push_back(angle + pi);
    }
    PlotLabel best{point, false, false};
    double clearest = -1;
    for (const bool alignEnd : {false, true})
        for (const bool below : {false, true}) {
            const double corner = std::atan2(below ? -1.0 : 1.0, alignEnd ? -1.0 : 1.0);
            double clearance = pi;
            for (const double d : directions) {
                const double difference = std::abs(std::remainder(corner - d, 2 * pi));
                clearance = std::min(clearance, difference);
            }
            if (clearance > clearest + 1e-9) {
                clearest = clearance;
                best = {point, alignEnd, below};
            }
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
    // Cramer's rule, exactly.
    const Exact determinant = Exact(first.a) * second.b - Exact(second.a) * first.b;
    if (!determinant.value() || determinant.value()->isZero())
        return std::nullopt;
    const Exact x = (Exact(first.c) * second.b - Exact(second.c) * first.b) / determinant;
    const Exact y = (Exact(first.a) * second.c - Exact(second.a) * first.c) / determinant;
    if (!x.value() || !y.value())
        return std::nullopt;
    const PlotPoint solution{*x.value(), *y.value()};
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
    plot.solutionLabel = besidePoint(solution, first, second);

    const std::array<const PlottedEquation *, 2> equations{&first, &second};
    std::array<std::array<PlotPoint, 2>, 2> ends;
    for (std::size_t i = 0; i < 2; ++i) {
        const auto segment = clipped(*equations[i], left, bottom, size);
        if (!segment)
            return std::nullopt;
        ends[i] = *segment;
    }
    // Each equation at one end of its line, the two ends far apart, so that
    // neither text lies on the other line.
    std::size_t bestFirst = 0;
    std::size_t bestSecond = 0;
    double apart = -1;
    for (std::size_t i = 0; i < 2; ++i)
        for (std::size_t j = 0; j < 2; ++j) {
            const double dx = approximately(ends[0][i].x) - approximately(ends[1][j].x);
            const double dy = approximately(ends[0][i].y) - approximately(ends[1][j].y);
            if (dx * dx + dy * dy > apart) {
                apart = dx * dx + dy * dy;
                bestFirst = i;
                bestSecond = j;
            }
        }
    const std::array<std::size_t, 2> labelled{bestFirst, bestSecond};
    for (std::size_t i = 0; i < 2; ++i) {
        PlottedLine &line = plot.lines[i];
        line.from = ends[i][0];
        line.to = ends[i][1];
        line.text = equations[i]->text;
        // A little inside the frame, on the way to the point.
        const PlotPoint end = ends[i][labelled[i]];
        const Exact towards = Rational::fraction(3, 20);
        const Exact ax = Exact(end.x) + (Exact(solution.x) - end.x) * towards;
        const Exact ay = Exact(end.y) + (Exact(solution.y) - end.y) * towards;
        if (!ax.value() || !ay.value())
            return std::nullopt;
        line.label = besideLine({*ax.value(), *ay.value()}, *equations[i], left, size);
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
