// Ends a start-up program once its window's first paint has been delivered,
// so that a timing of the whole process covers everything up to the first
// picture on screen, and nothing after it but the exit.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <chrono>

namespace trevane::bench {

class QuitAfterFirstPaint final : public QObject {
public:
    // Watches window; the program fails (exit code 1) if no paint comes in time,
    // so a broken start-up never passes for a fast one.
    explicit QuitAfterFirstPaint(QWidget &window)
        : QObject(&window)
    {
        window.installEventFilter(this);
        QTimer::singleShot(std::chrono::seconds(10), this,
                           [] { QCoreApplication::exit(1); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // Queued: the window's paint, and its children's in the same pass,
            // are delivered before the loop ends.
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool painted_ = false;
};

} // namespace trevane::bench
