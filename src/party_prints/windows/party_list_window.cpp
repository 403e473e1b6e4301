/*
 * Builds a window of column boxes and prints a party list with the columns ticked. Each click on a
 * box recomputes the line width and shows it in Label13. The OK and cancel buttons belong to a
 * core::PrintChoice, which is given PrintPartyList as its print step; that step takes the shown
 * width as its test for an empty choice, then reads the boxes afresh.
 */
#include "party_prints/windows/party_list_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "core/runtime.h"
#include "core/store/session_records.h"
#include "core/windows/message_window.h"
#include "core/windows/print_choice.h"
#include "core/windows/report_printer.h"
#include "core/windows/window_controls.h"
#include "platform/print_control.h"

namespace party_prints {

// The kind is kept by reference, so it must outlive the window.
PartyListWindow::PartyListWindow(const PartyListKind& kind, QWidget* parent)
    : QWidget(parent), kind_(kind) {
    setObjectName(QString::fromLatin1(kind.window));
    setWindowTitle(QString::fromUtf8(kind.caption));
    setFixedSize(core::Px(7800), core::Px(5200));
    core::MakeLabel(this, "Label1", "Dati da stampare:", 240, 180, 3000);
    int row = 0;
    for (const PartyColumn& column : PartyColumns()) {
        // Six boxes to a column: row 7 goes to the right column at 540 + 1 * 420 = 960.
        const int left = row < 6 ? 360 : 4080;
        const int top = 540 + (row % 6) * 420;
        Check2[column.box] = core::MakeCheck(this, core::ElementName("Check2", column.box),
                                             QString::fromUtf8(column.caption), left, top, 3300);
        // clicked is not emitted by setChecked, so code that ticks a box must call UpdateLineWidth
        // itself.
        connect(Check2[column.box], &QCheckBox::clicked, this, &PartyListWindow::UpdateLineWidth);
        ++row;
    }
    core::MakeLabel(this, "Label12", "Caratteri per riga:", 360, 3200, 2000);
    Label13 = core::MakeLabel(this, "Label13", QString(), 2400, 3200, 900);
    choice_ = new core::PrintChoice(
        this, {.parts = {core::ChoicePreview{.left = 4080, .top = 3200}},
               .buttons = {.okLeft = 2040, .cancelLeft = 4320, .top = 4100},
               .print = [this] { PrintPartyList(); }});
    Check1 = choice_->preview();
    command1 = choice_->ok();
    Command2 = choice_->cancel();
    core::PlaceInUpperEighth(*this);
    core::TakeBackground(*this);
}

void PartyListWindow::command1Click() { choice_->Confirm(); }

void PartyListWindow::Command2Click() { choice_->Cancel(); }

void PartyListWindow::UpdateLineWidth() {
    TickedColumns ticked{};
    for (const PartyColumn& column : PartyColumns())
        ticked[column.box] = Check2[column.box]->isChecked();
    lineWidth = static_cast<std::int16_t>(LineWidth(ticked));
    Label13->setText(QString::number(lineWidth));
}

void PartyListWindow::PrintPartyList() {
    // Made before the company is read, because EndPrint judges the reads by this watch.
    const core::ReportWatch watch;
    // Before the first click the label is empty, which toInt also reads as 0, so an untouched
    // window is refused too.
    if (Label13->text().toInt() == 0) {
        core::Refuse(QStringLiteral("Non è stato selezionato nessun dato da stampare"),
                     QStringLiteral("Vemla"));
        return;
    }
    TickedColumns ticked{};
    for (const PartyColumn& column : PartyColumns())
        ticked[column.box] = Check2[column.box]->isChecked();
    const PartyListPage page{.date = core::runtime::Now().toString(QStringLiteral("dd/MM/yyyy")),
                             .companyName = core::store::CompanyInUse().companyName};
    WritePartyList(core::BeginPrint(Check1->isChecked()), kind_, ticked, page);
    core::EndPrint(watch);
}

}  // namespace party_prints
