// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's memory over a long lesson: whole exercises through the real
// window, offscreen, each with a long text pasted where the expression goes
// and refused, every answer then pasted as a pupil who copies does; the
// resident memory printed every 50 systems.
//
//   trevane_field_soak [SYSTEMS [PASTED]]   default 300 systems, 8000 characters
//
// Exits with 1 if a right answer is refused or the end is not "Bravo !", so
// that a soak that stopped solving never passes for a flat one.
#include "jeu.h"
#include "pupil_actions.h"
#include "scripted_random.h"
#include "worked_exercises.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cstdio>
#include <optional>

namespace {

// The resident set, in kB, as the system counts it.
long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLong();
    }
    return -1;
}

class Pupil {
public:
    Pupil()
    {
        fm_.setMessageSink(
            [this](Tfm::MessageKind, const QString &text) { messages_.append(text); });
        fm_.show();
        exposed_ = QTest::qWaitForWindowExposed(&fm_);
    }

    bool exposed() const noexcept { return exposed_; }

    // One exercise, the long paste refused first; false if anything else
    // than that paste was refused.
    bool solve(const trevane::test::WorkedExercise &exercise, const QString &longText)
    {
        random_.emplace(exercise.script);
        fm_.setRandomSource(*random_);
        click(QStringLiteral("Button1"));
        choose(QStringLiteral("choix1"), exercise.unknown);
        choose(QStringLiteral("choix2"), exercise.equation);
        paste(QStringLiteral("rep"), longText);
        click(QStringLiteral("Button4"));
        bool solved = messages_.size() == 1;
        messages_.clear();
        paste(QStringLiteral("rep"), QString::fromUtf8(exercise.expression));
        click(QStringLiteral("Button4"));
        for (const trevane::test::WorkedLine &line : exercise.lines) {
            for (const trevane::test::WorkedEntry &entry : line.entries)
                paste(QString::fromUtf8(entry.field), QString::fromUtf8(entry.text));
            click(QStringLiteral("Button5"));
        }
        solved = solved && messages_ == QStringList{QStringLiteral("Bravo !")};
        messages_.clear();
        return solved;
    }

private:
    template <typename T>
    T *control(const QString &name) const
    {
        T *found = fm_.findChild<T *>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }

    void click(const QString &name)
    {
        QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton);
        QApplication::processEvents();
    }

    void choose(const QString &group, int index)
    {
        trevane::test::clickRadioItem(
            control<QRadioButton>(group + QLatin1Char('_') + QString::number(index)));
    }

    // Whatever the field holds is replaced by the text, with the keys.
    void paste(const QString &name, const QString &text)
    {
        auto *field = control<QLineEdit>(name);
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }

    bool exposed_ = false;
    Tfm fm_;
    std::optional<trevane::ScriptedRandom> random_;
    QStringList messages_;
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const int systems = arguments.size() > 1 ? arguments.at(1).toInt() : 300;
    const int pasted = arguments.size() > 2 ? arguments.at(2).toInt() : 8000;
    if (systems <= 0 || pasted <= 0) {
        std::fputs("usage: trevane_field_soak [SYSTEMS [PASTED]]\n", stderr);
        return 2;
    }
    // Not an expression: refused at once, and nothing like the next answer.
    QString longText;
    while (longText.size() < pasted)
        longText += QStringLiteral("2x+5(-7+3x)=16 ");
    longText.truncate(pasted);

    Pupil pupil;
    if (!pupil.exposed()) {
        std::fputs("the window was never exposed\n", stderr);
        return 1;
    }
    const long start = residentKilobytes();
    std::printf("systems  resident (kB)  since the start (kB)\n%7d  %13ld  %20d\n", 0, start, 0);
    for (int system = 1; system <= systems; ++system) {
        const auto &exercise = *trevane::test::workedExercises.at(
            static_cast<std::size_t>(system) % trevane::test::workedExercises.size());
        if (!pupil.solve(exercise, longText)) {
            std::fprintf(stderr, "system %d was not solved as scripted\n", system);
            return 1;
        }
        if (system % 50 == 0 || system == systems) {
            const long now = residentKilobytes();
            std::printf("%7d  %13ld  %20ld\n", system, now, now - start);
            std::fflush(stdout);
        }
    }
    return 0;
}
