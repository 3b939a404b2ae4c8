// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The help in the window: a refused line's box with the model's explanation
// under its unchanged message, « Un indice » from the second refusal and its
// hints one box at a time, Return in a field of the line in work, and the
// example of its form in each empty field of that line.
#include "drill/drill.h"
#include "help/help.h"
#include "modal_boxes.h"
#include "window_fixture.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <string>
#include <vector>

namespace {

using trevane::CorrectionStep;
using trevane::test::ModalBoxes;
using trevane::test::systemA;
using trevane::test::systemB;
using trevane::test::operator+;
using trevane::test::WorkedExercise;
using trevane::test::WorkedLine;
using trevane::test::xFromSecond;
using trevane::test::yFromFirst;

const QString unwiseChoice =
    QStringLiteral("Ce n'est pas un choix judicieux. Regardez bien les coefficients.");
const QString wrongExpression = QStringLiteral(
    "L'expression n'est pas correcte. Faîtes attention aux signes et aux coefficients.");
const QString wrongEquation = QStringLiteral("L'équation n'est pas correcte.");

// The model's line for a field of the worked exercises.
CorrectionStep lineOf(const QString &field)
{
    static const QHash<QString, CorrectionStep> lines{
        {"rep", CorrectionStep::Isolation},        {"fe1", CorrectionStep::Substitution},
        {"fe2", CorrectionStep::Expansion},        {"fe3", CorrectionStep::Collection},
        {"fe4", CorrectionStep::Collection},       {"fe5", CorrectionStep::Reduction},
        {"fe6", CorrectionStep::Reduction},        {"fe7", CorrectionStep::Division},
        {"fe8", CorrectionStep::FirstValue},       {"fe9", CorrectionStep::BackSubstitution},
        {"fe10", CorrectionStep::SecondValue},     {"couple", CorrectionStep::SolutionPair},
    };
    return lines.value(field);
}

QString fromModel(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

Q_DECLARE_METATYPE(const WorkedExercise *)

class HelpWindowTest : public QObject, private trevane::test::WindowFixture {
    Q_OBJECT
private slots:
    void cleanup();

    void explanationUnderTheMessage_data();
    void explanationUnderTheMessage();
    void refusedChoicesAreExplained();
    void unknownMistakeKeepsTheMessageAlone();
    void hintsOneAtATime_data();
    void hintsOneAtATime();
    void countStartsAgain();
    void hintsTakenStayAtHand();
    void returnValidates_data();
    void returnValidates();
    void returnElsewhereDoesNothing();
    void fieldExamples_data();
    void fieldExamples();
    void realBoxes();

private:
    trevane::Choice choice() const;
    // Plays the exercise's lines until the one whose first field is given
    // stands in work.
    void reachLine(const WorkedExercise &exercise, const QString &field);
    // Writes the text and presses the line's button; the box is checked by the caller.
    void refuse(const QString &field, const QString &text);
    QStringList modelHints(CorrectionStep line) const;
    void pressIn(const QString &field, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
};

void HelpWindowTest::cleanup()
{
    closeWindow();
}

trevane::Choice HelpWindowTest::choice() const
{
    const bool second = control<QRadioButton>("choix2_1")->isChecked();
    return {fm().exercise().isoy,
            second ? trevane::ChosenEquation::Second : trevane::ChosenEquation::First};
}

void HelpWindowTest::reachLine(const WorkedExercise &exercise, const QString &field)
{
    if (field == QLatin1String("rep")) {
        click("Button1");
        choose("choix1", exercise.unknown);
        choose("choix2", exercise.equation);
        takeMessages();
        return;
    }
    STEP(reachSubstitutionLine(exercise));
    for (const WorkedLine &line : exercise.lines) {
        if (QString::fromUtf8(line.entries.front().field) == field)
            return;
        submit(line);
        QCOMPARE(takeMessages(), QStringList());
    }
    QFAIL(qPrintable("no line with " + field));
}

void HelpWindowTest::refuse(const QString &field, const QString &text)
{
    write(field, text);
    click(field == QLatin1String("rep") ? "Button4" : "Button5");
}

QStringList HelpWindowTest::modelHints(CorrectionStep line) const
{
    QStringList hints;
    for (const std::string &hint : trevane::lineHints(
             fm().exercise(), choice(), line, control<QLineEdit>("rep")->text().toStdString()))
        hints.append(fromModel(hint));
    return hints;
}

void HelpWindowTest::pressIn(const QString &field, int key, Qt::KeyboardModifiers modifiers)
{
    QWidget *widget = control(field);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key(key), modifiers);
}

// ---------------------------------------------------------------------------
// The refused line's box

void HelpWindowTest::explanationUnderTheMessage_data()
{
    QTest::addColumn<const WorkedExercise *>("exercise");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    // Right lines written another way, and classic slips.
    QTest::newRow("expression with blanks")
        << &yFromFirst << "rep" << "y = -7+3x" << wrongExpression;
    QTest::newRow("expression in another order")
        << &yFromFirst << "rep" << "y=3x-7" << wrongExpression;
    QTest::newRow("constant kept its sign")
        << &yFromFirst << "rep" << "y=7+3x" << wrongExpression;
    QTest::newRow("substitution without parentheses")
        << &yFromFirst << "fe1" << "2x+5-7+3x=16" << wrongEquation;
    QTest::newRow("only the first term multiplied")
        << &yFromFirst << "fe2" << "2x-35+3x=16" << wrongEquation;
    QTest::newRow("division with a slash")
        << &yFromFirst << "fe7" << "51/17" << "Ce n'est pas le calcul attendu";
    QTest::newRow("division swapped")
        << &yFromFirst << "fe7" << "17:51" << "Ce n'est pas le calcul attendu";
    QTest::newRow("value with a leading blank")
        << &xFromSecond << "fe8" << " -1" << "Non, refaites votre calcul.";
    QTest::newRow("pair with blanks")
        << &yFromFirst << "couple" << "(3 ; 2)"
        << "Votre conclusion n'est pas correctement présentée";
    QTest::newRow("pair reversed")
        << &xFromSecond << "couple" << "(-1;3)"
        << "Votre conclusion n'est pas correctement présentée";
}

void HelpWindowTest::explanationUnderTheMessage()
{
    QFETCH(const WorkedExercise *, exercise);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    STEP(openWindow(exercise->script));
    STEP(reachLine(*exercise, field));
    const int before = marker();

    STEP(refuse(field, text));
    const QList<Tfm::Message> boxes = takeBoxes();
    QCOMPARE(boxes.size(), 1);
    // The line's message as it always was; the model's explanation under it.
    QCOMPARE(boxes[0].text, message);
    const std::vector<std::string> fields{text.toStdString()};
    const trevane::Diagnosis diagnosis =
        trevane::diagnoseLine(fm().exercise(), choice(), lineOf(field), fields,
                              control<QLineEdit>("rep")->text().toStdString());
    QVERIFY2(!diagnosis.explanation.empty(), "the model explains this line");
    QCOMPARE(boxes[0].informativeText, fromModel(diagnosis.explanation));
    QVERIFY(!boxes[0].offersHint);
    // Nothing else changes: the pupil corrects the line.
    QCOMPARE(control<QLineEdit>(field)->text(), text);
    QCOMPARE(marker(), before);
}

// The box keeps its text; under it, the model's explanation, which names the
// system's own coefficients.
void HelpWindowTest::refusedChoicesAreExplained()
{
    STEP(openWindow(systemA));
    click("Button1");
    choose("choix1", 0);
    QList<Tfm::Message> refused = takeBoxes();
    QCOMPARE(refused.size(), 1);
    QCOMPARE(refused[0].text, unwiseChoice);
    QCOMPARE(refused[0].informativeText,
             fromModel(trevane::unknownChoiceExplanation(fm().exercise(), false)));
    QVERIFY(refused[0].informativeText.contains(
        QStringLiteral("Le coefficient de x est 3 dans la première équation et 2 dans la seconde.")));
    QVERIFY(!refused[0].offersHint);

    choose("choix1", 1);
    choose("choix2", 1);
    refused = takeBoxes();
    QCOMPARE(refused.size(), 1);
    QCOMPARE(refused[0].text, unwiseChoice);
    QVERIFY(refused[0].informativeText.startsWith(
        QStringLiteral("Dans la seconde équation, le coefficient de y est 5 ; dans la première, il est -1.")));
    QCOMPARE(fm().tally().refusedChoices, 2);
}

void HelpWindowTest::unknownMistakeKeepsTheMessageAlone()
{
    STEP(openWindow(systemA));
    click("Button1");
    choose("choix1", 1);
    choose("choix2", 0);
    QCOMPARE(takeBoxes().size(), 0);
    STEP(refuse("rep", "faux"));
    const QList<Tfm::Message> unknown = takeBoxes();
    QCOMPARE(unknown.size(), 1);
    QCOMPARE(unknown[0].text, wrongExpression);
    QCOMPARE(unknown[0].informativeText, QString());
}

// ---------------------------------------------------------------------------
// Hints

void HelpWindowTest::hintsOneAtATime_data()
{
    QTest::addColumn<const WorkedExercise *>("exercise");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("wrong");

    QTest::newRow("expression") << &yFromFirst << "rep" << "faux";
    QTest::newRow("substitution line") << &yFromFirst << "fe1" << "faux";
    QTest::newRow("collection line, x from the second") << &xFromSecond << "fe3" << "faux";
    QTest::newRow("solution pair") << &xFromSecond << "couple" << "faux";
}

void HelpWindowTest::hintsOneAtATime()
{
    QFETCH(const WorkedExercise *, exercise);
    QFETCH(QString, field);
    QFETCH(QString, wrong);
    STEP(openWindow(exercise->script));
    STEP(reachLine(*exercise, field));
    const int before = marker();
    const CorrectionStep line = lineOf(field);
    const QStringList hints = modelHints(line);
    QCOMPARE(hints.size(), 4);

    // The first refusal offers no hint, even when the pupil would take one.
    pressHintOnNextBoxes(1);
    STEP(refuse(field, wrong));
    QList<Tfm::Message> boxes = takeBoxes();
    QCOMPARE(boxes.size(), 1);
    QVERIFY(!boxes[0].offersHint);

    // The second offers « Un indice »; closed with OK, no hint comes.
    pressHintOnNextBoxes(0);
    STEP(refuse(field, wrong));
    boxes = takeBoxes();
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes[0].offersHint);

    // One hint a press, under its heading, each offering the next.
    pressHintOnNextBoxes(1);
    STEP(refuse(field, wrong));
    boxes = takeBoxes();
    QCOMPARE(boxes.size(), 2);
    QVERIFY(boxes[0].offersHint);
    QCOMPARE(boxes[1].text, QStringLiteral("Indice 1 sur 4"));
    QCOMPARE(boxes[1].informativeText, hints[0]);
    QVERIFY(boxes[1].offersHint);

    pressHintOnNextBoxes(10);
    STEP(refuse(field, wrong));
    boxes = takeBoxes();
    QCOMPARE(boxes.size(), 4);
    QCOMPARE(boxes[1].text, QStringLiteral("Indice 2 sur 4"));
    QCOMPARE(boxes[1].informativeText, hints[1]);
    QCOMPARE(boxes[2].text, QStringLiteral("Indice 3 sur 4"));
    QCOMPARE(boxes[2].informativeText, hints[2]);
    QCOMPARE(boxes[3].text, QStringLiteral("Indice 4 sur 4"));
    QCOMPARE(boxes[3].informativeText, hints[3]);
    QVERIFY(!boxes[3].offersHint);
    // The last hint is the expected line, whose fields it names.
    const WorkedLine *worked = nullptr;
    for (const WorkedLine &candidate : exercise->lines)
        if (QString::fromUtf8(candidate.entries.front().field) == field)
            worked = &candidate;
    const QString expression = QString::fromUtf8(exercise->expression);
    QStringList expected{expression};
    if (worked) {
        expected.clear();
        for (const auto &entry : worked->entries)
            expected.append(QString::fromUtf8(entry.text));
    }
    for (const QString &text : expected)
        QVERIFY2(boxes[3].informativeText.contains(text), qPrintable(boxes[3].informativeText));

    // Every hint given: none more; the field and the line are as they were.
    pressHintOnNextBoxes(1);
    STEP(refuse(field, wrong));
    boxes = takeBoxes();
    QCOMPARE(boxes.size(), 1);
    QVERIFY(!boxes[0].offersHint);
    QCOMPARE(control<QLineEdit>(field)->text(), wrong);
    QCOMPARE(marker(), before);

    // The pupil still types the line, which is accepted.
    if (worked) {
        submit(*worked);
        QCOMPARE(marker(), worked->nextMarker);
        QCOMPARE(takeMessages(), worked == &exercise->lines.back() ? QStringList{"Bravo !"}
                                                                  : QStringList());
    } else {
        write("rep", expression);
        click("Button4");
        QCOMPARE(takeMessages(), QStringList());
        QVERIFY(control("fe1")->isVisible());
    }
}

void HelpWindowTest::countStartsAgain()
{
    STEP(openWindow(systemA + systemA));
    STEP(reachLine(yFromFirst, "rep"));
    STEP(refuse("rep", "faux"));
    STEP(refuse("rep", "faux"));
    QVERIFY(takeBoxes().last().offersHint);

    // Another line: its own count.
    write("rep", "y=-7+3x");
    click("Button4");
    QCOMPARE(takeMessages(), QStringList());
    STEP(refuse("fe1", "faux"));
    QVERIFY(!takeBoxes().last().offersHint);
    STEP(refuse("fe1", "faux"));
    QVERIFY(takeBoxes().last().offersHint);

    // A new system: the count starts again on the same line.
    STEP(reachLine(yFromFirst, "fe1"));
    STEP(refuse("fe1", "faux"));
    QVERIFY(!takeBoxes().last().offersHint);
}

// A hint once taken stays at hand: « Revoir les indices » beside the line's
// button shows every hint taken, without taking one more, until the line is
// accepted.
void HelpWindowTest::hintsTakenStayAtHand()
{
    STEP(openWindow(systemA));
    STEP(reachLine(yFromFirst, "fe2"));
    auto *review = control<QPushButton>("indices");
    QVERIFY(!review->isVisible());
    const QStringList hints = modelHints(CorrectionStep::Expansion);

    STEP(refuse("fe2", "faux"));
    QCOMPARE(takeBoxes().size(), 1);
    pressHintOnNextBoxes(2);
    STEP(refuse("fe2", "faux"));
    QCOMPARE(takeBoxes().size(), 3);
    QVERIFY(review->isVisible());
    QCOMPARE(review->text(), QStringLiteral("Revoir les indices"));
    QVERIFY(review->focusPolicy() & Qt::TabFocus);
    QVERIFY(!review->accessibleDescription().isEmpty());
    // On the line's row, to the right of its button.
    QCOMPARE(review->y(), marker());
    QVERIFY(review->x() > control("Button5")->x());
    QCOMPARE(fm().tally().hintsTaken, 2);

    // Read again with OK: the two hints, and none taken.
    click("indices");
    QList<Tfm::Message> boxes = takeBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, QStringLiteral("Les indices déjà donnés pour cette ligne :"));
    QCOMPARE(boxes[0].informativeText, "Indice 1 sur 4 : " + hints[0] + "\n\nIndice 2 sur 4 : " + hints[1]);
    QVERIFY(boxes[0].offersHint);
    QCOMPARE(fm().tally().hintsTaken, 2);
    // « Un indice » from there gives the third, which joins the others.
    pressHintOnNextBoxes(1);
    click("indices");
    boxes = takeBoxes();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[1].text, QStringLiteral("Indice 3 sur 4"));
    click("indices");
    QVERIFY(takeBoxes()[0].informativeText.endsWith("Indice 3 sur 4 : " + hints[2]));

    // The line accepted: the hints were for it, the button goes.
    write("fe2", QStringLiteral("2x-35+15x=16"));
    click("Button5");
    QCOMPARE(takeMessages(), QStringList());
    QVERIFY(!review->isVisible());
}

