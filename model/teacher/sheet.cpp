// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "teacher/sheet.h"

#include "drill/drill.h"
#include "drill/texts.h"
#include "system/series.h"
#include "system/generator.h"
#include "teacher/own_system.h"

#include <array>
#include <string_view>

namespace trevane::sheet {

namespace {

// The item-th line of a radio group's items, as the window shows it.
std::string item(std::string_view items, int index)
{
    // Each pass drops one line with its newline. An index past the last line stops at the last
    // one: find gives npos, npos + 1 wraps to 0, and nothing more is removed.
    for (; index > 0; --index)
        items.remove_prefix(items.find('\n') + 1);
    // The last item has no newline after it: find then gives npos, and substr takes all that is
    // left.
    return std::string(items.substr(0, items.find('\n')));
}

// Qt's QString::arg for the two markers of a footer's pattern.
std::string withPages(std::string pattern, int page, int pages)
{
    // The pattern must hold both markers, as std::string::replace throws std::out_of_range when
    // find gives npos. The first "%1" found is the one replaced; the names that come here are made
    // by seriesName, from words and numbers, so the only markers are the footer's own.
    pattern.replace(pattern.find("%1"), 2, std::to_string(page));
    pattern.replace(pattern.find("%2"), 2, std::to_string(pages));
    return pattern;
}

// A window caption without the blanks that set it off from the field before it, so that the joined
// line reads "17x=16+35". The caption must hold something other than spaces: substr throws on
// npos.
std::string label(std::string_view caption)
{
    return std::string(caption.substr(caption.find_first_not_of(' ')));
}

} // namespace

std::string systemHeading(int number)
{
    return "Système " + std::to_string(number);
}

std::string seriesName(std::uint32_t seed, Level level)
{
    return "Série " + std::to_string(seed) + ", niveau " + std::to_string(levelNumber(level));
}

std::string pageFooterPattern(std::uint32_t seed, Level level)
{
    return pageFooterPattern(seriesName(seed, level));
}

std::string correctionFooterPattern(std::uint32_t seed, Level level)
{
    return correctionFooterPattern(seriesName(seed, level));
}

std::string pageFooterPattern(const std::string &name)
{
    return name + " · page %1/%2";
}

std::string correctionFooterPattern(const std::string &name)
{
    return name + " · corrigé · page %1/%2";
}

std::string pageFooter(std::uint32_t seed, Level level, int page, int pages)
{
    return withPages(pageFooterPattern(seed, level), page, pages);
}

std::string correctionFooter(std::uint32_t seed, Level level, int page, int pages)
{
    return withPages(correctionFooterPattern(seed, level), page, pages);
}

std::string choiceSentence(Choice choice)
{
    return std::string(caption::choiceOfUnknown) + " " + item(caption::unknownItems, choice.isoy ? 1 : 0)
        + " " + caption::choiceOfEquation + " "
        + item(caption::equationItems, choice.equation == ChosenEquation::First ? 0 : 1);
}

std::string lineText(const Correction &correction, const CorrectionLine &line)
{
    // The labels before the fields, the window's inc1..inc7 without their lead space.
    const std::string remaining = label(correction.choice.isoy ? caption::xEquals : caption::yEquals);
    // The unknown expressed from the chosen equation is replaced in the other one, so the
    // remaining unknown is found first and the expressed one last. When y is expressed (isoy), the
    // collected lines are about x.
    const std::string expressed = label(correction.choice.isoy ? caption::yEquals : caption::xEquals);
    const auto &field = line.fields;
    switch (line.step) {
    case CorrectionStep::Collection:
    case CorrectionStep::Reduction:
        // The label stands between the two fields: "17", "x=" and "16+35" give "17x=16+35".
        return field.at(0) + remaining + field.at(1);
    case CorrectionStep::Division:
    case CorrectionStep::FirstValue:
        // One field, after the label: "x=" and "51:17" give "x=51:17".
        return remaining + field.at(0);
    case CorrectionStep::BackSubstitution:
        // The window's multiplication sign, written as on paper, and the
        // coefficient 1 written out, as the hints write the product.
        return expressed + writtenProduct(field.at(0), correction.factor);
    case CorrectionStep::SecondValue:
        return expressed + field.at(0);
    // These steps hold their whole line in the first field, so no label is added and the return
    // after the switch serves them. They are listed rather than left to a default, which lets a
    // compiler warn when a new step is not handled.
    case CorrectionStep::Isolation:
    case CorrectionStep::Substitution:
    case CorrectionStep::Expansion:
    case CorrectionStep::SolutionPair:
        break;
    }
    return field.at(0);
}

std::vector<Row> correctionRows(const Correction &correction)
{
    const Choice choice = correction.choice;
    std::vector<Row> rows{{true, choiceSentence(choice)}};
    for (const CorrectionLine &line : correction.lines) {
        // A sentence is put just before the line that answers it. A step without a sentence of its
        // own, such as Reduction or Division, follows under the last one given.
        switch (line.step) {
        case CorrectionStep::Isolation:
            rows.push_back({true, caption::expressionQuestion});
            break;
        case CorrectionStep::Substitution:
            rows.push_back({true, substitutionCaption(choice)});
            break;
        case CorrectionStep::BackSubstitution:
            rows.push_back({true, backSubstitutionCaption(choice.isoy)});
            break;
        case CorrectionStep::SolutionPair:
            rows.push_back({true, caption::conclusion});
            break;
        default:
            break;
        }
        rows.push_back({false, lineText(correction, line)});
    }
    return rows;
}

std::vector<System> sheetSystems(const std::vector<ExerciseState> &systems)
{
    std::vector<System> printed;
    printed.reserve(systems.size());
    int number = 0;
    for (const ExerciseState &s : systems) {
        std::vector<Row> rows = correctionRows(workedCorrection(s));
        // Counted before the rows are moved: the braces below are evaluated from left to right, so
        // a size read there after std::move would be that of a moved-from vector.
        const int room = static_cast<int>(rows.size());
        printed.push_back({systemHeading(++number), formatEquation(s.a1, s.b1, s.c1),
                           formatEquation(s.a2, s.b2, s.c2), std::move(rows), room, std::nullopt});
    }
    return printed;
}

std::vector<System> drawnSheetSystems(const std::vector<ExerciseState> &systems)
{
    std::vector<System> printed = sheetSystems(systems);
    // sheetSystems gives one system for each exercise, in the same order, so one index serves both
    // lists.
    for (std::size_t i = 0; i < systems.size(); ++i)
        printed[i].plot = plotLines(systems[i]);
    return printed;
}

System ownSheetSystem(const OwnSystem &own)
{
    if (own.guided) {
        // One exercise in gives one system out, so front() exists, and its heading is already
        // "Système 1".
        System system = drawnSheetSystems({*own.guided}).front();
        return system;
    }
    // The drill writes no correction of it: the pupil gets the room a
    // correction of the drill takes.
    const int room = static_cast<int>(correctionRows(workedCorrection(drawSeries(0, 1).front())).size());
    const std::array<PlottedEquation, 2> equations{{
        {own.equations[0].a, own.equations[0].b, own.equations[0].c, own.equations[0].text},
        {own.equations[1].a, own.equations[1].b, own.equations[1].c, own.equations[1].text}}};
    // The correction has two rows, the conclusion's sentence and the pair, while room is the
    // length of a drill's correction: here the two differ, whereas sheetSystems makes them equal.
    return {systemHeading(1), own.equations[0].text, own.equations[1].text,
            {{true, caption::conclusion}, {false, "(" + own.x.text() + ";" + own.y.text() + ")"}}, room,
            plotLines(equations[0], equations[1])};
}

} // namespace trevane::sheet
