// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "system/generator.h"

#include "system/number_text.h"

namespace trevane {

namespace {

// c1 and c2 are recomputed from the solution at every attempt because the
// fifth rule stores them before it tests them.
bool acceptAttempt(ExerciseState &s)
{
    if (!(isUnit(s.a1) || isUnit(s.b1) || isUnit(s.a2) || isUnit(s.b2)))
        return false;
    if (s.a1 * s.b2 == s.b1 * s.a2)
        return false;
    if (s.a1 == s.a2)
        return false;
    if (s.b1 == s.b2)
        return false;
    s.c1 = static_cast<std::int16_t>(s.a1 * s.solx + s.b1 * s.soly);
    s.c2 = static_cast<std::int16_t>(s.a2 * s.solx + s.b2 * s.soly);
    return s.c1 != 0 && s.c2 != 0;
}

} // namespace

std::optional<Level> levelFromNumber(long long number) noexcept
{
    if (number == levelNumber(Level::Gentle))
        return Level::Gentle;
    if (number == levelNumber(Level::Standard))
        return Level::Standard;
    return std::nullopt;
}

int levelNumber(Level level) noexcept
{
    return static_cast<int>(level);
}

int drawRangeOf(Level level) noexcept
{
    return level == Level::Gentle ? gentleDrawRange : drawRange;
}

void drawNonZero(RandomSource &random, std::int16_t &target, Level level)
{
    // Draw r gives 19-r at level 2 (19..-20) and 9-r at level 1 (9..-9).
    const int range = drawRangeOf(level);
    const int largest = level == Level::Gentle ? 9 : 19;
    do {
        const int r = random.uniform(range);
        target = static_cast<std::int16_t>(largest - r);
    } while (target == 0);
}

void generateSystem(ExerciseState &state, RandomSource &random, Level level)
{
    drawNonZero(random, state.solx, level);
    drawNonZero(random, state.soly, level);
    do {
        drawNonZero(random, state.a1, level);
        drawNonZero(random, state.b1, level);
        drawNonZero(random, state.a2, level);
        drawNonZero(random, state.b2, level);
    } while (!acceptAttempt(state));
}

std::string formatEquation(std::int16_t a, std::int16_t b, std::int16_t c)
{
    return leadingForm(a) + "x" + joinedForm(b) + "y=" + decimalText(c);
}

} // namespace trevane
