// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window's fields remember and hold: a field opened for a new line
// starts with no undo history, and a pasted text longer than a field holds is
// cut with a word to the pupil, never in silence.
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <algorithm>
namespace {

using trevane::test::WorkedEntry;
using trevane::test::WorkedLine;
using trevane::test::xFromSecond;
using trevane::test::yFromFirst;

// Qt's limit for every QLineEdit, which the window keeps.
constexpr int fieldLength = 32767;

const QString pasteCut = QStringLiteral(
    "Ce champ ne peut pas contenir plus de 32\u202f767 caractères : la fin du texte collé a été "
    "coupée.");

std::vector<int> bothSystems()
{
    std::vector<int> script = yFromFirst.script;
    script.insert(script.end(), xFromSecond.script.begin(), xFromSecond.script.end());
    return script;
}

} // namespace

class EntryFieldTest : public QObject, private trevane::test::WindowFixture {
    Q_OBJECT
private slots:
    void cleanup();
    void openedFieldsStartWithNoHistory();
    void longPasteIsCutAndSaid_data();
    void longPasteIsCutAndSaid();
    void pasteFromTheMenu_data();
    void pasteFromTheMenu();

private:
    // The field has the focus and its history is empty: Ctrl+Z brings
    // nothing back.
    void expectFreshField(const QString &name);
};

void EntryFieldTest::cleanup()
{
    closeWindow();
}

void EntryFieldTest::expectFreshField(const QString &name)
{
    auto *field = control<QLineEdit>(name);
    QVERIFY2(field->isVisible(), qPrintable(name));
    QCOMPARE(field->text(), QString());
    QVERIFY2(!field->isUndoAvailable(), qPrintable(name));
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field->text(), QString());
}

// Two exercises in a row, every field typed into in the first: each field
// the second opens is empty with nothing to undo, rep included, and so is a
// line's field opened again after a wrong answer in the same system.
void EntryFieldTest::openedFieldsStartWithNoHistory()
{
    openWindow(bothSystems());
    for (const trevane::test::WorkedExercise *exercise : {&yFromFirst, &xFromSecond}) {
        click(QStringLiteral("Button1"));
        choose(QStringLiteral("choix1"), exercise->unknown);
        choose(QStringLiteral("choix2"), exercise->equation);
        expectFreshField(QStringLiteral("rep"));
        // A wrong expression first: its typing stays in rep's history for
        // the pupil to undo, as long as rep is the line in work.
        write(QStringLiteral("rep"), QStringLiteral("y=0"));
        click(QStringLiteral("Button4"));
        QCOMPARE(takeMessages().size(), 1);
        QVERIFY(control<QLineEdit>(QStringLiteral("rep"))->isUndoAvailable());
        write(QStringLiteral("rep"), QString::fromUtf8(exercise->expression));
        click(QStringLiteral("Button4"));
        QCOMPARE(takeMessages(), QStringList());
        for (const WorkedLine &line : exercise->lines) {
            for (const WorkedEntry &entry : line.entries)
                expectFreshField(QString::fromUtf8(entry.field));
            submit(line);
        }
        QCOMPARE(takeMessages(), QStringList{QStringLiteral("Bravo !")});
    }
}

void EntryFieldTest::longPasteIsCutAndSaid_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("before");   // characters in the field before the paste
    QTest::addColumn<bool>("selectAll"); // the paste replaces them
    QTest::addColumn<int>("pasted");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("said");

    QTest::newRow("empty, just fits") << "Edit1" << 0 << false << fieldLength << fieldLength
                                      << false;
    QTest::newRow("empty, one too many") << "Edit1" << 0 << false << fieldLength + 1
                                         << fieldLength << true;
    QTest::newRow("empty, far too long") << "Edit2" << 0 << false << 100000 << fieldLength
                                         << true;
    QTest::newRow("added to a text, fits") << "Edit1" << 10 << false << fieldLength - 10
                                           << fieldLength << false;
    QTest::newRow("added to a text, too long") << "Edit1" << 10 << false << fieldLength - 9
                                               << fieldLength << true;
    QTest::newRow("over a selected text, fits") << "Edit2" << 10 << true << fieldLength
                                                << fieldLength << false;
    QTest::newRow("over a selected text, too long") << "Edit2" << 10 << true << 40000
                                                    << fieldLength << true;
    QTest::newRow("the exercise's rep") << "rep" << 0 << false << 50000 << fieldLength << true;
    QTest::newRow("a short paste") << "rep" << 0 << false << 5 << 5 << false;
}

// Pasted with the key: what fits goes in, as Qt does, and a text that did
// not fit whole is said once, through the window's messages.
void EntryFieldTest::longPasteIsCutAndSaid()
{
    QFETCH(QString, field);
    QFETCH(int, before);
    QFETCH(bool, selectAll);
    QFETCH(int, pasted);
    QFETCH(int, after);
    QFETCH(bool, said);

    openWindow(yFromFirst.script);
    if (field == QLatin1String("rep")) {
        click(QStringLiteral("Button1"));
        choose(QStringLiteral("choix1"), yFromFirst.unknown);
        choose(QStringLiteral("choix2"), yFromFirst.equation);
    }
    auto *edit = control<QLineEdit>(field);
    QCOMPARE(edit->maxLength(), fieldLength);
    edit->setFocus();
    write(field, QString(before, QLatin1Char('1')));
    if (selectAll)
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(QString(pasted, QLatin1Char('2')));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(edit->text().size(), after);
    QCOMPARE(takeMessages(), said ? QStringList{pasteCut} : QStringList());
}

void EntryFieldTest::pasteFromTheMenu_data()
{
    QTest::addColumn<int>("pasted");
    QTest::addColumn<bool>("said");
    QTest::newRow("short") << 2 << false;
    QTest::newRow("too long") << 40000 << true;
}

// The field's own menu, « Coller »: pasted once, and said when cut.
void EntryFieldTest::pasteFromTheMenu()
{
    QFETCH(int, pasted);
    QFETCH(bool, said);
    openWindow();
    auto *edit = control<QLineEdit>(QStringLiteral("Edit1"));
    edit->setFocus();
    QGuiApplication::clipboard()->setText(QString(pasted, QLatin1Char('3')));
    bool triggered = false;
    QTimer::singleShot(0, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // The menu's « Coller », as Qt names it in the language loaded.
        QAction *paste = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste"))
                paste = action;
        }
        QVERIFY(paste);
        paste->trigger();
        triggered = true;
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, edit->rect().center(),
                            edit->mapToGlobal(edit->rect().center()));
    QApplication::sendEvent(edit, &event);
    QTRY_VERIFY(triggered);
    QCOMPARE(edit->text(), QString(std::min(pasted, fieldLength), QLatin1Char('3')));
    QCOMPARE(takeMessages(), said ? QStringList{pasteCut} : QStringList());
}

QTEST_MAIN(EntryFieldTest)
#include "entry_field_test.moc"
