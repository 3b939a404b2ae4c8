// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The catalogue of the method's slips: small rules, each a rewrite of one
// earlier equation (or two, for a substitution or a combination) that a
// pupil's wrong line must reproduce exactly, up to the order of its terms
// and its presentation, alone or after one right step. The drivers only
// ask which rule fits; they know nothing of any rule's inside.
#pragma once

#include "algebra/expression.h"
#include "slips/mistake.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trevane {

// An earlier equation a slip may start from.
struct SlipSource {
    int line = 0;     // the pupil's line; 0 for the system
    int equation = 0; // 1 or 2 in a line of two equations (always in the system), else 0
    Equation written;
    Linear form; // left - right
    // How a sentence names it when it is not one of the lines as written
    // ("l'équation obtenue en remplaçant …"); empty for those.
    std::string name;
};

struct Slip {
    Mistake mistake = Mistake::Unknown;
    int line = 0;          // the earlier line it comes from; 0 for the system
    std::string rule;      // the rule's name in the catalogue
    std::string explanation; // French sentences, quoting the pupil's terms
};

struct SlipRule {
    const char *name; // stable, ASCII: "signe-transpose", "parentheses-oubliees", …
    const char *what; // one line for a reader of the catalogue
};

// The rules, in the order they are tried.
const std::vector<SlipRule> &slipRules();

// How a sentence speaks of the line the slip comes from.
enum class SlipVoice {
    NamingTheLine, // the free mode: which of the pupil's lines it is
    LineAbove,     // the drill: the line just above, which the pupil sees; no need to name it
};

// The first rule that turns one of the sources (the most recent first) into
// the pupil's equation, or nothing. pupilForm is the pupil's left - right.
std::optional<Slip> findSlip(const std::vector<SlipSource> &sources, const Equation &pupil,
                             const Linear &pupilForm);

// The same with one rule only, for its tests.
std::optional<Slip> findSlipByRule(std::string_view rule, const std::vector<SlipSource> &sources,
                                   const Equation &pupil, const Linear &pupilForm,
                                   SlipVoice voice = SlipVoice::NamingTheLine);

// The same with these rules only, tried in this order: the drill knows which
// slips its line can show.
std::optional<Slip> findSlipAmong(const std::vector<std::string_view> &rules, const std::vector<SlipSource> &sources,
                                  const Equation &pupil, const Linear &pupilForm, SlipVoice voice);

// A value one or two away from the right one, or with one of its digits
// changed and its sign kept: a slip of the computation, not of the method.
bool nearlyRight(Rational value, Rational right) noexcept;

// "la ligne 3", "la seconde équation du système", "la première équation de la ligne 4".
std::string sourceName(int line, int equation);

// p = α·a + β·b exactly, when a and b are independent; nothing otherwise.
struct Combination {
    Rational alpha;
    Rational beta;
};
std::optional<Combination> combinationOf(const Linear &p, const Linear &a, const Linear &b);

// An unknown given by an expression of the other: "x=-57-14y", "-57-14y=x".
struct Expressed {
    Unknown unknown;
    Node expression;
};
std::optional<Expressed> expressedUnknown(const Equation &equation);

// "-150y", "14x", "-57": a coefficient and its unknown, as a line writes them.
std::string termText(Rational coefficient, std::optional<Unknown> unknown);

} // namespace trevane
