#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vemla");
    QMainWindow window;
    window.setWindowTitle("Vemla");
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
