// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility.h"

#include "fitted_label.h"
#include "form_description.h"
#include "radio_group.h"
#include "system/spoken.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace trevane {

// The model speaks; the window only converts.
QString spokenEquation(const QString &equation)
{
    return QString::fromStdString(trevane::spokenEquation(equation.toStdString()));
}

QString spokenOperator(const QString &caption)
{
    return QString::fromStdString(trevane::spokenOperator(caption.toStdString()));
}

void describeControl(QWidget *control, const form::Control &row)
{
    if (auto *label = qobject_cast<FittedLabel *>(control)) {
        if ((row.options & form::SpokenAsEquation) != 0)
            label->speakAs([](const QString &text) { return spokenEquation(text); });
        else if ((row.options & form::SpokenAsOperator) != 0)
            label->speakAs([](const QString &text) { return spokenOperator(text); });
    } else {
        const char *name = row.accessibleName ? row.accessibleName : row.text;
        control->setAccessibleName(QString::fromUtf8(name).trimmed());
    }
    if (const char *description = row.hint ? row.hint : row.accessibleDescription)
        control->setAccessibleDescription(QString::fromUtf8(description));
    if (auto *group = qobject_cast<RadioGroup *>(control))
        for (int index = 0; index < group->count(); ++index)
            group->item(index)->setAccessibleName(group->item(index)->text());
}

void describeSystem(QWidget *firstChoice, const QString &firstEquation,
                    const QString &secondEquation)
{
    const QString system = QString::fromStdString(
        spokenSystem(firstEquation.toStdString(), secondEquation.toStdString()));
    firstChoice->setAccessibleDescription(system);
    if (auto *group = qobject_cast<RadioGroup *>(firstChoice))
        for (int index = 0; index < group->count(); ++index)
            group->item(index)->setAccessibleDescription(system);
}

// Its own class, for the factory, which knows an object by its class's name
// from the moment it is made.
class Announcer final : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

namespace {

// A radio item of the window's radio groups, as Qt reads a radio button,
// except that its action clicks it once the tool's call has returned.
class RadioItemInterface final : public QAccessibleWidget {
public:
    explicit RadioItemInterface(QRadioButton *item)
        : QAccessibleWidget(item, QAccessible::RadioButton)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = item()->isChecked();
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return item()->text();
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action != toggleAction() && action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (widget()->isEnabled())
            QMetaObject::invokeMethod(item(), &QAbstractButton::click, Qt::QueuedConnection);
    }

private:
    QRadioButton *item() const { return static_cast<QRadioButton *>(widget()); }
};

// The window's scroll area. Qt's own interface for it lists its scroll bars
// only while they are shown, and reads a tool's child index without checking
// it: a tool that counted the children while the window was still small (bars
// shown) and asks for the last one once it is maximized (bars gone) reads past
// the list and brings the program down. Here the area lists all its child
// widgets, shown or not, as any widget does, and an index out of range gives
// no child.
class ScrollAreaInterface final : public QAccessibleWidget {
public:
    explicit ScrollAreaInterface(QWidget *area)
        : QAccessibleWidget(area, QAccessible::Client)
    {
    }

    QAccessibleInterface *child(int index) const override
    {
        return index >= 0 && index < childCount() ? QAccessibleWidget::child(index) : nullptr;
    }
};

QAccessibleInterface *windowInterfaces(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("trevane::Announcer"))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    // A plain QWidget at the top would be read as a client area (a "filler").
    if (className == QLatin1String("Tfm"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("QRadioButton")
        && qobject_cast<RadioGroup *>(widget->parentWidget()))
        return new RadioItemInterface(static_cast<QRadioButton *>(widget));
    if (className == QLatin1String("QScrollArea"))
        return new ScrollAreaInterface(widget);
    return nullptr;
}

// Return or the keypad's Enter, with no modifier.
bool isReturn(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && (key->modifiers() & ~Qt::KeypadModifier) == 0;
}

// Presses the button on Return and Enter, where Qt's own buttons do so only
// inside dialogs.
class ReturnPresses final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!isReturn(key))
            return false;
        auto *button = qobject_cast<QPushButton *>(watched);
        if (!button || !button->isEnabled())
            return false;
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }
};

