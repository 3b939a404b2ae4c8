// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The corner calculator driven as a pupil drives it: numbers typed into Edit1
// and Edit2, clicks on the operator buttons and on "="; the result read from
// Edit3 and the errors from the messages the window hands to its sink.
#include "window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The operator buttons by their captions.
QString operatorButton(const QString &caption)
{
    if (caption == QLatin1String("+"))
        return QStringLiteral("Button8");
    if (caption == QLatin1String("-"))
        return QStringLiteral("Button9");
    if (caption == QLatin1String("x"))
        return QStringLiteral("Button10");
    if (caption == QLatin1String(":"))
        return QStringLiteral("Button11");
    qFatal("no operator button %s", qPrintable(caption));
}

// The field's whole text between guillemets, no-break spaces inside them.
QString quoted(const QString &text)
{
    return QStringLiteral("«\u00A0") + text + QStringLiteral("\u00A0»");
}

QString notInteger(const QString &text)
{
    return quoted(text) + QStringLiteral(" n'est pas un nombre entier.");
}

QString operandTooLarge(const QString &text)
{
    return quoted(text)
        + QStringLiteral(" dépasse les limites de la calculette (de -32768 à 32767).");
}

const QString resultTooLarge =
    QStringLiteral("Le résultat dépasse les limites de la calculette (de -32768 à 32767).");
const QString divisionByZero = QStringLiteral("Division par zéro.");

// What a press of "=" leaves in Edit3 when it writes nothing: a result
// computed beforehand, so that "unchanged" is not mistaken for "emptied".
const QString earlierResult = QStringLiteral("42");

} // namespace

class CalculatorWindowTest : public QObject, private trevane::test::WindowFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void equals_data();
    void equals();
    void operatorButtons_data();
    void operatorButtons();
    void laterOperatorReplacesEarlier();
    void equalsTwice();
    void noOperatorYet_data();
    void noOperatorYet();
    void resultIsReadOnly();
    void newSystemLeavesCalculator();
    void realErrorBox_data();
    void realErrorBox();

private:
    QString result() const;
    QString operatorCaption() const;
    // Edit1 and Edit2, the operator, then "=".
    void compute(const QString &first, const QString &caption, const QString &second);
};

// ---------------------------------------------------------------------------
// Helpers

// "Nouveau système" may be pressed: the window draws from two scripted systems.
void CalculatorWindowTest::init()
{
    using trevane::test::operator+;
    STEP(openWindow(trevane::test::systemA + trevane::test::systemB));
}

void CalculatorWindowTest::cleanup()
{
    // Only errors reach the pupil from the calculator.
    const bool onlyErrors = !messageKinds().contains(Tfm::MessageKind::Information);
    closeWindow();
    QVERIFY(onlyErrors);
}

QString CalculatorWindowTest::result() const
{
    return control<QLineEdit>("Edit3")->text();
}

QString CalculatorWindowTest::operatorCaption() const
{
    return control<QLabel>("Label1")->text();
}

void CalculatorWindowTest::compute(const QString &first, const QString &caption,
                                   const QString &second)
{
    STEP(write("Edit1", first));
    STEP(write("Edit2", second));
    click(operatorButton(caption));
    QCOMPARE(operatorCaption(), caption);
    click("Button7");
}

// ---------------------------------------------------------------------------
// "=" with an operator chosen

