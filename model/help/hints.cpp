// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The hints of a line, one at a time up to the expected line, and where the
// pupil stands with them.

#include "help/hints.h"

#include "drill/answer_formats.h"
#include "drill/drill.h"
#include "help/help_support.h"
#include "system/number_text.h"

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
    // One blank stands for a whole run, so the number of digits is not shown: 7x and 17x both
    // become ……x, and -18+3 becomes -……+……. The bytes of a character outside ASCII are not digits
    // and are copied through unchanged.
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


// What the value at the end of the back-substitution line reads, e.g. "3" or "(-1)".
std::string factorOf(const ExerciseState &state)
{
    return formatFactor(remainingUnknownValue(state));
}

// The first hint: what to do on the line, in words, with none of the system's numbers. state must
// come from walked, because the collection text depends on redcoef.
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
        // Only the coefficients 1 and -1 are written without a digit, so only they get an extra
        // sentence. For 1 the right answer is an empty box, which a pupil could take for an
        // unfinished line.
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
    // Reached only by a value that has no case above. A step added to the enum needs its own case
    // in each of these switches, or its hint comes out empty.
    return {};
}

// The numbers of a text, without their signs, in the order they are written.
std::vector<std::string> numbersOf(std::string_view text)
{
    // A digit after a non-digit opens a new, empty string and the digits that follow extend it, so
    // back() is called only once a string exists. For example -26-1×(-17) gives 26, 1 and 17.
    std::vector<std::string> numbers;
    bool inNumber = false;
    for (const char c : text) {
        const bool digit = c >= '0' && c <= '9';
        if (digit && !inNumber)
            numbers.emplace_back();
        if (digit)
            numbers.back() += c;
        inNumber = digit;
    }
    return numbers;
}

// "7", "7 et 3", "17, 16 et 35".
std::string listed(const std::vector<std::string> &items)
{
    // The last item is joined by " et " and the ones before it by a comma. A single item gets no
    // separator, and an empty list gives an empty text.
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += i + 1 == items.size() ? " et " : ", ";
        text += items[i];
    }
    return text;
}

// The numbers of the line without their signs: the pupil still finds the signs.
std::string numbersHint(std::string_view text, const std::string &where)
{
    // A text such as x=5+y, where the coefficient 1 is not written, holds one number and takes the
    // singular sentence. The others are listed in written order, so that the pupil can match each
    // number to its place.
    const std::vector<std::string> numbers = numbersOf(text);
    if (numbers.size() == 1)
        return "Sans son signe, le nombre " + where + " est " + numbers[0] + ".";
    return "Sans leurs signes, les nombres " + where + " sont, dans l'ordre : " + listed(numbers) +
           ".";
}

// The feminine form agrees with "valeur", the masculine with "nombre"; the caller picks the one
// its sentence needs.
std::string signOf(int value, bool feminine)
{
    if (value > 0)
        return feminine ? "positive" : "positif";
    return feminine ? "négative" : "négatif";
}

// The terms that come out of the parentheses on the expansion line, e.g.
// "-35+15x" of 2x-35+15x=16: the rest is copied from the line before.
std::string expandedTerms(const ExerciseState &state, Choice choice, const std::string &line)
{
    // The copied parts are rebuilt and only their lengths are used to cut, without comparing the
    // text. The line must therefore be written with the same number forms, or the cut falls in the
    // wrong place. In 2x-35+15x=16 the ends 2x and =16 take 2 and 3 of the 12 characters, which
    // leaves the 7 of -35+15x.
    const ChoiceArguments a = argumentsByChoice(state, choice.equation);
    const std::string right = "=" + decimalText(a.w);
    if (choice.isoy) {
        const std::string untouched = leadingForm(a.u) + "x";
        return line.substr(untouched.size(), line.size() - untouched.size() - right.size());
    }
    // When x is expressed, the parentheses come first and the copied y term follows them, so both
    // cuts are made at the end: -35+15y+2y=16 loses +2y and =16.
    const std::string untouched = joinedForm(a.v) + "y";
    return line.substr(0, line.size() - untouched.size() - right.size());
}

