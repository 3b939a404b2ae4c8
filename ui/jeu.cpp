// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The exercise in the window: the messages, a new system and the reset, the
// choice of the substitution, and the solving lines with their checks.
#include "jeu.h"

#include "accessibility.h"
#include "answer_check.h"
#include "drill/answer_formats.h"
#include "drill/drill.h"
#include "fitted_label.h"
#include "lines_view.h"
#include "messages.h"
#include "model_text.h"
#include "radio_group.h"
#include "system/generator.h"
#include "system/number_text.h"

#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using trevane::FittedLabel;
using trevane::fromModel;
using trevane::said;
namespace marker = trevane::marker;
namespace message = trevane::message;

namespace {

// A field opened for a new line: empty, and with no undo history, which
// clear() would keep and add to (a long paste's history, thousands of steps
// a system, for as long as the window is open); Ctrl+Z there never brings
// back an earlier system's answer.
void openEmpty(QLineEdit *field)
{
    field->setText(QString());
}

// The solving lines by their step marker, Button5's Top.
struct MarkedLine {
    // The row's Top doubles as the key lineInWork() searches for, so each line needs a marker of
    // its own: with two equal ones, the first in the table would win.
    std::int16_t marker;
    trevane::CorrectionStep line;
};
// Isolation is absent because it has its own button, Button4, and is recognised by that button
// being visible. Its examples are therefore not cleared by the loop in ResetExercise() but by
// ShowExpressionPanel(false).
constexpr MarkedLine markedLines[] = {
    {marker::substitutionLine, trevane::CorrectionStep::Substitution},
    {marker::expansionLine, trevane::CorrectionStep::Expansion},
    {marker::collectionLine, trevane::CorrectionStep::Collection},
    {marker::reductionLine, trevane::CorrectionStep::Reduction},
    {marker::divisionLine, trevane::CorrectionStep::Division},
    {marker::firstValueLine, trevane::CorrectionStep::FirstValue},
    {marker::backSubstitutionLine, trevane::CorrectionStep::BackSubstitution},
    {marker::secondValueLine, trevane::CorrectionStep::SecondValue},
    {marker::conclusionLine, trevane::CorrectionStep::SolutionPair},
};

} // namespace

// For plain notices: no hint is offered, so there is no reply worth returning.
void Tfm::showMessage(const QString &text)
{
    showMessage(Message{MessageKind::Information, text, {}, false});
}

// Returns Hint only when the hint button closed the box; Return, Escape and the OK button all give
// Ok. giveHints() relies on this to stop.
Tfm::Reply Tfm::showMessage(const Message &message)
{
    // A sink, when set, takes the place of the dialog: it receives the whole message and its
    // answer counts as the pupil's.
    if (messageSink_)
        return messageSink_(message);
    const QMessageBox::Icon icon =
        message.kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon;
    QMessageBox box(icon, windowTitle(), message.text, QMessageBox::Ok, this);
    // What the pupil typed may come back in a hint: never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(message.informativeText);
    // Stays null when no hint is offered. The test after exec() checks it first, so that a null
    // clickedButton() cannot compare equal to it and pass for a request for a hint.
    QPushButton *hint = nullptr;
    if (message.offersHint)
        hint = box.addButton(said(trevane::caption::hintButton), QMessageBox::ActionRole);
    // Return and Escape still close the box as before; Tab reaches the hint.
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    // Blocks in an event loop of its own until the box is closed, so whatever a caller does next,
    // such as opening the next line, waits for the pupil.
    box.exec();
    return hint && box.clickedButton() == hint ? Reply::Hint : Reply::Ok;
}

// Adds the full stop itself, so the text must come without one: "Bad value" is shown as "Bad
// value."
void Tfm::showError(const QString &message)
{
    showMessage(Message{MessageKind::Error, message + QLatin1Char('.'), {}, false});
}

// Turns an exception into an error box, since Qt does not support exceptions that travel from a
// handler through its event loop. What does not derive from std::exception still passes through.
void Tfm::runHandler(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        showError(QString::fromUtf8(error.what()));
    }
}

// ---------------------------------------------------------------------------
// Start, new system, end

