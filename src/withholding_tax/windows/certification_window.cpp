/*
 * Prints withholding certifications for one named supplier or for all of them. The constructor
 * builds the controls and gives the print choice its print action, then formLoad fills the hidden
 * combo and selects the single supplier. When printing, PrintCertifications either looks up the
 * typed name or goes through the combo's items, cutting the id out of each. Both paths end in
 * PrintCertificationOf, which reads the rows and writes one document.
 */
#include "withholding_tax/windows/certification_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "accounts/windows/lookup_field.h"
#include "core/archive_status.h"
#include "core/store/session_records.h"
#include "core/windows/edit_popup.h"
#include "core/windows/print_choice.h"
#include "core/windows/report_printer.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_runtime.h"
#include "platform/drop_down_list.h"
#include "platform/print_control.h"
#include "withholding_tax/certification_report.h"
#include "withholding_tax/entry_reads.h"
#include "withholding_tax/suppliers.h"

namespace withholding_tax {

namespace {

constexpr int kReadPosition = 8856;
constexpr int kSupplierReadPosition = 8858;  // the supplier named in the field

// The supplier named in the field, a read that failed told.
core::store::Found<core::ChartEntryRecord> FindNamedSupplier(const QString& name) {
    auto supplier = FindWithholdingSupplier(name);
    // A failed read is reported here, but a name that is not found is returned silently. Callers
    // therefore test failed() apart from "not found", and beep only for the latter.
    if (supplier.failed())
        core::CheckStatus(supplier.status, core::kOpRead, core::kArchiveChart,
                          kSupplierReadPosition);
    return supplier;
}

}  // namespace

STARA2::STARA2(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("STARA2"));
    setWindowTitle(QStringLiteral("Stampa certificazione ritenuta d'acconto"));
    setFixedSize(core::Px(8400), core::Px(5250));
    Option1 = core::MakeOption(this, "Option1", "Singolo fornitore", 240, 240, 2400);
    Option2 = core::MakeOption(this, "Option2", "Tutti i fornitori", 2880, 240, 2400);
    auto* options = new QButtonGroup(this);
    options->addButton(Option1);
    options->addButton(Option2);
    Label4 = core::MakeLabel(this, "Label4", "Fornitore", 240, 720, 1200);
    text50 = core::MakeTextField(this, "text50", 30, 1500, 690, 4700);
    Label1 = core::MakeLabel(this, "Label1", "Note", 240, 1230, 1200);
    // Slot 0 of text2 stays null, so loops over the notes must start at 1. The tops run from 1200
    // in steps of 390, which puts the fifth field at 2760.
    for (int i = 1; i <= 5; ++i)
        text2[i] = core::MakeTextField(this, core::ElementName("text2", i), 70, 1500,
                                       1200 + (i - 1) * 390, 6600);
    Combo1 = core::Place(new platform::DropDownList(this), "Combo1", 240, 3750, 7860, 315);
    Combo1->setFont(core::FieldFont());
    // The list of every supplier that "Tutti i fornitori" goes through: the window's own, not
    // a choice (the supplier certified is the one named above), so it is not shown.
    Combo1->hide();
    using Box = core::ChoiceBox;
    choice_ = new core::PrintChoice(
        this, {.parts = {core::ChoicePreview{.left = 240, .top = 3270},
                         Box{Box::Kind::Check, "Check2", "Intestazione", 3600, 3270, 3000}, Combo1},
               .buttons = {.okLeft = 2400, .cancelLeft = 4500, .top = 4400},
               .print = [this] { PrintCertifications(); }});
    // The print choice makes these controls, so the members can be set only once it exists.
    Check1 = choice_->preview();
    Check2 = choice_->check("Check2");
    command1 = choice_->ok();
    Command2 = choice_->cancel();
    for (int i = 1; i <= 5; ++i) core::InstallEditPopup(text2[i]);
    accounts::InstallLookupField(text50,
                                 {.picker = [] { return accounts::PickerKind::ricerca3; },
                                  .matchSet = [] { return accounts::MatchSet::Of({"f"}); },
                                  .focusLost = [this] { text50LostFocus(); }});
    connect(Option1, &QRadioButton::clicked, this, &STARA2::Option1Click);
    connect(Option2, &QRadioButton::clicked, this, &STARA2::Option2Click);
    // Comes last because it uses the combo, the options and the supplier field made above.
    formLoad();
}

