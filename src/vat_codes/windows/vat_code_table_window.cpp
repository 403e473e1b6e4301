/*
 * Builds the VAT code grid, fills it from the table and writes it back as a whole. The constructor
 * makes the fields first and loads afterwards, since the load writes into them. A failed load
 * leaves its status in unreadStatus_, which closes the window when it is shown and stops a save.
 * Saving gathers every row from the fields, and the window is accepted only when the rows were
 * stored; a duplicate code or a failed save leaves it open for correction.
 */
#include "vat_codes/windows/vat_code_table_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/windows/domain_fields.h"
#include "core/windows/edit_popup.h"
#include "core/windows/field_focus.h"
#include "core/windows/message_window.h"
#include "core/windows/screen_tab_order.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "platform/number_edit.h"
#include "platform/text_field.h"
#include "vat_codes/vat_code_table.h"

namespace vat_codes {

namespace {

// Status-check position of the first row's read; row N at this one plus N.
constexpr int kFirstRowReadPosition = 164;

constexpr int kHeadingTop = 120;
constexpr int kFirstRowTop = 420;
constexpr int kRowHeight = 315;

}  // namespace

rtiva::rtiva(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Registrazione tabella Iva"));
    // The window grows with the number of rows: with 25 the buttons stand at 420 + 25 * 315 + 150
    // = 8445 and the window is 9045 high, before core::Px converts the measures.
    const int buttonsTop = kFirstRowTop + core::kVatCodeRows * kRowHeight + 150;
    setFixedSize(core::Px(7800), core::Px(buttonsTop + 600));

    const struct {
        const char* name;
        const char* text;
        int left;
        int width;
    } headings[] = {{"Label1", "Codice", 240, 800},
                    {"Label2", "Aliquota", 1100, 1000},
                    {"Label3", "Indetraibile", 2150, 1100},
                    {"Label4", "Descrizione", 3300, 4200}};
    for (const auto& h : headings) {
        core::Place(new QLabel(QString::fromUtf8(h.text), this), QString::fromLatin1(h.name),
                    h.left, kHeadingTop, h.width, 285);
    }

    for (int i = 0; i < core::kVatCodeRows; ++i) {
        const int top = kFirstRowTop + i * kRowHeight;
        text1[i] = core::Place(new platform::TextField(this), core::ElementName("text1", i), 240, top, 800,
                               kRowHeight);
        text1[i]->setMaxLength(2);
        Text2[i] = core::Place(new platform::NumberEdit(this), core::ElementName("Text2", i), 1100,
                               top, 1000, kRowHeight);
        core::TakeDomain(*Text2[i], core::Domain::VatRate);
        Text2[i]->setShowsAllDecimals(false);
        Check1[i] = core::Place(new QCheckBox(this), core::ElementName("Check1", i), 2600, top, 300,
                                kRowHeight);
        text4[i] = core::Place(new platform::TextField(this), core::ElementName("text4", i), 3300, top, 4200,
                               kRowHeight);
        // Entering a code selects it, so that typing replaces it.
        QLineEdit* code = text1[i];
        // The lambda copies the pointer, because the loop variable is gone by the time the
        // callback runs.
        core::FieldFocus::Of(code)->Watch(code, [code] { code->selectAll(); });
        core::InstallEditPopup(text1[i]);
        core::InstallEditPopup(Text2[i]);
        core::InstallEditPopup(text4[i]);
    }
    command1 = core::MakeButton(this, QStringLiteral("command1"), QStringLiteral("&Registra"), 2000,
                                buttonsTop);
    command2 = core::MakeCancelButton(this, QStringLiteral("command2"), 4200, buttonsTop);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter typed in a field
    // would then press one; switched off, Enter in the grid neither saves nor cancels through
    // them.
    command1->setAutoDefault(false);
    command2->setAutoDefault(false);
    connect(command1, &QPushButton::clicked, this, [this] { SaveVatCodeTable(); });
    connect(command2, &QPushButton::clicked, this, [this] { command2Click(); });

    // Tab order: the buttons, the fields row by row, then the boxes from the last row up.
    core::SetTabOrder({command1});
    QWidget* previous = command1;
    // Holds `previous` by reference, so each call links on from the widget of the call before; the
    // order of the calls is the tab order.
    const auto chain = [&previous](QWidget* next) {
        setTabOrder(previous, next);
        previous = next;
    };
    chain(command2);
    for (int i = 0; i < core::kVatCodeRows; ++i) {
        chain(text1[i]);
        chain(Text2[i]);
        chain(text4[i]);
    }
    for (int i = core::kVatCodeRows - 1; i >= 0; --i) chain(Check1[i]);
    core::KeepOwnTabOrder(this);

    LoadVatCodeTable();
    core::IgnoreEscape(this);
}

void rtiva::LoadVatCodeTable() {
    core::TakeBackground(*this);
    core::CentreOnScreen(*this);
    VatCodeReadPositions positions;
    // Each row has its own position, so a failed read can be told apart by row: 164 for the first
    // of the 25, 188 for the last.
    for (int row = 0; row < core::kVatCodeRows; ++row) positions[row] = kFirstRowReadPosition + row;
    const core::store::Answer<VatCodeRows> table = ReadCheckedVatCodeRows(positions);
    if (table.failed()) {
        // The window is still under construction and cannot be closed here, so the status is kept
        // for showEvent and SaveVatCodeTable.
        unreadStatus_ = table.status;
        return;
    }
    const VatCodeRows& rows = table.value;
    for (int i = 0; i < core::kVatCodeRows; ++i) {
        const core::VatCodeRecord& row = rows[i];
        // A row without a code stays blank in the grid, whatever else it holds.
        if (row.code.isEmpty()) continue;
        text1[i]->setText(row.code);
        Text2[i]->setValue(row.rate);
        // The box has two states: 100 ticks it, and a ticked box is saved as 100, an unticked one
        // as 0.
        Check1[i]->setChecked(row.nonDeductiblePercent == 100);
        if (!row.description.isEmpty()) text4[i]->setText(row.description);
    }
}

void rtiva::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Queued, so that reject runs from the event loop after the showing is finished, not in the
    // middle of it.
    if (unreadStatus_ != 0) QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

void rtiva::SaveVatCodeTable() {
    // Must come before the fields are gathered: after a failed load they are blank, and saving
    // them would replace the stored table with empty rows.
    if (core::store::ReportIfFailed(unreadStatus_, core::kArchiveVatCodes, kFirstRowReadPosition))
        return;
    VatCodeRows rows;
    // Row i of the grid goes back to row i of the table; blank lines are gathered too, so the
    // positions do not shift.
    for (int i = 0; i < core::kVatCodeRows; ++i) {
        rows[i].code = text1[i]->text();
        rows[i].rate = Text2[i]->value();
        rows[i].nonDeductiblePercent = Check1[i]->isChecked() ? 100 : 0;
        rows[i].reserved = 0;
        rows[i].description = text4[i]->text();
    }
    const VatCodeTableSave result = SaveVatCodeRows(rows);
    if (const auto duplicate = result.duplicate) {
        // The message takes the code from the gathered rows, which `duplicate->row` indexes.
        // Returning without accept or reject leaves the typed values on screen.
        core::ShowMessage(DuplicateCodeMessage(rows[duplicate->row].code, duplicate->count),
                          core::kStyleExclamation, QStringLiteral("Errore"));
        return;
    }
    // A failed save was told by the status check; the window keeps what was typed.
    if (result.saved) accept();
}

void rtiva::command2Click() { reject(); }

}  // namespace vat_codes
