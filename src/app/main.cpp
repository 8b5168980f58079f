#include "app/createwindows.h"
#include "mainwin/u_main.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication::setApplicationName("TarvexTerm");
    QApplication app(argc, argv);
    InstallMessageBoxes();
    CreateAllWindows();
    f_main->show();
    const int result = app.exec();
    delete f_main;
    return result;
}