// ---------------------------------------------------------------------------
// Return and Enter

void HelpWindowTest::returnValidates_data()
{
    QTest::addColumn<const WorkedExercise *>("exercise");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("inFirstField"); // of the two-field lines

    QTest::newRow("Return, y from the first") << &yFromFirst << int(Qt::Key_Return) << false;
    QTest::newRow("Enter, x from the second") << &xFromSecond << int(Qt::Key_Enter) << true;
}

void HelpWindowTest::returnValidates()
{
    QFETCH(const WorkedExercise *, exercise);
    QFETCH(int, key);
    QFETCH(bool, inFirstField);
    const Qt::KeyboardModifiers keypad =
        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    STEP(openWindow(exercise->script));
    STEP(reachLine(*exercise, "rep"));

    // A wrong expression: its message, nothing moves; then the right one.
    write("rep", "faux");
    pressIn("rep", key, keypad);
    QCOMPARE(takeMessages(), QStringList{wrongExpression});
    QVERIFY(control("Button4")->isVisible());
    write("rep", QString::fromUtf8(exercise->expression));
    pressIn("rep", key, keypad);
    QCOMPARE(takeMessages(), QStringList());
    QCOMPARE(marker(), 192);

    for (const WorkedLine &line : exercise->lines) {
        for (const auto &entry : line.entries)
            write(QString::fromUtf8(entry.field), QString::fromUtf8(entry.text));
        const auto &pressed = inFirstField ? line.entries.front() : line.entries.back();
        pressIn(QString::fromUtf8(pressed.field), key, keypad);
        QCOMPARE(marker(), line.nextMarker);
        if (&line != &exercise->lines.back())
            QCOMPARE(takeMessages(), QStringList());
    }
    QCOMPARE(takeMessages(), QStringList{"Bravo !"});
}

