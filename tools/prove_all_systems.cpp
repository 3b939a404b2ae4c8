// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Walks every system that generateSystem() can accept at one level (--level 1
// or 2, the default), and every choice of unknown and equation a pupil can
// make on it, and recomputes the numbers of the exercise with plain formulas
// of its own, in int. It shows that no value or intermediate ever leaves 16
// bits, that the division of the reduced equation is always exact and gives
// the remaining unknown, that the model's own functions store the same
// values, and at level 1 that no number the pupil reads or writes has more
// than 3 digits.
//
// How it walks (numbers for level 2; level 1 has 18 values instead of 39):
// rules 1 to 4 look at the coefficients only, so the 39^4
// coefficient sets are filtered once; each of the 39^2 solutions then runs
// through the kept sets with the two constant rules. The solutions are
// shared among the threads; each solution's tally is kept apart and merged
// in solution order, so the report is the same whatever the thread count.
// The pairs also go through the model's functions, and one attempt
// per coefficient set goes through generateSystem() with a scripted source.
//
// Prints the report on stdout (stable), the thread count and time on
// stderr; exits 1 when any check fails.

#include "drill/answer_formats.h"
#include "drill/correction.h"
#include "scripted_random.h"
#include "system/exercise.h"
#include "system/generator.h"
#include "system/random_source.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// The level walked, set once by main() before any walk.
trevane::Level level = trevane::defaultLevel;

// The random integer that makes drawNonZero() store value: 19-r at level 2,
// 9-r at level 1.
int largestDrawable()
{
    return level == trevane::Level::Gentle ? 9 : 19;
}

int drawFor(int value)
{
    return largestDrawable() - value;
}

// The values a draw can give: -20..19 without 0 (level 1: -9..9 without 0),
// in the order of the random integers that give them, reversed.
std::vector<int> drawableValues;
std::uint64_t valueCount = 0;
std::uint64_t solutionCount = 0;
std::uint64_t coefficientSetCount = 0;
std::uint64_t attemptCount = 0;

void chooseLevel(trevane::Level chosen)
{
    level = chosen;
    drawableValues.clear();
    const int range = trevane::drawRangeOf(level);
    for (int r = range - 1; r >= 0; --r) {
        if (largestDrawable() - r != 0)
            drawableValues.push_back(largestDrawable() - r);
    }
    valueCount = drawableValues.size();
    solutionCount = valueCount * valueCount;
    coefficientSetCount = solutionCount * solutionCount;
    attemptCount = coefficientSetCount * solutionCount;
}

// By default every pair goes through the model's functions too, which takes
// about a minute and a half on two cores. "--model-every 97" takes only the
// pairs of every 97th kept coefficient set (counted over all solutions) for
// a run of seconds; a prime, so that the sample does not follow the
// period 39 of the walk.
constexpr std::uint64_t defaultSampleStride = 1;

constexpr int int16Largest = std::numeric_limits<std::int16_t>::max();
// Stored by the model before each call, so that a call which forgot to write
// a value is caught. No derived value comes near it.
constexpr std::int16_t unwritten = std::numeric_limits<std::int16_t>::min();

// The magnitudes the exercise model documents for its systems; at level 1,
// every number the pupil sees or writes has 3 digits at most.
constexpr int constantBound = 800;
constexpr int movedConstantBound = 9999;
constexpr int gentleNumberBound = 999;

bool isUnitValue(int n)
{
    return n == 1 || n == -1;
}

struct CoefficientSet {
    std::int16_t a1, b1, a2, b2;
};

// A drawable system, computed in int.
struct System {
    int a1 = 0, b1 = 0, c1 = 0, a2 = 0, b2 = 0, c2 = 0, solx = 0, soly = 0;
};

struct Choice {
    bool isoy;
    bool first;
    const char *name;
};

constexpr std::array<Choice, 4> choices = {{
    {true, true, "y from the first equation"},
    {false, true, "x from the first equation"},
    {true, false, "y from the second equation"},
    {false, false, "x from the second equation"},
}};
constexpr int noChoice = -1;