// The piece each line gives after what it must do: the numbers without their
// signs, or where things go, or the computation to make.
std::string linePiece(const ExerciseState &state, Choice choice, CorrectionStep line,
                      const std::vector<std::string> &expected)
{
    // The second hint. It reads expected[1] only for the collection line, which has two fields;
    // the other cases use expected[0] or rebuild their text from state.
    const std::string v = letter(expressedLetter(choice));
    const std::string w = letter(remainingLetter(choice));
    switch (line) {
    case CorrectionStep::Isolation:
        return numbersHint(expected[0], "de la ligne");
    case CorrectionStep::Substitution: {
        // The expression is what goes in: its place is shown, not its text.
        const std::string &text = expected[0];
        // The text must hold a pair of parentheses. Both stay in the hint, since the first piece
        // ends with the opening one and the last starts at the closing one: 2x+5(3x-7)=16 becomes
        // 2x+5(……)=16.
        const std::size_t open = text.find('(');
        const std::size_t close = text.find(')');
        return "La ligne a cette forme : " + text.substr(0, open + 1) + blank + text.substr(close);
    }
    case CorrectionStep::Expansion: {
        // The text is cut at each sign and the sign dropped. The test for an empty term keeps a
        // leading sign from adding an empty piece, and the last term, with no sign after it, is
        // added once the loop ends. So -35+15x gives 35 and 15x.
        std::string terms;
        std::vector<std::string> pieces;
        for (const char c : expandedTerms(state, choice, expected[0])) {
            if (c == '+' || c == '-') {
                if (!terms.empty())
                    pieces.push_back(terms);
                terms.clear();
            } else {
                terms += c;
            }
        }
        if (!terms.empty())
            pieces.push_back(terms);
        return "Sans leurs signes, les termes qui sortent des parenthèses sont, dans l'ordre : " +
               listed(pieces) + ".";
    }
    case CorrectionStep::Collection:
        // The two fields are read as one line. The letter and the = between them also keep their
        // digits apart: 17 and 16+35 give 17, 16 and 35, where bare joining would read 1716.
        return numbersHint(expected[0] + w + "=" + expected[1], "de la ligne");
    case CorrectionStep::Reduction: {
        // state is const here, so formatMovedConstant is given a copy, and whatever it stores
        // there never reaches the caller. The hint shows the computation, such as 16+35, and
        // leaves its result to the pupil.
        ExerciseState collected = state;
        const ChoiceArguments a = argumentsByChoice(collected, choice.equation);
        return "Dans la première case, le coefficient de " + w +
               " de la ligne précédente, écrit en chiffres ; dans la seconde, le résultat de " +
               formatMovedConstant(collected, a.q, a.w) + ".";
    }
    case CorrectionStep::Division: {
        // The dividend comes first and the divisor second, as in 12:(-4), which gives "12 divisé
        // par 4". Both must be present in the text, since they are taken by index.
        const std::vector<std::string> numbers = numbersOf(expected[0]);
        return "Sans leurs signes : " + numbers[0] + " divisé par " + numbers[1] + ".";
    }
    case CorrectionStep::FirstValue:
        // The division is written out again with its result left blank, so the pupil sees which
        // computation to make.
        return "La ligne a cette forme : " + w + "=" + formatDivision(state) + "=" + blank;
    case CorrectionStep::BackSubstitution:
        return numbersHint(expected[0], "de la case");
    case CorrectionStep::SecondValue:
        // The product as the back-substitution line writes it: -26-1×(-17).
        return "La ligne a cette forme : " + v + "=" + decimalText(state.exprcst) +
               signedForm(state.exprcoef) + "×" + factorOf(state) + "=" + blank;
    case CorrectionStep::SolutionPair:
        return std::string("La ligne a cette forme : (") + blank + ";" + blank + ")";
    }
    return {};
}

// The signs, last before the line itself.
std::string lineSigns(const ExerciseState &state, Choice choice, CorrectionStep line,
                      const std::vector<std::string> &expected)
{
    // The third hint. Where it shows a shape, only the numbers the pupil has to work out are
    // blanked; those copied from an earlier line stay readable.
    const std::string v = letter(expressedLetter(choice));
    const std::string w = letter(remainingLetter(choice));
    const std::string shape = "Avec les signes, la ligne a cette forme : ";
    switch (line) {
    case CorrectionStep::Isolation:
        return shape + blankDigits(expected[0]);
    case CorrectionStep::Substitution: {
        const std::string &text = expected[0];
        // Only what lies between the parentheses is kept, so (3x-7) gives 3x-7. This fills the one
        // place that the previous hint left blank.
        const std::size_t open = text.find('(');
        const std::size_t close = text.find(')');
        return "Entre les parenthèses, l'expression de " + v + " : " +
               text.substr(open + 1, close - open - 1) + ".";
    }
    case CorrectionStep::Expansion: {
        const std::string terms = expandedTerms(state, choice, expected[0]);
        // The terms are located again in the full line so that only they are blanked: 2x-35+15x=16
        // reads 2x-……+……x=16.
        const std::size_t at = expected[0].find(terms);
        return shape + expected[0].substr(0, at) + blankDigits(terms) +
               expected[0].substr(at + terms.size());
    }
    case CorrectionStep::Collection: {
        const ChoiceArguments a = argumentsByChoice(state, choice.equation);
        // The second field starts with the right-hand number copied from the line before, which
        // stays in digits; only what was moved after it is blanked. With 17 and 16+35 the shape is
        // ……x=16+……. The field must begin with that same text, as the cut is made by its length.
        const std::string constant = decimalText(a.w);
        return shape + blankDigits(expected[0]) + w + "=" + constant +
               blankDigits(std::string_view(expected[1]).substr(constant.size()));
    }
    case CorrectionStep::Reduction:
        return "Dans la première case, un nombre " + signOf(state.redcoef, false) +
               " ; dans la seconde, un nombre " + signOf(state.redcst, false) + ".";
    case CorrectionStep::Division:
        return shape + w + "=" + blankDigits(expected[0]);
    case CorrectionStep::FirstValue:
        return "La valeur de " + w + " est " + signOf(remainingUnknownValue(state), true) + ".";
    case CorrectionStep::BackSubstitution: {
        // The stem is blanked before the product is built, so the factor keeps its digits: the
        // pupil has already found that value two lines above. A stem 13+4 shows as ……+…….
        const std::string &stem = expected[0];
        return shape + v + "=" + writtenProduct(blankDigits(stem), factorOf(state));
    }
    case CorrectionStep::SecondValue:
        return "La valeur de " + v + " est " + signOf(expressedUnknownValue(state), true) + ".";
    // x is named before y whichever unknown was found first, because the pair is written in that
    // order. Only the punctuation of the pair is left to the pupil.
    case CorrectionStep::SolutionPair:
        return "Les valeurs trouvées : x=" + decimalText(state.solx) + " et y=" +
               decimalText(state.soly) + ".";
    }
    return {};
}

