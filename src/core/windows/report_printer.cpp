#include "core/windows/report_printer.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/product.h"
#include "core/reporter.h"
#include "core/store/session_records.h"
#include "core/windows/main_frame.h"
#include "core/windows/print_preview_window.h"
#include "platform/print_control.h"

namespace core {

namespace {

// The caption of the window that prints: the modal window in front, else the function window
// in use; empty without one.
QString PrintingWindowCaption() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && !qobject_cast<ANTEP*>(modal)) return modal->windowTitle();
    if (QMdiArea* area = mainframe::ChildArea()) {
        if (QMdiSubWindow* window = area->currentSubWindow()) return window->windowTitle();
    }
    return QString();
}

}  // namespace

QString PrintJobTitle() {
    const QString caption = PrintingWindowCaption();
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

void RefuseAmountsOutOfRange(const QString& report) {
    const QString name = report.isEmpty() ? PrintingWindowCaption() : report;
    Refuse((name.isEmpty() ? QStringLiteral("Importo fuori limite")
                           : QStringLiteral("Importo fuori limite in \"%1\"").arg(name)) +
           QStringLiteral(": un totale supera l'importo che il programma può calcolare. Nulla è "
                          "stato stampato né registrato."));
}

bool EndPrint(const ReportWatch& watch) {
    platform::PrintControl& control = *Antep().VSPrinter;
    if (watch.Refused()) {
        control.StartDoc();  // drops what was written
        QApplication::restoreOverrideCursor();
        if (watch.AmountsExceeded()) RefuseAmountsOutOfRange();
        return false;
    }
    const bool printed = control.EndDoc();
    QApplication::restoreOverrideCursor();
    if (control.Preview()) return ShowAntepPreview();
    return ShowPrintOutcome(printed);
}

}  // namespace core
