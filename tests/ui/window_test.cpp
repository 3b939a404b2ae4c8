// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window driven as a pupil drives it: clicks on buttons and radio items,
// keys typed into the fields; results read back from the controls and from
// the messages the window hands to its sink.
#include "form_builder.h"
#include "form_icon.h"
#include "form_layout.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

using trevane::test::Placement;
using trevane::test::placements;

using trevane::test::systemA;
using trevane::test::systemB;
using trevane::test::systemScript;
using trevane::test::operator+;
using trevane::test::WorkedEntry;
using trevane::test::WorkedExercise;
using trevane::test::WorkedLine;
using trevane::test::yFromFirst;
using trevane::test::xFromSecond;

// The choix1 and choix2 steps refuse with this same text, so a test can tell which of them spoke
// only by clicking one item and emptying the messages before the next.
const QString unwiseChoice =
    QStringLiteral("Ce n'est pas un choix judicieux. Regardez bien les coefficients.");
// The answer to Button4 when rep does not hold the expected expression character for character;
// the spelling here has to follow the window's, since the tests compare whole strings.
const QString wrongExpressionMessage = QStringLiteral(
    "L'expression n'est pas correcte. Faîtes attention aux signes et aux coefficients.");

using Lines = std::vector<WorkedLine>;
using Captions = QList<QPair<QString, QString>>;

// The state before the first system and the base of the state after it. Button5 is absent although
// it already has a position at start, because it stays hidden until an expression is accepted.
const QSet<QString> alwaysShown{"Button1", "Button12", "GroupBox1", "Label1", "Button7",
                                "Button8", "Button9",  "Button10",  "Button11", "Edit1",
                                "Edit2",   "Edit3"};
// What a click on "Nouveau système" adds to alwaysShown; the union of the two sets is the whole
// expected picture, so a control left over from an earlier exercise makes the comparison fail as
// surely as a missing one.
const QSet<QString> systemPanel{"acco1", "eq1", "eq2", "L1", "choix1"};

} // namespace

// Lets a data row carry a pointer to an exercise through QFETCH. The macro specializes a Qt
// template, so it has to stand outside the unnamed namespace. Rows hold an address only, which
// holds good because the exercises live at namespace scope for the whole run.
Q_DECLARE_METATYPE(const WorkedExercise *)

class WindowTest : public QObject, private trevane::test::WindowFixture {
    Q_OBJECT
private slots:
    // QtTest runs this after each test function and after each data row, failed or not, so every
    // row starts from a window of its own.
    void cleanup();

    void layout_data();
    void layout();
    void hints_data();
    void hints();
    void tabOrder();
    void startState();
    void newSystem();
    void reset_data();
    void reset();
    void choosing();
    void wrongExpression_data();
    void wrongExpression();
    void fullRun_data();
    void fullRun();
    void messageEndings_data();
    void messageEndings();
    void repChangesTheStem();
    void passedLineChangesNothing();
    void unknownMarkerDoesNothing();
    void realMessageBoxes();
    void desktopFontReachesMessageBoxes();
    void picturesReadWithoutThePlugins();
    void quitCloses();

private:
    QSet<QString> visibleControls() const;
    // Each line: first a wrong first field, then the right entries.
    void submitLines(const Lines &lines);
};

// ---------------------------------------------------------------------------
// Helpers

void WindowTest::cleanup()
{
    closeWindow();
}

// Only names listed in placements are looked at: a control missing from that table, such as a
// single radio item, is not reported even when it is on screen. A control counts only if its
// parents and the window are shown too, so the window must be open first.
QSet<QString> WindowTest::visibleControls() const
{
    QSet<QString> visible;
    for (const Placement &placement : placements)
        if (control(placement.name)->isVisible())
            visible.insert(placement.name);
    return visible;
}

// Each line: first a wrong first field (its message, nothing moves), then the
// right entries (no message, the marker moves and the next field has the focus).
void WindowTest::submitLines(const Lines &lines)
{
    // Takes the lines in the order the window asks for them, starting from the line the marker is
    // on. A failing QCOMPARE leaves this helper alone and not the test that called it, so callers
    // wrap the call in STEP to stop there as well.
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const WorkedLine &line = lines[index];
        // Kept to show that a refusal leaves the marker in place; nextMarker is checked only after
        // the right entries.
        const int before = marker();
        const QString first = QString::fromUtf8(line.entries.front().field);
        // Only the first field is filled, with a text no line accepts; on the collection line fe4
        // has not been written yet at this point. submit() below then replaces the "?" with the
        // right text.
        write(first, QStringLiteral("?"));
        click("Button5");
        QCOMPARE(takeMessages(), QStringList{QString::fromUtf8(line.wrongMessage)});
        QCOMPARE(marker(), before);
        QCOMPARE(control<QLineEdit>(first)->text(), QStringLiteral("?"));

        submit(line);
        QCOMPARE(takeMessages(), QStringList());
        QCOMPARE(marker(), line.nextMarker);
        // The last line given has no successor in the list, so what opens after it is left for the
        // caller to check, as fullRun does with "couple".
        if (index + 1 < lines.size()) {
            const QString next = QString::fromUtf8(lines[index + 1].entries.front().field);
            QVERIFY(control(next)->isVisible());
            QCOMPARE(control<QLineEdit>(next)->text(), QString());
            QCOMPARE(fm().focusWidget(), control(next));
        }
    }
}

