// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/class_results.h"

#include "drill/drill.h"
#include "help/diagnosis.h"
#include "help/hints.h"
#include "system/series.h"
#include "teacher/sheet.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace trevane {

namespace {

// Tallies a class's recorded presses against the series redrawn from its seed. classResults places
// a press by its id, or through Walker when it has none, and only then checks the placed lines
// with SeriesLines, so that a system's choice can be taken from any of its presses. Free-mode
// lines are counted apart, from what their ids say. Counts gather per attempt, then across the
// class. The functions that write ids and parseInteractionId share one format and must change
// together.
struct LineRow {
    CorrectionStep line;
    const char *id;
    const char *name;
};

// lineIndex uses the enumerator's value as the subscript here, so row n must hold the step whose
// value is n; a row out of place would give a line another line's id and name.
constexpr LineRow lineRows[] = {
    {CorrectionStep::Isolation, "rep", "L'expression"},
    {CorrectionStep::Substitution, "fe1", "La substitution"},
    {CorrectionStep::Expansion, "fe2", "Sans parenthèses"},
    {CorrectionStep::Collection, "fe3", "Regrouper"},
    {CorrectionStep::Reduction, "fe5", "Réduire"},
    {CorrectionStep::Division, "fe7", "Diviser"},
    {CorrectionStep::FirstValue, "fe8", "La valeur"},
    {CorrectionStep::BackSubstitution, "fe9", "Remplacer"},
    {CorrectionStep::SecondValue, "fe10", "L'autre valeur"},
    {CorrectionStep::SolutionPair, "couple", "Le couple solution"},
};
constexpr std::size_t lineCount = std::size(lineRows);

std::size_t lineIndex(CorrectionStep line) noexcept
{
    return static_cast<std::size_t>(line);
}

constexpr std::string_view hintedSuffix = "-indice";
constexpr std::size_t idMaximum = 255;
// The free mode's tokens after the line's number, beside the slips' ids.
constexpr std::string_view solvesToken = "resolu";
constexpr std::string_view unreadableToken = "illisible";
constexpr std::string_view followingToken = "suite";


std::string choiceToken(Choice choice)
{
    return std::string(choice.isoy ? "y" : "x") + (choice.equation == ChosenEquation::First ? "1" : "2");
}

std::optional<Choice> choiceFromToken(std::string_view token)
{
    if (token.size() != 2 || (token[0] != 'x' && token[0] != 'y') || (token[1] != '1' && token[1] != '2'))
        return std::nullopt;
    return Choice{token[0] == 'y', token[1] == '1' ? ChosenEquation::First : ChosenEquation::Second};
}

// Reads 0 to 9999: the length limit keeps the value far from overflow, and from_chars must stop at
// the very end, so "12a" gives nothing.
std::optional<int> smallNumber(std::string_view digits)
{
    if (digits.empty() || digits.size() > 4 || digits.front() == '+')
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value < 0)
        return std::nullopt;
    return value;
}

// The next token of an id up to '_', consumed with its separator.
std::string_view nextToken(std::string_view &rest)
{
    // Without a '_' the search gives npos, so both min calls clamp: "x1_2" yields "x1" and leaves
    // "2", then "2" yields "2" and leaves nothing.
    const std::size_t end = std::min(rest.find('_'), rest.size());
    const std::string_view token = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    return token;
}

std::vector<Choice> choicesOf(const ExerciseState &system)
{
    return admissibleChoices(system);
}

bool sameChoice(Choice a, Choice b) noexcept
{
    return a.isoy == b.isoy && a.equation == b.equation;
}

bool allEmpty(const std::vector<std::string> &fields)
{
    return std::all_of(fields.begin(), fields.end(), [](const std::string &f) { return f.empty(); });
}

// The series' systems and, per system and choice, the state each line is
// checked in: every earlier line computed, as the drill reaches them.
class SeriesLines {
public:
    SeriesLines(std::uint32_t seed, int count, Level level)
        : systems_(drawSeries(seed, count, level)), cache_(systems_.size() * 4)
    {
    }

