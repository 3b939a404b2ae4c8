// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The slips a pupil's line can show, each with one stable ASCII identifier
// (for the command line, the page's data attributes and the LMS's
// interaction ids) and one short French name (for « Mon bilan » and the
// teacher's tallies), whichever mode it was made in.
#pragma once

#include <optional>
#include <string_view>

namespace trevane {

// The broad kind of a refused line.
enum class MistakeKind {
    Presentation, // the right line, written another way (blanks, "*", "/", "X", "−", ...)
    OtherForm,    // mathematically the same line, in another order or not reduced
    Slip,         // a classic slip of the method
    Unknown,      // anything else: no explanation
};

// The precise mistake; each but Unknown has its own explanation.
enum class Mistake {
    Unknown,
    // Presentation.
    Blanks,
    ProductSign,
    DivisionSlash,
    UpperCaseUnknown,
    PairSeparator,
    PairWithoutParentheses,
    DivisorWithoutParentheses,
    LeftSideRepeated,
    TypographicMinus,      // "−" or "–" for "-"
    TrailingEquals,        // "x=-57-14y="
    DecimalWritten,        // "-5,0"
    DivisionSign,          // "750÷(-150)"
    PairAsEquations,       // "x=13 et y=-5"
    SolutionSetWritten,    // "S={(13;-5)}"
    PairInBraces,          // "{13;-5}"
    StemWrittenWhole,      // the back-substitution with its product: "-57-14×(-5)"
    StemWithUnitCoefficient, // "-26-1" where the expression wrote "-26-y"
    RedundantWriting,      // "+-", a "+" in front, a useless zero
    // Another form of the right line.
    OtherOrder,
    NotReduced,
    AlreadyComputed, // a later line's form: the parentheses removed, the sum done too early
    // Slips of the method.
    ConstantSignKeptWhenIsolating,
    TermSignKeptWhenIsolating,
    SubstitutedIntoSameEquation,
    SubstitutedForOtherUnknown,
    ParenthesesMissing,
    OnlyFirstTermMultiplied,
    SignLostInExpansion,
    CollectedWithWrongSign,
    MovedConstantSignKept,
    DivisionSwapped,
    OtherUnknownValue,
    PairReversed,
    SignError,
    ArithmeticSlip,
    OppositeIsolated,         // "-x=57+14y": the opposite of the unknown isolated
    NotIsolated,              // "x+14y=-57": a true equality, the unknown not alone
    OtherConstantSignChanged, // the other equation's constant copied with the other sign
    ProductSlip,              // one product of the expansion miscalculated
    ProductSignSlip,          // the back-substitution's product with the wrong sign
    // What is typed, not a slip of the method (slips/typing.h).
    EmptyField,
    OnlyBlanks,
    FinalPeriod,
    PastedTwice,
    SquareBrackets,
    DoubleEquals,      // "=="
    LetterOForZero,    // "75o"
    AzertyDigits,      // "(&\";-()": the digits' keys without Shift
    OtherDash,         // "—", "‐" for "-"
    DotOperator,       // "⋅" for a product
    Emoji,
    KeyHeld,           // "yyyyyy"
    ByteOrderMark,
    ZeroWidthSpace,
    DirectionMark,
    CombiningAccent,
    WideCharacters,    // "３", "＋"
    ArabicIndicDigits, // "٣"
    // Presentation again.
    UnbalancedParentheses,       // "10(-57-14y-10y=180"
    SuperfluousParentheses,      // "x=(-57-14y)"
    UnitCoefficientWritten,      // "-1x+10(-38-19x)=193"
    NegativeFactorInParentheses, // "(-10)(328-20y)"
    LeftSideForgotten,           // "-57-14y" with no "x="
    // Slips again.
    LetterForgotten,             // "-570-140-10y=180"
    MultiplierLost,              // "(-57-14y)-10y=180"
    RightSideMultiplied,         // "-570-140y-10y=1800"
    TermDropped,                 // a term gone: one of the two terms in y only
    CoefficientsMultiplied,      // 972 for -18 and -54
    DivisionForgotten,           // the right-hand number for the value
    MultipliedInsteadOfDivided,
    DivisionByOtherCoefficient,
    SumBeforeProduct,            // (-57-14)×(-5)
    // Slips the free mode names.
    SubtractedInsteadOfDivided, // "-150y=750" gives "y=750+150"
    DivisorSignDropped,         // "-150y=750" gives "y=750:150"
    MinusOnFirstTermOnly,       // "-(3-y)" gives "-3-y"
    OneSideMultiplied,          // "2x+y=3" gives "4x+2y=3"
    CombinationSignKept,        // the equations subtracted, one term added instead
    RightSideNotMultiplied,     // "10L1" without its right-hand side
    MinusOfUnknownDropped,      // "-x=57+14y" gives "x=57+14y"
    EquivalentEquations,        // a system line whose two equations say the same
    IdentityInSystem,           // a system line with "0=0" for one equation
    ValueNotFound,              // the pair's value not the one found above
};

inline constexpr int mistakeCount = static_cast<int>(Mistake::ValueNotFound) + 1;

// Slips of one family are told together in « Mon bilan » (every sign slip
// under « Les signes »), in the order of the method's lines.
enum class MistakeFamily {
    Isolation,
    Substitution,
    Expansion,
    Signs,
    Calculation,
    Values,
    OtherForm,
    Writing,
};

MistakeKind kindOf(Mistake mistake) noexcept;

// The slip's family; none for a slip that stands alone (Unknown).
std::optional<MistakeFamily> familyOf(Mistake mistake) noexcept;

// « Les signes »: UTF-8, no final period.
const char *familyName(MistakeFamily family) noexcept;

// A short French name of the mistake, for a teacher's tally: « Le signe d'un
// terme qui change de côté ». UTF-8, no final period.
const char *mistakeName(Mistake mistake) noexcept;

// Lower-case ASCII letters, digits and "-", never changed once published:
// LMS records and reports name the slip by it (« signe-transpose »).
const char *mistakeId(Mistake mistake) noexcept;
std::optional<Mistake> mistakeFromId(std::string_view id) noexcept;

} // namespace trevane