// The roles of the coefficients for one choice, row by row as the answer
// formats describe them: e, f, k of the chosen equation; u, v, w of the
// other; p, q the other's coefficients of the remaining and expressed unknown.
struct Roles {
    int e, f, k, u, v, w, p, q;
};

Roles rolesFor(const System &s, const Choice &choice)
{
    if (choice.isoy && choice.first)
        return {s.b1, s.a1, s.c1, s.a2, s.b2, s.c2, s.a2, s.b2};
    if (!choice.isoy && choice.first)
        return {s.a1, s.b1, s.c1, s.a2, s.b2, s.c2, s.b2, s.a2};
    if (choice.isoy && !choice.first)
        return {s.b2, s.a2, s.c2, s.a1, s.b1, s.c1, s.a1, s.b1};
    return {s.a2, s.b2, s.c2, s.a1, s.b1, s.c1, s.b1, s.a1};
}

// Every number the model forms on one (system, choice) pair.
struct Derived {
    int exprcst, exprcoef;
    int expansionConstant;    // v*exprcst when y is expressed, u*exprcst otherwise
    int expansionCoefficient; // v*exprcoef when y is expressed, u*exprcoef otherwise
    int qTimesExprcoef, redcoef;
    int qTimesExprcst, redcst;
};

Derived derive(const Roles &r, bool isoy)
{
    Derived d{};
    if (r.e == 1) {
        d.exprcst = r.k;
        d.exprcoef = -r.f;
    } else {
        d.exprcst = -r.k;
        d.exprcoef = r.f;
    }
    const int multiplier = isoy ? r.v : r.u;
    d.expansionConstant = multiplier * d.exprcst;
    d.expansionCoefficient = multiplier * d.exprcoef;
    d.qTimesExprcoef = r.q * d.exprcoef;
    d.redcoef = r.p + d.qTimesExprcoef;
    d.qTimesExprcst = r.q * d.exprcst;
    d.redcst = r.w - d.qTimesExprcst;
    return d;
}

enum Quantity : int {
    ConstantC1,
    ConstantC2,
    ConstantProduct,
    DeterminantProduct,
    Determinant,
    Exprcst,
    Exprcoef,
    Redcoef,
    Redcst,
    VTimesExprcst,
    VTimesExprcoef,
    UTimesExprcst,
    UTimesExprcoef,
    QTimesExprcst,
    QTimesExprcoef,
    PPlusQTimesExprcoef,
    WMinusQTimesExprcst,
    LargestShown,
    quantityCount
};

constexpr std::array<const char *, quantityCount> quantityNames = {
    "c1",
    "c2",
    "a*solx, b*soly (terms of c1, c2)",
    "a1*b2, b1*a2",
    "a1*b2 - b1*a2",
    "exprcst",
    "exprcoef",
    "redcoef",
    "redcst",
    "v*exprcst (y expressed)",
    "v*exprcoef (y expressed)",
    "u*exprcst (x expressed)",
    "u*exprcoef (x expressed)",
    "q*exprcst",
    "q*exprcoef",
    "p + q*exprcoef",
    "w - q*exprcst",
    "largest number in the texts (model)",
};

// Where a value or a failure was seen.
struct Witness {
    System system;
    int choice = noChoice;
};

std::string describe(const Witness &where)
{
    const System &s = where.system;
    char text[160];
    std::snprintf(text, sizeof text, "x=%d y=%d: %dx%+dy=%d, %dx%+dy=%d", s.solx, s.soly, s.a1,
                  s.b1, s.c1, s.a2, s.b2, s.c2);
    std::string result = text;
    if (where.choice != noChoice)
        result += std::string(", ") + choices[static_cast<std::size_t>(where.choice)].name;
    return result;
}

struct Extreme {
    int magnitude = -1;
    int value = 0;
    Witness where;
};

enum Check : int {
    ChoiceAvailable,
    ExpressionHolds,
    RedcoefIsDeterminant,
    DivisionExact,
    QuotientIsRemaining,
    ModelArguments,
    ModelExpression,
    ModelReduction,
    ModelFirstValue,
    GentleNumbers,
    GeneratorAgrees,
    checkCount
};