// ---------------------------------------------------------------------------
// The form

void WindowTest::layout_data()
{
    // One row for each placement, tagged with the control's name: layout() finds its control by
    // that tag, so the names have to be unique and match the object names.
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("visibleAtStart");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("serif");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    for (const Placement &p : placements)
        QTest::newRow(p.name) << QString(p.parent) << QRect(p.left, p.top, p.width, p.height)
                              << p.visibleAtStart << p.pixelSize << p.serif << p.bold << p.italic;
}

void WindowTest::layout()
{
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(bool, visibleAtStart);
    QFETCH(int, pixelSize);
    QFETCH(bool, serif);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    // An empty script is enough here, since nothing clicks "Nouveau système" and so no number is
    // drawn.
    STEP(openWindow({}));

    QWidget *widget = control(QTest::currentDataTag());
    // The window's own controls stand on the client area of its scroll area.
    QWidget *expectedParent = parent == QLatin1String("fm")
        ? control<QScrollArea>("scrollArea")->widget()
        : control(parent);
    // Positions in the table are relative to the parent, so the parent is settled first: the same
    // coordinates under another parent would be another place on screen.
    QCOMPARE(widget->parentWidget(), expectedParent);
    QCOMPARE(widget->pos(), geometry.topLeft());
    // Has to be read before label->show() below, which would make a label hidden at start visible
    // and spoil the comparison.
    QCOMPARE(widget->isVisible(), visibleAtStart);
    QVERIFY(widget->isEnabled());
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        // A label takes the size of its caption, as it is shown (one hidden at
        // start is measured then); the brace keeps its height.
        label->show();
        QCOMPARE(label->width(), label->sizeHint().width());
        // A height of 0 in the table means that the caption decides; a positive one, such as the
        // 61 of acco1, is kept whatever the caption measures.
        QCOMPARE(label->height(), geometry.height() > 0 ? geometry.height()
                                                        : label->sizeHint().height());
    } else {
        QCOMPARE(widget->size(), geometry.size());
    }

    const QFont font = widget->font();
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), italic);
    // Asked for by the installed one of its two families, and drawn in it.
    const QStringList families = serif ? QStringList{"Times New Roman", "Liberation Serif"}
                                       : QStringList{"Comic Sans MS", "Comic Neue"};
    // Without this check an empty list would pass the loop below without comparing anything.
    QVERIFY(!font.families().isEmpty());
    for (const QString &family : font.families())
        QVERIFY2(families.contains(family), qPrintable(family));
    // QFontInfo gives the font actually found on the machine, while QFont repeats what was asked
    // for. A missing family would pass the loop above and fail here, where a substitute shows its
    // own name.
    const QString drawnIn = QFontInfo(font).family();
    QVERIFY2(families.contains(drawnIn), qPrintable(drawnIn));
}

void WindowTest::hints_data()
{
    QTest::addColumn<QString>("hint");
    QTest::newRow("fe1") << "Ecrivez bien l'expression entre parenthèses sans utilisez le signe \"x\"";
    QTest::newRow("fe2") << "Réécrivez l'équation en supprimant les parenthèses";
    QTest::newRow("fe3") << "Rassemblez les termes contenant l'inconnue et écrivez le coefficient obtenu";
    QTest::newRow("rep") << "Ecrivez bien le terme constant juste après le signe =";
    QTest::newRow("fe4")
        << "Ecrivez l'opération qui \"fait passer le terme constant de l'autre côté\" de l'égalité";
    QTest::newRow("fe9") << "N'écrivez que le début de l'expression, le remplacement est déjà écrit";
    QTest::newRow("fe6") << "Réduisez la somme écrite à la ligne précédente";
    QTest::newRow("fe7") << "Ecrivez l'opération nécessaire pour trouver la valeur de l'inconnue "
                            "(n'utilisez pas le signe \"/\" pour diviser)";
    QTest::newRow("fe10") << "Ecrivez directement le résultat";
    QTest::newRow("fe5") << "Reprenez le facteur de la ligne précédente";
    // Controls expected to have no hint at all; a tooltip added to one of them by mistake fails
    // its row.
    for (const char *none : {"fe8", "couple", "Edit1", "Edit2", "Edit3", "Button5", "choix1"})
        QTest::newRow(none) << QString();
}

