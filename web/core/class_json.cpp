// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "class_json.h"

#include "json_writer.h"
#include "teacher/class_results.h"

#include <charconv>
#include <vector>

namespace trevane::web {

namespace {

// The parts are views into text, which must outlive them. Neighbouring separators give an empty
// part, and an empty text gives one empty part, so the result has at least one element;
// readRecords relies on that when it reads cells[0].
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    while (true) {
        // Without a separator left, end is npos and substr takes the whole remainder, so the last
        // part is stored before returning.
        const std::size_t end = text.find(separator);
        parts.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            return parts;
        text.remove_prefix(end + 1);
    }
}

// An "A" line opens an attempt and a "P" line adds a press to the latest one. "A\t3", "P\t1\tk\tx"
// and "P\t\tm\ty" give one attempt by pupil 3 with two presses, the first correct. Lines with
// another tag or number of cells, blank ones included, are skipped, as is a press before the first
// attempt.
std::vector<RecordedAttempt> readRecords(std::string_view records)
{
    std::vector<RecordedAttempt> attempts;
    for (const std::string_view line : split(records, '\n')) {
        const std::vector<std::string_view> cells = split(line, '\t');
        if (cells[0] == "A" && cells.size() == 2) {
            RecordedAttempt attempt;
            // Does not throw: a cell that starts with no number leaves pupil at its initial value,
            // and "12x" reads as 12.
            std::from_chars(cells[1].data(), cells[1].data() + cells[1].size(), attempt.pupil);
            attempts.push_back(std::move(attempt));
        } else if (cells[0] == "P" && cells.size() == 4 && !attempts.empty()) {
            RecordedPress press;
            // Other contents leave correct as RecordedPress initialises it, so a press without a
            // verdict is not taken for a wrong one.
            if (cells[1] == "1" || cells[1] == "0")
                press.correct = cells[1] == "1";
            // Copied, so that the attempts do not depend on the records' buffer.
            press.id = std::string(cells[2]);
            press.response = std::string(cells[3]);
            attempts.back().presses.push_back(std::move(press));
        }
    }
    return attempts;
}

// Adds two pairs to an object the caller has already opened and must close, so that further keys
// can follow, as they do for the class's slips.
void writeSlipName(JsonWriter &json, Mistake mistake)
{
    json.key("id").value(mistakeId(mistake)).key("name").value(mistakeName(mistake));
}

} // namespace

// Reads the records, has classResults work out the figures and writes them in one pass. Nesting
// follows the order of the calls, so each begin needs its end before the next key of the enclosing
// object.
std::string classJson(std::uint32_t seed, int count, Level level, std::string_view records)
{
    const std::vector<RecordedAttempt> attempts = readRecords(records);
    const ClassResults results = classResults(seed, count, level, attempts);
    JsonWriter json;
    json.beginObject().key("seriesMatches").value(results.seriesMatches);
    json.key("presses").value(results.presses).key("placedByResponse").value(results.placedByResponse);
    json.key("unplaced").value(results.unplaced).key("checked").value(results.checked);
    json.key("disagreements").value(results.disagreements);
    json.key("slips").beginArray();
    for (const ClassSlip &slip : results.slips) {
        json.beginObject();
        writeSlipName(json, slip.mistake);
        json.key("pupils").value(slip.pupils).key("times").value(slip.times).key("examples").beginArray();
        for (const SlipExample &example : slip.examples) {
            json.beginObject().key("attempt").value(example.attempt).key("system").value(example.system);
            json.key("line").value(exampleLineId(example)).key("lineName").value(exampleLineName(example));
            json.key("text").value(example.written).key("explanation").value(example.explanation).endObject();
        }
        json.endArray().endObject();
    }
    json.endArray().key("attempts").beginArray();
    // An entry carries no pupil number; a reader has only its position in the array.
    for (const AttemptResults &attempt : results.attempts) {
        json.beginObject().key("solved").value(attempt.solved).key("hints").value(attempt.hintsTaken);
        json.key("refused").value(attempt.refusedLines).key("accepted").value(attempt.linesAccepted);
        json.key("firstTry").value(attempt.firstTryLines).key("freeLines").value(attempt.freeLines);
        json.key("slips").beginArray();
        for (const Mistake mistake : attempt.topSlips) {
            json.beginObject();
            writeSlipName(json, mistake);
            json.endObject();
        }
        json.endArray().endObject();
    }
    json.endArray().key("lines").beginArray();
    for (const LineResults &line : results.lines) {
        json.beginObject().key("line").value(lineId(line.line)).key("name").value(lineName(line.line));
        json.key("refused").value(line.refused).key("pupils").value(line.pupils).endObject();
    }
    json.endArray().endObject();
    return json.text();
}

// Starts from the fallback and improves on it: a verdict word that matches none stays Unreadable,
// and a slip word that mistakeFromId does not know becomes Mistake::Unknown.
FreeLineVerdict freeLineVerdict(std::string_view verdict, std::string_view mistake)
{
    FreeLineVerdict read{FreeVerdict::Unreadable, mistakeFromId(mistake).value_or(Mistake::Unknown), {}, 0};
    // WrongFollowing is left out because it shares its word with Wrong; the slip word decides
    // between them below. A verdict added to the enumeration must be listed here too, or its word
    // reads as Unreadable.
    for (const FreeVerdict v : {FreeVerdict::Right, FreeVerdict::RightUnfinished, FreeVerdict::AlwaysTrue,
                                FreeVerdict::Wrong, FreeVerdict::Unreadable})
        if (verdict == freeVerdictId(v))
            read.verdict = v;
    // The sequel of a wrong line is "faux" too, its slip word "suite" (freeMistakeWord).
    if (read.verdict == FreeVerdict::Wrong && mistake == "suite")
        read.verdict = FreeVerdict::WrongFollowing;
    return read;
}

std::string freeLineJson(const std::string &id, const FreeLineVerdict &verdict)
{
    JsonWriter json;
    json.beginObject().key("id").value(id).key("result").value(freeInteractionResult(verdict)).endObject();
    return json.text();
}

} // namespace trevane::web
