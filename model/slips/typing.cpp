// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The typings of a raw text, read code point by code point: one small test
// each, in the order the notes are given.
#include "slips/typing.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace trevane {

namespace {

// Turns a raw answer into typing notes and a cleaned text, and on request into a guess at what was
// meant. readTyping decodes the bytes into code points that remember their place in the raw text,
// builds the cleaned text from them, then walks the points twice to collect notes. Its last tests,
// for a final period and a doubled line, read the cleaned text, so that has to be built first.
// likelyMeant starts from the same cleaned text and consults the notes to decide some of its
// repairs.
struct CodePoint {
    char32_t value;
    std::size_t at;   // its first byte in the raw text
    std::size_t size; // its bytes; 1 for a malformed byte, kept as it is
    bool malformed = false;
};

// The lead byte gives the length and the first bits of the value, and each continuation byte adds
// six more. For E2 88 92 the value goes from 2 to 0x88 to 0x2212, the minus sign. A byte that
// starts no complete sequence becomes a malformed point, so each byte of the text belongs to
// exactly one point.
std::vector<CodePoint> decode(std::string_view text)
{
    std::vector<CodePoint> points;
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        std::size_t size = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3
                                          : (byte >> 3) == 0x1E ? 4 : 0;
        char32_t value = size == 1 ? byte : size == 2 ? byte & 0x1F : size == 3 ? byte & 0x0F : byte & 0x07;
        bool good = size > 0 && at + size <= text.size();
        for (std::size_t i = 1; good && i < size; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            good = (next >> 6) == 0x2;
            value = (value << 6) | (next & 0x3F);
        }
        if (!good) {
            // Only one byte is given up and reading resumes at the next: in a lone E2 followed by
            // "5", the "5" is still found.
            points.push_back({byte, at, 1, true});
            ++at;
            continue;
        }
        points.push_back({value, at, size});
        at += size;
    }
    return points;
}

// Appends the UTF-8 bytes of c. U+00E9 takes the second branch: 0xE9 >> 6 is 3 and the low six
// bits are 0x29, which gives C3 A9.
void encode(char32_t c, std::string &out)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string utf8(char32_t c)
{
    std::string out;
    encode(c, out);
    return out;
}

std::string quoted(const std::string &text)
{
    return "\u00AB\u00A0" + text + "\u00A0\u00BB";
}

// Wider than trimmed, which strips just the ASCII space and tab: no-break, thin and ideographic
// spaces count here too, so a field filled with them is still told as blank.
bool isBlank(char32_t c)
{
    return c == ' ' || c == '\t' || c == 0xA0 || c == 0x202F || c == 0x2009 || c == 0x3000;
}

bool isAsciiDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool isAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isEmoji(char32_t c)
{
    return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) ||
           (c >= 0x2B00 && c <= 0x2BFF) || c == 0xFE0F;
}

