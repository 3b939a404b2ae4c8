// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A random pupil: drives the real window through many seeded random actions
// (clicks on any control, right and wrong answers, odd texts, long pastes) and,
// after each one, compares the whole window with the pupil's own record of
// what must be there: the step marker, the lines shown, the radio groups, the
// text of every field, the captions, the messages and the calculator.
//
// The record is a small model of the exercise kept by the test. It draws the
// same systems as the window (the same seeded generator on its own state) and
// takes the expected texts from the model's format functions, so a mismatch
// points at the window's wiring, its show operations or the model's state.
//
//   TREVANE_PUPIL_SEED     the seed (default below); printed on a failure
//   TREVANE_PUPIL_ACTIONS  how many actions (default 20000)
#include "jeu.h"
#include "pupil_actions.h"

#include "calculator.h"
#include "drill/answer_formats.h"
#include "radio_group.h"
#include "system/exercise.h"
#include "system/generator.h"
#include "system/number_text.h"
#include "system/random_source.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <array>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

// The sanitizers' hook, called before they end the process on a finding;
// null when the test is built without them.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

constexpr std::uint64_t defaultSeed = 20240611;
constexpr long defaultActions = 20000;
constexpr std::size_t historyLength = 20;
constexpr qsizetype longestTyped = 64;

// An unset variable or a text that is not an unsigned number leaves ok false and gives the
// default. 0 is a seed like another.
std::uint64_t seedFromEnvironment()
{
    const QByteArray text = qgetenv("TREVANE_PUPIL_SEED");
    bool ok = false;
    const qulonglong seed = text.toULongLong(&ok);
    return ok ? seed : defaultSeed;
}

// Zero and negative counts fall back to the default as well, since a walk without actions could
// never reach the "Bravo !" that walk() demands at its end.
long actionsFromEnvironment()
{
    const QByteArray text = qgetenv("TREVANE_PUPIL_ACTIONS");
    bool ok = false;
    const long actions = text.toLong(&ok);
    return ok && actions > 0 ? actions : defaultActions;
}

// The controls of the form, by group; each group is shown and hidden whole.
const QStringList alwaysShown{"Button1", "Button12", "GroupBox1", "Label1",  "Button7",
                              "Button8", "Button9",  "Button10",  "Button11", "Edit1",
                              "Edit2",   "Edit3"};
// These panels add up as the exercise advances: the system first, then the choice of the equation,
// then the expression. expectedVisible() puts them together from the phase.
const QStringList systemPanel{"acco1", "eq1", "eq2", "L1", "choix1"};
const QStringList equationChoice{"L2", "choix2"};
const QStringList expressionPanel{"que", "rep", "Button4"};

// The solving lines in the order the pupil meets them.
struct LineSpec {
    // The Top of Button5 when it stands beside this line. The pair (left, marker) is how verify()
    // recognizes the line the window is at.
    int marker;
    int left; // Button5's Left beside the line
    QStringList fields;
    QStringList controls;
};

// line_ is an index into this table, and lineMessage() and the constants below count on the same
// order, so a line inserted here moves them too. The fields of a line are checked in the order
// given, and the first one takes the focus when the line appears. The last line stands in another
// column, so its marker goes back up from 600 to 424 while its Left goes from 384 to 736.
const std::array<LineSpec, 9> lines{{
    {192, 384, {"fe1"}, {"L3", "fe1"}},
    {240, 384, {"fe2"}, {"fe2"}},
    {288, 384, {"fe3", "fe4"}, {"fe3", "inc1", "fe4"}},
    {336, 384, {"fe5", "fe6"}, {"fe5", "inc2", "fe6"}},
    {384, 384, {"fe7"}, {"inc3", "fe7"}},
    {432, 384, {"fe8"}, {"inc4", "fe8"}},
    {552, 384, {"fe9"}, {"L4", "inc5", "fe9", "croix", "inc6"}},
    {600, 384, {"fe10"}, {"inc7", "fe10"}},
    {424, 736, {"couple"}, {"conclusion", "couple"}},
}};
// Positions in the table above. After the reduction the pupil goes on to the division or, when
// there is nothing to divide, straight to the first value.
constexpr int reductionLine = 3;
constexpr int divisionLine = 4;
constexpr int firstValueLine = 5;
constexpr int conclusionLine = 8;

// walk() looks each of these names up once and fails if one is absent. verify() then checks the
// visibility of each of them after every action, so a name that is listed here but in no panel and
// no line is expected to stay hidden.
const QStringList allControls{
    "Button1", "acco1",    "eq1",     "eq2",      "fe1",      "fe2",    "fe3",   "que",
    "rep",     "Button4",  "inc1",    "fe4",      "inc2",     "fe9",    "Button5", "inc6",
    "croix",   "inc4",     "fe6",     "fe7",      "inc5",     "inc7",   "fe10",  "conclusion",
    "couple",  "GroupBox1", "Button7", "Button8", "Button9",  "Button10", "Button11", "Edit1",
    "Edit2",   "Edit3",    "Label1",  "Button12", "L1",       "L2",     "choix1", "choix2",
    "L3",      "inc3",     "L4",      "fe5",      "fe8"};

// The keys of texts_: verify() compares each of these fields with the record, whether the field is
// shown or hidden.
const QStringList entryFields{"rep", "fe1", "fe2", "fe3", "fe4",    "fe5",   "fe6",  "fe7",
                              "fe8", "fe9", "fe10", "couple", "Edit1", "Edit2", "Edit3"};

// Only the calculator's result takes no typing; the record knows it by name,
// so a field made read-only by mistake shows as a text the pupil could not type.
bool isReadOnly(const QString &field)
{
    return field == QLatin1String("Edit3");
}

// Compared character for character with what the window sends, accents and full stops included.
const QString unwiseChoice =
    QStringLiteral("Ce n'est pas un choix judicieux. Regardez bien les coefficients.");
const QString wrongExpression = QStringLiteral(
    "L'expression n'est pas correcte. Faîtes attention aux signes et aux coefficients.");

QString fromModel(const std::string &text)
{
    return QString::fromStdString(text);
}

// Long texts shortened for the replay log.
QString shown(const QString &text)
{
    // size() counts UTF-16 units, so an emoji counts for two or more. A longer text is logged by
    // its first 30 units and its length, which keeps a paste of thousands of characters on one
    // line.
    if (text.size() <= 40)
        return QLatin1Char('"') + text + QLatin1Char('"');
    return QStringLiteral("\"%1...\" (%2 characters)").arg(text.left(30)).arg(text.size());
}

// Pieces the pupil may type besides digits and letters: accents, the euro,
// emoji (one and two code points), Arabic-Indic digits, look-alike signs.
const QStringList oddPieces{
    QStringLiteral("é"),  QStringLiteral("€"),  QStringLiteral("😀"), QStringLiteral("👍🏽"),
    QStringLiteral("٣"),  QStringLiteral("٤٥"), QStringLiteral("٠"),  QStringLiteral("î"),
    QStringLiteral("−"),  QStringLiteral("＋"), QStringLiteral("²"),  QStringLiteral("ß"),
    QStringLiteral("ǅ"),  QStringLiteral("Ω"),  QStringLiteral("x"),  QStringLiteral("y"),
    QStringLiteral("="),  QStringLiteral(";"),  QStringLiteral("("),  QStringLiteral(")"),
    QStringLiteral(" "),  QStringLiteral("7"),  QStringLiteral("-"),  QStringLiteral("+"),
};

