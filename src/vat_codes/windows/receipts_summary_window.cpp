/*
 * Shows the VAT of the receipts between two dates, one row for each summary line, with a grand
 * total below. The constructor measures the amount columns, builds the headings and a first set of
 * rows, then places the footer under them. Pressing OK completes the dates, clears the old
 * figures, computes the summary and adds rows if it needs more. Changing a date empties the
 * results, so figures do not stand beside dates they were not computed for.
 */
#include "vat_codes/windows/receipts_summary_window.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "core/dates.h"
#include "core/windows/date_field.h"
#include "core/windows/domain_fields.h"
#include "core/windows/field_focus.h"
#include "core/windows/report_printer.h"
#include "core/windows/window_controls.h"
#include "platform/amounts.h"
#include "vat_codes/receipts_summary.h"

namespace vat_codes {

namespace {

// Positions and sizes here are in twips, and core::Px turns them into pixels where needed.
constexpr int kHeadingTop = 1200;
constexpr int kRowHeight = 300;
constexpr int kColumnWidth = 1600;  // the rate's, and the amounts' at the least
constexpr int kColumnGap = 80;
constexpr int kFirstColumnLeft = 360;
constexpr int kRightMargin = 400;

// Counts from 0: the first result row stands at 1200, and the headings sit 300 above it.
int RowTop(int row) { return kHeadingTop + row * kRowHeight; }

// The leading number of a date text ("__/__/2026" and "" read 0).
int LeadingNumber(const QString& text) {
    // Stops at the first character that is not a digit, so "05/03/2026" gives 5. With no leading
    // digit the text is empty and toInt returns 0.
    int digits = 0;
    while (digits < text.size() && text.at(digits).isDigit()) ++digits;
    return text.left(digits).toInt();
}

}  // namespace

RIEPCORR::RIEPCORR(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Riepilogo iva corrispettivi"));
    // The amount columns show the widest total whole, in the bold face of the grand total.
    {
        QLabel widest;
        QFont bold = widest.font();
        bold.setBold(true);
        widest.setFont(bold);
        widest.resize(0, 0);
        core::ShowWhole(widest, core::WidestMoneyText());
        // The label's width is in pixels and the layout in twips, hence the conversion. This must
        // come before any columnLeft call, which builds on amountWidth_.
        amountWidth_ = std::max(kColumnWidth, widest.width() * core::kTwipsPerPixel);
    }
    Label1 = core::MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("Dalla data:"), 360,
                             270, 1200, 285);
    // The start date left without a date is today's; the end date takes the year preset on
    // every entry and, left without a date, the start date. Both lie in the open year.
    text1 = core::Place(new core::DateField(this, {.yearPresetIsNoDate = false,
                                                   .noDateBecomes = core::Today,
                                                   .check = core::DateCheck::OpenYear}),
                        QStringLiteral("text1"), 1600, 240, 1500, 330);
    Label2 = core::MakeLabel(this, QStringLiteral("Label2"), QStringLiteral("Alla data:"), 3720,
                             270, 1100, 285);
    Text2 = core::Place(new core::DateField(this, {.yearPreset = core::YearPreset::OnEveryEntry,
                                                   .noDateBecomes = [this] { return text1->text(); },
                                                   .check = core::DateCheck::OpenYear}),
                        QStringLiteral("Text2"), 4900, 240, 1500, 330);
    // Entering either date empties the results.
    for (core::DateField* date : {text1, Text2})
        core::FieldFocus::Of(date)->Watch(date, [this] { clearResults(); });

    std::vector<QLabel*>* columns[] = {&Aliquota, &Totale, &Imponibile, &Iva};
    const char* names[] = {"Aliquota", "Totale", "Imponibile", "Iva"};
    for (int c = 0; c < 4; ++c) {
        // Slots 0 to 8 start as null pointers; slot 8 of each column then takes its heading, while
        // result cells go where ElementOfRow puts them.
        columns[c]->assign(9, nullptr);
        QLabel* heading = core::Place(new QLabel(QString::fromLatin1(names[c]), this),
                                      core::ElementName(names[c], 8), columnLeft(c),
                                      kHeadingTop - 300, c == 0 ? kColumnWidth : amountWidth_,
                                      285);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        heading->setAlignment(c == 0 ? Qt::AlignLeft : Qt::AlignRight);
        (*columns[c])[8] = heading;
    }
    // Created at 0, 0 like the Cancel button, because layOutFooter gives both their real place.
    Label3 = core::MakeLabel(this, QStringLiteral("Label3"), QString(), 0, 0, amountWidth_);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = Label3->font();
    bold.setBold(true);
    Label3->setFont(bold);
    command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    Command2 = core::MakeCancelButton(this, QStringLiteral("Command2"), 0, 0);
    connect(command1, &QPushButton::clicked, this, [this] { SummariseReceiptsVat(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2Click(); });
    // Comes after the total label and both buttons are created, since it ends in layOutFooter,
    // which moves all three.
    ensureResultRows(7);
    formLoad();
}

int RIEPCORR::resultRows() const { return rows_; }

// With amounts at the minimum width of 1600, the four columns start at 360, 2040, 3720 and 5400.
int RIEPCORR::columnLeft(int c) const {
    return c == 0 ? kFirstColumnLeft
                  : kFirstColumnLeft + kColumnWidth + kColumnGap + (c - 1) * (amountWidth_ + kColumnGap);
}

// Rows are only ever added: cells already built are kept, and a smaller request just lays out the
// footer again. The loop starts after the last built row, so no cell is created twice.
void RIEPCORR::ensureResultRows(int rows) {
    std::vector<QLabel*>* columns[] = {&Aliquota, &Totale, &Imponibile, &Iva};
    const char* names[] = {"Aliquota", "Totale", "Imponibile", "Iva"};
    for (int row = resultRows() + 1; row <= rows; ++row) {
        const int element = ElementOfRow(row);
        for (int c = 0; c < 4; ++c) {
            // The rate is shown as the register stores it: plain text, never markup.
            QLabel* cell = core::MakeLabel(this, core::ElementName(names[c], element), QString(),
                                           columnLeft(c), RowTop(row - 1),
                                           c == 0 ? kColumnWidth : amountWidth_, 285);
            cell->setAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                      : Qt::AlignRight | Qt::AlignVCenter);
            // An element beyond the vector's end extends it, and slots skipped on the way stay
            // null.
            if (columns[c]->size() <= static_cast<std::size_t>(element)) {
                columns[c]->resize(element + 1, nullptr);
            }
            (*columns[c])[element] = cell;
            // A child added to a window already on screen stays hidden until it is shown.
            cell->show();
        }
        rows_ = row;
    }
    layOutFooter();
}

