// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as assistive tools read it: the accessibility tree walked from
// the window, at start and in the middle of an exercise.
#include "accessibility.h"
#include "form_layout.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>


namespace {

using trevane::test::placements;
using trevane::test::systemA;
using trevane::test::systemB;
using Texts = QMap<QString, QString>;

// Where both maps hold a key, the text from second wins. first is a copy, so a map such as
// alwaysThere can be extended and still be used unchanged for another row.
Texts operator+(Texts first, const Texts &second)
{
    first.insert(second);
    return first;
}

// What a tool should announce for each kind of control.
QAccessible::Role expectedRole(const QWidget *widget)
{
    // QPushButton and QRadioButton share the base QAbstractButton, so each is cast to its own
    // class; a cast to the base would give both the same role.
    if (qobject_cast<const QPushButton *>(widget))
        return QAccessible::Button;
    if (qobject_cast<const QLineEdit *>(widget))
        return QAccessible::EditableText;
    if (qobject_cast<const QLabel *>(widget))
        return QAccessible::StaticText;
    if (qobject_cast<const QRadioButton *>(widget))
        return QAccessible::RadioButton;
    if (qobject_cast<const QGroupBox *>(widget))
        return QAccessible::Grouping;
    // A kind of control not listed above ends here, and the role comparison in tree() then fails
    // unless its interface reports no role either.
    return QAccessible::NoRole;
}

// Every interface under the given one, whatever its depth.
void collect(QAccessibleInterface *interface, QList<QAccessibleInterface *> &found, int depth = 0)
{
    // The root is at depth 0, so twenty levels (0 to 19) pass. A tree that loops back on itself
    // becomes a failure here instead of endless recursion.
    QVERIFY2(depth < 20, "the accessibility tree does not end");
    // The parent goes in before its children, so found lists the tree from the top down.
    found.append(interface);
    for (int index = 0; index < interface->childCount(); ++index) {
        QAccessibleInterface *child = interface->child(index);
        QVERIFY(child);
        collect(child, found, depth + 1);
        // A failed QVERIFY leaves only the call it stands in. Without this test the callers
        // further up would go on walking the remaining children.
        if (QTest::currentTestFailed())
            return;
    }
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// test of the same name. The fixture is a private base, so its helpers don't become part of the
// test's interface.
class AccessibilityTest : public QObject, private trevane::test::WindowFixture {
    Q_OBJECT
private slots:
    void cleanup();

    void spokenEquation_data();
    void spokenEquation();
    void tree_data();
    void tree();
    void equationsFollowTheSystem();
    void radioActionClicksOnceTheCallReturned();
    void fieldsCarryTheirContext();
    void scrollAreaChildrenStayInRange();

private:
    // The form's controls and the radio items, by name.
    QList<QWidget *> controls() const;
    QAccessibleInterface *interfaceOf(const QString &name) const;
};

void AccessibilityTest::cleanup()
{
    // This runs after each row, failed or not, so every row opens its own window and starts with
    // no messages left over. Tests that never open a window pass through it too: the fixture's
    // pointers are then null and resetting them does nothing.
    closeWindow();
}

QList<QWidget *> AccessibilityTest::controls() const
{
    QList<QWidget *> all;
    for (const auto &placement : placements) {
        all.append(control(placement.name));
        // The radio items are appended right behind their group. findChildren returns its own
        // list, so all can grow inside the loop without disturbing the iteration.
        for (auto *item : all.last()->findChildren<QRadioButton *>())
            all.append(item);
    }
    return all;
}

QAccessibleInterface *AccessibilityTest::interfaceOf(const QString &name) const
{
    // Qt keeps and owns the interface, so callers must not delete it. They also use the result
    // without a null test, so name must be that of an existing control that has an interface.
    return QAccessible::queryAccessibleInterface(control(name));
}

// ---------------------------------------------------------------------------

void AccessibilityTest::spokenEquation_data()
{
    QTest::addColumn<QString>("equation");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("plain") << "2x+y=4" << "2 x plus y égale 4";
    QTest::newRow("negative everywhere") << "-5x+3y=-21" << "moins 5 x plus 3 y égale moins 21";
    QTest::newRow("unit coefficients and zero") << "x-y=0" << "x moins y égale 0";
    // A coefficient of 1 is left unspoken but its sign is kept: "-x" becomes "moins x", not "moins
    // 1 x".
    QTest::newRow("leading minus one") << "-x+3y=1" << "moins x plus 3 y égale 1";
    QTest::newRow("several digits") << "12x-10y=-100" << "12 x moins 10 y égale moins 100";
    QTest::newRow("the blank caption before a system") << " " << "";
    QTest::newRow("nothing") << "" << "";
}

void AccessibilityTest::spokenEquation()
{
    QFETCH(QString, equation);
    QFETCH(QString, spoken);
    QCOMPARE(trevane::spokenEquation(equation), spoken);
}

// stage 0: at start; 1: a new system and the unknown chosen; 2: both choices
// made and the expression accepted, the substitution line open.
void AccessibilityTest::tree_data()
{
    QTest::addColumn<int>("stage");
    QTest::addColumn<Texts>("names");
    QTest::addColumn<Texts>("descriptions");

    // These names are expected at all three stages, since the later rows are built on this map.
    // Each key must be a visible control, because tree() checks visibility before it reads the
    // name.
    const Texts alwaysThere{{"Button1", "Nouveau système"}, {"Button12", "Quitter"},
                            {"GroupBox1", "Calculette"},    {"Edit1", "Premier nombre"},
                            {"Edit2", "Second nombre"},     {"Edit3", "Résultat"},
                            {"Button7", "égale"},           {"Button10", "fois"},
                            {"Button11", "divisé par"},     {"Label1", "aucune opération"}};
    const Texts choice = alwaysThere + Texts{
        {"eq1", "3 x moins y égale 7"},    {"eq2", "2 x plus 5 y égale 16"},
        {"L1", "J'exprime :"},             {"choix1", "J'exprime :"},
        {"choix1_0", "x en fonction de y"}, {"choix1_1", "y en fonction de x"},
        {"choix2", "à l'aide de la"},      {"choix2_0", "première équation."},
        {"choix2_1", "seconde équation."}};
    // An empty description is an expectation too: it demands that the control has nothing to read
    // out as a hint.
    QTest::newRow("at start") << 0 << alwaysThere << Texts{{"Edit1", ""}};
    QTest::newRow("after the choice of the unknown") << 1 << choice << Texts{};
    QTest::newRow("on the substitution line")
        << 2
        << choice + Texts{
               {"rep", "Expression obtenue"},
               {"fe1", "Ligne de substitution"},
               {"L3", "Dans la seconde équation, je remplace y par l'expression obtenue :"},
               {"Button5", "valider"}}
        << Texts{{"rep", "Ecrivez bien le terme constant juste après le signe ="},
                 {"fe1", "Ecrivez bien l'expression entre parenthèses sans utilisez le signe "
                         "\"x\""},
                 {"Edit3", ""}};
}

void AccessibilityTest::tree()
{
    QFETCH(int, stage);
    QFETCH(Texts, names);
    QFETCH(Texts, descriptions);

    STEP(openWindow(systemA));
    // The stages add up: stage 2 runs this block and the next. With system A, item 1 chooses y,
    // and item 0 of choix2 then chooses the first equation, 3x-y=7, which gives y=-7+3x.
    if (stage >= 1) {
        click("Button1");
        choose("choix1", 1);
    }
    if (stage >= 2) {
        choose("choix2", 0);
        QTest::keyClicks(control("rep"), "y=-7+3x");
        click("Button4");
    }
    // An empty list shows that each choice and the expression were accepted. A refusal is reported
    // here rather than later as a missing control.
    QCOMPARE(takeMessages(), QStringList());

    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&fm());
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Trevane"));
    QList<QAccessibleInterface *> all;
    STEP(collect(window, all));

    QSet<QString> reached;
    for (QAccessibleInterface *interface : all) {
        // Interfaces that stand for no widget give null here and are skipped.
        auto *widget = qobject_cast<QWidget *>(interface->object());
        if (widget && !interface->state().invisible)
            reached.insert(widget->objectName());
    }

    for (QWidget *widget : controls()) {
        const QString name = widget->objectName();
        // The check goes both ways: a hidden control must be absent from the tree, a visible one
        // must be present. isVisible() is also false when a parent is hidden.
        if (!widget->isVisible()) {
            QVERIFY2(!reached.contains(name), qPrintable(name + " is hidden but read"));
            continue;
        }
        QVERIFY2(reached.contains(name), qPrintable(name + " is not in the tree"));
        QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(widget);
        QVERIFY2(!interface->text(QAccessible::Name).isEmpty(), qPrintable(name));
        QCOMPARE(interface->role(), expectedRole(widget));
        // The state flag is a bit-field, so it is converted to bool for QCOMPARE, which compares
        // two values of one type.
        QCOMPARE(bool(interface->state().disabled), !widget->isEnabled());
        // An entry field's hint, where it has one, is its description.
        if (qobject_cast<QLineEdit *>(widget) && !widget->toolTip().isEmpty())
            QCOMPARE(interface->text(QAccessible::Description), widget->toolTip());
    }
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        QVERIFY2(control(it.key())->isVisible(), qPrintable(it.key()));
        QCOMPARE(interfaceOf(it.key())->text(QAccessible::Name), it.value());
    }
    for (auto it = descriptions.cbegin(); it != descriptions.cend(); ++it)
        QCOMPARE(interfaceOf(it.key())->text(QAccessible::Description), it.value());

