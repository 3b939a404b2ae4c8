// Trevane's start-up up to its first paint: app/main.cpp line for line, with
// an event filter that ends the loop once the window has been painted.
#include "first_paint.h"
#include "jeu.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trevane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Trevane"));

    QTranslator qtTranslations;
    if (qtTranslations.load(QStringLiteral("qtbase_fr"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslations);

    Tfm fm;
    trevane::bench::QuitAfterFirstPaint quitAfterFirstPaint(fm);
    fm.show();
    return QApplication::exec();
}