// The whole line as it reads once written, the fields with what surrounds them.
std::string wholeLine(const ExerciseState &state, Choice choice, CorrectionStep line,
                      const std::vector<std::string> &expected)
{
    // The boxes of some lines hold only a part, and the letter and = around them are added here.
    // In the last group the field is already the whole line. An empty first field, for a
    // coefficient 1, still reads correctly: x=16+35.
    const std::string v = letter(expressedLetter(choice));
    const std::string w = letter(remainingLetter(choice));
    switch (line) {
    case CorrectionStep::Collection:
    case CorrectionStep::Reduction:
        return expected[0] + w + "=" + expected[1];
    case CorrectionStep::Division:
    case CorrectionStep::FirstValue:
        return w + "=" + expected[0];
    case CorrectionStep::BackSubstitution:
        return v + "=" + writtenProduct(expected[0], factorOf(state));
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

// Without a word for an empty field, the sentence about a coefficient 1 would stop after its colon
// and look cut off.
std::string fieldContent(const std::string &text)
{
    return text.empty() ? std::string("rien") : text;
}

// The last hint gives the answer. Two boxes are each spelled out. A single box is added only when
// it differs from the line, as 12:(-4) does from x=12:(-4); on the expansion line it would just
// repeat it.
std::string expectedLineHint(const ExerciseState &state, Choice choice, CorrectionStep line,
                             const std::vector<std::string> &expected)
{
    const std::string whole = wholeLine(state, choice, line, expected);
    std::string text = "La ligne attendue : " + whole;
    if (expected.size() == 2) {
        text += " ; dans la première case : " + fieldContent(expected[0]) +
                " ; dans la seconde : " + fieldContent(expected[1]) + ".";
    } else if (expected[0] != whole) {
        text += " ; dans la case : " + fieldContent(expected[0]) + ".";
    }
    return text;
}

} // namespace

std::vector<std::string> lineHints(const ExerciseState &system, Choice choice, CorrectionStep line,
                                   std::string_view expression)
{
    // The derived values are recomputed from the system, so the hints do not depend on how far the
    // caller's state has got. expression matters only to the expected texts.
    const ExerciseState state = walked(system, choice);
    const std::vector<std::string> expected = expectedOf(system, choice, line, expression);
    // The order is the rule here: each hint tells more than the one before, and the last is the
    // line itself. Whoever shows them must go through them from the front.
    return {
        whatTheLineDoes(state, choice, line),
        linePiece(state, choice, line, expected),
        lineSigns(state, choice, line, expected),
        expectedLineHint(state, choice, line, expected),
    };
}

// number counts from 1, which is what takeHint returns: the first of four hints reads "Indice 1
// sur 4".
std::string hintHeading(int number, int count)
{
    return "Indice " + std::to_string(number) + " sur " + std::to_string(count);
}

// Assigning a fresh object puts every member back to its declared default, so a member added later
// is covered too.
void LineHelp::reset() noexcept
{
    *this = LineHelp();
}

// Counts belong to one line at a time. Two refusals on one line, one on another and then one on
// the first again leave the count at 1, with no hint offered and the hints starting over.
void LineHelp::refused(CorrectionStep line) noexcept
{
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

// Hints open at the second refusal of the line last refused, and close once all of them are given:
// with hintCount 4, the fourth takeHint makes this false.
bool LineHelp::hintOffered(CorrectionStep line, int hintCount) const noexcept
{
    return line == line_ && refusals_ >= 2 && hintsGiven_ < hintCount;
}

// Call it only after hintOffered has said yes for the same line. It does not know how many hints
// exist, so nothing here stops the count from passing the last one.
int LineHelp::takeHint(CorrectionStep line) noexcept
{
    // line is used only by the assert, which disappears when NDEBUG is defined; the cast then
    // keeps the parameter from being reported as unused.
    assert(line == line_ && refusals_ >= 2);
    (void)line;
    return ++hintsGiven_;
}

// The count kept is that of line_, so another line has had none, even if hints were taken there
// earlier.
int LineHelp::hintsGiven(CorrectionStep line) const noexcept
{
    return line == line_ ? hintsGiven_ : 0;
}

} // namespace trevane
