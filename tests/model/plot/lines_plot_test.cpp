// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The drawing of a system's two lines: the point where they cross inside the
// frame with the origin, each line from border to border through it, the
// labels inside, and the words that say the same.

#include "case_names.h"
#include "plot/lines_plot.h"
#include "system/generator.h"
#include "system/series.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace trevane;

namespace {

// Dereferences the result of the fraction unchecked, so only numerators and denominators that form
// a valid fraction belong here.
Rational q(std::int64_t numerator, std::int64_t denominator = 1)
{
    return *Rational::fraction(numerator, denominator);
}

bool inside(Rational v, std::int64_t low, std::int64_t high)
{
    // Both bounds count as inside; the test is written with < alone, so "not below low and not
    // above high".
    return !(v < Rational(low)) && !(Rational(high) < v);
}

bool onLine(const PlottedEquation &e, PlotPoint p)
{
    // Exact arithmetic, no tolerance: for 3x+5y=5 at (7/3 ; -2/5), 7 + (-2) equals 5. A product or
    // sum that yields no value makes the answer false, so the test fails instead of reading an
    // empty result.
    const auto ax = product(e.a, p.x);
    const auto by = product(e.b, p.y);
    return ax && by && sum(*ax, *by) == e.c;
}

bool onBorder(const LinesPlot &plot, PlotPoint p)
{
    const Rational right(plot.left + plot.size);
    const Rational top(plot.bottom + plot.size);
    // One coordinate equal to that of an edge is enough; the equality is exact because the
    // coordinates are rationals.
    return p.x == Rational(plot.left) || p.x == right || p.y == Rational(plot.bottom) || p.y == top;
}

// Between the segment's ends, on it: the point where both lines cross is on
// each drawn segment, not beyond its end.
bool betweenEnds(PlotPoint p, const PlottedLine &line)
{
    // The ends of a segment come in no promised order, so each axis is sorted first. For an
    // upright line lowX equals highX, and the inclusive comparisons then force p.x to that one
    // value.
    const auto lowX = line.from.x < line.to.x ? line.from.x : line.to.x;
    const auto highX = line.from.x < line.to.x ? line.to.x : line.from.x;
    const auto lowY = line.from.y < line.to.y ? line.from.y : line.to.y;
    const auto highY = line.from.y < line.to.y ? line.to.y : line.from.y;
    return !(p.x < lowX) && !(highX < p.x) && !(p.y < lowY) && !(highY < p.y);
}

// Everything a drawing must be, whatever the system.
void expectDrawable(const LinesPlot &plot, const PlottedEquation &first, const PlottedEquation &second,
                    const std::string &name)
{
    SCOPED_TRACE(name);
    // Must stop here on failure: the step divides everything below, and a zero would be a division
    // by zero. It leaves this function only, not the calling test.
    ASSERT_GT(plot.step, 0);
    // With left and bottom multiples of the step, the axes fall on grid lines; with size a
    // multiple too, so do the far borders.
    EXPECT_EQ(plot.left % plot.step, 0);
    EXPECT_EQ(plot.bottom % plot.step, 0);
    EXPECT_EQ(plot.size % plot.step, 0);
    // A readable grid: a few squares, not hundreds.
    EXPECT_GE(plot.size / plot.step, 3);
    EXPECT_LE(plot.size / plot.step, 14);
    EXPECT_TRUE(onLine(first, plot.solution));
    EXPECT_TRUE(onLine(second, plot.solution));
    // The point and the origin at least one square clear of the border.
    const std::int64_t right = plot.left + plot.size;
    const std::int64_t top = plot.bottom + plot.size;
    // The bounds are drawn in by one step on each side: with left -6, size 18 and step 2, both x
    // values must lie from -4 to 10.
    for (const Rational x : {plot.solution.x, Rational(0)})
        EXPECT_TRUE(inside(x, plot.left + plot.step, right - plot.step)) << x.text();
    for (const Rational y : {plot.solution.y, Rational(0)})
        EXPECT_TRUE(inside(y, plot.bottom + plot.step, top - plot.step)) << y.text();
    const std::vector<const PlottedEquation *> equations{&first, &second};
    for (std::size_t i = 0; i < 2; ++i) {
        const PlottedLine &line = plot.lines[i];
        EXPECT_EQ(line.text, equations[i]->text);
        EXPECT_TRUE(onLine(*equations[i], line.from));
        EXPECT_TRUE(onLine(*equations[i], line.to));
        EXPECT_TRUE(onBorder(plot, line.from));
        EXPECT_TRUE(onBorder(plot, line.to));
        // A line that merely touched a corner of the frame would give the same point twice, and
        // nothing to draw.
        EXPECT_FALSE(line.from == line.to);
        EXPECT_TRUE(betweenEnds(plot.solution, line));
        EXPECT_TRUE(inside(line.label.anchor.x, plot.left, right));
        EXPECT_TRUE(inside(line.label.anchor.y, plot.bottom, top));
    }
    EXPECT_FALSE(plot.lines[0].label.anchor == plot.lines[1].label.anchor);
}

double approximately(Rational r)
{
    return static_cast<double>(r.numerator()) / static_cast<double>(r.denominator());
}

// Whether the line misses the text's box, the box laid out as a front end
// lays it for a font of the size the drawing assumes.
bool clearOf(const PlotLabel &label, std::size_t length, const PlottedEquation &line, std::int64_t size)
{
    // The label's measures are fractions of the frame's side, so they are scaled by it to get
    // lengths in the units of the plot.
    const double frame = static_cast<double>(size);
    const double width = static_cast<double>(length) * labelCharacterWidth * frame;
    const double height = labelHeight * frame;
    const double gap = labelGap * frame;
    const double x = approximately(label.anchor.x);
    const double y = approximately(label.anchor.y);
    // The anchor is a point beside which, or on which, the text is laid. With x = 10, a width of 4
    // and a gap of 1, the left edge is 11 for Right, 8 for Centre and 5 otherwise.
    const double left = label.across == PlotLabel::Across::Right    ? x + gap
                        : label.across == PlotLabel::Across::Centre ? x - width / 2
                                                                    : x - gap - width;
    const double bottom = label.upright == PlotLabel::Upright::Above   ? y + gap
                          : label.upright == PlotLabel::Upright::Level ? y - height / 2
                                                                       : y - gap - height;
    // Counts the corners of the box where ax+by exceeds c. A line misses a rectangle when the four
    // corners are on one side of it, hence 0 or 4; 1 to 3 means it cuts through. The line is taken
    // as endless, not as the drawn segment.
    int positive = 0;
    for (const double cx : {left, left + width})
        for (const double cy : {bottom, bottom + height})
            positive += approximately(line.a) * cx + approximately(line.b) * cy > approximately(line.c) ? 1 : 0;
    return positive == 0 || positive == 4;
}

PlottedEquation equation(Rational a, Rational b, Rational c, std::string text)
{
    return {a, b, c, std::move(text)};
}

} // namespace

