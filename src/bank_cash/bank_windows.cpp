/*
 * Enters the bank and cash windows in the main window's registry, each class under a text key
 * spelled like its name.
 */
#include "bank_cash/bank_windows.h"

#include "bank_cash/anncc.h"
#include "bank_cash/annmovca.h"
#include "bank_cash/regcc.h"
#include "bank_cash/regmovcc.h"
#include "bank_cash/regmvcc2.h"
#include "bank_cash/sitcc.h"
#include "bank_cash/stamov.h"
#include "bank_cash/varcc.h"
#include "bank_cash/viscc.h"
#include "bank_cash/vismovca.h"
#include "bank_cash/vismovcc.h"
#include "main_window/window_registry.h"

namespace bank {

void RegisterWindows() {
    // The key is plain text that the compiler does not compare with the class, so renaming a class
    // leaves its key unchanged. STAMOVCC and STAMOVCA are also the object names that
    // MovementPrintWindow sets.
    mainwindow::RegisterWindowOf<REGMOVCC>("REGMOVCC");
    mainwindow::RegisterWindowOf<REGMVCC2>("REGMVCC2");
    mainwindow::RegisterWindowOf<VISMOVCC>("VISMOVCC");
    mainwindow::RegisterWindowOf<STAMOVCC>("STAMOVCC");
    mainwindow::RegisterWindowOf<REGCC>("REGCC");
    mainwindow::RegisterWindowOf<VISCC>("VISCC");
    mainwindow::RegisterWindowOf<VARCC>("VARCC");
    mainwindow::RegisterWindowOf<ANNCC>("ANNCC");
    mainwindow::RegisterWindowOf<SITCC>("SITCC");
    mainwindow::RegisterWindowOf<VISMOVCA>("VISMOVCA");
    mainwindow::RegisterWindowOf<STAMOVCA>("STAMOVCA");
    mainwindow::RegisterWindowOf<ANNMOVCA>("ANNMOVCA");
}

}  // namespace bank