// A crash ends the walk before QFAIL can print anything: the seed and the last
// actions are kept written out here, for a signal handler or the sanitizers'
// hook to print as they are.
std::string crashReport;
// previousActions holds the former handler of each signal at the same position, so the two arrays
// are read with one index.
constexpr std::array fatalSignals{SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};
std::array<struct sigaction, fatalSignals.size()> previousActions;

// Uses write() because a signal handler may call it, whereas stdio and memory allocation are not
// allowed there. The text is ready beforehand: log() rebuilds it before each action. An empty
// report prints nothing, which is how a second call and a call after the walk stay silent.
void printCrashReport()
{
    if (crashReport.empty())
        return;
    // With stderr gone there is no one to tell.
    [[maybe_unused]] const ssize_t written =
        ::write(STDERR_FILENO, crashReport.data(), crashReport.size());
}

extern "C" void onFatalSignal(int signal)
{
    printCrashReport();
    // Once: a sanitizer that takes the signal next must not print it again.
    crashReport.clear();
    // Hand the signal back to Qt Test's handler, which prints its own report.
    for (std::size_t i = 0; i < fatalSignals.size(); ++i)
        if (fatalSignals[i] == signal)
            sigaction(signal, &previousActions[i], nullptr);
    // The signal is blocked while its own handler runs, so the one raised here waits until this
    // function returns and then goes to the action restored above. Raised before that restoration,
    // it would come back here.
    std::raise(signal);
}

void watchForCrashes()
{
    // The braces zero sa_flags as well, so the handler runs with its own signal blocked, on which
    // onFatalSignal() relies.
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < fatalSignals.size(); ++i)
        sigaction(fatalSignals[i], &action, &previousActions[i]);
    // A weak function has a null address when nothing defines it, so it must be tested before the
    // call.
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(printCrashReport);
}

void stopWatchingForCrashes()
{
    // Puts back what watchForCrashes() saved. The sanitizers' callback stays registered, but with
    // crashReport empty it prints nothing.
    for (std::size_t i = 0; i < fatalSignals.size(); ++i)
        sigaction(fatalSignals[i], &previousActions[i], nullptr);
    crashReport.clear();
}

} // namespace

// One turn of the walk is act() then verify(). An action is logged, then the expect functions move
// the record (phase_, line_, texts_, the indices and expectedMessages_) to what must follow, and
// then the real event is sent to the window. verify() compares the two and never corrects the
// record, so a difference is reported right after the action that caused it.
class RandomPupilTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void walk();

private:
    // What the pupil's record says the exercise is at.
    enum class Phase { Start, Unknown, Equation, Expression, Lines };

    // Every expected text of the current system and choices.
    struct Sheet {
        // Filled whole by computeSheet() once the unknown and the equation are chosen. It keeps
        // its values until the next accepted choice, so before that it speaks of the preceding
        // exercise or is empty.
        QString isolation, substitution, expansion, collected, moved;
        QString reducedCoefficient, reducedConstant, division;
        bool divisionNeeded = false;
        QString firstValue, secondValue, pair;
    };

    // --- the record
    void resetRecord();
    void computeSheet();
    QString rightText(const QString &field) const;
    QString lineMessage(int line) const;
    QStringList expectedVisible() const;

    // --- actions
    void act();
    void purposefulAction();
    void randomAction();
    void click(const QString &name);
    void clickButton(QAbstractButton *button);
    void chooseItem(const QString &group, int index);
    void type(const QString &field, const QString &text);
    void paste(const QString &field, const QString &text);
    void clickInert();
    void quitAndReopen();
    void calculatorAction();
    QString randomText(const QString &field);
    QString nearMiss(const QString &right);
    QString numberText();

    // --- what each click must do, by the record
    void expectButton1();
    void expectChoice(const QString &group, int index);
    void expectButton4();
    void expectButton5();
    void expectButton7();
    void expectOperator(const QString &caption);
    void showLine(int line);

    // --- the checks after every action
    QString verify();

    // --- helpers
    int uniform(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }
    // Draws from engine_, as uniform() does, and uniform() needs n to be at least 1. The number
    // and the order of the draws decide the whole walk: a draw added or removed anywhere changes
    // what a given seed replays.
    bool chance(double p) { return std::bernoulli_distribution(p)(engine_); }
    // Gives null when the name is not in controls_ or the control is not a T, so callers ask for
    // the type they know the control to have.
    template <typename T = QWidget>
    T *control(const QString &name) const;
    void log(const QString &action);
    QString history() const;

    std::uint64_t seed_ = defaultSeed;
    std::mt19937_64 engine_;
    // Declared before fm_, which is given a reference to it: members are destroyed in reverse
    // order, so the window goes before its generator.
    std::unique_ptr<trevane::SystemRandom> windowRandom_;
    std::unique_ptr<Tfm> fm_;
    // Borrowed pointers: the widgets belong to the window, and the pointers are no longer valid
    // once fm_ is reset.
    QHash<QString, QWidget *> controls_;

    // The sink's messages since the last check, and the ones expected.
    QStringList messages_;
    // Must equal messages_ in content and in order at each verify(), which then empties both
    // lists.
    QStringList expectedMessages_;
    QStringList modalBoxes_;

    // The record.
    trevane::SystemRandom recordRandom_;
    trevane::ExerciseState system_;
    // Together with line_, which counts only in Phase::Lines, this decides which controls must be
    // visible and enabled and what the purposeful pupil does next.
    Phase phase_ = Phase::Start;
    int line_ = 0;
    // -1 stands for no item selected, in both groups.
    int choix1Index_ = -1;
    int choix2Index_ = -1;
    // True when y is the unknown expressed from the chosen equation, which leaves x to be found
    // first. It is set by an accepted first choice, and until then keeps the value of the
    // preceding exercise.
    bool isoy_ = false;
    Sheet sheet_;
    // What each entry field must hold, by its name. Typing and pasting change it, and so do the
    // clicks that empty a field or write a calculator result.
    QHash<QString, QString> texts_;
    // "*" is the caption shown before an operator is chosen, not the multiplication, whose caption
    // is "x".
    QString operator_ = QStringLiteral("*");
    // Null when the action has no say on the focus; verify() then leaves the focus unchecked.
    QWidget *expectedFocus_ = nullptr;

    std::deque<QString> history_;
    long actionNumber_ = 0;
    long bravos_ = 0;
    long exercisesStarted_ = 0;
    long calculatorResults_ = 0;
    long pupilMessages_ = 0;
};

// ---------------------------------------------------------------------------
// Set-up and the walk

void RandomPupilTest::initTestCase()
{
    // "Quitter" closes the window; the pupil opens it again and goes on, so
    // closing it must not end the application here.
    QApplication::setQuitOnLastWindowClosed(false);
}