void Tfm::FormCreate()
{
    // A series of its own, drawn at random as a sheet's is, so that « Mon
    // bilan » can name it; --seed names another.
    useSeries(QRandomGenerator::system()->generate());
}

// The reset comes first, to take down the previous system's lines, and the draw comes before
// DisplaySystem(), which builds the captions from exercise(). No line is open at this point, so
// placeHintsButton() hides the hints button.
void Tfm::Button1Click()
{
    ResetExercise();
    ShowSystemPanel(true);
    session_.newSystem(*random_, level_);
    DisplaySystem();
    placeHintsButton();
    // The same system in the free mode, shown there when it stands.
    guidable_ = true;
    startFreeSessionOfExercise();
}

void Tfm::Button12Click()
{
    close();
}

void Tfm::DisplaySystem()
{
    eq1->setCaption(fromModel(trevane::formatEquation(exercise().a1, exercise().b1, exercise().c1)));
    eq2->setCaption(fromModel(trevane::formatEquation(exercise().a2, exercise().b2, exercise().c2)));
    // Reads the captions back from the labels, so both must be set before this call.
    trevane::describeSystem(choix1, eq1->text(), eq2->text());
}

// Closes every line whatever stage was reached, so it can be called at any time. Passing
// marker::none is harmless here: the Show functions return before they use the marker when their
// flag is false. ShowConclusion(false) also puts Button5 back on the substitution row, where the
// next exercise needs it.
void Tfm::ResetExercise()
{
    ShowSystemPanel(false);
    ShowEquationChoice(false);
    LockEquationChoice(false);
    ShowSubstitutionLine(false);
    ShowExpansionLine(false);
    ShowTwoFieldLine(false, fe3, fe4, marker::none, inc1);
    ShowTwoFieldLine(false, fe5, fe6, marker::none, inc2);
    ShowOneFieldLine(false, fe7, marker::none, inc3);
    ShowOneFieldLine(false, fe8, marker::none, inc4);
    ShowBackSubstitutionLine(false);
    ShowSecondValueLine(false);
    ShowConclusion(false);
    for (const MarkedLine &marked : markedLines)
        showFieldExamples(marked.line, false);
}

void Tfm::ShowSystemPanel(bool flag)
{
    acco1->setVisible(flag);
    eq1->setVisible(flag);
    eq2->setVisible(flag);
    L1->setVisible(flag);
    choix1->setVisible(flag);
    // Cleared on showing as well as on hiding, so a new system starts with no unknown chosen.
    choix1->setItemIndex(-1);
}

// ---------------------------------------------------------------------------
// Choosing the substitution

trevane::Choice Tfm::choice() const noexcept
{
    // Read afresh from choix2 at each call rather than stored. The selection must therefore last
    // as long as the solving lines do, which is why choix2 is disabled, not cleared, once the
    // equation is accepted.
    return {exercise().isoy, trevane::chosenEquationFromIndex(choix2->itemIndex())};
}

// Index 0 is passed as false, any other index as true. A refusal leaves choix1 enabled for another
// try; an acceptance disables it through ShowEquationChoice(true). The fields are named last,
// because their names depend on which unknown is isolated.
void Tfm::choix1Click()
{
    const trevane::Verdict verdict = session_.chooseUnknown(choix1->itemIndex() != 0);
    if (!verdict.accepted) {
        showVerdict(verdict, std::nullopt);
        return;
    }
    ShowEquationChoice(true);
    nameFieldsByUnknown();
}

// A refused equation leaves the group open to another choice. Once accepted, locking the group
// also opens the expression panel, and the hints button is placed after that because its position
// depends on which line's button is visible.
void Tfm::choix2Click()
{
    const trevane::Verdict verdict = session_.chooseEquation(choice());
    if (!verdict.accepted) {
        showVerdict(verdict, std::nullopt);
        return;
    }
    LockEquationChoice(true);
    placeHintsButton();
}

void Tfm::Button4Click()
{
    checkLineAndGoOn(trevane::CorrectionStep::Isolation);
}

void Tfm::ShowEquationChoice(bool flag)
{
    L2->setVisible(flag);
    choix2->setVisible(flag);
    choix2->setItemIndex(-1);
    // The two choices are open in turn: while the equation is being chosen the unknown is fixed,
    // and closing this stage frees it again.
    choix1->setEnabled(!flag);
}

