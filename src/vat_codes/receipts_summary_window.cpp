/*
 * Runs the window that sums receipts by VAT rate between two dates. The event filter turns real
 * entries into and exits from the date fields into the GotFocus and LostFocus methods, which clear
 * old results, fill in missing dates and send the focus back to a refused one. The OK button
 * completes the dates again, reads the sums, adds label rows if there are more rates than rows,
 * and fills them. Result rows count from 1 and reach their labels through ElementOfRow, because
 * the heading occupies element 8 of each array.
 */
#include "vat_codes/receipts_summary_window.h"

#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>

#include "core/date_field.h"
#include "core/dates.h"
#include "core/edit_popup.h"
#include "core/field_focus.h"
#include "core/window_controls.h"
#include "core/window_input.h"
#include "platform/amounts.h"
#include "platform/masked_edit.h"
#include "vat_codes/receipts_summary.h"

namespace vatcodes {

namespace {

constexpr int kHeadingTop = 1200;
constexpr int kRowHeight = 300;
constexpr int kColumnWidth = 1600;
constexpr int kColumnLefts[] = {360, 2040, 3720, 5400};  // rate, total, taxable, VAT

// Here `row` counts from 0: result row 1 stands at RowTop(0) = 1200 and row 7 at RowTop(6) = 3000,
// so RowTop(rows) is the first free place below the last row.
int RowTop(int row) { return kHeadingTop + row * kRowHeight; }

// The leading number of a date text ("__/__/2026" and "" read 0).
int LeadingNumber(const QString& text) {
    // "15/03/2026" stops at the slash and reads 15; with no leading digit the text is empty, which
    // toInt reads as 0.
    int digits = 0;
    while (digits < text.size() && text.at(digits).isDigit()) ++digits;
    return text.left(digits).toInt();
}

}  // namespace

RIEPCORR::RIEPCORR(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Riepilogo iva corrispettivi"));
    Label1 = core::MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("Dalla data:"), 360,
                             270, 1200, 285);
    text1 =
        core::Place(new platform::MaskedEdit(this), QStringLiteral("text1"), 1600, 240, 1500, 330);
    Label2 = core::MakeLabel(this, QStringLiteral("Label2"), QStringLiteral("Alla data:"), 3720,
                             270, 1100, 285);
    Text2 =
        core::Place(new platform::MaskedEdit(this), QStringLiteral("Text2"), 4900, 240, 1500, 330);
    for (platform::MaskedEdit* date : {text1, Text2}) {
        date->setMask(QString::fromLatin1(core::kDateMask));
        // The GotFocus and LostFocus methods are reached only through this filter; a date field
        // without it would be neither checked nor completed.
        date->installEventFilter(this);
        core::InstallEditPopup(date);
    }

    std::vector<QLabel*>* columns[] = {&Aliquota, &Totale, &Imponibile, &Iva};
    const char* names[] = {"Aliquota", "Totale", "Imponibile", "Iva"};
    for (int c = 0; c < 4; ++c) {
        // Nine elements make room for the heading at 8 before any row exists; ensureResultRows
        // then fills 1 to 7, and 0 stays null.
        columns[c]->assign(9, nullptr);
        QLabel* heading = core::Place(new QLabel(QString::fromLatin1(names[c]), this),
                                      core::ElementName(names[c], 8), kColumnLefts[c],
                                      kHeadingTop - 300, kColumnWidth, 285);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        heading->setAlignment(c == 0 ? Qt::AlignLeft : Qt::AlignRight);
        (*columns[c])[8] = heading;
    }
    // The position is provisional, as are those of the buttons: layOutFooter sets them once the
    // number of rows is known.
    Label3 = core::MakeLabel(this, QStringLiteral("Label3"), QString(), 0, 0, kColumnWidth);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = Label3->font();
    bold.setBold(true);
    Label3->setFont(bold);
    command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("command1"));
    Command2 = core::MakeCancelButton(this, QStringLiteral("Command2"), 0, 0);
    connect(command1, &QPushButton::clicked, this, [this] { SummariseReceiptsVat(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2Click(); });
    // Needs the total label and both buttons to exist already, since it ends in layOutFooter,
    // which moves them and sets the window's size.
    ensureResultRows(7);
    formLoad();
}

