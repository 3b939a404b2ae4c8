#include "application.h"
#include "jeu.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    trevane::prepareApplication(application);

    Tfm fm;
    fm.show();
    return QApplication::exec();
}
