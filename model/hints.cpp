// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The hints of a line, one at a time up to the expected line, and where the
// pupil stands with them.

#include "hints.h"

#include "answer_formats.h"
#include "drill.h"
#include "help_support.h"
#include "number_text.h"

#include <cassert>
#include <string>

namespace trevane {

using namespace help_support;

namespace {

// Stands for a number in a line's shape.
constexpr const char *blank = "……";

// Every run of digits replaced by a blank; signs, letters and the rest stay.
std::string blankDigits(std::string_view text)
{
    std::string shaped;
    bool inNumber = false;
    // Only the first digit of a run writes the blank and the rest of the run is dropped, so the
    // length of a number is not given away: "12-5x" becomes "……-……x". A coefficient 1 that is not
    // written has no digit, so "-x" comes out unchanged. The bytes of accented letters or of "×"
    // are not ASCII digits and pass through whole.
    for (const char c : text) {
        const bool digit = c >= '0' && c <= '9';
        if (digit && !inNumber)
            shaped += blank;
        else if (!digit)
            shaped += c;
        inNumber = digit;
    }
    return shaped;
}


// What the value at the end of the back-substitution line reads, e.g. "3" or "(-1)".
std::string factorOf(const ExerciseState &state)
{
    return formatFactor(remainingUnknownValue(state));
}

// The first hint says in words what to do. The only value it reads from the state is redcoef, for
// the coefficients 1 and -1, so it gives away no other number of the answer.
std::string whatTheLineDoes(const ExerciseState &state, Choice choice, CorrectionStep line)
{
    const std::string v = letter(expressedLetter(choice));
    const std::string w = letter(remainingLetter(choice));
    switch (line) {
    case CorrectionStep::Isolation:
        return "Isolez " + v + " dans " + equationName(choice, true) + " : écrivez " + quoted(v + "=") +
               ", puis le nombre seul, puis le terme en " + w + ".";
    case CorrectionStep::Substitution:
        return "Recopiez " + equationName(choice, false) + " en remplaçant " + v +
               " par son expression, entre parenthèses.";
    case CorrectionStep::Expansion:
        return "Supprimez les parenthèses : multipliez chacun de leurs termes par le nombre "
               "qui les précède, sans rien regrouper ni déplacer.";
    case CorrectionStep::Collection: {
        std::string text = "Dans la première case, le coefficient de " + w +
                           " une fois ses deux termes regroupés ; dans la seconde, le nombre "
                           "de droite, puis le nombre seul de gauche passé de l'autre côté du "
                           "signe =, sans effectuer le calcul.";
        // Both cases have a writing rule that a pupil could take for an error of calculation: for
        // 1 the right answer is an empty field, for -1 it is a lone sign.
        if (state.redcoef == 1)
            text += " Un coefficient 1 ne s'écrit pas : la première case reste vide.";
        else if (state.redcoef == -1)
            text += " Un coefficient -1 s'écrit avec le signe - seul.";
        return text;
    }
    case CorrectionStep::Reduction:
        return "Effectuez les calculs de la ligne précédente : le coefficient de " + w +
               " dans la première case, le nombre de droite dans la seconde.";
    case CorrectionStep::Division:
        return "Écrivez la division qui donne " + w +
               " : le nombre de droite divisé par le coefficient de " + w +
               ", avec le signe " + quoted(":") + ". Un diviseur négatif s'écrit entre parenthèses.";
    case CorrectionStep::FirstValue:
        return "Effectuez la division pour obtenir la valeur de " + w + ".";
    case CorrectionStep::BackSubstitution:
        return "Recopiez l'expression de " + v + " du début sans " + quoted(v + "=") + " et sans la lettre " +
               w + " : la valeur de " + w + " la remplace.";
    case CorrectionStep::SecondValue:
        return "Calculez la valeur de " + v + " avec la ligne précédente.";
    case CorrectionStep::SolutionPair:
        return "Écrivez la solution entre parenthèses : la valeur de x, puis " + quoted(";") +
               ", puis la valeur de y.";
    }
    // Each case above returns, so this is reached only by a value outside the listed steps.
    // Without a default label, a compiler that checks switches can point out a step added later.
    return {};
}

// The second hint is the expected line with its unknown numbers blanked. It cuts up the expected
// texts by position, so they must be the ones made for this same state, choice and line: at least
// one text, and two for Collection.
std::string lineShape(const ExerciseState &state, Choice choice, CorrectionStep line,
                      const std::vector<std::string> &expected)
{
    const std::string v = letter(expressedLetter(choice));
    const std::string w = letter(remainingLetter(choice));
    const ChoiceArguments a = argumentsByChoice(state, choice.equation);
    switch (line) {
    case CorrectionStep::Isolation:
        return blankDigits(expected[0]);
    case CorrectionStep::Substitution: {
        // The expression is what goes in: its place is shown, not its text.
        const std::string &text = expected[0];
        // The text must hold a pair of parentheses, and the first "(" and first ")" must be those
        // around the expression. "2x+3(4-5x)=7" gives "2x+3(……)=7": a single blank, so that not
        // even the number of terms shows.
        const std::size_t open = text.find('(');
        const std::size_t close = text.find(')');
        return text.substr(0, open + 1) + blank + text.substr(close);
    }
    case CorrectionStep::Expansion: {
        // The untouched term and the constant stay; the distributed terms are blanked.
        const std::string &text = expected[0];
        const std::string right = "=" + decimalText(a.w);
        // When y is expressed, the x term was not distributed and opens the line. The middle is
        // cut out by lengths alone, so untouched and right must be spelled exactly as in the
        // expected text. With "2x+12-15x=7", 2 characters go at each end, "+12-15x" is blanked and
        // the shape is "2x+……-……x=7".
        if (choice.isoy) {
            const std::string untouched = leadingForm(a.u) + "x";
            const std::string middle =
                text.substr(untouched.size(), text.size() - untouched.size() - right.size());
            return untouched + blankDigits(middle) + right;
        }
        // When x is expressed, the untouched y term comes last on the left, hence its joined form
        // with a sign: "12-15y+2y=7" keeps "+2y" and "=7" and gives "……-……y+2y=7".
        const std::string untouched = joinedForm(a.v) + "y";
        const std::string left = text.substr(0, text.size() - untouched.size() - right.size());
        return blankDigits(left) + untouched + right;
    }
    case CorrectionStep::Collection: {
        const std::string constant = decimalText(a.w);
        // The coefficient gets a blank even when its field must stay empty, a case the first hint
        // has already explained. The second text must begin with the constant, which stays
        // readable because it is copied from the equation: "7-12" gives "7-……".
        return std::string(blank) + w + "=" + constant +
               blankDigits(std::string_view(expected[1]).substr(constant.size()));
    }
    case CorrectionStep::Reduction:
        return std::string(blank) + w + "=" + blank;
    case CorrectionStep::Division:
        return w + "=" + blankDigits(expected[0]);
    case CorrectionStep::FirstValue:
        // The division was the answer of the line before, so it is shown in full and only its
        // result is blanked.
        return w + "=" + formatDivision(state) + "=" + blank;
    case CorrectionStep::BackSubstitution:
        return v + "=" + blankDigits(expected[0]) + "×" + factorOf(state);
    // The calculation is rebuilt from the state, because the expected text here is for the result
    // and not for the line before. With exprcst 4, exprcoef -5 and a remaining value of 3, y reads
    // "y=4-5×3=……".
    case CorrectionStep::SecondValue:
        return v + "=" + decimalText(state.exprcst) + signedForm(state.exprcoef) + "×" +
               factorOf(state) + "=" + blank;
    case CorrectionStep::SolutionPair:
        return std::string("(") + blank + ";" + blank + ")";
    }
    return {};
}

// The whole line as it reads once written, the fields with what surrounds them.
std::string wholeLine(const ExerciseState &state, Choice choice, CorrectionStep line,
                      const std::vector<std::string> &expected)
{
    const std::string v = letter(expressedLetter(choice));
    const std::string w = letter(remainingLetter(choice));
    // Collection, Division and BackSubstitution have the same text around their fields here as in
    // lineShape, so a change to one must be made in the other. An empty first field simply leaves
    // the letter at the start, as in "x=7-12".
    switch (line) {
    case CorrectionStep::Collection:
    case CorrectionStep::Reduction:
        return expected[0] + w + "=" + expected[1];
    case CorrectionStep::Division:
    case CorrectionStep::FirstValue:
        return w + "=" + expected[0];
    case CorrectionStep::BackSubstitution:
        return v + "=" + expected[0] + "×" + factorOf(state);
    case CorrectionStep::SecondValue:
        return v + "=" + expected[0];
    case CorrectionStep::Isolation:
    case CorrectionStep::Substitution:
    case CorrectionStep::Expansion:
    case CorrectionStep::SolutionPair:
        return expected[0];
    }
    return {};
}

// An empty field can be the right answer, for a coefficient 1. It is named in words, since the
// hint's sentence would otherwise show nothing after its colon.
std::string fieldContent(const std::string &text)
{
    return text.empty() ? std::string("rien") : text;
}

std::string expectedLineHint(const ExerciseState &state, Choice choice, CorrectionStep line,
                             const std::vector<std::string> &expected)
{
    const std::string whole = wholeLine(state, choice, line, expected);
    std::string text = "La ligne attendue : " + whole;
    // The fields are spelled out only where they differ from the line. For "x=10:(-5)" the field
    // holds just "10:(-5)", so it is added; a field that holds the whole line is not repeated.
    if (expected.size() == 2) {
        text += " ; dans la première case : " + fieldContent(expected[0]) +
                " ; dans la seconde : " + fieldContent(expected[1]) + ".";
    } else if (expected[0] != whole) {
        text += " ; dans la case : " + fieldContent(expected[0]) + ".";
    }
    return text;
}

} // namespace

// Three hints, each giving away more than the one before: the task, the shape, the answer. Their
// order is what makes them progressive, since LineHelp only counts how many were taken.
std::vector<std::string> lineHints(const ExerciseState &system, Choice choice, CorrectionStep line,
                                   std::string_view expression)
{
    // The hints read derived values such as redcoef and exprcst, so they work on the walked state,
    // while expectedOf is given the system as it came.
    const ExerciseState state = walked(system, choice);
    const std::vector<std::string> expected = expectedOf(system, choice, line, expression);
    return {
        whatTheLineDoes(state, choice, line),
        "La ligne a cette forme : " + lineShape(state, choice, line, expected),
        expectedLineHint(state, choice, line, expected),
    };
}

std::string hintHeading(int number, int count)
{
    return "Indice " + std::to_string(number) + " sur " + std::to_string(count);
}

// Assigning a fresh object also resets any member added later, with no change needed here.
void LineHelp::reset() noexcept
{
    *this = LineHelp();
}

void LineHelp::refused(CorrectionStep line) noexcept
{
    // The count is tested as well as the line, because line_ already holds some step before any
    // refusal, and that step may be the very one refused first. Only one line is remembered: going
    // to another line and back starts again with one refusal and no hint.
    if (line != line_ || refusals_ == 0) {
        line_ = line;
        refusals_ = 1;
        hintsGiven_ = 0;
        return;
    }
    // Only "from the second" matters: the count need not grow without end.
    if (refusals_ < 2)
        ++refusals_;
}

bool LineHelp::hintOffered(CorrectionStep line, int hintCount) const noexcept
{
    // With three hints, nothing is offered after the first refusal; from the second on, hints are
    // offered until three have been taken. A line other than the last one refused gets none.
    return line == line_ && refusals_ >= 2 && hintsGiven_ < hintCount;
}

int LineHelp::takeHint(CorrectionStep line) noexcept
{
    // The total number of hints is not known here, so the caller must have checked it through
    // hintOffered; nothing stops the counter at the last hint. The number returned starts at 1, as
    // hintHeading shows it.
    assert(line == line_ && refusals_ >= 2);
    (void)line;
    return ++hintsGiven_;
}

int LineHelp::hintsGiven(CorrectionStep line) const noexcept
{
    // The counter belongs to the last refused line, so for another line it would report hints
    // given elsewhere.
    return line == line_ ? hintsGiven_ : 0;
}

} // namespace trevane
