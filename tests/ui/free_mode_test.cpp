// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The free mode in the window, driven by its controls' names as a pupil
// drives it: whole solutions, a refused line corrected, hints, an earlier
// line changed, « Bravo ! », the drill's controls left where they stand, what
// a screen reader is told, « Mon bilan », and the window as --libre and
// --systeme open it. What the window shows is checked against the model's
// own session of the same system.
#include "command_line.h"
#include "commands.h"
#include "form_layout.h"
#include "free/session.h"
#include "free/texts.h"
#include "lines_view.h"
#include "slips/mistake.h"
#include "teacher/own_system.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <cstdint>
#include <map>
#include <vector>

namespace {

using trevane::test::placements;
using trevane::test::systemA;

const QString bravo = QStringLiteral("Bravo !");
const QString pairLeft = QStringLiteral("Il reste à écrire le couple solution.");

// The model's session of systemA (3x-y=7, 2x+5y=16, solved by (3;2)), as
// the window's own is made.
trevane::FreeSession sessionOfA()
{
    return trevane::FreeSession(*trevane::readFreeSystem("3x-y=7", "2x+5y=16").system);
}

// What the window hands to assistive tools as a notification, each time it
// shows it (Qt tells them ObjectShow then), in order.
QStringList announced;

class AnnouncementRecorder final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(watched);
            if (shown && shown->role() == QAccessible::Notification)
                announced << shown->text(QAccessible::Name);
        }
        return false;
    }
};

QString said(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

class FreeModeTest : public QObject, private trevane::test::WindowFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void wholeSolution_data();
    void wholeSolution();
    void refusedLineCorrected_data();
    void refusedLineCorrected();
    void hints();
    void earlierLineChanged();
    void drillControlsStayPut();
    void bilanCountsBothModes();
    void commandLine_data();
    void commandLine();
    void sameSeriesInBothModes();

private:
    // A new system (systemA) in the free mode.
    void openFreeMode();
    // Types the line into libreLigne and presses Return there.
    void enterLine(const QString &line);
    QStringList listed() const;
    QString message() const { return control<QLabel>(QStringLiteral("libreMessage"))->text(); }
    QString field() const { return control<QLineEdit>(QStringLiteral("libreLigne"))->text(); }
};

void FreeModeTest::init()
{
    announced.clear();
}

void FreeModeTest::cleanup()
{
    closeWindow();
}

void FreeModeTest::openFreeMode()
{
    STEP(openWindow(systemA));
    control(QStringLiteral("annonce"))->installEventFilter(new AnnouncementRecorder(&fm()));
    click(QStringLiteral("modeLibre"));
    click(QStringLiteral("Button1"));
    QVERIFY(fm().inFreeMode());
    QVERIFY(control(QStringLiteral("libreLigne"))->isVisible());
    QCOMPARE(control<QLabel>(QStringLiteral("eq1"))->text(), QStringLiteral("3x-y=7"));
    QCOMPARE(control<QLabel>(QStringLiteral("eq2"))->text(), QStringLiteral("2x+5y=16"));
}

void FreeModeTest::enterLine(const QString &line)
{
    write(QStringLiteral("libreLigne"), line);
    QTest::keyClick(control(QStringLiteral("libreLigne")), Qt::Key_Return);
}

QStringList FreeModeTest::listed() const
{
    QStringList texts;
    const auto *list = control<QListWidget>(QStringLiteral("libreLignes"));
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// ---------------------------------------------------------------------------

void FreeModeTest::wholeSolution_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("verdicts");
    // The line after which both values are known and the pair is not written.
    QTest::addColumn<int>("valuesFound");

    const QString right = QStringLiteral("juste");
    const QString unfinished = QStringLiteral("juste, il reste à calculer");
    QTest::newRow("substitution")
        << QStringList{"y=3x-7", "2x+5(3x-7)=16", "17x-35=16", "17x=51", "x=3", "y=3×3-7", "y=2",
                       "(3;2)"}
        << QStringList{right, right, right, right, right, unfinished, right, right} << 6;
    QTest::newRow("combination")
        << QStringList{"15x-5y+2x+5y=35+16", "17x=51", "x=51:17", "x=3", "9-y=7", "y=2", "(3;2)"}
        << QStringList{right, right, unfinished, right, right, right, right} << 5;
}

