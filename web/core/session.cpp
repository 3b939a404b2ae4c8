// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session.h"

#include "calculator.h"
#include "class_json.h"
#include "drill/answer_formats.h"
#include "drill/drill.h"
#include "drill/texts.h"
#include "form_description.h"
#include "help/help.h"
#include "json_writer.h"
#include "messages.h"
#include "report_json.h"
#include "system/generator.h"
#include "system/number_text.h"
#include "system/series.h"
#include "system/spoken.h"
#include "teacher/class_results.h"
#include "system_view.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <span>
#include <vector>

namespace trevane::web {

namespace {

// The page names a line by the id of its first field, as the window names
// its fields; the fields of each line, left to right.
struct LineFields {
    // Must be the enumerator whose number is the row's position, since fieldsOf finds the row by
    // that number.
    CorrectionStep line;
    // The second entry is null on a line of one field. fieldCount(line) must never exceed the
    // names given here, or fieldsOf would build a string from the null pointer.
    std::array<const char *, 2> fields;
};
// The order of the rows counts twice: fieldsOf indexes the table by the step's number, and view()
// lists the lines shown in this order.
constexpr LineFields lineTable[] = {
    {CorrectionStep::Isolation, {"rep", nullptr}},
    {CorrectionStep::Substitution, {"fe1", nullptr}},
    {CorrectionStep::Expansion, {"fe2", nullptr}},
    {CorrectionStep::Collection, {"fe3", "fe4"}},
    {CorrectionStep::Reduction, {"fe5", "fe6"}},
    {CorrectionStep::Division, {"fe7", nullptr}},
    {CorrectionStep::FirstValue, {"fe8", nullptr}},
    {CorrectionStep::BackSubstitution, {"fe9", nullptr}},
    {CorrectionStep::SecondValue, {"fe10", nullptr}},
    {CorrectionStep::SolutionPair, {"couple", nullptr}},
};

// Serves as index into both lineTable and lineShown_, so the steps must be numbered from 0 without
// gaps.
std::size_t lineIndex(CorrectionStep line)
{
    return static_cast<std::size_t>(line);
}

// The names returned are the keys of texts_ and the ids the page uses. Collection, for example,
// gives "fe3" then "fe4", and the texts passed to a check follow that same order.
std::vector<std::string> fieldsOf(CorrectionStep line)
{
    const LineFields &row = lineTable[lineIndex(line)];
    std::vector<std::string> fields;
    for (int i = 0; i < fieldCount(line); ++i)
        fields.emplace_back(row.fields[static_cast<std::size_t>(i)]);
    return fields;
}

// Qt's QString::arg for the window's %1, %2, %3.
std::string withArguments(std::string pattern, std::span<const std::string> arguments)
{
    // Each marker is replaced once, at its first place, and one the pattern lacks is passed over.
    // The arguments go in one after another, so the text of an earlier one is itself searched for
    // the later markers.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string marker = "%" + std::to_string(i + 1);
        if (const std::size_t at = pattern.find(marker); at != std::string::npos)
            pattern.replace(at, marker.size(), arguments[i]);
    }
    return pattern;
}

const form::Control *formControl(std::string_view name)
{
    for (const form::Control &control : form::controls()) {
        if (name == control.name)
            return &control;
    }
    return nullptr;
}

} // namespace

// The whole session is replaced first, so nothing of the former series survives, not even messages
// or events the page has not yet read. Whatever must outlast a start has to be set after this
// call. The caller gives a firstSystem of at least 1.
void Session::start(std::uint32_t seed, int count, int firstSystem, Level level, bool named)
{
    *this = Session();
    seed_ = seed;
    count_ = count;
    level_ = level;
    named_ = named;
    random_ = seriesSource(seed);
    // Drawn as the window would have drawn them, so that the next one is the right one.
    solvedBefore_ = firstSystem - 1;
    // Drawing is what moves random_ forward, and it depends on the level, which is why level_ is
    // set before. With firstSystem 4, three systems are drawn and dropped, index_ stops at 3, and
    // the next newSystem() deals number 4.
    for (; index_ < firstSystem - 1; ++index_) {
        ExerciseState skipped;
        generateSystem(skipped, random_, level_);
    }
    // A count of zero or less stands for a series without end, which the page is told as null.
    JsonWriter detail;
    detail.beginObject().key("seed").value(static_cast<long long>(seed)).key("count");
    if (count > 0)
        detail.value(count);
    else
        detail.null();
    detail.key("firstSystem").value(index_ + 1).key("level").value(levelNumber(level_));
    detail.endObject();
    event("trevane:start", detail.text());
}