void WindowTest::hints()
{
    QFETCH(QString, hint);
    STEP(openWindow({}));
    // The whole text is compared, so a change to a hint in the window needs the same change in its
    // row. The hint is there from the start, even on fields that are still hidden.
    QCOMPARE(control(QTest::currentDataTag())->toolTip(), hint);
}

// The Tab key visits the windowed controls in their stored order: a radio
// group through its items, the calculator's frame through its own controls.
void WindowTest::tabOrder()
{
    STEP(openWindow({}));
    // A single list for hidden and shown controls alike, since nextInFocusChain() follows the
    // chain whatever is visible. Labels are missing because Tab does not stop on them; Edit3 is
    // present although it is read-only.
    const QStringList expected{"Button1", "choix1",   "choix2",   "rep",      "Button4",
                               "fe1",     "fe2",      "fe3",      "fe4",      "fe5",
                               "fe6",     "fe7",      "fe8",      "fe9",      "fe10",
                               "couple",  "Button5",  "Button7",  "Button8",
                               "Button9", "Button10", "Button11", "Edit1",    "Edit2",
                               "Edit3",   "Button12"};
    // Filters out what Qt adds to the chain by itself, such as parts of the scroll area, whose
    // names are not in the table.
    QSet<QString> named;
    for (const Placement &p : placements)
        named.insert(p.name);
    QStringList visited;
    QWidget *widget = control("Button1");
    // The chain is a ring without an end. The walk stops once as many stops are found as expected,
    // and the bound of 200 ends it if they never are, so that the comparison fails instead of the
    // test hanging.
    for (int step = 0; step < 200 && visited.size() < expected.size(); ++step) {
        QString name = widget->objectName();
        if (name.startsWith("choix"))
            name = name.left(6); // a radio item stands for its group
        // The TabFocus bit is also set in StrongFocus and WheelFocus, so a test for equality would
        // miss fields that Tab does reach.
        const bool stop = (widget->focusPolicy() & Qt::TabFocus) != 0;
        // Only neighbours are merged: choix1_0 and choix1_1 both become "choix1" and count once,
        // while a group visited in two separate stretches would appear twice and fail the
        // comparison.
        if (stop && named.contains(name) && (visited.isEmpty() || visited.last() != name))
            visited.append(name);
        widget = widget->nextInFocusChain();
    }
    QCOMPARE(visited, expected);
}

// ---------------------------------------------------------------------------
// Start and "Nouveau système"

void WindowTest::startState()
{
    // A script is given although no system is asked for, so that consumed() can show below that
    // opening the window draws nothing.
    STEP(openWindow(systemA));
    QCOMPARE(fm().windowTitle(), QStringLiteral("Trevane"));
    QCOMPARE(fm().objectName(), QStringLiteral("fm"));
    QVERIFY(fm().windowState() & Qt::WindowMaximized);
    // The window is maximized, so its present size depends on the screen; normalGeometry() is the
    // size it would return to and is the same everywhere.
    QCOMPARE(fm().normalGeometry().size(), QSize(778, 377));
    QVERIFY(!fm().windowIcon().isNull());
    QCOMPARE(fm().windowIcon().availableSizes().value(0), QSize(32, 32));
    QCOMPARE(fm().font().pixelSize(), 16);
    QCOMPARE(fm().palette().color(QPalette::Window), fm().palette().color(QPalette::Button));

    QCOMPARE(visibleControls(), alwaysShown);
    // Where the hidden button stands before any exercise. The first system moves it to x = 384 on
    // the same height, and a later one brings it back there, not here.
    QCOMPARE(control("Button5")->pos(), QPoint(312, 192));
    QCOMPARE(control<QLabel>("Label1")->text(), QStringLiteral("*"));
    // One blank at start, unlike the empty text that newSystem and reset expect once a system has
    // been drawn.
    QCOMPARE(control<QLineEdit>("fe2")->text(), QStringLiteral(" "));
    QVERIFY(control<QLineEdit>("Edit3")->isReadOnly());
    QCOMPARE(control<QPushButton>("Button1")->text(), QStringLiteral("Nouveau système"));
    QCOMPARE(control<QPushButton>("Button12")->text(), QStringLiteral("Quitter"));
    QCOMPARE(control<QGroupBox>("GroupBox1")->title(), QStringLiteral("Calculette"));
    QCOMPARE(random().consumed(), std::size_t{0});
    QVERIFY(takeMessages().isEmpty());
}

