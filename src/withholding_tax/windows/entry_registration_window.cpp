/*
 * Takes the data of one withholding entry, shows the tax and the paid amount worked out from it,
 * and saves it. The three inputs (text2, text4, text3) feed ComputeWithholding, which writes the
 * shaded text5 and text7; registering runs it again before testing those two. The supplier is
 * checked when its field loses the focus and again through the save's result. After a save the
 * fields are emptied for the next entry, and a refused save leaves them as typed.
 */
#include "withholding_tax/windows/entry_registration_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "accounts/windows/lookup_field.h"
#include "core/dates.h"
#include "core/runtime.h"
#include "core/windows/date_field.h"
#include "core/windows/domain_fields.h"
#include "core/windows/edit_popup.h"
#include "core/windows/field_focus.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "platform/number_edit.h"
#include "withholding_tax/computation.h"
#include "withholding_tax/entry_operations.h"
#include "withholding_tax/suppliers.h"

namespace withholding_tax {

namespace {

constexpr double kPresetRate = 20;

// A number field of its stored field's domain (core/value_domains.h).
platform::NumberEdit* MakeAmount(QWidget* parent, const char* name, int left, int top,
                                 core::Domain domain = core::Domain::Amount) {
    // The domain is applied after placing, so the 1800 given here is only a starting width; read
    // the right edge with RightOf once this has returned.
    auto* field = core::Place(new platform::NumberEdit(parent), name, left, top, 1800, 315);
    core::TakeDomain(*field, domain);
    return field;
}

// A shaded field that only shows what the computation gives.
void MakeShaded(platform::NumberEdit* field) {
    field->setReadOnly(true);
    // With read-only this keeps Tab and clicks out, so the value changes only through setAmount.
    field->setFocusPolicy(Qt::NoFocus);
    field->setStyleSheet(QStringLiteral("background-color: #d3d3d3;"));
}

}  // namespace

REGRA::REGRA(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("REGRA"));
    setWindowTitle(QStringLiteral("Registrazione ritenuta d'acconto"));
    setFixedSize(core::Px(7000), core::Px(4500));
    Label1 = core::MakeLabel(this, "Label1", "Data", 240, 240, 1500);
    text1 = core::MakeDateField(this, "text1", 240, 500,
                                {.noDateBecomes = core::Today, .check = core::DateCheck::OpenYear});
    Label2 = core::MakeLabel(this, "Label2", "Fornitore", 2040, 240, 3000);
    text50 = core::MakeTextField(this, "text50", 30, 2040, 500, 4700);
    Label3 = core::MakeLabel(this, "Label3", "Imp. soggetto a r.a.", 240, 1000, 2000);
    text2 = MakeAmount(this, "text2", 240, 1260);
    // The rate and the right-hand column stand past the widened amounts.
    const int rateLeft = std::max(2300, core::RightOf(*text2));
    Label4 = core::MakeLabel(this, "Label4", "%", rateLeft, 1000, 800);
    text4 = core::Place(new platform::NumberEdit(this), "text4", rateLeft, 1260, 800, 315);
    core::TakeDomain(*text4, core::Domain::Percent);
    text4->setShowsAllDecimals(false);
    // 3360 is the least position; wider amount or rate fields push it right, and both shaded
    // fields and their labels move with it.
    const int rightLeft = std::max(3360, core::RightOf(*text4, 240));
    Label5 = core::MakeLabel(this, "Label5", "Ritenuta di acconto", rightLeft, 1000, 2000);
    text5 = MakeAmount(this, "text5", rightLeft, 1260);
    MakeShaded(text5);
    Label6 = core::MakeLabel(this, "Label6", "Non soggetto a r.a.", 240, 1760, 2000);
    text3 = MakeAmount(this, "text3", 240, 2020);
    Label7 = core::MakeLabel(this, "Label7", "Importo corrisposto", rightLeft, 1760, 2000);
    text7 = MakeAmount(this, "text7", rightLeft, 2020, core::Domain::Total);
    MakeShaded(text7);
    Label8 = core::MakeLabel(this, "Label8", "Causale", 240, 2520, 2000);
    text6 = core::MakeTextField(this, "text6", 30, 240, 2780, 4700);
    command1 = core::MakeButton(this, "command1", "&Registra", 2040, 3520);
    Command2 = core::MakeCancelButton(this, "Command2", 3840, 3520);
    // Needs every control in its final place, because the positions above depend on the widened
    // fields.
    core::GrowToHoldControls(*this);

