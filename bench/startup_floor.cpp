// The least a Qt Widgets program of Trevane's kind costs up to its first
// paint: one maximized window of Trevane's extent, in Trevane's window font,
// holding one label. Trevane's start-up is measured against this.
#include "first_paint.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

namespace {

// Where Trevane's controls end: the right edge of "Quitter", the bottom edge
// of the calculator.
constexpr int formWidth = 1001;
constexpr int formHeight = 681;
constexpr int fontPixelSize = 16;

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Trevane"));
    QFont font;
    font.setFamilies({QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")});
    font.setPixelSize(fontPixelSize);
    window.setFont(font);
    window.resize(formWidth, formHeight);
    window.setWindowState(Qt::WindowMaximized);

    QLabel label(QStringLiteral("Nouveau système"), &window);
    label.move(16, 8);

    trevane::bench::QuitAfterFirstPaint quitAfterFirstPaint(window);
    window.show();
    return QApplication::exec();
}