constexpr std::array<const char *, checkCount> checkNames = {
    "every system admits a choice (e = 1 or -1)",
    "expressed unknown = exprcst + exprcoef * remaining unknown",
    "redcoef = +-(a1*b2 - b1*a2)",
    "redcst / redcoef is exact",
    "redcst / redcoef = the remaining unknown's value",
    "model: argumentsByChoice gives the same e, f, k, u, v, w, p, q",
    "model: formatIsolation, formatSubstitution store the same exprcst, exprcoef",
    "model: formatCollectedCoefficient, formatMovedConstant store the same redcoef, redcst",
    "model: first value line's number = redcst / redcoef",
    "level 1: no number of the equations or the correction past 999",
    "model: generateSystem accepts exactly the same attempts",
};

struct Failure {
    std::uint64_t count = 0;
    std::string first;
};

// What one solution contributes to the report.
struct Tally {
    std::uint64_t rejectedByC1 = 0;
    std::uint64_t rejectedByC2 = 0;
    std::uint64_t accepted = 0;
    std::array<std::uint64_t, choices.size()> pairsByChoice{};
    std::uint64_t modelPairs = 0;
    std::array<Extreme, quantityCount> extremes{};
    std::array<Failure, checkCount> failures{};

    void note(Quantity quantity, int value, const System &system, int choice)
    {
        Extreme &extreme = extremes[quantity];
        const int magnitude = std::abs(value);
        if (magnitude > extreme.magnitude) {
            extreme.magnitude = magnitude;
            extreme.value = value;
            extreme.where = {system, choice};
        }
    }

    void fail(Check check, const Witness &where, const std::string &detail = {})
    {
        Failure &failure = failures[check];
        if (failure.count++ == 0)
            failure.first = describe(where) + (detail.empty() ? "" : " (" + detail + ")");
    }

    // Keeps the earlier of two equal extremes, so that merging in solution
    // order gives the same witnesses as one thread walking in that order.
    void merge(const Tally &other)
    {
        rejectedByC1 += other.rejectedByC1;
        rejectedByC2 += other.rejectedByC2;
        accepted += other.accepted;
        for (std::size_t i = 0; i < pairsByChoice.size(); ++i)
            pairsByChoice[i] += other.pairsByChoice[i];
        modelPairs += other.modelPairs;
        for (std::size_t i = 0; i < extremes.size(); ++i) {
            if (other.extremes[i].magnitude > extremes[i].magnitude)
                extremes[i] = other.extremes[i];
        }
        for (std::size_t i = 0; i < failures.size(); ++i) {
            if (failures[i].count == 0)
                failures[i].first = other.failures[i].first;
            failures[i].count += other.failures[i].count;
        }
    }
};

// Rules 1 to 4, in the generator's order; returns the first rule that fails, or 0.
int failedCoefficientRule(int a1, int b1, int a2, int b2)
{
    if (!(isUnitValue(a1) || isUnitValue(b1) || isUnitValue(a2) || isUnitValue(b2)))
        return 1;
    if (a1 * b2 == b1 * a2)
        return 2;
    if (a1 == a2)
        return 3;
    if (b1 == b2)
        return 4;
    return 0;
}

System makeSystem(const CoefficientSet &set, int solx, int soly)
{
    System s;
    s.a1 = set.a1;
    s.b1 = set.b1;
    s.a2 = set.a2;
    s.b2 = set.b2;
    s.solx = solx;
    s.soly = soly;
    s.c1 = s.a1 * solx + s.b1 * soly;
    s.c2 = s.a2 * solx + s.b2 * soly;
    return s;
}

bool acceptedByAllRules(const CoefficientSet &set, int solx, int soly)
{
    if (failedCoefficientRule(set.a1, set.b1, set.a2, set.b2) != 0)
        return false;
    const System s = makeSystem(set, solx, soly);
    return s.c1 != 0 && s.c2 != 0;
}