// When the numbers are refused, the session stays freshly started with no system shown, and the
// view returned afterwards says so.
void Session::startSystem(int a1, int b1, int c1, int a2, int b2, int c2, int x, int y)
{
    // A series of one system, which has no number to show.
    start(0, 1, 1, defaultLevel, false);
    const int numbers[] = {a1, b1, c1, a2, b2, c2, x, y};
    // ExerciseState holds 16-bit numbers. Anything outside -32768 to 32767 would become another
    // number in the cast below, so it is refused before.
    for (const int n : numbers)
        if (n < std::numeric_limits<std::int16_t>::min() || n > std::numeric_limits<std::int16_t>::max())
            return;
    // Solved by the pair, in the page's wide numbers.
    if (static_cast<long long>(a1) * x + static_cast<long long>(b1) * y != c1
        || static_cast<long long>(a2) * x + static_cast<long long>(b2) * y != c2)
        return;
    ExerciseState system;
    // The pointers stand in the same order as numbers above; the loop pairs them by index, so a
    // change to one list needs the same change to the other.
    std::int16_t *fields[] = {&system.a1, &system.b1, &system.c1, &system.a2,
                              &system.b2, &system.c2, &system.solx, &system.soly};
    for (std::size_t i = 0; i < 8; ++i)
        *fields[i] = static_cast<std::int16_t>(numbers[i]);
    // Set only after start(), which would have wiped it. From here newSystem() deals this system
    // instead of drawing one, and view() gives the status line of an own system.
    own_ = system;
    newSystem();
}

// A resumed series takes all the systems before its first as solved: started at system 4, with two
// solved since, it answers 3 + 2 = 5. Systems solved in the free mode are not in this number;
// report() adds them.
int Session::solvedInSeries() const noexcept
{
    return solvedBefore_ + session_.tally().systemsSolved;
}

// The free mode's own session lives in another module, so the page passes back only words and
// numbers, from which the check is rebuilt for the tally.
std::string Session::freeLine(int system, int line, std::string_view verdict, std::string_view mistake, bool solved)
{
    const auto has = [](const std::vector<int> &systems, int k) {
        return std::find(systems.begin(), systems.end(), k) != systems.end();
    };
    // A system is solved once: by the line after which it is.
    const bool solves = solved && !has(solvedFree_, system) && !has(solvedNow_, system);
    // Remembered so that a later line of the same system, still reported as solved, does not count
    // it again.
    if (solves)
        solvedFree_.push_back(system);
    // Only the verdict and whether the line was kept are filled in; the other members keep their
    // defaults.
    FreeCheck check;
    check.verdict = freeLineVerdict(verdict, mistake);
    check.accepted = freeLineKept(check.verdict.verdict);
    countFreeCheck(free_, check, solves);
    return freeLineJson(freeInteractionId(system, line, check.verdict, solves), check.verdict);
}

void Session::freeHint()
{
    countFreeHint(free_);
}

// Counts each solved system once, whichever mode or record it comes from. With a record, the union
// of the sets is counted: recorded 1, 2, 4 and solved now 4, 5 in a series of 4 gives 1, 2, 4, so
// 3. Without one, the free mode's systems are added to solvedInSeries().
std::string Session::report(std::span<const int> recorded) const
{
    int solved = solvedInSeries();
    const auto inSeries = [this](int k) { return k >= 1 && (count_ == 0 || k <= count_); };
    if (!recorded.empty()) {
        // The record replaces the assumption that every system before the first was solved, so
        // solvedBefore_ plays no part here. An entry that could not be read arrives as 0 and is
        // dropped by inSeries.
        std::set<int> systems(recorded.begin(), recorded.end());
        systems.insert(solvedNow_.begin(), solvedNow_.end());
        systems.insert(solvedFree_.begin(), solvedFree_.end());
        solved = static_cast<int>(std::count_if(systems.begin(), systems.end(), inSeries));
    } else {
        // A system solved in both modes counts once.
        solved += static_cast<int>(std::count_if(solvedFree_.begin(), solvedFree_.end(), [&](int k) {
            return inSeries(k) && std::find(solvedNow_.begin(), solvedNow_.end(), k) == solvedNow_.end();
        }));
    }
    return reportJson(seriesReport(seed_, count_, combinedTally(tally(), free_), solved));
}

