// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The reader of one line a pupil writes while solving a system: an equation,
// the system's two equations on one line, or the conclusion, with an
// optional label naming the operation; or a French message saying what
// could not be read and where.
#pragma once

#include "algebra/expression.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trevane {

// Longer lines are refused unread.
inline constexpr std::size_t maxLineLength = 500;

struct Line {
    enum class Kind {
        Equation,   // equations[0]
        System,     // equations[0] and [1]: "{a ; b}", "a et b", "a ; b"
        Conclusion, // pair: "(13;-5)", "S={(13;-5)}", "x=13 et y=-5", the sentence
        Expression, // an expression without "=": expression
    };
    Kind kind = Kind::Equation;
    // "L2 ← L2-10L1", "(1)", "E1", as written, without its colon; empty when none.
    std::string label;
    bool equivalenceSign = false; // a leading "⇔"
    std::vector<Equation> equations;
    // Conclusion: the values given for x and y, in the pupil's writing.
    std::optional<Node> pairX;
    std::optional<Node> pairY;
    // How the conclusion was written.
    enum class ConclusionForm { Pair, SolutionSet, Equalities, Sentence };
    ConclusionForm conclusionForm = ConclusionForm::Pair;
    // Expression only.
    std::optional<Node> expression;
};

enum class ReadFailure {
    TooLong,
    Empty,
    Unreadable,
    NotLinear,
    TooLarge,
};

struct Reading {
    std::optional<Line> line;
    ReadFailure failure = ReadFailure::Unreadable; // when !line
    // French, ends with a period: « Je ne sais pas lire « 2x+*3 » : après
    // « + », il manque un nombre ou une lettre. »
    std::string message;
    // Byte offset in the text where reading stopped.
    std::size_t position = 0;
};

// Reads UTF-8 text. Blanks and no-break spaces are skipped anywhere; "×",
// "*", "·" multiply; ":", "/", "÷" divide; "−" and "–" are minus signs; "X",
// "Y" are the unknowns; decimals take a comma or a point. Never throws,
// whatever the bytes.
Reading readLine(std::string_view text);

// One side alone (an expression), for callers that know it has no "=".
Reading readExpression(std::string_view text);

} // namespace trevane
