// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "spoken.h"

#include <vector>

namespace trevane {

namespace {

// Turns an equation, a system or an operator's caption into French words. spokenEquation cuts its
// text into words, keeping a run of digits as one number, and joins them with single spaces:
// "x+14y=-57" becomes "x plus 14 y égale moins 57". spokenSystem puts two such readings together.
bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A byte that continues a UTF-8 sequence: it stays with the character before it.
bool continuesCharacter(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string spokenEquation(std::string_view equation)
{
    std::vector<std::string> words;
    std::string number;
    const auto endNumber = [&] {
        if (!number.empty()) {
            words.push_back(number);
            number.clear();
        }
    };
    for (std::size_t at = 0; at < equation.size(); ++at) {
        const char c = equation[at];
        if (isAsciiDigit(c)) {
            number.push_back(c);
            continue;
        }
        // Closes the pending number before the next word is added, so the words keep the order of
        // the text.
        endNumber();
        if (c == '+') {
            words.emplace_back("plus");
        } else if (c == '-') {
            words.emplace_back("moins");
        } else if (c == '=') {
            words.emplace_back("égale");
        } else if (c != ' ' && c != '\t' && c != '\n') {
            // A multi-byte character such as "×" is taken whole as one word; at is then left on
            // its last byte for the loop to step past.
            std::size_t end = at + 1;
            while (end < equation.size() && continuesCharacter(equation[end]))
                ++end;
            words.emplace_back(equation.substr(at, end - at));
            at = end - 1;
        }
    }
    // A number that ends the equation is still pending here and would be lost.
    endNumber();
    std::string spoken;
    for (const std::string &word : words) {
        if (!spoken.empty())
            spoken += ' ';
        spoken += word;
    }
    return spoken;
}

std::string spokenSystem(std::string_view firstEquation, std::string_view secondEquation)
{
    return "Système : " + spokenEquation(firstEquation) + " ; " + spokenEquation(secondEquation);
}

// The caption must match whole; one that isn't listed comes back unchanged.
std::string spokenOperator(std::string_view caption)
{
    if (caption == "+")
        return "plus";
    if (caption == "-")
        return "moins";
    if (caption == "x")
        return "fois";
    if (caption == ":")
        return "divisé par";
    if (caption == "*")
        return "aucune opération";
    return std::string(caption);
}

} // namespace trevane