CoefficientSet coefficientSetAt(std::uint64_t index)
{
    const auto digit = [&](std::uint64_t weight) {
        return static_cast<std::int16_t>(drawableValues[(index / weight) % valueCount]);
    };
    return {digit(valueCount * valueCount * valueCount), digit(valueCount * valueCount),
            digit(valueCount), digit(1)};
}

int solutionXAt(std::uint64_t index)
{
    return drawableValues[index / valueCount];
}

int solutionYAt(std::uint64_t index)
{
    return drawableValues[index % valueCount];
}

trevane::ExerciseState modelState(const System &s, bool isoy)
{
    trevane::ExerciseState state;
    state.a1 = static_cast<std::int16_t>(s.a1);
    state.b1 = static_cast<std::int16_t>(s.b1);
    state.c1 = static_cast<std::int16_t>(s.c1);
    state.a2 = static_cast<std::int16_t>(s.a2);
    state.b2 = static_cast<std::int16_t>(s.b2);
    state.c2 = static_cast<std::int16_t>(s.c2);
    state.solx = static_cast<std::int16_t>(s.solx);
    state.soly = static_cast<std::int16_t>(s.soly);
    state.isoy = isoy;
    return state;
}

// Runs the model's functions on one pair as the window would, and compares
// the values they store with ours.
void compareWithModel(const System &s, int choiceIndex, const Roles &roles, const Derived &d,
                      Tally &tally)
{
    const Choice &choice = choices[static_cast<std::size_t>(choiceIndex)];
    const Witness where{s, choiceIndex};
    trevane::ExerciseState state = modelState(s, choice.isoy);
    const trevane::ChoiceArguments args = trevane::argumentsByChoice(
        state, choice.first ? trevane::ChosenEquation::First : trevane::ChosenEquation::Second);
    ++tally.modelPairs;
    if (args.e != roles.e || args.f != roles.f || args.k != roles.k || args.u != roles.u
        || args.v != roles.v || args.w != roles.w || args.p != roles.p || args.q != roles.q)
        tally.fail(ModelArguments, where);

    const auto expressionMatches = [&] {
        return state.exprcst == d.exprcst && state.exprcoef == d.exprcoef;
    };
    state.exprcst = state.exprcoef = unwritten;
    trevane::formatIsolation(state, args.e, args.f, args.k);
    if (!expressionMatches())
        tally.fail(ModelExpression, where, "formatIsolation");
    state.exprcst = state.exprcoef = unwritten;
    trevane::formatSubstitution(state, args.e, args.f, args.k, args.u, args.v, args.w);
    if (!expressionMatches())
        tally.fail(ModelExpression, where, "formatSubstitution");

    state.redcoef = state.redcst = unwritten;
    trevane::formatCollectedCoefficient(state, args.p, args.q);
    trevane::formatMovedConstant(state, args.q, args.w);
    if (state.redcoef != d.redcoef || state.redcst != d.redcst)
        tally.fail(ModelReduction, where);

    const int firstValue = trevane::remainingUnknownValue(state);
    const int divisor = state.redcoef;
    if (divisor == 0 || state.redcst % divisor != 0 || state.redcst / divisor != firstValue)
        tally.fail(ModelFirstValue, where);
}