void Tfm::LockEquationChoice(bool flag)
{
    choix2->setEnabled(!flag);
    // Unlocking does not hide the expression panel; in a reset ShowSubstitutionLine(false) does
    // that.
    if (flag)
        ShowExpressionPanel(true);
}

// Hiding leaves the text of rep in place; it is emptied only when the panel opens. The later lines
// need it, as checks and hints are given the pupil's expression along with the line's own answers.
void Tfm::ShowExpressionPanel(bool flag)
{
    Button4->setVisible(flag);
    que->setVisible(flag);
    rep->setVisible(flag);
    // The focus before the emptying: a screen reader takes a text event from
    // a field that is about to hold the focus for a silent move there.
    if (flag) {
        rep->setFocus();
        openEmpty(rep);
    }
    showFieldExamples(trevane::CorrectionStep::Isolation, flag);
}

void Tfm::ShowSubstitutionLine(bool flag)
{
    // Takes away Button4, the question and the example. When the line opens, rep is shown again
    // just below, so the expression stays in view but without its button, and Return in it no
    // longer does anything.
    ShowExpressionPanel(false);
    rep->setVisible(flag);
    L3->setVisible(flag);
    fe1->setVisible(flag);
    // The button's row is not set here: ShowConclusion(false) left it at marker::substitutionLine
    // during the reset.
    Button5->setVisible(flag);
    if (!flag)
        return;
    L3->setCaption(fromModel(trevane::substitutionCaption(choice())));
    fe1->setFocus();
    openEmpty(fe1);
}

// ---------------------------------------------------------------------------
// Solving lines

QString Tfm::remainingUnknownLabel() const
{
    // When isoy is true, y is the unknown expressed from an equation, so the one left to solve for
    // is x. expressedUnknownLabel() is the mirror image.
    return said(exercise().isoy ? trevane::caption::xEquals : trevane::caption::yEquals);
}

QString Tfm::expressedUnknownLabel() const
{
    return said(exercise().isoy ? trevane::caption::yEquals : trevane::caption::xEquals);
}

// Needs the unknown to be settled. With isoy true, fe3, fe5, fe7 and fe8 are named for x, and fe10
// for y; fe9 is named with y and the value of x.
void Tfm::nameFieldsByUnknown()
{
    const QString remaining = exercise().isoy ? QStringLiteral("x") : QStringLiteral("y");
    const QString expressed = exercise().isoy ? QStringLiteral("y") : QStringLiteral("x");
    fe3->setAccessibleName(said(trevane::spoken::collectedCoefficient).arg(remaining));
    fe5->setAccessibleName(said(trevane::spoken::factor).arg(remaining));
    fe7->setAccessibleName(said(trevane::spoken::division).arg(remaining));
    fe8->setAccessibleName(said(trevane::spoken::firstValue).arg(remaining));
    // The value beside fe9, in words: "moins 1" rather than "(-1)".
    const QString value = trevane::spokenEquation(
        QString::number(trevane::remainingUnknownValue(exercise())));
    // The three texts go into one arg() call, which replaces all the place markers in a single
    // pass; chained calls could take a "%1" inside an inserted text for a marker.
    fe9->setAccessibleName(said(trevane::spoken::stem)
                               .arg(said(trevane::backSubstitutionCaption(exercise().isoy)),
                                    expressed, value));
    fe10->setAccessibleName(said(trevane::spoken::secondValue).arg(expressed));
}

// Button5's Top is the record of the line in work, not just its place on screen: lineInWork()
// reads it back. Moving the button to a height outside markedLines leaves no line to check.
void Tfm::moveStepMarker(int top)
{
    Button5->move(Button5->x(), top);
}

// Button5 is only moved, not shown: the substitution line before it has already made it visible.
void Tfm::ShowExpansionLine(bool flag)
{
    fe2->setVisible(flag);
    if (!flag) {
        // A reset leaves fe2 blank.
        openEmpty(fe2);
        return;
    }
    moveStepMarker(marker::expansionLine);
    fe2->setFocus();
    openEmpty(fe2);
}