bool isDirectionMark(char32_t c)
{
    return c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// A joiner between two emoji belongs to them.
bool isZeroWidth(char32_t c) { return c == 0x200B || c == 0x200C || c == 0x200D || c == 0x2060 || c == 0xAD; }

bool isCombining(char32_t c) { return (c >= 0x0300 && c <= 0x036F) || (c >= 0x20D0 && c <= 0x20FF); }

// The minus sign and the en dash are the drill's own presentation; these are the others.
bool isOtherDash(char32_t c)
{
    return c == 0x2010 || c == 0x2011 || c == 0x2012 || c == 0x2014 || c == 0x2015 || c == 0x2043 ||
           c == 0xFE58 || c == 0xFE63;
}

bool isDotOperator(char32_t c) { return c == 0x22C5 || c == 0x2219; }

// The full-width forms of ASCII, and the ideographic space.
std::optional<char32_t> narrowOf(char32_t c)
{
    // The full-width forms keep the order of ASCII, 0xFEE0 higher: U+FF13 gives 0x33, the digit 3.
    if (c >= 0xFF01 && c <= 0xFF5E)
        return c - 0xFEE0;
    if (c == 0x3000)
        return U' ';
    return std::nullopt;
}

std::optional<char32_t> westernDigitOf(char32_t c)
{
    // Each block holds its ten digits in order, so the distance from its zero is the digit: U+0663
    // is 3 past U+0660 and gives "3".
    if (c >= 0x0660 && c <= 0x0669)
        return U'0' + (c - 0x0660);
    if (c >= 0x06F0 && c <= 0x06F9)
        return U'0' + (c - 0x06F0);
    return std::nullopt;
}

// The top row of a French keyboard without Shift: & for 1 ... à for 0. "(" and
// "-" (5 and 6) are signs of their own and tell nothing.
std::optional<char> azertyDigitOf(char32_t c)
{
    switch (c) {
    case U'&': return '1';
    case U'\u00E9': return '2';
    case U'"': return '3';
    case U'\'': return '4';
    case U'\u00E8': return '7';
    case U'_': return '8';
    case U'\u00E7': return '9';
    case U'\u00E0': return '0';
    default: return std::nullopt;
    }
}

// A run this long of one sign, letter or bracket is a key held down; digits
// repeat in numbers.
constexpr int heldRun = 5;

// The state readTyping builds up. raw is a view and the points hold offsets into it, so the
// caller's text must stay alive while a Reader is in use; the notes own their strings and can
// outlive it.
struct Reader {
    std::vector<CodePoint> points;
    std::string_view raw;
    TypingReading reading;

    // The first note of a kind wins and later ones are dropped, so a loop may call this at each
    // occurrence. The order of first calls is the order of the notes.
    void note(Mistake mistake, std::string explanation, bool cleaned)
    {
        if (!reading.has(mistake))
            reading.notes.push_back({mistake, std::move(explanation), cleaned});
    }

    // x and y don't count as letters here, because the unknowns stand beside digits in a line: in
    // "&x" the "&" can still be a 1, while the apostrophe of "l'aire" is left alone. An index past
    // the end answers false; the caller must exclude one before the start.
    bool letterAt(std::size_t i) const
    {
        return i < points.size() && isAsciiLetter(points[i].value) && points[i].value != 'x' &&
               points[i].value != 'y' && points[i].value != 'X' && points[i].value != 'Y';
    }
};

// The cleaned text: what is certain put right, the rest kept byte for byte.
std::string cleanedOf(const std::vector<CodePoint> &points, std::string_view raw)
{
    std::string out;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const CodePoint &p = points[i];
        const char32_t c = p.value;
        // Tested first because a malformed point's value is just its byte: a lone 0xAD would
        // otherwise be taken for the soft hyphen and vanish.
        if (p.malformed) {
            out += raw[p.at];
            continue;
        }
        if (c == 0xFEFF || isDirectionMark(c) || isZeroWidth(c))
            continue;
        if (isOtherDash(c)) {
            out += '-';
        } else if (const auto narrow = narrowOf(c)) {
            encode(*narrow, out);
        } else if (const auto digit = westernDigitOf(c)) {
            encode(*digit, out);
        } else {
            out += raw.substr(p.at, p.size);
        }
    }
    return out;
}

// Working on bytes cannot split a character, since neither blank's value occurs inside a
// multi-byte UTF-8 sequence.
std::string trimmed(std::string_view text)
{
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start < end && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    return std::string(text.substr(start, end - start));
}

// "x=-57-14yx=-57-14y" or with blanks between: the half, else nothing.
std::optional<std::string> pastedHalf(std::string_view cleaned)
{
    const std::string t = trimmed(cleaned);
    // Tries each cut from three bytes up and asks that all of the rest, blanks at its edges aside,
    // equal the first part. In "x=5 x=5" the cut at 3 leaves " x=5", which trims to the same text.
    for (std::size_t half = 3; half * 2 <= t.size(); ++half) {
        const std::string first = t.substr(0, half);
        const std::string rest = trimmed(std::string_view(t).substr(half));
        if (rest != first || trimmed(first) != first)
            continue;
        // "-57-57" is a sum to do: a line has a letter, an "=" or a bracket.
        if (first.find_first_of("xyXY=(;") == std::string::npos)
            return std::nullopt;
        return first;
    }
    return std::nullopt;
}

// Exactly one period counts: "x=5." and "x=5. " qualify, "x=5.." doesn't.
bool endsWithPeriod(std::string_view cleaned)
{
    const std::string t = trimmed(cleaned);
    return !t.empty() && t.back() == '.' && (t.size() < 2 || t[t.size() - 2] != '.');
}

bool oNextToDigit(const std::vector<CodePoint> &points, std::size_t i)
{
    const bool before = i > 0 && isAsciiDigit(points[i - 1].value);
    const bool after = i + 1 < points.size() && isAsciiDigit(points[i + 1].value);
    return before || after;
}

} // namespace

// Also true when there are no notes at all; empty() tells that case apart.
bool TypingReading::allCleaned() const noexcept
{
    return std::all_of(notes.begin(), notes.end(), [](const TypingNote &n) { return n.cleaned; });
}

bool TypingReading::has(Mistake mistake) const noexcept
{
    return std::any_of(notes.begin(), notes.end(), [&](const TypingNote &n) { return n.mistake == mistake; });
}

