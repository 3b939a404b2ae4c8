// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The hints, the placeholders and the diagnosis of a refused line.

#include "help.h"

#include "answer_formats.h"
#include "drill.h"
#include "number_text.h"

#include <array>
#include <cassert>
#include <string>

namespace trevane {

namespace {

// Stands for a number in a line's shape.
constexpr const char *blank = "……";

// These two letters are complementary: with isoy set, y is the unknown written alone on the left
// and x stays in the equations; otherwise the roles swap. The texts below use v for the first and
// w for the second.
char expressedLetter(Choice choice) { return choice.isoy ? 'y' : 'x'; }
char remainingLetter(Choice choice) { return choice.isoy ? 'x' : 'y'; }

// A string and not a char, so that + with a literal joins text; a literal plus a char would be
// pointer arithmetic.
std::string letter(char c) { return std::string(1, c); }

// The state with every derived value of the choice in place, as the lines
// leave it once the pupil reaches the collection line.
ExerciseState walked(const ExerciseState &system, Choice choice)
{
    ExerciseState state = system;
    state.isoy = choice.isoy;
    // The returned texts are dropped: the two calls are made for the derived values they leave in
    // state, such as redcoef, exprcst and exprcoef, which the hint texts read afterwards. They run
    // in the order of the lines.
    expectedFields(state, choice, CorrectionStep::Isolation, {});
    expectedFields(state, choice, CorrectionStep::Collection, {});
    return state;
}

// The expected texts of the line's fields, whatever the derived values the
// caller's state holds.
std::vector<std::string> expectedOf(const ExerciseState &system, Choice choice,
                                    CorrectionStep line, std::string_view expression)
{
    // The line is built on a fresh copy, so the caller's system stays as it was and nothing stale
    // in its derived values can reach the text.
    ExerciseState state = walked(system, choice);
    return expectedFields(state, choice, line, expression);
}

// Every run of digits replaced by a blank; signs, letters and the rest stay.
std::string blankDigits(std::string_view text)
{
    std::string shaped;
    // Remembers whether the previous character was a digit, so a run gives one blank at its first
    // digit and nothing for the rest: "2x-35" becomes "……x-……". The number of digits is thus
    // hidden too, while a coefficient 1 that is not written gets no blank.
    bool inNumber = false;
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

std::string equationName(Choice choice, bool chosen)
{
    // Comparing the two booleans covers both uses: for the second equation chosen, asking for the
    // other one gives false == false, hence the first equation.
    const bool first = (choice.equation == ChosenEquation::First) == chosen;
    return first ? "la première équation" : "la seconde équation";
}

// What the value at the end of the back-substitution line reads, e.g. "3" or "(-1)".
std::string factorOf(const ExerciseState &state)
{
    return formatFactor(remainingUnknownValue(state));
}

// First hint: the task in words, with no number from the line. The state must come from walked,
// because the collection text depends on redcoef.
std::string whatTheLineDoes(const ExerciseState &state, Choice choice, CorrectionStep line)
{
    const std::string v = letter(expressedLetter(choice));
    const std::string w = letter(remainingLetter(choice));
    switch (line) {
    case CorrectionStep::Isolation:
        return "Isolez " + v + " dans " + equationName(choice, true) + " : écrivez " + v +
               "=, puis le nombre seul, puis le terme en " + w + ".";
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
        // With a coefficient of 1 the right answer is an empty field, and with -1 a lone sign; a
        // pupil could hardly guess either from the general wording, so these two cases get a
        // sentence more.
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
               ", avec le signe :. Un diviseur négatif s'écrit entre parenthèses.";
    case CorrectionStep::FirstValue:
        return "Effectuez la division pour obtenir la valeur de " + w + ".";
    case CorrectionStep::BackSubstitution:
        return "Recopiez l'expression de " + v + " du début sans « " + v + "= » et sans la lettre " +
               w + " : la valeur de " + w + " la remplace.";
    case CorrectionStep::SecondValue:
        return "Calculez la valeur de " + v + " avec la ligne précédente.";
    case CorrectionStep::SolutionPair:
        return "Écrivez la solution entre parenthèses : la valeur de x, puis « ; », puis la "
               "valeur de y.";
    }
    return {};
}

// Second hint: the layout of the line with the numbers to find blanked. The worked examples below
// use 3x+y=7 and 2x-5y=16 with y expressed, so y=7-3x, 17x=51, x=3 and y=-2. The expected texts
// must belong to the same system, choice and line as the state.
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
        // The text must hold a pair of parentheses, since substr throws when given a position that
        // was not found. "2x-5(7-3x)=16" becomes "2x-5(……)=16".
        const std::size_t open = text.find('(');
        const std::size_t close = text.find(')');
        return text.substr(0, open + 1) + blank + text.substr(close);
    }
    case CorrectionStep::Expansion: {
        // The untouched term and the constant stay; the distributed terms are blanked.
        const std::string &text = expected[0];
        // The line is cut by length, so the end and the untouched term must be rebuilt exactly as
        // the expected text writes them. For "2x-35+15x=16" the ends take 2 and 3 of the 12
        // characters, which leaves the 7 of "-35+15x"; the shape is "2x-……+……x=16".
        const std::string right = "=" + decimalText(a.w);
        if (choice.isoy) {
            const std::string untouched = leadingForm(a.u) + "x";
            const std::string middle =
                text.substr(untouched.size(), text.size() - untouched.size() - right.size());
            return untouched + blankDigits(middle) + right;
        }
        // With x expressed the parentheses come first in the line, so the terms to blank are on
        // the left and the y term follows them: "21-6y+5y=22" becomes "……-……y+5y=22".
        const std::string untouched = joinedForm(a.v) + "y";
        const std::string left = text.substr(0, text.size() - untouched.size() - right.size());
        return blankDigits(left) + untouched + right;
    }
    case CorrectionStep::Collection: {
        // The second field starts with the right-hand number, which is copied from the line before
        // and so stays visible. What follows it is blanked but keeps its sign: "16+35" is shown as
        // "16+……".
        const std::string constant = decimalText(a.w);
        return std::string(blank) + w + "=" + constant +
               blankDigits(std::string_view(expected[1]).substr(constant.size()));
    }
    case CorrectionStep::Reduction:
        return std::string(blank) + w + "=" + blank;
    case CorrectionStep::Division:
        // Signs and parentheses survive the blanking, so a negative divisor shows how it is to be
        // written: "12:(-4)" gives "……:(-……)".
        return w + "=" + blankDigits(expected[0]);
    case CorrectionStep::FirstValue:
        // The division was the answer of the previous line, so it is shown in full and the
        // quotient alone is left blank: "x=51:17=……".
        return w + "=" + formatDivision(state) + "=" + blank;
    case CorrectionStep::BackSubstitution:
        return v + "=" + blankDigits(expected[0]) + "×" + factorOf(state);
    case CorrectionStep::SecondValue:
        // Written from exprcst and exprcoef, which walked has filled in, and the value already
        // found: "y=7-3×3=……".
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
    // Which label is added depends on what the fields leave out. "17" and "16+35" need the letter
    // and the equals sign between them, "51:17" needs "x=" before it, while an isolation line
    // already carries its own "y=".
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

// An expected field can be empty, as for a collected coefficient of 1; naming it "rien" tells the
// pupil to leave it blank instead of ending the sentence on nothing.
std::string fieldContent(const std::string &text)
{
    return text.empty() ? std::string("rien") : text;
}

// Last hint: the answer itself, first as a whole line, then as what to type in each field where
// the two differ.
std::string expectedLineHint(const ExerciseState &state, Choice choice, CorrectionStep line,
                             const std::vector<std::string> &expected)
{
    const std::string whole = wholeLine(state, choice, line, expected);
    std::string text = "La ligne attendue : " + whole;
    // Two fields are both spelled out. A single field is repeated when the line has text around
    // it: "x=51:17" is followed by the field "51:17", whereas "y=7-3x" is its own field and is
    // given once.
    if (expected.size() == 2) {
        text += " ; dans la première case : " + fieldContent(expected[0]) +
                " ; dans la seconde : " + fieldContent(expected[1]) + ".";
    } else if (expected[0] != whole) {
        text += " ; dans la case : " + fieldContent(expected[0]) + ".";
    }
    return text;
}

// A made-up system for the choice: the chosen equation's expressed unknown
// has the coefficient expressed, the other roles the numbers given.
struct ExampleRoles {
    int expressed;       // e
    int remaining;       // f
    int otherRemaining;  // p
    int otherExpressed;  // q
    int remainingValue;  // the solution's value of the remaining unknown
    int expressedValue;  // and of the expressed one
};

// Three sets, so that one always differs from the pupil's own line.
constexpr std::array<ExampleRoles, 3> exampleRoles{{
    {1, -2, 3, -4, -1, 3},
    {-1, 4, 3, -2, -2, 5},
    {1, 2, -4, 3, 3, -2},
}};

// Turns roles into a complete system for the pupil's choice, so the example has the same letters
// in the same places as the line asked for. Derived values are left unset; expectedOf computes
// them on its own copy.
ExerciseState exampleSystem(Choice choice, const ExampleRoles &r)
{
    const auto n = [](int value) { return static_cast<std::int16_t>(value); };
    // Both right-hand sides are computed from the solution, so the system is consistent by
    // construction. The first set gives 1·3+(-2)·(-1)=5 and (-4)·3+3·(-1)=-15: with y expressed
    // from the first equation, that is -2x+y=5 and 3x-4y=-15, solved by x=-1, y=3.
    const int k = r.expressed * r.expressedValue + r.remaining * r.remainingValue;
    const int w = r.otherExpressed * r.expressedValue + r.otherRemaining * r.remainingValue;
    // x and y by role: y is expressed when isoy.
    const int chosenX = choice.isoy ? r.remaining : r.expressed;
    const int chosenY = choice.isoy ? r.expressed : r.remaining;
    const int otherX = choice.isoy ? r.otherRemaining : r.otherExpressed;
    const int otherY = choice.isoy ? r.otherExpressed : r.otherRemaining;
    ExerciseState state;
    // The chosen equation takes the place the pupil chose, first or second, and its constant must
    // move along with its coefficients.
    const bool first = choice.equation == ChosenEquation::First;
    state.a1 = n(first ? chosenX : otherX);
    state.b1 = n(first ? chosenY : otherY);
    state.c1 = n(first ? k : w);
    state.a2 = n(first ? otherX : chosenX);
    state.b2 = n(first ? otherY : chosenY);
    state.c2 = n(first ? w : k);
    state.solx = n(choice.isoy ? r.remainingValue : r.expressedValue);
    state.soly = n(choice.isoy ? r.expressedValue : r.remainingValue);
    state.isoy = choice.isoy;
    return state;
}

constexpr const char *examplePrefix = "ex. : ";

} // namespace

MistakeKind kindOf(Mistake mistake) noexcept
{
    // There is no default, so a compiler that checks switches over enums can point out a mistake
    // added without a kind. A value outside the enumerators falls through to Unknown.
    switch (mistake) {
    case Mistake::Unknown:
        return MistakeKind::Unknown;
    case Mistake::Blanks:
    case Mistake::ProductSign:
    case Mistake::DivisionSlash:
    case Mistake::UpperCaseUnknown:
    case Mistake::PairSeparator:
    case Mistake::PairWithoutParentheses:
    case Mistake::DivisorWithoutParentheses:
    case Mistake::LeftSideRepeated:
        return MistakeKind::Presentation;
    case Mistake::OtherOrder:
    case Mistake::NotReduced:
        return MistakeKind::OtherForm;
    case Mistake::ConstantSignKeptWhenIsolating:
    case Mistake::SubstitutedIntoSameEquation:
    case Mistake::SubstitutedForOtherUnknown:
    case Mistake::ParenthesesMissing:
    case Mistake::OnlyFirstTermMultiplied:
    case Mistake::SignLostInExpansion:
    case Mistake::CollectedWithWrongSign:
    case Mistake::MovedConstantSignKept:
    case Mistake::DivisionSwapped:
    case Mistake::OtherUnknownValue:
    case Mistake::PairReversed:
    case Mistake::SignError:
    case Mistake::ArithmeticSlip:
        return MistakeKind::Slip;
    }
    return MistakeKind::Unknown;
}

Diagnosis diagnoseLine(const ExerciseState &, Choice, CorrectionStep, std::span<const std::string>,
                       std::string_view)
{
    return {};
}

// Hints run from the least to the most telling, and callers rely on that order: the last entry is
// the expected line. The expression is the one the later lines are built on.
std::vector<std::string> lineHints(const ExerciseState &system, Choice choice, CorrectionStep line,
                                   std::string_view expression)
{
    const ExerciseState state = walked(system, choice);
    const std::vector<std::string> expected = expectedOf(system, choice, line, expression);
    return {
        whatTheLineDoes(state, choice, line),
        "La ligne a cette forme : " + lineShape(state, choice, line, expected),
        expectedLineHint(state, choice, line, expected),
    };
}

// The number counts from 1, which is how LineHelp::takeHint numbers the hints it gives.
std::string hintHeading(int number, int count)
{
    return "Indice " + std::to_string(number) + " sur " + std::to_string(count);
}

std::string fieldPlaceholder(const ExerciseState &system, Choice choice, CorrectionStep line,
                             int field)
{
    assert(field >= 0 && field < fieldCount(line));
    // The pupil's answer is worked out so that the example can avoid it. With no expression passed
    // in, the line is built on the expected isolation line and not on the pupil's own writing.
    const std::string isolation = expectedOf(system, choice, CorrectionStep::Isolation, {}).front();
    const std::vector<std::string> own = expectedOf(system, choice, line, isolation);
    const std::string &answer = own[static_cast<std::size_t>(field)];
    if (line == CorrectionStep::Division) {
        // The example's divisor has the sign of the pupil's, which the
        // reduction line has already shown, so the parentheses match.
        const ExerciseState state = walked(system, choice);
        const bool negative = state.redcoef < 0;
        // The three examples differ from each other, so at most one equals the answer and the loop
        // returns by its second turn. Both lists must keep the same length, since the conditional
        // needs one array type.
        for (const char *example : negative ? std::array{"12:(-4)", "15:(-3)", "-18:(-6)"}
                                            : std::array{"12:4", "15:3", "-18:6"}) {
            if (answer != example)
                return examplePrefix + std::string(example);
        }
    }
    for (const ExampleRoles &roles : exampleRoles) {
        const ExerciseState example = exampleSystem(choice, roles);
        // Each example is solved like a real exercise: its own isolation line comes first, then
        // feeds the line asked for.
        const std::string exampleIsolation =
            expectedOf(example, choice, CorrectionStep::Isolation, {}).front();
        const std::string text =
            expectedOf(example, choice, line, exampleIsolation)[static_cast<std::size_t>(field)];
        // An example equal to the answer would give it away, and an empty one would leave the
        // prefix alone, so either sends the search on to the next set. If none fits, the field
        // gets no placeholder.
        if (text != answer && !text.empty())
            return examplePrefix + text;
    }
    return {};
}

// Assigning a fresh object puts each member back to its initial value, including members added
// later.
void LineHelp::reset() noexcept
{
    *this = LineHelp();
}

void LineHelp::refused(CorrectionStep line) noexcept
{
    // Help is kept for one line at a time: a refusal on another line starts over with one refusal
    // and no hints, and so does coming back to the earlier line. The test for 0 covers the first
    // refusal after a reset, when line_ may already equal the line.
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
    // Hints open at the second refusal in a row of the same line and close once as many as
    // hintCount have been given.
    return line == line_ && refusals_ >= 2 && hintsGiven_ < hintCount;
}

// Returns the hint's number, 1 for the first. Callers must check hintOffered beforehand: the
// assert is absent from NDEBUG builds, and hintCount is not known here to stop the count at the
// end of the list.
int LineHelp::takeHint(CorrectionStep line) noexcept
{
    assert(line == line_ && refusals_ >= 2);
    (void)line;
    return ++hintsGiven_;
}

int LineHelp::hintsGiven(CorrectionStep line) const noexcept
{
    // The count held belongs to line_, so for another line the answer is 0 and not that count.
    return line == line_ ? hintsGiven_ : 0;
}

} // namespace trevane