void HelpWindowTest::returnElsewhereDoesNothing()
{
    STEP(openWindow(systemA));
    STEP(reachLine(yFromFirst, "fe2"));
    write("fe2", "faux");

    // A passed line, rep once accepted, the calculator: nothing at all.
    for (const char *field : {"fe1", "rep", "Edit1", "Edit2", "Edit3"}) {
        pressIn(field, Qt::Key_Return);
        QCOMPARE(takeMessages(), QStringList());
        QCOMPARE(marker(), 240);
    }
    // Return with a modifier is not a submit.
    pressIn("fe2", Qt::Key_Return, Qt::ShiftModifier);
    pressIn("fe2", Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(takeMessages(), QStringList());
    // The field in work: its line's button, once however long Return is held.
    QWidget *field = control("fe2");
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(field, &press);
    QCOMPARE(takeMessages(), QStringList{wrongEquation});
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(field, &repeat);
    QCOMPARE(takeMessages(), QStringList());
}

// ---------------------------------------------------------------------------
// Examples in the fields

void HelpWindowTest::fieldExamples_data()
{
    QTest::addColumn<const WorkedExercise *>("exercise");
    QTest::newRow(yFromFirst.name) << &yFromFirst;
    QTest::newRow(xFromSecond.name) << &xFromSecond;
}

void HelpWindowTest::fieldExamples()
{
    QFETCH(const WorkedExercise *, exercise);
    STEP(openWindow(exercise->script));
    STEP(reachLine(*exercise, "rep"));

    // Each line in work: the model's example in every empty field, never the
    // answer; the tooltip as it was; the example gone once the line is passed.
    const auto expectExamples = [this](const QStringList &fields, const QStringList &answers) {
        for (int index = 0; index < fields.size(); ++index) {
            const auto *field = control<QLineEdit>(fields[index]);
            const QString example = fromModel(trevane::fieldPlaceholder(
                fm().exercise(), choice(), lineOf(fields[index]), index));
            QVERIFY2(!example.isEmpty(), qPrintable(fields[index]));
            QCOMPARE(field->placeholderText(), example);
            QVERIFY(!example.endsWith(QLatin1Char(' ') + answers[index]));
            QVERIFY(field->text().isEmpty());
        }
    };
    const QString repTooltip = control("rep")->toolTip();
    STEP(expectExamples({"rep"}, {QString::fromUtf8(exercise->expression)}));
    QCOMPARE(control("rep")->toolTip(), repTooltip);
    write("rep", QString::fromUtf8(exercise->expression));
    click("Button4");
    QCOMPARE(control<QLineEdit>("rep")->placeholderText(), QString());

    QStringList passed;
    for (const WorkedLine &line : exercise->lines) {
        QStringList fields;
        QStringList answers;
        for (const auto &entry : line.entries) {
            fields.append(QString::fromUtf8(entry.field));
            answers.append(QString::fromUtf8(entry.text));
        }
        STEP(expectExamples(fields, answers));
        for (const QString &field : passed)
            QCOMPARE(control<QLineEdit>(field)->placeholderText(), QString());
        submit(line);
        passed += fields;
    }
    // "Nouveau système" leaves no example behind.
    click("Button1");
    for (const QString &field : passed)
        QCOMPARE(control<QLineEdit>(field)->placeholderText(), QString());
}

// ---------------------------------------------------------------------------
// The real boxes, answered with the keyboard

void HelpWindowTest::realBoxes()
{
    STEP(openWindow(systemA, Wait::Active));
    fm().setMessageBoxSink({});
    STEP(reachLine(yFromFirst, "fe1"));
    const QStringList hints = modelHints(CorrectionStep::Substitution);
    ModalBoxes boxes;
    const QString hintButton = QStringLiteral("Un indice");

    // The first refusal: OK alone, as before.
    STEP(refuse("fe1", "faux"));
    QList<ModalBoxes::Seen> seen = boxes.take();
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].text, wrongEquation);
    QCOMPARE(seen[0].buttons, QStringList{"OK"});

    // The second: OK holds the focus and is the default, Tab reaches
    // « Un indice », Return there gives the first hint.
    boxes.plan({{Qt::Key_Tab, Qt::Key_Return}, {Qt::Key_Escape}});
    STEP(refuse("fe1", "faux"));
    seen = boxes.take();
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[0].text, wrongEquation);
    QCOMPARE(seen[0].buttons.size(), 2);
    QVERIFY(seen[0].buttons.contains(hintButton));
    QCOMPARE(seen[0].focusedButton, QStringLiteral("OK"));
    QCOMPARE(seen[0].defaultButton, QStringLiteral("OK"));
    QCOMPARE(seen[0].afterTab, hintButton);
    QCOMPARE(seen[1].text, QStringLiteral("Indice 1 sur 4"));
    QCOMPARE(seen[1].informativeText, hints[0]);
    QVERIFY(seen[1].buttons.contains(hintButton));
    // Escape closed the hint's box: no second hint.
    QCOMPARE(seen.size(), 2);
    QCOMPARE(control<QLineEdit>("fe1")->text(), QStringLiteral("faux"));
    QCOMPARE(marker(), 192);
}

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
