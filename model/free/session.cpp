// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The free mode's session: the lines kept are replayed through one
// FreeSolution, so that each verdict depends only on the lines above it,
// whichever line the pupil changed last.
#include "free/session.h"

#include "help/hints.h"
#include "system/spoken.h"

#include <utility>

namespace trevane {

namespace {

// Only an ASCII a to z in first place is changed: an empty text, a digit, or an accented letter,
// whose UTF-8 bytes lie outside that range, comes back as it was.
std::string upperFirst(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

} // namespace

const char *freeVerdictWords(FreeVerdict verdict) noexcept
{
    switch (verdict) {
    case FreeVerdict::Right: return "juste";
    case FreeVerdict::RightUnfinished: return "juste, il reste à calculer";
    case FreeVerdict::AlwaysTrue: return "toujours vraie : elle n'apprend rien";
    case FreeVerdict::Wrong:
    case FreeVerdict::WrongFollowing: return "faux";
    case FreeVerdict::Unreadable: return "illisible";
    }
    // Reached only by a value outside the enumerators; without it such a value would run off the
    // end of the function.
    return "illisible";
}

// system_ is declared before solution_ in the class, so it is already filled when solution_ is
// built from it; swapping the two members would break this.
FreeSession::FreeSession(FreeSystem system)
    : system_(std::move(system)), solution_(system_)
{
}

FreeCheck FreeSession::check(std::string_view text)
{
    // The line is tried on a copy, so a refused one leaves solution_ matching lines_.
    FreeSolution next = solution_;
    FreeCheck result;
    result.verdict = next.add(text);
    result.accepted = freeLineKept(result.verdict.verdict);
    if (!result.accepted) {
        ++refusals_;
        return result;
    }
    solution_ = std::move(next);
    lines_.push_back({std::string(text), result.verdict});
    refusals_ = 0;
    // Hints belong to the next line, so an accepted line starts their count again from zero.
    hintsGiven_ = 0;
    result.conclusion = conclusion();
    return result;
}

FreeCheck FreeSession::change(std::size_t index, std::string_view text)
{
    FreeSolution replay(system_);
    for (std::size_t i = 0; i < index; ++i)
        replay.add(lines_[i].text);
    FreeCheck result;
    result.verdict = replay.add(text);
    result.accepted = freeLineKept(result.verdict.verdict);
    if (!result.accepted)
        return result;
    lines_[index] = {std::string(text), result.verdict};
    for (std::size_t i = index + 1; i < lines_.size(); ++i)
        lines_[i].verdict = replay.add(lines_[i].text);
    solution_ = std::move(replay);
    // The path may have changed under the line in the field.
    hintsGiven_ = 0;
    result.conclusion = conclusion();
    return result;
}

void FreeSession::restore(const std::vector<std::string> &texts)
{
    solution_ = FreeSolution(system_);
    lines_.clear();
    refusals_ = 0;
    hintsGiven_ = 0;
    for (const std::string &text : texts) {
        // A copy again, so that a dropped line has no effect on the verdicts of those after it.
        FreeSolution next = solution_;
        const FreeLineVerdict verdict = next.add(text);
        if (!freeLineKept(verdict.verdict))
            continue;
        solution_ = std::move(next);
        lines_.push_back({text, verdict});
    }
}

bool FreeSession::solved() const noexcept
{
    // After change(), a later line can stay in the list marked wrong, so the outcome alone is not
    // enough.
    for (const FreeLine &line : lines_)
        if (!freeLineKept(line.verdict.verdict))
            return false;
    return solution_.outcome() == FreeOutcome::Solved;
}

FreeOutcome FreeSession::outcome() const
{
    return solution_.outcome();
}

std::string FreeSession::conclusion() const
{
    if (solved())
        return "Bravo !";
    if (solution_.outcome() == FreeOutcome::AlmostSolved)
        return "Il reste à écrire le couple solution.";
    // Also the answer when the outcome is Solved but a line of the list is still marked wrong.
    return {};
}

std::vector<std::string> FreeSession::rightTexts() const
{
    std::vector<std::string> texts;
    for (const FreeLine &line : lines_)
        if (freeLineKept(line.verdict.verdict))
            texts.push_back(line.text);
    return texts;
}

bool FreeSession::hintOffered() const
{
    if (refusals_ < 2 || solved())
        return false;
    // With three hints this holds for 0, 1 or 2 given and fails at 3; an empty list offers
    // nothing.
    return hintsGiven_ < static_cast<int>(freePath(system_, rightTexts()).hints.size());
}

FreeHint FreeSession::takeHint()
{
    // Computed afresh from the same right lines as in hintOffered(), so the index below is in
    // range only if that returned true just before. With one of three hints given, number is 2 and
    // hints[1] is returned.
    const std::vector<std::string> hints = freePath(system_, rightTexts()).hints;
    const int number = hintsGiven_ + 1;
    ++hintsGiven_;
    return {hintHeading(number, static_cast<int>(hints.size())),
            hints[static_cast<std::size_t>(number - 1)]};
}

std::string freeAnnouncement(int number, std::string_view text, const FreeLineVerdict &verdict)
{
    std::string said = "Ligne " + std::to_string(number) + " : " + spokenText(text) + ". ";
    // That explanation already starts « Juste, mais il reste… »: once is enough.
    if (verdict.verdict == FreeVerdict::RightUnfinished && !verdict.explanation.empty())
        return said + upperFirst(spokenText(verdict.explanation));
    said += upperFirst(freeVerdictWords(verdict.verdict)) + ".";
    if (!verdict.explanation.empty())
        said += " " + upperFirst(spokenText(verdict.explanation));
    return said;
}

} // namespace trevane
