// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The table of slips: kind, identifier and name, one row each.
#include "slips/mistake.h"

#include <array>

namespace trevane {

namespace {

struct MistakeRow {
    Mistake mistake;
    MistakeKind kind;
    const char *id;
    const char *name;
};

// In the order of the enumeration, so that a mistake is its row's index.
constexpr std::array<MistakeRow, mistakeCount> mistakeRows{{
    {Mistake::Unknown, MistakeKind::Unknown, "inconnu", "Une erreur sans explication"},
    {Mistake::Blanks, MistakeKind::Presentation, "espaces", "Des espaces en trop"},
    {Mistake::ProductSign, MistakeKind::Presentation, "signe-multiplication", "Un signe de multiplication en trop"},
    {Mistake::DivisionSlash, MistakeKind::Presentation, "barre-division", "La division écrite avec \u00AB\u00A0/\u00A0\u00BB"},
    {Mistake::UpperCaseUnknown, MistakeKind::Presentation, "majuscules", "Les inconnues en majuscules"},
    {Mistake::PairSeparator, MistakeKind::Presentation, "separateur-couple", "Les deux valeurs du couple mal séparées"},
    {Mistake::PairWithoutParentheses, MistakeKind::Presentation, "couple-sans-parentheses", "Le couple sans parenthèses"},
    {Mistake::DivisorWithoutParentheses, MistakeKind::Presentation, "diviseur-sans-parentheses", "Un diviseur négatif sans parenthèses"},
    {Mistake::LeftSideRepeated, MistakeKind::Presentation, "membre-recopie", "Ce qui est déjà écrit, écrit de nouveau"},
    {Mistake::TypographicMinus, MistakeKind::Presentation, "moins-typographique", "Un signe moins qui n'est pas le tiret du clavier"},
    {Mistake::TrailingEquals, MistakeKind::Presentation, "egal-final", "Un signe = de trop à la fin"},
    {Mistake::DecimalWritten, MistakeKind::Presentation, "entier-decimal", "Un nombre entier écrit avec une virgule"},
    {Mistake::DivisionSign, MistakeKind::Presentation, "signe-division", "La division écrite avec \u00AB\u00A0÷\u00A0\u00BB"},
    {Mistake::PairAsEquations, MistakeKind::Presentation, "couple-en-egalites", "La solution écrite en deux égalités"},
    {Mistake::SolutionSetWritten, MistakeKind::Presentation, "ensemble-solution", "La solution écrite avec \u00AB\u00A0S=\u00A0\u00BB ou des accolades"},
    {Mistake::PairInBraces, MistakeKind::Presentation, "couple-accolades", "Le couple entre accolades"},
    {Mistake::StemWrittenWhole, MistakeKind::Presentation, "produit-recopie", "Le produit recopié dans la case du début de l'expression"},
    {Mistake::StemWithUnitCoefficient, MistakeKind::Presentation, "coefficient-un", "Le coefficient 1 écrit dans le début de l'expression"},
    {Mistake::RedundantWriting, MistakeKind::Presentation, "ecriture-inutile", "Des signes ou des zéros inutiles"},
    {Mistake::OtherOrder, MistakeKind::OtherForm, "autre-ordre", "Les termes dans un autre ordre"},
    {Mistake::NotReduced, MistakeKind::OtherForm, "calcul-pas-fini", "Un calcul pas terminé"},
    {Mistake::AlreadyComputed, MistakeKind::OtherForm, "calcul-trop-tot", "Un calcul fait trop tôt"},
    {Mistake::ConstantSignKeptWhenIsolating, MistakeKind::Slip, "signe-nombre-isole", "Le signe du nombre en isolant l'inconnue"},
    {Mistake::TermSignKeptWhenIsolating, MistakeKind::Slip, "signe-transpose", "Le signe d'un terme qui change de côté"},
    {Mistake::SubstitutedIntoSameEquation, MistakeKind::Slip, "meme-equation", "L'expression remplacée dans sa propre équation"},
    {Mistake::SubstitutedForOtherUnknown, MistakeKind::Slip, "mauvaise-inconnue", "L'expression mise à la place de l'autre inconnue"},
    {Mistake::ParenthesesMissing, MistakeKind::Slip, "parentheses-oubliees", "Les parenthèses oubliées"},
    {Mistake::OnlyFirstTermMultiplied, MistakeKind::Slip, "premier-terme-seul", "Un seul terme de la parenthèse multiplié"},
    {Mistake::SignLostInExpansion, MistakeKind::Slip, "signe-developpement", "Un signe perdu en supprimant les parenthèses"},
    {Mistake::CollectedWithWrongSign, MistakeKind::Slip, "signe-regroupement", "Un signe oublié en regroupant les termes"},
    {Mistake::MovedConstantSignKept, MistakeKind::Slip, "signe-constante", "Le signe d'un nombre qui change de côté"},
    {Mistake::DivisionSwapped, MistakeKind::Slip, "division-inversee", "La division à l'envers"},
    {Mistake::OtherUnknownValue, MistakeKind::Slip, "autre-valeur", "La valeur de l'autre inconnue"},
    {Mistake::PairReversed, MistakeKind::Slip, "couple-inverse", "Les deux valeurs du couple inversées"},
    {Mistake::SignError, MistakeKind::Slip, "signe-contraire", "Un nombre écrit avec le signe contraire"},
    {Mistake::ArithmeticSlip, MistakeKind::Slip, "erreur-calcul", "Une erreur de calcul"},
    {Mistake::OppositeIsolated, MistakeKind::Slip, "oppose-isole", "L'opposé de l'inconnue isolé"},
    {Mistake::NotIsolated, MistakeKind::Slip, "pas-isolee", "L'inconnue pas isolée"},
    {Mistake::OtherConstantSignChanged, MistakeKind::Slip, "signe-autre-equation", "Le signe du nombre de l'autre équation changé"},
    {Mistake::ProductSlip, MistakeKind::Slip, "produit-faux", "Un produit mal calculé en supprimant les parenthèses"},
    {Mistake::ProductSignSlip, MistakeKind::Slip, "regle-des-signes", "La règle des signes dans un produit"},
    {Mistake::EmptyField, MistakeKind::Presentation, "case-vide", "Une case vide"},
    {Mistake::OnlyBlanks, MistakeKind::Presentation, "que-des-espaces", "Une case qui ne contient que des espaces"},
    {Mistake::FinalPeriod, MistakeKind::Presentation, "point-final", "Un point à la fin de la réponse"},
    {Mistake::PastedTwice, MistakeKind::Presentation, "reponse-en-double", "La réponse écrite deux fois de suite"},
    {Mistake::SquareBrackets, MistakeKind::Presentation, "crochets", "Des crochets à la place des parenthèses"},
    {Mistake::DoubleEquals, MistakeKind::Presentation, "double-egal", "Le signe = tapé deux fois"},
    {Mistake::LetterOForZero, MistakeKind::Presentation, "lettre-o", "La lettre o à la place du chiffre 0"},
    {Mistake::AzertyDigits, MistakeKind::Presentation, "chiffres-sans-maj", "Des chiffres tapés sans la touche Maj"},
    {Mistake::OtherDash, MistakeKind::Presentation, "autre-tiret", "Un autre tiret à la place du signe moins"},
    {Mistake::DotOperator, MistakeKind::Presentation, "point-multiplication", "Le point \u00AB\u00A0\u22C5\u00A0\u00BB d'un document pour multiplier"},
    {Mistake::Emoji, MistakeKind::Presentation, "emoji", "Un émoji dans la case"},
    {Mistake::KeyHeld, MistakeKind::Presentation, "touche-enfoncee", "Une touche restée enfoncée"},
    {Mistake::ByteOrderMark, MistakeKind::Presentation, "marque-ordre-octets", "Un caractère invisible en tête d'un texte collé"},
    {Mistake::ZeroWidthSpace, MistakeKind::Presentation, "espace-invisible", "Un espace invisible d'un texte collé"},
    {Mistake::DirectionMark, MistakeKind::Presentation, "marque-sens-ecriture", "Une marque invisible de sens d'écriture"},
    {Mistake::CombiningAccent, MistakeKind::Presentation, "accent-colle", "Un accent collé sur un caractère"},
    {Mistake::WideCharacters, MistakeKind::Presentation, "pleine-chasse", "Des chiffres ou des signes en pleine chasse"},
    {Mistake::ArabicIndicDigits, MistakeKind::Presentation, "chiffres-arabes-orientaux", "Des chiffres arabes orientaux"},
    {Mistake::UnbalancedParentheses, MistakeKind::Presentation, "parenthese-pas-fermee", "Une parenthèse ouverte sans être refermée"},
    {Mistake::SuperfluousParentheses, MistakeKind::Presentation, "parentheses-inutiles", "Des parenthèses inutiles"},
    {Mistake::UnitCoefficientWritten, MistakeKind::Presentation, "coefficient-un-ecrit", "Le coefficient 1 écrit devant une lettre ou une parenthèse"},
    {Mistake::NegativeFactorInParentheses, MistakeKind::Presentation, "facteur-entre-parentheses", "Un nombre négatif entre parenthèses devant une parenthèse"},
    {Mistake::LeftSideForgotten, MistakeKind::Presentation, "debut-oublie", "Le début \u00AB\u00A0x=\u00A0\u00BB ou \u00AB\u00A0y=\u00A0\u00BB oublié"},
    {Mistake::LetterForgotten, MistakeKind::Slip, "lettre-oubliee", "La lettre d'un terme oubliée"},
    {Mistake::MultiplierLost, MistakeKind::Slip, "facteur-oublie", "Le nombre devant la parenthèse oublié"},
    {Mistake::RightSideMultiplied, MistakeKind::Slip, "droite-multipliee", "Le nombre de droite multiplié lui aussi"},
    {Mistake::TermDropped, MistakeKind::Slip, "terme-oublie", "Un terme oublié ou enlevé d'un seul côté"},
    {Mistake::CoefficientsMultiplied, MistakeKind::Slip, "coefficients-multiplies", "Les coefficients multipliés au lieu d'être ajoutés"},
    {Mistake::DivisionForgotten, MistakeKind::Slip, "division-oubliee", "La division par le coefficient oubliée"},
    {Mistake::MultipliedInsteadOfDivided, MistakeKind::Slip, "multiplication-au-lieu-de-division", "Une multiplication à la place d'une division"},
    {Mistake::DivisionByOtherCoefficient, MistakeKind::Slip, "division-autre-coefficient", "La division par un autre coefficient"},
    {Mistake::SumBeforeProduct, MistakeKind::Slip, "somme-avant-produit", "La somme faite avant le produit"},
    {Mistake::SubtractedInsteadOfDivided, MistakeKind::Slip, "soustraction-au-lieu-de-division", "Une soustraction à la place d'une division"},
    {Mistake::DivisorSignDropped, MistakeKind::Slip, "signe-diviseur", "Le signe d'un diviseur négatif oublié"},
    {Mistake::MinusOnFirstTermOnly, MistakeKind::Slip, "moins-premier-terme", "Le signe moins devant une parenthèse appliqué au premier terme seulement"},
    {Mistake::OneSideMultiplied, MistakeKind::Slip, "un-seul-membre", "Une équation multipliée d'un seul côté"},
    {Mistake::CombinationSignKept, MistakeKind::Slip, "combinaison-signe", "Un signe pas changé en retranchant deux équations"},
    {Mistake::RightSideNotMultiplied, MistakeKind::Slip, "second-membre-oublie", "Une équation multipliée sans son second membre"},
    {Mistake::MinusOfUnknownDropped, MistakeKind::Slip, "signe-inconnue-oublie", "Le signe moins devant l'inconnue oublié"},
    {Mistake::EquivalentEquations, MistakeKind::Slip, "equations-equivalentes", "Deux équations qui disent la même chose"},
    {Mistake::IdentityInSystem, MistakeKind::Slip, "egalite-toujours-vraie", "Une égalité toujours vraie à la place d'une équation"},
    {Mistake::ValueNotFound, MistakeKind::Slip, "valeur-non-trouvee", "Une valeur du couple qui n'est pas celle trouvée"},
}};

constexpr bool rowsInOrder()
{
    for (int i = 0; i < mistakeCount; ++i)
        if (static_cast<int>(mistakeRows[static_cast<std::size_t>(i)].mistake) != i)
            return false;
    return true;
}
static_assert(rowsInOrder());

const MistakeRow &row(Mistake mistake) noexcept
{
    return mistakeRows[static_cast<std::size_t>(mistake)];
}

} // namespace

MistakeKind kindOf(Mistake mistake) noexcept
{
    return row(mistake).kind;
}

const char *mistakeName(Mistake mistake) noexcept
{
    return row(mistake).name;
}

const char *mistakeId(Mistake mistake) noexcept
{
    return row(mistake).id;
}

std::optional<Mistake> mistakeFromId(std::string_view id) noexcept
{
    for (const MistakeRow &candidate : mistakeRows)
        if (id == candidate.id)
            return candidate.mistake;
    return std::nullopt;
}

} // namespace trevane
