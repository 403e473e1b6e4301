/*
 * Gives a chart entry a new description in two steps: leaving the look-up field finds the entry
 * and keeps its id, and the register button renames the entry with that id. The id, not the text
 * in the look-up field, decides what is rewritten, so the paths where a look-up fails or a save
 * ends must clear it. Entering the look-up field empties the description, which is therefore typed
 * after the entry is chosen.
 */
#include "accounts/windows/chart_entry_change_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "accounts/chart_access.h"
#include "accounts/chart_operations.h"
#include "accounts/windows/lookup_field.h"
#include "core/store/chart.h"
#include "core/windows/edit_popup.h"
#include "core/windows/field_focus.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_runtime.h"

namespace accounts {

namespace {
// Status-check position of the entry's look-up.
constexpr int kEntryReadPosition = 24027;
}  // namespace

VARPC::VARPC(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("VARPC"));
    setWindowTitle(QStringLiteral("Variazione conti"));
    setFixedSize(core::Px(6600), core::Px(2700));

    Label2 = core::MakeLabel(this, "Label2", "Mastro/Conto", 240, 300, 1500);
    text7 = core::MakeTextField(this, "text7", 30, 1800, 260, 4200);
    Label1 = core::MakeLabel(this, "Label1", "Descrizione:", 240, 900, 1500);
    text1 = core::MakeTextField(this, "text1", 30, 1800, 860, 4200);
    command1 = core::MakeButton(this, "command1", "&Registra", 2880, 1800);
    Command2 = core::MakeCancelButton(this, "Command2", 4560, 1800);

    InstallLookupField(text7, {.picker = [] { return PickerKind::ricerca9; },
                               .matchSet = [] { return MatchSet::Of({"m", "cc"}); },
                               .focusLost = [this] { text7LostFocus(); },
                               .focusGained = [this] { text7GotFocus(); }});
    core::InstallEditPopup(text1);
    // The description is a plain field without a picker, so its focus is watched directly instead
    // of through InstallLookupField.
    core::FieldFocus::Of(text1)->Watch(text1, [this] { text1GotFocus(); });
    connect(command1, &QPushButton::clicked, this, &VARPC::command1Click);
    connect(Command2, &QPushButton::clicked, this, &VARPC::Command2Click);
    core::TakeBackground(*this);
}

void VARPC::closeEvent(QCloseEvent* event) {
    core::ClearStatusHint();
    QWidget::closeEvent(event);
}

void VARPC::text7GotFocus() { text1->clear(); }

void VARPC::text7LostFocus() {
    core::ClearStatusHint();
    if (text7->text().isEmpty()) return;
    using core::ChartEntryRecord;
    // Only masters and accounts are searched, in line with the picker's match set of the field.
    const auto found = core::store::FindEntry(
        text7->text(), {ChartEntryRecord::kMasterType, ChartEntryRecord::kAccountType});
    // A failed read is kept apart from an entry not found: it is reported by its status, without
    // the beep and without sending the focus back.
    if (core::store::ReportIfFailed(found, core::kArchiveChart, kEntryReadPosition)) {
        loadedId_.clear();  // told; no save may rewrite the entry found before
        return;
    }
    if (!found) {
        // A refused lookup forgets the entry found before, so that a save cannot rewrite it.
        loadedId_.clear();
        core::runtime::Beep();
        core::SendFocusBack(text7);
        return;
    }
    loadedId_ = found.id;
}

// Selects from the start up to 100 characters, so that typing replaces a description already
// there; QLineEdit limits the length to the text present.
void VARPC::text1GotFocus() { text1->setSelection(0, 100); }

void VARPC::Command2Click() { close(); }

// Checks the description before the entry, and puts the focus on the field that needs attention
// each time.
void VARPC::command1Click() {
    if (text1->text().trimmed().isEmpty()) {
        core::Refuse(QStringLiteral("Non è stata inserita la descrizione"));
        text1->setFocus();
        return;
    }
    if (loadedId_.isEmpty()) {
        core::Refuse(QStringLiteral("Non è stato scelto nessun mastro o conto da variare"));
        text7->setFocus();
        return;
    }
    const ChartSaveResult result = RenameChartEntry(loadedId_, text1->text());
    const ChartSaveTexts texts{
        .emptyDescription = QStringLiteral("Non è stata inserita la descrizione"),
        .entryMissing =
            QStringLiteral("Il mastro o conto scelto non è più presente nel piano dei conti")};
    // After a refusal the typed description is not cleared here. A vanished entry also loses its
    // id, so the next press asks for a new choice, while a description already taken only needs
    // retyping.
    if (!TellChartSaveOutcome(result, texts)) {
        if (result.outcome == ChartSaveOutcome::EntryMissing) {
            loadedId_.clear();
            text7->setFocus();
        } else if (result.outcome == ChartSaveOutcome::DescriptionTaken) {
            text1->setFocus();
        }
        return;
    }
    // With the id gone and both fields empty, a second press cannot rename the same entry again;
    // the focus returns to the look-up for the next one.
    loadedId_.clear();
    text1->clear();
    text7->clear();
    text7->setFocus();
}

}  // namespace accounts