void FreeModeTest::wholeSolution()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, verdicts);
    QFETCH(int, valuesFound);
    STEP(openFreeMode());
    trevane::FreeSession model = sessionOfA();
    for (int index = 0; index < lines.size(); ++index) {
        const QString line = lines[index];
        announced.clear();
        enterLine(line);
        const trevane::FreeCheck check = model.check(line.toStdString());
        QVERIFY2(check.accepted, qPrintable(line));
        QCOMPARE(listed().size(), index + 1);
        QCOMPARE(listed().last(),
                 QStringLiteral("%1. %2 : %3").arg(index + 1).arg(line, verdicts[index]));
        QCOMPARE(field(), QString());
        // Told once, in words.
        QString spoken = QString::fromStdString(trevane::freeAnnouncement(index + 1, line.toStdString(), check.verdict));
        if (index == valuesFound)
            spoken += QLatin1Char(' ') + pairLeft;
        QCOMPARE(announced, QStringList{spoken});
        QCOMPARE(message().contains(pairLeft), index == valuesFound);
        QCOMPARE(control(QStringLiteral("libreDroites"))->isVisible(), index == lines.size() - 1);
    }
    QCOMPARE(takeMessages(), QStringList{bravo});
    QVERIFY(fm().freeSession()->solved());
    QCOMPARE(fm().freeTally().systemsSolved, 1);

    click(QStringLiteral("libreDroites"));
    const auto views = QApplication::topLevelWidgets();
    const trevane::LinesView *drawing = nullptr;
    for (QWidget *widget : views)
        if (auto *view = widget->findChild<trevane::LinesView *>(); view && widget->isVisible())
            drawing = view;
    QVERIFY(drawing);
    QCOMPARE(drawing->plot().solution, (trevane::PlotPoint{trevane::Rational(3), trevane::Rational(2)}));
}

void FreeModeTest::refusedLineCorrected_data()
{
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<bool>("slip"); // a slip of the catalogue, rather than no explanation

    QTest::newRow("the sign of the constant") << QStringLiteral("y=7-3x") << QStringLiteral("Faux.") << true;
    QTest::newRow("unreadable") << QStringLiteral("y=3x-") << QStringLiteral("Illisible.") << false;
}

void FreeModeTest::refusedLineCorrected()
{
    QFETCH(QString, refused);
    QFETCH(QString, verdict);
    QFETCH(bool, slip);
    STEP(openFreeMode());
    trevane::FreeSession model = sessionOfA();
    const trevane::FreeCheck check = model.check(refused.toStdString());
    QVERIFY(!check.accepted);

    click(QStringLiteral("libreValider")); // an empty line first: refused, nothing listed
    announced.clear();
    write(QStringLiteral("libreLigne"), refused);
    click(QStringLiteral("libreValider"));
    QCOMPARE(listed(), QStringList());
    QCOMPARE(field(), refused);
    QCOMPARE(message(), verdict + QLatin1Char(' ') + QString::fromStdString(check.verdict.explanation));
    QCOMPARE(announced, QStringList{QString::fromStdString(
                            trevane::freeAnnouncement(1, refused.toStdString(), check.verdict))});
    const trevane::Mistake counted = slip ? check.verdict.mistake : trevane::Mistake::Unknown;
    QVERIFY(!slip || check.verdict.mistake != trevane::Mistake::Unknown);
    QCOMPARE(fm().freeTally().refusals.at(counted), slip ? 1 : 2);
    QVERIFY(takeMessages().isEmpty());

    enterLine(QStringLiteral("y=3x-7"));
    QCOMPARE(listed(), QStringList{"1. y=3x-7 : juste"});
    QCOMPARE(field(), QString());
    QCOMPARE(message(), QString());
}

