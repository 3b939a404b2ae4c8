// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a click on "valider" costs: whole exercises run through the real
// window, offscreen, from "Nouveau système" to "Bravo !".
//
// A scripted random source chooses the system, the answers are put in the
// fields with QLineEdit::setText (the pupil's typing is spread over seconds and
// is not what a click costs), and every button and radio item is clicked with
// QTest::mouseClick. The message sink stands in for the boxes. Every line must
// be accepted where it is clicked: no message, and the step marker (Button5)
// moves on; the conclusion must answer "Bravo !" alone. Anything else fails
// the benchmark, so that a refused or missed click is never what is timed.
//
// per_line is the wall time of a whole exercise (new system, both choices and
// every check included) divided by its checked lines: the expression under
// "Valider" and each line under "valider". The paint argument says how much
// of the drawing is included: 0 none (the window's updates are switched off,
// leaving the handlers, the show operations and the geometry), 1 what a click
// draws at once (a button repaints itself, and whatever is dirty, as it is
// pressed), 2 also the repaint that the event loop makes after every click,
// as the pupil sees it.
#include "jeu.h"
#include "pupil_actions.h"
#include "scripted_random.h"
#include "worked_exercises.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>
#include <QTest>

#include <benchmark/benchmark.h>

#include <optional>
#include <utility>
#include <vector>

namespace {

// The fields of one line under "valider" and what the pupil writes in them.
using Line = std::vector<std::pair<const char *, QString>>;

struct Exercise {
    std::vector<int> script;
    int unknown;  // item of choix1
    int equation; // item of choix2
    QString expression;
    std::vector<Line> lines; // the conclusion last
};

// The worked exercises with their texts made QStrings once, outside the
// timing: one with the division line (nine lines), one without (eight).
const std::vector<Exercise> &exercises()
{
    static const std::vector<Exercise> all = [] {
        std::vector<Exercise> made;
        for (const trevane::test::WorkedExercise *worked : trevane::test::workedExercises) {
            Exercise exercise{worked->script, worked->unknown, worked->equation,
                              QString::fromUtf8(worked->expression), {}};
            for (const trevane::test::WorkedLine &line : worked->lines) {
                Line entries;
                for (const trevane::test::WorkedEntry &entry : line.entries)
                    entries.emplace_back(entry.field, QString::fromUtf8(entry.text));
                exercise.lines.push_back(std::move(entries));
            }
            made.push_back(std::move(exercise));
        }
        return made;
    }();
    return all;
}

enum class Paint { None, AtClick, AfterClick };

class Pupil {
public:
    explicit Pupil(Paint paint)
        : painted_(paint == Paint::AfterClick)
    {
        fm_.setMessageSink(
            [this](Tfm::MessageKind, const QString &text) { messages_.append(text); });
        fm_.show();
        exposed_ = QTest::qWaitForWindowExposed(&fm_);
        if (paint == Paint::None)
            fm_.setUpdatesEnabled(false);
        // Found once, so that the timing holds the window's work and not ours.
        for (QWidget *control : fm_.findChildren<QWidget *>())
            controls_.insert(control->objectName(), control);
    }

    bool exposed() const noexcept { return exposed_; }

    // Runs one exercise and returns its number of checked lines, or 0 when a
    // line was not accepted or the window answered anything but "Bravo !".
    int solve(const Exercise &exercise)
    {
        random_.emplace(exercise.script);
        fm_.setRandomSource(*random_);
        click(QStringLiteral("Button1"));
        choose(QStringLiteral("choix1"), exercise.unknown);
        choose(QStringLiteral("choix2"), exercise.equation);
        field(QStringLiteral("rep"))->setText(exercise.expression);
        QWidget *marker = control(QStringLiteral("Button5"));
        click(QStringLiteral("Button4"));
        bool accepted = messages_.isEmpty() && marker->isVisible();
        int checked = 1;
        for (const Line &line : exercise.lines) {
            for (const auto &[name, text] : line)
                field(QString::fromLatin1(name))->setText(text);
            const QPoint before = marker->pos();
            click(QStringLiteral("Button5"));
            ++checked;
            if (&line != &exercise.lines.back())
                accepted = accepted && messages_.isEmpty() && marker->pos() != before;
        }
        accepted = accepted && messages_ == QStringList{QStringLiteral("Bravo !")};
        messages_.clear();
        return accepted ? checked : 0;
    }

private:
    QWidget *control(const QString &name) const
    {
        QWidget *found = controls_.value(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }

    QLineEdit *field(const QString &name) const { return qobject_cast<QLineEdit *>(control(name)); }

    void click(const QString &name)
    {
        QTest::mouseClick(control(name), Qt::LeftButton);
        if (painted_)
            QApplication::processEvents();
    }

    void choose(const QString &group, int index)
    {
        const QString name = group + QLatin1Char('_') + QString::number(index);
        trevane::test::clickRadioItem(qobject_cast<QRadioButton *>(control(name)));
        if (painted_)
            QApplication::processEvents();
    }

    bool painted_;
    bool exposed_ = false;
    Tfm fm_;
    QHash<QString, QWidget *> controls_;
    std::optional<trevane::ScriptedRandom> random_;
    QStringList messages_;
};

void BM_ExerciseThroughWindow(benchmark::State &state)
{
    Pupil pupil(static_cast<Paint>(state.range(0)));
    if (!pupil.exposed()) {
        state.SkipWithError("the window was never exposed");
        return;
    }
    const std::vector<Exercise> &all = exercises();
    std::size_t next = 0;
    double lines = 0;
    for (auto _ : state) {
        const int checked = pupil.solve(all[next]);
        if (checked == 0) {
            state.SkipWithError("a line was refused, or the window did not answer \"Bravo !\"");
            break;
        }
        lines += checked;
        next = (next + 1) % all.size();
    }
    state.counters["lines"] = benchmark::Counter(lines / static_cast<double>(state.iterations()));
    state.counters["per_line"] =
        benchmark::Counter(lines, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ExerciseThroughWindow)
    ->ArgName("paint")
    ->DenseRange(0, 2)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char *argv[])
{
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