void WindowTest::newSystem()
{
    STEP(openWindow(systemA));
    click("Button1");
    QCOMPARE(takeMessages(), QStringList());
    // A system costs six draws, the four coefficients and the two values of the solution; the
    // scripts of two systems can therefore be joined and used one after the other.
    QCOMPARE(random().consumed(), std::size_t{6});
    QCOMPARE(visibleControls(), alwaysShown + systemPanel);
    QCOMPARE(control<QLabel>("eq1")->text(), QStringLiteral("3x-y=7"));
    QCOMPARE(control<QLabel>("eq2")->text(), QStringLiteral("2x+5y=16"));
    // The caption is set anew with each system, so the label has to be measured again; a label
    // left at its old size would cut the equation off.
    QCOMPARE(control<QLabel>("eq1")->size(), control<QLabel>("eq1")->sizeHint());
    QCOMPARE(control<QLabel>("acco1")->height(), 61);
    QCOMPARE(control<QLabel>("L1")->text(), QStringLiteral("J'exprime :"));

    auto *choix1 = control("choix1");
    QVERIFY(choix1->isEnabled());
    QCOMPARE(control<QRadioButton>("choix1_0")->text(), QStringLiteral("x en fonction de y"));
    QCOMPARE(control<QRadioButton>("choix1_1")->text(), QStringLiteral("y en fonction de x"));
    QVERIFY(!control<QRadioButton>("choix1_0")->isChecked());
    QVERIFY(!control<QRadioButton>("choix1_1")->isChecked());
    QCOMPARE(control("Button5")->pos(), QPoint(384, 192));
    QCOMPARE(control<QLineEdit>("fe2")->text(), QString());
    // The right-hand sides follow from the solution (3;2): 3*3-2 = 7 and 2*3+5*2 = 16.
    QCOMPARE(fm().exercise().c1, 7);
    QCOMPARE(fm().exercise().c2, 16);
}

void WindowTest::reset_data()
{
    // Three lines leave the exercise open on fe5; eight reach the conclusion, where the button has
    // moved to another column and the pair still has to be checked.
    QTest::addColumn<int>("linesPassed");
    QTest::newRow("in the middle of the lines") << 3;
    QTest::newRow("after Bravo") << 8;
}

void WindowTest::reset()
{
    QFETCH(int, linesPassed);
    // The scripts follow one another: reaching the substitution line uses up system A, and the
    // click on Button1 further down draws system B.
    STEP(openWindow(systemA + systemB));
    STEP(reachSubstitutionLine(yFromFirst));
    for (int index = 0; index < linesPassed; ++index)
        submit(yFromFirst.lines[index]);
    QCOMPARE(takeMessages(), QStringList());
    if (linesPassed == 8) {
        write("couple", "(3;2)");
        click("Button5");
        QCOMPARE(takeMessages(), QStringList{"Bravo !"});
        // The conclusion's place, away from the column of the lines; the position checked after
        // the new system shows that both coordinates are set back.
        QCOMPARE(control("Button5")->pos(), QPoint(736, 424));
    } else {
        // Typed but not checked, so the new system is asked for with a line half done.
        write("fe5", "12");
    }
    // The calculator is no part of the exercise: this text has to outlive the new system.
    write("Edit1", "40");

    click("Button1");
    QCOMPARE(takeMessages(), QStringList());
    QCOMPARE(visibleControls(), alwaysShown + systemPanel);
    QCOMPARE(control<QLabel>("eq1")->text(), QStringLiteral("4x+3y=9"));
    QCOMPARE(control("Button5")->pos(), QPoint(384, 192));
    QCOMPARE(control<QLineEdit>("fe2")->text(), QString());
    QVERIFY(control("choix1")->isEnabled());
    QVERIFY(control("choix2")->isEnabled());
    for (const char *item : {"choix1_0", "choix1_1", "choix2_0", "choix2_1"})
        QVERIFY2(!control<QRadioButton>(item)->isChecked(), item);
    // Hidden fields other than fe2 and the calculator keep their texts.
    QCOMPARE(control<QLineEdit>("fe1")->text(),
             QString::fromUtf8(yFromFirst.lines.front().entries.front().text));
    QCOMPARE(control<QLineEdit>("Edit1")->text(), QStringLiteral("40"));

    // The new exercise opens its lines empty, the button back on the first line.
    choose("choix1", 0);
    // System B is 4x+3y=9 and x+2y=1. The x of the second equation has the coefficient 1, so both
    // choices are accepted, and x=1-2y goes into the first equation, as L3 says below.
    choose("choix2", 1);
    QCOMPARE(control<QLineEdit>("rep")->text(), QString());
    write("rep", "x=1-2y");
    click("Button4");
    QCOMPARE(takeMessages(), QStringList());
    QCOMPARE(control<QLineEdit>("fe1")->text(), QString());
    QVERIFY(control("Button5")->isVisible());
    QCOMPARE(control("Button5")->pos(), QPoint(384, 192));
    QCOMPARE(control<QLabel>("L3")->text(),
             QStringLiteral("Dans la première équation, je remplace x par l'expression obtenue :"));
    // Shown during the first exercise, fe2 must be hidden again until the first line of this one
    // is passed.
    QVERIFY(!control("fe2")->isVisible());
}

// ---------------------------------------------------------------------------
// Choosing the substitution