// Serves both the collection and the reduction lines. The first field takes the focus before
// either is emptied, for the same screen reader reason as in ShowExpressionPanel().
void Tfm::ShowTwoFieldLine(bool flag, QLineEdit *first, QLineEdit *second, std::int16_t marker,
                           FittedLabel *label)
{
    Button5->setVisible(flag);
    first->setVisible(flag);
    second->setVisible(flag);
    label->setVisible(flag);
    if (!flag)
        return;
    moveStepMarker(marker);
    label->setCaption(remainingUnknownLabel());
    first->setFocus();
    openEmpty(first);
    openEmpty(second);
}

// The one-field counterpart, for the division and first value lines.
void Tfm::ShowOneFieldLine(bool flag, QLineEdit *field, std::int16_t marker, FittedLabel *label)
{
    Button5->setVisible(flag);
    field->setVisible(flag);
    label->setVisible(flag);
    if (!flag)
        return;
    moveStepMarker(marker);
    label->setCaption(remainingUnknownLabel());
    field->setFocus();
    openEmpty(field);
}

void Tfm::ShowBackSubstitutionLine(bool flag)
{
    croix->setVisible(flag);
    inc5->setVisible(flag);
    inc6->setVisible(flag);
    fe9->setVisible(flag);
    L4->setVisible(flag);
    if (!flag)
        return;
    inc5->setCaption(expressedUnknownLabel());
    // The value comes from the exercise, not from what was typed in fe8, and is written as a
    // factor, a negative one in brackets: (-1).
    inc6->setCaption(fromModel(trevane::formatFactor(trevane::remainingUnknownValue(exercise()))));
    L4->setCaption(said(trevane::backSubstitutionCaption(exercise().isoy)));
    moveStepMarker(marker::backSubstitutionLine);
    fe9->setFocus();
    openEmpty(fe9);
}

void Tfm::ShowSecondValueLine(bool flag)
{
    inc7->setVisible(flag);
    fe10->setVisible(flag);
    if (!flag)
        return;
    moveStepMarker(marker::secondValueLine);
    inc7->setCaption(expressedUnknownLabel());
    fe10->setFocus();
    openEmpty(fe10);
}

void Tfm::ShowConclusion(bool flag)
{
    conclusion->setVisible(flag);
    couple->setVisible(flag);
    if (flag) {
        moveStepMarker(marker::conclusionLine);
        // This is the one line whose button also moves sideways. moveStepMarker() keeps the
        // abscissa, so the other branch has to restore lineButtonLeft explicitly.
        Button5->move(trevane::conclusionButtonLeft, Button5->y());
        couple->setFocus();
        openEmpty(couple);
    } else {
        moveStepMarker(marker::substitutionLine);
        Button5->move(trevane::lineButtonLeft, Button5->y());
        // The graph belongs to the finished system, so its button and any open panel go with it.
        // The button is not shown again on opening the conclusion, but once the pair is accepted.
        voirDroites->hide();
        if (droitesPanel)
            droitesPanel->close();
    }
}

// Tells the line from Button5's height alone, even when the button is hidden: after a reset it
// answers Substitution. Callers for which that matters test the visibility too.
std::optional<trevane::CorrectionStep> Tfm::lineInWork() const
{
    const auto found = std::find_if(std::begin(markedLines), std::end(markedLines),
                                    [this](const MarkedLine &marked) {
                                        return marked.marker == Button5->y();
                                    });
    if (found == std::end(markedLines))
        return std::nullopt;
    return found->line;
}

// The order within a line is part of the contract: checkLineAndGoOn() sends the texts in this
// order, and showFieldExamples() uses the position as the field's index. For Collection, fe3 is 0
// and fe4 is 1.
std::vector<QLineEdit *> Tfm::lineFields(trevane::CorrectionStep line) const
{
    using trevane::CorrectionStep;
    switch (line) {
    case CorrectionStep::Isolation:
        return {rep};
    case CorrectionStep::Substitution:
        return {fe1};
    case CorrectionStep::Expansion:
        return {fe2};
    case CorrectionStep::Collection:
        return {fe3, fe4};
    case CorrectionStep::Reduction:
        return {fe5, fe6};
    case CorrectionStep::Division:
        return {fe7};
    case CorrectionStep::FirstValue:
        return {fe8};
    case CorrectionStep::BackSubstitution:
        return {fe9};
    case CorrectionStep::SecondValue:
        return {fe10};
    case CorrectionStep::SolutionPair:
        return {couple};
    }
    return {};
}

