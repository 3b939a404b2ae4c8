// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Each rule of the catalogue as a claim: on a line where it must fire, it
// names its slip; on a close line it must not. The sources are the system
// x+14y=-57, 10x-10y=180 (or the one named) and the lines written before.
#include "slips/catalogue.h"

#include "algebra/reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace trevane {
namespace {

struct RuleCase {
    const char *name;
    const char *rule;
    std::vector<const char *> system; // two equations
    std::vector<const char *> earlier;
    const char *pupil;
    std::optional<Mistake> fires; // nothing: the rule must not fire
    const char *explanation = nullptr; // when it fires, the sentence in full
};

Equation equationOf(const char *text)
{
    const Reading r = readLine(text);
    EXPECT_TRUE(r.line) << text << " " << r.message;
    return r.line->equations.at(0);
}

std::vector<SlipSource> sourcesOf(const RuleCase &c)
{
    std::vector<SlipSource> sources;
    int equation = 1;
    for (const char *text : c.system) {
        const Equation e = equationOf(text);
        sources.push_back({0, equation++, e, *evaluate(e).form, {}});
    }
    int line = 1;
    for (const char *text : c.earlier) {
        const Equation e = equationOf(text);
        sources.push_back({line++, 0, e, *evaluate(e).form, {}});
    }
    return sources;
}

class RuleClaim : public testing::TestWithParam<RuleCase> {};

TEST_P(RuleClaim, FiresWhereItMustOnly)
{
    const RuleCase &c = GetParam();
    const Equation pupil = equationOf(c.pupil);
    const std::optional<Slip> slip = findSlipByRule(c.rule, sourcesOf(c), pupil, *evaluate(pupil).form);
    if (!c.fires) {
        EXPECT_FALSE(slip) << c.pupil << " : " << slip->explanation;
        return;
    }
    ASSERT_TRUE(slip) << c.pupil;
    EXPECT_EQ(slip->mistake, *c.fires) << slip->explanation;
    EXPECT_EQ(slip->rule, c.rule);
    if (c.explanation) {
        EXPECT_EQ(slip->explanation, c.explanation);
    }
}

const std::vector<const char *> S{"x+14y=-57", "10x-10y=180"};
const std::vector<const char *> T{"2x+3y=7", "5x-2y=8"};
const std::vector<const char *> U{"-14x-y=-62", "16x-5y=120"};
const std::vector<const char *> V{"x+2y=5", "3x-5y=-7"};
const std::vector<const char *> none{};
const std::vector<const char *> expression{"x=-57-14y"};
const std::vector<const char *> substitution{"x=-57-14y", "10(-57-14y)-10y=180"};
const std::vector<const char *> expansion{"x=-57-14y", "10(-57-14y)-10y=180", "-570-140y-10y=180"};
const std::vector<const char *> reduced{"x=-57-14y", "10(-57-14y)-10y=180", "-570-140y-10y=180", "-150y=750"};

INSTANTIATE_TEST_SUITE_P(
    Catalogue, RuleClaim,
    testing::Values(
        // 1. A term moved with its sign kept.
        RuleCase{"TermSignKept", "signe-transpose", S, none, "x=-57+14y", Mistake::TermSignKeptWhenIsolating,
                 "En passant de l'autre côté du signe « = », le terme « 14y » de la première équation du "
                 "système change de signe : il devient « -14y »."},
        RuleCase{"TermSignKeptOtherEquation", "signe-transpose", S, none, "10x=180-10y",
                 Mistake::TermSignKeptWhenIsolating},
        RuleCase{"ConstantSignKept", "signe-transpose", S, reduced, "-150y+750=0", Mistake::MovedConstantSignKept},
        RuleCase{"ConstantSignChangedInPlaceIsNotAMove", "signe-transpose", S, none, "x=57-14y", std::nullopt},
        RuleCase{"TermSignKeptNot", "signe-transpose", S, none, "x=-57+28y", std::nullopt},
        // 2 and 8. A term gone.
        RuleCase{"TermDropped", "terme-oublie", S, none, "x=-57", Mistake::TermDropped,
                 "Le terme « 14y » de la première équation du système a disparu : pour l'enlever d'un côté "
                 "du signe « = », il faut l'enlever aussi de l'autre, où il apparaît alors avec le signe "
                 "contraire."},
        RuleCase{"TermDroppedNot", "terme-oublie", S, none, "x=-57-14", std::nullopt},
        // A value alone, that nothing of the line above stands in: no term is said gone.
        RuleCase{"TermDroppedNotOnAValueFromAfar", "terme-oublie", S, substitution, "y=-75/14", std::nullopt},
        // 3, 4, 12. The division that isolates the unknown.
        RuleCase{"DivisorSign", "division", S, reduced, "y=750:150", Mistake::DivisorSignDropped,
                 "Pour trouver y à partir de la ligne 4, on divise par le coefficient de y, « -150 », avec "
                 "son signe « - »."},
        RuleCase{"UpsideDown", "division", S, reduced, "y=-150:750", Mistake::DivisionSwapped},
        RuleCase{"Subtracted", "division", S, reduced, "y=750+150", Mistake::SubtractedInsteadOfDivided},
        RuleCase{"Multiplied", "division", S, reduced, "y=750×(-150)", Mistake::MultipliedInsteadOfDivided},
        RuleCase{"DivisionForgotten", "division", S, reduced, "y=750", Mistake::DivisionForgotten},
        // The divisor's sign kept, the dividend's changed: not the divisor's slip.
        RuleCase{"DivisorSignKeptIsNot", "division", S, {"-194y=-388"}, "y=388:(-194)", std::nullopt},
        RuleCase{"DivisorSignDroppedAsWritten", "division", S, {"-194y=-388"}, "y=-388:194",
                 Mistake::DivisorSignDropped},
        RuleCase{"RightDivisionIsNoSlip", "division", S, reduced, "y=-750:150", std::nullopt},
        RuleCase{"DivisionNot", "division", S, reduced, "y=6", std::nullopt},
        RuleCase{"OtherCoefficient", "division", T, none, "x=(7-3y)/3", Mistake::DivisionByOtherCoefficient},
        RuleCase{"OtherCoefficientNot", "division", T, none, "x=(7-3y)/4", std::nullopt},
        RuleCase{"MinusOfUnknown", "division", S, {"-x=57+14y"}, "x=57+14y", Mistake::MinusOfUnknownDropped},
        RuleCase{"MinusOfUnknownNot", "division", S, {"-x=57+14y"}, "x=-57+14y", std::nullopt},
        // 5. A bracket multiplied into its first term only.
        RuleCase{"FirstTermOnly", "premier-terme-seul", S, substitution, "-570-14y-10y=180",
                 Mistake::OnlyFirstTermMultiplied,
                 "Dans « 10(-57-14y) » de la ligne 2, « 10 » multiplie chaque terme de la parenthèse, pas "
                 "seulement « -57 »."},
        RuleCase{"FirstTermOnlyUnderAMinus", "premier-terme-seul", U, {"y=62-14x", "16x-5(62-14x)=120"},
                 "16x-310-14x=120", Mistake::OnlyFirstTermMultiplied,
                 "Dans « -5(62-14x) » de la ligne 2, « -5 » multiplie chaque terme de la parenthèse, pas "
                 "seulement « 62 »."},
        RuleCase{"FirstTermOnlyNotOnAValueAlone", "premier-terme-seul", S, substitution, "y=-31,25", std::nullopt},
        RuleCase{"LastTermOnlyIsNotFirstTermOnly", "premier-terme-seul", S, substitution, "-57-140y-10y=180",
                 std::nullopt},
        // 6. A minus before a bracket applied to the first term only.
        RuleCase{"MinusFirstTermOnly", "moins-premier-terme", S, {"x-(3-y+2x)=0"}, "x-3-y+2x=0",
                 Mistake::MinusOnFirstTermOnly,
                 "Le signe « - » devant « (3-y+2x) » dans la ligne 1 change le signe de chaque terme de la "
                 "parenthèse, pas seulement celui de « 3 »."},
        RuleCase{"MinusFirstTermOnlyNot", "moins-premier-terme", S, {"x-(3-y+2x)=0"}, "x-3-y-2x=0", std::nullopt},
        // 7. A sign lost while multiplying out.
        RuleCase{"SignLost", "signe-developpement", S, substitution, "-570+140y-10y=180",
                 Mistake::SignLostInExpansion},
        RuleCase{"SignLostUnderAMinus", "signe-developpement", {"4x-3y=2", "2x+y=6"}, {"y=6-2x", "4x-3(6-2x)=2"},
                 "4x-18-6x=2", Mistake::SignLostInExpansion,
                 "En développant « -3(6-2x) » de la ligne 2, le produit de « -3 » par « -2x » n'a pas le bon "
                 "signe."},
        RuleCase{"SignLostOutsideTheBracketIsNot", "signe-developpement", S, substitution, "-570-140y+10y=180",
                 std::nullopt},
        // The bracket still there, a sign changed inside it: a slip in copying
        // the expression, not in multiplying out, which has not been done.
        RuleCase{"SignLostNotWhereNothingWasExpanded", "signe-developpement", S, {"x=-57-14y"},
                 "10(-57+14y)-10y=180", std::nullopt},
        // 8. One side multiplied only.
        RuleCase{"OneSide", "un-seul-membre", T, none, "4x+6y=7", Mistake::OneSideMultiplied,
                 "Le membre « 2x+3y » de la première équation du système a été multiplié par « 2 », mais pas "
                 "l'autre membre, « 7 » : on multiplie les deux membres par le même nombre."},
        RuleCase{"BothSidesIsNot", "un-seul-membre", T, none, "4x+6y=15", std::nullopt},
        RuleCase{"RightSideAlone", "un-seul-membre", S, substitution, "-570-140y-10y=1800",
                 Mistake::RightSideMultiplied,
                 "Le membre « 180 » de la ligne 2 a été multiplié par « 10 », mais pas l'autre membre, "
                 "« 10(-57-14y)-10y » : on multiplie les deux membres par le même nombre."},
        // By -1 it is a sign changed, and a value alone shows no side multiplied.
        RuleCase{"OneSideNotByMinusOne", "un-seul-membre", S, none, "x=57-14y", std::nullopt},
        RuleCase{"OneSideNotOnAValueAlone", "un-seul-membre", S, {"y=-388:(-194)"}, "y=-14", std::nullopt},
        // 9. Combinations.
        RuleCase{"CombinationConstantsAdded", "combinaison-signe", S, none, "150y=-390", Mistake::CombinationSignKept},
        RuleCase{"CombinationNot", "combinaison-signe", S, none, "150y=-740", std::nullopt},
        RuleCase{"CombinationNotOnAValueAlone", "combinaison-signe", S, none, "y=-2,6", std::nullopt},
        // A substitution with a bracket is no combination, whatever its value.
        RuleCase{"CombinationNotWithBrackets", "combinaison-signe", {"3x-y=5", "2x+5y=-8"}, {"y=3x-5"},
                 "2x-5(3x-5)=-8", std::nullopt},
        RuleCase{"RightSideNotMultiplied", "second-membre-oublie", S, none, "L2-10L1 : -150y=237",
                 Mistake::RightSideNotMultiplied,
                 "Pour combiner la seconde équation du système et la première équation du système, la "
                 "première équation du système est multipliée par « 10 » : son second membre « -57 » aussi."},
        RuleCase{"RightSideNotMultipliedNot", "second-membre-oublie", S, none, "-150y=-237", std::nullopt},
        // 10. Substitution.
        RuleCase{"WithoutBrackets", "substitution", S, expression, "10×-57-14y-10y=180", Mistake::ParenthesesMissing},
        RuleCase{"WithoutBracketsUnderAMinus", "substitution", U, {"y=62-14x"}, "16x-5*62-14x=120",
                 Mistake::ParenthesesMissing},
        RuleCase{"WithoutBracketsNot", "substitution", S, expression, "10×-57-140y-10y=180", std::nullopt},
        RuleCase{"OtherUnknown", "substitution", S, expression, "10x-10(-57-14y)=180",
                 Mistake::SubstitutedForOtherUnknown,
                 "La ligne 1 donne x : « -57-14y » remplace x dans la seconde équation du système, pas y."},
        RuleCase{"OtherUnknownNot", "substitution", S, expression, "10(-57-14y)-10x=180", std::nullopt},
        // 11. Like terms collected with a wrong sign.
        RuleCase{"CollectedSign", "signe-regroupement", S, expansion, "-570-130y=180", Mistake::CollectedWithWrongSign,
                 "En regroupant « -140y » et « -10y » de la ligne 3, « -10y » a changé de signe."},
        RuleCase{"CollectedSignNotWhenDropped", "signe-regroupement", S, expansion, "-570-140y=180", std::nullopt},
        RuleCase{"CollectedSignNotWhenNotCollected", "signe-regroupement", S, expansion, "-570-140y+10y=180",
                 std::nullopt},
        // 13. One number wrong.
        RuleCase{"OneNumberByTen", "un-nombre", S, expansion, "-570-160y=180", Mistake::ArithmeticSlip,
                 "Le nombre « 160 » de « -160y » n'est pas juste : le reste de la ligne découle bien de la "
                 "ligne 3. Refaites le calcul qui le donne."},
        RuleCase{"OneProductOfTheBracket", "un-nombre", S, substitution, "-570-150y-10y=180", Mistake::ProductSlip,
                 "Le produit « 10×(-14y) » n'est pas juste : le reste de la ligne découle bien de la ligne 2."},
        RuleCase{"OneProductOfTheBracketConstant", "un-nombre", S, substitution, "-560-140y-10y=180",
                 Mistake::ProductSlip,
                 "Le produit « 10×(-57) » n'est pas juste : le reste de la ligne découle bien de la ligne 2."},
        RuleCase{"OneNumberSign", "un-nombre", S, expansion, "570-150y=180", Mistake::SignError},
        RuleCase{"OneNumberOneDigit", "un-nombre", S, expansion, "-570-150y=170", Mistake::ArithmeticSlip},
        RuleCase{"OneNumberDigitsSwapped", "un-nombre", S, expansion, "-750-150y=180", Mistake::ArithmeticSlip},
        RuleCase{"OneNumberTwoHundredOff", "un-nombre", S, expansion, "-570-150y=380", std::nullopt},
        // 4 (for 14) and 6 (for 16) would each mend the line: no number is named.
        RuleCase{"OneNumberNotWhenTwoCould", "un-nombre", T, {"x=(7-3y)/2"}, "35-15y-4y=6", std::nullopt},
        // 35 is 5×7, right: the line's slip is elsewhere, whatever number would mend it.
        RuleCase{"OneNumberNotWhenItIsTheSourcesProduct", "un-nombre", T, {"x=(7-3y)/2"}, "35-15y-2y=8",
                 std::nullopt},
        // After one right step: the value put back into the expression.
        RuleCase{"OneNumberAfterTheValuePutBack", "un-nombre", S, {"x=-57-14y", "y=-5"}, "x=57-14×(-5)",
                 Mistake::SignError,
                 "Le signe du nombre « 57 » de cette ligne n'est pas juste : le reste de la ligne découle bien "
                 "de l'équation obtenue en remplaçant y par « -5 » dans la ligne 1."},
        // 86x copied, 430 the sum 120+310 with its sign changed: the sign of 430 is said.
        RuleCase{"OneNumberTheSignOfTheSum", "un-nombre", U, {"86x=120+310"}, "86x=-430", Mistake::SignError,
                 "Le signe du nombre « 430 » de cette ligne n'est pas juste : le reste de la ligne découle bien "
                 "de la ligne 1."},
        RuleCase{"OneNumberFarOff", "un-nombre", S, expansion, "-570-190y=180", std::nullopt},
        // 13. A letter forgotten: the number alone would be a term in x or y.
        RuleCase{"LetterForgotten", "lettre-oubliee", V, none, "x=5-2", Mistake::LetterForgotten,
                 "Il manque la lettre y après « -2 »."},
        RuleCase{"LetterForgottenNot", "lettre-oubliee", V, none, "x=5-3", std::nullopt},
        RuleCase{"LetterForgottenInTheExpansion", "lettre-oubliee", S, substitution, "-570-140-10y=180",
                 Mistake::LetterForgotten, "Il manque la lettre y après « -140 »."},
        RuleCase{"LetterForgottenInTheExpansionNot", "lettre-oubliee", S, substitution, "-570-150-10y=180",
                 std::nullopt},
        // 1 and 11. Two signs wrong at once, each as the line shows it.
        RuleCase{"TwoSignsMoved", "deux-signes", V, {"x+3-2=7"}, "x=7+3-2", Mistake::SignError,
                 "Deux signes ne sont pas justes par rapport à la ligne 1 : « 3 » et « -2 » sont passés de "
                 "l'autre côté du signe « = » sans changer de signe."},
        RuleCase{"TwoSignsMovedAndInPlace", "deux-signes", S, none, "x=57+14y", Mistake::SignError,
                 "Deux signes ne sont pas justes par rapport à la première équation du système : « 14y » est "
                 "passé de l'autre côté du signe « = » sans changer de signe, et « -57 » a changé de signe sans "
                 "changer de côté."},
        RuleCase{"TwoSignsNotWhenOneIsRight", "deux-signes", V, {"x+3-2=7"}, "x=7+3+2", std::nullopt},
        RuleCase{"TwoSignsNotOnAnotherNumber", "deux-signes", V, {"x+3-2=7"}, "x=7+4-2", std::nullopt},
        // 13. The sum done before the product, as pupils who compute left to right do.
        RuleCase{"SumBeforeProduct", "somme-avant-produit", V, {"x=5-2×2"}, "x=6", Mistake::SumBeforeProduct,
                 "Vous avez calculé 5-2 avant de multiplier : on calcule d'abord le produit -2×2, puis on "
                 "l'ajoute à 5."},
        RuleCase{"SumBeforeProductNot", "somme-avant-produit", V, {"x=5-2×2"}, "x=7", std::nullopt},
        // One away from the right value, a slip of the computation is as likely: not said.
        RuleCase{"SumBeforeProductNotOneAway", "somme-avant-produit", V, {"x=1+3×2"}, "x=8", std::nullopt},
        // 14. The other unknown's value.
        RuleCase{"OtherValue", "autre-valeur", S, {"y=-5"}, "x=-5", Mistake::OtherUnknownValue,
                 "« -5 » est la valeur de y, trouvée à la ligne 1 : elle ne donne pas celle de x."},
        RuleCase{"OtherValueNot", "autre-valeur", S, {"y=-5"}, "x=5", std::nullopt},
        // 10. The number before the bracket and the expression's first number run together.
        RuleCase{"DigitsRunTogether", "substitution", {"4x+3y=9", "x+2y=1"}, {"x=1-2y"}, "41-2y+3y=9",
                 Mistake::ParenthesesMissing,
                 "En remplaçant x par « 1-2y » dans la première équation du système, il faut l'écrire entre "
                 "parenthèses : sans elles, « 4 » et « 1 » se lisent « 41 »."},
        RuleCase{"DigitsRunTogetherNot", "substitution", {"4x+3y=9", "x+2y=1"}, {"x=1-2y"}, "42-2y+3y=9",
                 std::nullopt},
        // 3. Divided by a coefficient of a line above, as the quotient written shows.
        RuleCase{"OtherCoefficientOfTheSystem", "division", {"3x-5y=-23", "x+y=-13"}, {"y=-2", "3x=-33"},
                 "x=-33:(-5)", Mistake::DivisionByOtherCoefficient,
                 "Pour trouver x à partir de la ligne 2, on divise par le coefficient de x, « 3 », pas par "
                 "« -5 », le coefficient de y dans la première équation du système."},
        RuleCase{"OtherCoefficientOfTheSystemNot", "division", {"3x-5y=-23", "x+y=-13"}, {"y=-2", "3x=-33"},
                 "x=-33:(-4)", std::nullopt},
        // A value alone could come from anywhere: only the written quotient shows the divisor.
        RuleCase{"OtherCoefficientNotOnAValueAlone", "division", {"3x-5y=-23", "x+y=-13"}, {"y=-2", "3x=-33"},
                 "x=6,6", std::nullopt},
        RuleCase{"OneTermsCoefficient", "division", S, {"-570-140y-10y=180", "-150y=750"}, "y=750:(-10)",
                 Mistake::DivisionByOtherCoefficient,
                 "Pour trouver y à partir de la ligne 2, on divise par le coefficient de y, « -150 », pas par "
                 "« -10 », qui est celui du seul terme « -10y » de la ligne 1."},
        // 12. Every sign changed but one when going from -y to y.
        RuleCase{"OppositeButOne", "oppose-sauf-un", S, {"-y=-34-17"}, "y=-34+17", Mistake::MinusOfUnknownDropped,
                 "Dans la ligne 1, on connaît -y : y est son opposé, il faut changer le signe de chaque terme de "
                 "l'autre côté, « -34 » aussi."},
        RuleCase{"OppositeButOneNot", "oppose-sauf-un", S, {"-y=-34-17"}, "y=-35+17", std::nullopt},
        RuleCase{"OppositeButOneNotWhenAllKept", "oppose-sauf-un", S, {"-y=-34-17"}, "y=-34-17", std::nullopt},
        // 1 and 12. The isolation of an unknown of coefficient 1 or -1, one sign or both wrong.
        RuleCase{"IsolationConstantSign", "isolement", S, none, "x=57-14y", Mistake::ConstantSignKeptWhenIsolating,
                 "Pour isoler x à partir de la première équation du système, le nombre « -57 » reste du même côté "
                 "du signe « = » : il garde son signe."},
        RuleCase{"IsolationTermSignUnderMinusOne", "isolement", {"3x-y=7", "2x+5y=16"}, none, "y=-7-3x",
                 Mistake::TermSignKeptWhenIsolating,
                 "Pour isoler y à partir de la première équation du système, le terme en x n'a pas le bon signe : "
                 "revoyez son passage de l'autre côté du signe « = », puis la division par -1."},
        RuleCase{"IsolationBothSigns", "isolement", S, none, "x=57+14y", Mistake::SignError},
        RuleCase{"IsolationNotOnAnotherNumber", "isolement", S, none, "x=57-15y", std::nullopt},
        RuleCase{"IsolationNotWithACoefficient", "isolement", T, none, "x=-7+3y", std::nullopt},
        // x is already alone in the line above: nothing was isolated from it.
        RuleCase{"IsolationNotFromALineThatIsolates", "isolement", T, {"x=57-14y"}, "x=57+14y", std::nullopt},
        // The number on the side of x: it moves, it does not stay.
        RuleCase{"IsolationNotWhenTheNumberIsBesideX", "isolement", T, {"x+14y+57=0"}, "x=57-14y", std::nullopt},
        // 11. Like terms collected by multiplying their coefficients.
        RuleCase{"CoefficientsMultiplied", "coefficients-multiplies", {"x+9y=19", "6x-18y=-30"},
                 {"x=19-9y", "6(19-9y)-18y=-30", "114-54y-18y=-30"}, "972y=-30-114", Mistake::CoefficientsMultiplied,
                 "En regroupant « -54y » et « -18y » de la ligne 3, leurs coefficients ont été multipliés : pour "
                 "regrouper des termes, on ajoute leurs coefficients."},
        RuleCase{"CoefficientsMultipliedNot", "coefficients-multiplies", {"x+9y=19", "6x-18y=-30"},
                 {"x=19-9y", "6(19-9y)-18y=-30", "114-54y-18y=-30"}, "927y=-30-114", std::nullopt},
        // 3x and 2x: 6 is one away from 5, a slip of the sum as likely.
        RuleCase{"CoefficientsMultipliedNotOneAway", "coefficients-multiplies", V, {"3x+2x=5"}, "6x=5", std::nullopt},
        // 13. One product of the bracket a digit off, every other term where the expansion leaves it.
        RuleCase{"ProductOneDigitOff", "produit-faux", S, substitution, "-540-140y-10y=180", Mistake::ProductSlip,
                 "Le produit « 10×(-57) » n'est pas juste : le reste de la ligne découle bien de la ligne 2."},
        RuleCase{"ProductOfTheTermOneDigitOff", "produit-faux", S, substitution, "-570-190y-10y=180",
                 Mistake::ProductSlip,
                 "Le produit « 10×(-14y) » n'est pas juste : le reste de la ligne découle bien de la ligne 2."},
        // The term outside the bracket miscopied: no product is to blame.
        RuleCase{"ProductNotWhenTheOtherTermIsMiscopied", "produit-faux", S, substitution, "-570-140y-11y=180",
                 std::nullopt},
        RuleCase{"ProductNotWhenTheRightSideChanged", "produit-faux", S, substitution, "-540-140y-10y=190",
                 std::nullopt},
        RuleCase{"ProductNotFarOff", "produit-faux", S, substitution, "-1570-140y-10y=180", std::nullopt},
        // 7. The back-substitution's product with the wrong sign.
        RuleCase{"ProductSign", "signe-produit", S, {"x=-57-14×(-5)"}, "x=-127", Mistake::ProductSignSlip,
                 "Le produit « -14×(-5) » de la ligne 1 a été compté avec le signe contraire : revoyez la règle des "
                 "signes."},
        RuleCase{"ProductSignNot", "signe-produit", S, {"x=-57-14×(-5)"}, "x=-126", std::nullopt}),
    [](const testing::TestParamInfo<RuleCase> &info) { return std::string(info.param.name); });

// The drill hears of the line just above without its name, in its own words.
TEST(Catalogue, SpeaksOfTheLineAboveAsTheDrillDoes)
{
    struct Heard {
        const char *rule;
        std::vector<const char *> earlier;
        const char *pupil;
        const char *said;
    };
    const Heard heard[] = {
        {"isolement", none, "x=57-14y", "Le nombre -57 reste du même côté du signe = : il garde son signe."},
        {"premier-terme-seul", substitution, "-570-14y-10y=180",
         "Le nombre 10 devant la parenthèse multiplie chacun de ses termes, pas seulement le premier."},
        {"facteur-perdu", substitution, "-57-14y-10y=180",
         "Le nombre 10 qui multiplie la parenthèse a disparu : il multiplie chacun de ses termes."},
        {"lettre-oubliee", substitution, "-570-140-10y=180", "Il manque la lettre y après «\u00A0-140\u00A0»."},
        // A rule without words of its own for the drill: its sentence, with the drill's no-break spaces.
        {"deux-signes", {"x+3-2=7"}, "x=7+3-2",
         "Deux signes ne sont pas justes par rapport à la ligne 1 : «\u00A03\u00A0» et «\u00A0-2\u00A0» sont "
         "passés de l'autre côté du signe «\u00A0=\u00A0» sans changer de signe."},
    };
    for (const Heard &h : heard) {
        const RuleCase c{"", h.rule, S, h.earlier, h.pupil, std::nullopt};
        const Equation pupil = equationOf(h.pupil);
        const auto slip = findSlipByRule(h.rule, sourcesOf(c), pupil, *evaluate(pupil).form, SlipVoice::LineAbove);
        ASSERT_TRUE(slip) << h.pupil;
        EXPECT_EQ(slip->explanation, h.said);
    }
}

// The drivers ask for any rule: a right line has no slip, whatever the rules.
TEST(Catalogue, ARightLineHasNoSlip)
{
    const RuleCase c{"", "", S, expansion, "", std::nullopt};
    for (const char *right : {"-150y=750", "y=-5", "x=-57-14y", "150y=-750", "10x=180+10y"}) {
        const Equation pupil = equationOf(right);
        const auto slip = findSlip(sourcesOf(c), pupil, *evaluate(pupil).form);
        EXPECT_FALSE(slip) << right << " : " << slip->rule << " " << slip->explanation;
    }
}

TEST(Catalogue, EachRuleHasItsOwnName)
{
    std::set<std::string> names;
    for (const SlipRule &rule : slipRules())
        EXPECT_TRUE(names.insert(rule.name).second) << rule.name;
}

TEST(Catalogue, CombinationsAreExact)
{
    const Linear p{Rational{3}, Rational{5}, Rational{-1}};
    const Linear a{Rational{1}, Rational{1}, Rational{0}};
    const Linear b{Rational{1}, Rational{3}, Rational{-1}};
    const auto c = combinationOf(p, a, b);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->alpha, Rational{2});
    EXPECT_EQ(c->beta, Rational{1});
    EXPECT_FALSE(combinationOf(Linear{Rational{3}, Rational{5}, Rational{0}}, a, b));
}

} // namespace
} // namespace trevane
