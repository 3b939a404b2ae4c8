// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A whole exercise with the keyboard alone: Tab from control to control, Space,
// Return or Enter on buttons, Space on radio items, arrow keys inside a radio group, and the
// answers typed into whatever holds the focus, Return in a field; the real
// boxes answered with keys too. Not one mouse event is sent.
#include "modal_boxes.h"
#include "window_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>


namespace {

using trevane::test::WorkedEntry;
using trevane::test::WorkedExercise;
using trevane::test::WorkedLine;
using trevane::test::xFromSecond;
using trevane::test::yFromFirst;

const QString unwiseChoice =
    QStringLiteral("Ce n'est pas un choix judicieux. Regardez bien les coefficients.");

using Keys = QList<int>;

// Counts every mouse event that reaches the application.
class MouseWatch final : public QObject {
public:
    int seen = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            ++seen;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

Q_DECLARE_METATYPE(const WorkedExercise *)

class KeyboardTest : public QObject, private trevane::test::WindowFixture {
    Q_OBJECT
private slots:
    void cleanup();
    void wholeExercise_data();
    void wholeExercise();
    void exerciseWithHints();

private:
    QString focused() const;
    void backFromBox();
    // Presses a key on the control that holds the focus.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void type(const QString &text);
    void expectFocus(const QString &name);
    void expectMessages(const QStringList &expected);

    MouseWatch mouse_;
};

void KeyboardTest::cleanup()
{
    qApp->removeEventFilter(&mouse_);
    mouse_.seen = 0;
    closeWindow();
}

QString KeyboardTest::focused() const
{
    const QWidget *widget = QApplication::focusWidget();
    return widget ? widget->objectName() : QStringLiteral("(nothing)");
}

void KeyboardTest::backFromBox()
{
    // A window manager makes the window active again once a real box has
    // closed, and its focus comes back (the real-client test sees it);
    // the offscreen platform leaves no window active.
    if (!QApplication::activeWindow() && !QApplication::activeModalWidget()) {
        fm().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fm()));
    }
}

void KeyboardTest::press(int key, Qt::KeyboardModifiers modifiers)
{
    STEP(backFromBox());
    QTRY_VERIFY2(QApplication::focusWidget(), "nothing holds the focus");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
}

void KeyboardTest::type(const QString &text)
{
    STEP(backFromBox());
    QTRY_VERIFY2(QApplication::focusWidget(), "nothing holds the focus");
    auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY2(field, qPrintable("typing into " + focused()));
    QTest::keyClicks(field, text);
    QCOMPARE(field->text(), text);
}

void KeyboardTest::expectFocus(const QString &name)
{
    STEP(backFromBox());
    // A frozen group hands the focus on once Qt has taken it away.
    QTRY_COMPARE(focused(), name);
    // Where the pupil can see it, even on a small screen.
    QWidget *widget = QApplication::focusWidget();
    QVERIFY(widget->isVisible());
    QVERIFY(!widget->visibleRegion().isEmpty());
}

void KeyboardTest::expectMessages(const QStringList &expected)
{
    QCOMPARE(takeMessages(), expected);
}

void KeyboardTest::wholeExercise_data()
{
    QTest::addColumn<const WorkedExercise *>("exercise");
    QTest::addColumn<Keys>("unknownKeys");  // on choix1, from its first item
    QTest::addColumn<Keys>("equationKeys"); // on choix2, from its first item
    QTest::addColumn<int>("buttonKey"); // presses every button on the way

    // x is refused, the arrow moves the selection to y; the first equation.
    QTest::newRow(yFromFirst.name)
        << &yFromFirst << Keys{Qt::Key_Space, Qt::Key_Down} << Keys{Qt::Key_Space}
        << int(Qt::Key_Space);
    // x at once; the first equation is refused, the arrow goes to the second.
    QTest::newRow(xFromSecond.name)
        << &xFromSecond << Keys{Qt::Key_Space} << Keys{Qt::Key_Space, Qt::Key_Down}
        << int(Qt::Key_Return);
    // The keypad's Enter presses a button as Return does.
    QTest::newRow("y from the first, buttons pressed with Enter")
        << &yFromFirst << Keys{Qt::Key_Space, Qt::Key_Down} << Keys{Qt::Key_Space}
        << int(Qt::Key_Enter);
}

