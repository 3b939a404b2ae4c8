// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Saves a picture of the window in the middle of an exercise: the system
// 3x-y=7, 2x+5y=16 solved up to the first value line.
// Usage: trevane_screenshot OUT.png [start|new|middle|bravo] [WIDTHxHEIGHT|screen]
// "bravo" goes to the end and also saves the message box as OUT-box.png.
// The window is as large as its controls' extent, or WIDTHxHEIGHT logical
// pixels (smaller, it scrolls); "screen" keeps it maximized and saves the
// whole screen with the window manager's frame (on a real display server).
// QT_SCALE_FACTOR gives pictures of a scaled screen, in device pixels.
#include "jeu.h"
#include "pupil_actions.h"
#include "scripted_random.h"
#include "worked_exercises.h"

#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QString stage = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("middle");
    const QString frame = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(frame);
    const bool wholeScreen = frame == QLatin1String("screen");
    if (argc < 2 || argc > 4 || !QStringList{"start", "new", "middle", "bravo"}.contains(stage)
        || (!frame.isEmpty() && !size.hasMatch() && !wholeScreen)) {
        std::fprintf(stderr, "usage: %s OUT.png [start|new|middle|bravo] [WIDTHxHEIGHT|screen]\n",
                     argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);

    const trevane::test::WorkedExercise &exercise = trevane::test::yFromFirst;
    trevane::ScriptedRandom random(exercise.script);
    Tfm fm;
    fm.setRandomSource(random);
    bool unexpectedMessage = false;
    fm.setMessageSink([&unexpectedMessage](Tfm::MessageKind, const QString &text) {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        unexpectedMessage = true;
    });
    fm.show();
    if (!wholeScreen) {
        fm.setWindowState(Qt::WindowNoState);
        const QWidget *client = fm.findChild<QScrollArea *>()->widget();
        // The whole form, whatever the screen the platform offers.
        fm.resize(size.hasMatch() ? QSize(size.captured(1).toInt(), size.captured(2).toInt())
                                  : client->size() + QSize(16, 16));
    }
    if (!QTest::qWaitForWindowExposed(&fm))
        return 1;
    if (wholeScreen)
        QTest::qWait(1000); // the window manager maximizes and frames the window

    const auto find = [&fm](const char *name) { return fm.findChild<QWidget *>(name); };
    const auto type = [&fm](const char *name, const char *text) {
        QTest::keyClicks(fm.findChild<QLineEdit *>(name), QString::fromUtf8(text));
    };
    const auto typeLine = [&type](const trevane::test::WorkedLine &line) {
        for (const trevane::test::WorkedEntry &entry : line.entries)
            type(entry.field, entry.text);
    };
    // "middle" stops with the first value typed, its line not yet checked.
    constexpr std::size_t firstValueLine = 5;
    if (stage != "start") {
        trevane::test::clickControl(find("Button1"));
        if (stage != "new") {
            trevane::test::clickRadioItem(
                fm.findChild<QRadioButton *>(QStringLiteral("choix1_%1").arg(exercise.unknown)));
            trevane::test::clickRadioItem(
                fm.findChild<QRadioButton *>(QStringLiteral("choix2_%1").arg(exercise.equation)));
            type("rep", exercise.expression);
            trevane::test::clickControl(find("Button4"));
            for (std::size_t index = 0; index < firstValueLine; ++index) {
                typeLine(exercise.lines[index]);
                trevane::test::clickControl(find("Button5"));
            }
            typeLine(exercise.lines[firstValueLine]);
        }
    }
    if (stage == "bravo") {
        trevane::test::clickControl(find("Button5"));
        for (std::size_t index = firstValueLine + 1; index + 1 < exercise.lines.size(); ++index) {
            typeLine(exercise.lines[index]);
            trevane::test::clickControl(find("Button5"));
        }
        typeLine(exercise.lines.back());
        // The real box this time, saved beside the window before it is closed.
        fm.setMessageSink({});
        QTimer::singleShot(0, &fm, [&out] {
            if (QWidget *box = QApplication::activeModalWidget()) {
                QString boxOut = out;
                boxOut.replace(QStringLiteral(".png"), QStringLiteral("-box.png"));
                box->grab().save(boxOut);
                box->close();
            }
        });
        trevane::test::clickControl(find("Button5"));
    }
    if (unexpectedMessage)
        return 1;

    QApplication::processEvents();
    const QPixmap picture = wholeScreen ? fm.screen()->grabWindow(0) : fm.grab();
    if (!picture.save(out)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
