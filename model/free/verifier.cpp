// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The checker's input read line by line, and its two ways of writing the verdicts.
#include "free/verifier.h"

#include <cstdio>

namespace trevane {

namespace {

// Trims spaces and tabs at both ends, and "\r" at the end. Nothing is copied: the result points
// into the caller's text and lives no longer than it. A line made of blanks alone comes back
// empty.
std::string_view withoutBlanks(std::string_view line)
{
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

// Writes text as a JSON string with its surrounding quotes. Bytes from 0x80 up pass through
// unchanged, so UTF-8 accents stay as they are.
std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        // char may be signed: without the cast, the bytes of "é" would be negative and pass the
        // test for control characters below.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

// An empty result means there is no word to write, and both writers below test for that.
std::string freeMistakeWord(const FreeLineVerdict &v)
{
    if (v.verdict == FreeVerdict::WrongFollowing)
        return "suite";
    if (v.verdict == FreeVerdict::Wrong)
        return mistakeId(v.mistake);
    return {};
}

Verification verify(std::string_view input)
{
    Verification result;
    // A file saved by a Windows editor may start with a byte order mark.
    if (input.substr(0, 3) == "\xEF\xBB\xBF")
        input.remove_prefix(3);
    // Views into input, not copies: the text is copied when it goes into the result.
    std::vector<std::string_view> lines;
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        // A last line without "\n" gives npos: the rest of the input is taken whole and the loop
        // ends.
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // The test reads the trimmed line, so "  # note" is skipped too, but the line is kept with
        // its blanks for the readers below.
        const std::string_view bare = withoutBlanks(line);
        if (bare.empty() || bare.front() == '#')
            continue;
        lines.push_back(line);
    }
    if (lines.size() < 2) {
        result.message = lines.empty() ? "Il n'y a pas de système : j'attends ses deux équations, une par ligne, puis les lignes de l'élève."
                                       : "Il manque la seconde équation du système : j'attends ses deux équations, une par ligne, puis les lignes de l'élève.";
        return result;
    }
    // Filled before the system is read, so a refused system still comes back with its two
    // equations.
    result.first = std::string(withoutBlanks(lines[0]));
    result.second = std::string(withoutBlanks(lines[1]));
    FreeSystemReading system = readFreeSystem(lines[0], lines[1]);
    if (!system.system) {
        result.message = system.message;
        return result;
    }
    result.read = true;
    // The system is moved into the solution: system.system must not be used after this.
    FreeSolution solution(std::move(*system.system));
    for (std::size_t i = 2; i < lines.size(); ++i) {
        VerifiedLine line;
        line.number = static_cast<int>(i) - 1;
        line.text = std::string(withoutBlanks(lines[i]));
        // All the lines go to the same solution, in the order typed, and the outcome is asked
        // after the last.
        line.verdict = solution.add(lines[i]);
        result.lines.push_back(std::move(line));
    }
    result.outcome = solution.outcome();
    return result;
}

std::string verificationText(const Verification &verification)
{
    // Neither read nor message is looked at here: for a system that was not read, this gives the
    // outcome line alone, so the caller tests read first.
    std::string out;
    for (const VerifiedLine &line : verification.lines) {
        out += std::to_string(line.number) + " " + freeVerdictId(line.verdict.verdict);
        const std::string word = freeMistakeWord(line.verdict);
        if (!word.empty())
            out += " " + word;
        if (!line.verdict.explanation.empty())
            out += " : " + line.verdict.explanation;
        out += "\n";
    }
    out += std::string(freeOutcomeText(verification.outcome)) + "\n";
    return out;
}

std::string verificationJson(const Verification &verification)
{
    std::string out = "{\n  \"system\": [" + jsonString(verification.first) + ", "
        + jsonString(verification.second) + "],\n  \"lines\": [";
    for (std::size_t i = 0; i < verification.lines.size(); ++i) {
        const VerifiedLine &line = verification.lines[i];
        const FreeLineVerdict &v = line.verdict;
        // The comma goes before each object but the first, so none is left hanging after the last.
        out += i == 0 ? "\n" : ",\n";
        out += "    {\"line\": " + std::to_string(line.number) + ", \"text\": " + jsonString(line.text)
            + ", \"verdict\": " + jsonString(freeVerdictId(v.verdict));
        const std::string word = freeMistakeWord(v);
        if (!word.empty()) {
            out += ", \"mistake\": " + jsonString(word);
            // A line that follows a wrong one has the word "suite" but no slip of its own to name.
            if (v.verdict == FreeVerdict::Wrong)
                out += ", \"mistakeName\": " + jsonString(mistakeName(v.mistake));
        }
        if (!v.explanation.empty())
            out += ", \"explanation\": " + jsonString(v.explanation);
        // from is written when it is above 0; otherwise the key is left out.
        if (v.from > 0)
            out += ", \"from\": " + std::to_string(v.from);
        out += "}";
    }
    // With no line, the list closes where it opened, as "lines": [].
    out += verification.lines.empty() ? "],\n" : "\n  ],\n";
    out += "  \"outcome\": " + jsonString(freeOutcomeText(verification.outcome)) + "\n}\n";
    return out;
}

} // namespace trevane
