/*
 * Turns report calls into a paged document, then shows or prints it. Set-up, fonts, text and
 * tables go straight to the document builder, with twips turned into points on the way. StartDoc
 * opens a document and EndDoc closes it, after which it is either printed or drawn as a preview
 * page. Printing refuses a document that has not ended. Listeners are told when a document starts
 * or ends, or its page count grows while text is added.
 */
#include "platform/print_control.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>
#include <utility>

#include "platform/drop_down_list.h"
#include "platform/print_render.h"
#include "platform/printers.h"

namespace platform {
namespace {

constexpr int kSheetBorder = 12;  // grey border around the sheet in the preview

}  // namespace

PrintControl::PrintControl(QWidget* parent) : QScrollArea(parent) {
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
    sheet_ = new QLabel;
    sheet_->setObjectName("sheet");
    sheet_->setAlignment(Qt::AlignCenter);
    // The label has no parent until here; the scroll area takes ownership of it.
    setWidget(sheet_);
    runModal_ = [](QDialog& dialog) { return dialog.exec(); };
    marginTop_ = QString("%1mm").arg(qRound(builder_.setup().marginTop / kPointsPerMm));
    marginLeft_ = QString("%1mm").arg(qRound(builder_.setup().marginLeft / kPointsPerMm));
}

void PrintControl::SetMarginTop(const QString& margin) {
    // The text is kept only when it parsed, so that the text and the points in the set-up agree. A
    // number without a unit counts as twips: "1440" gives 72 points.
    if (ParseMargin(margin, builder_.setup().marginTop)) marginTop_ = margin;
}

void PrintControl::SetMarginLeft(const QString& margin) {
    if (ParseMargin(margin, builder_.setup().marginLeft)) marginLeft_ = margin;
}

void PrintControl::SetMargins(double leftTwips, double topTwips, double rightTwips,
                              double bottomTwips) {
    PageSetup& setup = builder_.setup();
    setup.marginLeft = leftTwips / kTwipsPerPoint;
    setup.marginTop = topTwips / kTwipsPerPoint;
    setup.marginRight = rightTwips / kTwipsPerPoint;
    setup.marginBottom = bottomTwips / kTwipsPerPoint;
    // The margin texts become bare numbers, which ParseMargin reads back as twips: 567 twips is
    // 28.35 points in the set-up and "567" here.
    marginLeft_ = QString::number(leftTwips);
    marginTop_ = QString::number(topTwips);
}

void PrintControl::SetPageHeight(double twips) {
    PageSetup& setup = builder_.setup();
    // Zero or less clears both height and width, which brings back A4. The paper width is read
    // now, so a printer chosen later does not change it.
    setup.pageHeight = twips > 0 ? twips / kTwipsPerPoint : 0;
    setup.pageWidth = twips > 0 ? PrinterPaperWidth(CurrentPrinter()) : 0;
}

void PrintControl::SetOrientation(int orientation) {
    builder_.setup().orientation =
        orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

int PrintControl::Orientation() const {
    return builder_.setup().orientation == QPageLayout::Landscape ? 1 : 0;
}

void PrintControl::StartDoc() {
    builder_.Start();
    lastPrint_ = {};
    // The follow flag lasts for one document, so SetFollowJob has to come after StartDoc.
    followJob_ = false;
    previewPage_ = 1;
    emit documentChanged();
}

void PrintControl::NewPage() {
    builder_.NewPage();
    emit documentChanged();
}

bool PrintControl::EndDoc() {
    // Ending twice, or without a start, counts as success and prints nothing.
    if (!builder_.started() || builder_.ended()) return true;
    // The builder must end first: this fits the last page, which can add sheets, and PrintDoc
    // accepts only an ended document.
    builder_.End();
    emit documentChanged();
    if (!preview_) return PrintDoc();
    SetPreviewPage(1);
    return true;
}

bool PrintControl::PrintDoc() {
    if (!builder_.ended()) return false;
    lastPrint_ =
        SendToCurrentPrinter(Document(), jobTitle_, followJob_ ? jobFollower_ : JobFollower());
    return lastPrint_.printed;
}

void PrintControl::SetFontName(const QString& name) { builder_.font().family = name; }

void PrintControl::SetFontSize(float size) {
    if (size > 0) builder_.font().pointSize = size;
}

void PrintControl::SetFontBold(bool bold) { builder_.font().bold = bold; }

void PrintControl::SetFontItalic(bool italic) { builder_.font().italic = italic; }

void PrintControl::SetFontStrikethrough(bool strikethrough) {
    builder_.font().strikethrough = strikethrough;
}

void PrintControl::SetFontUnderline(bool underline) { builder_.font().underline = underline; }

QString PrintControl::FontName() const { return builder_.font().family; }

float PrintControl::FontSize() const { return static_cast<float>(builder_.font().pointSize); }

bool PrintControl::FontBold() const { return builder_.font().bold; }

void PrintControl::AddText(QStringView text) {
    const int pages = PageCount();
    builder_.AddLine(text);
    // A line can start a page by itself when the current one could not hold it even tightened, so
    // the count is compared before and after.
    if (PageCount() != pages) emit documentChanged();
}

void PrintControl::AddRichText(const QString& text) {
    const int pages = PageCount();
    builder_.AddRichText(text);
    if (PageCount() != pages) emit documentChanged();
}

void PrintControl::DrawPicture(const QImage& image, int left, int top) {
    constexpr double kPointsPerTwip = 1.0 / 20;
    // The picture does not move the text position; 1440 twips from the edge is 72 points, one
    // inch.
    builder_.AddPicture(image, left * kPointsPerTwip, top * kPointsPerTwip);
}

void PrintControl::StartTable(int columns, int rows, double columnWidthTwips, double rowHeightTwips,
                              int alignment) {
    builder_.StartTable(columns, rows, columnWidthTwips / kTwipsPerPoint,
                        rowHeightTwips / kTwipsPerPoint, alignment);
}

void PrintControl::SetCellText(int row, int column, const QString& text) {
    builder_.SetCellText(row, column, text);
}

void PrintControl::SetTableBorders(bool all) { builder_.SetTableBorders(all); }

// The text position moves below the table only now, by rows times row height: 3 rows of 400 twips
// move it 60 points.
void PrintControl::EndTable() { builder_.EndTable(); }

void PrintControl::SetZoom(double percent) {
    zoom_ = std::clamp(percent, kMinZoom, kMaxZoom);
    ShowPage();
}

void PrintControl::SetPreviewPage(int page) {
    // The inner maximum keeps the upper bound at 1 without pages, since clamp needs bounds in
    // order.
    previewPage_ = std::clamp(page, 1, std::max(1, PageCount()));
    ShowPage();
}

int PrintControl::PageCount() const { return Document().PageCount(); }

void PrintControl::ShowPage() {
    if (!preview_ || Document().IsEmpty()) {
        sheet_->clear();
        sheet_->resize(0, 0);
        return;
    }
    // The page is drawn at the screen's own pixel density, so that it stays sharp on
    // high-resolution screens.
    const qreal ratio = devicePixelRatioF();
    // The index is valid because StartDoc resets the page to 1, SetPreviewPage bounds it and pages
    // only grow within a document.
    QImage page = RenderPageImage(Document().pages[previewPage_ - 1], zoom_ * ratio,
                                  logicalDpiY() > 0 ? logicalDpiY() : 96);
    page.setDevicePixelRatio(ratio);
    // Back to logical pixels: at ratio 2 a page image 1588 wide gives paper 794 wide, and a pixmap
    // of (794 + 24) * 2 = 1636.
    const QSize paper = (QSizeF(page.size()) / ratio).toSize();
    QPixmap sheet(
        (QSizeF(paper.width() + 2 * kSheetBorder, paper.height() + 2 * kSheetBorder) * ratio)
            .toSize());
    sheet.setDevicePixelRatio(ratio);
    sheet.fill(palette().color(QPalette::Dark));
    QPainter painter(&sheet);
    // The shadow is drawn first, so that the page covers all but 3 pixels at its right and bottom.
    painter.fillRect(QRect(QPoint(kSheetBorder + 3, kSheetBorder + 3), paper), QColor(80, 80, 80));
    painter.drawImage(QPoint(kSheetBorder, kSheetBorder), page);
    painter.setPen(QColor(120, 120, 120));
    // The outline runs just outside the page, hence one pixel back and one added to each side.
    painter.drawRect(
        QRect(kSheetBorder - 1, kSheetBorder - 1, paper.width() + 1, paper.height() + 1));
    painter.end();
    sheet_->setPixmap(sheet);
    // The scroll area does not resize its widget, so the label is sized by hand.
    sheet_->resize(paper + QSize(2 * kSheetBorder, 2 * kSheetBorder));
}

bool PrintControl::PrinterDialog() {
    PrinterChoiceDialog dialog(this);
    if (runModal_(dialog) != QDialog::Accepted) return false;
    const QString chosen = dialog.ChosenPrinter();
    // An empty choice leaves the current printer as it was.
    if (chosen.isEmpty()) return false;
    SetCurrentPrinter(chosen);
    return true;
}

PrinterChoiceDialog::PrinterChoiceDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Stampante");
    auto* printerList = new platform::DropDownList(this);
    // ChosenPrinter finds the list by this name, so both must change together.
    printerList->setObjectName("printerList");
    printerList->addItems(PrinterNames());
    printerList->setCurrentText(CurrentPrinter());
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("command1");
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton("&Annulla", QDialogButtonBox::RejectRole);
    cancel->setObjectName("Command2");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow("Stampante:", printerList);
    layout->addRow(buttons);
}

QString PrinterChoiceDialog::ChosenPrinter() const {
    return findChild<QComboBox*>("printerList")->currentText();
}

}  // namespace platform