void CalculatorWindowTest::equals_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("second");
    // Edit3 afterwards: earlierResult when "=" did nothing (an empty field),
    // emptied when the operation was refused, so that no result stands beside
    // operands it does not belong to.
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("messages");

    const QStringList none;
    const QString emptied;
    // clang-format off
    // Each operator, up to the limits of the calculator.
    QTest::newRow("plus") << "12" << "+" << "-5" << "7" << none;
    QTest::newRow("minus") << "12" << "-" << "-5" << "17" << none;
    QTest::newRow("times") << "-12" << "x" << "5" << "-60" << none;
    QTest::newRow("divide") << "60" << ":" << "5" << "12" << none;
    QTest::newRow("32766 + 1") << "32766" << "+" << "1" << "32767" << none;
    QTest::newRow("-32767 - 1") << "-32767" << "-" << "1" << "-32768" << none;
    QTest::newRow("181 x 181") << "181" << "x" << "181" << "32761" << none;
    // A result past the limits is refused, never wrapped.
    QTest::newRow("32767 + 1 refused") << "32767" << "+" << "1" << emptied
                                       << QStringList{resultTooLarge};
    QTest::newRow("-32768 - 1 refused") << "-32768" << "-" << "1" << emptied
                                        << QStringList{resultTooLarge};
    QTest::newRow("300 x 300 refused") << "300" << "x" << "300" << emptied
                                       << QStringList{resultTooLarge};
    QTest::newRow("-32768 : -1 refused") << "-32768" << ":" << "-1" << emptied
                                         << QStringList{resultTooLarge};
    // So is an operand past them, named as typed.
    QTest::newRow("40000 refused") << "40000" << "+" << "1" << emptied
                                   << QStringList{operandTooLarge("40000")};
    QTest::newRow("second operand refused") << "0" << "-" << "70000" << emptied
                                            << QStringList{operandTooLarge("70000")};
    QTest::newRow("32768 refused") << "32768" << "x" << "0" << emptied
                                   << QStringList{operandTooLarge("32768")};
    QTest::newRow("-32769 refused") << "-32769" << "+" << "0" << emptied
                                    << QStringList{operandTooLarge("-32769")};
    QTest::newRow("-2147483648 refused") << "-2147483648" << "+" << "7" << emptied
                                         << QStringList{operandTooLarge("-2147483648")};
    QTest::newRow("$FFFF refused") << "$FFFF" << "+" << "0" << emptied
                                   << QStringList{operandTooLarge("$FFFF")};
    QTest::newRow("blanks kept in the message") << "  40000" << "+" << "0" << emptied
                                                << QStringList{operandTooLarge("  40000")};
    QTest::newRow("limits accepted") << "-32768" << "+" << "32767" << "-1" << none;
    // Division truncates toward zero.
    QTest::newRow("-7 : 2") << "-7" << ":" << "2" << "-3" << none;
    QTest::newRow("7 : -2") << "7" << ":" << "-2" << "-3" << none;
    QTest::newRow("7 : 0") << "7" << ":" << "0" << emptied << QStringList{divisionByZero};
    QTest::newRow("1 : 65536, operand refused")
        << "1" << ":" << "65536" << emptied << QStringList{operandTooLarge("65536")};
    QTest::newRow("operand refused before the division by zero")
        << "40000" << ":" << "0" << emptied << QStringList{operandTooLarge("40000")};
    // An empty field: nothing at all, whatever the other holds.
    QTest::newRow("Edit1 empty") << "" << "+" << "abc" << earlierResult << none;
    QTest::newRow("Edit2 empty") << "abc" << "+" << "" << earlierResult << none;
    QTest::newRow("both empty") << "" << ":" << "" << earlierResult << none;
    // Edit2 is read first: with both wrong, one message names its text.
    QTest::newRow("both invalid") << "abc" << "+" << "b" << emptied
                                  << QStringList{notInteger("b")};
    QTest::newRow("Edit1 invalid") << "abc" << "+" << "1" << emptied
                                   << QStringList{notInteger("abc")};
    QTest::newRow("Edit2 too large, Edit1 invalid") << "abc" << "+" << "40000" << emptied
                                                    << QStringList{operandTooLarge("40000")};
    QTest::newRow("Edit2 invalid, Edit1 too large") << "40000" << "+" << "abc" << emptied
                                                    << QStringList{notInteger("abc")};
    // Conversion errors come before the division error.
    QTest::newRow("invalid, then divides by zero") << "abc" << ":" << "0" << emptied
                                                   << QStringList{notInteger("abc")};
    // Leading spaces only; the message keeps the whole text, blanks included.
    QTest::newRow("leading blank") << " 12" << "+" << "0" << "12" << none;
    QTest::newRow("trailing blank") << "12 " << "+" << "0" << emptied
                                    << QStringList{notInteger("12 ")};
    QTest::newRow("trailing blank in Edit2") << "1" << "+" << "12 " << emptied
                                             << QStringList{notInteger("12 ")};
    QTest::newRow("leading blank kept in message") << "1" << "+" << "  1y" << emptied
                                                   << QStringList{notInteger("  1y")};
    QTest::newRow("blank after sign") << "1" << "+" << "- 2" << emptied
                                      << QStringList{notInteger("- 2")};
    // Signs and hexadecimal prefixes.
    QTest::newRow("+5") << "+5" << "+" << "0" << "5" << none;
    QTest::newRow("$1F") << "$1F" << "+" << "0" << "31" << none;
    QTest::newRow("x1F") << "x1F" << "+" << "0" << "31" << none;
    QTest::newRow("0x1F in Edit2") << "0" << "+" << "0x1F" << "31" << none;
    QTest::newRow("FFFFFFFF is -1") << "0" << "+" << "$FFFFFFFF" << "-1" << none;
    QTest::newRow("-$1F") << "-$1F" << "+" << "0" << emptied
                          << QStringList{notInteger("-$1F")};
    QTest::newRow("2147483648") << "2147483648" << "+" << "0" << emptied
                                << QStringList{notInteger("2147483648")};
    QTest::newRow("lone minus") << "1" << "+" << "-" << emptied
                                << QStringList{notInteger("-")};
    QTest::newRow("prefix alone") << "$" << "+" << "1" << emptied
                                  << QStringList{notInteger("$")};
    // Only ASCII digits count; the message shows the text as typed.
    QTest::newRow("accented letter") << "é1" << "+" << "1" << emptied
                                     << QStringList{notInteger("é1")};
    QTest::newRow("Arabic-Indic digits") << "١٢" << "+" << "1" << emptied
                                         << QStringList{notInteger("١٢")};
    // clang-format on
}