    if (stage == 1) {
        // Once the unknown is accepted the group is locked, but it must still tell which item was
        // chosen: item 1, y.
        QVERIFY(interfaceOf("choix1")->state().disabled);
        QVERIFY(interfaceOf("choix1_1")->state().checked);
        QVERIFY(!interfaceOf("choix1_0")->state().checked);
    }
}

// The equations are read as they stand now, not as first drawn.
void AccessibilityTest::equationsFollowTheSystem()
{
    using trevane::test::operator+;
    // The joined script serves the first click on Button1 with system A and the second with system
    // B.
    STEP(openWindow(systemA + systemB));
    click("Button1");
    // The name is read once before the system changes, so a name stored at the first reading would
    // show up in the comparisons below.
    QCOMPARE(interfaceOf("eq1")->text(QAccessible::Name), QStringLiteral("3 x moins y égale 7"));
    click("Button1");
    QCOMPARE(control<QLabel>("eq1")->text(), QStringLiteral("4x+3y=9"));
    QCOMPARE(interfaceOf("eq1")->text(QAccessible::Name), QStringLiteral("4 x plus 3 y égale 9"));
    QCOMPARE(interfaceOf("eq2")->text(QAccessible::Name), QStringLiteral("x plus 2 y égale 1"));
    // Other labels are read as written.
    QCOMPARE(interfaceOf("L1")->text(QAccessible::Name), QStringLiteral("J'exprime :"));
}

