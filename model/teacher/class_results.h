// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// « Résultats de la classe »: what a class did in a series, from the lines an
// LMS kept for each pupil, re-checked and re-diagnosed from the series' seed
// and level with the drill's own rules; and the interaction ids that name
// those lines in the LMS.
#pragma once

#include "drill/correction.h"
#include "free/judgement.h"
#include "slips/mistake.h"
#include "system/generator.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trevane {

// The page's name of a line, its first field's: "rep", "fe1" ... "couple".
const char *lineId(CorrectionStep line) noexcept;
std::optional<CorrectionStep> lineFromId(std::string_view id) noexcept;
// The line's short French name for the teacher: « La substitution ».
const char *lineName(CorrectionStep line) noexcept;

// What an LMS interaction's id says of one press of a line. The id reads
// "s3-fe2" (system 3, the expansion line), then "-indice" when the pupil had
// seen the expected line in the last hint; packages since the class view
// add "_y1" (y expressed from the first equation), "_2" (hints taken for the
// line before the press) and, for a refused line, "_" and the slip's
// mistakeId: "s3-fe2_y1_2_signe-developpement". Older ids stop after the
// hint's suffix. A line of the free mode reads "s2-l4" (system 2, the
// pupil's 4th line) when accepted, "-resolu" added when it solves the
// system; refused, "s2-l4-signe-transpose" with the slip's mistakeId,
// "s2-l4-illisible" when it could not be read, "s2-l4-suite" when it
// follows rightly from a wrong line (both read as Mistake::Unknown).
struct InteractionId {
    int system = 0;
    CorrectionStep line = CorrectionStep::Isolation;
    int freeLine = 0; // the free mode's line, from 1; 0 for the drill's
    bool solves = false; // the free mode's line after which the system is solved
    bool lastHintShown = false;
    std::optional<Choice> choice;
    int hintsTaken = -1; // -1: not written
    // Whether the press was accepted, and the slip of a refused one, when written.
    std::optional<bool> accepted;
    std::optional<Mistake> mistake;
};

// At most 255 printable ASCII characters, as SCORM 1.2 asks of an id.
std::string interactionId(int system, CorrectionStep line, bool lastHintShown, Choice choice,
                          int hintsTaken, std::optional<Mistake> refusal);
std::optional<InteractionId> parseInteractionId(std::string_view id);

// The free mode's line as the LMS keeps it: its id, and its result,
// "correct" when accepted, "wrong" when refused with a slip named (or as the
// sequel of a wrong line), "unanticipated" when no known slip explains it.
// REQUIRES: 1 <= system; 1 <= line
std::string freeInteractionId(int system, int line, const FreeLineVerdict &verdict, bool solves);
const char *freeInteractionResult(const FreeLineVerdict &verdict) noexcept;

// One press as the LMS kept it: the id (empty where the download has no
// « Question » column), the response as the package wrote it (fields joined
// by " | ", "\\" and "\|" escaped) and, where the download has it, the
// LMS's result.
struct RecordedPress {
    std::string id;
    std::string response;
    std::optional<bool> correct;
};

// One row of the download: one pupil's attempt.
struct RecordedAttempt {
    int pupil = 0; // the same number for each attempt of one pupil
    std::vector<RecordedPress> presses;
};

// One of the class's own lines that shows a slip, with what the pupil read.
struct SlipExample {
    int attempt = 0; // the attempt's index in the input
    int system = 0;
    CorrectionStep line = CorrectionStep::Isolation;
    std::string response;
    std::string written; // the line as the pupil saw it written, as the sheet lays lines out
    std::string explanation; // empty for the free mode's, whose judgement the LMS does not keep
    int freeLine = 0; // the free mode's line, from 1, in place of line; 0 for the drill's
};

// The example's line, as lineId and lineName name it: "l4", « Ligne 4 du mode libre » for the free mode's.
std::string exampleLineId(const SlipExample &example);
std::string exampleLineName(const SlipExample &example);

struct ClassSlip {
    Mistake mistake = Mistake::Unknown;
    int pupils = 0;
    int times = 0;
    std::vector<SlipExample> examples; // at most maximumSlipExamples, from different pupils first
};

inline constexpr int maximumSlipExamples = 3;
inline constexpr int maximumAttemptSlips = 3;

struct AttemptResults {
    int solved = 0;       // systems whose pair was accepted
    int hintsTaken = 0;
    int refusedLines = 0;
    int linesAccepted = 0;
    int firstTryLines = 0; // lines accepted at their first press
    int freeLines = 0;     // lines checked in the free mode, whose hints the ids do not tell
    std::vector<Mistake> topSlips; // the most made first, at most maximumAttemptSlips
};

struct LineResults {
    CorrectionStep line = CorrectionStep::Isolation;
    int refused = 0;
    int pupils = 0; // pupils with a refusal on the line
};

struct ClassResults {
    std::vector<ClassSlip> slips;        // the most pupils first, then the most times
    std::vector<AttemptResults> attempts; // in the input's order
    std::vector<LineResults> lines;       // every line in the method's order
    int presses = 0;
    // Presses placed from their responses alone (no id), and those that
    // could not be placed in the series.
    int placedByResponse = 0;
    int unplaced = 0;
    // Presses whose LMS verdict (the id's or the result's) the drill's rules
    // could check, and those where they disagree: many disagreements mean
    // the file is not of this series.
    int checked = 0;
    int disagreements = 0;
    bool seriesMatches = true;
};

// REQUIRES: 1 <= count
ClassResults classResults(std::uint32_t seed, int count, Level level,
                          std::span<const RecordedAttempt> attempts);

// The fields of a response as the package joined them.
std::vector<std::string> responseFields(std::string_view response);

} // namespace trevane