    int count() const noexcept { return static_cast<int>(systems_.size()); }
    // Systems are numbered from 1, as in the ids: k = 1 reads entry 0, and at() throws for a
    // number outside the series.
    const ExerciseState &system(int k) const { return systems_.at(static_cast<std::size_t>(k - 1)); }

    struct Checked {
        bool reached = false; // the line is asked for, with this choice
        bool accepted = false;
        Mistake mistake = Mistake::Unknown;
        std::string explanation;
        int hintCount = 0;
    };

    // Judges one line as it stands at that point of the exercise: prepared gives the state left by
    // the earlier lines' expected answers, checkLine decides, and diagnoseLine explains a refusal.
    // A line that the choice skips returns with reached false and nothing else set.
    Checked check(int k, Choice choice, CorrectionStep line, std::vector<std::string> fields,
                  bool countHints = false)
    {
        Checked checked;
        const Prepared &ready = prepared(k, choice);
        const std::optional<ExerciseState> &before = ready.states[lineIndex(line)];
        if (!before)
            return checked;
        checked.reached = true;
        // Missing fields become empty and extra ones are dropped, so a response with the wrong
        // number of fields is still judged.
        fields.resize(static_cast<std::size_t>(fieldCount(line)));
        // The first line is judged with the expression the pupil just wrote; the later ones use
        // the expected expression, whatever the pupil wrote earlier.
        const std::string expression = line == CorrectionStep::Isolation ? fields.front() : ready.expression;
        ExerciseState state = *before;
        checked.accepted = checkLine(state, choice, line, fields, expression).accepted;
        if (countHints)
            checked.hintCount = static_cast<int>(lineHints(state, choice, line, expression).size());
        if (!checked.accepted) {
            Diagnosis diagnosis = diagnoseLine(state, choice, line, fields, expression);
            checked.mistake = diagnosis.mistake;
            checked.explanation = std::move(diagnosis.explanation);
        }
        return checked;
    }

    // The pupil's fields laid out as the sheet writes the line: "17x=16+35".
    std::string written(int k, Choice choice, CorrectionStep line, std::vector<std::string> fields) const
    {
        fields.resize(static_cast<std::size_t>(fieldCount(line)));
        return sheet::lineText(workedCorrection(system(k), choice), {line, std::move(fields)});
    }

    // The line asked after this one with the choice; none after the pair.
    std::optional<CorrectionStep> after(int k, Choice choice, CorrectionStep line)
    {
        const Prepared &ready = prepared(k, choice);
        for (std::size_t j = lineIndex(line) + 1; j < lineCount; ++j)
            if (ready.states[j])
                return lineRows[j].line;
        return std::nullopt;
    }

    // The admissible choice under which the expression is accepted, if any.
    std::optional<Choice> choiceAccepting(int k, const std::vector<std::string> &fields)
    {
        // Tries the choices in the order admissibleChoices gives them and keeps the first that
        // accepts, so an expression accepted under two choices goes to the earlier.
        for (const Choice choice : choicesOf(system(k)))
            if (check(k, choice, CorrectionStep::Isolation, fields).accepted)
                return choice;
        return std::nullopt;
    }

private:
    // states holds, per line, the exercise as it stood before that line; an empty entry marks a
    // line this choice skips. expression is the expected first line, needed to check the later
    // ones.
    struct Prepared {
        std::array<std::optional<ExerciseState>, lineCount> states;
        std::string expression;
    };

    // Walks the lines once per system and choice, on first use, working out the expected answer of
    // each so that the next state has the values it needs. The returned reference stays valid
    // because cache_ never changes size.
    const Prepared &prepared(int k, Choice choice)
    {
        // Four slots a system: system 3 with y expressed from the second equation is 2*4 + 2 + 1 =
        // 11.
        std::optional<Prepared> &cached = cache_.at(static_cast<std::size_t>(k - 1) * 4
                                                    + (choice.isoy ? 2U : 0U)
                                                    + (choice.equation == ChosenEquation::First ? 0U : 1U));
        if (cached)
            return *cached;
        Prepared &ready = cached.emplace();
        ExerciseState state = system(k);
        state.isoy = choice.isoy;
        std::optional<CorrectionStep> line = CorrectionStep::Isolation;
        while (line) {
            // Saved before expectedFields runs, so the entry holds the earlier lines' results but
            // not this line's own.
            ready.states[lineIndex(*line)] = state;
            const std::vector<std::string> expected = expectedFields(state, choice, *line, ready.expression);
            if (*line == CorrectionStep::Isolation)
                ready.expression = expected.at(0);
            line = nextLine(state, *line);
        }
        return ready;
    }

