// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Trevane's one window, fm of class Tfm.
//
// How data flows: the controls are made from the form's description
// (form_description.cpp) by the form builder, then bound to the members below
// by name (jeu_form.cpp). Each click reaches its handler (Button1Click,
// choix1Click, choix2Click, Button4Click, Button5Click, ...) through
// connectHandler, which turns an escaping exception into the error box. A
// handler reads the pupil's text from a control, asks the model (exercise,
// generateSystem, the answer formats) for the expected text and either calls
// a show operation, which reveals the next panel or line, or hands one message
// (messages.h) to showMessage. Progress lives in the controls: isoy and choix2
// hold the choices, and Button5's Top, the step marker, names the line in
// work. Every message goes through one sink, a modal box unless a test stands
// in for it. A refused line's box carries the model's explanation (help.h)
// under its message and, from the line's second refusal, « Un indice », whose
// hints come one box at a time; the hints taken stay at hand under « Revoir
// les indices » until the line is accepted. Each press asks the model's
// session once (exercise_session.h) and shows the Verdict it returns. Return or Enter in a field of the line in work presses
// that line's button, and the line's empty fields show an example of their
// form. The controls stand on a client area of the form's full size
// inside a scroll area, so a small screen scrolls them instead of cutting
// them off. The exercise itself is jeu.cpp; the calculator
// (jeu_calculator.cpp) touches only its own controls, and its conversion and
// division errors are the exceptions that reach the error box. The free mode
// (jeu_free.cpp) hides the drill's controls but the system, the top row and
// the calculator, shows its own panel in their place and puts them back as
// they were; its FreeSession judges every line, on the system the drill shows.
#pragma once

#include "drill/correction.h"
#include "drill/exercise_session.h"
#include "free/session.h"
#include "help/help.h"
#include "plot/lines_plot.h"
#include "system/exercise.h"
#include "system/generator.h"
#include "system/random_source.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace trevane {
class FittedLabel;
class RadioGroup;
struct OwnSystem;
} // namespace trevane

class Tfm : public QWidget {
    Q_OBJECT
public:
    enum class MessageKind { Information, Error };
    // One box as the pupil reads it: its text, the explanation or hint under
    // it (informativeText, empty for none), and whether « Un indice » stands
    // beside OK.
    struct Message {
        MessageKind kind = MessageKind::Information;
        QString text;
        QString informativeText;
        bool offersHint = false;
    };
    // The button that closed the box.
    enum class Reply { Ok, Hint };
    // Stands in for the box: receives what it would show, answers the button.
    using MessageBoxSink = std::function<Reply(const Message &)>;
    // Receives the kind and the text only; every box is closed with OK.
    using MessageSink = std::function<void(MessageKind, const QString &)>;

    explicit Tfm(QWidget *parent = nullptr);
    ~Tfm() override;

    // Either sink replaces the other; an empty one brings the real boxes back.
    void setMessageBoxSink(MessageBoxSink sink);
    void setMessageSink(MessageSink sink);
    // The source stays the caller's and must outlive its use here.
    void setRandomSource(trevane::RandomSource &source) noexcept;
    // From now on "Nouveau système" draws the series of this seed instead of
    // the clock's: the k-th system is the k-th of a worksheet made with it.
    void useSeries(std::uint32_t seed);
    // "Nouveau système" draws at this level, from the series or the clock.
    void useLevel(trevane::Level level) noexcept;
    const trevane::ExerciseState &exercise() const noexcept { return session_.exercise(); }
    // What the series has been so far: systems drawn and solved, hints, refusals.
    const trevane::SeriesTally &tally() const noexcept { return session_.tally(); }
    // The free mode's part of the series: its refused lines, hints and systems solved.
    const trevane::SeriesTally &freeTally() const noexcept { return freeTally_; }

    // « Mode libre » and « Mode guidé »: the same system either way.
    void useFreeMode(bool free);
    bool inFreeMode() const noexcept { return freeMode_; }
    // The free mode's session of the system shown; none before the first.
    const trevane::FreeSession *freeSession() const noexcept
    {
        return free_ ? &*free_ : nullptr;
    }
    // The teacher's system in place of a drawn one: guided when the drill
    // can guide it, else in the free mode, the reason told once.
    void openOwnSystem(const trevane::OwnSystem &system);

    // A message to the pupil: a modal box titled "Trevane", no icon, one OK button.
    void showMessage(const QString &text);
    // The same box with the informative text under the text, and « Un indice »
    // beside OK when offered; OK stays the default button.
    Reply showMessage(const Message &message);
    // An error escaping a handler: the same box with the critical icon; the
    // text is the message and a final period.
    void showError(const QString &message);

private:
    // Runs a handler so that no exception reaches Qt's event loop.
    void runHandler(const std::function<void()> &handler);

    // Connects a signal to a member handler, or to any callable (a lambda that
    // passes the sending button, say), through runHandler.
    template <typename Sender, typename Signal, typename Handler>
    void connectHandler(Sender *sender, Signal signal, Handler handler)
    {
        connect(sender, signal, this, [this, handler] {
            if constexpr (std::is_member_function_pointer_v<Handler>)
                runHandler([this, handler] { (this->*handler)(); });
            else
                runHandler(handler);
        });
    }