// Builds the window and its record, checks them once before any action, then alternates act() and
// verify(). QVERIFY and QFAIL return from this function, so the first difference ends the walk:
// past it the record and the window would no longer speak of the same exercise.
void RandomPupilTest::walk()
{
    seed_ = seedFromEnvironment();
    const long actions = actionsFromEnvironment();
    qInfo("random pupil: seed %llu, %ld actions (replay with TREVANE_PUPIL_SEED=%llu)",
          static_cast<unsigned long long>(seed_), actions,
          static_cast<unsigned long long>(seed_));
    // The pupil's choices have a generator of their own. Drawn from the systems' generators, they
    // would shift one of the twins and the systems would no longer match.
    engine_.seed(seed_);
    // The window and the record draw the same systems from twin generators.
    windowRandom_ = std::make_unique<trevane::SystemRandom>(seed_ ^ 0x5eed);
    // Must be the same expression as the seed just above; the twins then stay level as long as
    // each "Nouveau système" draws once on both sides.
    recordRandom_.seed(seed_ ^ 0x5eed);

    fm_ = std::make_unique<Tfm>();
    fm_->setRandomSource(*windowRandom_);
    // Errors are marked with a prefix, which the texts expected of the calculator carry too, so a
    // message sent with the wrong kind shows as a difference.
    fm_->setMessageSink([this](Tfm::MessageKind kind, const QString &text) {
        messages_.append(kind == Tfm::MessageKind::Error ? QStringLiteral("[error] ") + text
                                                         : text);
    });
    for (const QString &name : allControls) {
        QWidget *found = fm_->findChild<QWidget *>(name);
        QVERIFY2(found, qPrintable(QStringLiteral("no control ") + name));
        controls_.insert(name, found);
    }
    // The radio items are named by their group and index, as choix1_0. They are not in
    // allControls, so they are looked up apart.
    for (int index = 0; index < 2; ++index) {
        for (const char *group : {"choix1", "choix2"}) {
            const QString name = QString::fromLatin1(group) + QLatin1Char('_') + QString::number(index);
            QWidget *item = fm_->findChild<QRadioButton *>(name);
            QVERIFY2(item, qPrintable(QStringLiteral("no radio item ") + name));
            controls_.insert(name, item);
        }
    }
    resetRecord();

    // A real modal box would block the walk: note it and close it.
    QTimer modalWatch;
    // A modal box runs its own event loop, in which this timer still fires. The box is closed so
    // that the walk goes on, and its class name makes the next verify() fail.
    connect(&modalWatch, &QTimer::timeout, this, [this] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            modalBoxes_.append(modal->metaObject()->className());
            modal->close();
        }
    });
    modalWatch.start(50);

    watchForCrashes();
    // Restores the handlers on every way out of walk(), the early returns of QFAIL and QVERIFY
    // included.
    auto stopWatching = qScopeGuard(stopWatchingForCrashes);

    fm_->show();
    QVERIFY(QTest::qWaitForWindowExposed(fm_.get()));
    if (const QString failure = verify(); !failure.isEmpty())
        QFAIL(qPrintable(QStringLiteral("at start: ") + failure));

    QElapsedTimer clock;
    clock.start();
    // Counted from 1, so that the number of the failing action is also the number of actions to
    // replay: a failure after action 57 comes back with TREVANE_PUPIL_ACTIONS=57 as the last
    // action.
    for (actionNumber_ = 1; actionNumber_ <= actions; ++actionNumber_) {
        act();
        if (const QString failure = verify(); !failure.isEmpty()) {
            // %1 and %2 stand twice in the text, and each arg() fills both places. The failure and
            // the history go in last and in a single call, so a percent sign in one of them cannot
            // be taken for a place to fill.
            const QString report = QStringLiteral("after action %1 of seed %2: %3\n%4"
                                                  "replay: TREVANE_PUPIL_SEED=%2 "
                                                  "TREVANE_PUPIL_ACTIONS=%1")
                                       .arg(actionNumber_)
                                       .arg(seed_)
                                       .arg(failure, history());
            QFAIL(qPrintable(report));
        }
    }
    qInfo("random pupil: %ld actions in %lld ms; %ld exercises started, %ld \"Bravo !\", "
          "%ld other messages, %ld calculator results",
          actions, static_cast<long long>(clock.elapsed()), exercisesStarted_, bravos_,
          pupilMessages_, calculatorResults_);
    // The walk must reach the end of exercises, not only wander in them.
    QVERIFY2(bravos_ > 0, "no \"Bravo !\" in the whole walk");
    // Done while the crash watch is still on, so a crash in closing the window is reported with
    // the seed as well.
    fm_.reset();
}

// ---------------------------------------------------------------------------
// The record

void RandomPupilTest::resetRecord()
{
    // The state of a window just built. It is set once, before the first check; a new exercise
    // does not come back to it, because the fields keep most of their texts.
    for (const QString &field : entryFields)
        texts_.insert(field, QString());
    // The form stores a single blank in these three.
    for (const char *field : {"fe2", "fe3", "fe5"})
        texts_.insert(QString::fromUtf8(field), QStringLiteral(" "));
}

// Needs isoy_ and choix2Index_ already set, since both decide which equation is isolated and which
// one receives the expression. system_ itself stays untouched.
void RandomPupilTest::computeSheet()
{
    // A scratch state: the format functions leave derived values in it.
    trevane::ExerciseState state = system_;
    state.isoy = isoy_;
    const trevane::ChoiceArguments a =
        trevane::argumentsByChoice(state, trevane::chosenEquationFromIndex(choix2Index_));
    Sheet sheet;
    sheet.isolation = fromModel(trevane::formatIsolation(state, a.e, a.f, a.k));
    sheet.substitution = fromModel(trevane::formatSubstitution(state, a.e, a.f, a.k, a.u, a.v, a.w));
    sheet.expansion = fromModel(trevane::formatExpansion(state, a.u, a.v, a.w));
    sheet.collected = fromModel(trevane::formatCollectedCoefficient(state, a.p, a.q));
    sheet.moved = fromModel(trevane::formatMovedConstant(state, a.q, a.w));
    sheet.reducedCoefficient = fromModel(trevane::decimalText(state.redcoef));
    sheet.reducedConstant = fromModel(trevane::decimalText(state.redcst));
    // Read after the format calls above, for redcoef and redcst are among the values kept in the
    // scratch state. Keep this order.
    const int coefficient = state.redcoef;
    const int constant = state.redcst;
    // No division when the value can be read off the reduced line: 5x=5 and 5x=-5 give 1 and -1,
    // and a coefficient of 1 or -1 leaves at most a sign to change. 17x=51 needs one, since 51 is
    // neither 17 nor -17.
    sheet.divisionNeeded = !(coefficient == constant || coefficient == -constant
                             || coefficient == 1 || coefficient == -1);
    sheet.division = fromModel(trevane::formatDivision(state));
    sheet.firstValue = fromModel(trevane::decimalText(trevane::remainingUnknownValue(state)));
    sheet.secondValue = fromModel(trevane::decimalText(trevane::expressedUnknownValue(state)));
    sheet.pair = fromModel(trevane::formatSolutionPair(state));
    sheet_ = sheet;
}

