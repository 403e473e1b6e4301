/*
 * Looks up a master or an account by the text typed and shows whether it is a cost or a revenue
 * and, for an account, the master it belongs to. Leaving the field and pressing OK run the same
 * display routine, so OK does not close the window; only the cancel button does. Nothing is
 * written to the chart.
 */
#include "accounts/windows/chart_entry_view_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "accounts/chart_access.h"
#include "accounts/windows/lookup_field.h"
#include "core/store/chart.h"
#include "core/windows/edit_popup.h"
#include "core/windows/field_focus.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_runtime.h"

namespace accounts {

namespace {
// Status-check position of the entry's look-up and its master's.
constexpr int kEntryReadPosition = 24028;
}  // namespace

vispc::vispc(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("vispc"));
    setWindowTitle(QStringLiteral("Visualizzazione mastro/conto"));
    setFixedSize(core::Px(6600), core::Px(2900));

    Label2 = core::MakeLabel(this, "Label2", "Mastro/Conto", 240, 300, 1500);
    text7 = core::MakeTextField(this, "text7", 30, 1800, 260, 4200);
    Label1 = core::MakeLabel(this, "Label1", QString(), 1800, 840, 3000);
    Label3 = core::MakeLabel(this, "Label3", QString(), 1800, 1260, 4500);
    command1 = core::MakeButton(this, "command1", "OK", 2880, 2000);
    Command2 = core::MakeCancelButton(this, "Command2", 4560, 2000);

    InstallLookupField(text7, {.picker = [] { return PickerKind::ricerca9; },
                               .matchSet = [] { return MatchSet::Of({"m", "cc"}); },
                               .focusLost = [this] { text7LostFocus(); }});
    connect(command1, &QPushButton::clicked, this, &vispc::command1Click);
    connect(Command2, &QPushButton::clicked, this, &vispc::Command2Click);
    core::TakeBackground(*this);
}

// Clears the status hint on closing, so it does not outlive the window.
void vispc::closeEvent(QCloseEvent* event) {
    core::ClearStatusHint();
    QWidget::closeEvent(event);
}

void vispc::text7LostFocus() { showEntry(); }
void vispc::command1Click() { showEntry(); }
void vispc::Command2Click() { close(); }

void vispc::showEntry() {
    core::ClearStatusHint();
    if (text7->text().isEmpty()) return;
    using core::ChartEntryRecord;
    // The types searched are limited to masters and accounts, so another kind of entry counts as
    // not found.
    const auto found = core::store::FindEntry(
        text7->text(), {ChartEntryRecord::kMasterType, ChartEntryRecord::kAccountType});
    if (core::store::ReportIfFailed(found, core::kArchiveChart, kEntryReadPosition)) return;
    if (!found) {
        core::runtime::Beep();
        // The focus goes back to the field so that the text can be corrected after the beep.
        core::SendFocusBack(text7);
        return;
    }
    const ChartEntryRecord& entry = *found;
    if (entry.nature == QLatin1String("c")) Label1->setText(QStringLiteral("Costi"));
    else if (entry.nature == QLatin1String("r")) Label1->setText(QStringLiteral("Ricavi"));
    // Only an account names a master above it. Its masterNumber is used directly as the id of the
    // master's record, which takes a second read; for a master the line is emptied.
    if (entry.entryType == chart::kAccount) {
        const auto master = core::store::FindId<ChartEntryRecord>(entry.masterNumber);
        // A master that could not be read is told, never shown as one without a name.
        if (core::store::ReportIfFailed(master, core::kArchiveChart, kEntryReadPosition)) return;
        // A master that is absent, as opposed to unreadable, leaves the prefix with nothing after
        // it.
        Label3->setText(QStringLiteral("Mastro: ") + (master ? master->description : QString()));
    } else {
        Label3->clear();
    }
}

}  // namespace accounts