void FreeModeTest::hints()
{
    STEP(openFreeMode());
    trevane::FreeSession model = sessionOfA();
    enterLine(QStringLiteral("y=3x-7"));
    model.check("y=3x-7");
    QPushButton *hint = control<QPushButton>(QStringLiteral("libreIndice"));
    enterLine(QStringLiteral("2x+5(3x+7)=16"));
    QVERIFY(!hint->isVisible()); // not after one refusal
    enterLine(QStringLiteral("2x+5(3x+7)=16"));
    model.check("2x+5(3x+7)=16");
    model.check("2x+5(3x+7)=16");
    QVERIFY(model.hintOffered());
    QVERIFY(hint->isVisible());

    pressHintOnNextBoxes(1);
    click(QStringLiteral("libreIndice"));
    const QList<Tfm::Message> boxes = takeBoxes();
    QCOMPARE(boxes.size(), 2);
    for (const Tfm::Message &box : boxes) {
        const trevane::FreeHint expected = model.takeHint();
        QCOMPARE(box.text, QString::fromStdString(expected.heading));
        QCOMPARE(box.informativeText, QString::fromStdString(expected.text));
        QVERIFY(!box.informativeText.isEmpty());
        QCOMPARE(box.offersHint, model.hintOffered());
    }
    QVERIFY(boxes.first().text.startsWith(QStringLiteral("Indice 1 sur ")));
    QCOMPARE(fm().freeTally().hintsTaken, 2);
    // The refused line is still there to be corrected.
    QCOMPARE(field(), QStringLiteral("2x+5(3x+7)=16"));
}

void FreeModeTest::earlierLineChanged()
{
    STEP(openFreeMode());
    for (const char *line : {"y=3x-7", "2x+5(3x-7)=16", "17x-35=16"})
        enterLine(QString::fromUtf8(line));
    auto *list = control<QListWidget>(QStringLiteral("libreLignes"));
    auto *invite = control<QLabel>(QStringLiteral("libreInvite"));

    // By the mouse: the line comes back in the field.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(0)).center());
    QCOMPARE(field(), QStringLiteral("y=3x-7"));
    QCOMPARE(invite->text(), QStringLiteral("Je modifie la ligne 1 :"));
    QVERIFY(control(QStringLiteral("libreAnnuler"))->isVisible());
    // A wrong change is refused and left in the field; the list stays.
    const QStringList before = listed();
    enterLine(QStringLiteral("y=3x+7"));
    QCOMPARE(listed(), before);
    QCOMPARE(field(), QStringLiteral("y=3x+7"));
    QVERIFY(message().startsWith(QStringLiteral("Faux.")));
    enterLine(QStringLiteral("y=-7+3x"));
    QCOMPARE(listed(), (QStringList{"1. y=-7+3x : juste", before[1], before[2]}));
    QCOMPARE(field(), QString());
    QCOMPARE(invite->text(), QStringLiteral("Ligne suivante :"));
    QVERIFY(!control(QStringLiteral("libreAnnuler"))->isVisible());

    // By the keyboard: Return on a line of the list.
    list->setFocus();
    list->setCurrentRow(2);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(field(), QStringLiteral("17x-35=16"));
    QCOMPARE(invite->text(), QStringLiteral("Je modifie la ligne 3 :"));
    QVERIFY(control(QStringLiteral("libreLigne"))->hasFocus());
    enterLine(QStringLiteral("17x=16+35"));
    QCOMPARE(listed().size(), 3);
    QCOMPARE(listed()[2], QStringLiteral("3. 17x=16+35 : juste"));
    // The next line goes after them all.
    enterLine(QStringLiteral("17x=51"));
    QCOMPARE(listed().size(), 4);
    QCOMPARE(fm().freeSession()->lines()[3].text, "17x=51");

    // « Ne pas modifier » leaves the line as it was.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(1)).center());
    click(QStringLiteral("libreAnnuler"));
    QCOMPARE(field(), QString());
    QCOMPARE(invite->text(), QStringLiteral("Ligne suivante :"));
    enterLine(QStringLiteral("x=3"));
    QCOMPARE(listed().size(), 5);
}