Tally walkSolution(std::uint64_t solutionIndex, const std::vector<CoefficientSet> &sets,
                   std::uint64_t sampleStride)
{
    Tally tally;
    const int solx = solutionXAt(solutionIndex);
    const int soly = solutionYAt(solutionIndex);
    // The sample counts kept sets over all solutions, in walk order.
    const std::uint64_t walked = solutionIndex * sets.size();
    std::uint64_t nextSample = (sampleStride - walked % sampleStride) % sampleStride;

    for (std::size_t i = 0; i < sets.size(); ++i) {
        const bool sampled = i == nextSample;
        if (sampled)
            nextSample += sampleStride;
        const CoefficientSet &set = sets[i];
        const int a1TimesSolx = set.a1 * solx;
        const int b1TimesSoly = set.b1 * soly;
        const int a2TimesSolx = set.a2 * solx;
        const int b2TimesSoly = set.b2 * soly;
        const int c1 = a1TimesSolx + b1TimesSoly;
        if (c1 == 0) {
            ++tally.rejectedByC1;
            continue;
        }
        const int c2 = a2TimesSolx + b2TimesSoly;
        if (c2 == 0) {
            ++tally.rejectedByC2;
            continue;
        }
        ++tally.accepted;
        const System s{set.a1, set.b1, c1, set.a2, set.b2, c2, solx, soly};
        tally.note(ConstantC1, c1, s, noChoice);
        tally.note(ConstantC2, c2, s, noChoice);
        tally.note(ConstantProduct, a1TimesSolx, s, noChoice);
        tally.note(ConstantProduct, b1TimesSoly, s, noChoice);
        tally.note(ConstantProduct, a2TimesSolx, s, noChoice);
        tally.note(ConstantProduct, b2TimesSoly, s, noChoice);
        const int a1TimesB2 = s.a1 * s.b2;
        const int b1TimesA2 = s.b1 * s.a2;
        const int determinant = a1TimesB2 - b1TimesA2;
        tally.note(DeterminantProduct, a1TimesB2, s, noChoice);
        tally.note(DeterminantProduct, b1TimesA2, s, noChoice);
        tally.note(Determinant, determinant, s, noChoice);

        int admissible = 0;
        for (int c = 0; c < static_cast<int>(choices.size()); ++c) {
            const Choice &choice = choices[static_cast<std::size_t>(c)];
            const Roles roles = rolesFor(s, choice);
            if (!isUnitValue(roles.e))
                continue;
            ++admissible;
            ++tally.pairsByChoice[static_cast<std::size_t>(c)];
            const Derived d = derive(roles, choice.isoy);
            tally.note(Exprcst, d.exprcst, s, c);
            tally.note(Exprcoef, d.exprcoef, s, c);
            tally.note(Redcoef, d.redcoef, s, c);
            tally.note(Redcst, d.redcst, s, c);
            tally.note(choice.isoy ? VTimesExprcst : UTimesExprcst, d.expansionConstant, s, c);
            tally.note(choice.isoy ? VTimesExprcoef : UTimesExprcoef, d.expansionCoefficient, s,
                       c);
            tally.note(QTimesExprcst, d.qTimesExprcst, s, c);
            tally.note(QTimesExprcoef, d.qTimesExprcoef, s, c);
            tally.note(PPlusQTimesExprcoef, d.redcoef, s, c);
            tally.note(WMinusQTimesExprcst, d.redcst, s, c);

            const int remaining = choice.isoy ? solx : soly;
            const int expressed = choice.isoy ? soly : solx;
            if (expressed != d.exprcst + d.exprcoef * remaining)
                tally.fail(ExpressionHolds, {s, c});
            if (d.redcoef != determinant && d.redcoef != -determinant)
                tally.fail(RedcoefIsDeterminant, {s, c});
            if (d.redcoef == 0 || d.redcst % d.redcoef != 0)
                tally.fail(DivisionExact, {s, c});
            else if (d.redcst / d.redcoef != remaining)
                tally.fail(QuotientIsRemaining, {s, c});
            if (sampled)
                compareWithModel(s, c, roles, d, tally);
            // Every number the lines can show is one of these, or a
            // coefficient, a constant or a value of the solution.
            if (level == trevane::Level::Gentle) {
                const int largest = std::max(
                    {std::abs(s.c1), std::abs(s.c2), std::abs(d.exprcst), std::abs(d.exprcoef),
                     std::abs(d.expansionConstant), std::abs(d.expansionCoefficient),
                     std::abs(d.qTimesExprcst), std::abs(d.qTimesExprcoef),
                     std::abs(d.redcoef), std::abs(d.redcst)});
                if (largest > gentleNumberBound)
                    tally.fail(GentleNumbers, {s, c}, std::to_string(largest));
            }
        }
        if (admissible == 0)
            tally.fail(ChoiceAvailable, {s, noChoice});
        // The texts themselves, as the pupil reads and writes them: at level 1
        // only, where they are few enough to build for every sampled system.
        if (sampled && level == trevane::Level::Gentle) {
            const int shown = trevane::largestNumber(modelState(s, false));
            tally.note(LargestShown, shown, s, noChoice);
            if (shown > gentleNumberBound)
                tally.fail(GentleNumbers, {s, noChoice}, "texts: " + std::to_string(shown));
        }
    }
    return tally;
}

