// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The table of slips: kind, identifier and name, one row each.
#include "slips/mistake.h"

#include <array>

namespace trevane {

namespace {

// Keeps one constant table that gives a mistake its kind, its identifier, its French name and
// sometimes its family, and answers lookups on it. Lookups from a mistake index the table directly
// with the enumeration value, while the lookup from an identifier scans the rows in order. Direct
// indexing is sound only if the rows follow the enumeration, so a check made at compile time
// refuses the build otherwise; a second one refuses a family whose rows differ in kind. Nothing
// here changes at run time, so the functions need no order of calls and share no mutable state.
struct MistakeRow {
    // Repeats the row's own index as an enumeration value. Lookups by mistake never read it; it is
    // there for rowsInOrder() to compare with the position, and for mistakeFromId() to return.
    Mistake mistake;
    // Must agree with every other row of the same family, or familiesOfOneKind() stops the build.
    // The reverse is free: the kind Slip is spread over several families, such as Signs and
    // Calculation.
    MistakeKind kind;
    // The key mistakeFromId() searches for, in plain ASCII with hyphens, unlike the name. Once an
    // identifier is changed here, a text that holds the former one no longer finds its mistake.
    const char *id;
    // French wording with accents, which no lookup here compares, so it can be reworded without
    // changing how a mistake is found.
    const char *name;
    // Last, so that a row written without it stands alone in the report.
    std::optional<MistakeFamily> family = std::nullopt;
};

using enum MistakeFamily;

// In the order of the enumeration, so that a mistake is its row's index.
constexpr std::array<MistakeRow, mistakeCount> mistakeRows{{
    {Mistake::Unknown, MistakeKind::Unknown, "inconnu", "Une erreur sans explication"},
    {Mistake::Blanks, MistakeKind::Presentation, "espaces", "Des espaces en trop", Writing},
    {Mistake::ProductSign, MistakeKind::Presentation, "signe-multiplication", "Un signe de multiplication en trop", Writing},
    {Mistake::DivisionSlash, MistakeKind::Presentation, "barre-division", "La division écrite avec \u00AB\u00A0/\u00A0\u00BB", Writing},
    {Mistake::UpperCaseUnknown, MistakeKind::Presentation, "majuscules", "Les inconnues en majuscules", Writing},
    {Mistake::PairSeparator, MistakeKind::Presentation, "separateur-couple", "Les deux valeurs du couple mal séparées", Writing},
    {Mistake::PairWithoutParentheses, MistakeKind::Presentation, "couple-sans-parentheses", "Le couple sans parenthèses", Writing},
    {Mistake::DivisorWithoutParentheses, MistakeKind::Presentation, "diviseur-sans-parentheses", "Un diviseur négatif sans parenthèses", Writing},
    {Mistake::LeftSideRepeated, MistakeKind::Presentation, "membre-recopie", "Ce qui est déjà écrit, écrit de nouveau", Writing},
    {Mistake::TypographicMinus, MistakeKind::Presentation, "moins-typographique", "Un signe moins qui n'est pas le tiret du clavier", Writing},
    {Mistake::TrailingEquals, MistakeKind::Presentation, "egal-final", "Un signe = de trop à la fin", Writing},
    {Mistake::DecimalWritten, MistakeKind::Presentation, "entier-decimal", "Un nombre entier écrit avec une virgule", Writing},
    {Mistake::DivisionSign, MistakeKind::Presentation, "signe-division", "La division écrite avec \u00AB\u00A0÷\u00A0\u00BB", Writing},
    {Mistake::PairAsEquations, MistakeKind::Presentation, "couple-en-egalites", "La solution écrite en deux égalités", Writing},
    {Mistake::SolutionSetWritten, MistakeKind::Presentation, "ensemble-solution", "La solution écrite avec \u00AB\u00A0S=\u00A0\u00BB ou des accolades", Writing},
    {Mistake::PairInBraces, MistakeKind::Presentation, "couple-accolades", "Le couple entre accolades", Writing},
    {Mistake::StemWrittenWhole, MistakeKind::Presentation, "produit-recopie", "Le produit recopié dans la case du début de l'expression", Writing},
    {Mistake::StemWithUnitCoefficient, MistakeKind::Presentation, "coefficient-un", "Le coefficient 1 écrit dans le début de l'expression", Writing},
    {Mistake::RedundantWriting, MistakeKind::Presentation, "ecriture-inutile", "Des signes ou des zéros inutiles", Writing},
    {Mistake::OtherOrder, MistakeKind::OtherForm, "autre-ordre", "Les termes dans un autre ordre", OtherForm},
    {Mistake::NotReduced, MistakeKind::OtherForm, "calcul-pas-fini", "Un calcul pas terminé", OtherForm},
    {Mistake::AlreadyComputed, MistakeKind::OtherForm, "calcul-trop-tot", "Un calcul fait trop tôt", OtherForm},
    {Mistake::ConstantSignKeptWhenIsolating, MistakeKind::Slip, "signe-nombre-isole", "Le signe du nombre en isolant l'inconnue", Signs},
    {Mistake::TermSignKeptWhenIsolating, MistakeKind::Slip, "signe-transpose", "Le signe d'un terme qui change de côté", Signs},
    {Mistake::SubstitutedIntoSameEquation, MistakeKind::Slip, "meme-equation", "L'expression remplacée dans sa propre équation", Substitution},
    {Mistake::SubstitutedForOtherUnknown, MistakeKind::Slip, "mauvaise-inconnue", "L'expression mise à la place de l'autre inconnue", Substitution},
    {Mistake::ParenthesesMissing, MistakeKind::Slip, "parentheses-oubliees", "Les parenthèses oubliées", Substitution},
    {Mistake::OnlyFirstTermMultiplied, MistakeKind::Slip, "premier-terme-seul", "Un seul terme de la parenthèse multiplié", Expansion},
    {Mistake::SignLostInExpansion, MistakeKind::Slip, "signe-developpement", "Un signe perdu en supprimant les parenthèses", Signs},
    {Mistake::CollectedWithWrongSign, MistakeKind::Slip, "signe-regroupement", "Un signe oublié en regroupant les termes", Signs},
    {Mistake::MovedConstantSignKept, MistakeKind::Slip, "signe-constante", "Le signe d'un nombre qui change de côté", Signs},
    {Mistake::DivisionSwapped, MistakeKind::Slip, "division-inversee", "La division à l'envers", Calculation},
    {Mistake::OtherUnknownValue, MistakeKind::Slip, "autre-valeur", "La valeur de l'autre inconnue", Values},
    {Mistake::PairReversed, MistakeKind::Slip, "couple-inverse", "Les deux valeurs du couple inversées", Values},
    {Mistake::SignError, MistakeKind::Slip, "signe-contraire", "Un nombre écrit avec le signe contraire", Signs},
    {Mistake::ArithmeticSlip, MistakeKind::Slip, "erreur-calcul", "Une erreur de calcul", Calculation},
    {Mistake::OppositeIsolated, MistakeKind::Slip, "oppose-isole", "L'opposé de l'inconnue isolé", Isolation},
    {Mistake::NotIsolated, MistakeKind::Slip, "pas-isolee", "L'inconnue pas isolée", Isolation},
    {Mistake::OtherConstantSignChanged, MistakeKind::Slip, "signe-autre-equation", "Le signe du nombre de l'autre équation changé", Signs},
    {Mistake::ProductSlip, MistakeKind::Slip, "produit-faux", "Un produit mal calculé en supprimant les parenthèses", Expansion},
    {Mistake::ProductSignSlip, MistakeKind::Slip, "regle-des-signes", "La règle des signes dans un produit", Signs},
    {Mistake::EmptyField, MistakeKind::Presentation, "case-vide", "Une case vide", Writing},
    {Mistake::OnlyBlanks, MistakeKind::Presentation, "que-des-espaces", "Une case qui ne contient que des espaces", Writing},
    {Mistake::FinalPeriod, MistakeKind::Presentation, "point-final", "Un point à la fin de la réponse", Writing},
    {Mistake::PastedTwice, MistakeKind::Presentation, "reponse-en-double", "La réponse écrite deux fois de suite", Writing},
    {Mistake::SquareBrackets, MistakeKind::Presentation, "crochets", "Des crochets à la place des parenthèses", Writing},
    {Mistake::DoubleEquals, MistakeKind::Presentation, "double-egal", "Le signe = tapé deux fois", Writing},
    {Mistake::LetterOForZero, MistakeKind::Presentation, "lettre-o", "La lettre o à la place du chiffre 0", Writing},
    {Mistake::AzertyDigits, MistakeKind::Presentation, "chiffres-sans-maj", "Des chiffres tapés sans la touche Maj", Writing},
    {Mistake::OtherDash, MistakeKind::Presentation, "autre-tiret", "Un autre tiret à la place du signe moins", Writing},
    {Mistake::DotOperator, MistakeKind::Presentation, "point-multiplication", "Le point \u00AB\u00A0\u22C5\u00A0\u00BB d'un document pour multiplier", Writing},
    {Mistake::Emoji, MistakeKind::Presentation, "emoji", "Un émoji dans la case", Writing},
    {Mistake::KeyHeld, MistakeKind::Presentation, "touche-enfoncee", "Une touche restée enfoncée", Writing},
    {Mistake::ByteOrderMark, MistakeKind::Presentation, "marque-ordre-octets", "Un caractère invisible en tête d'un texte collé", Writing},
    {Mistake::ZeroWidthSpace, MistakeKind::Presentation, "espace-invisible", "Un espace invisible d'un texte collé", Writing},
    {Mistake::DirectionMark, MistakeKind::Presentation, "marque-sens-ecriture", "Une marque invisible de sens d'écriture", Writing},
    {Mistake::CombiningAccent, MistakeKind::Presentation, "accent-colle", "Un accent collé sur un caractère", Writing},
    {Mistake::WideCharacters, MistakeKind::Presentation, "pleine-chasse", "Des chiffres ou des signes en pleine chasse", Writing},
    {Mistake::ArabicIndicDigits, MistakeKind::Presentation, "chiffres-arabes-orientaux", "Des chiffres arabes orientaux", Writing},
    {Mistake::UnbalancedParentheses, MistakeKind::Presentation, "parenthese-pas-fermee", "Une parenthèse ouverte sans être refermée", Writing},
    {Mistake::SuperfluousParentheses, MistakeKind::Presentation, "parentheses-inutiles", "Des parenthèses inutiles", Writing},
    {Mistake::UnitCoefficientWritten, MistakeKind::Presentation, "coefficient-un-ecrit", "Le coefficient 1 écrit devant une lettre ou une parenthèse", Writing},
    {Mistake::NegativeFactorInParentheses, MistakeKind::Presentation, "facteur-entre-parentheses", "Un nombre négatif entre parenthèses devant une parenthèse", Writing},
    {Mistake::LeftSideForgotten, MistakeKind::Presentation, "debut-oublie", "Le début \u00AB\u00A0x=\u00A0\u00BB ou \u00AB\u00A0y=\u00A0\u00BB oublié", Writing},
    {Mistake::LetterForgotten, MistakeKind::Slip, "lettre-oubliee", "La lettre d'un terme oubliée", Expansion},
    {Mistake::MultiplierLost, MistakeKind::Slip, "facteur-oublie", "Le nombre devant la parenthèse oublié", Expansion},
    {Mistake::RightSideMultiplied, MistakeKind::Slip, "droite-multipliee", "Le nombre de droite multiplié lui aussi", Expansion},
    {Mistake::TermDropped, MistakeKind::Slip, "terme-oublie", "Un terme oublié ou enlevé d'un seul côté", Isolation},
    {Mistake::CoefficientsMultiplied, MistakeKind::Slip, "coefficients-multiplies", "Les coefficients multipliés au lieu d'être ajoutés", Calculation},
    {Mistake::DivisionForgotten, MistakeKind::Slip, "division-oubliee", "La division par le coefficient oubliée", Calculation},
    {Mistake::MultipliedInsteadOfDivided, MistakeKind::Slip, "multiplication-au-lieu-de-division", "Une multiplication à la place d'une division", Calculation},
    {Mistake::DivisionByOtherCoefficient, MistakeKind::Slip, "division-autre-coefficient", "La division par un autre coefficient", Calculation},
    {Mistake::SumBeforeProduct, MistakeKind::Slip, "somme-avant-produit", "La somme faite avant le produit", Calculation},
    {Mistake::SubtractedInsteadOfDivided, MistakeKind::Slip, "soustraction-au-lieu-de-division", "Une soustraction à la place d'une division", Calculation},
    {Mistake::DivisorSignDropped, MistakeKind::Slip, "signe-diviseur", "Le signe d'un diviseur négatif oublié", Signs},
    {Mistake::MinusOnFirstTermOnly, MistakeKind::Slip, "moins-premier-terme", "Le signe moins devant une parenthèse appliqué au premier terme seulement", Signs},
    {Mistake::OneSideMultiplied, MistakeKind::Slip, "un-seul-membre", "Une équation multipliée d'un seul côté"},
    {Mistake::CombinationSignKept, MistakeKind::Slip, "combinaison-signe", "Un signe pas changé en retranchant deux équations", Signs},
    {Mistake::RightSideNotMultiplied, MistakeKind::Slip, "second-membre-oublie", "Une équation multipliée sans son second membre"},
    {Mistake::MinusOfUnknownDropped, MistakeKind::Slip, "signe-inconnue-oublie", "Le signe moins devant l'inconnue oublié", Signs},
    {Mistake::EquivalentEquations, MistakeKind::Slip, "equations-equivalentes", "Deux équations qui disent la même chose"},
    {Mistake::IdentityInSystem, MistakeKind::Slip, "egalite-toujours-vraie", "Une égalité toujours vraie à la place d'une équation"},
    {Mistake::ValueNotFound, MistakeKind::Slip, "valeur-non-trouvee", "Une valeur du couple qui n'est pas celle trouvée"},
}};

// Compares each row's mistake with its position, at compile time. With the rows of Blanks (1) and
// ProductSign (2) exchanged, index 1 would hold the value 2 and the result would be false; without
// this check, row() would then hand out the name of one for the other.
constexpr bool rowsInOrder()
{
    // The bound is the array's declared size, so rows left out at the end are visited too. The
    // language fills them with zeros, which gives them the mistake of value 0; that differs from
    // their index, so a forgotten row is caught as surely as a misplaced one.
    for (int i = 0; i < mistakeCount; ++i)
        if (static_cast<int>(mistakeRows[static_cast<std::size_t>(i)].mistake) != i)
            return false;
    return true;
}
// A new mistake therefore needs its row at the very place it has in the enumeration, and a
// mistakeCount that counts it.
static_assert(rowsInOrder());

// The report orders a family by its slips' kind: one kind a family.
constexpr bool familiesOfOneKind()
{
    // Compares every row with every row, itself included, which is harmless since a row has its
    // own kind. The test on a.family comes first because two empty optionals compare equal:
    // without it, Unknown and OneSideMultiplied, both without a family but of kinds Unknown and
    // Slip, would make the check fail.
    for (const MistakeRow &a : mistakeRows)
        for (const MistakeRow &b : mistakeRows)
            if (a.family && a.family == b.family && a.kind != b.kind)
                return false;
    return true;
}
// Giving the family Writing to a row of kind Slip, for example, stops the build here, because the
// other Writing rows are of kind Presentation.
static_assert(familiesOfOneKind());

// The one place where a mistake becomes an index; kindOf(), familyOf(), mistakeName() and
// mistakeId() all go through it. The reference is to the constant table, so it stays valid for the
// whole program.
const MistakeRow &row(Mistake mistake) noexcept
{
    // No bounds check is made: the argument must be one of the enumeration's mistakes, with a
    // value from 0 to mistakeCount - 1. A number read from elsewhere has to be checked before it
    // is cast to Mistake.
    return mistakeRows[static_cast<std::size_t>(mistake)];
}

} // namespace

MistakeKind kindOf(Mistake mistake) noexcept
{
    return row(mistake).kind;
}

// Empty for a row written without a family, such as Unknown, OneSideMultiplied or ValueNotFound,
// so a caller must test the result before passing it to familyName().
std::optional<MistakeFamily> familyOf(Mistake mistake) noexcept
{
    return row(mistake).family;
}

// Headings are kept in a switch and not in the table, since a family is shared by many rows. The
// pointer returned is to a string literal, so the caller must not free it.
const char *familyName(MistakeFamily family) noexcept
{
    // There is no default case, so that a compiler warning about unhandled enumerators can point
    // here when a family is added.
    switch (family) {
    case Isolation:
        return "L'inconnue isolée";
    case Substitution:
        return "Le remplacement de l'inconnue";
    case Expansion:
        return "La suppression des parenthèses";
    case Signs:
        return "Les signes";
    case Calculation:
        return "Les calculs";
    case Values:
        return "Les valeurs trouvées";
    // This is the family's enumerator, brought in by the using declaration above; the kind of the
    // same name is always written MistakeKind::OtherForm in the table.
    case OtherForm:
        return "La ligne écrite sous une autre forme";
    case Writing:
        return "L'écriture des lignes";
    }
    // Reached only by a value that none of the cases names. It gives an empty text and not a null
    // pointer, so the result can still be read as a string.
    return "";
}

const char *mistakeName(Mistake mistake) noexcept
{
    return row(mistake).name;
}

// The inverse of mistakeFromId(): Blanks gives "espaces", and "espaces" gives Blanks again. That
// round trip holds as long as no two rows share an identifier.
const char *mistakeId(Mistake mistake) noexcept
{
    return row(mistake).id;
}

// The match is exact, on the whole text and its case: "signe" or "Espaces" finds nothing. The text
// need not end with a null character, since the view carries its own length.
std::optional<Mistake> mistakeFromId(std::string_view id) noexcept
{
    // The first match wins, so a new row needs an identifier of its own: a repeated one would
    // always lead to the earlier row. Each candidate's identifier is non-null because
    // rowsInOrder() rules out rows left unfilled.
    for (const MistakeRow &candidate : mistakeRows)
        if (id == candidate.id)
            return candidate.mistake;
    // An identifier absent from the table is not the same as Mistake::Unknown, which has a row and
    // is found under "inconnu"; a caller can tell the two apart.
    return std::nullopt;
}

} // namespace trevane