// The single definition of a right answer, used to type it, to spoil it and to judge it. The
// calculator's fields have no right answer and get an empty string, which randomText() and
// nearMiss() allow for.
QString RandomPupilTest::rightText(const QString &field) const
{
    if (field == QLatin1String("rep"))
        return sheet_.isolation;
    if (field == QLatin1String("fe1"))
        return sheet_.substitution;
    if (field == QLatin1String("fe2"))
        return sheet_.expansion;
    if (field == QLatin1String("fe3"))
        return sheet_.collected;
    if (field == QLatin1String("fe4"))
        return sheet_.moved;
    if (field == QLatin1String("fe5"))
        return sheet_.reducedCoefficient;
    if (field == QLatin1String("fe6"))
        return sheet_.reducedConstant;
    if (field == QLatin1String("fe7"))
        return sheet_.division;
    if (field == QLatin1String("fe8"))
        return sheet_.firstValue;
    if (field == QLatin1String("fe9"))
        // The stem follows rep as it stands now.
        return fromModel(trevane::expressionStem(texts_.value("rep").toStdString()));
    if (field == QLatin1String("fe10"))
        return sheet_.secondValue;
    if (field == QLatin1String("couple"))
        return sheet_.pair;
    return QString();
}

// The message for a refused line, by its index in lines. The full stop of the first three depends
// on the choice: it is absent when x is expressed from the first equation and present in the three
// other cases. The remaining messages have theirs fixed, with or without.
QString RandomPupilTest::lineMessage(int line) const
{
    const bool withoutPeriod = !isoy_ && choix2Index_ == 0;
    const QString period = withoutPeriod ? QString() : QStringLiteral(".");
    switch (line) {
    case 0:
    case 1:
        return QStringLiteral("L'équation n'est pas correcte") + period;
    case 2:
        return QStringLiteral("L'égalité n'est pas correcte") + period;
    case 3:
        return QStringLiteral("Les nombres ne sont pas corrects");
    case 4:
        return QStringLiteral("Ce n'est pas le calcul attendu");
    case 5:
        return QStringLiteral("Non, refaites votre calcul.");
    case 6:
        return QStringLiteral("L'expression n'est pas correcte.");
    case 7:
        return QStringLiteral("Le résultat n'est pas correct");
    default:
        return QStringLiteral("Votre conclusion n'est pas correctement présentée");
    }
}

// Up to the expression the cases fall through from the richest phase to the poorest, each adding
// its panel. The solving lines are a case of their own because "rep" stays on view while "que" and
// Button4 leave.
QStringList RandomPupilTest::expectedVisible() const
{
    QStringList visible = alwaysShown;
    switch (phase_) {
    case Phase::Start:
        break;
    case Phase::Expression:
        visible += expressionPanel;
        [[fallthrough]];
    case Phase::Equation:
        visible += equationChoice;
        [[fallthrough]];
    case Phase::Unknown:
        visible += systemPanel;
        break;
    case Phase::Lines:
        visible += systemPanel;
        visible += equationChoice;
        visible << QStringLiteral("rep") << QStringLiteral("Button5");
        // The lines already solved stay on view above the current one. A skipped division must not
        // show, even once the pupil is past its place.
        for (int line = 0; line <= line_; ++line)
            if (line != divisionLine || sheet_.divisionNeeded)
                visible += lines[line].controls;
        break;
    }
    return visible;
}

// ---------------------------------------------------------------------------
// Actions

template <typename T>
T *RandomPupilTest::control(const QString &name) const
{
    return qobject_cast<T *>(controls_.value(name));
}

// Called before the event is sent: if the event crashes the program, the report already names it.
// The whole report is rebuilt here because a signal handler cannot build strings.
void RandomPupilTest::log(const QString &action)
{
    history_.push_back(QStringLiteral("%1: %2").arg(actionNumber_).arg(action));
    if (history_.size() > historyLength)
        history_.pop_front();
    crashReport = QStringLiteral("random pupil: crashed in action %1 of seed %2\n%3"
                                 "replay: TREVANE_PUPIL_SEED=%2 TREVANE_PUPIL_ACTIONS=%1\n")
                      .arg(actionNumber_)
                      .arg(seed_)
                      .arg(history())
                      .toStdString();
}

QString RandomPupilTest::history() const
{
    QString text = QStringLiteral("last actions:\n");
    for (const QString &line : history_)
        text += QStringLiteral("  ") + line + QLatin1Char('\n');
    return text;
}

// Seven actions in ten work on the exercise and the rest are stray. The expected focus is cleared
// first, so an expectation from one action is not checked again after the next.
void RandomPupilTest::act()
{
    expectedFocus_ = nullptr;
    if (chance(0.7))
        purposefulAction();
    else
        randomAction();
}

// The pupil works on the exercise: mostly right answers, so that exercises
// often reach "Bravo !", with a wrong one now and then.
void RandomPupilTest::purposefulAction()
{
    // Both choices are drawn blindly, so unwise ones are made too; the phase stays where it is and
    // a later turn tries again.
    switch (phase_) {
    case Phase::Start:
        return click(QStringLiteral("Button1"));
    case Phase::Unknown:
        return chooseItem(QStringLiteral("choix1"), uniform(2));
    case Phase::Equation:
        return chooseItem(QStringLiteral("choix2"), uniform(2));
    case Phase::Expression:
        // The click on Button4 also comes with a wrong text still in place, one time in five,
        // which tests the refusal. A right text is not always a right answer: type() sometimes
        // adds it to what the field held.
        if (texts_.value("rep") != sheet_.isolation && chance(0.8))
            return type(QStringLiteral("rep"),
                        chance(0.85) ? sheet_.isolation : nearMiss(sheet_.isolation));
        return click(QStringLiteral("Button4"));
    case Phase::Lines:
        break;
    }
    // With the right pair written, half of the turns start a new system. The others fall to
    // Button5 below, where "Bravo !" can then be earned more than once in one exercise.
    if (line_ == conclusionLine && texts_.value("couple") == sheet_.pair && chance(0.5))
        return click(QStringLiteral("Button1"));
    // At most one field is typed per turn, so that verify() sees the window between two fields.
    // When the fields are right, or are left wrong by chance, the line is submitted.
    for (const QString &field : lines[line_].fields) {
        const QString right = rightText(field);
        if (texts_.value(field) != right && chance(0.85))
            return type(field, chance(0.85) ? right : nearMiss(right));
    }
    click(QStringLiteral("Button5"));
}