// The drill, left in the middle of a line, is found again as it was; the
// new buttons stand where no control of the drill ever does.
void FreeModeTest::drillControlsStayPut()
{
    STEP(openWindow(systemA));
    reachSubstitutionLine(1, 0, QStringLiteral("y=-7+3x"));
    write(QStringLiteral("fe1"), QStringLiteral("3x-(-7"));
    struct State {
        QRect geometry;
        bool visible;
        bool operator==(const State &) const = default;
    };
    const auto drillState = [this] {
        std::map<QString, State> state;
        for (const trevane::test::Placement &placement : placements) {
            const QWidget *widget = control(QString::fromUtf8(placement.name));
            state[QString::fromUtf8(placement.name)] = {widget->geometry(), widget->isVisible()};
        }
        for (const char *name : {"indices", "voirDroites"})
            state[QString::fromUtf8(name)] = {control(name)->geometry(), control(name)->isVisible()};
        return state;
    };
    const std::map<QString, State> before = drillState();

    click(QStringLiteral("modeLibre"));
    QVERIFY(control(QStringLiteral("libreLigne"))->hasFocus());
    for (const trevane::test::Placement &placement : placements) {
        const QString name = QString::fromUtf8(placement.name);
        const bool kept = QStringList{"acco1", "eq1", "eq2", "Button1", "Button12"}.contains(name)
            || name == "GroupBox1" || QString::fromUtf8(placement.parent) == "GroupBox1";
        QCOMPARE(control(name)->isVisible(), kept);
        if (kept)
            QCOMPARE(control(name)->geometry(), before.at(name).geometry);
    }
    enterLine(QStringLiteral("y=3x-7"));
    click(QStringLiteral("modeGuide"));
    QVERIFY(before == drillState());
    QCOMPARE(control<QLineEdit>(QStringLiteral("fe1"))->text(), QStringLiteral("3x-(-7"));
    QVERIFY(control(QStringLiteral("fe1"))->hasFocus());
    QVERIFY(!control(QStringLiteral("librePanel"))->isVisible());

    // The modes' buttons and « Mon bilan » meet no control of the form, nor
    // any place the step marker and the drawing's button take.
    std::vector<QRect> drill;
    for (const trevane::test::Placement &placement : placements)
        if (QString::fromUtf8(placement.parent) == "fm")
            drill.push_back(control(QString::fromUtf8(placement.name))->geometry());
    const QSize button5 = control(QStringLiteral("Button5"))->size();
    for (int top : {192, 240, 288, 336, 384, 424, 432, 552, 600})
        for (int left : {384, 736})
            drill.emplace_back(QPoint(left, top), button5);
    const QWidget *client = control(QStringLiteral("Button1"))->parentWidget();
    for (const char *name : {"modeLibre", "modeGuide", "bilan"}) {
        const QRect rect = control(name)->geometry();
        QVERIFY2(client->rect().contains(rect), name);
        for (const QRect &other : drill)
            QVERIFY2(!rect.intersects(other), name);
    }
    // The free mode's panel keeps clear of the system and of the calculator.
    const QRect panel = control(QStringLiteral("librePanel"))->geometry();
    QVERIFY(!panel.intersects(control(QStringLiteral("GroupBox1"))->geometry()));
    QVERIFY(panel.top() > control(QStringLiteral("eq2"))->geometry().bottom());
}

// A slip made in the drill and one in the free mode, in « Mon bilan » in the
// same words.
void FreeModeTest::bilanCountsBothModes()
{
    STEP(openWindow(systemA));
    reachSubstitutionLine(1, 0, QStringLiteral("y=-7+3x"));
    write(QStringLiteral("fe1"), QStringLiteral("3x-(-7+3x)=7"));
    click(QStringLiteral("Button5"));
    QCOMPARE(takeMessages().size(), 1);
    const trevane::SeriesTally drill = fm().tally();
    QCOMPARE(drill.refusedLines(), 1);

    click(QStringLiteral("modeLibre"));
    trevane::FreeSession model = sessionOfA();
    const trevane::Mistake slip = model.check("y=7-3x").verdict.mistake;
    enterLine(QStringLiteral("y=7-3x"));
    click(QStringLiteral("bilan"));
    const QList<Tfm::Message> boxes = takeBoxes();
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes.first().text.startsWith(QStringLiteral("Mon bilan — Série ")));
    const QString report = boxes.first().informativeText;
    QVERIFY2(report.contains(QStringLiteral("Lignes refusées : 2")), qPrintable(report));
    QVERIFY2(report.contains(said(trevane::mistakeName(slip))), qPrintable(report));
    QVERIFY2(report.contains(said(trevane::mistakeName(drill.refusals.begin()->first))), qPrintable(report));
}

// ---------------------------------------------------------------------------
// The window as the command line opens it

