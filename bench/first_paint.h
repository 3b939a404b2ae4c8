// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Ends a start-up program once its window's first paint has been delivered,
// so that a timing of the whole process covers everything up to the first
// picture on screen, and nothing after it but the exit.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QFontInfo>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace trevane::bench {

class QuitAfterFirstPaint final : public QObject {
public:
    // Watches window; the program fails (exit code 1) if no paint comes in time,
    // so a broken start-up never passes for a fast one.
    explicit QuitAfterFirstPaint(QWidget &window)
        : QObject(&window), window_(window)
    {
        // The first paint of the window or of any widget in it: where its
        // children cover it all (Trevane's scroll area, on a screen that
        // shows no scroll bar), the window itself gets no paint event.
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(std::chrono::seconds(10), this,
                           [] { QCoreApplication::exit(1); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted_ && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == &window_) {
            painted_ = true;
            // On request, what was painted, so that a script can check that
            // both programs paint the same extent in the same font.
            if (qEnvironmentVariableIsSet("TREVANE_BENCH_DESCRIBE"))
                describe(window_);
            // Queued: the rest of the window's paint, in the same pass, is
            // delivered before the loop ends.
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void describe(const QWidget &window)
    {
        const QFontInfo font(window.font());
        std::printf("window %dx%d, font %s %dpx\n", window.width(), window.height(),
                    qPrintable(font.family()), font.pixelSize());
        std::fflush(stdout);
    }

    QWidget &window_;
    bool painted_ = false;
};

} // namespace trevane::bench
