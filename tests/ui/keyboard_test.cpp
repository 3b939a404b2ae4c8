// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A whole exercise with the keyboard alone: Tab from control to control, Space
// on buttons and radio items, arrow keys inside a radio group, and the
// answers typed into whatever holds the focus. Not one mouse event is sent.
#include "jeu.h"
#include "pupil_actions.h"
#include "scripted_systems.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

using trevane::test::systemA;
using trevane::test::systemB;

const QString unwiseChoice =
    QStringLiteral("Ce n'est pas un choix judicieux. Regardez bien les coefficients.");

struct Line {
    QStringList fields;
    QStringList entries;
};
using Lines = QList<Line>;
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

Q_DECLARE_METATYPE(Lines)

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void wholeExercise_data();
    void wholeExercise();

private:
    void open(const std::vector<int> &script);
    QString focused() const;
    // Presses a key on the control that holds the focus.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void type(const QString &text);
    void expectFocus(const QString &name);
    void expectMessages(const QStringList &expected);

    std::unique_ptr<trevane::ScriptedRandom> random_;
    std::unique_ptr<Tfm> fm_;
    MouseWatch mouse_;
    QStringList messages_;
};

void KeyboardTest::open(const std::vector<int> &script)
{
    random_ = std::make_unique<trevane::ScriptedRandom>(script);
    fm_ = std::make_unique<Tfm>();
    fm_->setRandomSource(*random_);
    fm_->setMessageSink(
        [this](Tfm::MessageKind, const QString &text) { messages_.append(text); });
    fm_->show();
    QVERIFY(QTest::qWaitForWindowActive(fm_.get()));
    qApp->installEventFilter(&mouse_);
}

void KeyboardTest::cleanup()
{
    qApp->removeEventFilter(&mouse_);
    mouse_.seen = 0;
    fm_.reset();
    random_.reset();
    messages_.clear();
}

QString KeyboardTest::focused() const
{
    const QWidget *widget = QApplication::focusWidget();
    return widget ? widget->objectName() : QStringLiteral("(nothing)");
}

void KeyboardTest::press(int key, Qt::KeyboardModifiers modifiers)
{
    QWidget *widget = QApplication::focusWidget();
    QVERIFY2(widget, "nothing holds the focus");
    QTest::keyClick(widget, Qt::Key(key), modifiers);
}

void KeyboardTest::type(const QString &text)
{
    auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY2(field, qPrintable("typing into " + focused()));
    QTest::keyClicks(field, text);
    QCOMPARE(field->text(), text);
}

void KeyboardTest::expectFocus(const QString &name)
{
    QCOMPARE(focused(), name);
    // Where the pupil can see it, even on a small screen.
    QWidget *widget = QApplication::focusWidget();
    QVERIFY(widget->isVisible());
    QVERIFY(!widget->visibleRegion().isEmpty());
}

void KeyboardTest::expectMessages(const QStringList &expected)
{
    QCOMPARE(messages_, expected);
    messages_.clear();
}

void KeyboardTest::wholeExercise_data()
{
    QTest::addColumn<std::vector<int>>("script");
    QTest::addColumn<Keys>("unknownKeys");  // on choix1, from its first item
    QTest::addColumn<Keys>("equationKeys"); // on choix2, from its first item
    QTest::addColumn<QString>("expression");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QString>("pair");

    // x is refused, the arrow moves the selection to y; the first equation.
    QTest::newRow("y from the first equation, with the division line")
        << systemA << Keys{Qt::Key_Space, Qt::Key_Down} << Keys{Qt::Key_Space} << "y=-7+3x"
        << Lines{{{"fe1"}, {"2x+5(-7+3x)=16"}},
                 {{"fe2"}, {"2x-35+15x=16"}},
                 {{"fe3", "fe4"}, {"17", "16+35"}},
                 {{"fe5", "fe6"}, {"17", "51"}},
                 {{"fe7"}, {"51:17"}},
                 {{"fe8"}, {"3"}},
                 {{"fe9"}, {"-7+3"}},
                 {{"fe10"}, {"2"}}}
        << "(3;2)";
    // x at once; the first equation is refused, the arrow goes to the second.
    QTest::newRow("x from the second equation, without the division line")
        << systemB << Keys{Qt::Key_Space} << Keys{Qt::Key_Space, Qt::Key_Down} << "x=1-2y"
        << Lines{{{"fe1"}, {"4(1-2y)+3y=9"}},
                 {{"fe2"}, {"4-8y+3y=9"}},
                 {{"fe3", "fe4"}, {"-5", "9-4"}},
                 {{"fe5", "fe6"}, {"-5", "5"}},
                 {{"fe8"}, {"-1"}},
                 {{"fe9"}, {"1-2"}},
                 {{"fe10"}, {"3"}}}
        << "(3;-1)";
}

void KeyboardTest::wholeExercise()
{
    QFETCH(std::vector<int>, script);
    QFETCH(Keys, unknownKeys);
    QFETCH(Keys, equationKeys);
    QFETCH(QString, expression);
    QFETCH(Lines, lines);
    QFETCH(QString, pair);

    STEP(open(script));
    STEP(expectFocus("Button1"));
    STEP(press(Qt::Key_Space));
    QCOMPARE(random_->consumed(), std::size_t{6});
    STEP(expectMessages({}));

    // Every refused choice says so; an accepted one freezes its group and the
    // focus goes on to what comes next.
    STEP(press(Qt::Key_Tab));
    STEP(expectFocus("choix1_0"));
    for (const int key : unknownKeys)
        STEP(press(key));
    QVERIFY(!fm_->findChild<QWidget *>("choix1")->isEnabled());
    STEP(expectFocus("choix2_0"));
    for (const int key : equationKeys)
        STEP(press(key));
    QVERIFY(!fm_->findChild<QWidget *>("choix2")->isEnabled());
    STEP(expectMessages(QStringList(unknownKeys.size() + equationKeys.size() - 2, unwiseChoice)));

    STEP(expectFocus("rep"));
    STEP(type(expression));
    STEP(press(Qt::Key_Tab));
    STEP(expectFocus("Button4"));
    STEP(press(Qt::Key_Space));
    STEP(expectMessages({}));

    // A wrong first line: the message, then back to the field with Shift+Tab,
    // which selects its text for the correction.
    const Line &first = lines.first();
    STEP(expectFocus(first.fields.first()));
    STEP(type(QStringLiteral("faux")));
    STEP(press(Qt::Key_Tab));
    STEP(expectFocus("Button5"));
    STEP(press(Qt::Key_Space));
    STEP(expectMessages({"L'équation n'est pas correcte."}));
    STEP(press(Qt::Key_Tab, Qt::ShiftModifier));
    STEP(expectFocus(first.fields.first()));

    for (const Line &line : lines) {
        for (qsizetype field = 0; field < line.fields.size(); ++field) {
            STEP(expectFocus(line.fields[field]));
            STEP(type(line.entries[field]));
            STEP(press(Qt::Key_Tab));
        }
        STEP(expectFocus("Button5"));
        STEP(press(Qt::Key_Space));
        STEP(expectMessages({}));
    }

    STEP(expectFocus("couple"));
    STEP(type(pair));
    STEP(press(Qt::Key_Tab));
    STEP(expectFocus("Button5"));
    STEP(press(Qt::Key_Space));
    STEP(expectMessages({"Bravo !"}));
    QCOMPARE(mouse_.seen, 0);
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
