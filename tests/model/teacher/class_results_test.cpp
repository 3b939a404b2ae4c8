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
        {"the free mode's", "s2-l4-signe-transpose", false, 0, CorrectionStep::Isolation, false, 0, ""},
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

TEST(ResponseFields, SplitsWhatThePackageJoined)
{
    EXPECT_EQ(responseFields("17 | 16+35"), (std::vector<std::string>{"17", "16+35"}));
    EXPECT_EQ(responseFields(joined({"a|b", "c\\", ""})), (std::vector<std::string>{"a|b", "c\\", ""}));
    EXPECT_EQ(responseFields(""), (std::vector<std::string>{""}));
}

} // namespace
} // namespace trevane
