// The program: the function windows of every subsystem are registered with the main
// window's dispatch, then the main window loads (its load sequence ends with the choice of
// company and year) and the event loop runs.
#include <QApplication>

#include "companies/company_choice.h"
#include "main_window/mdi_form1.h"

namespace {

// Each subsystem registers its windows here, once, before the main window loads.
void RegisterWindows() { companies::RegisterCompanyChoice(); }

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vemla");
    RegisterWindows();
    mainwindow::MDIForm1 window;
    if (!window.formLoad()) return 1;
    return app.exec();
}
