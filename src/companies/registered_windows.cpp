/*
 * Hands window classes to the main window's registry, each under a text key spelled exactly as its
 * class.
 */
#include "companies/registered_windows.h"

#include "companies/chart_copy_window.h"
#include "companies/company_data_window.h"
#include "companies/deletion_window.h"
#include "companies/duplication_window.h"
#include "companies/new_company_window.h"
#include "companies/new_year_window.h"
#include "companies/parameters_window.h"
#include "main_window/window_registry.h"

namespace companies {

void RegisterWindows() {
    using main_window::RegisterWindowOf;
    // The compiler does not check the key against the type, so renaming a class leaves its key
    // unchanged.
    RegisterWindowOf<REGDATI>("REGDATI");
    RegisterWindowOf<APRIAZ>("APRIAZ");
    RegisterWindowOf<APANNO>("APANNO");
    RegisterWindowOf<Parges>("Parges");
    RegisterWindowOf<COPIAPC>("COPIAPC");
    RegisterWindowOf<DUPLICA>("DUPLICA");
    RegisterWindowOf<cancella>("cancella");
}

}  // namespace companies