void Tfm::ShowLine(trevane::CorrectionStep line)
{
    using trevane::CorrectionStep;
    // Before the fields are shown and take the focus, so that they come up
    // with their example.
    showFieldExamples(line, true);
    switch (line) {
    case CorrectionStep::Isolation:
        return ShowExpressionPanel(true);
    case CorrectionStep::Substitution:
        return ShowSubstitutionLine(true);
    case CorrectionStep::Expansion:
        return ShowExpansionLine(true);
    case CorrectionStep::Collection:
        return ShowTwoFieldLine(true, fe3, fe4, marker::collectionLine, inc1);
    case CorrectionStep::Reduction:
        return ShowTwoFieldLine(true, fe5, fe6, marker::reductionLine, inc2);
    case CorrectionStep::Division:
        return ShowOneFieldLine(true, fe7, marker::divisionLine, inc3);
    case CorrectionStep::FirstValue:
        return ShowOneFieldLine(true, fe8, marker::firstValueLine, inc4);
    case CorrectionStep::BackSubstitution:
        return ShowBackSubstitutionLine(true);
    case CorrectionStep::SecondValue:
        return ShowSecondValueLine(true);
    case CorrectionStep::SolutionPair:
        return ShowConclusion(true);
    }
}

// The examples depend on the system and the chosen equation, so they are set when a line opens,
// once both are known. With flag false they are blanked.
void Tfm::showFieldExamples(trevane::CorrectionStep line, bool flag)
{
    const std::vector<QLineEdit *> fields = lineFields(line);
    for (std::size_t index = 0; index < fields.size(); ++index)
        fields[index]->setPlaceholderText(
            flag ? fromModel(trevane::fieldPlaceholder(exercise(), choice(), line,
                                                       static_cast<int>(index)))
                 : QString());
}

// The model decides, once per press; the window reads the line's fields,
// then shows the verdict: the message, or the next line.
void Tfm::checkLineAndGoOn(trevane::CorrectionStep line)
{
    std::vector<std::string> texts;
    for (const QLineEdit *field : lineFields(line))
        texts.push_back(trevane::pupilText(field->text()));
    // The text of rep goes along with every line. For Isolation, where rep is the line's own
    // field, it is passed twice: in texts and as the expression.
    const trevane::Verdict verdict =
        session_.check(choice(), line, texts, trevane::pupilText(rep->text()));
    // A refusal keeps the line open with its text untouched, so the pupil can correct it.
    if (!verdict.accepted) {
        showVerdict(verdict, line);
        return;
    }
    if (!verdict.message.empty())
        showMessage(fromModel(verdict.message));
    // Placed from Button5, which the conclusion has moved by now, so the graph's button lands just
    // under it.
    if (line == trevane::CorrectionStep::SolutionPair) {
        voirDroites->move(Button5->x(), Button5->y() + Button5->height() + trevane::linesButtonGap);
        voirDroites->show();
    }
    // With no next line the current one stays as it is, examples included.
    if (verdict.next) {
        showFieldExamples(line, false);
        ShowLine(*verdict.next);
    }
    // Comes last because Button5 may have just moved to another row, and hints taken on the line
    // left behind do not count for the new one.
    placeHintsButton();
}

void Tfm::showVerdict(const trevane::Verdict &verdict, std::optional<trevane::CorrectionStep> line)
{
    const Reply reply = showMessage(Message{MessageKind::Information, fromModel(verdict.message),
                                            fromModel(verdict.explanation), verdict.hintOffered});
    // A refused unknown or equation has no line, and hints are taken for a line, so the reply is
    // dropped there.
    if (line)
        giveHints(reply, *line);
}