    void bindControls();
    void createHintsButton();
    void createLinesButton();
    void createFreeControls();
    void connectHandlers();

    // Handlers.
    void FormCreate();
    void Button1Click();
    void Button4Click();
    void Button5Click();
    void Button8Click(QPushButton *button); // shared by the four operator buttons
    void Button7Click();
    void Button12Click();
    // « Revoir les indices »: the hints taken for the line in work, again.
    void indicesClick();
    void voirDroitesClick();
    // The drawing of a solved system, beside the window (one at a time).
    void showLines(const std::optional<trevane::LinesPlot> &plot);
    void bilanClick();

    // The free mode (jeu_free.cpp).
    void libreValiderClick();
    void libreIndiceClick();
    void libreAnnulerClick();
    // A line of the list clicked, or Return on it: its text back in the
    // field, for FreeSession::change.
    void libreLineChosen(int row);
    // The free session of the system now shown, from its two equations.
    void startFreeSession(const trevane::FreeSystem &system, std::optional<trevane::LinesPlot> plot);
    void startFreeSessionOfExercise();
    // The drill's controls out of sight while the free mode stands, and back.
    void enterFreeMode();
    void leaveFreeMode();
    // The list, the field's caption, the hint and drawing buttons, as the session stands.
    void showFreeLines();
    void showFreeControls();
    void endChange();
    void choix1Click();
    void choix2Click();

    // Show operations: true shows, empties the fields opened and gives the
    // focus to the first; false only hides.
    void ResetExercise();
    void ShowSystemPanel(bool flag);
    void DisplaySystem();
    void ShowEquationChoice(bool flag);
    void LockEquationChoice(bool flag);
    void ShowExpressionPanel(bool flag);
    void ShowSubstitutionLine(bool flag);
    void ShowExpansionLine(bool flag);
    void ShowTwoFieldLine(bool flag, QLineEdit *first, QLineEdit *second, std::int16_t marker,
                          trevane::FittedLabel *label);
    void ShowOneFieldLine(bool flag, QLineEdit *field, std::int16_t marker,
                          trevane::FittedLabel *label);
    void ShowBackSubstitutionLine(bool flag);
    void ShowSecondValueLine(bool flag);
    void ShowConclusion(bool flag);

    // The pupil's two choices, as isoy and choix2 hold them.
    trevane::Choice choice() const noexcept;
    // The solving line that the step marker names; none between lines.
    std::optional<trevane::CorrectionStep> lineInWork() const;
    // The line's entry fields, left to right (rep for the isolated expression).
    std::vector<QLineEdit *> lineFields(trevane::CorrectionStep line) const;
    // Opens the line with its show operation.
    void ShowLine(trevane::CorrectionStep line);
    // Checks the line's fields with the model and shows its verdict.
    void checkLineAndGoOn(trevane::CorrectionStep line);
    // The line whose fields the pupil fills now: rep while « Valider » stands
    // under it, else the one the step marker names.
    std::optional<trevane::CorrectionStep> currentLine() const;
    // A refused choice or line's box: its message with the explanation, then
    // the hints the pupil asks for, one box each.
    void showVerdict(const trevane::Verdict &verdict, std::optional<trevane::CorrectionStep> line);
    // Gives the hints while the pupil asks for them, from a box that offered one.
    void giveHints(Reply reply, trevane::CorrectionStep line);
    // « Revoir les indices » beside the button of the line in work, while it
    // has hints taken.
    void placeHintsButton();
    // Return or Enter in one of the exercise's fields.
    void returnPressedIn(const QLineEdit *field);
    // A text put into a field of at most length characters was cut there.
    void tellPasteCut(int length);
    // An example of its form in each field of the line (for the line in
    // work), or none (for a passed line).
    void showFieldExamples(trevane::CorrectionStep line, bool flag);
    QString remainingUnknownLabel() const;
    QString expressedUnknownLabel() const;
    // The fields whose line speaks of an unknown are named after it, once
    // the unknown is chosen, for assistive tools.
    void nameFieldsByUnknown();
    void moveStepMarker(int top);

    // The exercise, its help and the series' tally: one verdict per press.
    trevane::ExerciseSession session_;
    trevane::SystemRandom systemRandom_;
    trevane::RandomSource *random_ = &systemRandom_;
    trevane::Level level_ = trevane::defaultLevel;
    // The series' number, for « Mon bilan »: --seed's, or one drawn at start.
    std::uint32_t seed_ = 0;
    MessageBoxSink messageSink_;

    // The free mode: its session of the system shown, the drawing once
    // solved, the line of the list being changed, the drill's controls it
    // hid, and its share of the series' tally.
    std::optional<trevane::FreeSession> free_;
    std::optional<trevane::LinesPlot> freePlot_;
    std::optional<std::size_t> changing_;
    bool freeMode_ = false;
    // False while the system shown is a teacher's that the drill cannot guide.
    bool guidable_ = true;
    bool freeSolvedCounted_ = false;
    std::vector<QPointer<QWidget>> hiddenForFree_;
    trevane::SeriesTally freeTally_;

