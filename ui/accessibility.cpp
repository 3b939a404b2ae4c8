// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility.h"

#include "fitted_label.h"
#include "form_description.h"
#include "radio_group.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QRadioButton>
#include <QScrollArea>
#include <QStringList>
#include <QWidget>

#include <utility>

namespace trevane {

QString spokenEquation(const QString &equation)
{
    QStringList words;
    QString number;
    const auto endNumber = [&] {
        if (!number.isEmpty())
            words.append(std::exchange(number, QString()));
    };
    for (const QChar character : equation) {
        if (character.isDigit()) {
            number.append(character);
            continue;
        }
        endNumber();
        if (character == QLatin1Char('+'))
            words.append(QStringLiteral("plus"));
        else if (character == QLatin1Char('-'))
            words.append(QStringLiteral("moins"));
        else if (character == QLatin1Char('='))
            words.append(QStringLiteral("égale"));
        else if (!character.isSpace())
            words.append(character);
    }
    endNumber();
    return words.join(QLatin1Char(' '));
}

void describeControl(QWidget *control, const form::Control &row)
{
    if (auto *label = qobject_cast<FittedLabel *>(control)) {
        if ((row.options & form::SpokenAsEquation) != 0)
            label->speakAsEquation();
    } else {
        const char *name = row.accessibleName ? row.accessibleName : row.text;
        control->setAccessibleName(QString::fromUtf8(name).trimmed());
    }
    if (row.hint)
        control->setAccessibleDescription(QString::fromUtf8(row.hint));
    if (auto *group = qobject_cast<RadioGroup *>(control))
        for (int index = 0; index < group->count(); ++index)
            group->item(index)->setAccessibleName(group->item(index)->text());
}

namespace {

// A plain QWidget at the top would be read as a client area (a "filler").
QAccessibleInterface *windowInterface(const QString &className, QObject *object)
{
    if (className != QLatin1String("Tfm") || !object || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
}

} // namespace

void readWindowAsWindow()
{
    static const bool installed = [] {
        QAccessible::installFactory(windowInterface);
        return true;
    }();
    Q_UNUSED(installed);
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

} // namespace

QMetaObject::Connection followFocus(QWidget *window, QScrollArea *area)
{
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    return QObject::connect(
        application, &QApplication::focusChanged, area,
        [window, area](QWidget *old, QWidget *now) {
            if (now) {
                if (area->widget() && area->widget()->isAncestorOf(now))
                    bringIntoView(area, now);
                return;
            }
            // Qt clears the focus of a control disabled while it holds it.
            if (old && window->isAncestorOf(old) && !old->isEnabled())
                if (QWidget *next = nextTabStop(old, window))
                    next->setFocus(Qt::TabFocusReason);
        });
}

} // namespace trevane
