// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Over 2,000 drawn systems: the guided correction, written as the drill
// expects it, is right line after line in the free mode, and the drill's
// own slips are wrong there whenever they do not hold at the solution.
#include "drill/correction.h"
#include "free/judgement.h"
#include "slip_table.h"
#include "system/generator.h"
#include "system/series.h"
#include "teacher/sheet.h"

#include <gtest/gtest.h>

#include <string>

namespace trevane {
namespace {

// Passes the drill's own texts to the free-mode checker. Each drawn system is written out as two
// equations and read back, then a new FreeSolution takes the lines one at a time, so a verdict
// depends on the lines added before it. The first test adds whole corrections; the second adds a
// correction up to the step of a slip, puts the slip in its place, and works out the expected
// verdict by evaluating that line at the solution.
constexpr int seeds = 100;
constexpr int systemsPerSeed = 20;

FreeSystem freeSystemOf(const ExerciseState &system)
{
    const FreeSystemReading reading = readFreeSystem(formatEquation(system.a1, system.b1, system.c1),
                                                     formatEquation(system.a2, system.b2, system.c2));
    EXPECT_TRUE(reading.system) << reading.message;
    return *reading.system;
}

bool isRight(FreeVerdict v)
{
    // An unfinished line, such as y=750:(-150), is true with a computation left to do, so it
    // counts as right here.
    return v == FreeVerdict::Right || v == FreeVerdict::RightUnfinished;
}

TEST(FreeModeAndDrill, EveryLineOfTheCorrectionIsRight)
{
    int systems = 0;
    for (std::uint32_t seed = 0; seed < seeds; ++seed)
        for (const ExerciseState &system : drawSeries(seed, systemsPerSeed)) {
            ++systems;
            const FreeSystem free = freeSystemOf(system);
            ASSERT_EQ(free.x, Rational{system.solx});
            ASSERT_EQ(free.y, Rational{system.soly});
            for (const Choice choice : admissibleChoices(system)) {
                const Correction correction = workedCorrection(system, choice);
                FreeSolution solution(free);
                for (const CorrectionLine &line : correction.lines) {
                    const std::string text = sheet::lineText(correction, line);
                    const FreeLineVerdict v = solution.add(text);
                    ASSERT_TRUE(isRight(v.verdict))
                        << formatEquation(system.a1, system.b1, system.c1) << " ; "
                        << formatEquation(system.a2, system.b2, system.c2) << " : « " << text
                        << " » " << freeVerdictId(v.verdict) << " " << v.explanation;
                }
                EXPECT_EQ(solution.outcome(), FreeOutcome::Solved);
            }
        }
    // An empty series would let the loops pass without checking anything; 100 × 20 = 2,000 systems
    // must have gone through.
    EXPECT_EQ(systems, seeds * systemsPerSeed);
}

TEST(FreeModeAndDrill, TheDrillsSlipsAreWrongWhereTheyDoNotHold)
{
    for (std::uint32_t seed = 0; seed < seeds; ++seed)
        for (const ExerciseState &system : drawSeries(seed, systemsPerSeed)) {
            const FreeSystem free = freeSystemOf(system);
            const Choice choice = firstAdmissibleChoice(system);
            const Correction correction = workedCorrection(system, choice);
            for (const slips::SlipCase &slip : slips::slipsOf(system, choice)) {
                if (kindOf(slip.mistake) != MistakeKind::Slip)
                    continue;
                FreeSolution solution(free);
                // The right lines before the slipped one, then the slip.
                for (const CorrectionLine &line : correction.lines) {
                    // Stopping before the slipped step keeps its right version out of the
                    // solution, so the slip is judged against the lines above it alone.
                    if (line.step == slip.line)
                        break;
                    solution.add(sheet::lineText(correction, line));
                }
                CorrectionLine slipped{slip.line, slip.fields};
                const std::string text = sheet::lineText(correction, slipped);
                const FreeLineVerdict v = solution.add(text);
                const Reading reading = readLine(text);
                // A text that cannot be read, or that is neither an equation nor a conclusion,
                // stays at false, which is why the last branch also takes Unreadable.
                bool holds = false;
                if (reading.line && reading.line->kind == Line::Kind::Equation) {
                    const Linear form = *evaluate(reading.line->equations[0]).form;
                    // The equation holds when its two sides are equal at the solution: y=5 where y
                    // is -5 leaves a difference of 10 in size, not zero.
                    holds = valueAt(form, free.x, free.y)->isZero();
                } else if (reading.line && reading.line->kind == Line::Kind::Conclusion) {
                    holds = evaluate(*reading.line->pairX).form->c == free.x
                        && evaluate(*reading.line->pairY).form->c == free.y;
                }
                // A slip can land on a true line by its numbers. The checker then only has to
                // refrain from Wrong, and whether it says right or unfinished is left open.
                if (holds)
                    EXPECT_NE(v.verdict, FreeVerdict::Wrong) << slip.name << " « " << text << " »";
                else
                    EXPECT_TRUE(v.verdict == FreeVerdict::Wrong || v.verdict == FreeVerdict::Unreadable)
                        << slip.name << " « " << text << " » " << freeVerdictId(v.verdict);
            }
        }
}

} // namespace
} // namespace trevane