// Feeds generateSystem() the solution, then the attempt, then an attempt
// that our rules accept for that solution. The model must stop after the
// first attempt exactly when our rules accept it, and then hold the system
// our formulas give.
struct GeneratorCheck {
    std::uint64_t attempts = 0;
    std::uint64_t acceptedAttempts = 0;
    Failure failure;
};

GeneratorCheck checkGenerator(const std::vector<CoefficientSet> &sets)
{
    // For each solution, the first kept set that our rules accept.
    std::vector<CoefficientSet> fallback(solutionCount);
    for (std::uint64_t sol = 0; sol < solutionCount; ++sol) {
        const auto found =
            std::find_if(sets.begin(), sets.end(), [&](const CoefficientSet &set) {
                return acceptedByAllRules(set, solutionXAt(sol), solutionYAt(sol));
            });
        if (found == sets.end())
            throw std::runtime_error("no accepted coefficient set for a solution");
        fallback[sol] = *found;
    }

    GeneratorCheck check;
    for (std::uint64_t index = 0; index < coefficientSetCount; ++index) {
        const std::uint64_t sol = index % solutionCount;
        const int solx = solutionXAt(sol);
        const int soly = solutionYAt(sol);
        const CoefficientSet attempt = coefficientSetAt(index);
        const CoefficientSet &second = fallback[sol];
        const bool accepted = acceptedByAllRules(attempt, solx, soly);
        const CoefficientSet &expected = accepted ? attempt : second;
        const System expectedSystem = makeSystem(expected, solx, soly);
        ++check.attempts;
        check.acceptedAttempts += accepted ? 1 : 0;

        trevane::ScriptedRandom random({drawFor(solx), drawFor(soly), drawFor(attempt.a1),
                                        drawFor(attempt.b1), drawFor(attempt.a2),
                                        drawFor(attempt.b2), drawFor(second.a1),
                                        drawFor(second.b1), drawFor(second.a2),
                                        drawFor(second.b2)},
                                       trevane::drawRangeOf(level));
        trevane::ExerciseState state;
        std::string problem;
        try {
            trevane::generateSystem(state, random, level);
            const trevane::ExerciseState wanted = modelState(expectedSystem, false);
            if (random.consumed() != (accepted ? 6U : 10U))
                problem = accepted ? "model refused it" : "model accepted it";
            else if (state.a1 != wanted.a1 || state.b1 != wanted.b1 || state.c1 != wanted.c1
                     || state.a2 != wanted.a2 || state.b2 != wanted.b2 || state.c2 != wanted.c2
                     || state.solx != wanted.solx || state.soly != wanted.soly)
                problem = "model stored another system";
        } catch (const std::logic_error &error) {
            problem = std::string("model drew on: ") + error.what();
        }
        if (!problem.empty()) {
            if (check.failure.count++ == 0)
                check.failure.first =
                    describe({makeSystem(attempt, solx, soly), noChoice}) + " (" + problem + ")";
        }
    }
    return check;
}

void printCount(const char *label, std::uint64_t count)
{
    std::printf("  %-46s %12" PRIu64 "\n", label, count);
}

} // namespace