TypingReading readTyping(std::string_view raw)
{
    Reader r{decode(raw), raw, {}};
    const std::vector<CodePoint> &points = r.points;
    r.reading.cleaned = cleanedOf(points, raw);
    const std::string &cleaned = r.reading.cleaned;

    // Returns at once, because the all-blank test below holds for zero points and would add a
    // second note to an empty field.
    if (raw.empty()) {
        r.note(Mistake::EmptyField, "La case est vide : écrivez votre réponse, puis validez.", false);
        return r.reading;
    }
    if (std::all_of(points.begin(), points.end(), [](const CodePoint &p) { return isBlank(p.value); }))
        r.note(Mistake::OnlyBlanks,
               "La case ne contient que des espaces : écrivez votre réponse à leur place.", false);

    // What text pasted from a document carries.
    std::optional<char32_t> wide;
    // The optionals keep the first character met of their kind, and its note is written after the
    // loop. Those notes therefore come in a fixed order, whatever their order in the text, and
    // quote one example.
    std::optional<char32_t> eastern;
    std::optional<char32_t> dash;
    std::optional<std::string> accented;
    std::vector<std::string> azerty;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const char32_t c = points[i].value;
        // A lone byte 0xE9 has the value of "é" and would otherwise be read as the key of 2.
        if (points[i].malformed)
            continue;
        const bool besideEmoji = (i > 0 && isEmoji(points[i - 1].value)) ||
                                 (i + 1 < points.size() && isEmoji(points[i + 1].value));
        if (c == 0xFEFF)
            r.note(Mistake::ByteOrderMark,
                   "La case contient un caractère invisible venu d'un texte collé : tapez plutôt votre "
                   "réponse au clavier.",
                   true);
        else if (isZeroWidth(c) && !(c == 0x200D && besideEmoji))
            r.note(Mistake::ZeroWidthSpace,
                   "La case contient un espace invisible venu d'un texte collé : tapez plutôt votre "
                   "réponse au clavier.",
                   true);
        else if (isDirectionMark(c))
            r.note(Mistake::DirectionMark,
                   "La case contient une marque invisible de sens d'écriture venue d'un texte collé : "
                   "tapez plutôt votre réponse au clavier.",
                   true);
        // The character before the accent is kept so the note can quote it; an empty string stands
        // for an accent that opens the text.
        if (isCombining(c) && !accented)
            accented = i > 0 ? std::string(raw.substr(points[i - 1].at, points[i - 1].size))
                             : std::string();
        if (isOtherDash(c) && !dash)
            dash = c;
        if (narrowOf(c) && c != 0x3000 && !wide)
            wide = c;
        if (westernDigitOf(c) && !eastern)
            eastern = c;
        if (const auto digit = azertyDigitOf(c); digit && !r.letterAt(i + 1) && !(i > 0 && r.letterAt(i - 1))) {
            const std::string said = quoted(utf8(c)) + " est la touche du " + std::string(1, *digit);
            // The same key gives the same words, so it is listed once; the note quotes the first
            // two different keys at most.
            if (std::find(azerty.begin(), azerty.end(), said) == azerty.end())
                azerty.push_back(said);
        }
    }
    if (accented)
        r.note(Mistake::CombiningAccent,
               accented->empty() || isBlank(points.front().value)
                   ? "Un accent venu d'un texte collé est dans la case : effacez-le."
                   : "Un accent venu d'un texte collé est posé sur " + quoted(*accented) +
                         " : effacez ce caractère et tapez-le de nouveau.",
               false);
    if (wide)
        r.note(Mistake::WideCharacters,
               "Des chiffres ou des signes sont en pleine chasse, plus larges que ceux du clavier (" +
                   quoted(utf8(*wide)) + ") : tapez-les au clavier.",
               true);
    if (eastern)
        r.note(Mistake::ArabicIndicDigits,
               "Des chiffres sont écrits en chiffres arabes orientaux (" + quoted(utf8(*eastern)) +
                   " pour " + std::string(1, static_cast<char>(*westernDigitOf(*eastern))) +
                   ") : tapez les chiffres 0 à 9 du clavier.",
               true);
    if (dash)
        r.note(Mistake::OtherDash,
               "Le signe moins est tapé avec un autre tiret (" + quoted(utf8(*dash)) +
                   ") : utilisez le tiret du clavier " + quoted("-") + ".",
               true);

    // What the keyboard gives.
    if (!azerty.empty()) {
        std::string which = azerty[0];
        if (azerty.size() > 1)
            which += ", " + azerty[1];
        r.note(Mistake::AzertyDigits,
               "Des chiffres sont tapés sans la touche Maj (" + which +
                   ") : appuyez sur Maj pour taper les chiffres.",
               false);
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const char32_t c = points[i].value;
        if ((c == 'o' || c == 'O') && oNextToDigit(points, i))
            r.note(Mistake::LetterOForZero, "La lettre o est tapée à la place du chiffre 0 (zéro).", false);
        if (isDotOperator(c))
            r.note(Mistake::DotOperator,
                   "Le point " + quoted(utf8(c)) + " vient d'un traitement de texte : pour multiplier, "
                   "tapez " + quoted("×") + " ou " + quoted("*") + ", ou rien devant une lettre ou une "
                   "parenthèse.",
                   false);
        if (isEmoji(c) && c != 0xFE0F)
            r.note(Mistake::Emoji, "La case contient un émoji : effacez-le.", false);
        if (c == '[' || c == ']')
            r.note(Mistake::SquareBrackets,
                   "Les crochets " + quoted("[") + " et " + quoted("]") +
                       " s'écrivent ici avec des parenthèses " + quoted("(") + " et " + quoted(")") + ".",
                   false);
        std::size_t run = 1;
        while (i + run < points.size() && points[i + run].value == c)
            ++run;
        // Digits and blanks may rightly repeat, so a number such as 100000 isn't a held key. Held
        // wins over doubled: two to four "=" give DoubleEquals, five or more give KeyHeld.
        const bool held = run >= heldRun && !isAsciiDigit(c) && !isBlank(c) && !points[i].malformed;
        if (held)
            r.note(Mistake::KeyHeld,
                   "Le caractère " + quoted(std::string(raw.substr(points[i].at, points[i].size))) +
                       " est répété de nombreuses fois : une touche est sans doute restée enfoncée.",
                   false);
        else if (c == '=' && run > 1)
            r.note(Mistake::DoubleEquals, "Le signe = est tapé deux fois de suite : un seul suffit.", false);
        // Lands on the run's last character, which the loop's own step then leaves. Without this,
        // "=====" would be met again as a run of four and noted as DoubleEquals too.
        i += run - 1;
    }
    // On the cleaned text, an invisible character pasted after the period doesn't hide it, and a
    // full-width period counts as one.
    if (endsWithPeriod(cleaned))
        r.note(Mistake::FinalPeriod,
               "Le point à la fin est de trop : une réponse ne se termine pas par un point.", false);
    if (pastedHalf(cleaned))
        r.note(Mistake::PastedTwice, "Votre réponse est écrite deux fois de suite : gardez-la une seule fois.",
               false);
    return r.reading;
}

