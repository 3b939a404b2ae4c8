// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a pupil's raw text shows of how it was typed, not of the method: an
// empty field, a final period, a line pasted twice, a keyboard without Shift,
// what pasted text carries; each said as what it is, for the drill and the
// free mode alike.
#pragma once

#include "slips/mistake.h"

#include <string>
#include <string_view>
#include <vector>

namespace trevane {

struct TypingNote {
    Mistake mistake = Mistake::Unknown;
    // French, UTF-8, one short sentence ending with a period; it quotes only
    // what the pupil typed.
    std::string explanation;
    // Whether the cleaned text below already puts it right: only where the
    // intent is certain (an invisible character, a wide or Arabic-Indic
    // digit, another dash for the minus).
    bool cleaned = false;
};

struct TypingReading {
    // Pasted text first, then the keyboard, then the line; each kind at most once.
    std::vector<TypingNote> notes;
    // The raw text with the certain notes put right; the raw text itself
    // when there is none.
    std::string cleaned;

    bool empty() const noexcept { return notes.empty(); }
    // Every note found is put right in the cleaned text, which then says
    // what the pupil meant.
    bool allCleaned() const noexcept;
    bool has(Mistake mistake) const noexcept;
};

// Reads any bytes: malformed UTF-8 is kept as it is and noted nowhere.
TypingReading readTyping(std::string_view raw);

// The text with each uncertain note put right as a pupil most probably
// meant it (the final period dropped, brackets made parentheses, "==" made
// "=", a held key's run made one character, the letter o beside a digit
// made 0, the half of a line pasted twice...), on top of the cleaned text.
// A guess: the caller must check it, never accept the line from it.
std::string likelyMeant(const TypingReading &reading);

} // namespace trevane
