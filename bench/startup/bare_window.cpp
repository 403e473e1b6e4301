// A bare Qt window showing a label: the yardstick of the program's start-up
// (bench/startup_bench.sh). Its text needs the fonts, as the program's company choice does.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window("Scegliere l'azienda e l'anno contabile");
    window.setWindowTitle("Finestra vuota");
    window.resize(400, 300);
    window.show();
    return app.exec();
}
