// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One pupil's exercise, one verdict per press.

#include "drill/exercise_session.h"

#include "drill/drill.h"
#include "drill/texts.h"
#include "system/generator.h"

#include <numeric>

namespace trevane {

// Turns each press into one Verdict while keeping the exercise, the hints of the line in work and
// the series' tally in step. A new system replaces the state and clears the hints but only adds to
// the tally. check runs the drill's comparison on state_ first, then asks for hints and, on
// refusal, a diagnosis on that same state. The pupil's choice of equation is not stored, so the
// caller passes it again with every press.
int SeriesTally::refusedLines() const noexcept
{
    return std::accumulate(refusals.begin(), refusals.end(), 0,
                           [](int sum, const auto &entry) { return sum + entry.second; });
}

void ExerciseSession::newSystem(RandomSource &random, Level level)
{
    ExerciseState system;
    generateSystem(system, random, level);
    // Hands over to the other overload, which does the resetting and counts the system, so a drawn
    // system is counted once.
    newSystem(system);
}

void ExerciseSession::newSystem(const ExerciseState &system)
{
    // isoy stays as the last accepted choice left it, as the window's state does.
    const bool isoy = state_.isoy;
    // Replaces the whole state, including values derived while solving the previous system.
    state_ = system;
    state_.isoy = isoy;
    solved_ = false;
    help_.reset();
    forgetHints();
    ++tally_.systemsDrawn;
}

Verdict ExerciseSession::chooseUnknown(bool isoy)
{
    Verdict verdict;
    verdict.accepted = unknownChoiceAdmitted(state_, isoy);
    if (!verdict.accepted) {
        verdict.message = message::unwiseChoice;
        verdict.explanation = unknownChoiceExplanation(state_, isoy);
        ++tally_.refusedChoices;
        return verdict;
    }
    // Stored only on acceptance; a refused choice leaves the former isoy in place.
    state_.isoy = isoy;
    return verdict;
}

Verdict ExerciseSession::chooseEquation(Choice choice)
{
    Verdict verdict;
    verdict.accepted = equationChoiceAdmitted(state_, choice);
    if (!verdict.accepted) {
        verdict.message = message::unwiseChoice;
        verdict.explanation = equationChoiceExplanation(state_, choice);
        ++tally_.refusedChoices;
        return verdict;
    }
    verdict.next = CorrectionStep::Isolation;
    return verdict;
}

Verdict ExerciseSession::check(Choice choice, CorrectionStep line,
                               std::span<const std::string> fields, std::string_view expression)
{
    const LineVerdict checked = checkLine(state_, choice, line, fields, expression);
    Verdict verdict;
    verdict.accepted = checked.accepted;
    verdict.firstWrongField = checked.firstWrongField;
    verdict.message = checked.message;
    verdict.next = checked.next;
    const auto hintCount = static_cast<int>(lineHints(state_, choice, line, expression).size());
    verdict.hintCount = hintCount;

    if (!checked.accepted) {
        // Recorded before hintOffered is asked below, so that this refusal already counts for the
        // offer.
        help_.refused(line);
        // hintsTaken_ belongs to one line at a time. Without this, hints taken on another line
        // would be shown under this one.
        if (line != hintLine_)
            forgetHints();
        hintLine_ = line;
        const Diagnosis diagnosis = diagnoseLine(state_, choice, line, fields, expression);
        verdict.explanation = diagnosis.explanation;
        verdict.mistake = diagnosis.mistake;
        // The map's operator[] starts a mistake not met before at 0, so no entry needs preparing.
        ++tally_.refusals[diagnosis.mistake];
        verdict.hintOffered = help_.hintOffered(line, hintCount);
        verdict.hintsTaken = hintsTaken(line);
        verdict.hintsGiven = help_.hintsGiven(line);
        // The first test matters for a line without hints, where 0 == 0 would otherwise report a
        // last hint as given.
        verdict.lastHintGiven = verdict.hintsGiven > 0 && verdict.hintsGiven == hintCount;
        return verdict;
    }

    // Read before the reset below, which starts the line's help over.
    verdict.hintsGiven = help_.hintsGiven(line);
    verdict.lastHintGiven = verdict.hintsGiven > 0 && verdict.hintsGiven == hintCount;
    // The hints were for this line; the next one starts with none. The pair
    // stays the line in work, and its hints with it.
    if (verdict.next) {
        help_.reset();
        forgetHints();
    } else {
        verdict.hintsTaken = hintsTaken(line);
    }
    // An accepted pair stays open and can be pressed again; solved_ lets only the first success
    // count, and later ones leave verdict.solved false.
    if (line == CorrectionStep::SolutionPair && !solved_) {
        solved_ = true;
        verdict.solved = true;
        ++tally_.systemsSolved;
    }
    return verdict;
}

Verdict ExerciseSession::takeHint(Choice choice, CorrectionStep line, std::string_view expression)
{
    Verdict verdict;
    const std::vector<std::string> hints = lineHints(state_, choice, line, expression);
    const auto count = static_cast<int>(hints.size());
    verdict.hintCount = count;
    // When no hint is offered, the tally and the list stay unchanged and the message is empty, but
    // the hints already taken are still returned.
    if (!help_.hintOffered(line, count)) {
        verdict.hintsTaken = hintsTaken(line);
        return verdict;
    }
    const int number = help_.takeHint(line);
    ++tally_.hintsTaken;
    if (line != hintLine_)
        forgetHints();
    hintLine_ = line;
    verdict.message = hintHeading(number, count);
    // Hint numbers start at 1 and the vector at 0: hint 2 of 4 is hints[1].
    verdict.explanation = hints[static_cast<std::size_t>(number - 1)];
    hintsTaken_.push_back(verdict.message + " : " + verdict.explanation);
    // Asked again after the hint is taken, so the answer tells whether another one may follow.
    verdict.hintOffered = help_.hintOffered(line, count);
    verdict.hintsTaken = hintsTaken_;
    verdict.hintsGiven = number;
    verdict.lastHintGiven = number == count;
    return verdict;
}

std::vector<std::string> ExerciseSession::hintsTaken(CorrectionStep line) const
{
    // Another line gets an empty list, even before hintsTaken_ has been cleared for it.
    return line == hintLine_ ? hintsTaken_ : std::vector<std::string>();
}

bool ExerciseSession::hintOffered(Choice choice, CorrectionStep line,
                                  std::string_view expression) const
{
    return help_.hintOffered(line, static_cast<int>(lineHints(state_, choice, line, expression).size()));
}

void ExerciseSession::forgetHints()
{
    // hintLine_ is left alone: with the list empty, the line it names has no hints to show.
    hintsTaken_.clear();
}

} // namespace trevane