void RandomPupilTest::randomAction()
{
    // Out of 100: 40 for a button, 35 for a text in a visible field, 17 for the calculator, 7 for
    // a click without effect. The last one closes and reopens the window one time in five and
    // otherwise starts a new system.
    const int kind = uniform(100);
    if (kind < 40) {
        // Any visible, enabled button or radio item; "Nouveau système" less
        // often, so that exercises get somewhere.
        QList<QAbstractButton *> buttons;
        // Takes in every button of the window, the mode switch included. Button12 is left out
        // because it closes the window, which quitAndReopen() handles, and "bilan" because the
        // record has no rule for it.
        for (QAbstractButton *button : fm_->findChildren<QAbstractButton *>())
            if (button->isVisible() && button->isEnabled()
                && button->objectName() != QLatin1String("Button12")
                && button->objectName() != QLatin1String("bilan"))
                buttons.append(button);
        if (buttons.isEmpty())
            return click(QStringLiteral("Button1"));
        QAbstractButton *button = buttons.at(uniform(static_cast<int>(buttons.size())));
        // "Nouveau système" is kept 15 times in 100 and otherwise becomes a click on the
        // calculator's Button7, which is always on view.
        if (button->objectName() == QLatin1String("Button1") && !chance(0.15))
            button = control<QAbstractButton>(QStringLiteral("Button7"));
        return clickButton(button);
    }
    if (kind < 75) {
        QStringList fields;
        for (const QString &field : entryFields)
            if (controls_.value(field)->isVisible())
                fields.append(field);
        // uniform() needs a list that is not empty, and this one holds at least the calculator's
        // three fields, which are always shown.
        const QString field = fields.at(uniform(static_cast<int>(fields.size())));
        return type(field, randomText(field));
    }
    if (kind < 92)
        return calculatorAction();
    if (kind < 99)
        return clickInert();
    if (chance(0.2))
        return quitAndReopen();
    return click(QStringLiteral("Button1"));
}

void RandomPupilTest::click(const QString &name)
{
    clickButton(control<QAbstractButton>(name));
}