    // Declared before cache_, whose size the constructor takes from this vector.
    std::vector<ExerciseState> systems_;
    // Four choices a system.
    std::vector<std::optional<Prepared>> cache_;
};

bool admissible(const ExerciseState &system, Choice choice)
{
    const std::vector<Choice> choices = choicesOf(system);
    return std::any_of(choices.begin(), choices.end(), [&](Choice c) { return sameChoice(c, choice); });
}

// One press, placed in the series.
struct Placed {
    int system = 0;
    CorrectionStep line = CorrectionStep::Isolation;
    // Empty when the id has no choice, or when Walker meets a refused expression; classResults
    // then falls back on resolvedChoice.
    std::optional<Choice> choice;
    bool lastHintShown = false;
    // -1 means not recorded; classResults counts it as 0.
    int hintsTaken = -1;
    std::optional<bool> lmsAccepted;
    std::optional<Mistake> mistake;
    std::vector<std::string> fields;
    std::string response;
    bool byResponse = false; // placed by walking the series: the press had no id
};

// Presses without an id, placed by walking the series as the drill does:
// an accepted line opens the next one; a refused line stays on its line,
// unless it is the accepted expression of a system not solved yet (the
// pupil moved on, or the LMS resumed there).
class Walker {
public:
    // Two more entries than systems, so that numbers starting at 1 index directly and system_ may
    // stand one past the last.
    explicit Walker(SeriesLines &lines) : lines_(lines), solved_(static_cast<std::size_t>(lines.count()) + 2) {}

    // Tries the line the pupil is on, then the expression of the other unsolved systems in order,
    // and last files the press as a refusal where the pupil stands. Only an accepted press moves
    // the position. Past the last system, a press that opens no other system cannot be placed and
    // gives nothing.
    std::optional<Placed> place(const RecordedPress &press)
    {
        Placed placed;
        placed.fields = responseFields(press.response);
        placed.response = press.response;
        placed.lmsAccepted = press.correct;
        if (system_ <= lines_.count() && accepts(placed.fields)) {
            placed.system = system_;
            placed.line = line_;
            placed.choice = choice_;
            advance();
            return placed;
        }
        for (int k = 1; k <= lines_.count(); ++k) {
            if (k == system_ || solved_[static_cast<std::size_t>(k)])
                continue;
            if (const std::optional<Choice> choice = lines_.choiceAccepting(k, placed.fields)) {
                system_ = k;
                line_ = CorrectionStep::Isolation;
                choice_ = choice;
                placed.system = k;
                placed.choice = choice;
                advance();
                return placed;
            }
        }
        if (system_ > lines_.count())
            return std::nullopt;
        placed.system = system_;
        placed.line = line_;
        placed.choice = choice_;
        return placed;
    }

private:
    // On a system's first line choice_ is empty, so acceptance is also what settles the choice,
    // and advance may then rely on it.
    bool accepts(const std::vector<std::string> &fields)
    {
        if (!choice_) {
            choice_ = lines_.choiceAccepting(system_, fields);
            return choice_.has_value();
        }
        return lines_.check(system_, *choice_, line_, fields).accepted;
    }

    // Requires choice_ to be set. When no further line is asked the system is solved, and its
    // number is marked so that place's search skips it.
    void advance()
    {
        if (const std::optional<CorrectionStep> next = lines_.after(system_, *choice_, line_)) {
            line_ = *next;
            return;
        }
        solved_[static_cast<std::size_t>(system_)] = 1;
        ++system_;
        line_ = CorrectionStep::Isolation;
        choice_.reset();
    }