// Worked out afresh from the system in play and the item ticked, so it follows equationItem_ at
// once; no copy needs keeping in step.
Choice Session::choice() const noexcept
{
    return {exercise().isoy, chosenEquationFromIndex(equationItem_)};
}

// Clears what belongs to one system, with -1 for no item ticked. Texts typed in the other lines
// stay in texts_ until showLine opens their line and empties it; captions and names stay until
// they are overwritten.
void Session::reset()
{
    unknownItem_ = -1;
    equationItem_ = -1;
    unknownLocked_ = false;
    equationChoiceShown_ = false;
    equationLocked_ = false;
    expressionPanel_ = false;
    lineShown_ = {};
    work_.reset();
    // The window's reset empties the expansion line, and only it.
    clearField("fe2");
}

// Deals the next system, or ends the series when none is left. The calculator's operator and
// result are untouched.
void Session::newSystem()
{
    // Without this test, each further press after the end would add another end message and
    // another finished event.
    if (finished_)
        return;
    // Reached when the last system was left unsolved, since checkLine ends the series itself once
    // that one is solved. In a series of 3, the fourth press comes here.
    if (count_ > 0 && index_ >= count_) {
        finishSeries();
        return;
    }
    reset();
    if (own_)
        session_.newSystem(*own_);
    else
        session_.newSystem(random_, level_);
    hasSystem_ = true;
    // Raised only once the system is dealt, so the event and all later ones carry its number,
    // counted from 1.
    ++index_;
    JsonWriter detail;
    detail.beginObject().key("index").value(index_).endObject();
    event("trevane:system", detail.text());
}

// A refused choice locks nothing, so the pupil can pick again; an accepted one freezes the group
// and opens the choice of the equation. Item 0 is passed on as false, any other as true.
void Session::chooseUnknown(int item)
{
    if (!hasSystem_ || unknownLocked_)
        return;
    unknownItem_ = item;
    const Verdict verdict = session_.chooseUnknown(item != 0);
    if (!verdict.accepted) {
        messages_.push_back({verdict.message, verdict.explanation, false});
        focus_ = "choix1-" + std::to_string(item);
        return;
    }
    equationChoiceShown_ = true;
    equationItem_ = -1;
    unknownLocked_ = true;
    // Must come after the choice is accepted, because the names depend on which unknown exercise()
    // now says is expressed.
    nameFieldsByUnknown();
    // The window hands the focus on from the frozen group to the next one.
    focus_ = "choix2-0";
}

void Session::chooseEquation(int item)
{
    if (!equationChoiceShown_ || equationLocked_)
        return;
    // Stored before the check, because choice() reads it to know which equation is meant.
    equationItem_ = item;
    const Verdict verdict = session_.chooseEquation(choice());
    if (!verdict.accepted) {
        messages_.push_back({verdict.message, verdict.explanation, false});
        focus_ = "choix2-" + std::to_string(item);
        return;
    }
    equationLocked_ = true;
    showLine(CorrectionStep::Isolation);
}

// Sends no view back: the page stores the texts first, and the next press reads them from here.
void Session::setText(std::string_view field, std::string_view text)
{
    texts_[std::string(field)] = std::string(text);
}

// A field never filled reads as empty, because the lookup creates its entry; that is also why this
// method is not const.
const std::string &Session::text(const std::string &field)
{
    return texts_[field];
}

// Emptying the text here would leave the page's own field as it was, so its name is also queued
// for the next view().
void Session::clearField(const std::string &field)
{
    texts_[field].clear();
    cleared_.push_back(field);
}