// Everything hangs from the last built row. With 7 rows the total stands at 3360, the buttons at
// 3900, and the window is 4600 high; at the minimum column width it is 7400 wide.
void RIEPCORR::layOutFooter() {
    const int rows = resultRows();
    core::Place(Label3, Label3->objectName(), columnLeft(1), RowTop(rows) + 60, amountWidth_, 285);
    const int buttonsTop = RowTop(rows) + 600;
    core::Place(command1, command1->objectName(), 1900, buttonsTop, 1455, 375);
    core::Place(Command2, Command2->objectName(), 3900, buttonsTop, 1455, 375);
    // Inside the main window the frame follows the window's new height (the registry's doing).
    setFixedSize(core::Px(std::max(7400, columnLeft(3) + amountWidth_ + kRightMargin)),
                 core::Px(buttonsTop + 700));
}

void RIEPCORR::formLoad() {
    core::PlaceInUpperEighth(*this);
    core::TakeBackground(*this);
    text1->setText(core::gToday);
}

// Empties the texts but keeps the labels, so rows added for a longer summary remain in the window,
// blank.
void RIEPCORR::clearResults() {
    for (int row = 1; row <= resultRows(); ++row) {
        const int element = ElementOfRow(row);
        for (QLabel* cell : {Aliquota[element], Totale[element], Imponibile[element], Iva[element]}) {
            cell->clear();
        }
    }
    Label3->clear();
}

void RIEPCORR::SummariseReceiptsVat() {
    core::WaitCursor hourglass;
    if (core::IsNoDate(text1->text())) text1->setText(core::gToday);
    // Tests the day digits rather than the whole text, because the end date can hold a preset year
    // alone, as in "__/__/2026", and still count as missing.
    if (LeadingNumber(Text2->text()) == 0) Text2->setText(text1->text());
    QString end = Text2->text();
    // A rejected end date returns before clearResults, so whatever the window showed stays.
    if (!core::ValidateMaskedDateInYear(end)) return;
    clearResults();
    // Must exist before the summary and the grand total are computed, so that an overflow in
    // either sum is noticed.
    const platform::AmountRangeWatch amounts;
    const core::store::Answer<std::vector<ReceiptsRateLine>> summary =
        SummariseReceipts(core::DateToKey(text1->text()), core::DateToKey(Text2->text()));
    if (summary.failed()) return;  // told: no figure of a register not wholly read
    const std::vector<ReceiptsRateLine>& lines = summary.value;
    const platform::Currency grandTotal = GrandTotal(lines);
    // Checked before any cell is written: the refusal leaves the results empty instead of partly
    // filled.
    if (amounts.Exceeded()) {
        core::RefuseAmountsOutOfRange(windowTitle());
        return;
    }
    // Makes room before the loop writes to the cells. If there are fewer lines than rows, the
    // remaining rows stay blank from clearResults.
    ensureResultRows(static_cast<int>(lines.size()));
    for (int row = 1; row <= static_cast<int>(lines.size()); ++row) {
        // Rows count from 1 and the vector from 0, so row 1 shows lines[0].
        const ReceiptsRateLine& line = lines[row - 1];
        const int element = ElementOfRow(row);
        Aliquota[element]->setText(line.rateText);
        Imponibile[element]->setText(platform::FormatAmountOrEmpty(line.taxable));
        Iva[element]->setText(platform::FormatAmountOrEmpty(line.vat));
        Totale[element]->setText(platform::FormatAmountOrEmpty(line.Total()));
    }
    Label3->setText(platform::FormatAmountOrEmpty(grandTotal));
}

void RIEPCORR::Command2Click() { close(); }

}  // namespace vat_codes