    // The scroll area fills the window; the controls stand on its client area.
    QScrollArea *scrollArea_ = nullptr;
    QMetaObject::Connection focusFollower_;

    // The controls, named as in the form.
    QPushButton *Button1 = nullptr; // "Nouveau système"
    trevane::FittedLabel *acco1 = nullptr; // the brace before the system
    trevane::FittedLabel *eq1 = nullptr; // first equation
    trevane::FittedLabel *eq2 = nullptr; // second equation
    QLineEdit *fe1 = nullptr; // substitution line
    QLineEdit *fe2 = nullptr; // expansion line
    QLineEdit *fe3 = nullptr; // collection line: coefficient
    trevane::FittedLabel *que = nullptr; // the question above rep
    QLineEdit *rep = nullptr; // isolated expression
    QPushButton *Button4 = nullptr; // "Valider" for rep
    trevane::FittedLabel *inc1 = nullptr; // collection line: unknown
    QLineEdit *fe4 = nullptr; // collection line: moved constant
    trevane::FittedLabel *inc2 = nullptr; // reduction line: unknown
    QLineEdit *fe9 = nullptr; // back-substitution line: stem
    QPushButton *Button5 = nullptr; // "valider": its Top is the step marker
    trevane::FittedLabel *inc6 = nullptr; // back-substitution line: value
    trevane::FittedLabel *croix = nullptr; // back-substitution line: times sign
    trevane::FittedLabel *inc4 = nullptr; // first value line: unknown
    QLineEdit *fe6 = nullptr; // reduction line: constant
    QLineEdit *fe7 = nullptr; // division line
    trevane::FittedLabel *inc5 = nullptr; // back-substitution line: unknown
    trevane::FittedLabel *inc7 = nullptr; // second value line: unknown
    QLineEdit *fe10 = nullptr; // second value line
    trevane::FittedLabel *conclusion = nullptr; // conclusion line: sentence
    QLineEdit *couple = nullptr; // conclusion line: solution pair
    QGroupBox *GroupBox1 = nullptr; // calculator frame
    QPushButton *Button7 = nullptr; // calculator "="
    QPushButton *Button8 = nullptr; // calculator "+"
    QPushButton *Button9 = nullptr; // calculator "-"
    QPushButton *Button10 = nullptr; // calculator "x" (times)
    QPushButton *Button11 = nullptr; // calculator ":" (divide)
    QLineEdit *Edit1 = nullptr; // calculator: first operand
    QLineEdit *Edit2 = nullptr; // calculator: second operand
    QLineEdit *Edit3 = nullptr; // calculator: result
    trevane::FittedLabel *Label1 = nullptr; // calculator: the operator
    QPushButton *Button12 = nullptr; // "Quitter"
    QPushButton *indices = nullptr; // « Revoir les indices »
    QPushButton *voirDroites = nullptr; // « Voir les droites », once solved
    QPointer<QWidget> droitesPanel;     // the drawing it opens, while open
    QPushButton *modeLibre = nullptr;   // « Mode libre », where no control of the drill stands
    QPushButton *modeGuide = nullptr;   // « Mode guidé », in its place in the free mode
    QPushButton *bilan = nullptr;       // « Mon bilan »
    QWidget *librePanel = nullptr;      // the free mode, under the system
    QLabel *libreTitre = nullptr;       // "Mes lignes :"
    QListWidget *libreLignes = nullptr; // the lines accepted, numbered, with their verdicts
    QLabel *libreInvite = nullptr;      // "Ligne suivante :" or the line being changed
    QLineEdit *libreLigne = nullptr;    // the next line
    QPushButton *libreValider = nullptr; // « Vérifier la ligne »
    QPushButton *libreAnnuler = nullptr; // « Ne pas modifier », while a line is changed
    QPushButton *libreIndice = nullptr; // « Un indice », from the second refusal
    QLabel *libreMessage = nullptr;     // the refused line's explanation, or the conclusion
    QLabel *libreRappel = nullptr;      // what may be typed
    QPushButton *libreDroites = nullptr; // « Voir les droites », once solved
    QWidget *libreAnnonce = nullptr;    // what a screen reader says of each verdict
    trevane::FittedLabel *L1 = nullptr; // "J'exprime :"
    trevane::FittedLabel *L2 = nullptr; // "à l'aide de la"
    trevane::RadioGroup *choix1 = nullptr; // which unknown to express
    trevane::RadioGroup *choix2 = nullptr; // from which equation
    trevane::FittedLabel *L3 = nullptr; // substitution line: sentence
    trevane::FittedLabel *inc3 = nullptr; // division line: unknown
    trevane::FittedLabel *L4 = nullptr; // back-substitution line: sentence
    QLineEdit *fe5 = nullptr; // reduction line: coefficient
    QLineEdit *fe8 = nullptr; // first value line
};
