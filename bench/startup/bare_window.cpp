// The yardstick: a Qt widgets program that shows a main window with a menu bar and
// a label at the main window's default size, and nothing else.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu("&File")->addAction("&Close", &window, &QWidget::close);
    window.setCentralWidget(new QLabel("Ready"));
    window.resize(800, 640);
    window.show();
    return app.exec();
}
