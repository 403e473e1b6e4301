/*
 * Registers a new entry of the chart: a master, with its own cost or revenue nature, or an
 * account, which takes its master number and nature from a chosen master. Two options switch the
 * form between the modes. The register button checks the input, draws an id and writes. Lookups
 * leave their record in core::gChartEntryReadBuffer, and the entry to add must be in
 * core::gChartEntryWriteBuffer before chart::WriteEntry is called.
 */
#include "accounts/rpc.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "accounts/chart_access.h"
#include "core/edit_popup.h"
#include "core/message_window.h"
#include "core/runtime.h"
#include "core/window_controls.h"

namespace accounts {

RPC::RPC(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RPC"));
    setWindowTitle(QStringLiteral("Registrazione piano dei conti"));
    setFixedSize(core::Px(7200), core::Px(5400));

    Label1 = core::MakeLabel(this, "Label1", "Descrizione:", 240, 240, 1400);
    text1 = core::MakeTextField(this, "text1", 30, 1680, 200, 4200);
    auto* modeGroup = new QButtonGroup(this);
    Option1 = core::MakeOption(this, "Option1", "Mastro (riepilogo conti)", 240, 720, 3000);
    Option2 = core::MakeOption(this, "Option2", "Conto", 3480, 720, 1400);
    modeGroup->addButton(Option1);
    modeGroup->addButton(Option2);

    frame2 = core::Place(new QFrame(this), "frame2", 240, 1200, 3000, 500);
    Option5 = core::MakeOption(frame2, "Option5", "Costi", 0, 60, 1300);
    Option6 = core::MakeOption(frame2, "Option6", "Ricavi", 1500, 60, 1300);
    // Kept as a member because Option2Click has to lift its exclusivity for a moment.
    natureGroup_ = new QButtonGroup(this);
    natureGroup_->addButton(Option5);
    natureGroup_->addButton(Option6);

    Label7 =
        core::MakeLabel(this, "Label7", "Mastro (conto di riepilogo) associato", 240, 1200, 4500);
    List1 = core::Place(new QListWidget(this), "List1", 240, 1500, 6600, 2800);
    List1->setFont(core::FieldFont());

    command1 = core::MakeButton(this, "command1", "&Registra", 3600, 4560);
    Command3 = core::MakeButton(this, "Command3", "&Annulla", 5280, 4560);

    // toggled fires for the option going off as well as for the one coming on, so only the latter
    // acts.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) { if (on) Option1Click(); });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) { if (on) Option2Click(); });
    connect(command1, &QPushButton::clicked, this, &RPC::command1Click);
    connect(Command3, &QPushButton::clicked, this, &RPC::Command3Click);
    core::InstallEditPopup(text1);
    // Runs last: checking Option2 in there already fires Option2Click, which needs the controls,
    // the group and the connections.
    formLoad();
}

void RPC::formLoad() {
    core::TakeBackground(*this, {.panel = frame2});
    Option2->setChecked(true);
    showAccountMode(true);
    // A reference to the shared buffer that the walk refills, so the lambda sees the current
    // record each time.
    const core::ChartEntryRecord& entry = core::gChartEntryReadBuffer;
    core::ForEachRecord(core::gChartFile, chart::kDescription, core::gChartEntryReadBuffer, [&] {
        if (entry.entryType == chart::kMaster) List1->addItem(entry.description);
    });
}

void RPC::showAccountMode(bool account) {
    frame2->setVisible(!account);
    Label7->setVisible(account);
    List1->setVisible(account);
}

void RPC::Option1Click() {
    showAccountMode(false);
    Option5->setChecked(true);
    text1->clear();
}

void RPC::Option2Click() {
    showAccountMode(true);
    // An exclusive group does not let its checked button be cleared, so exclusivity is off while
    // both are unchecked.
    natureGroup_->setExclusive(false);
    Option5->setChecked(false);
    Option6->setChecked(false);
    natureGroup_->setExclusive(true);
    text1->clear();
}

void RPC::Command3Click() { close(); }

// Looks the master up again, since the list was filled at load and the chart may have changed. On
// true the record is in the shared read buffer for the caller to copy. The list must have a
// current item.
bool RPC::readChosenMaster() {
    const int status = chart::FindByDescription(List1->currentItem()->text());
    if (status != 0 && status != 1) core::CheckIsamStatus(core::kOpRead, core::kArchiveChart, 192);
    if (status == 0 && core::gChartEntryReadBuffer.entryType == chart::kMaster) return true;
    core::Refuse(QStringLiteral("Il mastro selezionato non è più presente nel piano dei conti"));
    return false;
}

void RPC::command1Click() {
    const QString description = text1->text().trimmed();
    if (description.isEmpty()) {
        core::Refuse(QStringLiteral("Non è stata inserita nessuna descrizione"));
        return;
    }
    if (chart::FindByDescription(description) == 0) {
        core::Refuse(QStringLiteral("Descrizione già registrata"));
        return;
    }
    const bool master = Option1->isChecked();
    core::ChartEntryRecord chosenMaster;
    if (!master) {
        // A list can have a current item that is not selected, so both are tested.
        if (!List1->currentItem() || !List1->currentItem()->isSelected()) {
            core::Refuse(QStringLiteral("Non è stato associato nessun mastro"));
            return;
        }
        if (!readChosenMaster()) return;
        // Copied out at once, because later chart reads may refill the shared buffer.
        chosenMaster = core::gChartEntryReadBuffer;
    }

    // Drawn after the checks above, so a refused form draws no id.
    const QString id = chart::DrawNewId({189, 190, 191, false});
    if (id.isEmpty()) return;

    core::ChartEntryRecord entry;
    entry.description = description;
    if (master) {
        entry.entryType = chart::kMaster;
        entry.nature = Option6->isChecked() ? QStringLiteral("r") : QStringLiteral("c");
        entry.masterNumber = id;
        // A master with id "00012" gets "0001200000"; an account with id "00034" under it gets
        // "0001200034".
        entry.fullCode = id + QStringLiteral("00000");
    } else {
        entry.entryType = chart::kAccount;
        entry.masterNumber = chosenMaster.masterNumber;
        entry.nature = chosenMaster.nature;
        entry.fullCode = chosenMaster.masterNumber + id;
    }
    core::gChartEntryWriteBuffer = entry;
    if (chart::WriteEntry(id, core::kWriteAdd, 194, 195) != 0) return;

    // The list is filled only at load, so a new master is appended here to be selectable at once.
    if (master) List1->addItem(description);
    text1->clear();
    text1->setFocus();
}

}  // namespace accounts
