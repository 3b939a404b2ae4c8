// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The exercise on the page: where one pupil stands in a series, kept here so
// that the page's script only shows what the core decides.
//
// How data flows: the page passes on what the pupil does (a button pressed, a
// radio item chosen, the texts of the fields) and then asks for view(): the
// whole state of the exercise as the page must show it (which lines are open,
// which one is in work, the captions, the names of the fields) and what just
// happened (messages, fields to empty, where the focus goes, the events for
// the page's listeners). Every rule is the model's (drill.h, the answer
// formats) or the calculator's; this class only keeps the place in the series
// and in the exercise, as the window keeps it in its controls.
#pragma once

#include "drill/correction.h"
#include "drill/exercise_session.h"
#include "help/help.h"
#include "system/exercise.h"
#include "system/generator.h"
#include "system/random_source.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trevane::web {

class Session {
public:
    // The series of the seed at the level, count systems long (0: no end).
    // The systems before firstSystem are drawn and put aside, so that the
    // next new system is the firstSystem-th of the series; they count as
    // solved, as a resumed series starts at its first system not solved. A
    // series the teacher named is shown by its number; a drawn one is not,
    // its number meaning nothing to the pupil.
    // REQUIRES: 0 <= count; 1 <= firstSystem
    void start(std::uint32_t seed, int count, int firstSystem, Level level = defaultLevel,
               bool named = true);

    // The teacher's own system, given whole (a1·x + b1·y = c1, a2·x + b2·y
    // = c2, solved by (x, y)): a series of that one system, shown at once.
    // Numbers outside 16 bits, or a system they do not solve, start nothing.
    void startSystem(int a1, int b1, int c1, int a2, int b2, int c2, int x, int y);

    // "Nouveau système" (Button1).
    void newSystem();
    // An item of choix1 (the unknown) or choix2 (the equation) chosen by the pupil.
    void chooseUnknown(int item);
    void chooseEquation(int item);
    // The text a field holds now (rep, fe1..fe10, couple, Edit1, Edit2).
    void setText(std::string_view field, std::string_view text);
    // "Valider" (Button4, for rep) or "valider" (Button5, the line in work).
    void validate(int button);
    // "Un indice": the next hint of the line in work, when one is offered.
    void takeHint();
    // An operator button of the calculator (Button8 to Button11), then "=" (Button7).
    void chooseOperator(int button);
    void equals();

    // What the series has been so far, for the report at its end.
    const SeriesTally &tally() const noexcept { return session_.tally(); }

    // « Mon bilan » as JSON (report_json.h). recorded: the systems an LMS
    // holds as solved, earlier visits' included; with them the report counts
    // the systems as the LMS's score does. The free mode's lines count with
    // the drill's.
    std::string report(std::span<const int> recorded) const;

    // A line checked in the free mode (its number in the pupil's list, its
    // verdict's and its slip's ids, and whether the system is solved now):
    // counted for the report, and named for the LMS, as JSON {"id", "result"}
    // (class_json.h).
    std::string freeLine(int system, int line, std::string_view verdict, std::string_view mistake, bool solved);
    // A hint taken in the free mode, counted for the report with the drill's.
    void freeHint();

    // The page's state and what happened since the last call, as one JSON
    // object; what happened is then forgotten.
    std::string view();

private:
    struct Message {
        std::string text;
        std::string detail;
        bool error = false;
        bool hintOffered = false;
    };

    const ExerciseState &exercise() const noexcept { return session_.exercise(); }

    Choice choice() const noexcept;
    void reset();
    void checkLine(CorrectionStep line);
    void showLine(CorrectionStep line);
    void finishSeries();
    // The series' systems solved: those put aside at the start, then this run's.
    int solvedInSeries() const noexcept;
    void nameFieldsByUnknown();
    const std::string &text(const std::string &field);
    void clearField(const std::string &field);
    void event(const std::string &type, const std::string &detailJson);

    SystemRandom random_;
    std::optional<ExerciseState> own_; // the teacher's system, in place of the series
    std::uint32_t seed_ = 0;
    Level level_ = defaultLevel;
    bool named_ = true;
    int count_ = 0;
    int index_ = 0; // systems drawn, the one shown included
    int solvedBefore_ = 0;
    std::vector<int> solvedNow_; // the systems solved in this visit
    // The free mode's tally of this visit (teacher/report.h), and the systems it solved.
    SeriesTally free_;
    std::vector<int> solvedFree_;
    bool finished_ = false;

    // The exercise, its help and the series' tally: one verdict per press.
    ExerciseSession session_;
    bool hasSystem_ = false;
    int unknownItem_ = -1;
    int equationItem_ = -1;
    bool unknownLocked_ = false;
    bool equationChoiceShown_ = false;
    bool equationLocked_ = false;
    bool expressionPanel_ = false; // que and Button4
    std::array<bool, 10> lineShown_{};
    std::optional<CorrectionStep> work_;
    std::map<std::string, std::string> captions_;
    std::map<std::string, std::string> names_;
    std::map<std::string, std::string> texts_;

    std::string operator_ = "*";
    std::string result_;

    // What happened since the last view.
    std::vector<Message> messages_;
    // The message that offers the next system (« Bravo ! »), if any.
    std::optional<std::size_t> nextWith_;
    std::vector<std::string> cleared_;
    std::string focus_;
    std::vector<std::string> events_;
};

// The form's fixed texts for the page: captions, items, hints and names of
// the window's controls, from the window's own description, as JSON.
std::string formTexts();

// The series of the seed at the level as text, one system after the other:
// its two equations, then each line of its correction, fields separated by
// " | ". The page's module and the native build print it alike, to be compared.
std::string seriesText(std::uint32_t seed, int count, Level level = defaultLevel);

} // namespace trevane::web
