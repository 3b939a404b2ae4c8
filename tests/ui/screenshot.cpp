// Saves a picture of the window in the middle of an exercise: the system
// 3x-y=7, 2x+5y=16 solved up to the first value line.
// Usage: trevane_screenshot OUT.png [start|new|middle|bravo] [WIDTHxHEIGHT|screen]
// "bravo" goes to the end and also saves the message box as OUT-box.png.
// The window is as large as its controls' extent, or WIDTHxHEIGHT logical
// pixels (smaller, it scrolls); "screen" keeps it maximized and saves the
// whole screen with the window manager's frame (on a real display server).
// QT_SCALE_FACTOR gives pictures of a scaled screen, in device pixels.
#include "jeu.h"

#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <cstdio>

namespace {

// The generator turns a random r into 19 - r: solx, soly, a1, b1, a2, b2.
std::vector<int> systemScript(int a1, int b1, int a2, int b2, int solx, int soly)
{
    return {19 - solx, 19 - soly, 19 - a1, 19 - b1, 19 - a2, 19 - b2};
}

void click(QWidget *widget)
{
    if (auto *item = qobject_cast<QRadioButton *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(item);
        option.text = item->text();
        const QRect area =
            item->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, item);
        QTest::mouseClick(item, Qt::LeftButton, Qt::NoModifier, area.center());
    } else {
        QTest::mouseClick(widget, Qt::LeftButton);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QString stage = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("middle");
    const QString frame = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(frame);
    const bool wholeScreen = frame == QLatin1String("screen");
    if (argc < 2 || argc > 4 || !QStringList{"start", "new", "middle", "bravo"}.contains(stage)
        || (!frame.isEmpty() && !size.hasMatch() && !wholeScreen)) {
        std::fprintf(stderr, "usage: %s OUT.png [start|new|middle|bravo] [WIDTHxHEIGHT|screen]\n",
                     argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);

    trevane::ScriptedRandom random(systemScript(3, -1, 2, 5, 3, 2));
    Tfm fm;
    fm.setRandomSource(random);
    bool unexpectedMessage = false;
    fm.setMessageSink([&unexpectedMessage](Tfm::MessageKind, const QString &text) {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        unexpectedMessage = true;
    });
    fm.show();
    if (!wholeScreen) {
        fm.setWindowState(Qt::WindowNoState);
        const QWidget *client = fm.findChild<QScrollArea *>()->widget();
        // The whole form, whatever the screen the platform offers.
        fm.resize(size.hasMatch() ? QSize(size.captured(1).toInt(), size.captured(2).toInt())
                                  : client->size() + QSize(16, 16));
    }
    if (!QTest::qWaitForWindowExposed(&fm))
        return 1;
    if (wholeScreen)
        QTest::qWait(1000); // the window manager maximizes and frames the window

    const auto find = [&fm](const char *name) { return fm.findChild<QWidget *>(name); };
    const auto type = [&fm](const char *name, const char *text) {
        QTest::keyClicks(fm.findChild<QLineEdit *>(name), QString::fromUtf8(text));
    };
    if (stage != "start") {
        click(find("Button1"));
        if (stage != "new") {
            click(find("choix1_1"));
            click(find("choix2_0"));
            type("rep", "y=-7+3x");
            click(find("Button4"));
            type("fe1", "2x+5(-7+3x)=16");
            click(find("Button5"));
            type("fe2", "2x-35+15x=16");
            click(find("Button5"));
            type("fe3", "17");
            type("fe4", "16+35");
            click(find("Button5"));
            type("fe5", "17");
            type("fe6", "51");
            click(find("Button5"));
            type("fe7", "51:17");
            click(find("Button5"));
            type("fe8", "3");
        }
    }
    if (stage == "bravo") {
        click(find("Button5"));
        type("fe9", "-7+3");
        click(find("Button5"));
        type("fe10", "2");
        click(find("Button5"));
        type("couple", "(3;2)");
        // The real box this time, saved beside the window before it is closed.
        fm.setMessageSink({});
        QTimer::singleShot(0, &fm, [&out] {
            if (QWidget *box = QApplication::activeModalWidget()) {
                QString boxOut = out;
                boxOut.replace(QStringLiteral(".png"), QStringLiteral("-box.png"));
                box->grab().save(boxOut);
                box->close();
            }
        });
        click(find("Button5"));
    }
    if (unexpectedMessage)
        return 1;

    QApplication::processEvents();
    const QPixmap picture = wholeScreen ? fm.screen()->grabWindow(0) : fm.grab();
    if (!picture.save(out)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