void Session::validate(int button)
{
    if (!work_)
        return;
    // "Valider" stands under rep only while the expression is asked for;
    // "valider" stands beside every later line.
    const bool isolation = *work_ == CorrectionStep::Isolation;
    if ((button == 4 && isolation && expressionPanel_) || (button == 5 && !isolation))
        checkLine(*work_);
}

// Judges the texts, tells the page's listeners, then moves the session on. The events leave in
// that order: the line, then the system solved, then the series finished.
void Session::checkLine(CorrectionStep line)
{
    const std::vector<std::string> fields = fieldsOf(line);
    std::vector<std::string> texts;
    for (const std::string &field : fields)
        texts.push_back(text(field));
    // Goes along with every line, not only the first, because the check and the expected answers
    // take the pupil's own expression as an input.
    const std::string expression = text("rep");
    const Verdict verdict = session_.check(choice(), line, texts, expression);
    // For the page's listeners: what was expected, as the check saw it.
    ExerciseState state = exercise();
    const std::vector<std::string> expected = expectedFields(state, choice(), line, expression);

    JsonWriter detail;
    detail.beginObject().key("system").value(index_).key("line").value(lineId(line));
    detail.key("fields").beginArray();
    for (std::size_t i = 0; i < fields.size(); ++i)
        detail.beginObject().key("id").value(fields[i]).key("text").value(texts[i]).endObject();
    detail.endArray().key("expected").beginArray();
    for (const std::string &text : expected)
        detail.value(text);
    detail.endArray().key("correct").value(verdict.accepted);
    detail.key("hintsGiven").value(verdict.hintsGiven);
    detail.key("lastHintShown").value(verdict.lastHintGiven);
    // The LMS's name of the press, which the class view reads back.
    detail.key("interaction").value(interactionId(
        index_, line, verdict.lastHintGiven, choice(), verdict.hintsGiven,
        verdict.accepted ? std::nullopt : std::optional<Mistake>(verdict.mistake)));
    detail.endObject();
    event("trevane:line", detail.text());

    if (!verdict.accepted) {
        messages_.push_back({verdict.message, verdict.explanation, false, verdict.hintOffered});
        // A verdict that names no field gives a negative number, which would be a huge index once
        // cast; the focus then goes to the line's first field.
        focus_ = fields[static_cast<std::size_t>(std::max(verdict.firstWrongField, 0))];
        return;
    }
    if (!verdict.message.empty()) {
        messages_.push_back({verdict.message, {}, false});
        focus_ = fields.front();
    }
    if (verdict.solved) {
        solvedNow_.push_back(index_);
        JsonWriter solved;
        solved.beginObject().key("system").value(index_).endObject();
        event("trevane:solved", solved.text());
        // Solving the last system ends the series at once, without waiting for another press of
        // "Nouveau système". A count of zero never ends.
        if (count_ > 0 && index_ >= count_)
            finishSeries();
        else if (!verdict.message.empty())
            // Beside « Bravo ! »: a pupil at the foot of a phone's page need
            // not go back up to « Nouveau système ».
            nextWith_ = messages_.size() - 1;
    }
    // Kept last: showLine changes work_, empties the new line's fields and moves the focus there,
    // replacing the focus set above.
    if (verdict.next)
        showLine(*verdict.next);
}

void Session::takeHint()
{
    if (!work_)
        return;
    const Verdict hint = session_.takeHint(choice(), *work_, text("rep"));
    // No message means there is no hint to give, so nothing is shown and no event is sent.
    if (hint.message.empty())
        return;
    messages_.push_back({hint.message, hint.explanation, false, hint.hintOffered});
    focus_ = lineId(*work_);
    // A learning platform keeps what was pressed before the hint at once.
    JsonWriter detail;
    detail.beginObject().key("system").value(index_).key("line").value(lineId(*work_));
    detail.key("number").value(hint.hintsGiven).key("count").value(hint.hintCount).endObject();
    event("trevane:hint", detail.text());
}

