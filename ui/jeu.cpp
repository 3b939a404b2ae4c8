// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The exercise in the window: the messages, a new system and the reset, the
// choice of the substitution, and the solving lines with their checks.
#include "jeu.h"

#include "accessibility.h"
#include "answer_check.h"
#include "answer_formats.h"
#include "fitted_label.h"
#include "generator.h"
#include "messages.h"
#include "number_text.h"
#include "radio_group.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <functional>
#include <stdexcept>
#include <string>

using trevane::FittedLabel;
namespace marker = trevane::marker;
namespace message = trevane::message;

namespace {

QString fromModel(const std::string &text)
{
    return QString::fromStdString(text);
}

QString said(const char *text)
{
    return QString::fromUtf8(text);
}

// Exact comparison: same bytes, case counts, nothing trimmed.
bool holds(const QLineEdit *field, const std::string &expected)
{
    return trevane::matchesExpected(field->text(), expected);
}

} // namespace

void Tfm::showMessage(const QString &text)
{
    if (messageSink_) {
        messageSink_(MessageKind::Information, text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, windowTitle(), text, QMessageBox::Ok, this);
    box.exec();
}

void Tfm::showError(const QString &message)
{
    const QString text = message + QLatin1Char('.');
    if (messageSink_) {
        messageSink_(MessageKind::Error, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, windowTitle(), text, QMessageBox::Ok, this);
    box.exec();
}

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
    systemRandom_.seedFromClock();
}

void Tfm::Button1Click()
{
    ResetExercise();
    ShowSystemPanel(true);
    trevane::generateSystem(exercise_, *random_);
    DisplaySystem();
}

void Tfm::Button12Click()
{
    close();
}

void Tfm::DisplaySystem()
{
    eq1->setCaption(fromModel(trevane::formatEquation(exercise_.a1, exercise_.b1, exercise_.c1)));
    eq2->setCaption(fromModel(trevane::formatEquation(exercise_.a2, exercise_.b2, exercise_.c2)));
    trevane::describeSystem(choix1, eq1->text(), eq2->text());
}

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
}

void Tfm::ShowSystemPanel(bool flag)
{
    acco1->setVisible(flag);
    eq1->setVisible(flag);
    eq2->setVisible(flag);
    L1->setVisible(flag);
    choix1->setVisible(flag);
    choix1->setItemIndex(-1);
}

// ---------------------------------------------------------------------------
// Choosing the substitution

trevane::ChoiceArguments Tfm::choiceArguments() const noexcept
{
    return trevane::argumentsByChoice(exercise_,
                                      trevane::chosenEquationFromIndex(choix2->itemIndex()));
}

void Tfm::choix1Click()
{
    const bool expressX = choix1->itemIndex() == 0;
    const bool accepted = expressX
        ? trevane::isUnit(exercise_.a1) || trevane::isUnit(exercise_.a2)
        : trevane::isUnit(exercise_.b1) || trevane::isUnit(exercise_.b2);
    if (!accepted) {
        showMessage(said(message::unwiseChoice));
        return;
    }
    ShowEquationChoice(true);
    exercise_.isoy = !expressX;
    nameFieldsByUnknown();
}

void Tfm::choix2Click()
{
    if (!trevane::isUnit(choiceArguments().e)) {
        showMessage(said(message::unwiseChoice));
        return;
    }
    LockEquationChoice(true);
}

void Tfm::Button4Click()
{
    const trevane::ChoiceArguments arguments = choiceArguments();
    const std::string expected = trevane::formatIsolation(exercise_, arguments.e, arguments.f,
                                                          arguments.k);
    if (!holds(rep, expected)) {
        showMessage(said(message::wrongExpression));
        return;
    }
    ShowSubstitutionLine(true);
}

void Tfm::ShowEquationChoice(bool flag)
{
    L2->setVisible(flag);
    choix2->setVisible(flag);
    choix2->setItemIndex(-1);
    choix1->setEnabled(!flag);
}

void Tfm::LockEquationChoice(bool flag)
{
    choix2->setEnabled(!flag);
    if (flag)
        ShowExpressionPanel(true);
}

void Tfm::ShowExpressionPanel(bool flag)
{
    Button4->setVisible(flag);
    que->setVisible(flag);
    rep->setVisible(flag);
    // The focus before the emptying: a screen reader takes a text event from
    // a field that is about to hold the focus for a silent move there.
    if (flag) {
        rep->setFocus();
        rep->clear();
    }
}

void Tfm::ShowSubstitutionLine(bool flag)
{
    ShowExpressionPanel(false);
    rep->setVisible(flag);
    L3->setVisible(flag);
    fe1->setVisible(flag);
    Button5->setVisible(flag);
    if (!flag)
        return;
    // The sentence names the other equation, the one the expression goes into.
    const char *equation = choix2->itemIndex() == 0 ? trevane::caption::intoSecondEquation
                                                    : trevane::caption::intoFirstEquation;
    const char *unknown = exercise_.isoy ? trevane::caption::replacingY
                                         : trevane::caption::replacingX;
    L3->setCaption(said(equation) + said(unknown));
    fe1->setFocus();
    fe1->clear();
}

// ---------------------------------------------------------------------------
// Solving lines

QString Tfm::remainingUnknownLabel() const
{
    return said(exercise_.isoy ? trevane::caption::xEquals : trevane::caption::yEquals);
}

QString Tfm::expressedUnknownLabel() const
{
    return said(exercise_.isoy ? trevane::caption::yEquals : trevane::caption::xEquals);
}