void CalculatorWindowTest::equals()
{
    QFETCH(QString, first);
    QFETCH(QString, caption);
    QFETCH(QString, second);
    QFETCH(QString, expected);
    QFETCH(QStringList, messages);

    STEP(compute("20", "+", "22"));
    QCOMPARE(result(), earlierResult);
    QCOMPARE(takeMessages(), QStringList());

    STEP(compute(first, caption, second));
    QCOMPARE(takeMessages(), messages);
    QCOMPARE(result(), expected);
    // Nothing else moves: the fields keep what the pupil typed.
    QCOMPARE(control<QLineEdit>("Edit1")->text(), first);
    QCOMPARE(control<QLineEdit>("Edit2")->text(), second);
    QCOMPARE(operatorCaption(), caption);
}

// ---------------------------------------------------------------------------
// The operator

void CalculatorWindowTest::operatorButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Button8") << "Button8" << "+";
    QTest::newRow("Button9") << "Button9" << "-";
    QTest::newRow("Button10") << "Button10" << "x";
    QTest::newRow("Button11") << "Button11" << ":";
}

// Each button copies its own caption, which is also the operator's code.
void CalculatorWindowTest::operatorButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QCOMPARE(operatorCaption(), QStringLiteral("*"));
    QCOMPARE(control<QPushButton>(button)->text(), caption);
    click(button);
    QCOMPARE(operatorCaption(), caption);
    // The label fits its new caption.
    QCOMPARE(control<QLabel>("Label1")->size(), control<QLabel>("Label1")->sizeHint());
    QCOMPARE(takeMessages(), QStringList());
    QCOMPARE(result(), QString());
}

void CalculatorWindowTest::laterOperatorReplacesEarlier()
{
    STEP(write("Edit1", "6"));
    STEP(write("Edit2", "7"));
    click("Button8");
    click("Button7");
    QCOMPARE(result(), QStringLiteral("13"));
    click("Button10");
    QCOMPARE(operatorCaption(), QStringLiteral("x"));
    // The operator alone computes nothing until "=".
    QCOMPARE(result(), QStringLiteral("13"));
    click("Button7");
    QCOMPARE(result(), QStringLiteral("42"));
    QCOMPARE(takeMessages(), QStringList());
}

void CalculatorWindowTest::equalsTwice()
{
    STEP(compute("-100", "x", "300"));
    QCOMPARE(result(), QStringLiteral("-30000"));
    click("Button7");
    QCOMPARE(result(), QStringLiteral("-30000"));
    QCOMPARE(operatorCaption(), QStringLiteral("x"));
    QCOMPARE(takeMessages(), QStringList());
}