// A tool's toggle returns at once; the click, and a refusal's message, come
// after, exactly once, as for a mouse click.
void AccessibilityTest::radioActionClicksOnceTheCallReturned()
{
    STEP(openWindow(systemA));
    click("Button1");
    // Item 0 is x. In system A its coefficients are 3 and 2, while y has -1 in the first equation,
    // so the choice of x is refused.
    QAccessibleActionInterface *refused = interfaceOf("choix1_0")->actionInterface();
    QVERIFY(refused);
    QVERIFY(refused->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    refused->doAction(QAccessibleActionInterface::toggleAction());
    // Still empty straight after doAction: the click has not run inside the call. The next line
    // lets the event loop run until the message arrives.
    QCOMPARE(messages(), QStringList());
    QTRY_COMPARE(messages(), QStringList{"Ce n'est pas un choix judicieux. Regardez bien les "
                                        "coefficients."});
    QVERIFY(interfaceOf("choix1_0")->state().checked);
    QVERIFY(!control("choix2")->isVisible());

    interfaceOf("choix1_1")->actionInterface()->doAction(
        QAccessibleActionInterface::toggleAction());
    QTRY_VERIFY(control("choix2")->isVisible());
    QVERIFY(interfaceOf("choix1")->state().disabled);
    // The messages were never taken, so this counts the whole test: one for the refusal, none for
    // the accepted choice.
    QCOMPARE(messages().size(), 1);
}

// The system reaches the first choice; each field names the unknown of its line.
void AccessibilityTest::fieldsCarryTheirContext()
{
    STEP(openWindow(systemB));
    click("Button1");
    QCOMPARE(interfaceOf("choix1_0")->text(QAccessible::Description),
             QStringLiteral("Système : 4 x plus 3 y égale 9 ; x plus 2 y égale 1"));
    choose("choix1", 0);
    // With x chosen, y is the unknown solved first, so fe3 to fe8 name y and the later fields name
    // x. System B has the solution (3;-1), hence "fois moins 1" in fe9. Visibility is not asked
    // for: only the first choice has been made.
    const Texts names{
        {"fe3", "Coefficient de y rassemblé"},
        {"fe5", "Facteur de y"},
        {"fe7", "Opération qui donne y"},
        {"fe8", "Première valeur de y"},
        {"fe9", "Je calcule x en remplaçant y par sa valeur dans l'expression élaborée au "
                "début : Valeur de x : début de l'expression, fois moins 1"},
        {"fe10", "Seconde valeur de x"}};
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        QCOMPARE(interfaceOf(it.key())->text(QAccessible::Name), it.value());
    // The sentence above a field is its label.
    for (const auto &[field, label] : {std::pair{"rep", "que"}, std::pair{"fe1", "L3"},
                                       std::pair{"couple", "conclusion"}}) {
        const auto labels = interfaceOf(field)->relations(QAccessible::Label);
        // The size is compared first because first() may not be called on an empty list.
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->object(), control(label));
    }
}

