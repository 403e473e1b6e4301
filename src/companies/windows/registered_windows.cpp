/*
 * Pairs seven window classes with text keys spelled like their class names, in one function that
 * has to be called, since nothing here registers itself at program start.
 */
#include "companies/windows/registered_windows.h"

#include "companies/windows/chart_copy_window.h"
#include "companies/windows/company_data_window.h"
#include "companies/windows/deletion_window.h"
#include "companies/windows/duplication_window.h"
#include "companies/windows/new_company_window.h"
#include "companies/windows/new_year_window.h"
#include "companies/windows/parameters_window.h"
#include "main_window/window_registry.h"

namespace companies {

void RegisterWindows() {
    using main_window::RegisterWindowOf;
    // The key is a plain string, not derived from the template argument, so renaming a class
    // leaves its key as it was.
    RegisterWindowOf<REGDATI>("REGDATI");
    RegisterWindowOf<APRIAZ>("APRIAZ");
    RegisterWindowOf<APANNO>("APANNO");
    RegisterWindowOf<Parges>("Parges");
    RegisterWindowOf<COPIAPC>("COPIAPC");
    RegisterWindowOf<DUPLICA>("DUPLICA");
    RegisterWindowOf<cancella>("cancella");
}

}  // namespace companies