// Before any operator button, "=" still reads both operands, with the same
// errors (which empty the result), but has no result to write.
void CalculatorWindowTest::noOperatorYet_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("expected");
    const QString emptied;
    QTest::newRow("valid operands") << "6" << "7" << QStringList() << earlierResult;
    QTest::newRow("zero second operand") << "6" << "0" << QStringList() << earlierResult;
    QTest::newRow("Edit1 invalid") << "six" << "7" << QStringList{notInteger("six")} << emptied;
    QTest::newRow("both invalid") << "six" << "sept" << QStringList{notInteger("sept")} << emptied;
    QTest::newRow("Edit1 too large") << "40000" << "7" << QStringList{operandTooLarge("40000")}
                                     << emptied;
    QTest::newRow("Edit1 empty") << "" << "sept" << QStringList() << earlierResult;
}

void CalculatorWindowTest::noOperatorYet()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QStringList, messages);
    QFETCH(QString, expected);
    // A text the pupil cannot have produced without an operator, to see it kept.
    control<QLineEdit>("Edit3")->setText(earlierResult);
    STEP(write("Edit1", first));
    STEP(write("Edit2", second));
    click("Button7");
    QCOMPARE(takeMessages(), messages);
    QCOMPARE(result(), expected);
    QCOMPARE(operatorCaption(), QStringLiteral("*"));
}

// ---------------------------------------------------------------------------
// The result field and the exercise

void CalculatorWindowTest::resultIsReadOnly()
{
    STEP(compute("20", "+", "22"));
    auto *edit = control<QLineEdit>("Edit3");
    QVERIFY(edit->isReadOnly());
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, QStringLiteral("7"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(edit->text(), earlierResult);
}

void CalculatorWindowTest::newSystemLeavesCalculator()
{
    STEP(compute("7", ":", "2"));
    QCOMPARE(result(), QStringLiteral("3"));
    // The fields need not agree with the result: the pupil may have typed since.
    STEP(write("Edit1", "abc"));
    click("Button1");
    QVERIFY(control("eq1")->isVisible());
    click("Button1");
    QCOMPARE(control<QLineEdit>("Edit1")->text(), QStringLiteral("abc"));
    QCOMPARE(control<QLineEdit>("Edit2")->text(), QStringLiteral("2"));
    QCOMPARE(result(), QStringLiteral("3"));
    QCOMPARE(operatorCaption(), QStringLiteral(":"));
    for (const char *name : {"GroupBox1", "Edit1", "Edit2", "Edit3", "Label1", "Button7",
                             "Button8", "Button9", "Button10", "Button11"}) {
        QVERIFY2(control(name)->isVisible(), name);
        QVERIFY2(control(name)->isEnabled(), name);
    }
    QCOMPARE(takeMessages(), QStringList());
}

// Without a sink, an error is a real modal box: the critical icon, one OK
// button, titled "Trevane"; one box a press.
void CalculatorWindowTest::realErrorBox_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("text");
    QTest::newRow("division by zero") << "7" << ":" << "0" << divisionByZero;
    QTest::newRow("both invalid") << "abc" << "+" << "b" << notInteger("b");
    QTest::newRow("operand too large") << "40000" << "+" << "1" << operandTooLarge("40000");
    QTest::newRow("result too large") << "300" << "x" << "300" << resultTooLarge;
}

void CalculatorWindowTest::realErrorBox()
{
    QFETCH(QString, first);
    QFETCH(QString, caption);
    QFETCH(QString, second);
    QFETCH(QString, text);

    STEP(compute("20", "+", "22"));
    fm().setMessageSink({});

    struct Box {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        qsizetype buttons = 0;
        QMessageBox::StandardButton standard = QMessageBox::NoButton;
        bool modal = false;
    };
    QList<Box> boxes;
    // Closes every box that opens while "=" runs, and notes each one.
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, this, [&boxes] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        boxes.append({box->windowTitle(), box->text(), box->icon(), box->buttons().size(),
                      box->standardButton(box->buttons().value(0)), box->isModal()});
        box->accept();
    });
    closer.start();
    STEP(compute(first, caption, second));
    closer.stop();

    QCOMPARE(boxes.size(), 1);
    const Box &box = boxes.first();
    QCOMPARE(box.title, QStringLiteral("Trevane"));
    QCOMPARE(box.text, text);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, 1);
    QCOMPARE(box.standard, QMessageBox::Ok);
    QVERIFY(box.modal);
    // The window carries on; the refused operation left no result.
    QCOMPARE(result(), QString());
    QVERIFY(fm().isVisible());
}

QTEST_MAIN(CalculatorWindowTest)
#include "calculator_window_test.moc"