    SeriesLines &lines_;
    int system_ = 1;
    CorrectionStep line_ = CorrectionStep::Isolation;
    std::optional<Choice> choice_;
    std::vector<char> solved_; // by system number
};

// The choice a system was done with where its ids do not say: the one under
// which one of its expressions is accepted, else the first admissible.
Choice resolvedChoice(SeriesLines &lines, int k, const std::vector<Placed> &presses)
{
    for (const Placed &press : presses)
        if (press.system == k && press.choice)
            return *press.choice;
    for (const Placed &press : presses)
        if (press.system == k && press.line == CorrectionStep::Isolation)
            if (const std::optional<Choice> choice = lines.choiceAccepting(k, press.fields))
                return *choice;
    return firstAdmissibleChoice(lines.system(k));
}

using MistakeCounts = std::array<int, mistakeCount>;

// A stable sort for the few rows here (41 slips at most): the library's
// stable sort weighs kilobytes in the page's module for each of its uses.
template <typename Row, typename Before>
void sortRows(std::vector<Row> &rows, Before before)
{
    // Insertion sort: a row moves up only while before says so. The comparison must be false for
    // equal rows, or ties would swap and lose their order.
    for (std::size_t i = 1; i < rows.size(); ++i)
        for (std::size_t j = i; j > 0 && before(rows[j], rows[j - 1]); --j)
            std::swap(rows[j], rows[j - 1]);
}

// The mistakes made, the most made first; a tie in the order of the mistakes.
std::vector<Mistake> mostFirst(const MistakeCounts &counts)
{
    // Collected in the enumeration's order, which the sort keeps on ties: counts 2, 0, 5, 5 for
    // mistakes 0 to 3 give 2, 3, 0.
    std::vector<Mistake> made;
    for (int m = 0; m < mistakeCount; ++m)
        if (counts[static_cast<std::size_t>(m)] > 0)
            made.push_back(static_cast<Mistake>(m));
    sortRows(made, [&](Mistake a, Mistake b) {
        return counts[static_cast<std::size_t>(a)] > counts[static_cast<std::size_t>(b)];
    });
    return made;
}

// Adds the pupil once.
void addPupil(std::vector<int> &pupils, int pupil)
{
    if (std::find(pupils.begin(), pupils.end(), pupil) == pupils.end())
        pupils.push_back(pupil);
}

std::size_t mistakeIndex(Mistake mistake) noexcept
{
    return static_cast<std::size_t>(mistake);
}

} // namespace

const char *lineId(CorrectionStep line) noexcept
{
    return lineRows[lineIndex(line)].id;
}

std::optional<CorrectionStep> lineFromId(std::string_view id) noexcept
{
    for (const LineRow &row : lineRows)
        if (id == row.id)
            return row.line;
    return std::nullopt;
}

const char *lineName(CorrectionStep line) noexcept
{
    return lineRows[lineIndex(line)].name;
}

// Writes the system, line, hint mark, choice, hints taken and, for a refusal, the slip:
// "s3-fe5-indice_y1_2" is system 3, the reduction accepted with two hints taken and the last one
// shown. parseInteractionId reads a missing slip as acceptance, so a refused line must pass its
// mistake.
std::string interactionId(int system, CorrectionStep line, bool lastHintShown, Choice choice,
                          int hintsTaken, std::optional<Mistake> refusal)
{
    std::string id = "s" + std::to_string(system) + "-" + lineId(line);
    if (lastHintShown)
        id += hintedSuffix;
    id += "_" + choiceToken(choice) + "_" + std::to_string(std::max(hintsTaken, 0));
    if (refusal)
        id += std::string("_") + mistakeId(*refusal);
    // The slip comes last, so a cut id loses the end of its slip first while the system, line and
    // choice stay readable.
    if (id.size() > idMaximum)
        id.resize(idMaximum);
    return id;
}

std::string exampleLineId(const SlipExample &example)
{
    // A freeLine above 0 marks an example from the free mode; its line field is then only a filler
    // and must not be read.
    return example.freeLine > 0 ? "l" + std::to_string(example.freeLine) : lineId(example.line);
}

