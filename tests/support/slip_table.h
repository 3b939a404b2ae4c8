// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The wrong lines a pupil writes, built for any system and choice from its
// numbers, each with the mistake it shows: the same table for the worked
// systems, for a few drawn ones and for thousands in the random pupil.
#pragma once

#include "drill/answer_formats.h"
#include "drill/correction.h"
#include "drill/drill.h"
#include "help/help.h"
#include "system/number_text.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace trevane {

// Turns a worked exercise into test data for the recognition of mistakes. slipsOf takes the right
// lines from workedCorrection, alters one thing in each and pairs the altered text with the
// Mistake expected for it; nearMissesOf builds lines that resemble such a slip but for which the
// named mistake, or the given words, would be false. Both work on their own copy of the exercise
// state and must call expectedFields on it before reading the derived numbers. Conditions around
// many entries drop texts that these numbers would turn into the right line or into another
// mistake. nameOf and PrintTo make failed assertions readable.
inline const char *nameOf(Mistake mistake)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when a new Mistake gets no name.
    switch (mistake) {
    case Mistake::Unknown: return "Unknown";
    case Mistake::Blanks: return "Blanks";
    case Mistake::ProductSign: return "ProductSign";
    case Mistake::DivisionSlash: return "DivisionSlash";
    case Mistake::UpperCaseUnknown: return "UpperCaseUnknown";
    case Mistake::PairSeparator: return "PairSeparator";
    case Mistake::PairWithoutParentheses: return "PairWithoutParentheses";
    case Mistake::DivisorWithoutParentheses: return "DivisorWithoutParentheses";
    case Mistake::LeftSideRepeated: return "LeftSideRepeated";
    case Mistake::OtherOrder: return "OtherOrder";
    case Mistake::NotReduced: return "NotReduced";
    case Mistake::AlreadyComputed: return "AlreadyComputed";
    case Mistake::ConstantSignKeptWhenIsolating: return "ConstantSignKeptWhenIsolating";
    case Mistake::TermSignKeptWhenIsolating: return "TermSignKeptWhenIsolating";
    case Mistake::SubstitutedIntoSameEquation: return "SubstitutedIntoSameEquation";
    case Mistake::SubstitutedForOtherUnknown: return "SubstitutedForOtherUnknown";
    case Mistake::ParenthesesMissing: return "ParenthesesMissing";
    case Mistake::OnlyFirstTermMultiplied: return "OnlyFirstTermMultiplied";
    case Mistake::SignLostInExpansion: return "SignLostInExpansion";
    case Mistake::CollectedWithWrongSign: return "CollectedWithWrongSign";
    case Mistake::MovedConstantSignKept: return "MovedConstantSignKept";
    case Mistake::DivisionSwapped: return "DivisionSwapped";
    case Mistake::OtherUnknownValue: return "OtherUnknownValue";
    case Mistake::PairReversed: return "PairReversed";
    case Mistake::SignError: return "SignError";
    case Mistake::ArithmeticSlip: return "ArithmeticSlip";
    case Mistake::TypographicMinus: return "TypographicMinus";
    case Mistake::TrailingEquals: return "TrailingEquals";
    case Mistake::DecimalWritten: return "DecimalWritten";
    case Mistake::DivisionSign: return "DivisionSign";
    case Mistake::PairAsEquations: return "PairAsEquations";
    case Mistake::SolutionSetWritten: return "SolutionSetWritten";
    case Mistake::PairInBraces: return "PairInBraces";
    case Mistake::StemWrittenWhole: return "StemWrittenWhole";
    case Mistake::StemWithUnitCoefficient: return "StemWithUnitCoefficient";
    case Mistake::RedundantWriting: return "RedundantWriting";
    case Mistake::OppositeIsolated: return "OppositeIsolated";
    case Mistake::NotIsolated: return "NotIsolated";
    case Mistake::OtherConstantSignChanged: return "OtherConstantSignChanged";
    case Mistake::ProductSlip: return "ProductSlip";
    case Mistake::ProductSignSlip: return "ProductSignSlip";
    case Mistake::EmptyField: return "EmptyField";
    case Mistake::OnlyBlanks: return "OnlyBlanks";
    case Mistake::FinalPeriod: return "FinalPeriod";
    case Mistake::PastedTwice: return "PastedTwice";
    case Mistake::SquareBrackets: return "SquareBrackets";
    case Mistake::DoubleEquals: return "DoubleEquals";
    case Mistake::LetterOForZero: return "LetterOForZero";
    case Mistake::AzertyDigits: return "AzertyDigits";
    case Mistake::OtherDash: return "OtherDash";
    case Mistake::DotOperator: return "DotOperator";
    case Mistake::Emoji: return "Emoji";
    case Mistake::KeyHeld: return "KeyHeld";
    case Mistake::ByteOrderMark: return "ByteOrderMark";
    case Mistake::ZeroWidthSpace: return "ZeroWidthSpace";
    case Mistake::DirectionMark: return "DirectionMark";
    case Mistake::CombiningAccent: return "CombiningAccent";
    case Mistake::WideCharacters: return "WideCharacters";
    case Mistake::ArabicIndicDigits: return "ArabicIndicDigits";
    case Mistake::UnbalancedParentheses: return "UnbalancedParentheses";
    case Mistake::SuperfluousParentheses: return "SuperfluousParentheses";
    case Mistake::UnitCoefficientWritten: return "UnitCoefficientWritten";
    case Mistake::NegativeFactorInParentheses: return "NegativeFactorInParentheses";
    case Mistake::LeftSideForgotten: return "LeftSideForgotten";
    case Mistake::LetterForgotten: return "LetterForgotten";
    case Mistake::MultiplierLost: return "MultiplierLost";
    case Mistake::RightSideMultiplied: return "RightSideMultiplied";
    case Mistake::TermDropped: return "TermDropped";
    case Mistake::CoefficientsMultiplied: return "CoefficientsMultiplied";
    case Mistake::DivisionForgotten: return "DivisionForgotten";
    case Mistake::MultipliedInsteadOfDivided: return "MultipliedInsteadOfDivided";
    case Mistake::DivisionByOtherCoefficient: return "DivisionByOtherCoefficient";
    case Mistake::SumBeforeProduct: return "SumBeforeProduct";
    case Mistake::SubtractedInsteadOfDivided: return "SubtractedInsteadOfDivided";
    case Mistake::DivisorSignDropped: return "DivisorSignDropped";
    case Mistake::MinusOnFirstTermOnly: return "MinusOnFirstTermOnly";
    case Mistake::OneSideMultiplied: return "OneSideMultiplied";
    case Mistake::CombinationSignKept: return "CombinationSignKept";
    case Mistake::RightSideNotMultiplied: return "RightSideNotMultiplied";
    case Mistake::MinusOfUnknownDropped: return "MinusOfUnknownDropped";
    case Mistake::EquivalentEquations: return "EquivalentEquations";
    case Mistake::IdentityInSystem: return "IdentityInSystem";
    case Mistake::ValueNotFound: return "ValueNotFound";
    }
    // Reached only for a value that matches no case; without it the function would run off its
    // end, which is undefined behaviour.
    return "?";
}