// Makes this the line in work while the earlier ones stay shown. Captions are written as their
// line opens, since they depend on the unknown chosen for this system.
void Session::showLine(CorrectionStep line)
{
    lineShown_[lineIndex(line)] = true;
    work_ = line;
    // Drops what an earlier system left in these fields, since reset() empties only one of them.
    for (const std::string &field : fieldsOf(line))
        clearField(field);
    focus_ = lineId(line);
    // When isoy is true, y is the unknown expressed and x the one that remains, so the middle
    // lines read as equations in x and the last ones give y.
    const char *remaining = exercise().isoy ? caption::xEquals : caption::yEquals;
    const char *expressed = exercise().isoy ? caption::yEquals : caption::xEquals;
    switch (line) {
    case CorrectionStep::Isolation:
        expressionPanel_ = true;
        break;
    case CorrectionStep::Substitution:
        // Hiding the panel also disarms "Valider", as validate() accepts button 4 only while it is
        // shown.
        expressionPanel_ = false;
        captions_["L3"] = substitutionCaption(choice());
        break;
    case CorrectionStep::Expansion:
        break;
    case CorrectionStep::Collection:
        captions_["inc1"] = remaining;
        break;
    case CorrectionStep::Reduction:
        captions_["inc2"] = remaining;
        break;
    case CorrectionStep::Division:
        captions_["inc3"] = remaining;
        break;
    case CorrectionStep::FirstValue:
        captions_["inc4"] = remaining;
        break;
    case CorrectionStep::BackSubstitution:
        captions_["inc5"] = expressed;
        captions_["croix"] = caption::timesSign;
        // The value of the unknown already found, written as the factor in the expression of the
        // other.
        captions_["inc6"] = formatFactor(remainingUnknownValue(exercise()));
        captions_["L4"] = backSubstitutionCaption(exercise().isoy);
        break;
    case CorrectionStep::SecondValue:
        captions_["inc7"] = expressed;
        break;
    case CorrectionStep::SolutionPair:
        break;
    }
}

// Both callers test that count_ is positive, so the message and the event can state a total. From
// here newSystem() does nothing until a new start.
void Session::finishSeries()
{
    finished_ = true;
    messages_.push_back({seriesEndMessage(solvedInSeries(), count_), {}, false});
    JsonWriter detail;
    detail.beginObject().key("count").value(count_).key("solved").value(solvedInSeries()).endObject();
    event("trevane:finished", detail.text());
}

// The names the window gives the fields whose line speaks of an unknown.
void Session::nameFieldsByUnknown()
{
    const std::string remaining = exercise().isoy ? "x" : "y";
    const std::string expressed = exercise().isoy ? "y" : "x";
    const std::string one[] = {remaining};
    // Assigned by key, so the names of the former system are overwritten; fields whose names do
    // not depend on the unknown have no entry here.
    names_["fe3"] = withArguments(spoken::collectedCoefficient, one);
    names_["fe5"] = withArguments(spoken::factor, one);
    names_["fe7"] = withArguments(spoken::division, one);
    names_["fe8"] = withArguments(spoken::firstValue, one);
    // Fills %1, %2 and %3 in this order: the caption, the unknown expressed, and the value found
    // for the other one with its signs in words.
    const std::string stem[] = {backSubstitutionCaption(exercise().isoy),
                                expressed,
                                spokenEquation(decimalText(remainingUnknownValue(exercise())))};
    names_["fe9"] = withArguments(spoken::stem, stem);
    const std::string other[] = {expressed};
    names_["fe10"] = withArguments(spoken::secondValue, other);
}

void Session::chooseOperator(int button)
{
    // Button8Click: the operator is the pressed button's own caption.
    const std::string name = "Button" + std::to_string(button);
    // Only buttons 8 to 11 are operators. Any other number, or a button the form does not have,
    // leaves the current operator in place.
    if (button >= 8 && button <= 11)
        if (const form::Control *control = formControl(name))
            operator_ = control->text;
}

// The result is stored first and a refusal clears it afterwards, so a refusal wins. When the
// outcome holds neither, the former result stays.
void Session::equals()
{
    EqualsOutcome outcome = equalsOutcome(text("Edit1"), operator_, text("Edit2"));
    if (outcome.result)
        result_ = decimalText(*outcome.result);
    if (outcome.refusal) {
        // No result beside operands it does not belong to.
        result_.clear();
        // The window's error box: the error's text and a final period.
        messages_.push_back({std::move(*outcome.refusal) + ".", {}, true});
    }
}