void WindowTest::choosing()
{
    STEP(openWindow(systemA));
    click("Button1");

    // Neither 3 nor 2 is 1 or -1, so expressing x would bring in fractions with either equation.
    // The refused item stays checked, but the exercise does not record the choice and the next
    // step stays hidden.
    choose("choix1", 0); // a1 = 3, a2 = 2: refused
    QCOMPARE(takeMessages(), QStringList{unwiseChoice});
    QVERIFY(control<QRadioButton>("choix1_0")->isChecked());
    QVERIFY(!control("choix2")->isVisible());
    QVERIFY(!control("L2")->isVisible());
    QCOMPARE(fm().exercise().isoy, false);

    choose("choix1", 0); // the same item again says nothing
    QCOMPARE(takeMessages(), QStringList());

    // One suitable coefficient is enough at this step: b1 = -1 lets y pass although b2 = 5. Which
    // equation to use is the question choix2 then asks.
    choose("choix1", 1); // b1 = -1: accepted
    QCOMPARE(takeMessages(), QStringList());
    QVERIFY(control("L2")->isVisible());
    QVERIFY(control("choix2")->isVisible());
    // The accepted choice is locked, so the pupil cannot change the unknown while the next step
    // depends on it.
    QVERIFY(!control("choix1")->isEnabled());
    QVERIFY(control<QRadioButton>("choix1_1")->isChecked());
    QCOMPARE(fm().exercise().isoy, true);
    QCOMPARE(control<QLabel>("L2")->text(), QStringLiteral("à l'aide de la"));

    choose("choix1", 0); // disabled: takes nothing
    QCOMPARE(takeMessages(), QStringList());
    QVERIFY(control<QRadioButton>("choix1_1")->isChecked());

    choose("choix2", 1); // b2 = 5: refused
    QCOMPARE(takeMessages(), QStringList{unwiseChoice});
    QVERIFY(control<QRadioButton>("choix2_1")->isChecked());
    QVERIFY(!control("rep")->isVisible());
    // As with choix1, clicking the item already checked is no new choice, so the refusal is not
    // repeated.
    choose("choix2", 1);
    QCOMPARE(takeMessages(), QStringList());

    choose("choix2", 0); // b1 = -1: accepted
    QCOMPARE(takeMessages(), QStringList());
    QVERIFY(!control("choix2")->isEnabled());
    for (const char *name : {"que", "rep", "Button4"})
        QVERIFY2(control(name)->isVisible(), name);
    QCOMPARE(control<QLineEdit>("rep")->text(), QString());
    QCOMPARE(fm().focusWidget(), control("rep"));
    QVERIFY(!control("Button5")->isVisible());
}

void WindowTest::wrongExpression_data()
{
    QTest::addColumn<QString>("expression");
    // The expected text is "y=-7+3x", the constant first and without blanks. Each row is the same
    // expression to a reader, and each is refused, since the check compares texts and does no
    // algebra.
    QTest::newRow("blanks") << "y = -7+3x";
    QTest::newRow("terms swapped") << "y=3x-7";
    QTest::newRow("capital letter") << "Y=-7+3x";
    QTest::newRow("trailing blank") << "y=-7+3x ";
}

void WindowTest::wrongExpression()
{
    QFETCH(QString, expression);
    STEP(openWindow(systemA));
    click("Button1");
    choose("choix1", 1);
    choose("choix2", 0);
    write("rep", expression);
    click("Button4");
    QCOMPARE(takeMessages(), QStringList{wrongExpressionMessage});
    // A refused text stays in the field for the pupil to correct, and the lines below stay closed.
    QCOMPARE(control<QLineEdit>("rep")->text(), expression);
    QVERIFY(control("Button4")->isVisible());
    QVERIFY(!control("fe1")->isVisible());
    QVERIFY(!control("Button5")->isVisible());

    write("rep", "y=-7+3x");
    click("Button4");
    QCOMPARE(takeMessages(), QStringList());
    for (const char *name : {"rep", "L3", "fe1", "Button5"})
        QVERIFY2(control(name)->isVisible(), name);
    QVERIFY(!control("que")->isVisible());
    QVERIFY(!control("Button4")->isVisible());
    // rep stays on screen after it is accepted, and its text is read again later, at the
    // back-substitution line.
    QCOMPARE(control<QLineEdit>("rep")->text(), QStringLiteral("y=-7+3x"));
    QCOMPARE(control<QLabel>("L3")->text(),
             QStringLiteral("Dans la seconde équation, je remplace y par l'expression obtenue :"));
    QCOMPARE(fm().focusWidget(), control("fe1"));
}

// ---------------------------------------------------------------------------
// Solving lines