// Every click on a button goes through here, so that the log and the record are kept up in one
// place. The click is sent in any case; the record moves only if the button can take it.
void RandomPupilTest::clickButton(QAbstractButton *button)
{
    const QString name = button->objectName();
    if (qobject_cast<QRadioButton *>(button)) {
        // Splits the item's name: choix2_1 gives the group choix2 and the index 1.
        const QString group = name.section(QLatin1Char('_'), 0, 0);
        return chooseItem(group, name.section(QLatin1Char('_'), 1).toInt());
    }
    log(QStringLiteral("click %1 \"%2\"").arg(name, button->text()));
    // The free mode and straight back: the drill must stand as it was left.
    if (name == QLatin1String("modeLibre") && button->isVisible()) {
        // No expect function is called for this round trip: the record stays as it was, and
        // verify() then demands that the whole drill does too.
        QTest::mouseClick(button, Qt::LeftButton);
        log(QStringLiteral("click modeGuide"));
        return QTest::mouseClick(fm_->findChild<QAbstractButton *>(QStringLiteral("modeGuide")),
                                 Qt::LeftButton);
    }
    // The record first: what the click must do, from the state before it.
    if (button->isVisible() && button->isEnabled()) {
        if (name == QLatin1String("Button1"))
            expectButton1();
        else if (name == QLatin1String("Button4"))
            expectButton4();
        else if (name == QLatin1String("Button5"))
            expectButton5();
        else if (name == QLatin1String("Button7"))
            expectButton7();
        else if (name == QLatin1String("Button8") || name == QLatin1String("Button9")
                 || name == QLatin1String("Button10") || name == QLatin1String("Button11"))
            expectOperator(button->text());
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

// Clicks where the style says the item takes clicks.
void RandomPupilTest::chooseItem(const QString &group, int index)
{
    // Reached for disabled items as well as enabled ones; the record changes only for an item that
    // can be chosen.
    auto *item = control<QRadioButton>(group + QLatin1Char('_') + QString::number(index));
    log(QStringLiteral("choose %1 item %2 \"%3\"").arg(group).arg(index).arg(item->text()));
    if (item->isVisible() && item->isEnabled())
        expectChoice(group, index);
    trevane::test::clickRadioItem(item);
}

// Types as the pupil would, one character (code point) at a time: replacing
// the whole text, adding at the end or at the start.
void RandomPupilTest::type(const QString &field, const QString &text)
{
    // Long texts are pasted, as a pupil would: typed, every key lays the
    // whole field out again, and a few thousand keys take minutes.
    if (text.size() > longestTyped)
        return paste(field, text);
    auto *edit = control<QLineEdit>(field);
    const int mode = uniform(10);
    QString expected = texts_.value(field);
    // A text that might pass the field's limit is not added but replaces the old one, so the
    // record need not work out what the field would cut off. An empty text typed in replacement
    // simply clears the field.
    const bool fits = expected.size() + text.size() < edit->maxLength();
    if (mode < 7 || !fits) {
        log(QStringLiteral("type %1 into %2").arg(shown(text), field));
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        expected = text;
    } else if (mode < 9) {
        log(QStringLiteral("add %1 at the end of %2").arg(shown(text), field));
        QTest::keyClick(edit, Qt::Key_End);
        expected += text;
    } else {
        log(QStringLiteral("add %1 at the start of %2").arg(shown(text), field));
        QTest::keyClick(edit, Qt::Key_Home);
        expected = text + expected;
    }
    for (qsizetype at = 0; at < text.size();) {
        // A character outside the 16-bit plane takes two UTF-16 units, which must come in one key
        // event or the field would receive half characters. 😀 is one event; 👍🏽, made of two code
        // points, is two.
        const qsizetype length =
            text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const QString piece = text.mid(at, length);
        QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, piece, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, piece, Qt::NoModifier);
        at += length;
    }
    // The keys are sent to a read-only field all the same, but the record keeps its old text, so a
    // field that let them in is found out.
    if (!isReadOnly(field))
        texts_.insert(field, expected);
}

void RandomPupilTest::paste(const QString &field, const QString &text)
{
    auto *edit = control<QLineEdit>(field);
    log(QStringLiteral("paste %1 into %2").arg(shown(text), field));
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    // The paste replaces the selected text, and the field keeps no more than maxLength() units of
    // it.
    if (!isReadOnly(field))
        texts_.insert(field, text.left(edit->maxLength()));
}

// Clicks that must change nothing: a disabled control, a label, the frame of
// a radio group or of the calculator, outside their items and buttons.
void RandomPupilTest::clickInert()
{
    // Gathers what is visible and must not react. No expect function is called, so any change that
    // the click causes shows in verify().
    QList<QWidget *> targets;
    for (const QString &name : allControls) {
        QWidget *widget = controls_.value(name);
        if (!widget->isVisible())
            continue;
        if (qobject_cast<QLabel *>(widget) || qobject_cast<QGroupBox *>(widget)
            || !widget->isEnabled())
            targets.append(widget);
    }
    // The radio items are not in allControls and are added here when disabled, which is when their
    // group no longer takes a choice.
    for (const char *group : {"choix1", "choix2"})
        for (int index = 0; index < 2; ++index) {
            QWidget *item = controls_.value(QString::fromLatin1(group) + QLatin1Char('_') + QString::number(index));
            if (item->isVisible() && !item->isEnabled())
                targets.append(item);
        }
    if (targets.isEmpty())
        return click(QStringLiteral("Button1"));
    QWidget *target = targets.at(uniform(static_cast<int>(targets.size())));
    log(QStringLiteral("click the inert %1").arg(target->objectName()));
    // The top left corner: on a frame, outside its items.
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
}

void RandomPupilTest::quitAndReopen()
{
    log(QStringLiteral("click Button12 \"Quitter\", then open the window again"));
    QTest::mouseClick(control<QAbstractButton>(QStringLiteral("Button12")), Qt::LeftButton);
    // The window never sends this text, so expecting it makes the comparison of messages in
    // verify() fail and print the reason. The same is done below when the window does not reopen.
    if (fm_->isVisible()) {
        expectedMessages_.append(QStringLiteral("(the window should have closed)"));
        return;
    }
    fm_->show();
    if (!QTest::qWaitForWindowExposed(fm_.get()))
        expectedMessages_.append(QStringLiteral("(the window did not open again)"));
}

// Out of ten: four type an operand, two choose an operator, three ask for the result, and one
// types into the result field, which must refuse it. Button7 is clicked whether or not the
// operands are there.
void RandomPupilTest::calculatorAction()
{
    const int kind = uniform(10);
    if (kind < 4) {
        const QString field = kind < 2 ? QStringLiteral("Edit1") : QStringLiteral("Edit2");
        return type(field, chance(0.8) ? numberText() : randomText(field));
    }
    if (kind < 6) {
        static const char *const operators[] = {"Button8", "Button9", "Button10", "Button11"};
        return click(QString::fromUtf8(operators[uniform(4)]));
    }
    if (kind < 9)
        return click(QStringLiteral("Button7"));
    type(QStringLiteral("Edit3"), numberText());
}

QString RandomPupilTest::numberText()
{
    switch (uniform(8)) {
    case 0:
        // The whole range the calculator accepts, both ends included: 0-32768 up to
        // 65535-32768=32767.
        return QString::number(uniform(65536) - 32768);
    case 1:
        return QString::number(uniform(200) - 100);
    case 2:
        // Widened to 64 bits before the product, which reaches 5×(2^30-1)=5368709115 either side
        // of zero, well past a 32-bit integer.
        return QString::number(static_cast<qint64>(uniform(1 << 30)) * (chance(0.5) ? 5 : -5));
    case 3:
        return QStringLiteral("$") + QString::number(uniform(1 << 20), 16).toUpper();
    case 4:
        return QStringLiteral(" ") + QString::number(uniform(100));
    case 5: {
        // Thirteen texts at the limits and around the forms a number may take; the 13 below must
        // follow the length of this list.
        static const char *const edges[] = {"0",         "-32768", "32767",       "65536", "-1",
                                            "2147483648", "-2147483648", "0x7FFFFFFF", "x",
                                            "-",          "+5",     "12 ",         "-$1F"};
        return QString::fromUtf8(edges[uniform(13)]);
    }
    case 6:
        // A case of its own, so that a division by zero comes up often.
        return QStringLiteral("0");
    default:
        return QString::number(uniform(20) - 10);
    }
}

// A near miss of a right text: the kinds of slip a pupil makes.
QString RandomPupilTest::nearMiss(const QString &right)
{
    // The outcome may still equal the right text, as when the minus signs are replaced in a text
    // that has none. That does no harm: the expect functions judge what the field holds, not what
    // was meant.
    QString text = right;
    switch (uniform(7)) {
    case 0:
        return text + QLatin1Char(' ');
    case 1:
        return QLatin1Char(' ') + text;
    case 2:
        return QLatin1Char('+') + text;
    case 3:
        // A text without lowercase letters, such as "-57", does not change in capitals, so it gets
        // a 0 at its end instead.
        return text.toUpper() == text ? text + QLatin1Char('0') : text.toUpper();
    case 4:
        // uniform() cannot draw from an empty text, and removing the only character of "7" leaves
        // nothing; both cases give "0".
        if (!text.isEmpty())
            text.remove(uniform(static_cast<int>(text.size())), 1);
        return text.isEmpty() ? QStringLiteral("0") : text;
    case 5:
        // size()+1 places, so that the digit can also go after the last character, or into an
        // empty text.
        text.insert(uniform(static_cast<int>(text.size()) + 1), QChar(u'0' + uniform(10)));
        return text;
    default:
        return text.replace(QLatin1Char('-'), QLatin1Char('+'));
    }
}

// For the calculator's fields, and before a first choice is accepted, there is no right text, and
// a number stands in for it.
QString RandomPupilTest::randomText(const QString &field)
{
    switch (uniform(8)) {
    case 0: {
        const QString right = rightText(field);
        return right.isEmpty() ? numberText() : right;
    }
    case 1:
        return nearMiss(rightText(field));
    case 2:
        return QString();
    case 3:
        return QString(1 + uniform(3), QLatin1Char(' '));
    case 4: {
        static const QString alphabet = QStringLiteral("0123456789xy+-=():; ");
        QString text;
        for (int length = 1 + uniform(16); length > 0; --length)
            text += alphabet.at(uniform(static_cast<int>(alphabet.size())));
        return text;
    }
    case 5:
    case 6: {
        QString text;
        for (int pieces = 1 + uniform(6); pieces > 0; --pieces)
            text += oddPieces.at(uniform(static_cast<int>(oddPieces.size())));
        return text;
    }
    default: {
        // A pasted text of several thousand characters.
        QString text;
        // 2000 to 7999 units, which the last piece may pass by a few. Far above longestTyped, so
        // type() hands it over to paste().
        const int length = 2000 + uniform(6000);
        while (text.size() < length)
            text += oddPieces.at(uniform(static_cast<int>(oddPieces.size())));
        return text;
    }
    }
}

// ---------------------------------------------------------------------------
// What each click must do

void RandomPupilTest::expectButton1()
{
    // Valid from any phase: the exercise under way is dropped. The record draws its system here,
    // once per click, as the window must do.
    ++exercisesStarted_;
    trevane::generateSystem(system_, recordRandom_);
    phase_ = Phase::Unknown;
    line_ = 0;
    choix1Index_ = -1;
    choix2Index_ = -1;
    // The reset empties fe2 only; the other hidden fields keep their texts.
    texts_.insert(QStringLiteral("fe2"), QString());
}

void RandomPupilTest::expectChoice(const QString &group, int index)
{
    const bool unknown = group == QLatin1String("choix1");
    int &selected = unknown ? choix1Index_ : choix2Index_;
    if (index == selected)
        return; // the selected item again: nothing
    // The item stays selected even when the choice is refused, so verify() expects it checked, and
    // choosing it again gives no second message.
    selected = index;
    if (unknown) {
        // An unknown is accepted when its coefficient is a unit in at least one equation. With
        // 3x-y=7 and 2x+5y=16, x is refused for its 3 and 2, and y is accepted for its -1.
        const bool accepted = index == 0
            ? trevane::isUnit(system_.a1) || trevane::isUnit(system_.a2)
            : trevane::isUnit(system_.b1) || trevane::isUnit(system_.b2);
        if (!accepted) {
            expectedMessages_.append(unwiseChoice);
            return;
        }
        isoy_ = index == 1;
        phase_ = Phase::Equation;
        choix2Index_ = -1;
        return;
    }
    const bool first = index == 0;
    // The coefficient of the unknown already chosen, in the equation now chosen. In the same
    // example, with y, the first equation passes with -1 and the second is refused with 5.
    const int coefficient = isoy_ ? (first ? system_.b1 : system_.b2)
                                  : (first ? system_.a1 : system_.a2);
    if (!trevane::isUnit(coefficient)) {
        expectedMessages_.append(unwiseChoice);
        return;
    }
    phase_ = Phase::Expression;
    // Only now are both choices known, and each right text follows from them.
    computeSheet();
    texts_.insert(QStringLiteral("rep"), QString());
    expectedFocus_ = controls_.value("rep");
}

void RandomPupilTest::expectButton4()
{
    // A refusal leaves the phase and the text alone, so the pupil corrects the expression in
    // place.
    if (texts_.value("rep") != sheet_.isolation) {
        expectedMessages_.append(wrongExpression);
        return;
    }
    phase_ = Phase::Lines;
    showLine(0);
}

void RandomPupilTest::expectButton5()
{
    // The first wrong field ends the check, so a line with two wrong fields gives one message, not
    // two.
    for (const QString &field : lines[line_].fields) {
        if (texts_.value(field) != rightText(field)) {
            expectedMessages_.append(lineMessage(line_));
            return;
        }
    }
    // The last line has no next: the exercise stays there and another click on Button5 gives
    // "Bravo !" again.
    if (line_ == conclusionLine) {
        ++bravos_;
        expectedMessages_.append(QStringLiteral("Bravo !"));
        return;
    }
    int next = line_ + 1;
    if (line_ == reductionLine && !sheet_.divisionNeeded)
        next = firstValueLine;
    showLine(next);
}

// Empties the fields of this line alone. When the division is skipped its field keeps what an
// earlier exercise left there, and verify() checks that too, since it reads hidden fields as well.
void RandomPupilTest::showLine(int line)
{
    line_ = line;
    for (const QString &field : lines[line].fields)
        texts_.insert(field, QString());
    expectedFocus_ = controls_.value(lines[line].fields.first());
}

void RandomPupilTest::expectOperator(const QString &caption)
{
    operator_ = caption;
}

void RandomPupilTest::expectButton7()
{
    const QString first = texts_.value("Edit1");
    const QString second = texts_.value("Edit2");
    // An empty operand does nothing at all: no message, and the result stays. A blank is not empty
    // and goes on to the reading below.
    if (first.isEmpty() || second.isEmpty())
        return;
    const auto quoted = [](const QString &text) {
        return QStringLiteral("«\u00A0%1\u00A0»").arg(text);
    };
    // A refused operation empties the result field.
    const auto refuse = [this](const QString &message) {
        expectedMessages_.append(message);
        texts_.insert(QStringLiteral("Edit3"), QString());
    };
    const QString limits = QStringLiteral("dépasse les limites de la calculette (de -32768 à 32767).");
    // The second operand is read first, converted then checked against the limits.
    std::optional<int> operands[2];
    // The order shows when both operands are bad: with "x" first and "70000" second, the only
    // message is about 70000 and the limits, and "x" is not mentioned.
    for (const int which : {1, 0}) {
        const QString &text = which == 0 ? first : second;
        const auto value = trevane::textToInteger(text.toStdString());
        if (!value) {
            refuse(QStringLiteral("[error] %1 n'est pas un nombre entier.").arg(quoted(text)));
            return;
        }
        if (*value < -32768 || *value > 32767) {
            refuse(QStringLiteral("[error] %1 %2").arg(quoted(text), limits));
            return;
        }
        operands[which] = *value;
    }
    // Comes after the operands are read, so a bad operand is reported even while no operator is
    // chosen.
    if (operator_ == QLatin1String("*"))
        return; // no operator yet: Edit3 stays as it is
    // Computed in a wider type, so that a result outside the limits is seen and not wrapped
    // around: 32767×32767 must be refused. The division drops the fraction towards zero: -7/2
    // gives -3.
    const long long a = *operands[0];
    const long long b = *operands[1];
    long long exact = 0;
    if (operator_ == QLatin1String("+"))
        exact = a + b;
    else if (operator_ == QLatin1String("-"))
        exact = a - b;
    else if (operator_ == QLatin1String("x"))
        exact = a * b;
    else if (b == 0) {
        refuse(QStringLiteral("[error] Division par zéro."));
        return;
    } else
        exact = a / b;
    // Even a division can get here: -32768 divided by -1 is 32768, one too many.
    if (exact < -32768 || exact > 32767) {
        refuse(QStringLiteral("[error] Le résultat %1").arg(limits));
        return;
    }
    ++calculatorResults_;
    texts_.insert(QStringLiteral("Edit3"), QString::number(exact));
}

// ---------------------------------------------------------------------------
// The checks

QString RandomPupilTest::verify()
{
    // Every difference is gathered before returning, so one report shows the whole state of the
    // window; an empty string means that all agrees.
    QStringList problems;
    auto expect = [&problems](bool holds, const QString &what) {
        if (!holds)
            problems.append(what);
    };

    // Whole lists are compared, so a message that is absent, extra, repeated or out of order
    // counts as a difference.
    if (messages_ != expectedMessages_)
        problems.append(QStringLiteral("messages [%1], expected [%2]")
                            .arg(messages_.join(QStringLiteral(" | ")),
                                 expectedMessages_.join(QStringLiteral(" | "))));
    for (const QString &message : messages_) {
        if (message == QLatin1String("Bravo !"))
            continue;
        ++pupilMessages_;
    }
    messages_.clear();
    expectedMessages_.clear();
    expect(modalBoxes_.isEmpty(),
           QStringLiteral("a real modal box opened: ") + modalBoxes_.join(QLatin1Char(',')));
    modalBoxes_.clear();
    expect(fm_->isVisible(), QStringLiteral("the window is closed"));

    // The step marker: hidden, or on one of the nine lines with its Left.
    auto *button5 = control<QPushButton>(QStringLiteral("Button5"));
    const QPoint at = button5->pos();
    // Wherever the record stands, a visible marker must be on one of the nine places; which one is
    // checked next.
    if (button5->isVisible()) {
        bool known = false;
        for (const LineSpec &line : lines)
            known = known || (at.y() == line.marker && at.x() == line.left);
        expect(known, QStringLiteral("Button5 at Left %1, Top %2: no step marker")
                          .arg(at.x())
                          .arg(at.y()));
    }
    if (phase_ == Phase::Lines) {
        const LineSpec &line = lines[line_];
        expect(at == QPoint(line.left, line.marker),
               QStringLiteral("Button5 at Left %1, Top %2, expected %3, %4")
                   .arg(at.x())
                   .arg(at.y())
                   .arg(line.left)
                   .arg(line.marker));
    } else if (phase_ != Phase::Start) {
        // Between a new system and the first solving line the marker is hidden but must already be
        // back at the place of lines[0]. At the very start, before any system, nothing is asked of
        // it.
        expect(at == QPoint(384, 192),
               QStringLiteral("hidden Button5 at Left %1, Top %2, expected 384, 192")
                   .arg(at.x())
                   .arg(at.y()));
    }

    // Exactly the controls of the groups reached are visible.
    const QStringList wanted = expectedVisible();
    QStringList wrongVisibility;
    // Checked both ways: a control that is missing and a control shown too early are both named.
    for (const QString &name : allControls)
        if (controls_.value(name)->isVisible() != wanted.contains(name))
            wrongVisibility.append(name + (wanted.contains(name) ? QStringLiteral(" hidden")
                                                                 : QStringLiteral(" shown")));
    expect(wrongVisibility.isEmpty(),
           QStringLiteral("visibility: ") + wrongVisibility.join(QStringLiteral(", ")));

    // The radio groups.
    auto *choix1 = control<trevane::RadioGroup>(QStringLiteral("choix1"));
    auto *choix2 = control<trevane::RadioGroup>(QStringLiteral("choix2"));
    expect(choix1->itemIndex() == choix1Index_,
           QStringLiteral("choix1 index %1, expected %2").arg(choix1->itemIndex()).arg(choix1Index_));
    expect(choix2->itemIndex() == choix2Index_,
           QStringLiteral("choix2 index %1, expected %2").arg(choix2->itemIndex()).arg(choix2Index_));
    // choix1 is locked by an accepted unknown and choix2 by an accepted equation. choix2 is thus
    // enabled in the phases where it is still hidden.
    const bool choix1Enabled = phase_ == Phase::Start || phase_ == Phase::Unknown;
    const bool choix2Enabled = phase_ != Phase::Expression && phase_ != Phase::Lines;
    expect(choix1->isEnabled() == choix1Enabled, QStringLiteral("choix1 enabled is wrong"));
    expect(choix2->isEnabled() == choix2Enabled, QStringLiteral("choix2 enabled is wrong"));
    // The group's index and its buttons are compared apart, so that they cannot disagree. An index
    // of -1 equals neither 0 nor 1, and both items must then be unchecked.
    for (int index = 0; index < 2; ++index) {
        expect(choix1->item(index)->isChecked() == (index == choix1Index_),
               QStringLiteral("choix1 item %1 checked is wrong").arg(index));
        expect(choix2->item(index)->isChecked() == (index == choix2Index_),
               QStringLiteral("choix2 item %1 checked is wrong").arg(index));
    }

    // Every field holds what the pupil left in it, shown or hidden.
    for (const QString &field : entryFields) {
        const QString text = control<QLineEdit>(field)->text();
        const QString record = texts_.value(field);
        expect(text == record,
               QStringLiteral("%1 holds %2, the pupil left %3").arg(field, shown(text), shown(record)));
    }

    // Captions.
    auto caption = [this](const char *name) {
        return control<QLabel>(QString::fromUtf8(name))->text();
    };
    expect(caption("Label1") == operator_,
           QStringLiteral("Label1 reads %1, expected %2").arg(caption("Label1"), operator_));
    if (phase_ != Phase::Start) {
        // Only the coefficients, constants and solution are compared; the derived values that the
        // record needs live in the scratch state of computeSheet().
        const trevane::ExerciseState &shownSystem = fm_->exercise();
        expect(shownSystem.a1 == system_.a1 && shownSystem.b1 == system_.b1
                   && shownSystem.c1 == system_.c1 && shownSystem.a2 == system_.a2
                   && shownSystem.b2 == system_.b2 && shownSystem.c2 == system_.c2
                   && shownSystem.solx == system_.solx && shownSystem.soly == system_.soly,
               QStringLiteral("the window's system is not the one drawn"));
        expect(caption("eq1") == fromModel(trevane::formatEquation(system_.a1, system_.b1, system_.c1))
                   && caption("eq2")
                       == fromModel(trevane::formatEquation(system_.a2, system_.b2, system_.c2)),
               QStringLiteral("eq1, eq2 read %1 and %2").arg(caption("eq1"), caption("eq2")));
    }
    // Before an unknown is accepted the record still has the isoy_ of the preceding exercise, so
    // the comparison waits for the choice.
    if (phase_ == Phase::Equation || phase_ == Phase::Expression || phase_ == Phase::Lines)
        expect(fm_->exercise().isoy == isoy_, QStringLiteral("isoy is wrong"));
    if (phase_ == Phase::Lines) {
        const QString remaining = isoy_ ? QStringLiteral(" x=") : QStringLiteral(" y=");
        const QString expressed = isoy_ ? QStringLiteral(" y=") : QStringLiteral(" x=");
        // Names the equation that was not chosen, since that one receives the expression: with the
        // first one chosen, the text speaks of the second.
        const QString l3 = (choix2Index_ == 0 ? QStringLiteral("Dans la seconde équation, je remplace ")
                                              : QStringLiteral("Dans la première équation, je remplace "))
            + (isoy_ ? QStringLiteral("y par l'expression obtenue :")
                     : QStringLiteral("x par l'expression obtenue :"));
        expect(caption("L3") == l3, QStringLiteral("L3 reads ") + caption("L3"));
        const std::array<const char *, 4> remainingLabels{"inc1", "inc2", "inc3", "inc4"};
        for (const char *name : remainingLabels) {
            const QWidget *label = controls_.value(QString::fromUtf8(name));
            // A label that is hidden, such as that of a skipped division, may keep the text of an
            // earlier exercise and is not compared.
            expect(!label->isVisible() || caption(name) == remaining,
                   QStringLiteral("%1 reads \"%2\"").arg(QString::fromUtf8(name), caption(name)));
        }
        if (line_ >= 6) {
            expect(caption("inc5") == expressed, QStringLiteral("inc5 reads ") + caption("inc5"));
            // The unknown found first is the one that was not expressed: x when y was isolated.
            // Its value is what the pupil puts into the expression on this line.
            const int value = isoy_ ? system_.solx : system_.soly;
            expect(caption("inc6") == fromModel(trevane::formatFactor(static_cast<std::int16_t>(value))),
                   QStringLiteral("inc6 reads ") + caption("inc6"));
        }
        if (line_ >= 7)
            expect(caption("inc7") == expressed, QStringLiteral("inc7 reads ") + caption("inc7"));
        // The other texts come from the same format functions as the window's, so a mistake there
        // would pass unseen. Here the pair is worked out apart: for 3x-y=7 and 2x+5y=16, 3×3-2=7
        // and 2×3+5×2=16 confirm "(3;2)".
        if (line_ == conclusionLine && texts_.value("couple") == sheet_.pair) {
            // The pair accepted is the system's solution.
            const int x = system_.solx;
            const int y = system_.soly;
            expect(system_.a1 * x + system_.b1 * y == system_.c1
                       && system_.a2 * x + system_.b2 * y == system_.c2
                       && sheet_.pair == QStringLiteral("(%1;%2)").arg(x).arg(y),
                   QStringLiteral("the pair %1 does not solve the system").arg(sheet_.pair));
        }
    }
    if (expectedFocus_)
        expect(fm_->focusWidget() == expectedFocus_,
               QStringLiteral("the focus is on %1, expected %2")
                   .arg(fm_->focusWidget() ? fm_->focusWidget()->objectName() : QStringLiteral("nothing"),
                        expectedFocus_->objectName()));

    return problems.join(QStringLiteral("; "));
}

// Supplies main() with a QApplication, which the widgets need. The include after it brings in the
// code moc generates for this class, since Q_OBJECT stands in a source file and not in a header.
QTEST_MAIN(RandomPupilTest)
#include "random_pupil_test.moc"
