// The way every report prints, in the print control of the preview window ANTEP:
//
//   ReportPrinter report(Check1->isChecked(), [&](ReportPrinter& r) {
//       r.Line(companyName);
//       r.Line("Registro IVA vendite   Pag. " + QString::number(r.page()));
//       r.Line(QString(80, QChar(0x00AF)));
//   });
//   for (...) report.Line(row);
//   report.Finish();
//
// The constructor sets the hourglass pointer, the page set-up from the parameters (margins,
// orientation), the preview mode from the report's "Anteprima di stampa" box, starts the
// document, sets the print font and writes the heading. Line() starts a new page and writes
// the heading again once the page holds gLinesPerPage lines. Finish() ends the document,
// restores the pointer and shows the preview as a modal window, or (without the preview)
// the document has gone to the printer.
#pragma once

#include <QString>
#include <functional>

namespace platform {
class PrintControl;
}

namespace core {

// The orientation a report asks for instead of the parameters' one (0 portrait, 1 landscape).
inline constexpr int kParametersOrientation = -1;

// The title of the print jobs: the program's name and the caption of the window that
// prints (the modal window in front, else the function window in use), when there is one.
QString PrintJobTitle();

// The page set-up from the parameters (margins, orientation unless the report asks for its
// own), the job title, the preview mode and the start of the document in the preview
// window's print control; the print font is left as it is.
platform::PrintControl& StartPrintDocument(bool preview,
                                           int orientation = kParametersOrientation);

// The steps shared by every print: the hourglass pointer, page set-up from the parameters, preview mode, start of
// the document, print font. Answers the control of the loaded preview window.
platform::PrintControl& BeginPrint(bool preview, int orientation = kParametersOrientation);

// Ends the document, restores the pointer and, with the preview mode, shows the preview modally (it is unloaded
// when it closes); without it the document is printed, and a failure is told to the user.
// Answers whether the document went out: printed (on the PDF printer too), or, from the
// preview, printed with "&Stampa" or "S&tampante" or saved with "&Crea PDF".
bool EndPrint();

class ReportPrinter {
public:
    using Heading = std::function<void(ReportPrinter&)>;

    explicit ReportPrinter(bool preview, Heading heading = {});
    ~ReportPrinter();
    ReportPrinter(const ReportPrinter&) = delete;
    ReportPrinter& operator=(const ReportPrinter&) = delete;

    // One line; a new page with the heading first when the page is full.
    void Line(const QString& text);
    // Bold on or off for the following lines.
    void Bold(bool bold);
    // A new page with the heading, whatever the count.
    void NewPage();
    // Ends the report: preview or print. Once only; the destructor does nothing more.
    void Finish();

    int page() const { return page_; }
    int lineCount() const { return lineCount_; }
    platform::PrintControl& control() { return control_; }

private:
    void WriteHeading();

    platform::PrintControl& control_;
    Heading heading_;
    int page_ = 1;
    int lineCount_ = 0;
    bool inHeading_ = false;
    bool finished_ = false;
};

}  // namespace core
