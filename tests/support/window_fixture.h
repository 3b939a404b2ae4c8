// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window under test and what a pupil does to it, shared by the window
// tests. A test class derives from WindowFixture and calls closeWindow() from
// its cleanup() slot.
#pragma once

#include "jeu.h"
#include "pupil_actions.h"
#include "scripted_random.h"
#include "worked_exercises.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QTest>

#include <memory>
#include <vector>

namespace trevane::test {

class WindowFixture {
protected:
    enum class Wait { Exposed, Active };

    // Makes fm, not shown yet, drawing its systems from the script (an empty
    // script: no system may be drawn), with every message taken instead of
    // shown.
    void createWindow(const std::vector<int> &script = {})
    {
        random_ = std::make_unique<ScriptedRandom>(script);
        fm_ = std::make_unique<Tfm>();
        fm_->setRandomSource(*random_);
        fm_->setMessageBoxSink([this](const Tfm::Message &box) {
            kinds_.append(box.kind);
            messages_.append(box.text);
            boxes_.append(box);
            if (box.offersHint && hintPresses_ > 0) {
                --hintPresses_;
                return Tfm::Reply::Hint;
            }
            return Tfm::Reply::Ok;
        });
    }

    // Makes fm and shows it; fails the current test when it does not come up.
    void openWindow(const std::vector<int> &script = {}, Wait wait = Wait::Exposed)
    {
        createWindow(script);
        fm_->show();
        waitForWindow(wait);
    }

    void waitForWindow(Wait wait)
    {
        if (wait == Wait::Active)
            QVERIFY(QTest::qWaitForWindowActive(fm_.get()));
        else
            QVERIFY(QTest::qWaitForWindowExposed(fm_.get()));
    }

    void closeWindow()
    {
        fm_.reset();
        random_.reset();
        messages_.clear();
        kinds_.clear();
        boxes_.clear();
        hintPresses_ = 0;
    }

    Tfm &fm() const { return *fm_; }
    const ScriptedRandom &random() const { return *random_; }

    template <typename T = QWidget>
    T *control(const QString &name) const
    {
        return findControl<T>(*fm_, name);
    }

    void click(const QString &button)
    {
        QTest::mouseClick(control<QAbstractButton>(button), Qt::LeftButton);
    }

    // The item of a radio group, by the group's name and the item's index.
    void choose(const QString &group, int index)
    {
        clickRadioItem(control<QRadioButton>(group + QLatin1Char('_') + QString::number(index)));
    }

    void write(const QString &field, const QString &text)
    {
        writeInto(control<QLineEdit>(field), text);
    }

    // Button5's Top.
    int marker() const { return control<QPushButton>(QStringLiteral("Button5"))->y(); }

    QStringList takeMessages()
    {
        boxes_.clear();
        QStringList taken;
        taken.swap(messages_);
        return taken;
    }

    // The boxes not taken yet, whole: text, informative text, « Un indice ».
    QList<Tfm::Message> takeBoxes()
    {
        messages_.clear();
        QList<Tfm::Message> taken;
        taken.swap(boxes_);
        return taken;
    }

    // The next boxes that offer « Un indice » are closed with it, so many
    // times; every other box with OK.
    void pressHintOnNextBoxes(int times) { hintPresses_ = times; }

    // The messages not taken yet, in order.
    const QStringList &messages() const { return messages_; }

    // The kind of every message taken so far, in order.
    const QList<Tfm::MessageKind> &messageKinds() const { return kinds_; }

    // New system, both choices, the expression accepted: the window then
    // stands on its substitution line.
    void reachSubstitutionLine(int unknown, int equation, const QString &expression)
    {
        click(QStringLiteral("Button1"));
        choose(QStringLiteral("choix1"), unknown);
        choose(QStringLiteral("choix2"), equation);
        write(QStringLiteral("rep"), expression);
        click(QStringLiteral("Button4"));
        QCOMPARE(takeMessages(), QStringList());
        QCOMPARE(marker(), 192);
        QVERIFY(control(QStringLiteral("fe1"))->isVisible());
    }

    void reachSubstitutionLine(const WorkedExercise &exercise)
    {
        reachSubstitutionLine(exercise.unknown, exercise.equation,
                              QString::fromUtf8(exercise.expression));
    }

    // Writes a worked line's entries and presses "valider".
    void submit(const WorkedLine &line)
    {
        for (const WorkedEntry &entry : line.entries)
            write(QString::fromUtf8(entry.field), QString::fromUtf8(entry.text));
        click(QStringLiteral("Button5"));
    }

private:
    std::unique_ptr<ScriptedRandom> random_;
    std::unique_ptr<Tfm> fm_;
    QStringList messages_;
    QList<Tfm::MessageKind> kinds_;
    QList<Tfm::Message> boxes_;
    int hintPresses_ = 0;
};

} // namespace trevane::test
