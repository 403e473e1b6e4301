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
    mainwindow::RegisterWindow(QStringLiteral("rtiva"), [] { return new rtiva; });
    mainwindow::RegisterWindow(QStringLiteral("vistiva"), [] { return new vistiva; });
    mainwindow::RegisterWindow(QStringLiteral("VIVA"), [] { return new VIVA; });
    mainwindow::RegisterWindow(QStringLiteral("REGCRED"), [] { return new REGCRED; });
    mainwindow::RegisterWindow(QStringLiteral("varsi"), [] { return new varsi; });
    mainwindow::RegisterWindow(QStringLiteral("RIEPCORR"), [] { return new RIEPCORR; });
}

}  // namespace vatcodes
