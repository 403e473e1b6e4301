/*
 * Lists the suppliers whose withheld tax is not zero and prints a summary for them. The list is
 * filled at load, and its texts are the source of the supplier ids at print time, while the sums
 * are read afresh. listed_ links the two steps: it records whether the last fill read everything,
 * and printing repeats a fill that did not.
 */
#include "withholding_tax/windows/summary_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "core/runtime.h"
#include "core/store/session_records.h"
#include "core/windows/print_choice.h"
#include "core/windows/report_printer.h"
#include "core/windows/window_controls.h"
#include "platform/drop_down_list.h"
#include "platform/print_control.h"
#include "withholding_tax/entry_reads.h"
#include "withholding_tax/summary_report.h"
#include "withholding_tax/suppliers.h"

namespace withholding_tax {

namespace {

constexpr int kReadPosition = 8855;

}  // namespace

STARA::STARA(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("STARA"));
    setWindowTitle(QStringLiteral("Riepilogo ritenute d'acconto"));
    setFixedSize(core::Px(8400), core::Px(2500));
    Combo1 = core::Place(new platform::DropDownList(this), "Combo1", 240, 240, 7860, 315);
    Combo1->setFont(core::FieldFont());
    // The preview box and both buttons are made by this object; the members below only point at
    // them.
    choice_ = new core::PrintChoice(
        this, {.parts = {Combo1, core::ChoicePreview{.left = 240, .top = 840}},
               .buttons = {.okLeft = 2400, .cancelLeft = 4500, .top = 1500},
               .print = [this] { PrintWithholdingSummary(); }});
    Check1 = choice_->preview();
    command1 = choice_->ok();
    Command2 = choice_->cancel();
    formLoad();
}

void STARA::formLoad() {
    core::TakeBackground(*this);
    core::PlaceInUpperEighth(*this);
    ListWithholdingSuppliers();
}

void STARA::ListWithholdingSuppliers() {
    // Must exist before the reads that follow, because listed_ is set from what it saw.
    const core::ArchiveReadWatch failures;
    Combo1->clear();
    const std::map<QString, SupplierSums> sums = SumSupplierWithholdings(kReadPosition);
    // Qualified because the method of the same name hides the free function that returns the
    // suppliers.
    for (const SupplierItem& supplier : withholding_tax::ListWithholdingSuppliers()) {
        const auto found = sums.find(supplier.id);
        // A supplier with no sums, or with sums whose tax comes to zero, is left out.
        if (found != sums.end() && !found->second.withheld.IsZero())
            Combo1->addItem(SupplierItemText(supplier));
    }
    listed_ = !failures.Failed();
}

void STARA::PrintWithholdingSummary() {
    // Opened before the possible second fill, so that a failure there counts against this print
    // too.
    const core::ReportWatch watch;
    if (!listed_) ListWithholdingSuppliers();  // its failure drops the print
    SummaryInput input;
    input.date = core::runtime::Now().date().toString(QStringLiteral("dd/MM/yyyy"));
    input.companyName = core::store::CompanyInUse().companyName;
    // Goes through all the items, not the chosen one: the selection in the combo has no effect on
    // the print.
    for (int i = 0; i < Combo1->count(); ++i)
        input.supplierIds << ItemSupplierId(Combo1->itemText(i));
    input.chartReadPosition = kReadPosition;
    input.sums = SumSupplierWithholdings(kReadPosition);
    WriteWithholdingSummary(core::BeginPrint(Check1->isChecked()), input);
    core::EndPrint(watch);
    close();
}

void STARA::Command2Click() { choice_->Cancel(); }

}  // namespace withholding_tax
