#include "account_reports/account_reports_windows.h"

#include "account_reports/regbp.h"
#include "account_reports/riep1.h"
#include "account_reports/riep2.h"
#include "account_reports/riep3.h"
#include "account_reports/stasche.h"
#include "main_window/window_registry.h"

namespace accountreports {

void RegisterWindows() {
    mainwindow::RegisterWindow(QStringLiteral("STASCHE"), [] { return new STASCHE; });
    mainwindow::RegisterWindow(QStringLiteral("RIEP1"), [] { return new RIEP1; });
    mainwindow::RegisterWindow(QStringLiteral("riep2"), [] { return new riep2; });
    mainwindow::RegisterWindow(QStringLiteral("REGBP"), [] { return new REGBP; });
    mainwindow::RegisterWindow(QStringLiteral("riep3"), [] { return new riep3; });
}

}  // namespace accountreports
