// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "system/spoken.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace trevane {

namespace {

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A byte that continues a UTF-8 sequence: it stays with the character before it.
bool continuesCharacter(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The code point that starts at text[at], and its length in bytes; a broken
// sequence reads as its first byte alone.
std::pair<char32_t, std::size_t> codePointAt(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length == 1 || at + length > text.size())
        return {lead, 1};
    char32_t point = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (!continuesCharacter(text[at + i]))
            return {lead, 1};
        point = (point << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    }
    return {point, length};
}

constexpr char32_t timesSign = U'\u00D7';
constexpr char32_t ellipsis = U'\u2026';

// What a line is written with: digits, the unknowns, the signs, the
// parentheses, the pair's ";", the decimal comma and the hints' blanks.
bool writesLine(char32_t c)
{
    return (c >= '0' && c <= '9') || c == 'x' || c == 'y' || c == '+' || c == '-' || c == '=' ||
           c == ':' || c == ';' || c == '(' || c == ')' || c == ',' || c == timesSign || c == ellipsis;
}

// A letter of a French word, in which an x or a - is no sign ("exemple", "point-virgule").
bool isLetter(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= 0xC0 && c <= 0x24F && c != timesSign && c != U'\u00F7');
}

// Whether a run of line characters is a line or a sign, not mere punctuation.
bool holdsMath(std::string_view run)
{
    return run.find_first_not_of(":;,()") != std::string_view::npos;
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
        // A decimal comma stays inside its number: "2,5".
        const bool decimalComma = c == ',' && !number.empty() && at + 1 < equation.size() &&
                                  isAsciiDigit(equation[at + 1]);
        if (isAsciiDigit(c) || decimalComma) {
            number.push_back(c);
            continue;
        }
        endNumber();
        const auto [point, length] = codePointAt(equation, at);
        const char *word = nullptr;
        switch (point) {
        case '+': word = "plus"; break;
        case '-': word = "moins"; break;
        case '=': word = "égale"; break;
        case ':': word = "divisé par"; break;
        case timesSign: word = "fois"; break;
        case '(': word = "parenthèse ouvrante"; break;
        case ')': word = "parenthèse fermante"; break;
        case ';': word = "point-virgule"; break;
        default: break;
        }
        if (word) {
            words.emplace_back(word);
        } else if (point == ellipsis) {
            // A hint's blank, however many dots long, is one word.
            if (words.empty() || words.back() != "pointillés")
                words.emplace_back("pointillés");
        } else if (c != ' ' && c != '\t' && c != '\n') {
            words.emplace_back(equation.substr(at, length));
        }
        at += length - 1;
    }
    endNumber();
    std::string spoken;
    for (const std::string &word : words) {
        if (!spoken.empty())
            spoken += ' ';
        spoken += word;
    }
    return spoken;
}

std::string spokenText(std::string_view text)
{
    std::string spoken;
    std::size_t at = 0;
    char32_t before = ' ';
    while (at < text.size()) {
        auto [point, length] = codePointAt(text, at);
        if (!writesLine(point)) {
            spoken.append(text.substr(at, length));
            before = point;
            at += length;
            continue;
        }
        std::size_t end = at;
        char32_t last = point;
        for (; end < text.size() && writesLine(codePointAt(text, end).first); end += length)
            std::tie(last, length) = codePointAt(text, end);
        std::string_view run = text.substr(at, end - at);
        const char32_t after = end < text.size() ? codePointAt(text, end).first : U' ';
        // Punctuation around a line is the sentence's: a final comma or
        // colon, a parenthesis that opens or closes the sentence's aside.
        std::string_view lead;
        std::string_view trail;
        const auto count = [](std::string_view s, char c) { return std::count(s.begin(), s.end(), c); };
        for (bool trimmed = true; trimmed && !run.empty();) {
            trimmed = false;
            if (run.back() == ',' || run.back() == ':' || run.back() == ';' ||
                (run.back() == ')' && count(run, ')') > count(run, '('))) {
                trail = text.substr(at + lead.size() + run.size() - 1, trail.size() + 1);
                run.remove_suffix(1);
                trimmed = true;
            } else if (run.front() == '(' && count(run, '(') > count(run, ')')) {
                lead = text.substr(at, lead.size() + 1);
                run.remove_prefix(1);
                trimmed = true;
            }
        }
        if (isLetter(before) || isLetter(after) || !holdsMath(run)) {
            spoken.append(text.substr(at, end - at));
        } else {
            spoken.append(lead);
            spoken += spokenEquation(run);
            spoken.append(trail);
        }
        before = last;
        at = end;
    }
    return spoken;
}

std::string spokenSystem(std::string_view firstEquation, std::string_view secondEquation)
{
    return "Système : " + spokenEquation(firstEquation) + " ; " + spokenEquation(secondEquation);
}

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