void WindowTest::fullRun_data()
{
    QTest::addColumn<const WorkedExercise *>("exercise");
    QTest::addColumn<Captions>("captions");
    QTest::addColumn<bool>("divisionShown");

    // With x = 3, inc6 shows the value as "3" beside the multiplication sign in croix; the other
    // exercise has the value -1, which inc6 shows in brackets.
    QTest::newRow(yFromFirst.name)
        << &yFromFirst
        << Captions{{"L3", "Dans la seconde équation, je remplace y par l'expression obtenue :"},
                    {"inc1", " x="}, {"inc2", " x="}, {"inc3", " x="}, {"inc4", " x="},
                    {"inc5", " y="}, {"croix", "x"}, {"inc6", "3"}, {"inc7", " y="},
                    {"L4", "Je calcule y en remplaçant x par sa valeur dans l'expression "
                           "élaborée au début :"},
                    {"conclusion", "Le système a pour solution le couple :"}}
        << true;

    // This run needs no division line, so inc3 is left out of the captions and has to stay hidden
    // along with fe7.
    QTest::newRow(xFromSecond.name)
        << &xFromSecond
        << Captions{{"L3", "Dans la première équation, je remplace x par l'expression obtenue :"},
                    {"inc1", " y="}, {"inc2", " y="}, {"inc4", " y="}, {"inc5", " x="},
                    {"inc6", "(-1)"}, {"inc7", " x="},
                    {"L4", "Je calcule x en remplaçant y par sa valeur dans l'expression "
                           "élaborée au début :"}}
        << false;
}

void WindowTest::fullRun()
{
    QFETCH(const WorkedExercise *, exercise);
    // The alias is needed: the comma inside QPair<QString, QString> would be taken by the macro as
    // the start of another argument.
    QFETCH(Captions, captions);
    QFETCH(bool, divisionShown);
    // The conclusion is checked below, with its wrong forms.
    const Lines lines(exercise->lines.begin(), exercise->lines.end() - 1);
    const QString pair = QString::fromUtf8(exercise->lines.back().entries.front().text);

    STEP(openWindow(exercise->script));
    STEP(reachSubstitutionLine(*exercise));
    QCOMPARE(control("Button5")->x(), 384);
    STEP(submitLines(lines));

    // After the last value line the button leaves the column at x = 384 and goes to the
    // conclusion; its height, 424, is what marker() gives there.
    QCOMPARE(control("Button5")->pos(), QPoint(736, 424));
    QVERIFY(control("couple")->isVisible());
    QCOMPARE(fm().focusWidget(), control("couple"));
    for (const auto &[name, caption] : captions) {
        QCOMPARE(control<QLabel>(name)->text(), caption);
        QVERIFY2(control(name)->isVisible(), qPrintable(name));
    }
    // fe7 and inc3 belong to the same line, so they are shown or hidden together.
    QCOMPARE(control("fe7")->isVisible(), divisionShown);
    QCOMPARE(control("inc3")->isVisible(), divisionShown);
    // Every line passed stays on screen.
    for (const WorkedLine &line : lines)
        for (const WorkedEntry &entry : line.entries)
            QVERIFY2(control(entry.field)->isVisible(), entry.field);

    const QString conclusionMessage =
        QStringLiteral("Votre conclusion n'est pas correctement présentée");
    // For the pair (3;2) the three wrong forms are " (3;2)", "(3; 2)" and "(3;2) ": the right
    // values with one blank before, inside or after. The copy is needed because replace() changes
    // the string it is called on.
    const QString blankInside = QString(pair).replace(";", "; ");
    for (const QString &wrong : {QStringLiteral(" ") + pair, blankInside, pair + " "}) {
        write("couple", wrong);
        click("Button5");
        QCOMPARE(takeMessages(), QStringList{conclusionMessage});
    }
    write("couple", pair);
    // Success does not close the line: the second click checks the pair again and answers again,
    // and a wrong pair typed afterwards is still refused.
    click("Button5");
    click("Button5");
    QCOMPARE(takeMessages(), (QStringList{"Bravo !", "Bravo !"}));
    QCOMPARE(marker(), 424);
    write("couple", "(0;0)");
    click("Button5");
    QCOMPARE(takeMessages(), QStringList{conclusionMessage});
    // Refusals and congratulations are ordinary messages; the Error kind would mean that something
    // in the run had failed.
    QVERIFY(messageKinds().count(Tfm::MessageKind::Error) == 0);
}

// The substitution, expansion and collection lines lose the final period of
// their messages only when x is expressed from the first equation.
void WindowTest::messageEndings_data()
{
    QTest::addColumn<std::vector<int>>("script");
    QTest::addColumn<int>("unknown");
    QTest::addColumn<int>("equation");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QStringList>("entries"); // fe1, fe2, fe3, fe4
    QTest::addColumn<QString>("period");

    // x+2y=4 and 3x-y=5; 2x+y=5 and -x+3y=1; both solved by (2;1).
    const std::vector<int> first = systemScript(1, 2, 3, -1, 2, 1);
    const std::vector<int> second = systemScript(2, 1, -1, 3, 2, 1);
    // x=4-2y put into 3x-y=5 gives 3(4-2y)-y=5, then 12-6y-y=5; collecting gives -7 for y, and
    // moving the 12 across gives 5-12. The other rows are built in the same way.
    QTest::newRow("x from the first equation")
        << first << 0 << 0 << "x=4-2y" << QStringList{"3(4-2y)-y=5", "12-6y-y=5", "-7", "5-12"}
        << "";
    QTest::newRow("y from the first equation")
        << second << 1 << 0 << "y=5-2x" << QStringList{"-x+3(5-2x)=1", "-x+15-6x=1", "-7", "1-15"}
        << ".";
    QTest::newRow("x from the second equation")
        << second << 0 << 1 << "x=-1+3y" << QStringList{"2(-1+3y)+y=5", "-2+6y+y=5", "7", "5+2"}
        << ".";
    QTest::newRow("y from the second equation")
        << first << 1 << 1 << "y=-5+3x" << QStringList{"x+2(-5+3x)=4", "x-10+6x=4", "7", "4+10"}
        << ".";
}