// Return and Enter in an entry field, as a form's submit.
class ReturnSubmits final : public QObject {
public:
    ReturnSubmits(QObject *parent, std::function<void()> press)
        : QObject(parent)
        , press_(std::move(press))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!isReturn(key))
            return false;
        // Held down, the key would submit again as soon as the box closes.
        if (!key->isAutoRepeat())
            press_();
        return true;
    }

private:
    std::function<void()> press_;
};

} // namespace

void readWindowAsWindow()
{
    static const bool installed = [] {
        QAccessible::installFactory(windowInterfaces);
        return true;
    }();
    Q_UNUSED(installed);
}

QWidget *createAnnouncer(QWidget *parent)
{
    auto *announcer = new Announcer(parent);
    announcer->setObjectName(QStringLiteral("annonce"));
    announcer->setFocusPolicy(Qt::NoFocus);
    // Shown, for the tools, but one pixel with nothing drawn.
    announcer->setGeometry(0, 0, 1, 1);
    announcer->hide();
    return announcer;
}

void announce(QWidget *announcer, const QString &text)
{
    announcer->hide();
    announcer->setAccessibleName(text);
    announcer->show();
}

void pressButtonsWithReturn(QWidget *window)
{
    auto *filter = new ReturnPresses(window);
    for (QPushButton *button : window->findChildren<QPushButton *>())
        button->installEventFilter(filter);
}

void pressOnReturn(QLineEdit *field, std::function<void()> press)
{
    field->installEventFilter(new ReturnSubmits(field, std::move(press)));
}

namespace {

// Room kept around the control in work when the area scrolls to it.
constexpr int visibleMargin = 8;

// The control of the form that holds the widget: a radio group for its item,
// the calculator's frame for its fields and buttons.
QWidget *controlOnClient(QWidget *widget, const QWidget *client)
{
    while (widget->parentWidget() && widget->parentWidget() != client)
        widget = widget->parentWidget();
    return widget;
}

void bringIntoView(QScrollArea *area, QWidget *focused)
{
    QWidget *client = area->widget();
    const QWidget *control = controlOnClient(focused, client);
    const QRect rect(control->mapTo(client, QPoint(0, 0)), control->size());
    area->ensureVisible(rect.center().x(), rect.center().y(), rect.width() / 2 + visibleMargin,
                        rect.height() / 2 + visibleMargin);
}

// The next control that Tab would reach from the given one.
QWidget *nextTabStop(QWidget *from, const QWidget *window)
{
    for (QWidget *widget = from->nextInFocusChain(); widget && widget != from;
         widget = widget->nextInFocusChain()) {
        if (window->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) != 0
            && widget->isEnabled() && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// A control hidden while it holds the focus drops it: Qt would hand it to
// the next control in the chain (the calculator's « = », past the hidden
// lines) before the program gives it where it belongs.
class FocusDroppedOnHide final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide) {
            auto *hidden = static_cast<QWidget *>(watched);
            QWidget *focused = QApplication::focusWidget();
            if (focused && (focused == hidden || hidden->isAncestorOf(focused)))
                focused->clearFocus();
        }
        return false;
    }
};

} // namespace

QMetaObject::Connection followFocus(QWidget *window, QScrollArea *area)
{
    auto *dropper = new FocusDroppedOnHide(area);
    for (QWidget *control : area->widget()->findChildren<QWidget *>())
        control->installEventFilter(dropper);

    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    return QObject::connect(
        application, &QApplication::focusChanged, area,
        [window, area](QWidget *old, QWidget *now) {
            if (now) {
                if (area->widget() && area->widget()->isAncestorOf(now))
                    bringIntoView(area, now);
                return;
            }
            // Qt clears the focus of a control disabled while it holds it,
            // and sends its own events about it after this signal.
            if (!old || !window->isAncestorOf(old) || old->isEnabled())
                return;
            QTimer::singleShot(0, area, [window, old = QPointer<QWidget>(old)] {
                if (!old || old->isEnabled() || QApplication::focusWidget())
                    return;
                if (QWidget *next = nextTabStop(old, window))
                    next->setFocus(Qt::TabFocusReason);
            });
        });
}

} // namespace trevane

#include "accessibility.moc"