void STARA2::formLoad() {
    core::TakeBackground(*this);
    core::PlaceInUpperEighth(*this);
    ListCertificationSuppliers();
    // Checking a radio button from code does not emit clicked, so the handler is called directly
    // to enable the supplier field.
    Option1->setChecked(true);
    Option1Click();
}

void STARA2::ListCertificationSuppliers() {
    // The list comes back without a status, so a failed read shows only through this watch, which
    // has to exist before the read starts. After a failure the combo may hold part of the
    // suppliers, and listed_ stays false so that it is not printed from.
    const core::ArchiveReadWatch failures;
    Combo1->clear();
    for (const SupplierItem& supplier : ListWithholdingSuppliers())
        Combo1->addItem(SupplierItemText(supplier));
    listed_ = !failures.Failed();
}

void STARA2::Option1Click() {
    Label4->setEnabled(true);
    text50->setEnabled(true);
}

void STARA2::Option2Click() {
    Label4->setEnabled(false);
    text50->setEnabled(false);
}

void STARA2::text50LostFocus() {
    // An empty field can be left without a beep, for instance on the way to another control.
    if (text50->text().isEmpty()) return;
    const auto supplier = FindNamedSupplier(text50->text());
    if (!supplier && !supplier.failed()) core::runtime::Beep();
}

void STARA2::PrintCertifications() {
    if (Option1->isChecked()) {
        if (text50->text().isEmpty()) return;
        PrintSupplierCertification();
        return;
    }
    // A list that failed earlier gets one more try at each print. If that fails too, nothing is
    // printed, rather than certifications for only some suppliers.
    if (!listed_) ListCertificationSuppliers();
    if (!listed_) return;  // told: no supplier left out
    // Suppliers without entries in the open year are passed over inside the call.
    for (int i = 0; i < Combo1->count(); ++i) PrintCertificationOf(ItemSupplierId(Combo1->itemText(i)));
}

void STARA2::PrintSupplierCertification() {
    // Looked up again because leaving the field only beeps at an unknown name and lets it stand;
    // here such a name stops the print and gets the focus back.
    const auto supplier = FindNamedSupplier(text50->text());
    if (supplier.failed()) return;
    if (!supplier) {
        core::runtime::Beep();
        text50->setFocus();
        return;
    }
    PrintCertificationOf(supplier.id);
}

void STARA2::PrintCertificationOf(const QString& supplierId) {
    // Made before the reads and handed to EndPrint at the end, so that it spans the reading of the
    // rows and the supplier as well as the writing.
    const core::ReportWatch watch;
    CertificationInput input;
    input.rows = CollectCertificationRows(supplierId, kReadPosition);
    // Returning before BeginPrint means that a supplier with no entries starts no document.
    if (input.rows.empty()) return;
    input.withCompanyHeading = Check2->isChecked();
    const core::CompanyRecord& company = core::store::CompanyInUse();
    input.company = {company.companyName, company.address, company.town, company.vatNumber};
    input.supplierId = supplierId;
    // A supplier missing from the chart does not stop the print: `supplierFound` goes along in the
    // input with an empty record.
    input.supplier = ReadSupplier(supplierId, kReadPosition, &input.supplierFound);
    // The fields count from 1 and the notes from 0: text2[1] fills notes[0] and text2[5] fills
    // notes[4].
    for (int i = 1; i <= 5; ++i) input.notes[i - 1] = text2[i]->text();
    WriteCertification(core::BeginPrint(Check1->isChecked()), input);
    core::EndPrint(watch);
}

void STARA2::Command2Click() { choice_->Cancel(); }

}  // namespace withholding_tax