int main(int argc, char **argv)
{
    const auto start = std::chrono::steady_clock::now();
    std::uint64_t sampleStride = defaultSampleStride;
    trevane::Level chosenLevel = trevane::defaultLevel;
    for (int i = 1; i < argc; i += 2) {
        const std::string option = argv[i];
        if (i + 1 < argc && option == "--model-every") {
            sampleStride = std::strtoull(argv[i + 1], nullptr, 10);
        } else if (i + 1 < argc && option == "--level"
                   && trevane::levelFromNumber(std::atoi(argv[i + 1]))) {
            chosenLevel = *trevane::levelFromNumber(std::atoi(argv[i + 1]));
        } else {
            std::fprintf(stderr, "usage: %s [--level 1|2] [--model-every N]\n", argv[0]);
            return EXIT_FAILURE;
        }
    }
    chooseLevel(chosenLevel);
    if (sampleStride == 0) {
        std::fprintf(stderr, "--model-every wants a positive number\n");
        return EXIT_FAILURE;
    }

    // Rules 1 to 4, once for every coefficient set.
    std::vector<CoefficientSet> kept;
    std::array<std::uint64_t, 5> setsByFailedRule{};
    for (std::uint64_t index = 0; index < coefficientSetCount; ++index) {
        const CoefficientSet set = coefficientSetAt(index);
        const int rule = failedCoefficientRule(set.a1, set.b1, set.a2, set.b2);
        ++setsByFailedRule[static_cast<std::size_t>(rule)];
        if (rule == 0)
            kept.push_back(set);
    }

    const unsigned threadCount = std::max(1U, std::thread::hardware_concurrency());
    std::vector<Tally> tallies(solutionCount);
    std::atomic<std::uint64_t> nextSolution{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threadCount; ++t) {
        workers.emplace_back([&] {
            for (std::uint64_t sol = nextSolution++; sol < solutionCount; sol = nextSolution++)
                tallies[sol] = walkSolution(sol, kept, sampleStride);
        });
    }
    const GeneratorCheck generator = checkGenerator(kept);
    for (std::thread &worker : workers)
        worker.join();

    Tally total;
    std::uint64_t fewest = coefficientSetCount + 1;
    std::uint64_t most = 0;
    std::uint64_t fewestAt = 0;
    std::uint64_t mostAt = 0;
    long double attemptsPerCall = 0;
    for (std::uint64_t sol = 0; sol < solutionCount; ++sol) {
        const Tally &tally = tallies[sol];
        total.merge(tally);
        if (tally.accepted < fewest) {
            fewest = tally.accepted;
            fewestAt = sol;
        }
        if (tally.accepted > most) {
            most = tally.accepted;
            mostAt = sol;
        }
        attemptsPerCall += static_cast<long double>(coefficientSetCount)
            / static_cast<long double>(tally.accepted) / static_cast<long double>(solutionCount);
    }
    total.failures[GeneratorAgrees] = generator.failure;

    std::printf("Every system the generator can accept at level %d\n\n",
                trevane::levelNumber(level));
    std::printf("Each of a1, b1, a2, b2, solx, soly: %d..%d without 0 (%" PRIu64 " values)\n",
                largestDrawable() + 1 - trevane::drawRangeOf(level), largestDrawable(), valueCount);
    std::printf("Solutions: %" PRIu64 "; coefficient sets: %" PRIu64 "; attempts: %" PRIu64 "\n\n",
                solutionCount, coefficientSetCount, attemptCount);

    std::printf("Attempts over all solutions, by the first rule that fails:\n");
    printCount("rule 1, no coefficient 1 or -1", setsByFailedRule[1] * solutionCount);
    printCount("rule 2, a1*b2 = b1*a2", setsByFailedRule[2] * solutionCount);
    printCount("rule 3, a1 = a2", setsByFailedRule[3] * solutionCount);
    printCount("rule 4, b1 = b2", setsByFailedRule[4] * solutionCount);
    printCount("rule 5, c1 = 0", total.rejectedByC1);
    printCount("rule 6, c2 = 0", total.rejectedByC2);
    printCount("accepted: drawable systems", total.accepted);
    std::printf("\n");

    const std::uint64_t divisor = std::gcd(total.accepted, attemptCount);
    const long double share =
        static_cast<long double>(total.accepted) / static_cast<long double>(attemptCount);
    std::printf("Share of attempts that pass: %" PRIu64 "/%" PRIu64 " = %.4Lf %%\n",
                total.accepted / divisor, attemptCount / divisor, share * 100);
    std::printf("Attempts per call, 1/share: %.4Lf\n", 1 / share);
    std::printf("Attempts per call, mean over the solutions (each solution keeps its own\n"
                "  share for the whole call): %.4Lf\n",
                attemptsPerCall);
    const int range = trevane::drawRangeOf(level);
    std::printf("Random numbers per call, %d/%" PRIu64 " per value, 2 + 4 values per attempt: "
                "%.4Lf\n",
                range, valueCount,
                (2 + 4 * attemptsPerCall) * range / static_cast<long double>(valueCount));
    std::printf("Accepted coefficient sets for one solution: fewest %" PRIu64
                " (x=%d y=%d), most %" PRIu64 " (x=%d y=%d)\n\n",
                fewest, solutionXAt(fewestAt), solutionYAt(fewestAt), most, solutionXAt(mostAt),
                solutionYAt(mostAt));

    std::printf("Admissible choices (system, choice):\n");
    std::uint64_t pairs = 0;
    for (std::size_t c = 0; c < choices.size(); ++c) {
        printCount(choices[c].name, total.pairsByChoice[c]);
        pairs += total.pairsByChoice[c];
    }
    printCount("all (system, choice) pairs", pairs);
    const std::string modelLabel = sampleStride == 1
        ? std::string("pairs also run through the model")
        : "pairs also run through the model, 1 set in " + std::to_string(sampleStride);
    printCount(modelLabel.c_str(), total.modelPairs);
    std::printf("\n");

    std::printf("Largest magnitude of each value (16-bit limit %d), first reached at:\n",
                int16Largest);
    bool fitsInt16 = true;
    for (std::size_t q = 0; q < quantityNames.size(); ++q) {
        const Extreme &extreme = total.extremes[q];
        if (extreme.magnitude < 0) {
            std::printf("  %-34s (not measured at this level)\n", quantityNames[q]);
            continue;
        }
        fitsInt16 = fitsInt16 && extreme.magnitude <= int16Largest;
        std::printf("  %-34s %6d  %s\n", quantityNames[q], extreme.magnitude,
                    describe(extreme.where).c_str());
    }
    std::printf("  (negations -f, -k, -(q*exprcst) have the magnitude of their operand)\n\n");

    bool allPass = true;
    const auto verdict = [&](bool pass, const std::string &name, const std::string &detail) {
        allPass = allPass && pass;
        std::printf("  [%s] %s%s\n", pass ? "ok" : "FAILED", name.c_str(), detail.c_str());
    };
    std::printf("Checks:\n");
    verdict(total.accepted > 0 && fewest > 0, "every solution has accepted coefficient sets", "");
    verdict(fitsInt16, "every value and intermediate fits the 16-bit signed range", "");
    verdict(total.extremes[ConstantC1].magnitude <= constantBound
                && total.extremes[ConstantC2].magnitude <= constantBound,
            "c1 and c2 stay within 800", "");
    verdict(total.extremes[Redcst].magnitude <= movedConstantBound, "redcst stays below 10000",
            "");
    for (std::size_t c = 0; c < checkNames.size(); ++c) {
        const Failure &failure = total.failures[c];
        std::string detail;
        if (c == GentleNumbers && level != trevane::Level::Gentle)
            continue;
        if (c == GeneratorAgrees) {
            detail = " (" + std::to_string(generator.attempts) + " scripted attempts, "
                + std::to_string(generator.acceptedAttempts) + " accepted)";
        }
        if (failure.count != 0)
            detail += "\n         " + std::to_string(failure.count) + " failures, first: "
                + failure.first;
        verdict(failure.count == 0, checkNames[c], detail);
    }
    std::printf("\nVerdict: %s\n", allPass ? "every check passes" : "SOME CHECKS FAILED");

    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::fprintf(stderr, "%u threads, %.1f s\n", threadCount, elapsed.count());
    return allPass ? EXIT_SUCCESS : EXIT_FAILURE;
}
