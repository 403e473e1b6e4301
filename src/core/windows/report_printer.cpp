#include "core/windows/report_printer.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/product.h"
#include "core/reporter.h"
#include "core/store/session_records.h"
#include "core/wait_cursor.h"
#include "core/windows/main_frame.h"
#include "core/windows/print_preview_window.h"
#include "core/windows/window_runtime.h"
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

// After the watch ended or dropped the document: a refused one tells the amounts' refusal (an
// archive's failure was told by its status check). Answers whether the watch refused.
bool Dropped(const ReportWatch& watch) {
    if (!watch.Refused()) return false;
    if (watch.AmountsExceeded()) RefuseAmountsOutOfRange();
    return true;
}

// Shows the ended document in the loaded preview window, modally; the window is unloaded when
// it closes. Answers whether the user printed the document or saved it as a PDF file there.
bool ShowAntepPreview() {
    runtime::ShowModal(Antep());
    const bool delivered = Antep().DocumentDelivered();
    UnloadAntep();
    return delivered;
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
    const bool printed = watch.EndDocument(control);
    QApplication::restoreOverrideCursor();
    if (Dropped(watch)) return false;
    if (control.Preview()) return ShowAntepPreview();
    return ShowPrintOutcome(printed, control);
}

bool EndPrint(const ReportWatch& watch, platform::PrintControl& control) {
    WaitCursor hourglass;
    const bool ended = watch.EndDocument(control);
    hourglass.End();
    if (Dropped(watch)) return false;
    if (control.Preview()) return ended;
    return ShowPrintOutcome(ended, control);
}

}  // namespace core
