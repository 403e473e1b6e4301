/*
 * Computes the depreciation of one year into a list and prints that list. OK always computes
 * afresh, while the print button reuses the lines on show and computes only when there are none.
 * Summarise is the one place that fills the list, and it sets listYear_ with it, so the printed
 * heading names the year of the lines and not whatever the year field holds by then.
 */
#include "fixed_assets/windows/depreciation_summary_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "core/windows/domain_fields.h"
#include "core/windows/edit_popup.h"
#include "core/windows/report_printer.h"
#include "core/windows/window_controls.h"
#include "fixed_assets/depreciation_summary.h"
#include "fixed_assets/windows/year_field.h"
#include "platform/number_edit.h"
#include "platform/print_control.h"

namespace fixed_assets {

RIEPBENE::RIEPBENE(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RIEPBENE"));
    setWindowTitle(QStringLiteral("Riepilogo ammortamenti"));
    Label1 = core::MakeLabel(this, "Label1", QStringLiteral("Anno"), 240, 270, 900);
    text1 = MakeYearField(this, 1200, 240, 900);
    Option1 = core::MakeOption(this, "Option1", QStringLiteral("Generale"), 240, 720, 1700);
    Option2 = core::MakeOption(this, "Option2", QStringLiteral("Per categoria"), 2040, 720, 1900);
    Option3 = core::MakeOption(this, "Option3", QStringLiteral("Per classe"), 4080, 720, 1700);
    Check1 = core::MakeCheck(this, "Check1",
                             QStringLiteral("Solo beni effettivamente ammortizzati"), 240, 1110,
                             5000);
    List1 = core::Place(new QListWidget(this), QStringLiteral("List1"), 240, 1530, 5400, 3000);
    List1->setFont(core::FieldFont());
    core::ShowWholeLines(*List1, SummaryLineLength());
    command3 = core::MakeButton(this, "command3", QStringLiteral("OK"), 240, 4770);
    command2 = core::MakeButton(this, "command2", QStringLiteral("&Stampa"), 2212, 4770);
    Command1 = core::MakeCancelButton(this, "Command1", 4185, 4770);
    setFixedSize(core::Px(5880), core::Px(5490));
    // Has to follow the fixed size and the placing of the controls, since it enlarges the window
    // where they need more room.
    core::GrowToHoldControls(*this);

    core::InstallEditPopup(text1);
    connect(command3, &QPushButton::clicked, this, &RIEPBENE::command3Click);
    connect(command2, &QPushButton::clicked, this, &RIEPBENE::PrintDepreciationSummary);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    formLoad();
}

void RIEPBENE::formLoad() {
    core::TakeBackground(*this);
    core::PlaceInUpperEighth(*this);
    // One grouping is chosen from the start; Summarise treats the case where neither Option2 nor
    // Option3 is checked as the general total.
    Option1->setChecked(true);
}

// Reads the grouping and the filter from the window at the moment of the call, but takes the year
// as an already checked argument. The list is emptied first, so a refusal cannot leave old lines
// behind.
bool RIEPBENE::Summarise(int year) {
    const SummaryRequest request{
        year,
        Option2->isChecked()   ? SummaryGrouping::Category
        : Option3->isChecked() ? SummaryGrouping::Class
                               : SummaryGrouping::General,
        Check1->isChecked()};
    List1->clear();
    // Made before the sums are computed, so that a refusal raised during them is seen by the test
    // below.
    const core::ReportWatch watch;
    const QStringList lines = SummariseDepreciation(request);
    if (watch.Refused()) {  // no figure is shown, nothing to print
        listYear_.reset();
        // An archive that could not be read was told by its status check.
        if (watch.AmountsExceeded()) core::RefuseAmountsOutOfRange(windowTitle());
        return false;
    }
    List1->addItems(lines);
    listYear_ = year;
    return true;
}

// List and year are dropped before the year is checked. With a wrong year the window therefore
// shows nothing, and no lines of an earlier year stay there to be printed.
void RIEPBENE::command3Click() {
    List1->clear();
    listYear_.reset();
    if (const std::optional<int> year = CheckedYear(text1)) Summarise(*year);
}

// Lines on show are printed as they stand. If 2023 was computed and the field now says 2024, the
// print still gives the 2023 lines under the heading 2023 until OK is pressed. With an empty list
// the year is checked and summed first, and a refusal of either ends the print before it begins.
void RIEPBENE::PrintDepreciationSummary() {
    if (List1->count() == 0) {
        const std::optional<int> year = CheckedYear(text1);
        if (!year || !Summarise(*year)) return;
    }
    const core::ReportWatch watch;  // the list was summed and checked
    // Without preview: the document goes to the current printer.
    platform::PrintControl& control = core::BeginPrint(false);
    // listYear_ holds a value here, because lines exist only after a Summarise that succeeded and
    // set it; the 0 is a mere fallback.
    control.AddText(QStringLiteral("Ammortamento anno: ") + QString::number(listYear_.value_or(0)));
    control.AddText(QString());
    for (int i = 0; i < List1->count(); ++i) control.AddText(List1->item(i)->text());
    core::EndPrint(watch);
}

}  // namespace fixed_assets
