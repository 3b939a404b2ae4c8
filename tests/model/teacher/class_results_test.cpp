// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// « Résultats de la classe » against scripted pupils: each plays the
// series with the exercise session, its presses written as the package
// names them, and the class's figures are read back from those records,
// with the ids of today, of older packages and with no id at all.

#include "teacher/class_results.h"

#include "drill/correction.h"
#include "drill/exercise_session.h"
#include "system/series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace trevane {
namespace {

constexpr std::uint32_t seed = 20270104;
constexpr int count = 3;

// The package's response text: fields joined by " | ", bars and backslashes escaped.
std::string joined(const std::vector<std::string> &fields)
{
    std::string text;
    for (const std::string &field : fields) {
        if (!text.empty())
            text += " | ";
        for (const char c : field) {
            if (c == '\\' || c == '|')
                text += '\\';
            text += c;
        }
    }
    return text;
}

// One pupil's script: the systems solved, a slip on the substitution line
// (its parentheses dropped) of the first system, the last hint of the
// expression line taken on the second, the last admissible choice.
struct Pupil {
    int solved;
    bool slip;
    bool hint;
    bool lastChoice;
};

struct Played {
    RecordedAttempt attempt;
    SeriesTally tally;
    int firstTry = 0;
};

Played play(int number, const Pupil &pupil)
{
    Played played;
    played.attempt.pupil = number;
    ExerciseSession session;
    const std::vector<ExerciseState> systems = drawSeries(seed, count, defaultLevel);
    auto press = [&](int k, Choice choice, const CorrectionLine &line, const std::vector<std::string> &fields,
                     const std::string &expression) {
        const Verdict verdict = session.check(choice, line.step, fields, expression);
        played.attempt.presses.push_back(
            {interactionId(k, line.step, verdict.lastHintGiven, choice, verdict.hintsGiven,
                           verdict.accepted ? std::nullopt : std::optional<Mistake>(verdict.mistake)),
             joined(fields), verdict.accepted});
        return verdict.accepted;
    };
    for (int k = 1; k <= pupil.solved; ++k) {
        const ExerciseState &system = systems[static_cast<std::size_t>(k - 1)];
        session.newSystem(system);
        const std::vector<Choice> choices = admissibleChoices(system);
        const Choice choice = pupil.lastChoice ? choices.back() : choices.front();
        EXPECT_TRUE(session.chooseUnknown(choice.isoy).accepted);
        EXPECT_TRUE(session.chooseEquation(choice).accepted);
        const std::vector<CorrectionLine> lines = workedCorrection(system, choice).lines;
        const std::string expression = lines.front().fields.front();
        for (const CorrectionLine &line : lines) {
            bool first = true;
            if (pupil.slip && k == 1 && line.step == CorrectionStep::Substitution) {
                std::string dropped;
                for (const char c : line.fields[0])
                    if (c != '(' && c != ')')
                        dropped += c;
                EXPECT_FALSE(press(k, choice, line, {dropped}, expression));
                first = false;
            }
            if (pupil.hint && k == 2 && line.step == CorrectionStep::Isolation) {
                EXPECT_FALSE(press(k, choice, line, {""}, ""));
                EXPECT_FALSE(press(k, choice, line, {""}, ""));
                // Every hint, the last showing the line: an older id says only that one.
                while (!session.takeHint(choice, line.step, "").message.empty()) {
                }
                first = false;
            }
            EXPECT_TRUE(press(k, choice, line, line.fields, expression));
            played.firstTry += first ? 1 : 0;
        }
    }
    played.tally = session.tally();
    return played;
}

const std::vector<Pupil> pupils = {
    {3, true, true, false}, {2, true, false, true}, {1, false, false, false}, {0, false, false, false}};

std::vector<Played> playedClass()
{
    std::vector<Played> played;
    for (std::size_t p = 0; p < pupils.size(); ++p)
        played.push_back(play(static_cast<int>(p), pupils[p]));
    return played;
}

enum class Ids { Today, Older, None };

std::vector<RecordedAttempt> records(const std::vector<Played> &played, Ids ids)
{
    std::vector<RecordedAttempt> attempts;
    for (const Played &one : played) {
        RecordedAttempt attempt = one.attempt;
        for (RecordedPress &press : attempt.presses) {
            if (ids == Ids::Older)
                press.id = press.id.substr(0, press.id.find('_'));
            if (ids == Ids::None) {
                press.id.clear();
                press.correct.reset(); // Moodle's default download: the responses alone
            }
        }
        attempts.push_back(std::move(attempt));
    }
    return attempts;
}

class ClassResultsFrom : public ::testing::TestWithParam<Ids> {};

TEST_P(ClassResultsFrom, EveryFigureIsTheScripts)
{
    const std::vector<Played> played = playedClass();
    const ClassResults results = classResults(seed, count, defaultLevel, records(played, GetParam()));
    EXPECT_TRUE(results.seriesMatches);
    EXPECT_EQ(results.unplaced, 0);
    EXPECT_EQ(results.disagreements, 0);
    ASSERT_EQ(results.attempts.size(), played.size());
    std::map<Mistake, int> times;
    std::map<Mistake, int> pupilsWith;
    for (std::size_t p = 0; p < played.size(); ++p) {
        const SeriesTally &tally = played[p].tally;
        const AttemptResults &read = results.attempts[p];
        EXPECT_EQ(read.solved, tally.systemsSolved) << p;
        EXPECT_EQ(read.refusedLines, tally.refusedLines()) << p;
        EXPECT_EQ(read.firstTryLines, played[p].firstTry) << p;
        // Without ids the hints taken are not in the file.
        EXPECT_EQ(read.hintsTaken, GetParam() == Ids::None ? 0 : tally.hintsTaken) << p;
        for (const auto &[mistake, made] : tally.refusals) {
            times[mistake] += made;
            pupilsWith[mistake] += made > 0 ? 1 : 0;
        }
    }
    ASSERT_EQ(results.slips.size(), times.size());
    for (const ClassSlip &slip : results.slips) {
        EXPECT_EQ(slip.times, times[slip.mistake]) << mistakeId(slip.mistake);
        EXPECT_EQ(slip.pupils, pupilsWith[slip.mistake]) << mistakeId(slip.mistake);
    }
    // Two pupils dropped the parentheses: that slip leads, with their line as
    // the example (the same text once), explained as the pupil read it.
    const ClassSlip &leading = results.slips.front();
    EXPECT_EQ(leading.mistake, Mistake::ParenthesesMissing);
    ASSERT_FALSE(leading.examples.empty());
    EXPECT_EQ(leading.examples[0].system, 1);
    EXPECT_EQ(leading.examples[0].line, CorrectionStep::Substitution);
    EXPECT_EQ(leading.examples[0].response.find('('), std::string::npos);
    EXPECT_FALSE(leading.examples[0].explanation.empty());
    for (std::size_t i = 1; i < leading.examples.size(); ++i)
        EXPECT_NE(leading.examples[i].response, leading.examples[0].response);
    EXPECT_EQ(results.lines[static_cast<std::size_t>(CorrectionStep::Substitution)].refused, 2);
    EXPECT_EQ(results.lines[static_cast<std::size_t>(CorrectionStep::Substitution)].pupils, 2);
    EXPECT_EQ(results.lines[static_cast<std::size_t>(CorrectionStep::Isolation)].refused, 2);
}

INSTANTIATE_TEST_SUITE_P(Ids, ClassResultsFrom, ::testing::Values(Ids::Today, Ids::Older, Ids::None),
                         [](const auto &info) {
                             return info.param == Ids::Today ? "Today" : info.param == Ids::Older ? "Older" : "None";
                         });

// The same records read against another series: the drill refuses what the
// LMS accepted, and the results say the file is not of this series.
TEST(ClassResults, AnotherSeriesIsNoticed)
{
    const std::vector<Played> played = playedClass();
    for (const Ids ids : {Ids::Today, Ids::None}) {
        const ClassResults results = classResults(seed + 1, count, defaultLevel, records(played, ids));
        EXPECT_FALSE(results.seriesMatches);
    }
}

struct IdCase {
    const char *name;
    const char *id;
    bool read;
    int system;
    CorrectionStep line;
    bool hinted;
    int hints;
    const char *mistake; // "" for none written
};

TEST(InteractionId, ReadsTodaysAndOlderIdsAndRefusesOthers)
{
    const IdCase cases[] = {
        {"older", "s3-fe2", true, 3, CorrectionStep::Expansion, false, -1, ""},
        {"older hinted", "s12-couple-indice", true, 12, CorrectionStep::SolutionPair, true, -1, ""},
        {"accepted", "s1-rep_y1_0", true, 1, CorrectionStep::Isolation, false, 0, ""},
        {"refused", "s2-fe10_x2_3_signe-contraire", true, 2, CorrectionStep::SecondValue, false, 3,
         "signe-contraire"},
        {"hinted refused", "s2-fe3-indice_x2_4_inconnu", true, 2, CorrectionStep::Collection, true, 4,
         "inconnu"},
        {"a slip named later", "s2-fe3_x2_1_nouvelle-erreur", true, 2, CorrectionStep::Collection, false, 1,
         "inconnu"},
        {"no line", "s2", false, 0, CorrectionStep::Isolation, false, 0, ""},
        {"system 0", "s0-rep", false, 0, CorrectionStep::Isolation, false, 0, ""},
        {"bad choice", "s1-rep_z1_0", false, 0, CorrectionStep::Isolation, false, 0, ""},
        {"not ours", "question-1", false, 0, CorrectionStep::Isolation, false, 0, ""},
    };
    for (const IdCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<InteractionId> id = parseInteractionId(c.id);
        ASSERT_EQ(id.has_value(), c.read);
        if (!id)
            continue;
        EXPECT_EQ(id->system, c.system);
        EXPECT_EQ(id->line, c.line);
        EXPECT_EQ(id->lastHintShown, c.hinted);
        EXPECT_EQ(id->hintsTaken, c.hints);
        EXPECT_EQ(id->mistake ? mistakeId(*id->mistake) : "", std::string(c.mistake));
    }
}

TEST(InteractionId, WritesWhatItReadsWithinScormsLength)
{
    for (int m = 0; m < mistakeCount; ++m) {
        const auto mistake = static_cast<Mistake>(m);
        const std::string id = interactionId(60, CorrectionStep::SolutionPair, true,
                                             {true, ChosenEquation::Second}, 4, mistake);
        EXPECT_LE(id.size(), 255U);
        for (const char c : id)
            EXPECT_TRUE(c > ' ' && c < 127) << id;
        const std::optional<InteractionId> read = parseInteractionId(id);
        ASSERT_TRUE(read) << id;
        EXPECT_EQ(read->mistake, mistake);
        EXPECT_EQ(read->accepted, false);
        EXPECT_TRUE(read->choice->isoy);
        EXPECT_EQ(read->choice->equation, ChosenEquation::Second);
    }
    EXPECT_EQ(interactionId(3, CorrectionStep::Expansion, false, {false, ChosenEquation::First}, 0, std::nullopt),
              "s3-fe2_x1_0");
}

struct FreeIdCase {
    const char *id;
    bool read;
    int system;
    int line;
    bool accepted;
    bool solves;
    const char *mistake; // "" for none
};

TEST(InteractionId, ReadsTheFreeModesLines)
{
    const FreeIdCase cases[] = {
        {"s2-l4", true, 2, 4, true, false, ""},
        {"s3-l12-resolu", true, 3, 12, true, true, ""},
        {"s2-l4-signe-transpose", true, 2, 4, false, false, "signe-transpose"},
        {"s1-l1-inconnu", true, 1, 1, false, false, "inconnu"},
        {"s1-l1-illisible", true, 1, 1, false, false, "inconnu"},
        {"s1-l2-suite", true, 1, 2, false, false, "inconnu"},
        {"s1-l2-nouvelle-erreur", true, 1, 2, false, false, "inconnu"},
        {"s2-l0", false, 0, 0, false, false, ""},
        {"s2-l", false, 0, 0, false, false, ""},
        {"s2-l4x", false, 0, 0, false, false, ""},
        {"s0-l1", false, 0, 0, false, false, ""},
    };
    for (const FreeIdCase &c : cases) {
        SCOPED_TRACE(c.id);
        const std::optional<InteractionId> id = parseInteractionId(c.id);
        ASSERT_EQ(id.has_value(), c.read);
        if (!id)
            continue;
        EXPECT_EQ(id->system, c.system);
        EXPECT_EQ(id->freeLine, c.line);
        EXPECT_EQ(id->accepted, c.accepted);
        EXPECT_EQ(id->solves, c.solves);
        EXPECT_EQ(id->mistake ? mistakeId(*id->mistake) : "", std::string(c.mistake));
    }
    // The drill's ids are no free line.
    EXPECT_EQ(parseInteractionId("s3-fe2_x1_0")->freeLine, 0);
}

// Every verdict and slip written and read back: the slip the class view
// and « Mon bilan » count, and the result Moodle shows.
TEST(InteractionId, WritesTheFreeModesLinesAsTheyAreRead)
{
    const FreeVerdict verdicts[] = {FreeVerdict::Right,          FreeVerdict::RightUnfinished,
                                    FreeVerdict::AlwaysTrue,     FreeVerdict::Wrong,
                                    FreeVerdict::WrongFollowing, FreeVerdict::Unreadable};
    for (const FreeVerdict verdict : verdicts) {
        for (int m = 0; m < mistakeCount; ++m) {
            for (const bool solves : {false, true}) {
                const FreeLineVerdict judged{verdict, static_cast<Mistake>(m), "", 0};
                const std::string id = freeInteractionId(60, 9999, judged, solves);
                SCOPED_TRACE(id);
                EXPECT_LE(id.size(), 255U);
                for (const char c : id)
                    EXPECT_TRUE(c > ' ' && c < 127);
                const std::optional<InteractionId> read = parseInteractionId(id);
                ASSERT_TRUE(read);
                EXPECT_EQ(read->system, 60);
                EXPECT_EQ(read->freeLine, 9999);
                const bool accepted = verdict == FreeVerdict::Right || verdict == FreeVerdict::RightUnfinished
                    || verdict == FreeVerdict::AlwaysTrue;
                EXPECT_EQ(read->accepted, accepted);
                EXPECT_EQ(read->solves, accepted && solves);
                std::optional<Mistake> slip;
                if (verdict == FreeVerdict::Wrong)
                    slip = judged.mistake;
                else if (!accepted)
                    slip = Mistake::Unknown; // unreadable, or the sequel of a wrong line
                EXPECT_EQ(read->mistake, slip);
                // The sequel of a wrong line is explained: by the line it follows.
                const bool explained = verdict == FreeVerdict::WrongFollowing || (slip && *slip != Mistake::Unknown);
                const std::string result = freeInteractionResult(judged);
                EXPECT_EQ(result, accepted ? "correct" : explained ? "wrong" : "unanticipated");
            }
        }
    }
    EXPECT_EQ(freeInteractionId(2, 4, {FreeVerdict::Wrong, Mistake::TermSignKeptWhenIsolating, "", 0}, false),
              "s2-l4-signe-transpose");
    EXPECT_EQ(freeInteractionId(2, 4, {FreeVerdict::Right, Mistake::Unknown, "", 0}, false), "s2-l4");
}

// A free-mode pupil's lines for system k of the series: what the LMS keeps
// of each press, by its verdict.
struct FreePress {
    int line;
    FreeVerdict verdict;
    Mistake mistake;
    bool solves;
    std::string text;
};

RecordedAttempt freeAttempt(int pupil, int k, const std::vector<FreePress> &presses)
{
    RecordedAttempt attempt;
    attempt.pupil = pupil;
    for (const FreePress &press : presses) {
        const FreeLineVerdict verdict{press.verdict, press.mistake, "", 0};
        attempt.presses.push_back({freeInteractionId(k, press.line, verdict, press.solves), press.text,
                                   std::string(freeInteractionResult(verdict)) == "correct"});
    }
    return attempt;
}

// The pair of system k as the drill writes it, which the free mode accepts too.
std::string pairOf(int k)
{
    const std::vector<ExerciseState> systems = drawSeries(seed, count, defaultLevel);
    const ExerciseState &system = systems.at(static_cast<std::size_t>(k - 1));
    return workedCorrection(system, firstAdmissibleChoice(system)).lines.back().fields.front();
}

// A free solution of system 1: a right line, the parentheses forgotten
// then the line right, an unreadable line, then the pair, which solves it;
// and system 2 begun with a slip no rule explains.
std::vector<FreePress> freeScript()
{
    return {
        {1, FreeVerdict::Right, Mistake::Unknown, false, "x=1-2y"},
        {2, FreeVerdict::Wrong, Mistake::ParenthesesMissing, false, "3*1-2y+y=4"},
        {2, FreeVerdict::Right, Mistake::Unknown, false, "3(1-2y)+y=4"},
        {3, FreeVerdict::Unreadable, Mistake::Unknown, false, "y=="},
        {3, FreeVerdict::Right, Mistake::Unknown, true, pairOf(1)},
    };
}

TEST(ClassResults, CountsTheFreeModesLinesWithTheDrills)
{
    std::vector<Played> played = playedClass();
    std::vector<RecordedAttempt> attempts = records(played, Ids::Today);
    const int freePupil = static_cast<int>(pupils.size());
    attempts.push_back(freeAttempt(freePupil, 1, freeScript()));
    const RecordedAttempt second = freeAttempt(freePupil, 2, {{1, FreeVerdict::Wrong, Mistake::Unknown, false, "x=y"}});
    attempts.back().presses.insert(attempts.back().presses.end(), second.presses.begin(), second.presses.end());

    const ClassResults results = classResults(seed, count, defaultLevel, attempts);
    EXPECT_TRUE(results.seriesMatches);
    EXPECT_EQ(results.unplaced, 0);
    EXPECT_EQ(results.disagreements, 0);
    ASSERT_EQ(results.attempts.size(), pupils.size() + 1);
    const AttemptResults &free = results.attempts.back();
    EXPECT_EQ(free.solved, 1);
    EXPECT_EQ(free.refusedLines, 3);
    EXPECT_EQ(free.linesAccepted, 3);
    EXPECT_EQ(free.firstTryLines, 1); // only line 1 of system 1
    EXPECT_EQ(free.freeLines, 6);
    EXPECT_EQ(results.attempts.front().freeLines, 0);
    EXPECT_EQ(free.topSlips, (std::vector<Mistake>{Mistake::Unknown, Mistake::ParenthesesMissing}));
    // The drill's pupils keep their figures.
    for (std::size_t p = 0; p < played.size(); ++p)
        EXPECT_EQ(results.attempts[p].refusedLines, played[p].tally.refusedLines()) << p;

    // The parentheses forgotten: the drill's two pupils and the free one,
    // under one name, with the free line among the examples.
    const ClassSlip &leading = results.slips.front();
    EXPECT_EQ(leading.mistake, Mistake::ParenthesesMissing);
    EXPECT_EQ(leading.pupils, 3);
    EXPECT_EQ(leading.times, 3);
    const auto freeExample = std::find_if(leading.examples.begin(), leading.examples.end(),
                                          [](const SlipExample &e) { return e.freeLine > 0; });
    ASSERT_NE(freeExample, leading.examples.end());
    EXPECT_EQ(freeExample->system, 1);
    EXPECT_EQ(freeExample->freeLine, 2);
    EXPECT_EQ(freeExample->written, "3*1-2y+y=4");
    EXPECT_EQ(exampleLineName(*freeExample), "Ligne 2 du mode libre");
    EXPECT_EQ(exampleLineId(*freeExample), "l2");
    const auto unknown = std::find_if(results.slips.begin(), results.slips.end(),
                                      [](const ClassSlip &slip) { return slip.mistake == Mistake::Unknown; });
    ASSERT_NE(unknown, results.slips.end());
    EXPECT_EQ(unknown->pupils, 1);
    EXPECT_EQ(unknown->times, 2); // the unreadable line and the slip no rule explains
    // The method's lines are the drill's: the free lines are in none of them.
    EXPECT_EQ(results.lines[static_cast<std::size_t>(CorrectionStep::Substitution)].refused, 2);
}

// A class that played only in the free mode: the pairs that solved its
// systems are checked against the series, so another series is noticed.
TEST(ClassResults, AFreeModeClassIsCheckedByItsPairs)
{
    std::vector<RecordedAttempt> attempts;
    for (int pupil = 0; pupil < 3; ++pupil)
        attempts.push_back(freeAttempt(pupil, 1, freeScript()));
    const ClassResults ours = classResults(seed, count, defaultLevel, attempts);
    EXPECT_TRUE(ours.seriesMatches);
    EXPECT_EQ(ours.checked, 3);
    const ClassResults other = classResults(seed + 1, count, defaultLevel, attempts);
    EXPECT_FALSE(other.seriesMatches);
    // Its figures are the ids' all the same.
    EXPECT_EQ(other.attempts[0].solved, 1);
}

TEST(ResponseFields, SplitsWhatThePackageJoined)
{
    EXPECT_EQ(responseFields("17 | 16+35"), (std::vector<std::string>{"17", "16+35"}));
    EXPECT_EQ(responseFields(joined({"a|b", "c\\", ""})), (std::vector<std::string>{"a|b", "c\\", ""}));
    EXPECT_EQ(responseFields(""), (std::vector<std::string>{""}));
}

} // namespace
} // namespace trevane
