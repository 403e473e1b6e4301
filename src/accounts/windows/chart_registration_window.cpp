/*
 * Registers masters and accounts in the chart of accounts from one form with two modes. The mode
 * options switch between the cost or revenue choice, used for a master, and the list of existing
 * masters, used for an account. The register button checks the input, passes it on to be saved and
 * prepares the form for the next entry. A newly saved master joins the list at once, so accounts
 * can be put under it without reopening the window.
 */
#include "accounts/windows/chart_registration_window.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "accounts/chart_access.h"
#include "accounts/chart_operations.h"
#include "core/runtime.h"
#include "core/store/range_scan.h"
#include "core/windows/edit_popup.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"

namespace accounts {

namespace {
// Status-check positions: the list of masters, and the look-up of a description typed.
constexpr int kMastersReadPosition = 24024;
constexpr int kDescriptionReadPosition = 24022;
}  // namespace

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
    // A group of its own lets Option2Click suspend the exclusivity of the two nature options
    // without touching the mode options.
    natureGroup_ = new QButtonGroup(this);
    natureGroup_->addButton(Option5);
    natureGroup_->addButton(Option6);

    Label7 =
        core::MakeLabel(this, "Label7", "Mastro (conto di riepilogo) associato", 240, 1200, 4500);
    List1 = core::Place(new QListWidget(this), "List1", 240, 1500, 6600, 2800);
    List1->setFont(core::FieldFont());

    command1 = core::MakeButton(this, "command1", "&Registra", 3600, 4560);
    Command3 = core::MakeCancelButton(this, "Command3", 5280, 4560);

    // Switching modes fires toggled on both options, once off and once on; only the one turned on
    // acts, so each switch runs a single handler.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) { if (on) Option1Click(); });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) { if (on) Option2Click(); });
    connect(command1, &QPushButton::clicked, this, &RPC::command1Click);
    connect(Command3, &QPushButton::clicked, this, &RPC::Command3Click);
    core::InstallEditPopup(text1);
    // Runs after the connections, so checking the account option inside it already goes through
    // Option2Click.
    formLoad();
}

void RPC::formLoad() {
    core::TakeBackground(*this, {.panel = frame2});
    Option2->setChecked(true);
    showAccountMode(true);
    using core::ChartEntryRecord;
    // Walks the whole chart by description and keeps only the masters, which therefore start out
    // in the order of that index.
    const int status = core::store::ForEachInOrder<ChartEntryRecord>(
        ChartEntryRecord::kDescriptionIndex, [&](const ChartEntryRecord& entry) {
            if (entry.entryType == QLatin1String(ChartEntryRecord::kMasterType))
                List1->addItem(entry.description);
        });
    // A list of masters not read whole is told, and none of it offered.
    if (core::store::ReportIfFailed(status, core::kArchiveChart, kMastersReadPosition))
        List1->clear();
}

// The nature frame and the master list occupy the same area of the window, so exactly one of them
// is shown.
void RPC::showAccountMode(bool account) {
    frame2->setVisible(!account);
    Label7->setVisible(account);
    List1->setVisible(account);
}

void RPC::Option1Click() {
    showAccountMode(false);
    // A master starts as a cost, so one of the two natures is always chosen when it is saved.
    Option5->setChecked(true);
    text1->clear();
}

void RPC::Option2Click() {
    showAccountMode(true);
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while both are cleared and restored afterwards.
    natureGroup_->setExclusive(false);
    Option5->setChecked(false);
    Option6->setChecked(false);
    natureGroup_->setExclusive(true);
    text1->clear();
}

void RPC::Command3Click() { close(); }

void RPC::command1Click() {
    const bool master = Option1->isChecked();
    if (text1->text().trimmed().isEmpty()) {
        core::Refuse(QStringLiteral("Non è stata inserita nessuna descrizione"));
        return;
    }
    // The list can have a current row that is not selected, so both are checked; this also guards
    // the use of currentItem further down.
    if (!master && (!List1->currentItem() || !List1->currentItem()->isSelected())) {
        // An account needs its master; a taken description is told first, as it is typed first.
        const core::store::Answer<bool> taken = chart::DescriptionTaken(text1->text());
        if (core::store::ReportIfFailed(taken, core::kArchiveChart, kDescriptionReadPosition))
            return;
        if (taken.value)
            core::Refuse(QStringLiteral("Descrizione già registrata"));
        else
            core::Refuse(QStringLiteral("Non è stato associato nessun mastro"));
        return;
    }
    // In account mode both nature options are clear, so "c" is passed; the master's description
    // tells which master the account goes under.
    const ChartSaveResult result = RegisterChartEntry(
        {.description = text1->text(),
         .master = master,
         .nature = Option6->isChecked() ? QStringLiteral("r") : QStringLiteral("c"),
         .masterDescription = master ? QString() : List1->currentItem()->text()});
    const ChartSaveTexts texts{
        .emptyDescription = QStringLiteral("Non è stata inserita nessuna descrizione"),
        .entryMissing = QStringLiteral("Il mastro selezionato non è più presente nel piano dei conti")};
    // A refused save returns before the clearing below, so the description typed stays in the
    // field for correction.
    if (!TellChartSaveOutcome(result, texts)) return;

    // Appended at the end, not in its place by description, and trimmed so that the list carries
    // no stray blanks.
    if (master) List1->addItem(text1->text().trimmed());
    text1->clear();
    text1->setFocus();
}

}  // namespace accounts
