// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The two lines of a solved system, as every front end draws them: a square
// frame with a grid, holding the origin and the point where the lines cross,
// each line's visible segment with the place of its equation, the point with
// its coordinates, and the same in words for those who do not see it.
// Decided exactly; a front end only maps the frame onto its pixels.
#pragma once

#include "algebra/rational.h"
#include "system/exercise.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace trevane {

// a·x + b·y = c, with the equation as the pupil reads it ("3x-y=7").
struct PlottedEquation {
    Rational a;
    Rational b;
    Rational c;
    std::string text;
};

struct PlotPoint {
    Rational x;
    Rational y;

    bool operator==(const PlotPoint &) const = default;
};

// Where a text goes beside its anchor: to its right, centred on it or to
// its left; above it, level with it or below it. Chosen so that neither line crosses the text
// and it stays in the frame, for text one twenty-sixth of the frame high
// (labelHeight) whose characters are about 0.6 of that wide.
struct PlotLabel {
    enum class Across { Right, Centre, Left };
    enum class Upright { Above, Level, Below };
    PlotPoint anchor;
    Across across = Across::Right;
    Upright upright = Upright::Above;

    bool operator==(const PlotLabel &) const = default;
};

// The text's height, the gap between a text and its anchor, and a
// character's width, in frames: a front end that draws the frame D pixels
// wide sets its font D/26 pixels high.
inline constexpr double labelHeight = 1.0 / 26;
inline constexpr double labelGap = labelHeight * 0.45;
inline constexpr double labelCharacterWidth = labelHeight * 0.6;

struct PlottedLine {
    PlotPoint from;
    PlotPoint to;
    std::string text; // the equation, written on the drawing
    PlotLabel label;
};

struct LinesPlot {
    // The frame [left, left+size] × [bottom, bottom+size]: one unit on both
    // axes, so that the slopes look as they are; a multiple of step, the
    // grid's spacing, each way.
    std::int64_t left = 0;
    std::int64_t bottom = 0;
    std::int64_t size = 0;
    std::int64_t step = 1;
    std::array<PlottedLine, 2> lines;
    PlotPoint solution;
    std::string solutionText; // "(13 ; -5)", "(7/3 ; -2/5)"
    PlotLabel solutionLabel;
    // The drawing in words, French: with the equations as written, and as
    // a screen reader speaks them.
    std::string description;
    std::string spokenDescription;
};

// Nothing when the lines do not cross in one point, or when the point lies
// too far for a drawing to show it with the origin.
std::optional<LinesPlot> plotLines(const PlottedEquation &first, const PlottedEquation &second);

// The drill's system, with its equations as displayed.
std::optional<LinesPlot> plotLines(const ExerciseState &system);

} // namespace trevane
