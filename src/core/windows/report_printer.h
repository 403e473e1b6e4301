// How every report starts and ends its document in the print control of the preview window
// ANTEP: BeginPrint sets the hourglass pointer, the page set-up from the parameters (margins,
// orientation), the preview mode from the report's "Anteprima di stampa" box, starts the
// document and sets the print font; EndPrint ends the document, restores the pointer and shows
// the preview as a modal window, or (without the preview) sends the document to the printer.
// Reports that count their lines write through platform::PageCounter into the started control.
//
// A report watches its amounts and its archives from before its first read to its end
// (core/report_watch.h), and EndPrint drops the document when one of its amounts left the money
// type or one of its archives could not be read: a paper that leaves out what could not be read,
// or shows a wrapped figure, never goes out. A document ends no other way: the print control's
// end is the watch's alone (platform/report_target.h). A window with a print control of its own
// (the labels, the image viewer) ends its document with EndPrint(watch, control).
//
//   const core::ReportWatch watch;
//   const Rows rows = ComputeTheReport();
//   platform::PrintControl& control = BeginPrint(Check1->isChecked());
//   WriteTheReport(control, rows);
//   EndPrint(watch);
#pragma once

#include <QString>

#include "core/report_watch.h"

namespace platform {
class PrintControl;
}

namespace core {

// The orientation a report asks for instead of the parameters' one (0 portrait, 1 landscape).
inline constexpr int kParametersOrientation = -1;

// What a print's success means: nothing more than the document out (Plain), or a store that
// depends on it (Definitive: the print on a system printer follows its job until CUPS reports
// the pages printed, see core/windows/print_job_wait.h).
enum class PrintUse { Plain, Definitive };

// The title of the print jobs: the program's name and the caption of the window that
// prints (the modal window in front, else the function window in use), when there is one.
QString PrintJobTitle();

// The page set-up from the parameters (margins, orientation unless the report asks for its
// own), the job title, the preview mode and the start of the document in the preview
// window's print control; the print font is left as it is.
platform::PrintControl& StartPrintDocument(bool preview, int orientation = kParametersOrientation,
                                           PrintUse use = PrintUse::Plain);

// The steps shared by every print: the hourglass pointer, page set-up from the parameters, preview mode, start of
// the document, print font. Answers the control of the loaded preview window.
platform::PrintControl& BeginPrint(bool preview, int orientation = kParametersOrientation,
                                   PrintUse use = PrintUse::Plain);

// Ends the document, restores the pointer and, with the preview mode, shows the preview modally (it
// is unloaded when it closes); without it the document is printed, and a failure is told to the
// user. Answers whether the document went out: printed (on the PDF printer too), or, from the
// preview, printed with "&Stampa" or "S&tampante" or saved with "&Crea PDF". A Definitive
// print on a system printer counts as printed only once its pages came out.
// The one rule of every print: when the watch saw an amount leave the money type or an archive
// that could not be read, the document is dropped instead (started anew: nothing of it is
// printed, shown or saved), the amounts' refusal is told (an archive's failure was told by its
// status check) and the answer is false. A definitive print says why it stored nothing
// (ReportWatch::ArchiveNotRead).
bool EndPrint(const ReportWatch& watch);

// The same rule for the document of a print control of a window's own, or of the preview
// window's control started with StartPrintDocument: under the hourglass the document is dropped
// after a refusal (the amounts' refusal told) or ends; without the preview mode it is printed
// and the outcome told (ShowPrintOutcome). Answers whether the document went out, or, in the
// preview mode, whether it ended for the window to show.
bool EndPrint(const ReportWatch& watch, platform::PrintControl& control);

// The refusal of a report whose amounts left the money type: "Importo fuori limite" and the
// report's name (the caption of the window that prints, or `report` when given).
void RefuseAmountsOutOfRange(const QString& report = QString());

}  // namespace core