struct PlotCase {
    const char *name;
    PlottedEquation first;
    PlottedEquation second;
    const char *solution;
};

// GoogleTest finds this through the namespace of PlotCase, so the two must stay together; without
// it a failing case would be printed as raw bytes.
void PrintTo(const PlotCase &c, std::ostream *out)
{
    *out << c.name;
}

class PlotCaseTest : public testing::TestWithParam<PlotCase> {};

TEST_P(PlotCaseTest, DrawsBothLinesThroughTheirPoint)
{
    const PlotCase &c = GetParam();
    const auto plot = plotLines(c.first, c.second);
    ASSERT_TRUE(plot);
    EXPECT_EQ(plot->solutionText, c.solution);
    expectDrawable(*plot, c.first, c.second, c.name);
    // No line crosses a text of the drawing.
    for (const PlottedEquation *line : {&c.first, &c.second}) {
        // Each of the three texts is held against both lines, so a line's label must also keep
        // clear of its own line.
        EXPECT_TRUE(clearOf(plot->solutionLabel, plot->solutionText.size(), *line, plot->size)) << line->text;
        for (const PlottedLine &labelled : plot->lines)
            EXPECT_TRUE(clearOf(labelled.label, labelled.text.size(), *line, plot->size))
                << labelled.text << " crossed by " << line->text;
    }
}

