/*
 * Ties six window classes to the text names by which the main window's registry finds them.
 */
#include "vat_codes/register_windows.h"

#include "main_window/window_registry.h"
#include "vat_codes/regcred.h"
#include "vat_codes/riepcorr.h"
#include "vat_codes/rtiva.h"
#include "vat_codes/varsi.h"
#include "vat_codes/vistiva.h"
#include "vat_codes/viva.h"

namespace vatcodes {

void RegisterWindows() {
    // The string is a key separate from the class: renaming the class leaves it unchanged.
    mainwindow::RegisterWindowOf<rtiva>("rtiva");
    mainwindow::RegisterWindowOf<vistiva>("vistiva");
    mainwindow::RegisterWindowOf<VIVA>("VIVA");
    mainwindow::RegisterWindowOf<REGCRED>("REGCRED");
    mainwindow::RegisterWindowOf<varsi>("varsi");
    mainwindow::RegisterWindowOf<RIEPCORR>("RIEPCORR");
}

}  // namespace vatcodes