void Tfm::nameFieldsByUnknown()
{
    const QString remaining = exercise_.isoy ? QStringLiteral("x") : QStringLiteral("y");
    const QString expressed = exercise_.isoy ? QStringLiteral("y") : QStringLiteral("x");
    fe3->setAccessibleName(said(trevane::spoken::collectedCoefficient).arg(remaining));
    fe5->setAccessibleName(said(trevane::spoken::factor).arg(remaining));
    fe7->setAccessibleName(said(trevane::spoken::division).arg(remaining));
    fe8->setAccessibleName(said(trevane::spoken::firstValue).arg(remaining));
    // The value beside fe9, in words: "moins 1" rather than "(-1)".
    const QString value = trevane::spokenEquation(
        QString::number(trevane::remainingUnknownValue(exercise_)));
    fe9->setAccessibleName(said(trevane::spoken::stem)
                               .arg(said(exercise_.isoy ? trevane::caption::computingY
                                                        : trevane::caption::computingX),
                                    expressed, value));
    fe10->setAccessibleName(said(trevane::spoken::secondValue).arg(expressed));
}

void Tfm::moveStepMarker(int top)
{
    Button5->move(Button5->x(), top);
}

void Tfm::ShowExpansionLine(bool flag)
{
    fe2->setVisible(flag);
    if (!flag) {
        // A reset leaves fe2 blank.
        fe2->clear();
        return;
    }
    moveStepMarker(marker::expansionLine);
    fe2->setFocus();
    fe2->clear();
}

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
    first->clear();
    second->clear();
}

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
    field->clear();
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
    inc6->setCaption(fromModel(trevane::formatFactor(trevane::remainingUnknownValue(exercise_))));
    // The stored sentence fits y expressed; with x expressed the line computes x.
    L4->setCaption(said(exercise_.isoy ? trevane::caption::computingY
                                       : trevane::caption::computingX));
    moveStepMarker(marker::backSubstitutionLine);
    fe9->setFocus();
    fe9->clear();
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
    fe10->clear();
}

void Tfm::ShowConclusion(bool flag)
{
    conclusion->setVisible(flag);
    couple->setVisible(flag);
    if (flag) {
        moveStepMarker(marker::conclusionLine);
        Button5->move(trevane::conclusionButtonLeft, Button5->y());
        couple->setFocus();
        couple->clear();
    } else {
        moveStepMarker(marker::substitutionLine);
        Button5->move(trevane::lineButtonLeft, Button5->y());
    }
}

void Tfm::Button5Click()
{
    const trevane::ChoiceArguments arguments = choiceArguments();
    // Only x expressed from the first equation drops the final period.
    const bool withoutPeriod = !exercise_.isoy && choix2->itemIndex() == 0;
    const QString period = withoutPeriod ? QString() : said(message::finalPeriod);
    const QString equationMessage = said(message::wrongEquation) + period;
    const QString equalityMessage = said(message::wrongEquality) + period;

    switch (Button5->y()) {
    case marker::substitutionLine:
        if (!holds(fe1, trevane::formatSubstitution(exercise_, arguments.e, arguments.f,
                                                    arguments.k, arguments.u, arguments.v,
                                                    arguments.w)))
            return showMessage(equationMessage);
        return ShowExpansionLine(true);
    case marker::expansionLine:
        if (!holds(fe2, trevane::formatExpansion(exercise_, arguments.u, arguments.v, arguments.w)))
            return showMessage(equationMessage);
        return ShowTwoFieldLine(true, fe3, fe4, marker::collectionLine, inc1);
    case marker::collectionLine:
        // The moved constant is asked only once the coefficient is right.
        if (!holds(fe3, trevane::formatCollectedCoefficient(exercise_, arguments.p, arguments.q))
            || !holds(fe4, trevane::formatMovedConstant(exercise_, arguments.q, arguments.w)))
            return showMessage(equalityMessage);
        return ShowTwoFieldLine(true, fe5, fe6, marker::reductionLine, inc2);
    case marker::reductionLine:
        if (!holds(fe5, trevane::decimalText(exercise_.redcoef))
            || !holds(fe6, trevane::decimalText(exercise_.redcst)))
            return showMessage(said(message::wrongNumbers));
        if (trevane::divisionLineNeeded(exercise_))
            return ShowOneFieldLine(true, fe7, marker::divisionLine, inc3);
        return ShowOneFieldLine(true, fe8, marker::firstValueLine, inc4);
    case marker::divisionLine:
        if (!holds(fe7, trevane::formatDivision(exercise_)))
            return showMessage(said(message::wrongDivision));
        return ShowOneFieldLine(true, fe8, marker::firstValueLine, inc4);
    case marker::firstValueLine:
        if (!holds(fe8, trevane::decimalText(trevane::remainingUnknownValue(exercise_))))
            return showMessage(said(message::wrongFirstValue));
        return ShowBackSubstitutionLine(true);
    case marker::backSubstitutionLine:
        // The stem follows rep as it is now, not as it was accepted.
        if (!holds(fe9, trevane::stemOfExpression(rep->text())))
            return showMessage(said(message::wrongStem));
        return ShowSecondValueLine(true);
    case marker::secondValueLine:
        if (!holds(fe10, trevane::decimalText(trevane::expressedUnknownValue(exercise_))))
            return showMessage(said(message::wrongSecondValue));
        return ShowConclusion(true);
    case marker::conclusionLine:
        if (!holds(couple, trevane::formatSolutionPair(exercise_)))
            return showMessage(said(message::wrongConclusion));
        return showMessage(said(message::bravo));
    default:
        // Not one of the nine lines: nothing to check.
        break;
    }
}