// "far" forces a coarse grid: x runs from 0 to 300 with a square to spare at each end, so size is
// at least 300 + 2 steps, and 14 squares at most then require a step of 25 or more. "upright and
// level" covers a zero coefficient on each side.
INSTANTIATE_TEST_SUITE_P(
    Systems, PlotCaseTest,
    testing::Values(
        PlotCase{"integer", equation(1, 14, -57, "x+14y=-57"), equation(10, -10, 180, "10x-10y=180"), "(13 ; -5)"},
        PlotCase{"fractions", equation(3, 5, 5, "3x+5y=5"), equation(3, -5, 9, "3x-5y=9"), "(7/3 ; -2/5)"},
        PlotCase{"at the origin", equation(2, 3, 0, "2x+3y=0"), equation(1, -1, 0, "x-y=0"), "(0 ; 0)"},
        PlotCase{"upright and level", equation(1, 0, 2, "x=2"), equation(0, 1, -3, "y=-3"), "(2 ; -3)"},
        PlotCase{"far", equation(1, 1, 550, "x+y=550"), equation(1, -1, 50, "x-y=50"), "(300 ; 250)"},
        PlotCase{"fractional coefficients", equation(q(1, 2), 1, 3, "1/2x+y=3"), equation(1, -1, 0, "x-y=0"),
                 "(2 ; 2)"}),
    [](const testing::TestParamInfo<PlotCase> &info) { return rowName(info); });

TEST(PlotTest, SaysTheSameInWords)
{
    const auto plot = plotLines(equation(3, 5, 5, "3x+5y=5"), equation(3, -5, 9, "3x-5y=9"));
    ASSERT_TRUE(plot);
    EXPECT_EQ(plot->description,
              "Les deux droites du système dans un repère : la droite d'équation 3x+5y=5 et la droite "
              "d'équation 3x-5y=9 se coupent au point de coordonnées (7/3 ; -2/5), la solution du système. "
              "Un carreau vaut 1.");
    // Signs, fractions and the equals sign become words here: -2/5 is read "moins 2 sur 5".
    EXPECT_EQ(plot->spokenDescription,
              "Les deux droites du système dans un repère : la droite d'équation 3 x plus 5 y égale 5 et la "
              "droite d'équation 3 x moins 5 y égale 9 se coupent au point de coordonnées x égale 7 sur 3 et "
              "y égale moins 2 sur 5, la solution du système. Un carreau vaut 1.");
}

TEST(PlotTest, NoDrawingWithoutOnePoint)
{
    // Parallel, the same line twice, and a point too far to show with the origin.
    EXPECT_FALSE(plotLines(equation(1, 1, 2, "x+y=2"), equation(2, 2, 7, "2x+2y=7")));
    EXPECT_FALSE(plotLines(equation(1, 1, 2, "x+y=2"), equation(2, 2, 4, "2x+2y=4")));
    EXPECT_FALSE(plotLines(equation(1, 0, 4000000000000, "x=4000000000000"), equation(0, 1, 0, "y=0")));
}

// Every system the drill draws, at both levels, can be drawn.
TEST(PlotTest, EveryDrawnSystemIsDrawable)
{
    // Seeds are fixed, so a failure can be replayed from the seed in its message.
    for (const Level level : {Level::Gentle, Level::Standard})
        for (std::uint32_t seed = 0; seed < 200; ++seed)
            for (const ExerciseState &system : drawSeries(seed, 10, level)) {
                const auto plot = plotLines(system);
                ASSERT_TRUE(plot) << seed;
                EXPECT_EQ(plot->solution, (PlotPoint{Rational(system.solx), Rational(system.soly)}));
                // The equations are rebuilt from the coefficients because expectDrawable compares
                // their text with that of the drawn lines.
                const PlottedEquation first{system.a1, system.b1, system.c1,
                                            formatEquation(system.a1, system.b1, system.c1)};
                const PlottedEquation second{system.a2, system.b2, system.c2,
                                             formatEquation(system.a2, system.b2, system.c2)};
                expectDrawable(*plot, first, second, "seed " + std::to_string(seed));
                for (const PlottedEquation *line : {&first, &second}) {
                    EXPECT_TRUE(clearOf(plot->solutionLabel, plot->solutionText.size(), *line, plot->size))
                        << seed << " " << first.text << " ; " << second.text;
                    for (const PlottedLine &labelled : plot->lines)
                        EXPECT_TRUE(clearOf(labelled.label, labelled.text.size(), *line, plot->size))
                            << seed << " " << labelled.text << " crossed by " << line->text;
                }
                // A failed assertion inside expectDrawable only leaves that helper, so the loop
                // has to stop itself; otherwise one fault could repeat over thousands of systems.
                if (HasFailure())
                    return;
            }
}