// Takes the reply to a box already shown. If two hints are left, the first hint's box offers
// another and the second's does not; that box can only answer Ok, which ends the loop.
void Tfm::giveHints(Reply reply, trevane::CorrectionStep line)
{
    // Each hint box offers the next hint while one is left.
    while (reply == Reply::Hint) {
        const trevane::Verdict hint =
            session_.takeHint(choice(), line, trevane::pupilText(rep->text()));
        // An empty message means there was no hint to give; stopping here avoids an empty box.
        if (hint.message.empty())
            break;
        reply = showMessage(Message{MessageKind::Information, fromModel(hint.message),
                                    fromModel(hint.explanation), hint.hintOffered});
    }
    placeHintsButton();
}

// Button4 is tested first because during the isolation Button5 already stands, hidden, on the
// substitution row. isVisible() is also false while the window itself is hidden, so no line is
// reported then.
std::optional<trevane::CorrectionStep> Tfm::currentLine() const
{
    if (Button4->isVisible())
        return trevane::CorrectionStep::Isolation;
    if (!Button5->isVisible())
        return std::nullopt;
    return lineInWork();
}

void Tfm::placeHintsButton()
{
    const std::optional<trevane::CorrectionStep> line = currentLine();
    const bool shown = line && !session_.hintsTaken(*line).empty();
    if (shown) {
        // Beside the line's own button, on its row, or under it where the
        // row has no room left (the conclusion's button is under the pair).
        const QPushButton *beside = *line == trevane::CorrectionStep::Isolation ? Button4 : Button5;
        const int right = beside->x() + beside->width() + trevane::hintsButtonGap;
        // An exact fit counts as room: in a parent 778 wide, a button 80 wide stays on the row
        // with its left edge at 698, and goes underneath at 699.
        if (right + indices->width() <= indices->parentWidget()->width())
            indices->move(right, beside->y());
        else
            indices->move(beside->x(), beside->y() + beside->height() + trevane::hintsButtonGap);
    }
    indices->setVisible(shown);
}

// Shows again the hints already taken on this line, separated by blank lines, without taking a new
// one. If another is left, the box offers it and giveHints() carries on from there.
void Tfm::indicesClick()
{
    const std::optional<trevane::CorrectionStep> line = currentLine();
    if (!line)
        return;
    const std::vector<std::string> hints = session_.hintsTaken(*line);
    if (hints.empty())
        return;
    QStringList texts;
    for (const std::string &hint : hints)
        texts << fromModel(hint);
    const std::string expression = trevane::pupilText(rep->text());
    const Reply reply = showMessage(Message{
        MessageKind::Information, said(trevane::caption::hintsTaken),
        texts.join(QStringLiteral("\n\n")), session_.hintOffered(choice(), *line, expression)});
    giveHints(reply, *line);
}

void Tfm::voirDroitesClick()
{
    showLines(trevane::plotLines(exercise()));
}

// Without a plot, a panel already open is left alone. Otherwise the old one is closed before the
// new one replaces it in droitesPanel, the pointer through which ShowConclusion(false) closes it.
void Tfm::showLines(const std::optional<trevane::LinesPlot> &plot)
{
    if (!plot)
        return;
    if (droitesPanel)
        droitesPanel->close();
    droitesPanel = trevane::openLinesPanel(this, *plot);
}

// Return acts as a press of the button only in a field of the line in work. During Collection, fe3
// and fe4 both trigger Button5, while fe2, from an earlier line, does nothing.
void Tfm::returnPressedIn(const QLineEdit *field)
{
    // rep is the line in work only while its « Valider » stands beside it.
    if (field == rep) {
        if (Button4->isVisible())
            Button4->click();
        return;
    }
    const std::optional<trevane::CorrectionStep> line = lineInWork();
    if (!line || !Button5->isVisible())
        return;
    const std::vector<QLineEdit *> fields = lineFields(*line);
    if (std::find(fields.begin(), fields.end(), field) != fields.end())
        Button5->click();
}

void Tfm::tellPasteCut(int length)
{
    // The number is grouped the French way whatever the system's locale: 32767 appears as 32 767.
    showMessage(said(message::pasteCut).arg(QLocale(QLocale::French).toString(length)));
}

void Tfm::Button5Click()
{
    // Not one of the nine lines: nothing to check.
    if (const std::optional<trevane::CorrectionStep> line = lineInWork())
        checkLineAndGoOn(*line);
}