// GoogleTest prints a mistake by its name.
inline void PrintTo(Mistake mistake, std::ostream *out)
{
    *out << nameOf(mistake);
}

} // namespace trevane

namespace trevane::slips {

// One altered line: the step it is typed at, the text of each input field and the mistake
// expected. Most steps have one field; Collection and Reduction have two, the coefficient and then
// the right side. The name is a bare pointer that owns nothing, so it has to be a string literal
// or outlive the case.
struct SlipCase {
    const char *name;
    CorrectionStep line;
    std::vector<std::string> fields;
    Mistake mistake;
};

// Changes the first occurrence only and gives the text back unchanged when there is none. A slip
// built on a missing piece would therefore be the right line itself, so callers check beforehand
// that the piece is there.
inline std::string replaced(std::string text, const std::string &from, const std::string &to)
{
    const std::size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The text comes in by value, so erasing from it leaves the caller's line intact for the next
// slip.
inline std::string withoutAll(std::string text, char c)
{
    std::erase(text, c);
    return text;
}

// A number after an earlier term: "+7", "-7".
inline std::string signedNumber(int n)
{
    return signedForm(n);
}

// Every "-" written as the typographic minus "−", as a phone keyboard gives it.
inline std::string typographic(std::string text)
{
    // The new sign takes several bytes in UTF-8, so the result is built piece by piece instead of
    // overwriting single characters. Other multi-byte signs pass through whole, since no byte of
    // theirs equals "-".
    std::string result;
    for (const char c : text)
        result += c == '-' ? std::string("\u2212") : std::string(1, c);
    return result;
}

// A number with one digit changed, as a product miscalculated by a digit:
// its tens when it has some, else its units.
inline int oneDigitChanged(int n)
{
    // The digit is changed on the absolute value and the sign put back at the end, so a changed
    // product never looks like a sign mistake: -42 gives -52.
    const int size = n < 0 ? -n : n;
    const int step = size >= 10 ? 10 : 1;
    const int digit = size / step % 10;
    // A 9 goes down instead of up, so that no carry touches a second digit: 47 becomes 57, but 95
    // becomes 85 and 9 becomes 8. The result differs from n in every case, 0 becoming 1.
    const int changed = digit < 9 ? size + step : size - step;
    return n < 0 ? -changed : changed;
}

// A divisor as the division line writes it.
inline std::string divisorText(int n)
{
    // A negative divisor goes between parentheses, so that ":" is not followed directly by a
    // minus: 4 stays "4", -4 becomes "(-4)".
    return n > 0 ? decimalText(n) : "(" + decimalText(n) + ")";
}

// Every slip of the table for the system and an admitted choice. Slips that
// would read as another one for these numbers (a coefficient of 1 makes
// "only the first term multiplied" right, for instance) are left out.
inline std::vector<SlipCase> slipsOf(const ExerciseState &system, Choice choice)
{
    // A copy, because the choice and the derived values are written into the state while the
    // caller's system is const and still serves to build the worked correction.
    ExerciseState state = system;
    state.isoy = choice.isoy;
    const ChoiceArguments a = argumentsByChoice(state, choice.equation);
    const Correction correction = workedCorrection(system, choice);
    // The derived values, as the lines leave them.
    expectedFields(state, choice, CorrectionStep::Isolation, {});
    // Both calls are made for what they leave in the state; the fields they return are dropped.
    // They have to stay ahead of the reads of exprcst, exprcoef, redcoef and redcst below.
    expectedFields(state, choice, CorrectionStep::Collection, {});
    // Numbers for the examples below: x+3y=7 and 2x+4y=10, with x isolated from the first, give
    // x=7-3y, so K = 7 and M = -3. Then p = 4, q = 2 and w = 10, r = 4 + 2*(-3) = -2 and c = 10 -
    // 2*7 = -4, hence y = -4:(-2) = 2 (remaining) and x = 7 - 3*2 = 1 (expressed).
    const int K = state.exprcst;
    const int M = state.exprcoef;
    const int p = a.p;
    const int q = a.q;
    const int w = a.w;
    const int r = state.redcoef;
    const int c = state.redcst;
    const int remaining = remainingUnknownValue(state);
    const int expressed = expressedUnknownValue(state);
    const std::string V = choice.isoy ? "y" : "x";
    const std::string W = choice.isoy ? "x" : "y";
    const std::string upperV = choice.isoy ? "Y" : "X";
    const std::string upperW = choice.isoy ? "X" : "Y";

    // The right fields of each step, indexed by the step's numeric value. Values must stay below
    // 10, or the loop writes outside the array. A step without a line in the correction keeps an
    // empty vector.
    std::vector<std::string> right[10];
    for (const CorrectionLine &line : correction.lines)
        right[static_cast<int>(line.step)] = line.fields;
    // Takes the first field without a check, so it may only be asked for a step that the
    // correction contains; that is why Division is read inside its own condition further down.
    const auto one = [&](CorrectionStep step) { return right[static_cast<int>(step)][0]; };

    const std::string isolation = one(CorrectionStep::Isolation);
    // Cuts off the two characters "x=" or "y=", which relies on the right line being written
    // without blanks.
    const std::string expression = isolation.substr(2);
    // The expression with its term first: "3x-7".
    const std::string swapped = leadingForm(M) + W + signedNumber(K);
    const std::string substitution = one(CorrectionStep::Substitution);
    const std::string expansion = one(CorrectionStep::Expansion);
    const std::string constant = decimalText(w);

    std::vector<SlipCase> s;
    // Fields are taken by value and moved into the case, so a call can pass a braced list or the
    // result of a helper without a further copy.
    const auto add = [&](const char *name, CorrectionStep line, std::vector<std::string> fields,
                         Mistake mistake) { s.push_back({name, line, std::move(fields), mistake}); };
    using enum CorrectionStep;

    // The isolated expression.
    add("IsolationBlanks", Isolation, {V + " = " + expression}, Mistake::Blanks);
    // The isolated letter is replaced first, then the other one. Replacing one occurrence of each
    // is enough, since the isolated form writes each unknown once: "x=7-3y" becomes "X=7-3Y".
    add("IsolationUpperCase", Isolation,
        {replaced(replaced(isolation, V, upperV), W, upperW)}, Mistake::UpperCaseUnknown);
    // The two sums are equal, so only the order differs from the right line: "x=-3y+7" for
    // "x=7-3y".
    add("IsolationTermFirst", Isolation, {V + "=" + swapped}, Mistake::OtherOrder);
    add("IsolationSidesSwapped", Isolation, {expression + "=" + V}, Mistake::OtherOrder);
    // The constant crosses the equals sign without changing sign: "x=-7-3y" instead of "x=7-3y".
    add("IsolationConstantSign", Isolation, {V + "=" + decimalText(-K) + joinedForm(M) + W},
        Mistake::ConstantSignKeptWhenIsolating);
    // Here the term in the other unknown keeps its old sign: "x=7+3y".
    add("IsolationTermSign", Isolation, {V + "=" + decimalText(K) + joinedForm(-M) + W},
        Mistake::TermSignKeptWhenIsolating);
    // With both signs wrong, "x=-7+3y", neither of the two precise explanations fits alone, so the
    // general SignError is expected.
    add("IsolationBothSigns", Isolation, {V + "=" + decimalText(-K) + joinedForm(-M) + W},
        Mistake::SignError);
    // This equality is true, since both sides of "x=7-3y" are negated: "-x=-7+3y". What is wrong
    // is that -x stands alone instead of x, hence a mistake of its own.
    add("IsolationOpposite", Isolation, {"-" + V + "=" + decimalText(-K) + joinedForm(-M) + W},
        Mistake::OppositeIsolated);
    // The chosen equation copied as it is.
    add("IsolationCopiedEquation", Isolation,
        {choice.isoy ? leadingForm(a.f) + "x" + joinedForm(a.e) + "y=" + decimalText(a.k)
                     : leadingForm(a.e) + "x" + joinedForm(a.f) + "y=" + decimalText(a.k)},
        Mistake::NotIsolated);
    add("IsolationTrailingEquals", Isolation, {isolation + "="}, Mistake::TrailingEquals);
    // Without a minus the converted text would equal the right line and there would be no slip to
    // find. The same condition guards the other typographic entries.
    if (isolation.find('-') != std::string::npos)
        add("IsolationTypographicMinus", Isolation, {typographic(isolation)},
            Mistake::TypographicMinus);
    add("IsolationTrailingBlank", Isolation, {isolation + " "}, Mistake::Blanks);
    // The term's sign after a "+": "x=-57+-14y".
    if (M < 0)
        add("IsolationDoubleSign", Isolation, {V + "=" + decimalText(K) + "+" + decimalText(M) + W},
            Mistake::RedundantWriting);

    // The substitution line.
    add("SubstitutionTermFirst", Substitution, {replaced(substitution, expression, swapped)},
        Mistake::OtherOrder);
    // The text is right one line later; what is expected is the remark that the computing was done
    // too early, not an error of value.
    add("SubstitutionExpanded", Substitution, {expansion}, Mistake::AlreadyComputed);
    // These three entries all tamper with the product of q and the parenthesis, so they are left
    // out when q is a unit.
    if (!isUnit(q)) {
        add("SubstitutionProductSign", Substitution, {replaced(substitution, "(", "*(")},
            Mistake::ProductSign);
        // Dropping both parentheses also glues the factor to the constant: "2(7-3y)+4y=10" becomes
        // "27-3y+4y=10".
        add("SubstitutionNoParentheses", Substitution,
            {withoutAll(withoutAll(substitution, '('), ')')}, Mistake::ParenthesesMissing);
        // The opening parenthesis turns into "*" and the closing one disappears, which leaves the
        // product on the constant alone: "2*7-3y+4y=10".
        add("SubstitutionFirstTermOnly", Substitution,
            {withoutAll(replaced(substitution, "(", "*"), ')')}, Mistake::ParenthesesMissing);
    }
    {
        // Back into the equation it came from.
        ExerciseState copy = state;
        // Put back in x then y order, as the substitution is written, whichever unknown was
        // isolated.
        const int chosenX = choice.isoy ? a.f : a.e;
        const int chosenY = choice.isoy ? a.e : a.f;
        // Substituting into the equation the expression came from gives an identity that says
        // nothing about the other unknown: x=7-3y put into x+3y=7 reads 7-3y+3y=7. The formatter
        // works on a separate copy, so nothing it may write there reaches the state used below.
        add("SubstitutionSameEquation", Substitution,
            {formatSubstitution(copy, a.e, a.f, a.k, static_cast<std::int16_t>(chosenX),
                                static_cast<std::int16_t>(chosenY), a.k)},
            Mistake::SubstitutedIntoSameEquation);
        // In place of the remaining unknown.
        const std::string other =
            choice.isoy ? leadingForm(a.u) + "(" + expression + ")" + joinedForm(a.v) + "y"
                        : leadingForm(a.u) + "x" + joinedForm(a.v) + "(" + expression + ")";
        // The expression for x stands where y was: "2x+4(7-3y)=10" instead of "2(7-3y)+4y=10".
        add("SubstitutionOtherUnknown", Substitution, {other + "=" + constant},
            Mistake::SubstitutedForOtherUnknown);
    }

    // With w = 0 the changed sign would give the right line again, and moving the constant to the
    // left would add only a zero.
    if (w != 0) {
        const std::string left = substitution.substr(0, substitution.find('='));
        add("SubstitutionOtherConstantSign", Substitution, {left + "=" + decimalText(-w)},
            Mistake::OtherConstantSignChanged);
        // The equality still holds with its constant moved over, "2(7-3y)+4y-10=0", so it is a
        // matter of order and not of sign.
        add("SubstitutionAllOnLeft", Substitution, {left + signedNumber(-w) + "=0"},
            Mistake::OtherOrder);
        // Everything before the equals sign; only the constant after it is altered.
        const std::string expandedLeft = expansion.substr(0, expansion.find('='));
        add("ExpansionOtherConstantSign", Expansion, {expandedLeft + "=" + decimalText(-w)},
            Mistake::OtherConstantSignChanged);
    }
    if (substitution.find('-') != std::string::npos)
        add("SubstitutionTypographicMinus", Substitution, {typographic(substitution)},
            Mistake::TypographicMinus);

    // The expansion line: the untouched term, then the distributed ones.
    const std::string untouched = choice.isoy ? leadingForm(a.u) + "x" : joinedForm(a.v) + "y";
    // Puts the distributed terms where the replaced unknown stood: before the y term when x was
    // isolated, after the x term when y was. The slips below thus differ from the right line only
    // in the terms they are given.
    const auto expanded = [&](const std::string &distributed) {
        return choice.isoy ? untouched + distributed + "=" + constant
                           : distributed + untouched + "=" + constant;
    };
    // Takes the two products already computed, right or wrong, and only writes them: 14 and -6
    // give "14-6y". When y was isolated an x term comes before, so the first product needs its
    // sign, as in "+14-6x".
    const auto distributed = [&](int first, int second) {
        // Written as the expansion writes them, first after an earlier term or not.
        const std::string head = choice.isoy ? signedNumber(first) : decimalText(first);
        return head + signedNumber(second) + W;
    };
    // The untouched term changes ends, "4y+14-6y=10" for "14-6y+4y=10"; the products themselves
    // stay right.
    add("ExpansionReordered", Expansion,
        {choice.isoy ? decimalText(q * K) + signedNumber(q * M) + W + joinedForm(a.u) + "x=" + constant
                     : leadingForm(a.v) + "y" + signedNumber(q * K) + signedNumber(q * M) + W + "=" +
                           constant},
        Mistake::OtherOrder);
    // The terms in the remaining unknown are already added up, which is the work of the next line:
    // "-2y+14=10".
    add("ExpansionCollected", Expansion,
        {leadingForm(r) + W + signedNumber(q * K) + "=" + constant}, Mistake::AlreadyComputed);
    // Both products are set down but not worked out: "2*(7)+2*(-3)y+4y=10".
    add("ExpansionProducts", Expansion,
        {expanded((choice.isoy ? "+" : "") + decimalText(q) + "*(" + decimalText(K) + ")+" +
                  decimalText(q) + "*(" + decimalText(M) + ")" + W)},
        Mistake::NotReduced);
    // The second term keeps M instead of q*M, "14-3y+4y=10". With q = 1 these are the same number
    // and the line would be right.
    if (q != 1)
        add("ExpansionFirstTermOnly", Expansion,
            {expanded((choice.isoy ? signedNumber(q * K) : decimalText(q * K)) + joinedForm(M) + W)},
            Mistake::OnlyFirstTermMultiplied);
    // One product has the right size but the wrong sign: "-14-6y+4y=10".
    add("ExpansionConstantSign", Expansion, {expanded(distributed(-q * K, q * M))},
        Mistake::SignLostInExpansion);
    // With -1 before the parenthesis, the second term's sign lost is the first term alone multiplied.
    if (q != -1)
        add("ExpansionTermSign", Expansion, {expanded(distributed(q * K, -q * M))},
            Mistake::SignLostInExpansion);

    // The expansion ends with its right side, so the useless zero lands there: "14-6y+4y=10+0".
    add("ExpansionZeroTerm", Expansion, {expansion + "+0"}, Mistake::RedundantWriting);
    // The product 14 becomes 24 with its sign kept, so the line shows a slip of multiplication and
    // nothing else.
    add("ExpansionConstantProductSlip", Expansion,
        {expanded(distributed(oneDigitChanged(q * K), q * M))}, Mistake::ProductSlip);
    add("ExpansionTermProductSlip", Expansion,
        {expanded(distributed(q * K, oneDigitChanged(q * M)))}, Mistake::ProductSlip);

    // The collection line.
    const std::vector<std::string> collection = right[static_cast<int>(Collection)];
    // Pairs the two fields of this line in the order they are stored: the coefficient of the
    // remaining unknown, then the constants on the right. The right answer of the example is "-2"
    // and "10-14".
    const auto collect = [&](std::string coefficient, std::string moved) {
        return std::vector<std::string>{std::move(coefficient), std::move(moved)};
    };
    // The two terms are subtracted instead of added: 4 - (-6) = 10 where -2 is right. The next
    // entry takes the difference the other way round, -10.
    add("CollectionWrongSign", Collection, collect(decimalText(p - q * M), collection[1]),
        Mistake::CollectedWithWrongSign);
    add("CollectionOtherWrongSign", Collection, collect(decimalText(-p + q * M), collection[1]),
        Mistake::CollectedWithWrongSign);
    add("CollectionCoefficientSign", Collection, collect(decimalText(-r), collection[1]),
        Mistake::SignError);
    // One away from the right coefficient, it may also be one of the two terms alone.
    if (r + 1 != p - q * M && r + 1 != -p + q * M && r + 1 != p && r + 1 != q * M)
        add("CollectionCoefficientSlip", Collection, collect(decimalText(r + 1), collection[1]),
            Mistake::ArithmeticSlip);
    // The sum is written out, "4-6", where the field wants its result, -2.
    add("CollectionSumLeft", Collection, collect(decimalText(p) + signedNumber(q * M), collection[1]),
        Mistake::NotReduced);
    add("CollectionLetter", Collection, collect(collection[0] + W, collection[1]),
        Mistake::LeftSideRepeated);
    // The distributed constant goes to the right side with its sign unchanged: "10+14" instead of
    // "10-14".
    add("CollectionMovedSignKept", Collection, collect(collection[0], constant + signedNumber(q * K)),
        Mistake::MovedConstantSignKept);
    add("CollectionMovedComputed", Collection, collect(collection[0], decimalText(c)),
        Mistake::AlreadyComputed);
    // When both numbers are equal, swapping them gives the same text: w = -14 with q*K = 14 reads
    // "-14-14" in either order.
    if (w != -q * K)
        add("CollectionMovedFirst", Collection,
            collect(collection[0], decimalText(-q * K) + signedNumber(w)), Mistake::OtherOrder);
    add("CollectionMovedLabel", Collection, collect(collection[0], W + "=" + collection[1]),
        Mistake::LeftSideRepeated);
    add("CollectionTrailingBlank", Collection, collect(collection[0], collection[1] + " "),
        Mistake::Blanks);

    // The reduction line.
    add("ReductionCoefficientSign", Reduction, {decimalText(-r), decimalText(c)}, Mistake::SignError);
    add("ReductionConstantSign", Reduction, {decimalText(r), decimalText(-c)}, Mistake::SignError);
    // If c + 1 equalled w or -q*K, the field would hold one of the two terms alone, which reads as
    // something other than a slip of one.
    if (c + 1 != w && c + 1 != -q * K)
        add("ReductionConstantSlip", Reduction, {decimalText(r), decimalText(c + 1)},
            Mistake::ArithmeticSlip);
    // The previous line's "10-14" is copied instead of being worked out to -4.
    add("ReductionSumLeft", Reduction, {decimalText(r), collection[1]}, Mistake::NotReduced);
    add("ReductionLetter", Reduction, {decimalText(r) + W, decimalText(c)}, Mistake::LeftSideRepeated);
    add("ReductionLabel", Reduction, {decimalText(r), W + "=" + decimalText(c)},
        Mistake::LeftSideRepeated);

    // The division line, where there is one.
    if (divisionLineNeeded(state)) {
        const std::string division = one(Division);
        add("DivisionSlash", Division, {replaced(division, ":", "/")}, Mistake::DivisionSlash);
        // Divisor and dividend change places, and the parentheses follow the new divisor:
        // "-2:(-4)" for "-4:(-2)".
        add("DivisionSwapped", Division, {decimalText(r) + ":" + divisorText(c)},
            Mistake::DivisionSwapped);
        // This is integer division, so it gives the value of the unknown only when r divides c
        // exactly, as in -4 / -2 = 2, and r must not be 0.
        add("DivisionComputed", Division, {decimalText(c / r)}, Mistake::AlreadyComputed);
        add("DivisionLabel", Division, {W + "=" + division}, Mistake::LeftSideRepeated);
        add("DivisionBlanks", Division, {replaced(division, ":", " : ")}, Mistake::Blanks);
        add("DivisionDividendSign", Division, {decimalText(-c) + ":" + divisorText(r)},
            Mistake::SignError);
        // Only a negative divisor has parentheses to leave out: "-4:-2".
        if (r < 0)
            add("DivisionBareDivisor", Division, {decimalText(c) + ":" + decimalText(r)},
                Mistake::DivisorWithoutParentheses);
        add("DivisionObelus", Division, {replaced(division, ":", "÷")}, Mistake::DivisionSign);
        if (division.find('-') != std::string::npos)
            add("DivisionTypographicMinus", Division, {typographic(division)},
                Mistake::TypographicMinus);
    }

    // The values.
    add("FirstValueSign", FirstValue, {decimalText(-remaining)}, Mistake::SignError);
    // With equal values the text would be the right answer, and with opposite ones it would be the
    // sign error added just above.
    if (expressed != remaining && expressed != -remaining)
        add("FirstValueOtherUnknown", FirstValue, {decimalText(expressed)},
            Mistake::OtherUnknownValue);
    // The quotient is left as a division in the field that asks for its value.
    add("FirstValueDivision", FirstValue, {formatDivision(state)}, Mistake::NotReduced);
    add("FirstValueLabel", FirstValue, {W + "=" + decimalText(remaining)}, Mistake::LeftSideRepeated);
    // The value plus one must not happen to be the other unknown's value or the opposite one: 2 +
    // 1 = 3 is neither 1 nor -2.
    if (remaining + 1 != expressed && remaining + 1 != -remaining)
        add("FirstValueSlip", FirstValue, {decimalText(remaining + 1)}, Mistake::ArithmeticSlip);
    if (divisionLineNeeded(state))
        add("FirstValueDivisionSwapped", FirstValue, {decimalText(r) + ":" + divisorText(c)},
            Mistake::DivisionSwapped);

    // The decimal mark is the comma, as in French writing: "2,0" has the right value in a form
    // that is not wanted.
    add("FirstValueDecimal", FirstValue, {decimalText(remaining) + ",0"}, Mistake::DecimalWritten);
    // Here the expected mistake is NotReduced, while the same sign on the division line expects
    // DivisionSign: in a value field, a division of any form is still to be worked out.
    add("FirstValueObelus", FirstValue, {decimalText(c) + "÷" + divisorText(r)}, Mistake::NotReduced);
    if (remaining < 0)
        add("FirstValueTypographicMinus", FirstValue, {typographic(decimalText(remaining))},
            Mistake::TypographicMinus);

    // The entries below use the stem as the expression up to its last letter: "7-3" for "x=7-3y",
    // to be followed by the value put in place of y.
    const std::string stem = expressionStem(isolation);
    const std::string factor = formatFactor(static_cast<std::int16_t>(remaining));
    // The pupil writes the multiplication as well, "7-3×2", where only the part before it is asked
    // for.
    add("StemWhole", BackSubstitution, {stem + "×" + factor}, Mistake::StemWrittenWhole);
    add("StemWholeStar", BackSubstitution, {stem + "*" + decimalText(remaining)},
        Mistake::StemWrittenWhole);
    // The sign in question is the one in front of the constant: a leading minus is cut off, or one
    // is added, "-7-3" for "7-3". With K = 0 the stem has no constant whose sign could be wrong.
    if (K != 0)
        add("StemConstantSign", BackSubstitution, {K < 0 ? stem.substr(1) : "-" + stem},
            Mistake::SignError);
    // A unit coefficient is normally not written, so adding the 1 is a matter of form and does not
    // change the value.
    if (isUnit(M))
        add("StemUnitCoefficient", BackSubstitution, {stem + "1"}, Mistake::StemWithUnitCoefficient);
    add("StemLabel", BackSubstitution, {V + "=" + stem}, Mistake::LeftSideRepeated);
    add("StemLetter", BackSubstitution, {stem + W}, Mistake::LeftSideRepeated);
    add("StemBlanks", BackSubstitution, {" " + stem}, Mistake::Blanks);

    add("SecondValueSign", SecondValue, {decimalText(-expressed)}, Mistake::SignError);
    if (remaining != expressed && remaining != -expressed)
        add("SecondValueOtherUnknown", SecondValue, {decimalText(remaining)},
            Mistake::OtherUnknownValue);
    // The whole computation, "7-3×2", is entered where its result 1 is expected.
    add("SecondValueLeftToCompute", SecondValue,
        {decimalText(K) + signedNumber(M) + "×" + formatFactor(static_cast<std::int16_t>(remaining))},
        Mistake::NotReduced);
    add("SecondValueLabel", SecondValue, {V + "=" + decimalText(expressed)}, Mistake::LeftSideRepeated);
    if (expressed + 1 != remaining && expressed + 1 != -expressed)
        add("SecondValueSlip", SecondValue, {decimalText(expressed + 1)}, Mistake::ArithmeticSlip);

    {
        // The product is taken with the wrong sign: 7 + 6 = 13 instead of 7 - 6 = 1. A zero
        // product would give the right value. The result may also be the opposite of the right
        // value, as it is when K = 0, or the other unknown's value; those cases belong to other
        // mistakes and are left out.
        const int slipped = K - M * remaining;
        if (M * remaining != 0 && slipped != -expressed && slipped != remaining)
            add("SecondValueProductSign", SecondValue, {decimalText(slipped)}, Mistake::ProductSignSlip);
    }
    add("SecondValueDecimal", SecondValue, {decimalText(expressed) + ",0"}, Mistake::DecimalWritten);

    // The solution pair.
    const std::string x = decimalText(state.solx);
    const std::string y = decimalText(state.soly);
    // A pair of two equal values reads the same reversed.
    if (state.solx != state.soly)
        add("PairReversed", SolutionPair, {"(" + y + ";" + x + ")"}, Mistake::PairReversed);
    add("PairComma", SolutionPair, {"(" + x + "," + y + ")"}, Mistake::PairSeparator);
    add("PairNoParentheses", SolutionPair, {x + ";" + y}, Mistake::PairWithoutParentheses);
    add("PairBlanks", SolutionPair, {"( " + x + " ; " + y + " )"}, Mistake::Blanks);
    add("PairLetters", SolutionPair, {"(x=" + x + ";y=" + y + ")"}, Mistake::LeftSideRepeated);
    add("PairSign", SolutionPair, {"(" + decimalText(-state.solx) + ";" + y + ")"},
            Mistake::SignError);
    // With opposite values, changing both signs is the same as swapping them: (2;-2) becomes
    // (-2;2), which is the reversed pair. A zero has no sign to change, so only one sign would
    // really differ.
    if (state.solx != 0 && state.soly != 0 && state.soly != -state.solx)
        add("PairBothSigns", SolutionPair,
            {"(" + decimalText(-state.solx) + ";" + decimalText(-state.soly) + ")"}, Mistake::SignError);
    // With 0 in second place the changed sign would give the right pair.
    if (state.soly != 0)
        add("PairSecondSign", SolutionPair, {"(" + x + ";" + decimalText(-state.soly) + ")"},
            Mistake::SignError);
    // Both values are right, but they come as two equations joined by the French "et": "x=1 et
    // y=2".
    add("PairAsEquations", SolutionPair, {"x=" + x + " et y=" + y}, Mistake::PairAsEquations);
    add("PairEquationsYFirst", SolutionPair, {"y=" + y + ";x=" + x}, Mistake::PairAsEquations);
    // The pair is right inside, wrapped as a solution set: "S={(1;2)}".
    add("PairSolutionSet", SolutionPair, {"S={(" + x + ";" + y + ")}"}, Mistake::SolutionSetWritten);
    add("PairBraces", SolutionPair, {"{" + x + ";" + y + "}"}, Mistake::PairInBraces);
    if (state.solx < 0 || state.soly < 0)
        add("PairTypographicMinus", SolutionPair, {typographic("(" + x + ";" + y + ")")},
            Mistake::TypographicMinus);
    // The first value stays right and the second is one too high: (1;3) for (1;2).
    add("PairSlip", SolutionPair, {"(" + x + ";" + decimalText(state.soly + 1) + ")"},
        Mistake::ArithmeticSlip);
    return s;
}

// A close line where an explanation would be false: the mistake must not be
// found there, nor, where given, the words.
struct NearMiss {
    // Not owned either; a string literal is expected here as well.
    const char *name;
    CorrectionStep line;
    std::vector<std::string> fields;
    // Unknown stands here when the wording alone is under test.
    Mistake notThis;
    // Part of an explanation, in French, that must not appear; left empty when only the mistake
    // matters.
    std::string notTheseWords;
};

// For each explanation that could be tempted, a refused line of the system
// where what it says is not true, built from its numbers.
inline std::vector<NearMiss> nearMissesOf(const ExerciseState &system, Choice choice)
{
    // The same preparation as in slipsOf: a copy with the choice set, then both expectedFields
    // calls before the derived numbers are read.
    ExerciseState state = system;
    state.isoy = choice.isoy;
    const ChoiceArguments a = argumentsByChoice(state, choice.equation);
    const Correction correction = workedCorrection(system, choice);
    expectedFields(state, choice, CorrectionStep::Isolation, {});
    expectedFields(state, choice, CorrectionStep::Collection, {});
    const int K = state.exprcst;
    const int M = state.exprcoef;
    const int q = a.q;
    const int w = a.w;
    const int remaining = remainingUnknownValue(state);
    const int expressed = expressedUnknownValue(state);
    const std::string V = choice.isoy ? "y" : "x";
    const std::string W = choice.isoy ? "x" : "y";
    // Indexed by step as in slipsOf, with the same limit of ten.
    std::vector<std::string> right[10];
    for (const CorrectionLine &line : correction.lines)
        right[static_cast<int>(line.step)] = line.fields;
    const auto one = [&](CorrectionStep step) { return right[static_cast<int>(step)][0]; };
    const std::string isolation = one(CorrectionStep::Isolation);
    const std::string expression = isolation.substr(2);
    const std::string expansion = one(CorrectionStep::Expansion);
    const std::string expandedLeft = expansion.substr(0, expansion.find('='));
    const std::string x = decimalText(state.solx);
    const std::string y = decimalText(state.soly);
    // A wrong line is never told it is right.
    const std::string right_ = "juste ;";

    std::vector<NearMiss> n;
    // The words are optional; an entry without them rules out the mistake only.
    const auto add = [&](const char *name, CorrectionStep line, std::vector<std::string> fields,
                         Mistake notThis, std::string words = {}) {
        n.push_back({name, line, std::move(fields), notThis, std::move(words)});
    };
    using enum CorrectionStep;
    // -x alone, but the equality false.
    if (K != 0) {
        // Only the left side is negated, "-x=7-3y", where the true opposite is "-x=-7+3y". Telling
        // the pupil that the opposite of x was rightly found would be false.
        add("FalseOpposite", Isolation, {"-" + V + "=" + decimalText(K) + joinedForm(M) + W},
            Mistake::OppositeIsolated, right_);
        // The line has a superfluous "=" at its end, but the constant's sign is wrong too:
        // "x=-7-3y=". An explanation that speaks only of the "=" would pass over the real error.
        add("WrongWithTrailingEquals", Isolation, {V + "=" + decimalText(-K) + joinedForm(M) + W + "="},
            Mistake::TrailingEquals, right_);
        add("WrongWithTypographicMinus", Isolation,
            {typographic(V + "=" + decimalText(-K) + joinedForm(M) + W)}, Mistake::TypographicMinus,
            right_);
    }
    // The blanks stand around the equals sign, so an explanation that places them at the end ("à
    // la fin") would be false.
    add("BlanksInside", Isolation, {V + " = " + expression}, Mistake::Unknown, "à la fin");
    add("BlankAtTheEnd", Isolation, {isolation + " "}, Mistake::Unknown, "de trop");
    // Every term on the left: the zero is the side, not a useless zero.
    if (w != 0)
        add("ExpansionAllOnLeft", Expansion, {expandedLeft + signedNumber(-w) + "=0"},
            Mistake::RedundantWriting, "zéro");
    // The constant on the right miscopied otherwise than by its sign.
    add("ConstantMiscopied", Expansion, {expandedLeft + "=" + decimalText(oneDigitChanged(w))},
        Mistake::OtherConstantSignChanged);
    // The term the parenthesis leaves alone miscopied: no product is wrong.
    {
        // The term outside the parenthesis changes from 4 to 5, giving "14-6y+5y=10".
        const int untouchedChanged = oneDigitChanged(choice.isoy ? a.u : a.v);
        // Both products are written correctly, with a leading sign only when the x term comes
        // before them, so that the single fault of the line lies outside them.
        const std::string products = choice.isoy ? signedNumber(q * K) + signedNumber(q * M) + W
                                                 : decimalText(q * K) + signedNumber(q * M) + W;
        const std::string text =
            choice.isoy ? leadingForm(untouchedChanged) + "x" + products + "=" + decimalText(w)
                        : products + joinedForm(untouchedChanged) + "y=" + decimalText(w);
        add("UntouchedTermMiscopied", Expansion, {text}, Mistake::ProductSlip);
    }
    // "2,5" looks like a decimal writing of the right value, as "2,0" is, but it is another
    // number.
    add("FirstValueDecimal", FirstValue, {decimalText(remaining) + ",5"}, Mistake::DecimalWritten, right_);
    if (divisionLineNeeded(state))
        add("ObelusWithWrongSign", Division,
            {decimalText(state.redcst) + "÷" + divisorText(-state.redcoef)}, Mistake::DivisionSign, right_);
    // After a unit coefficient a "1" changes nothing, but a "2" changes the expression, so the
    // remark about an unneeded 1 must not be made.
    if (isUnit(M))
        add("StemWithTwo", BackSubstitution, {expressionStem(isolation) + "2"},
            Mistake::StemWithUnitCoefficient, right_);
    // The wrong sign of the product would give 13; this is 14, one beside it, so that explanation
    // no longer accounts for the number.
    add("SecondValueBesideTheSlip", SecondValue, {decimalText(K - M * remaining + 1)},
        Mistake::ProductSignSlip);
    // One value alone has the wrong sign, (-1;2), so words about both values ("Les deux valeurs")
    // would be false.
    if (state.solx != 0)
        add("PairOneSign", SolutionPair, {"(" + decimalText(-state.solx) + ";" + y + ")"},
            Mistake::Unknown, "Les deux valeurs");
    // The reverse case: both signs are wrong, (-1;-2), so a sentence about a single value ("La
    // valeur de") would not tell the whole error. The conditions are those of PairBothSigns.
    if (state.solx != 0 && state.soly != 0 && state.soly != -state.solx)
        add("PairTwoSigns", SolutionPair,
            {"(" + decimalText(-state.solx) + ";" + decimalText(-state.soly) + ")"}, Mistake::Unknown,
            "La valeur de");
    // The form is that of two equations, but y is one too high: "x=1 et y=3". The form must not be
    // given as the only fault.
    add("PairEquationsWrong", SolutionPair, {"x=" + x + " et y=" + decimalText(state.soly + 1)},
        Mistake::PairAsEquations, right_);
    // The same idea in set notation, with x one too high: "S={(2;2)}".
    add("PairSetWrong", SolutionPair, {"S={(" + decimalText(state.solx + 1) + ";" + y + ")}"},
        Mistake::SolutionSetWritten, right_);
    (void)expressed;
    return n;
}

} // namespace trevane::slips
