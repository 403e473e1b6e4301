// The program: the function windows of every subsystem are registered with the main
// window's dispatch, then Main shows the splash and loads the main window, whose load
// sequence ends with the choice of company and year; the event loop runs from there.
#include <QApplication>
#include <memory>

#include "accounts/accounts_windows.h"
#include "companies/company_choice.h"
#include "companies/company_windows.h"
#include "core/startup.h"
#include "main_window/core_windows.h"
#include "main_window/mdi_form1.h"
#include "vat_codes/register_windows.h"

namespace {

// Each subsystem registers its windows here, once, before the main window loads.
void RegisterWindows() {
    mainwindow::RegisterCoreWindows();
    companies::RegisterCompanyChoice();
    companies::RegisterCompanyWindows();
    vatcodes::RegisterWindows();
    accounts::RegisterWindows();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vemla");
    RegisterWindows();
    std::unique_ptr<mainwindow::MDIForm1> window;
    core::Main([&window] {
        window = std::make_unique<mainwindow::MDIForm1>();
        window->formLoad();
    });
    return app.exec();
}
