#include "withholding_tax/withholding_windows.h"

#include "main_window/window_registry.h"
#include "withholding_tax/annra.h"
#include "withholding_tax/regra.h"
#include "withholding_tax/stara.h"
#include "withholding_tax/stara2.h"
#include "withholding_tax/visra.h"

namespace withholding {

void RegisterWindows() {
    mainwindow::RegisterWindow(QStringLiteral("REGRA"), [] { return new REGRA; });
    mainwindow::RegisterWindow(QStringLiteral("VISRA"), [] { return new VISRA; });
    mainwindow::RegisterWindow(QStringLiteral("STARA"), [] { return new STARA; });
    mainwindow::RegisterWindow(QStringLiteral("STARA2"), [] { return new STARA2; });
    mainwindow::RegisterWindow(QStringLiteral("ANNRA"), [] { return new ANNRA; });
}

}  // namespace withholding
