// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The free mode in the window: the pupil's own lines on the system shown,
// each judged by the model's FreeSession, which this file only shows; the
// way between the two modes; the teacher's own system; « Mon bilan ».
#include "jeu.h"

#include "accessibility.h"
#include "answer_check.h"
#include "fitted_label.h"
#include "form_description.h"
#include "radio_group.h"
#include "free/texts.h"
#include "messages.h"
#include "model_text.h"
#include "teacher/own_system.h"
#include "teacher/report.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace text = trevane::freeText;
using trevane::fromModel;
using trevane::said;

namespace {

// What stays in sight in both modes: the top row, the system and the calculator.
constexpr std::array keptInFreeMode{"Button1", "Button12", "GroupBox1", "acco1", "eq1", "eq2"};

bool keptInFreeModeNamed(const char *name)
{
    return std::any_of(keptInFreeMode.begin(), keptInFreeMode.end(),
                       [name](const char *kept) { return std::string_view(kept) == name; });
}

trevane::PlottedEquation plotted(const trevane::OwnEquation &equation)
{
    return {equation.a, equation.b, equation.c, equation.text};
}

} // namespace

// ---------------------------------------------------------------------------
// The two modes

void Tfm::useFreeMode(bool free)
{
    if (free == freeMode_ || (!free && !guidable_))
        return;
    freeMode_ = free;
    if (free)
        enterFreeMode();
    else
        leaveFreeMode();
}

void Tfm::enterFreeMode()
{
    // What the drill shows now, put back as it was when the pupil comes back.
    hiddenForFree_.clear();
    QWidget *client = Button1->parentWidget();
    std::vector<QWidget *> drill;
    for (const trevane::form::Control &row : trevane::form::controls())
        if (!row.parent && !keptInFreeModeNamed(row.name))
            drill.push_back(client->findChild<QWidget *>(QString::fromUtf8(row.name)));
    drill.push_back(indices);
    drill.push_back(voirDroites);
    for (QWidget *control : drill) {
        if (control && !control->isHidden()) {
            hiddenForFree_.emplace_back(control);
            control->hide();
        }
    }
    modeLibre->hide();
    modeGuide->setVisible(guidable_);
    librePanel->show();
    showFreeLines();
    libreLigne->setFocus();
}

void Tfm::leaveFreeMode()
{
    endChange();
    librePanel->hide();
    modeGuide->hide();
    modeLibre->show();
    for (const QPointer<QWidget> &control : hiddenForFree_)
        if (control)
            control->show();
    hiddenForFree_.clear();
    // Back where the drill stood: its line in work, else the button that
    // brought the pupil back.
    if (const std::optional<trevane::CorrectionStep> line = currentLine())
        lineFields(*line).front()->setFocus();
    else
        modeLibre->setFocus();
}

// ---------------------------------------------------------------------------
// The system of the free session

void Tfm::startFreeSessionOfExercise()
{
    const trevane::FreeSystemReading reading =
        trevane::readFreeSystem(trevane::pupilText(eq1->text()), trevane::pupilText(eq2->text()));
    if (!reading.system)
        throw std::logic_error("a drawn system that the free mode cannot read: " + reading.message);
    startFreeSession(*reading.system, trevane::plotLines(exercise()));
}

void Tfm::startFreeSession(const trevane::FreeSystem &system,
                           std::optional<trevane::LinesPlot> plot)
{
    free_.emplace(system);
    freePlot_ = std::move(plot);
    freeSolvedCounted_ = false;
    changing_.reset();
    libreLigne->setText(QString());
    libreMessage->clear();
    if (freeMode_)
        enterFreeMode();
    else
        showFreeLines();
}

void Tfm::openOwnSystem(const trevane::OwnSystem &system)
{
    ResetExercise();
    ShowSystemPanel(true);
    if (system.guided) {
        session_.newSystem(*system.guided);
        DisplaySystem();
        placeHintsButton();
        guidable_ = true;
        startFreeSessionOfExercise();
        return;
    }
    // The drill cannot lead a pupil through it: the free mode only.
    const std::array<trevane::OwnEquation, 2> &equations = system.equations;
    eq1->setCaption(fromModel(equations[0].text));
    eq2->setCaption(fromModel(equations[1].text));
    trevane::describeSystem(choix1, eq1->text(), eq2->text());
    const trevane::FreeSystemReading reading =
        trevane::readFreeSystem(equations[0].text, equations[1].text);
    if (!reading.system)
        throw std::logic_error("a teacher's system that the free mode cannot read: " + reading.message);
    guidable_ = false;
    freeMode_ = true;
    startFreeSession(*reading.system,
                     trevane::plotLines(plotted(equations[0]), plotted(equations[1])));
    showMessage(fromModel(system.notGuided));
}

// ---------------------------------------------------------------------------
// The lines

void Tfm::showFreeLines()
{
    libreLignes->clear();
    if (free_) {
        const std::vector<trevane::FreeLine> &lines = free_->lines();
        for (std::size_t index = 0; index < lines.size(); ++index) {
            const trevane::FreeLine &line = lines[index];
            const int number = static_cast<int>(index) + 1;
            auto *item = new QListWidgetItem(
                said(text::listedLine)
                    .arg(QString::number(number), fromModel(line.text),
                         said(trevane::freeVerdictWords(line.verdict.verdict))),
                libreLignes);
            // Read as words, not as a string of symbols.
            item->setData(Qt::AccessibleTextRole,
                          fromModel(trevane::freeAnnouncement(number, line.text, line.verdict)));
            if (!line.verdict.explanation.empty())
                item->setToolTip(fromModel(line.verdict.explanation));
        }
        if (changing_)
            libreLignes->setCurrentRow(static_cast<int>(*changing_));
    }
    showFreeControls();
}

