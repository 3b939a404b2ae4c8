// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the exercise model costs: drawing a system, the random draws that
// drawing consumes, and building every expected text of one exercise.
//
// BM_GenerateSystem and BM_GenerateSystemDrawsOnly walk the same cycle of
// calls: both reseed the source every drawCycle calls, and the second makes
// exactly the draws the first consumes, call by call, without the rest of
// generateSystem(). The ratio of their times is what generateSystem() adds
// to its random numbers; both report the draws per call.

#include "drill/answer_formats.h"
#include "system/exercise.h"
#include "system/generator.h"
#include "system/number_text.h"
#include "system/random_source.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace {

constexpr std::uint64_t benchSeed = 20240917;
constexpr std::size_t drawCycle = 4096;

// Counts the numbers drawn through it.
class CountingRandom final : public trevane::RandomSource {
public:
    explicit CountingRandom(trevane::RandomSource &inner) : inner_(inner) {}

    int uniform(int n) override
    {
        ++count_;
        return inner_.uniform(n);
    }
    std::size_t count() const noexcept { return count_; }

private:
    trevane::RandomSource &inner_;
    std::size_t count_ = 0;
};

// How many numbers each call of one cycle draws, from a freshly seeded source.
const std::vector<int> &drawsPerCallOfCycle()
{
    static const std::vector<int> draws = [] {
        trevane::SystemRandom random(benchSeed);
        CountingRandom counting(random);
        trevane::ExerciseState state;
        std::vector<int> result;
        result.reserve(drawCycle);
        for (std::size_t call = 0; call < drawCycle; ++call) {
            const std::size_t before = counting.count();
            trevane::generateSystem(state, counting);
            result.push_back(static_cast<int>(counting.count() - before));
        }
        return result;
    }();
    return draws;
}

double meanDrawsPerCall()
{
    const std::vector<int> &draws = drawsPerCallOfCycle();
    return static_cast<double>(std::accumulate(draws.begin(), draws.end(), 0LL))
        / static_cast<double>(draws.size());
}

void BM_GenerateSystem(benchmark::State &state)
{
    const double drawsPerCall = meanDrawsPerCall();
    trevane::SystemRandom random(benchSeed);
    trevane::ExerciseState exercise;
    std::size_t call = 0;
    for (auto _ : state) {
        if (call == drawCycle) {
            random.seed(benchSeed);
            call = 0;
        }
        trevane::generateSystem(exercise, random);
        benchmark::DoNotOptimize(exercise);
        ++call;
    }
    state.counters["draws"] = drawsPerCall;
}
BENCHMARK(BM_GenerateSystem);

void BM_GenerateSystemDrawsOnly(benchmark::State &state)
{
    const std::vector<int> &draws = drawsPerCallOfCycle();
    trevane::SystemRandom random(benchSeed);
    // Called through the interface, as generateSystem() does.
    trevane::RandomSource *source = &random;
    benchmark::DoNotOptimize(source);
    std::size_t call = 0;
    for (auto _ : state) {
        if (call == drawCycle) {
            random.seed(benchSeed);
            call = 0;
        }
        for (int i = 0; i < draws[call]; ++i)
            benchmark::DoNotOptimize(source->uniform(trevane::drawRange));
        ++call;
    }
    state.counters["draws"] = meanDrawsPerCall();
}
BENCHMARK(BM_GenerateSystemDrawsOnly);

// 3x+y=5 and -x+4y=-6, solved by (2;-1), y taken from the first equation:
// every line is shown, the division included.
trevane::ExerciseState fixedExercise()
{
    trevane::ExerciseState exercise;
    exercise.a1 = 3;
    exercise.b1 = 1;
    exercise.c1 = 5;
    exercise.a2 = -1;
    exercise.b2 = 4;
    exercise.c2 = -6;
    exercise.solx = 2;
    exercise.soly = -1;
    exercise.isoy = true;
    return exercise;
}

struct ExpectedTexts {
    std::string isolation, substitution, expansion, coefficient, movedConstant, division, stem,
        pair, firstEquation, secondEquation;

    bool operator==(const ExpectedTexts &) const = default;
};

ExpectedTexts buildExpectedTexts(trevane::ExerciseState &exercise)
{
    const trevane::ChoiceArguments a =
        trevane::argumentsByChoice(exercise, trevane::ChosenEquation::First);
    ExpectedTexts texts;
    texts.isolation = trevane::formatIsolation(exercise, a.e, a.f, a.k);
    texts.substitution = trevane::formatSubstitution(exercise, a.e, a.f, a.k, a.u, a.v, a.w);
    texts.expansion = trevane::formatExpansion(exercise, a.u, a.v, a.w);
    texts.coefficient = trevane::formatCollectedCoefficient(exercise, a.p, a.q);
    texts.movedConstant = trevane::formatMovedConstant(exercise, a.q, a.w);
    texts.division = trevane::formatDivision(exercise);
    texts.stem = trevane::expressionStem(texts.isolation);
    texts.pair = trevane::formatSolutionPair(exercise);
    texts.firstEquation = trevane::formatEquation(exercise.a1, exercise.b1, exercise.c1);
    texts.secondEquation = trevane::formatEquation(exercise.a2, exercise.b2, exercise.c2);
    return texts;
}

void BM_ExpectedTextsOfOneExercise(benchmark::State &state)
{
    trevane::ExerciseState exercise = fixedExercise();
    const ExpectedTexts wanted{"y=5-3x", "-x+4(5-3x)=-6", "-x+20-12x=-6", "-13", "-6-20",
                               "-26:(-13)", "5-3", "(2;-1)", "3x+y=5", "-x+4y=-6"};
    if (!(buildExpectedTexts(exercise) == wanted)) {
        state.SkipWithError("the model builds other texts for the fixed exercise");
        return;
    }
    for (auto _ : state) {
        ExpectedTexts texts = buildExpectedTexts(exercise);
        benchmark::DoNotOptimize(texts);
    }
}
BENCHMARK(BM_ExpectedTextsOfOneExercise);

} // namespace