    // Every field but the paid amount opens the edit pop-up menu (the date field has its own).
    for (QWidget* field : std::initializer_list<QWidget*>{text2, text4, text5, text3, text6})
        core::InstallEditPopup(field);
    // These are the three inputs of the computation; text5 and text7 are its results and cannot
    // take the focus.
    for (QWidget* amount : std::initializer_list<QWidget*>{text2, text3, text4})
        core::FieldFocus::Of(this)->Watch(amount, {}, [this] { ComputeWithholding(); });
    accounts::InstallLookupField(text50,
                                 {.picker = [] { return accounts::PickerKind::ricerca3; },
                                  .matchSet = [] { return accounts::MatchSet::Of({"f"}); },
                                  .focusLost = [this] { CheckSupplierField(); }});
    // The keypad's decimal key types a comma in every field; installed after the lookup
    // field's filters, so it sees the keys first.
    core::TypeKeypadDecimalAsComma(this);
    connect(command1, &QPushButton::clicked, this, &REGRA::RegisterWithholdingEntry);
    connect(Command2, &QPushButton::clicked, this, &REGRA::Command2Click);
    formLoad();
}

void REGRA::formLoad() {
    core::TakeBackground(*this);
    core::PlaceInUpperEighth(*this);
    text1->setText(core::TodayInOpenYear());
    text1->setCursorPosition(0);  // the day comes first
    // The rate is preset only here. A save does not touch it, so a rate changed by the user holds
    // for the following entries.
    text4->setValue(kPresetRate);
    for (platform::NumberEdit* amount : {text2, text3, text5, text7}) amount->setAmount({});
    text1->setFocus();
}

void REGRA::CheckSupplierField() {
    // An empty supplier may be left freely; otherwise the user could not move to another field
    // before choosing one. Registering refuses it later.
    if (text50->text().isEmpty()) return;
    if (!CheckWithholdingSupplier(text50->text())) core::SendFocusBack(text50);
}

void REGRA::ComputeWithholding() {
    // The namespace is needed: inside the class the bare name finds this method, which takes no
    // arguments, and the call would not compile.
    const Withholding w = withholding_tax::ComputeWithholding(
        text2->amount().ToDouble(), text4->value(), text3->amount().ToDouble());
    text5->setAmount(w.withheld);
    text7->setAmount(w.paid);
}

void REGRA::RegisterWithholdingEntry() {
    // Brings text5 and text7 in line with the current inputs, since the zero tests below read
    // those two fields.
    ComputeWithholding();
    // A missing supplier, a zero paid amount or a zero tax ends the attempt with no message and no
    // change to the inputs.
    if (text50->text().isEmpty()) return;
    if (text7->amount().IsZero()) return;
    if (text5->amount().IsZero()) return;
    // The checked copy is the one handed to the save, so what is registered is exactly the date
    // that passed.
    QString date = text1->text();
    if (!core::ValidateMaskedDateInYear(date)) {
        text1->setFocus();
        return;
    }
    // Only the inputs are passed; the tax and the paid amount on screen are not part of the
    // request.
    const EntrySave saved =
        RegisterEntry({date, text50->text(), text2->amount().ToDouble(), text4->value(),
                       text3->amount().ToDouble(), text6->text()});
    switch (saved.result) {
        case EntrySaveResult::Saved:
            text50->clear();
            text6->clear();
            // text4 is left out on purpose of the loop's list, as is the date above: both carry
            // over to the next entry.
            for (platform::NumberEdit* amount : {text2, text3, text5, text7}) amount->setAmount({});
            text50->setFocus();
            return;
        case EntrySaveResult::NotSupplier:
            CheckWithholdingSupplier(text50->text());  // says why
            text50->setFocus();
            return;
        case EntrySaveResult::Exhausted:
            core::Refuse(kNumberingExhausted);
            return;
        case EntrySaveResult::ArchiveInUse:
        case EntrySaveResult::Failed:
            return;  // told by the save; every field kept
    }
}

void REGRA::Command2Click() { close(); }

}  // namespace withholding_tax