void Tfm::showFreeControls()
{
    const bool shown = free_.has_value();
    if (changing_) {
        const QString number = QString::number(*changing_ + 1);
        libreInvite->setText(said(text::changedLine).arg(number));
        libreLigne->setAccessibleName(said(text::changedFieldName).arg(number));
    } else {
        libreInvite->setText(said(text::nextLine));
        libreLigne->setAccessibleName(said(text::fieldName));
    }
    libreLigne->setEnabled(shown);
    libreValider->setEnabled(shown);
    libreAnnuler->setVisible(changing_.has_value());
    // The hints are those of the next line, not of one being changed.
    libreIndice->setVisible(shown && !changing_ && free_->hintOffered());
    libreDroites->setVisible(shown && free_->solved() && freePlot_.has_value());
    if (!shown)
        libreMessage->setText(said(text::noSystemYet));
}

void Tfm::libreValiderClick()
{
    if (!free_)
        return;
    const std::string line = trevane::pupilText(libreLigne->text());
    const bool wasSolved = free_->solved();
    const int number =
        static_cast<int>(changing_ ? *changing_ : free_->lines().size()) + 1;
    const trevane::FreeCheck check = changing_ ? free_->change(*changing_, line) : free_->check(line);
    const bool newlySolved = !wasSolved && free_->solved() && !freeSolvedCounted_;
    freeSolvedCounted_ = freeSolvedCounted_ || newlySolved;
    trevane::countFreeCheck(freeTally_, check, newlySolved);

    const bool bravo = check.conclusion == trevane::message::bravo;
    QStringList under;
    if (check.accepted) {
        // The list holds the line now; the field waits for the next one.
        changing_.reset();
        libreLigne->setText(QString());
        if (check.verdict.verdict != trevane::FreeVerdict::Right && !check.verdict.explanation.empty())
            under << fromModel(check.verdict.explanation);
    } else {
        // Left as typed, for the pupil to correct there.
        QString verdict = said(trevane::freeVerdictWords(check.verdict.verdict));
        verdict[0] = verdict[0].toUpper();
        under << verdict + QLatin1Char('.')
                + (check.verdict.explanation.empty()
                       ? QString()
                       : QLatin1Char(' ') + fromModel(check.verdict.explanation));
    }
    if (!check.conclusion.empty() && !bravo)
        under << fromModel(check.conclusion);
    libreMessage->setText(under.join(QLatin1Char('\n')));
    showFreeLines();

    QString spoken = fromModel(trevane::freeAnnouncement(number, line, check.verdict));
    if (!check.conclusion.empty() && !bravo)
        spoken += QLatin1Char(' ') + fromModel(check.conclusion);
    trevane::announce(libreAnnonce, spoken);
    libreLigne->setFocus();
    if (bravo)
        showMessage(fromModel(check.conclusion));
}

void Tfm::libreIndiceClick()
{
    if (!free_ || changing_)
        return;
    // As the drill's hints: one box each, the next offered beside OK while one is left.
    Reply reply = Reply::Hint;
    while (reply == Reply::Hint && free_->hintOffered()) {
        const trevane::FreeHint hint = free_->takeHint();
        trevane::countFreeHint(freeTally_);
        reply = showMessage(Message{MessageKind::Information, fromModel(hint.heading),
                                    fromModel(hint.text), free_->hintOffered()});
    }
    showFreeControls();
    libreLigne->setFocus();
}

void Tfm::libreLineChosen(int row)
{
    if (!free_ || row < 0 || static_cast<std::size_t>(row) >= free_->lines().size())
        return;
    changing_ = static_cast<std::size_t>(row);
    libreLigne->setText(fromModel(free_->lines()[*changing_].text));
    libreMessage->clear();
    // The list itself is left alone: the click that chose the line is still
    // being handled by it.
    showFreeControls();
    libreLigne->setFocus();
}

void Tfm::libreAnnulerClick()
{
    endChange();
    libreLigne->setFocus();
}

void Tfm::endChange()
{
    if (!changing_)
        return;
    changing_.reset();
    libreLigne->setText(QString());
    libreMessage->clear();
    libreLignes->clearSelection();
    showFreeControls();
}

// ---------------------------------------------------------------------------
// « Mon bilan »: the drill's lines and the free mode's, told together

void Tfm::bilanClick()
{
    const trevane::SeriesTally both = trevane::combinedTally(tally(), freeTally_);
    const trevane::SeriesReport report = trevane::seriesReport(seed_, 0, both, both.systemsSolved);
    QStringList lines;
    for (const trevane::ReportFigure &figure : report.figures)
        lines << fromModel(figure.label) + QStringLiteral(" : ") + fromModel(figure.value);
    lines << QString() << fromModel(report.slipsHeading);
    for (const trevane::ReportSlip &slip : report.slips) {
        lines << QStringLiteral("• ") + fromModel(slip.text);
        for (const std::string &detail : slip.details)
            lines << QStringLiteral("    – ") + fromModel(detail);
    }
    showMessage(Message{MessageKind::Information,
                        fromModel(report.title) + QStringLiteral(" — ") + fromModel(report.series),
                        lines.join(QLatin1Char('\n')), false});
}