std::string exampleLineName(const SlipExample &example)
{
    return example.freeLine > 0 ? "Ligne " + std::to_string(example.freeLine) + " du mode libre"
                                : std::string(lineName(example.line));
}

// Builds ids such as "s2-l4" for a kept line, "s2-l4-resolu" when it solves the system and
// "s2-l4-suite" when it follows from a wrong one. solves matters only for a kept line.
std::string freeInteractionId(int system, int line, const FreeLineVerdict &verdict, bool solves)
{
    std::string id = "s" + std::to_string(system) + "-l" + std::to_string(line);
    if (freeLineKept(verdict.verdict)) {
        if (solves)
            id += "-" + std::string(solvesToken);
    } else if (verdict.verdict == FreeVerdict::Unreadable) {
        id += "-" + std::string(unreadableToken);
    } else if (verdict.verdict == FreeVerdict::WrongFollowing) {
        id += "-" + std::string(followingToken);
    } else {
        id += std::string("-") + mistakeId(verdict.mistake);
    }
    return id;
}

const char *freeInteractionResult(const FreeLineVerdict &verdict) noexcept
{
    if (freeLineKept(verdict.verdict))
        return "correct";
    // "wrong" needs a cause to name: an earlier wrong line or a known mistake. An unreadable line,
    // or a wrong one whose mistake is Unknown, is "unanticipated".
    const bool explained = verdict.verdict == FreeVerdict::WrongFollowing
        || (verdict.verdict == FreeVerdict::Wrong && verdict.mistake != Mistake::Unknown);
    return explained ? "wrong" : "unanticipated";
}

namespace {

// "l4" and what follows it: the free mode's line, its slip or its end.
std::optional<InteractionId> parseFreeLine(InteractionId read, std::string_view rest)
{
    // In "l4-resolu" the dash is at 2, so the number is the one character after the l; without a
    // dash, the whole tail is the number.
    const std::size_t dash = std::min(rest.find('-'), rest.size());
    const std::optional<int> line = smallNumber(rest.substr(1, dash - 1));
    if (!line || *line < 1)
        return std::nullopt;
    read.freeLine = *line;
    rest.remove_prefix(std::min(dash + 1, rest.size()));
    read.accepted = rest.empty() || rest == solvesToken;
    read.solves = rest == solvesToken;
    // A refused line counts under its slip; one that could not be read, or
    // that follows from a wrong line, under none known, as « Mon bilan »
    // counts it in the window.
    if (!*read.accepted)
        read.mistake = mistakeFromId(rest).value_or(Mistake::Unknown);
    return read;
}

} // namespace

