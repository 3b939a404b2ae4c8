// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading the teacher's system: each equation to a·x + b·y = c, the point
// where they cross, then whether the drill can lead it, decided by the
// drill's own checks on the drill's own correction.
#include "teacher/own_system.h"

#include "algebra/reader.h"
#include "drill/correction.h"
#include "drill/drill.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

namespace trevane {

namespace {

// The bound is symmetric: 32767 and -32767 pass, while -32768 is refused even though 16 bits could
// hold it.
constexpr std::int64_t largestDrillNumber = std::numeric_limits<std::int16_t>::max();

const char *ordinal(std::size_t index)
{
    return index == 0 ? "première" : "seconde";
}

OwnSystemReading refused(std::string message)
{
    // An empty system marks a refusal; a successful reading carries the system and an empty
    // message instead.
    return {std::nullopt, std::move(message)};
}

// The equation as a·x + b·y = c; the message when it is not one in x and y.
std::optional<OwnEquation> ownEquation(const Equation &equation, std::size_t index, std::string &message)
{
    const Evaluation evaluation = evaluate(equation);
    if (!evaluation.form) {
        message = std::string("Les nombres de la ") + ordinal(index) + " équation sont trop grands.";
        return std::nullopt;
    }
    const Linear &form = *evaluation.form;
    // Both unknowns can also cancel out: x+y=x+y+1 has letters on each side but ends here, since
    // only a constant is left.
    if (form.isConstant()) {
        message = std::string("La ") + ordinal(index) + " équation n'a ni x ni y.";
        return std::nullopt;
    }
    // The form stands for a·x + b·y + c = 0, so its constant changes sign on its way to the
    // right-hand side: x+14y=-57 has the form constant 57 and is kept with c = -57.
    return OwnEquation{form.x, form.y, -form.c, writing(equation.left) + "=" + writing(equation.right)};
}

// Empty for two different reasons, a fraction or an integer out of range; callers test isInteger
// themselves to choose the message.
std::optional<std::int16_t> drillNumber(Rational value)
{
    if (!value.isInteger() || std::llabs(value.numerator()) > largestDrillNumber)
        return std::nullopt;
    return static_cast<std::int16_t>(value.numerator());
}

bool isUnit(std::int64_t value)
{
    return value == 1 || value == -1;
}

// Every line of every choice the drill admits, written by the drill's
// correction, accepted by the drill's checks.
bool drillAcceptsItsCorrection(const ExerciseState &system)
{
    for (const Choice choice : admissibleChoices(system)) {
        const Correction correction = workedCorrection(system, choice);
        // Each choice is tried on its own copy, so setting isoy leaves the caller's system as it
        // was.
        ExerciseState state = system;
        state.isoy = choice.isoy;
        std::string expression;
        for (const CorrectionLine &line : correction.lines) {
            // The isolated expression is remembered because the checks of the lines after it take
            // it as an argument; it stays empty until the isolation line has been met.
            if (line.step == CorrectionStep::Isolation)
                expression = line.fields.front();
            if (!checkLine(state, choice, line.step, line.fields, expression).accepted)
                return false;
        }
    }
    return true;
}

// Why the drill cannot lead the system; empty when it can, and then system
// holds it.
std::string whyNotGuided(const std::array<OwnEquation, 2> &equations, Rational x, Rational y,
                         ExerciseState &system)
{
    // The order is a1, b1, c1, a2, b2, c2: indices 0, 1, 3 and 4 are coefficients, 2 and 5
    // constants. The index lists below depend on it.
    std::array<std::int16_t, 6> numbers{};
    const std::array<Rational, 6> given{equations[0].a, equations[0].b, equations[0].c,
                                        equations[1].a, equations[1].b, equations[1].c};
    for (std::size_t i = 0; i < given.size(); ++i) {
        const auto n = drillNumber(given[i]);
        if (!n)
            return given[i].isInteger() ? "ses nombres sont trop grands pour le mode guidé"
                                        : "ses coefficients ne sont pas tous des nombres entiers";
        numbers[i] = *n;
    }
    const auto solx = drillNumber(x);
    const auto soly = drillNumber(y);
    // Fractions are ruled out before size, because solx and soly are empty in both cases and the
    // size message would be wrong for a solution such as 1/2.
    if (!x.isInteger() || !y.isInteger())
        return "sa solution n'est pas un couple de nombres entiers";
    if (!solx || !soly)
        return "sa solution est trop grande pour le mode guidé";
    for (const std::size_t i : {0u, 1u, 3u, 4u})
        if (numbers[i] == 0)
            return "une de ses équations n'a pas à la fois x et y";
    if (numbers[2] == 0 || numbers[5] == 0 || *solx == 0 || *soly == 0)
        return "le mode guidé ne conduit que des systèmes sans zéro, dans les équations comme dans la solution";
    if (!isUnit(numbers[0]) && !isUnit(numbers[1]) && !isUnit(numbers[3]) && !isUnit(numbers[4]))
        return "aucune inconnue n'y a le coefficient 1 ou -1, et le mode guidé n'isole que celle-là";
    // The drill keeps each of its numbers in 16 bits: every product and sum
    // of its lines stays within them when these do.
    std::int64_t coefficient = 0;
    std::int64_t constant = 0;
    // The largest absolute values stand in for the whole system, so the bounds below hold
    // whichever equation and unknown the pupil picks.
    for (const std::size_t i : {0u, 1u, 3u, 4u})
        coefficient = std::max<std::int64_t>(coefficient, std::abs(numbers[i]));
    for (const std::size_t i : {2u, 5u})
        constant = std::max<std::int64_t>(constant, std::abs(numbers[i]));
    const std::int64_t value = std::max<std::int64_t>(std::abs(*solx), std::abs(*soly));
    // For x+14y=-57 ; 10x-10y=180, solved by (13, -5), the coefficient is 14, the constant 180 and
    // the value 13: 2700, 210 and 182 all fit. A coefficient of 200 with a constant of 200 gives
    // 40200 and is refused, though each number fits alone. The 64-bit operands keep these products
    // from overflowing.
    if (coefficient * constant + constant > largestDrillNumber
        || coefficient * coefficient + coefficient > largestDrillNumber || coefficient * value > largestDrillNumber)
        return "les nombres de ses calculs seraient trop grands pour le mode guidé";
    system = ExerciseState{};
    system.a1 = numbers[0];
    system.b1 = numbers[1];
    system.c1 = numbers[2];
    system.a2 = numbers[3];
    system.b2 = numbers[4];
    system.c2 = numbers[5];
    system.solx = *solx;
    system.soly = *soly;
    // This runs last because it needs the filled system. When it refuses, system already holds the
    // numbers, so the caller must go by the returned text, not by system.
    if (!drillAcceptsItsCorrection(system))
        return "le mode guidé ne sait pas en écrire toutes les lignes";
    return {};
}

OwnSystemReading ownSystem(std::array<OwnEquation, 2> equations)
{
    const OwnEquation &e = equations[0];
    const OwnEquation &f = equations[1];
    // crossing takes forms equal to zero, so the constants get back the sign that ownEquation
    // reversed.
    const Crossing solution = crossing({e.a, e.b, -e.c}, {f.a, f.b, -f.c});
    switch (solution.kind) {
    case Crossing::Kind::TooLarge:
        return refused("Les nombres de ce système sont trop grands.");
    case Crossing::Kind::Same:
        return refused("Ce système a une infinité de solutions : ses deux équations disent la même chose.");
    case Crossing::Kind::None:
        return refused("Ce système n'a pas de solution : ses deux équations se contredisent.");
    case Crossing::Kind::One:
        break;
    }
    const Rational x = solution.x;
    const Rational y = solution.y;
    OwnSystem system{equations, x, y, std::nullopt, {}, e.text + ";" + f.text};
    ExerciseState guided;
    // Failing here does not refuse the system: it is still returned with its solution, with guided
    // left empty and the reason in notGuided. Only the crossing cases above refuse it outright.
    const std::string why = whyNotGuided(equations, x, y, guided);
    if (why.empty())
        system.guided = guided;
    else
        system.notGuided = "Le mode guidé ne peut pas conduire ce système : " + why + ". Le mode libre l'accepte.";
    return {std::move(system), {}};
}

std::optional<Equation> oneEquation(std::string_view text, std::size_t index, std::string &message)
{
    const Reading reading = readLine(text);
    if (!reading.line) {
        message = std::string("Dans la ") + ordinal(index) + " équation : " + reading.message;
        return std::nullopt;
    }
    // A whole system typed into one box is refused here, so the single equation can be taken from
    // the front below.
    if (reading.line->kind != Line::Kind::Equation) {
        message = std::string("La ") + ordinal(index) + " case attend une seule équation en x et y.";
        return std::nullopt;
    }
    return reading.line->equations.front();
}

OwnSystemReading fromEquations(const std::array<Equation, 2> &written)
{
    std::array<OwnEquation, 2> equations;
    // The first equation that fails ends the reading, and its message is the only one reported.
    for (std::size_t i = 0; i < 2; ++i) {
        std::string message;
        const auto equation = ownEquation(written[i], i, message);
        if (!equation)
            return refused(message);
        equations[i] = *equation;
    }
    return ownSystem(equations);
}

} // namespace

OwnSystemReading readOwnSystem(std::string_view text)
{
    // Two lines, one equation each, as a textbook sets a system.
    std::vector<std::string_view> lines;
    // Without a further newline, end is the text's size and at moves past it, ending the loop. For
    // "ab\ncd" at goes 0, 3, 6. An empty text or a final newline gives one empty line, dropped
    // below.
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        // Blank lines do not count, not even one holding just the \r of a Windows line ending.
        // Kept lines are passed on untrimmed.
        if (line.find_first_not_of(" \t\r") != std::string_view::npos)
            lines.push_back(line);
        at = end + 1;
    }
    if (lines.size() == 2)
        return readOwnSystem(lines[0], lines[1]);
    // A single line is read without the blank lines around it. With none, or three or more, the
    // whole text goes to the reader, and anything it does not read as a system is refused.
    const Reading reading = readLine(lines.size() == 1 ? lines.front() : text);
    if (!reading.line)
        return refused(reading.message);
    if (reading.line->kind != Line::Kind::System)
        return refused("Il faut les deux équations du système, séparées par «\u00a0;\u00a0» : x+14y=-57 ; 10x-10y=180.");
    return fromEquations({reading.line->equations[0], reading.line->equations[1]});
}

OwnSystemReading readOwnSystem(std::string_view first, std::string_view second)
{
    std::string message;
    // The index passed here, 0 or 1, decides whether the message speaks of the « première » or the
    // « seconde » equation.
    const auto e = oneEquation(first, 0, message);
    if (!e)
        return refused(message);
    const auto f = oneEquation(second, 1, message);
    if (!f)
        return refused(message);
    return fromEquations({*e, *f});
}

} // namespace trevane