void WindowTest::messageEndings()
{
    QFETCH(std::vector<int>, script);
    QFETCH(int, unknown);
    QFETCH(int, equation);
    QFETCH(QString, expression);
    QFETCH(QStringList, entries);
    QFETCH(QString, period);

    STEP(openWindow(script));
    STEP(reachSubstitutionLine(unknown, equation, expression));
    // Kept in named variables because the lines below hold bare pointers into these arrays; a
    // temporary would be gone before submitLines reads it.
    const QByteArray equationMessage = ("L'équation n'est pas correcte" + period).toUtf8();
    const QByteArray equalityMessage = ("L'égalité n'est pas correcte" + period).toUtf8();
    const QByteArray substituted = entries[0].toUtf8();
    const QByteArray expanded = entries[1].toUtf8();
    STEP(submitLines({
        {{{"fe1", substituted.constData()}}, equationMessage.constData(), 240},
        {{{"fe2", expanded.constData()}}, equationMessage.constData(), 288},
    }));

    // The collection line: the same message whichever field is wrong.
    write("fe3", entries[2]);
    // First the coefficient is right and the operation wrong, for example "5-120" in place of
    // "5-12"; then the other way round. Both must give the one message, so it does not tell which
    // field is at fault.
    write("fe4", entries[3] + "0");
    click("Button5");
    write("fe3", "0");
    write("fe4", entries[3]);
    click("Button5");
    QCOMPARE(takeMessages(), (QStringList{QString::fromUtf8(equalityMessage),
                                          QString::fromUtf8(equalityMessage)}));
    write("fe3", entries[2]);
    click("Button5");
    QCOMPARE(takeMessages(), QStringList());
    // Each line passed so far has moved the marker down by 48: from 192 to 240, 288 and now 336.
    QCOMPARE(marker(), 336);
}

void WindowTest::repChangesTheStem()
{
    STEP(openWindow(systemA));
    STEP(reachSubstitutionLine(yFromFirst));
    // Up to the back-substitution line.
    STEP(submitLines(Lines(yFromFirst.lines.begin(), yFromFirst.lines.begin() + 6)));
    // rep stays editable; its text at the moment of the check gives the stem.
    write("rep", "y=-8+3x");
    // The stem is the text of rep without "y=" and without the final x. For "y=-8+3x" that is
    // "-8+3", so the entry that suited the old text, "-7+3", is now refused.
    write("fe9", "-7+3");
    click("Button5");
    QCOMPARE(takeMessages(), QStringList{"L'expression n'est pas correcte."});
    QCOMPARE(marker(), 552);
    write("fe9", "-8+3");
    click("Button5");
    QCOMPARE(takeMessages(), QStringList());
    QCOMPARE(marker(), 600);
}

void WindowTest::passedLineChangesNothing()
{
    STEP(openWindow(systemA));
    STEP(reachSubstitutionLine(yFromFirst));
    STEP(submitLines(Lines(yFromFirst.lines.begin(), yFromFirst.lines.begin() + 2)));
    // Both lines are already passed, with the marker on 288. The collection line is checked from
    // its own two fields: 2x-35+15x=16 gives 17 and 16+35, whatever now stands in fe1 and fe2.
    write("fe1", "faux");
    write("fe2", "faux");
    write("fe3", "17");
    write("fe4", "16+35");
    click("Button5");
    QCOMPARE(takeMessages(), QStringList());
    QCOMPARE(marker(), 336);
    QCOMPARE(control<QLineEdit>("fe2")->text(), QStringLiteral("faux"));
}

void WindowTest::unknownMarkerDoesNothing()
{
    STEP(openWindow(systemA));
    STEP(reachSubstitutionLine(yFromFirst));
    auto *button = control<QPushButton>("Button5");
    // The button's height tells the window which line to check, and 500 belongs to none. The right
    // answer is typed into fe1 all the same, so that only the height can explain why nothing
    // happens.
    button->move(384, 500);
    write("fe1", QString::fromUtf8(yFromFirst.lines.front().entries.front().text));
    click("Button5");
    QCOMPARE(takeMessages(), QStringList());
    QCOMPARE(button->pos(), QPoint(384, 500));
    QVERIFY(!control("fe2")->isVisible());
}

