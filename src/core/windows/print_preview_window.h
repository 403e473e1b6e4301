// The print preview window ANTEP and its print control, into which every report writes.
//
// Touching the control through Antep() loads the window hidden (its load steps run once);
// a report with the preview ticked then shows it from core::EndPrint (core/windows/
// report_printer.h), which returns when the user closes it and unloads it (the held document
// is dropped). A report without the preview leaves the window loaded and hidden. The window
// prints and saves only a document that ended, through its report's watch.
//
// The shared page set-up of every report (the margins, the print font, the lines per page and
// SetPrintGlobals) is the data library's, in core/print_setup.h, included here.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>

#include "core/print_setup.h"
#include "core/records/parameters_record.h"
#include "platform/print_control.h"

class QLabel;
class QPushButton;

namespace core {
class SpinButton;
struct ParametersRecord;

// Tells the user that the document could not be printed on the printer.
void ShowPrintFailure(const QString& printer);
// After a print of the control: the failure message naming the printer; when the printer
// asked for was no longer there, that printer and the file the PDF printer wrote in its place
// (which is no print); when the PDF printer wrote a file, where it is. True when the document
// was printed.
bool ShowPrintOutcome(bool printed, const platform::PrintControl& control);
// The same for the preview window's print control.
bool ShowPrintOutcome(bool printed);
// What the print control did with lines wider than the sheet ("" when nothing).
QString WidthFitNote(const platform::PrintDocument& document);
// "Il documento è stato salvato nel file ..." with the file's path.
void ShowSavedFile(const QString& file);
// Where "&Crea PDF" offers to save: the user's documents folder, or the home folder.
QString PdfSaveFolder();

class ANTEP : public QDialog {
    Q_OBJECT

public:
    explicit ANTEP(QWidget* parent = nullptr);

    QLabel* Label2;  // "Zoom"
    SpinButton* Spin2;  // zoom down and up by 5
    QLabel* Label3;  // zoom in per cent
    QLabel* Label4;  // "Pagina"
    SpinButton* Spin;  // page shown
    QLabel* Label1;  // number of the page shown
    SpinButton* Spin3;  // down: first page; up: last page
    QLabel* Label5;  // "1/" and the number of pages
    QPushButton* command1;  // "&Stampa"
    QPushButton* Command2;  // "S&tampante"
    QPushButton* Commad5;   // "&Crea PDF"
    QPushButton* command3;  // "&Annulla"
    QLabel* fitNote;  // how lines wider than the sheet were printed, else empty
    platform::PrintControl* VSPrinter;

    void command1Click();
    void Command2Click();
    void Commad5Click();
    void command3Click();
    void SpinChange();
    void Spin2SpinDown();
    void Spin2SpinUp();
    void Spin3SpinDown();
    void Spin3SpinUp();
    void VSPrinterDocument();

    // Whether the document has gone out since the window was loaded: printed with "&Stampa"
    // or "S&tampante", or saved with "&Crea PDF".
    bool DocumentDelivered() const { return delivered_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void formLoad();
    void ShowZoomPercent();
    // Prints the held document; tells the user when it could not be printed.
    bool PrintHeldDocument();
    bool delivered_ = false;
};

// The one print preview window, loaded (hidden) on first use.
ANTEP& Antep();
bool AntepLoaded();
// Unloads the window and drops its document.
void UnloadAntep();

}  // namespace core