int RIEPCORR::resultRows() const { return rows_; }

// Only adds rows: a later period with fewer rates keeps the extra ones, left blank by
// clearResults. The loop starts after the last existing row, so no label is made twice.
void RIEPCORR::ensureResultRows(int rows) {
    std::vector<QLabel*>* columns[] = {&Aliquota, &Totale, &Imponibile, &Iva};
    const char* names[] = {"Aliquota", "Totale", "Imponibile", "Iva"};
    for (int row = resultRows() + 1; row <= rows; ++row) {
        const int element = ElementOfRow(row);
        for (int c = 0; c < 4; ++c) {
            // The rate is shown as the register stores it: plain text, never markup.
            QLabel* cell = core::MakeLabel(this, core::ElementName(names[c], element), QString(),
                                           kColumnLefts[c], RowTop(row - 1), kColumnWidth, 285);
            cell->setAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                      : Qt::AlignRight | Qt::AlignVCenter);
            // Row 8 goes to element 9, one past the initial nine, so the array grows to ten and
            // the heading at 8 is untouched.
            if (columns[c]->size() <= static_cast<std::size_t>(element)) {
                columns[c]->resize(element + 1, nullptr);
            }
            (*columns[c])[element] = cell;
            // A child widget created after its parent was shown stays hidden until it is shown
            // itself, as happens with rows added by a summary.
            cell->show();
        }
        rows_ = row;
    }
    layOutFooter();
}

// Hangs the total, the buttons and the window's height on the last row. With 7 rows RowTop gives
// 3300, so the total stands at 3360, the buttons at 3900, and the height is 4600.
void RIEPCORR::layOutFooter() {
    const int rows = resultRows();
    core::Place(Label3, Label3->objectName(), kColumnLefts[1], RowTop(rows) + 60, kColumnWidth,
                285);
    const int buttonsTop = RowTop(rows) + 600;
    core::Place(command1, command1->objectName(), 1900, buttonsTop, 1455, 375);
    core::Place(Command2, Command2->objectName(), 3900, buttonsTop, 1455, 375);
    // Inside the main window the frame follows the window's new height (the registry's doing).
    setFixedSize(core::Px(7400), core::Px(buttonsTop + 700));
}

void RIEPCORR::formLoad() {
    core::PlaceInUpperEighth(*this);
    core::TakeBackground(*this);
    // Only the start date is proposed; an end date left untyped is later copied from it.
    text1->setText(core::gToday);
}

void RIEPCORR::clearResults() {
    for (int row = 1; row <= resultRows(); ++row) {
        // ElementOfRow skips 8, so the headings keep their text.
        const int element = ElementOfRow(row);
        for (QLabel* cell : {Aliquota[element], Totale[element], Imponibile[element], Iva[element]}) {
            cell->clear();
        }
    }
    Label3->clear();
}

void RIEPCORR::SummariseReceiptsVat() {
    core::WaitCursor hourglass;
    const QString start = text1->text();
    // OK completes the dates itself and doesn't count on the LostFocus methods having done so.
    if (start == core::gYearDateMask || start == core::kNoDate ||
        start.isEmpty()) {
        text1->setText(core::gToday);
    }
    // An end date whose day was not typed reads 0 and becomes the start date, giving a summary of
    // a single day.
    if (LeadingNumber(Text2->text()) == 0) Text2->setText(text1->text());
    QString end = Text2->text();
    // A refused end date returns before clearResults, so whatever the rows show stays as it is.
    if (!core::ValidateMaskedDateInYear(end)) return;
    clearResults();
    const std::vector<ReceiptsRateLine> lines =
        SummariseReceipts(core::DateToKey(text1->text()), core::DateToKey(Text2->text()));
    // Must come before the filling loop, which indexes the label arrays directly: nine rates need
    // elements up to 10.
    ensureResultRows(static_cast<int>(lines.size()));
    for (int row = 1; row <= static_cast<int>(lines.size()); ++row) {
        const ReceiptsRateLine& line = lines[row - 1];
        const int element = ElementOfRow(row);
        Aliquota[element]->setText(line.rateText);
        Imponibile[element]->setText(platform::FormatAmountOrEmpty(line.taxable));
        Iva[element]->setText(platform::FormatAmountOrEmpty(line.vat));
        Totale[element]->setText(platform::FormatAmountOrEmpty(line.Total()));
    }
    Label3->setText(platform::FormatAmountOrEmpty(GrandTotal(lines)));
}