// Both parts go in unescaped: the type must be a plain name without quotes, and the detail a
// complete JSON value. Events wait here, in order, until the next view().
void Session::event(const std::string &type, const std::string &detailJson)
{
    events_.push_back(R"({"type":")" + type + R"(","detail":)" + detailJson + "}");
}

// Describes the whole session, then empties what is to be told only once. Each call therefore uses
// up the messages, the focus, the cleared fields and the events; a view whose answer is thrown
// away loses them.
std::string Session::view()
{
    JsonWriter json;
    json.beginObject();
    json.key("seed").value(static_cast<long long>(seed_)).key("count");
    if (count_ > 0)
        json.value(count_);
    else
        json.null();
    json.key("index").value(index_).key("finished").value(finished_);
    json.key("level").value(levelNumber(level_));
    // Resumed, before its first press, the series names the system that comes
    // next, not the last one done before.
    const bool resumedUnshown = !hasSystem_ && !finished_ && index_ > 0;
    // Resumed at system 4 of 10, index_ is 3 and the status names 4, while "index" above still
    // gives 3. Resumed beyond the last one, there is no next number to name.
    const int named = resumedUnshown && (count_ == 0 || index_ < count_) ? index_ + 1 : index_;
    std::string status = own_ ? std::string(message::ownSystemStatus) : seriesStatus(seed_, named_, level_, named, count_);
    // A finished series says how many of its systems were solved, as its end did.
    if (finished_)
        status += " ; série terminée : " + solvedSystems(solvedInSeries()) + " sur " + std::to_string(count_);
    json.key("status").value(status);
    json.key("invitation").value(hasSystem_ || finished_ ? "" : message::howToStart);

    // Before the first system there is nothing to read from exercise(), hence the null pointer.
    writeSystem(json, hasSystem_ ? &exercise() : nullptr);
    json.key("choix1").beginObject().key("shown").value(hasSystem_);
    json.key("enabled").value(!unknownLocked_).key("checked").value(unknownItem_).endObject();
    json.key("choix2").beginObject().key("shown").value(equationChoiceShown_);
    json.key("enabled").value(!equationLocked_).key("checked").value(equationItem_).endObject();
    json.key("expression").value(expressionPanel_);

    json.key("lines").beginArray();
    // A line goes by its first field alone, so Collection appears as "fe3"; the full list of
    // fields is given only for the line in work.
    for (const LineFields &row : lineTable)
        if (lineShown_[lineIndex(row.line)])
            json.value(row.fields[0]);
    json.endArray();
    json.key("work");
    if (work_) {
        json.beginObject().key("line").value(lineId(*work_)).key("fields").beginArray();
        for (const std::string &field : fieldsOf(*work_))
            json.value(field);
        json.endArray().key("button");
        json.value(*work_ == CorrectionStep::Isolation ? "Button4" : "Button5");
        // The hints taken stay under the line until it is accepted; a screen
        // reader hears them in words, as it hears them in the box.
        const std::vector<std::string> hints = session_.hintsTaken(*work_);
        json.key("hints").beginArray();
        for (const std::string &hint : hints)
            json.value(hint);
        json.endArray().key("spokenHints").beginArray();
        for (const std::string &hint : hints)
            json.value(spokenText(hint));
        json.endArray().endObject();
    } else {
        json.null();
    }
    json.key("captions").beginObject();
    for (const auto &[name, caption] : captions_)
        json.key(name).value(caption);
    json.endObject();
    json.key("names").beginObject();
    for (const auto &[name, accessibleName] : names_)
        json.key(name).value(accessibleName);
    json.endObject();

    // Each field of the line in work shows an example of its form.
    json.key("placeholders").beginObject();
    if (work_) {
        const std::vector<std::string> fields = fieldsOf(*work_);
        for (std::size_t i = 0; i < fields.size(); ++i)
            json.key(fields[i]).value(
                fieldPlaceholder(exercise(), choice(), *work_, static_cast<int>(i)));
    }
    json.endObject();
    // The same examples as a screen reader must speak them: the signs in words.
    json.key("spokenPlaceholders").beginObject();
    if (work_) {
        const std::vector<std::string> fields = fieldsOf(*work_);
        for (std::size_t i = 0; i < fields.size(); ++i)
            json.key(fields[i]).value(spokenText(
                fieldPlaceholder(exercise(), choice(), *work_, static_cast<int>(i))));
    }
    json.endObject();

    json.key("calculator").beginObject().key("operator").value(operator_);
    json.key("spoken").value(spokenOperator(operator_)).key("result").value(result_);
    json.key("spokenResult").value(spokenEquation(result_)).endObject();

    json.key("cleared").beginArray();
    for (const std::string &field : cleared_)
        json.value(field);
    json.endArray();
    json.key("focus");
    // Null tells the page that this answer asks for no move of the focus.
    if (focus_.empty())
        json.null();
    else
        json.value(focus_);
    json.key("messages").beginArray();
    for (std::size_t i = 0; i < messages_.size(); ++i) {
        const Message &message = messages_[i];
        json.beginObject().key("text").value(message.text).key("detail").value(message.detail);
        json.key("spokenText").value(spokenText(message.text));
        json.key("spokenDetail").value(spokenText(message.detail));
        json.key("error").value(message.error).key("hint").value(message.hintOffered);
        // nextWith_ is an optional: while it is empty it equals no index, so no message gets the
        // button's caption.
        json.key("next").value(nextWith_ == i ? caption::nextSystem : "").endObject();
    }
    json.endArray();
    json.endObject();

    // The events are JSON already; they go in last, as one array.
    std::string text = json.text();
    // Takes off the object's closing brace, to add one more member by hand. The comma is right
    // because the object already has members, and writing the events as values would have quoted
    // them as strings.
    text.pop_back();
    text += R"(,"events":[)";
    for (std::size_t i = 0; i < events_.size(); ++i)
        text += (i > 0 ? "," : "") + events_[i];
    text += "]}";

    // These five belong to the answer just built. Left in place, they would be shown, focused or
    // sent again with the next press.
    messages_.clear();
    nextWith_.reset();
    cleared_.clear();
    focus_.clear();
    events_.clear();
    return text;
}