// A tool may ask for a child it counted while the window was small, once the
// window has grown and its scroll bars are gone: the answer is a real child or
// none, never a read past the list.
void AccessibilityTest::scrollAreaChildrenStayInRange()
{
    STEP(openWindow());
    auto *area = control<QScrollArea>("scrollArea");
    // A maximized or full-screen window might not take the small size asked for next.
    fm().setWindowState(Qt::WindowNoState);
    fm().resize(400, 300);
    QTRY_VERIFY(area->verticalScrollBar()->isVisible());
    QAccessibleInterface *interface = interfaceOf("scrollArea");
    // This count, taken while the window is small, plays the part of the tool's outdated knowledge
    // below.
    const int counted = interface->childCount();
    QVERIFY(counted >= 3); // the viewport and both bars

    // The margin of 40 leaves room for the whole client area plus the frame, so neither bar is
    // needed.
    fm().resize(control("client")->size() + QSize(40, 40));
    QTRY_VERIFY(!area->verticalScrollBar()->isVisible());
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    // Each index counted earlier must still give a valid child, even with the bars hidden.
    for (int index = 0; index < counted; ++index) {
        QAccessibleInterface *child = interface->child(index);
        QVERIFY2(child && child->isValid(), qPrintable(QString::number(index)));
    }
    // Just past the end and below zero are the two edges of the range; both must give null.
    QCOMPARE(interface->child(counted), nullptr);
    QCOMPARE(interface->child(-1), nullptr);
}

// Makes the application object and runs the slots. The class is defined in a .cpp file, so its moc
// output has to be included after it.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