void RIEPCORR::Command2Click() { close(); }

// Entering a date empties the results, so that old sums don't stand beside a date being changed.
void RIEPCORR::text1GotFocus() { clearResults(); }

void RIEPCORR::Text2GotFocus() {
    Text2->setMask(QString::fromLatin1(core::kDateMask));
    // Each entry replaces the earlier end date with the template; leaving it untouched makes
    // Text2LostFocus copy the start date.
    Text2->setText(core::gYearDateMask);
    Text2->setCursorPosition(0);  // the day is typed first
    clearResults();
}

void RIEPCORR::text1LostFocus() {
    if (text1->text() == core::kNoDate)
        text1->setText(core::gToday);
    // The check gets a copy, so nothing it does to the text reaches the field.
    QString date = text1->text();
    if (!core::ValidateMaskedDateInYear(date)) sendFocusBack(text1);
}

void RIEPCORR::Text2LostFocus() {
    const QString end = Text2->text();
    if (end == core::kNoDate || end == core::gYearDateMask) {
        // Filled in before the check below, so the copied start date is validated like a typed
        // one.
        Text2->setText(text1->text());
    }
    QString date = Text2->text();
    if (!core::ValidateMaskedDateInYear(date)) sendFocusBack(Text2);
}

void RIEPCORR::sendFocusBack(platform::MaskedEdit* field) {
    // The message has closed: the window is asked to become active again, which may happen
    // only later. The field then gets the focus back as the window's focus, and that is still
    // the return into it.
    refocused_ = field;
    // In an active window setFocus delivers the focus events before it returns, so the flag covers
    // exactly that call. If the start date is refused when the focus has just reached Text2, the
    // flag keeps Text2LostFocus from running and perhaps raising a second message.
    bouncing_ = true;
    window()->activateWindow();
    field->setFocus();
    bouncing_ = false;
}

bool RIEPCORR::eventFilter(QObject* watched, QEvent* event) {
    // While a refused date takes the focus back, the field it leaves is not checked.
    const bool focusIn = event->type() == QEvent::FocusIn;
    const bool focusOut = event->type() == QEvent::FocusOut && !bouncing_;
    if (focusIn || focusOut) {
        // Focus that moves between the program's windows (a message shown, the window
        // activated again) is no entry into or exit from the field, nor is the window closing.
        const bool backIntoRefused = focusIn && watched == refocused_;
        // Cleared only after backIntoRefused has read it: the return counts as an entry once, and
        // entering the other date also ends the wait.
        if (focusIn && (watched == text1 || watched == Text2)) refocused_ = nullptr;
        if (backIntoRefused ||
            (focusIn ? !core::IsWindowSwitch(event)
                     : core::IsFieldLeft(static_cast<QWidget*>(watched), event))) {
            // For a refused end date the return runs Text2GotFocus, so it is typed again from the
            // template.
            if (watched == text1) focusIn ? text1GotFocus() : text1LostFocus();
            if (watched == Text2) focusIn ? Text2GotFocus() : Text2LostFocus();
        }
    }
    // The event is passed on in every case, so the field still does its own focus handling.
    return QWidget::eventFilter(watched, event);
}

}  // namespace vatcodes