// Without a sink, messages are real modal boxes titled "Trevane".
void WindowTest::realMessageBoxes()
{
    STEP(openWindow(systemA));
    fm().setMessageSink({});
    click("Button1");

    // Copied out while the box is open, for checking after it has closed. The button pointers are
    // only counted later and must not be followed then.
    struct Seen {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QList<QAbstractButton *> buttons;
        QMessageBox::StandardButton standard = QMessageBox::NoButton;
    } seen;
    // Has to be called before the action that opens the box. The box runs an event loop of its own
    // and holds up the caller, so only a timer already waiting can read it and close it; armed
    // afterwards, it would never be reached.
    auto closeNextBox = [&seen] {
        QTimer::singleShot(0, qApp, [&seen] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // With no box open nothing is recorded, and the comparisons that follow fail on the
            // empty values.
            if (!box)
                return;
            seen = {box->windowTitle(), box->text(), box->icon(), box->buttons(),
                    box->standardButton(box->buttons().value(0))};
            box->accept();
        });
    };

    closeNextBox();
    choose("choix1", 0);
    QCOMPARE(seen.title, QStringLiteral("Trevane"));
    QCOMPARE(seen.text, unwiseChoice);
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons.size(), 1);
    QCOMPARE(seen.standard, QMessageBox::Ok);

    // Cleared so that a second box that never appears cannot pass on what the first one left.
    seen = {};
    closeNextBox();
    fm().showError(QStringLiteral("Division par zéro"));
    QCOMPARE(seen.title, QStringLiteral("Trevane"));
    // showError() adds the final period itself, so callers give the text without one.
    QCOMPARE(seen.text, QStringLiteral("Division par zéro."));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons.size(), 1);
}

// The window's font stands for the application's while its controls are
// made; the application's follows the desktop's again afterwards: a change
// of the desktop's theme brings its font to the message boxes.
void WindowTest::desktopFontReachesMessageBoxes()
{
    STEP(openWindow(systemA));
    const QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QCOMPARE(QGuiApplication::font(), desktop);
    // The window has to differ from the desktop's font, or the last check of this test could not
    // tell the two apart.
    QVERIFY(fm().font() != desktop);
    // The font of a desktop before its change, left as the application's.
    QFont before(QStringLiteral("Liberation Serif"));
    before.setPixelSize(30);
    QGuiApplication::setFont(before);
    // Set before the checks that follow, since a failing one returns at once and would leave the
    // 30-pixel font to the tests after this one.
    const auto restore = qScopeGuard([&desktop] { QGuiApplication::setFont(desktop); });
    QVERIFY(QGuiApplication::font() != desktop);

    QEvent themeChange(QEvent::ThemeChange);
    // Sent straight to the native window, as the platform does on a change of theme, and handled
    // before the call returns, so the font can be checked on the next line.
    QCoreApplication::sendEvent(fm().windowHandle(), &themeChange);
    QCOMPARE(QGuiApplication::font(), desktop);
    QMessageBox box(QMessageBox::Information, QStringLiteral("Trevane"), QStringLiteral("Bravo !"));
    // The box is built after the change and without a parent, so it takes the application's font,
    // not the window's.
    QCOMPARE(box.font(), desktop);
    // The window keeps its own.
    QCOMPARE(fm().font().pixelSize(), 16);
}

// The pictures the first paint needs are read as the PNGs they are, not
// through every image plugin: the same pictures, and the group box's frame
// where Fusion looks for it.
void WindowTest::picturesReadWithoutThePlugins()
{
    STEP(openWindow(systemA));
    const QString frameFile = QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
    const QPixmap frame = trevane::prepareGroupBoxFrame();
    QVERIFY(!frame.isNull());
    // What Fusion does to draw the frame finds this one, not a pixmap of its own.
    QCOMPARE(QPixmap(frameFile).cacheKey(), frame.cacheKey());
    // QImage reads the file afresh, past the pixmap cache; passing it through QPixmap gives both
    // sides the same pixel format before they are compared.
    QCOMPARE(frame.toImage(), QPixmap::fromImage(QImage(frameFile)).toImage());
    for (const char *icon : {":/icons/trevane-16.png", ":/icons/trevane-256.png"}) {
        const QString file = QString::fromLatin1(icon);
        const QImage read = trevane::pngPixmap(file).toImage();
        QVERIFY2(!read.isNull(), icon);
        QCOMPARE(read, QPixmap(file).toImage());
    }
}

void WindowTest::quitCloses()
{
    STEP(openWindow(systemA));
    click("Button1");
    // Leaves an exercise half done, so the test also shows that quitting then asks for no
    // confirmation.
    choose("choix1", 1);
    click("Button12");
    QVERIFY(!fm().isVisible());
    QCOMPARE(takeMessages(), QStringList());
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