void FreeModeTest::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("free");
    QTest::addColumn<bool>("guidedOffered");
    QTest::addColumn<QString>("first"); // the first equation shown; empty: none yet

    QTest::newRow("--libre") << QStringList{"--libre"} << true << true << QString();
    QTest::newRow("a system the drill guides")
        << QStringList{"--systeme", "{3x-y=7 ; 2x+5y=16}"} << false << true << QStringLiteral("3x-y=7");
    QTest::newRow("a system the drill guides, --libre")
        << QStringList{"--libre", "--systeme", "3x-y=7 ; 2x+5y=16"} << true << true << QStringLiteral("3x-y=7");
    QTest::newRow("a fractional solution: free only")
        << QStringList{"--systeme", "3x+y=2 ; x-2y=1"} << true << false << QStringLiteral("3x+y=2");
}

void FreeModeTest::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, free);
    QFETCH(bool, guidedOffered);
    QFETCH(QString, first);
    const trevane::CommandLine command =
        trevane::parseCommandLine(QStringList{"trevane"} + arguments);
    QCOMPARE(command.action, trevane::CommandLine::Action::Window);
    STEP(openWindow(systemA));
    trevane::startWindow(fm(), command);
    QCOMPARE(fm().inFreeMode(), free);
    QCOMPARE(control(QStringLiteral("librePanel"))->isVisible(), free);
    QCOMPARE(control(QStringLiteral("modeGuide"))->isVisible(), free && guidedOffered);
    QCOMPARE(control(QStringLiteral("modeLibre"))->isVisible(), !free);
    QCOMPARE(control(QStringLiteral("eq1"))->isVisible(), !first.isEmpty());
    if (!first.isEmpty())
        QCOMPARE(control<QLabel>(QStringLiteral("eq1"))->text(), first);
    // The reason, once, when the drill cannot guide the system.
    const QString text = arguments.last();
    const QStringList told = takeMessages();
    if (guidedOffered) {
        QCOMPARE(told, QStringList());
    } else {
        QCOMPARE(told, QStringList{QString::fromStdString(
                           trevane::readOwnSystem(text.toStdString()).system->notGuided)});
        // Its solution is a fraction; the free mode takes it whole.
        enterLine(QStringLiteral("y=2-3x"));
        enterLine(QStringLiteral("x-2(2-3x)=1"));
        enterLine(QStringLiteral("7x=5"));
        enterLine(QStringLiteral("x=5/7"));
        enterLine(QStringLiteral("y=2-15/7"));
        enterLine(QStringLiteral("y=-1/7"));
        enterLine(QStringLiteral("(5/7;-1/7)"));
        QCOMPARE(listed().size(), 7);
        QCOMPARE(takeMessages(), QStringList{bravo});
        // The next system is the series', which the drill guides again.
        click(QStringLiteral("Button1"));
        QCOMPARE(control<QLabel>(QStringLiteral("eq1"))->text(), QStringLiteral("3x-y=7"));
        QVERIFY(control(QStringLiteral("modeGuide"))->isVisible());
        QCOMPARE(listed(), QStringList());
    }
}

// A series drawn in the free mode is the drill's, system after system, and
// going from one mode to the other draws nothing.
void FreeModeTest::sameSeriesInBothModes()
{
    constexpr std::uint32_t seed = 42;
    const auto systemsOf = [](bool free) {
        Tfm window;
        window.setMessageSink([](Tfm::MessageKind, const QString &) {});
        window.useSeries(seed);
        window.useFreeMode(free);
        window.show();
        QStringList shown;
        auto *next = window.findChild<QPushButton *>(QStringLiteral("Button1"));
        for (int k = 0; k < 3; ++k) {
            QTest::mouseClick(next, Qt::LeftButton);
            if (k == 1) {
                // Over to the other mode and back: the same system still.
                QTest::mouseClick(window.findChild<QPushButton *>(free ? "modeGuide" : "modeLibre"), Qt::LeftButton);
                QTest::mouseClick(window.findChild<QPushButton *>(free ? "modeLibre" : "modeGuide"), Qt::LeftButton);
            }
            shown << window.findChild<QLabel *>(QStringLiteral("eq1"))->text() + QLatin1Char(';')
                    + window.findChild<QLabel *>(QStringLiteral("eq2"))->text();
        }
        return shown;
    };
    const QStringList guided = systemsOf(false);
    QCOMPARE(systemsOf(true), guided);
    QCOMPARE(QSet<QString>(guided.begin(), guided.end()).size(), 3);
}

QTEST_MAIN(FreeModeTest)
#include "free_mode_test.moc"
