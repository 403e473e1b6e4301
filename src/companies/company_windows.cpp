/*
 * Ties each company window's name to a function that makes it, for the window registry to call.
 */
#include "companies/company_windows.h"

#include "companies/chart_copy_window.h"
#include "companies/company_data_window.h"
#include "companies/deletion_window.h"
#include "companies/duplication_window.h"
#include "companies/new_company_window.h"
#include "companies/new_year_window.h"
#include "companies/parameters_window.h"
#include "main_window/window_registry.h"

namespace companies {

// Only factories are handed over, so no window is built here. That matters because constructors
// such as those of REGDATI and DUPLICA already use the current company's data, which must be
// loaded by then.
void RegisterCompanyWindows() {
    using mainwindow::RegisterWindow;
    RegisterWindow(QStringLiteral("REGDATI"), [] { return new REGDATI; });
    RegisterWindow(QStringLiteral("APRIAZ"), [] { return new APRIAZ; });
    RegisterWindow(QStringLiteral("APANNO"), [] { return new APANNO; });
    RegisterWindow(QStringLiteral("Parges"), [] { return new Parges; });
    RegisterWindow(QStringLiteral("COPIAPC"), [] { return new COPIAPC; });
    RegisterWindow(QStringLiteral("DUPLICA"), [] { return new DUPLICA; });
    RegisterWindow(QStringLiteral("cancella"), [] { return new cancella; });
}

}  // namespace companies
