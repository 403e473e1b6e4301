// A bare Qt window: the yardstick of the program's start-up (bench/startup_bench.sh).
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Finestra vuota");
    window.resize(400, 300);
    window.show();
    return app.exec();
}