std::string likelyMeant(const TypingReading &reading)
{
    std::string t = reading.cleaned;
    // Halved first, so the repairs below see one copy: "x=5.x=5." becomes "x=5.", then loses its
    // period at the end.
    if (reading.has(Mistake::PastedTwice))
        if (const auto half = pastedHalf(t))
            t = *half;
    const std::vector<CodePoint> points = decode(t);
    std::string out;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const CodePoint &p = points[i];
        const char32_t c = p.value;
        const std::string bytes(std::string_view(t).substr(p.at, p.size));
        if (p.malformed) {
            out += bytes;
            continue;
        }
        if (isCombining(c) || isEmoji(c) || (c == 0x200D))
            continue;
        if (c == '[') {
            out += '(';
        } else if (c == ']') {
            out += ')';
        } else if (c == '=' && i + 1 < points.size() && points[i + 1].value == '=') {
            continue; // one "=" of the run is kept
        } else if ((c == 'o' || c == 'O') && oNextToDigit(points, i)) {
            out += '0';
        } else if (isDotOperator(c)) {
            out += "\u00D7";
        } else if (const auto digit = azertyDigitOf(c); digit && reading.has(Mistake::AzertyDigits)) {
            // Depends on the note, so the apostrophe of "l'aire" stays as typed when no such key
            // was noted in the text.
            out += *digit;
        } else {
            out += bytes;
        }
        // A held key's run, as one character.
        if (!isAsciiDigit(c) && !isBlank(c)) {
            // The run is counted on the characters read, not on those written, so five "[" give
            // one "(". The first is already in out, and jumping to the last leaves the others
            // unwritten; a run of four stays whole.
            std::size_t run = 1;
            while (i + run < points.size() && points[i + run].value == c)
                ++run;
            if (run >= heldRun)
                i += run - 1;
        }
    }
    // Asking again on out proves that its last character before any blanks is a period, so the
    // loop cannot empty it and the final pop_back removes exactly that period.
    if (reading.has(Mistake::FinalPeriod) && endsWithPeriod(out)) {
        while (!out.empty() && (out.back() == ' ' || out.back() == '\t'))
            out.pop_back();
        out.pop_back();
    }
    return out;
}

} // namespace trevane
