#include "jeu.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trevane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Trevane"));

    // Qt's own texts (the message box's "OK", the line edit's menu) in French.
    QTranslator qtTranslations;
    if (qtTranslations.load(QStringLiteral("qtbase_fr"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslations);

    Tfm fm;
    fm.show();
    return QApplication::exec();
}
