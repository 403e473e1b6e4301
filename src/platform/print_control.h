// The print control: the one object every report writes into. It holds the page set-up, the
// document being built (see print_document.h), the preview mode, and shows the document's
// pages as the preview. Without the preview mode the document goes to the current printer as
// soon as it ends.
#pragma once

#include <QDialog>
#include <QScrollArea>
#include <QString>
#include <functional>

#include "platform/print_document.h"
#include "platform/printers.h"
#include "platform/report_target.h"

class QLabel;

namespace platform {

class PrintControl : public QScrollArea, public ReportTarget {
    Q_OBJECT

public:
    explicit PrintControl(QWidget* parent = nullptr);

    // Page set-up, in force from the next page on.
    void SetMarginTop(const QString& margin);  // "20mm"; a text that is not a length is ignored
    void SetMarginLeft(const QString& margin);
    // The four margins as lengths in twips (the label sheets).
    void SetMargins(double leftTwips, double topTwips, double rightTwips,
                    double bottomTwips) override;
    void SetOrientation(int orientation);  // 0 portrait, 1 landscape
    // A page height of its own, in twips, on the width of the current printer's paper (A4 on
    // the PDF printer); 0 goes back to A4 turned by the orientation.
    void SetPageHeight(double twips) override;
    double PageHeight() const { return builder_.setup().pageHeight * platform::kTwipsPerPoint; }
    int Orientation() const;
    QString MarginTop() const { return marginTop_; }
    QString MarginLeft() const { return marginLeft_; }

    // true: the document is held for the preview; false: it goes to the printer when it ends.
    void SetPreview(bool preview) override { preview_ = preview; }
    bool Preview() const { return preview_; }

    // The document: start (drops the previous one), new page; it ends through the report's
    // watch (EndDoc below).
    void StartDoc() override;
    void NewPage() override;
    // Whether the document was ended (nothing more is added until the next start).
    bool Ended() const { return builder_.ended(); }
    // Prints the whole held document on the current printer once it ended; false when it
    // could not, or when it did not end.
    bool PrintDoc();
    // What became of the last print of this document (nothing before one).
    const PrintOutcome& LastPrint() const { return lastPrint_; }
    // The file the last print wrote when it went to the PDF printer, else "".
    QString PrintedFile() const { return lastPrint_.writtenFile; }
    // Whether the printing of this document stores something when it succeeds: its print on a
    // system printer then follows the job until its pages came out (the job follower), where
    // another print counts as done when CUPS took the job. StartDoc sets it back to false.
    void SetFollowJob(bool follow) { followJob_ = follow; }
    bool FollowJob() const { return followJob_; }
    // How the control follows such a job (the program's wait for the printer).
    void SetJobFollower(JobFollower follower) { jobFollower_ = std::move(follower); }
    // The title of the print jobs (the program's name when empty).
    void SetJobTitle(const QString& title) { jobTitle_ = title; }
    QString JobTitle() const { return jobTitle_; }

    // Font of the following text.
    void SetFontName(const QString& name) override;
    void SetFontSize(float size) override;
    void SetFontBold(bool bold) override;
    void SetFontItalic(bool italic) override;
    void SetFontStrikethrough(bool strikethrough) override;
    void SetFontUnderline(bool underline) override;
    QString FontName() const;
    float FontSize() const;
    bool FontBold() const;
    const TextFont& Font() const { return builder_.font(); }

    // One text line at the current position ("" an empty line), copied; a rich-text block.
    void AddText(QStringView text) override;
    using ReportTarget::AddText;
    // Whether one more text line in the current font fits above the bottom margin of the
    // current page without tightening it.
    bool LineFits() const override { return builder_.LineFits(); }
    void AddRichText(const QString& text);
    // A picture at its own size with its top left at (left, top) twips from the paper's top
    // left corner.
    void DrawPicture(const QImage& image, int left, int top);

    // A table of equal cells at the current position (lengths in twips, alignment 0 to 8 as
    // in print_document.h), the texts of its cells (row and column from 1; lines broken at
    // carriage returns), the borders (all or none, as set when the table ends), the end.
    void StartTable(int columns, int rows, double columnWidthTwips, double rowHeightTwips,
                    int alignment) override;
    void SetCellText(int row, int column, const QString& text) override;
    void SetTableBorders(bool all) override;
    void EndTable() override;

    // The preview: zoom in per cent (bounded by the control's limits), the page shown
    // (from 1), the number of pages.
    void SetZoom(double percent);
    double Zoom() const { return zoom_; }
    void SetPreviewPage(int page);
    int PreviewPage() const { return previewPage_; }
    int PageCount() const;

    // Shows the printer choice; true when the user confirmed a printer, which then becomes
    // the current printer.
    bool PrinterDialog();
    // How the control shows its modal dialogs (the program's modal seam).
    void SetModalRunner(std::function<int(QDialog&)> runner) { runModal_ = std::move(runner); }

    // The document as built so far.
    const PrintDocument& Document() const { return builder_.document(); }

    static constexpr double kMinZoom = 10;
    static constexpr double kMaxZoom = 400;

signals:
    // The document changed (started, new page, ended).
    void documentChanged();

private:
    // Ends the document; without the preview mode it is printed at once. False when that
    // print failed. Only the report's watch ends a document (report_target.h).
    bool EndDoc() override;
    void ShowPage();

    DocumentBuilder builder_;
    QString marginTop_;
    QString marginLeft_;
    bool preview_ = false;
    double zoom_ = 100;
    int previewPage_ = 1;
    PrintOutcome lastPrint_;
    QString jobTitle_;
    bool followJob_ = false;
    JobFollower jobFollower_;
    QLabel* sheet_ = nullptr;
    std::function<int(QDialog&)> runModal_;
};

// The printer choice dialog of the print control: the printers in `printerList`, OK and
// "&Annulla".
class PrinterChoiceDialog : public QDialog {
    Q_OBJECT

public:
    explicit PrinterChoiceDialog(QWidget* parent = nullptr);
    QString ChosenPrinter() const;
};

}  // namespace platform