// Undoes interactionId and freeInteractionId: "s12-fe7-indice_x2_3" gives system 12, the division
// line, the last hint shown, x from the second equation and 3 hints, accepted. An unrecognised
// slip is tolerated and becomes Unknown, while a bad system, line, choice or hint count rejects
// the id.
std::optional<InteractionId> parseInteractionId(std::string_view id)
{
    if (id.size() < 2 || id.front() != 's')
        return std::nullopt;
    id.remove_prefix(1);
    const std::size_t dash = id.find('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    InteractionId read;
    const std::optional<int> system = smallNumber(id.substr(0, dash));
    if (!system || *system < 1)
        return std::nullopt;
    read.system = *system;
    id.remove_prefix(dash + 1);
    // No id in lineRows starts with l and a digit, which is what separates the two kinds of id.
    if (id.size() > 1 && id.front() == 'l' && id[1] >= '0' && id[1] <= '9')
        return parseFreeLine(read, id);
    std::string_view head = nextToken(id);
    if (head.ends_with(hintedSuffix)) {
        read.lastHintShown = true;
        head.remove_suffix(hintedSuffix.size());
    }
    const std::optional<CorrectionStep> line = lineFromId(head);
    if (!line)
        return std::nullopt;
    read.line = *line;
    if (id.empty())
        return read; // an id written before the class view
    read.choice = choiceFromToken(nextToken(id));
    const std::optional<int> hints = smallNumber(nextToken(id));
    if (!read.choice || !hints)
        return std::nullopt;
    read.hintsTaken = *hints;
    // What remains after three tokens is the slip, taken whole, so a slip's id may itself hold
    // '_'.
    read.accepted = id.empty();
    if (!id.empty())
        read.mistake = mistakeFromId(id).value_or(Mistake::Unknown);
    return read;
}

// Splits a recorded response at " | ". A backslash makes the next character plain, so "a \| b" is
// the single field "a | b". An empty response gives one empty field, not an empty list.
std::vector<std::string> responseFields(std::string_view response)
{
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < response.size(); ++i) {
        const char c = response[i];
        if (c == '\\' && i + 1 < response.size()) {
            fields.back() += response[++i];
        } else if (c == ' ' && response.substr(i, 3) == " | ") {
            fields.emplace_back();
            i += 2;
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// Takes the attempts one by one: places the presses, checks them, then adds the attempt to the
// class's counts. seriesMatches tolerates one disagreement in ten: of 20 verdicts checked, 2
// disagreements pass and 3 do not. With none checked, one accepted line is enough, as are fewer
// than 10 presses.
ClassResults classResults(std::uint32_t seed, int count, Level level,
                          std::span<const RecordedAttempt> attempts)
{
    SeriesLines lines(seed, count, level);
    ClassResults results;
    // One entry per mistake. Pupils are listed rather than counted, so a slip one pupil repeats
    // adds one pupil but several times to slipTimes.
    std::vector<std::vector<int>> slipPupils(static_cast<std::size_t>(mistakeCount));
    MistakeCounts slipTimes{};
    std::vector<std::vector<SlipExample>> slipExamples(static_cast<std::size_t>(mistakeCount));
    std::vector<std::vector<int>> linePupils(lineCount);
    std::array<int, lineCount> lineRefused{};
    int acceptedAnywhere = 0;

    for (std::size_t a = 0; a < attempts.size(); ++a) {
        const RecordedAttempt &attempt = attempts[a];
        // Placed first, so that a system's choice is known before its lines are checked.
        std::vector<Placed> placed;
        struct FreePress {
            InteractionId id;
            const RecordedPress *press;
        };
        std::vector<FreePress> freeLines;
        // A new walk for each attempt; it follows only the presses without an id, so those with
        // one do not move it.
        Walker walker(lines);
        for (const RecordedPress &press : attempt.presses) {
            ++results.presses;
            if (press.id.empty()) {
                if (std::optional<Placed> where = walker.place(press)) {
                    ++results.placedByResponse;
                    where->byResponse = true;
                    placed.push_back(std::move(*where));
                } else {
                    ++results.unplaced;
                }
                continue;
            }
            const std::optional<InteractionId> id = parseInteractionId(press.id);
            // An id naming a system beyond the series is set aside here, which keeps the later
            // subscripts by system in range.
            if (!id || id->system > lines.count()) {
                ++results.unplaced;
                continue;
            }
            if (id->freeLine > 0) {
                freeLines.push_back({*id, &press});
                continue;
            }
            Placed one;
            one.system = id->system;
            one.line = id->line;
            one.choice = id->choice;
            one.lastHintShown = id->lastHintShown;
            one.hintsTaken = id->hintsTaken;
            one.lmsAccepted = id->accepted ? id->accepted : press.correct;
            one.mistake = id->mistake;
            one.fields = responseFields(press.response);
            one.response = press.response;
            placed.push_back(std::move(one));
        }

        AttemptResults done;
        // By system, and by system and line.
        const auto systems = static_cast<std::size_t>(lines.count());
        std::vector<std::optional<Choice>> choices(systems);
        std::vector<int> hints(systems * lineCount);
        std::vector<char> pressed(systems * lineCount);
        std::vector<char> accepted(systems * lineCount);
        std::vector<char> solved(systems);
        MistakeCounts mine{};
        // One refused line of the slip, counted; where its example may go,
        // when no line of that pupil or that text is shown yet.
        auto countSlip = [&](Mistake mistake, const std::string &response) -> std::vector<SlipExample> * {
            ++mine[mistakeIndex(mistake)];
            ++slipTimes[mistakeIndex(mistake)];
            addPupil(slipPupils[mistakeIndex(mistake)], attempt.pupil);
            std::vector<SlipExample> &examples = slipExamples[mistakeIndex(mistake)];
            const bool shown = std::any_of(examples.begin(), examples.end(), [&](const SlipExample &e) {
                return attempts[static_cast<std::size_t>(e.attempt)].pupil == attempt.pupil
                    || e.response == response;
            });
            // Null means no example may be added, though the slip is already counted. The pointer
            // stays valid because slipExamples keeps its size.
            return shown || examples.size() >= static_cast<std::size_t>(maximumSlipExamples) ? nullptr : &examples;
        };
        for (Placed &press : placed) {
            const int k = press.system;
            std::optional<Choice> &systemChoice = choices[static_cast<std::size_t>(k - 1)];
            // Resolved once per attempt and system, from all the placed presses, so that presses
            // without a choice share the same one.
            if (!systemChoice)
                systemChoice = resolvedChoice(lines, k, placed);
            const Choice choice = press.choice.value_or(*systemChoice);
            // A choice the system does not admit, or a line it does not ask
            // for with that choice: the press is not of this series.
            const bool admitted = admissible(lines.system(k), choice);
            const SeriesLines::Checked checked =
                admitted ? lines.check(k, choice, press.line, press.fields, press.lastHintShown)
                         : SeriesLines::Checked{};
            // A default Checked has reached false, so an inadmissible choice and a skipped line
            // end alike. A walked press was already counted as placed; that count is taken back so
            // that it is only unplaced.
            if (!checked.reached) {
                ++results.unplaced;
                results.placedByResponse -= press.byResponse ? 1 : 0;
                continue;
            }
            if (press.lmsAccepted) {
                ++results.checked;
                if (*press.lmsAccepted != checked.accepted)
                    ++results.disagreements;
            }
            // One row of lineCount entries per system: with 10 lines, system 3's "fe5", at index
            // 4, is entry 2*10 + 4 = 24.
            const std::size_t key = static_cast<std::size_t>(k - 1) * lineCount + lineIndex(press.line);
            // Read before the mark is set: a line accepted on its second press is not a first-try
            // line.
            const bool first = !pressed[key];
            pressed[key] = 1;
            // A line keeps the largest hint count seen on its presses, not their sum: 1, 2 and 2
            // give 2. When the last hint was shown, the count is at least the line's full number
            // of hints.
            int taken = press.hintsTaken >= 0 ? press.hintsTaken : 0;
            if (press.lastHintShown)
                taken = std::max(taken, checked.hintCount);
            hints[key] = std::max(hints[key], taken);
            if (checked.accepted) {
                ++acceptedAnywhere;
                // An accepted line pressed again adds nothing to the pupil's lines, though
                // acceptedAnywhere counts it.
                if (!accepted[key]) {
                    accepted[key] = 1;
                    ++done.linesAccepted;
                    done.firstTryLines += first ? 1 : 0;
                }
                if (press.line == CorrectionStep::SolutionPair && !solved[static_cast<std::size_t>(k - 1)]) {
                    solved[static_cast<std::size_t>(k - 1)] = 1;
                    ++done.solved;
                }
                continue;
            }
            // The slip the pupil was told of, where the id keeps it.
            const Mistake mistake = press.mistake.value_or(checked.mistake);
            ++done.refusedLines;
            ++lineRefused[lineIndex(press.line)];
            addPupil(linePupils[lineIndex(press.line)], attempt.pupil);
            // The refusal is counted whatever follows. An example is kept only if it holds text
            // and our diagnosis agrees with the slip counted, as the explanation shown comes from
            // that diagnosis.
            std::vector<SlipExample> *room = countSlip(mistake, press.response);
            if (room && !allEmpty(press.fields) && mistake == checked.mistake)
                room->push_back({static_cast<int>(a), k, press.line, press.response,
                                 lines.written(k, choice, press.line, press.fields), checked.explanation});
        }
        // The free mode's lines, as their ids tell them: their judgement is
        // the free engine's, which this tally does not carry; only the pair
        // that solved a system is checked against the series.
        // By system and line: whether pressed, whether accepted. A pupil writes a few dozen.
        std::vector<std::pair<int, int>> freePressed;
        std::vector<std::pair<int, int>> freeAccepted;
        const auto firstOf = [](std::vector<std::pair<int, int>> &seen, std::pair<int, int> key) {
            const bool first = std::find(seen.begin(), seen.end(), key) == seen.end();
            if (first)
                seen.push_back(key);
            return first;
        };
        done.freeLines = static_cast<int>(freeLines.size());
        for (const FreePress &line : freeLines) {
            const int k = line.id.system;
            const std::pair<int, int> key{k, line.id.freeLine};
            const bool first = firstOf(freePressed, key);
            if (*line.id.accepted) {
                // A line refused and then accepted is new to freeAccepted but not to freePressed,
                // so it counts as accepted but not as a first try.
                if (firstOf(freeAccepted, key)) {
                    ++done.linesAccepted;
                    done.firstTryLines += first ? 1 : 0;
                }
                if (line.id.solves && !solved[static_cast<std::size_t>(k - 1)]) {
                    solved[static_cast<std::size_t>(k - 1)] = 1;
                    ++done.solved;
                    // The id holds no choice and the solution is the same for each, so the first
                    // admissible one serves. A pair that fails this check still counts as solved,
                    // but neither as checked nor as a disagreement.
                    const SeriesLines::Checked pair =
                        lines.check(k, firstAdmissibleChoice(lines.system(k)), CorrectionStep::SolutionPair,
                                    {line.press->response});
                    // The pair written another way is still this series' pair.
                    if (pair.accepted || kindOf(pair.mistake) == MistakeKind::Presentation) {
                        ++results.checked;
                        ++acceptedAnywhere;
                    }
                }
                continue;
            }
            ++done.refusedLines;
            const std::string &response = line.press->response;
            std::vector<SlipExample> *room = countSlip(line.id.mistake.value_or(Mistake::Unknown), response);
            // The response stands as its own written form, without an explanation; Isolation only
            // fills the field, since freeLine tells the line.
            if (room && !response.empty())
                room->push_back({static_cast<int>(a), k, CorrectionStep::Isolation, response, response, {},
                                 line.id.freeLine});
        }
        for (const int taken : hints)
            done.hintsTaken += taken;
        done.topSlips = mostFirst(mine);
        if (done.topSlips.size() > static_cast<std::size_t>(maximumAttemptSlips))
            done.topSlips.resize(static_cast<std::size_t>(maximumAttemptSlips));
        // One entry per attempt, in the order given, even when no press could be placed.
        results.attempts.push_back(std::move(done));
    }

    for (const Mistake mistake : mostFirst(slipTimes)) {
        const std::size_t m = mistakeIndex(mistake);
        results.slips.push_back(
            {mistake, static_cast<int>(slipPupils[m].size()), slipTimes[m], std::move(slipExamples[m])});
    }
    // The most pupils first; as many, the most times; then the method's order.
    sortRows(results.slips, [](const ClassSlip &a, const ClassSlip &b) {
        // Pupils compare first: 3 pupils with 4 refusals come before 2 pupils with 9.
        return a.pupils != b.pupils ? a.pupils > b.pupils : a.times > b.times;
    });
    for (const LineRow &row : lineRows)
        results.lines.push_back({row.line, lineRefused[lineIndex(row.line)],
                                 static_cast<int>(linePupils[lineIndex(row.line)].size())});
    // Many LMS verdicts the drill does not share, or nothing of the file
    // accepted at all: the responses are not of this series.
    results.seriesMatches = results.checked > 0
                                ? static_cast<long long>(results.disagreements) * 10 <= results.checked
                                                : acceptedAnywhere > 0 || results.presses < 10;
    return results;
}

} // namespace trevane
