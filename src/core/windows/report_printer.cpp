#include "core/windows/report_printer.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/product.h"
#include "core/store/session_records.h"
#include "core/windows/main_frame.h"
#include "core/windows/print_preview_window.h"
#include "platform/print_control.h"

namespace core {

QString PrintJobTitle() {
    QString caption;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && !qobject_cast<ANTEP*>(modal)) {
        caption = modal->windowTitle();
    } else if (QMdiArea* area = mainframe::ChildArea()) {
        if (QMdiSubWindow* window = area->currentSubWindow()) caption = window->windowTitle();
    }
    const QString product = QString::fromLatin1(kProductName);
    return caption.isEmpty() ? product : product + " - " + caption;
}

platform::PrintControl& StartPrintDocument(bool preview, int orientation, PrintUse use) {
    platform::PrintControl& control = *Antep().VSPrinter;
    control.SetMarginTop(gPrintMarginTop);
    control.SetMarginLeft(gPrintMarginLeft);
    control.SetOrientation(orientation == kParametersOrientation
                               ? store::SessionParameters().printOrientation
                               : orientation);
    control.SetJobTitle(PrintJobTitle());
    control.SetPreview(preview);
    control.StartDoc();
    control.SetFollowJob(use == PrintUse::Definitive);
    return control;
}

platform::PrintControl& BeginPrint(bool preview, int orientation, PrintUse use) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    platform::PrintControl& control = StartPrintDocument(preview, orientation, use);
    control.SetFontName(gPrintFontName);
    control.SetFontSize(gPrintFontSize);
    control.SetFontBold(false);
    return control;
}

bool EndPrint() {
    platform::PrintControl& control = *Antep().VSPrinter;
    const bool printed = control.EndDoc();
    QApplication::restoreOverrideCursor();
    if (control.Preview()) return ShowAntepPreview();
    return ShowPrintOutcome(printed);
}

}  // namespace core