// The fixed texts of the form, keyed by control name. A control's null pointers mean it has no
// such text, and the key is then left out instead of being written empty.
std::string formTexts()
{
    JsonWriter json;
    json.beginObject().key("caption").value(form::windowCaption).key("controls").beginObject();
    for (const form::Control &control : form::controls()) {
        json.key(control.name).beginObject().key("text").value(control.text);
        if (control.hint)
            json.key("hint").value(control.hint).key("spokenHint").value(spokenText(control.hint));
        if (control.accessibleName)
            json.key("name").value(control.accessibleName);
        if (control.accessibleDescription)
            json.key("description").value(control.accessibleDescription);
        if (control.items) {
            json.key("items").beginArray();
            std::string_view items = control.items;
            // Items are separated by line feeds. For "a\nb", the first round writes "a" and
            // removes two characters, the second writes "b" and empties the rest. The bounds cover
            // a last item without a line feed, and a final line feed adds no empty item.
            while (!items.empty()) {
                const std::size_t end = std::min(items.find('\n'), items.size());
                json.value(items.substr(0, end));
                items.remove_prefix(std::min(end + 1, items.size()));
            }
            json.endArray();
        }
        json.endObject();
    }
    json.endObject().endObject();
    return json.text();
}

// Each system gives its heading, its two equations and its worked correction, one line a step with
// fields joined by " | ". The text is compared between two builds, so it must depend on the
// arguments alone.
std::string seriesText(std::uint32_t seed, int count, Level level)
{
    std::string text;
    int number = 0;
    for (const ExerciseState &system : drawSeries(seed, count, level)) {
        text += "Système " + std::to_string(++number) + "\n";
        text += formatEquation(system.a1, system.b1, system.c1) + "\n";
        text += formatEquation(system.a2, system.b2, system.c2) + "\n";
        for (const CorrectionLine &line : workedCorrection(system).lines) {
            for (std::size_t i = 0; i < line.fields.size(); ++i)
                text += (i > 0 ? " | " : "") + line.fields[i];
            text += "\n";
        }
    }
    return text;
}

} // namespace trevane::web