void KeyboardTest::wholeExercise()
{
    QFETCH(const WorkedExercise *, exercise);
    QFETCH(Keys, unknownKeys);
    QFETCH(Keys, equationKeys);
    QFETCH(int, buttonKey);
    const QString expression = QString::fromUtf8(exercise->expression);
    const WorkedLine &conclusion = exercise->lines.back();
    const Qt::KeyboardModifiers keypad =
        buttonKey == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;

    STEP(openWindow(exercise->script, Wait::Active));
    qApp->installEventFilter(&mouse_);
    STEP(expectFocus("Button1"));
    STEP(press(buttonKey, keypad));
    QCOMPARE(random().consumed(), std::size_t{6});
    STEP(expectMessages({}));

    // Every refused choice says so; an accepted one freezes its group and the
    // focus goes on to what comes next.
    STEP(press(Qt::Key_Tab));
    STEP(expectFocus("choix1_0"));
    for (const int key : unknownKeys)
        STEP(press(key));
    QVERIFY(!fm().findChild<QWidget *>("choix1")->isEnabled());
    STEP(expectFocus("choix2_0"));
    for (const int key : equationKeys)
        STEP(press(key));
    QVERIFY(!fm().findChild<QWidget *>("choix2")->isEnabled());
    STEP(expectMessages(QStringList(unknownKeys.size() + equationKeys.size() - 2, unwiseChoice)));

    STEP(expectFocus("rep"));
    STEP(type(expression));
    STEP(press(Qt::Key_Tab));
    STEP(expectFocus("Button4"));
    STEP(press(buttonKey, keypad));
    STEP(expectMessages({}));

    // A wrong first line: the message, then back to the field with Shift+Tab,
    // which selects its text for the correction.
    const QString first = QString::fromUtf8(exercise->lines.front().entries.front().field);
    STEP(expectFocus(first));
    STEP(type(QStringLiteral("faux")));
    STEP(press(Qt::Key_Tab));
    STEP(expectFocus("Button5"));
    STEP(press(buttonKey, keypad));
    STEP(expectMessages({"L'équation n'est pas correcte."}));
    STEP(press(Qt::Key_Tab, Qt::ShiftModifier));
    STEP(expectFocus(first));

    for (const WorkedLine &line : exercise->lines) {
        if (&line == &conclusion)
            break;
        for (const WorkedEntry &entry : line.entries) {
            STEP(expectFocus(QString::fromUtf8(entry.field)));
            STEP(type(QString::fromUtf8(entry.text)));
            STEP(press(Qt::Key_Tab));
        }
        STEP(expectFocus("Button5"));
        STEP(press(buttonKey, keypad));
        STEP(expectMessages({}));
    }

    STEP(expectFocus(conclusion.entries.front().field));
    STEP(type(QString::fromUtf8(conclusion.entries.front().text)));
    STEP(press(Qt::Key_Tab));
    STEP(expectFocus("Button5"));
    STEP(press(buttonKey, keypad));
    STEP(expectMessages({"Bravo !"}));
    QCOMPARE(mouse_.seen, 0);
}

// The real boxes, Return in the fields: a pupil who is stuck on the
// substitution line asks for every hint with Tab and Return in the boxes,
// types the line the last one gives, and goes on to « Bravo ! ».
void KeyboardTest::exerciseWithHints()
{
    using Seen = trevane::test::ModalBoxes::Seen;
    const WorkedExercise &exercise = yFromFirst;
    STEP(openWindow(exercise.script, Wait::Active));
    fm().setMessageBoxSink({});
    qApp->installEventFilter(&mouse_);
    trevane::test::ModalBoxes boxes;

    STEP(expectFocus("Button1"));
    STEP(press(Qt::Key_Return));
    STEP(press(Qt::Key_Tab));
    STEP(press(Qt::Key_Space));
    STEP(press(Qt::Key_Down));
    STEP(expectFocus("choix2_0"));
    STEP(press(Qt::Key_Space));
    STEP(expectFocus("rep"));
    STEP(type(QString::fromUtf8(exercise.expression)));
    STEP(press(Qt::Key_Return));
    STEP(expectFocus("fe1"));
    QCOMPARE(boxes.take().size(), 1); // the refused unknown

    // Twice wrong; the second box offers « Un indice », Tab reaches it.
    STEP(type(QStringLiteral("faux")));
    STEP(press(Qt::Key_Return));
    const Keys takeHint{Qt::Key_Tab, Qt::Key_Return};
    boxes.plan({takeHint, takeHint, takeHint, takeHint, {Qt::Key_Return}});
    STEP(press(Qt::Key_Return));
    const QList<Seen> seen = boxes.take();
    QCOMPARE(seen.size(), 6);
    QCOMPARE(seen[0].buttons, QStringList{"OK"});
    QCOMPARE(seen[1].afterTab, QStringLiteral("Un indice"));
    QCOMPARE(seen[2].text, QStringLiteral("Indice 1 sur 4"));
    QCOMPARE(seen[3].text, QStringLiteral("Indice 2 sur 4"));
    QCOMPARE(seen[4].text, QStringLiteral("Indice 3 sur 4"));
    QCOMPARE(seen[5].text, QStringLiteral("Indice 4 sur 4"));
    QCOMPARE(seen[5].buttons, QStringList{"OK"});
    const QString expected = QString::fromUtf8(exercise.lines.front().entries.front().text);
    QVERIFY2(seen[5].informativeText.contains(expected), qPrintable(seen[5].informativeText));

    // Back in the field, the pupil types what the last hint gave.
    STEP(expectFocus("fe1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    STEP(type(expected));
    STEP(press(Qt::Key_Return));
    for (auto line = exercise.lines.begin() + 1; line != exercise.lines.end(); ++line) {
        for (const WorkedEntry &entry : line->entries) {
            if (&entry != &line->entries.front())
                STEP(press(Qt::Key_Tab));
            STEP(expectFocus(QString::fromUtf8(entry.field)));
            STEP(type(QString::fromUtf8(entry.text)));
        }
        STEP(press(Qt::Key_Return));
    }
    const QList<Seen> end = boxes.take();
    QCOMPARE(end.size(), 1);
    QCOMPARE(end[0].text, QStringLiteral("Bravo !"));
    QCOMPARE(mouse_.seen, 0);
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
