/*
 * Deletes a chart entry through two dialogs. The first finds the entry by its description, warns
 * early about predefined ones, runs the deletion checks and hands id and description to the
 * second, which asks for confirmation and performs the deletion. Both word their refusals through
 * one shared function, and the first dialog closes with the answer of the second. Since the
 * description may be changed after the field was checked, the entry is looked up again when the
 * delete button is pressed.
 */
#include "accounts/windows/chart_entry_deletion_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "accounts/chart_access.h"
#include "accounts/chart_deletion.h"
#include "accounts/windows/lookup_field.h"
#include "core/store/finds.h"
#include "core/windows/edit_popup.h"
#include "core/windows/field_focus.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_runtime.h"
#include "main_window/window_registry.h"

namespace accounts {

namespace {

// Status-check position of the entry's look-up.
constexpr int kEntryReadPosition = 24029;

// Tells why a deletion is refused; true when it is allowed (or done). An entry that is gone
// and an archive error (told by its status check) say nothing more.
bool TellDeletion(ChartDeletion deletion) {
    // Allowed comes from the check before the confirmation and Deleted from the deletion itself;
    // both mean success here because the two callers share this function.
    switch (deletion) {
        case ChartDeletion::Allowed:
        case ChartDeletion::Deleted: return true;
        case ChartDeletion::Predefined:
            core::Refuse(QStringLiteral("Un conto predefinito non può essere annullato"),
                         QStringLiteral("ATTENZIONE"));
            break;
        case ChartDeletion::HasAccounts:
            core::Refuse(
                QStringLiteral("Non può essere annullato - Risultano registrati conti associati"),
                QStringLiteral("Attenzione"));
            break;
        case ChartDeletion::UsedInRegisters:
            core::Refuse(
                QStringLiteral("Non può essere annullato - Risultano effettuate delle registrazioni"),
                QStringLiteral("Attenzione"));
            break;
        case ChartDeletion::EntryMissing:
        case ChartDeletion::Failed: break;
    }
    return false;
}

}  // namespace

anpc::anpc(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("anpc"));
    setWindowTitle(QStringLiteral("Annullamento voce del piano dei conti"));
    setFixedSize(core::Px(6000), core::Px(1900));
    text1 = core::MakeTextField(this, "text1", 30, 600, 300, 4500);
    command1 = core::MakeButton(this, "command1", "&Elimina", 1500, 1000);
    Command2 = core::MakeCancelButton(this, "Command2", 3200, 1000);
    // Buttons in a QDialog are auto-default, so Enter in the text field could press one of them.
    // Turning this off on both keeps Enter from starting the deletion or closing the window.
    command1->setAutoDefault(false);
    Command2->setAutoDefault(false);

    // The picker's choice is checked at once, without waiting for the field to be left; Escape
    // closes the dialog as a cancel.
    InstallLookupField(text1, {.picker = [] { return PickerKind::ricerca1; },
                               .matchSet = [] { return MatchSet::Any(); },
                               .afterPick = [this] { checkEntry(false); },
                               .focusLost = [this] { text1LostFocus(); },
                               .escape = [this] { reject(); }});
    connect(command1, &QPushButton::clicked, this, &anpc::command1Click);
    connect(Command2, &QPushButton::clicked, this, &anpc::Command2Click);
    core::TakeBackground(*this);
    core::CentreOnScreen(*this);
}

// Accepting, rejecting and closing a QDialog all end in done, so the status hint is cleared here
// once for every way out.
void anpc::done(int result) {
    core::ClearStatusHint();
    QDialog::done(result);
}

// Three results are told apart: an id, an empty answer when no entry has the description, and an
// empty answer carrying the failed status, already reported.
core::store::Answer<std::optional<QString>> anpc::findEntry() const {
    using core::ChartEntryRecord;
    const auto found =
        core::store::Find<ChartEntryRecord>(ChartEntryRecord::kDescriptionIndex, text1->text());
    if (core::store::ReportIfFailed(found, core::kArchiveChart, kEntryReadPosition))
        return {std::nullopt, found.status};
    if (!found) return {};
    return {found.id};
}

void anpc::refusePredefined() { TellDeletion(ChartDeletion::Predefined); }

void anpc::text1LostFocus() { checkEntry(true); }

// When leaving the field an empty text passes, so the user can move on. A description that is not
// found sends the focus back in both cases; a predefined entry does so only on leaving.
void anpc::checkEntry(bool leavingField) {
    if (leavingField) {
        core::ClearStatusHint();
        if (text1->text().isEmpty()) return;
    }
    const core::store::Answer<std::optional<QString>> found = findEntry();
    if (found.failed()) return;  // told
    const std::optional<QString>& id = found.value;
    if (!id) {
        core::runtime::Beep();
        core::SendFocusBack(text1);
        return;
    }
    if (IsPredefinedEntryId(*id)) {
        refusePredefined();
        if (leavingField) core::SendFocusBack(text1);
    }
}

// Pressing the button with an empty field works as a cancel.
void anpc::command1Click() {
    if (text1->text().isEmpty()) {
        reject();
        return;
    }
    // A failed read and an entry not found both arrive as no id, and either one stops the deletion
    // with the dialog still open.
    const std::optional<QString> id = findEntry().value;
    if (!id) return;
    if (!TellDeletion(CheckChartEntryDeletion(*id))) return;
    const int answer =
        main_window::ShowModal(QStringLiteral("anpc1"), ChartEntryToDelete{*id, text1->text()});
    // Closes this dialog with the confirmation's own result, so cancelling there ends the whole
    // deletion and not just the question.
    done(answer);
}

void anpc::Command2Click() { reject(); }

anpc1::anpc1(ChartEntryToDelete entry, QWidget* parent) : QDialog(parent), entry_(std::move(entry)) {
    setObjectName(QStringLiteral("anpc1"));
    setWindowTitle(QString());
    setFixedSize(core::Px(5400), core::Px(1900));
    Label1 = core::MakeLabel(this, "Label1", "Conferma annullamento:", 240, 240, 2400);
    // Reads the member, not the constructor's parameter, whose contents were moved into entry_ by
    // the initialiser.
    Label2 = core::MakeLabel(this, "Label2", entry_.description, 240, 600, 4800);
    Label2->setFont(core::FieldFont());
    command1 = core::MakeButton(this, "command1", "OK", 1200, 1200);
    Command2 = core::MakeCancelButton(this, "Command2", 2900, 1200);
    connect(command1, &QPushButton::clicked, this, &anpc1::command1Click);
    connect(Command2, &QPushButton::clicked, this, &anpc1::Command2Click);
    core::TakeBackground(*this);
    core::CentreOnScreen(*this);
}

void anpc1::command1Click() {
    // The checks are made again inside the deletion: another workstation may have registered
    // an account of the master, or a line naming the entry, since they were made.
    const ChartDeletion deletion = DeleteChartEntry(entry_.id);
    // Only this outcome keeps the dialog open. A refusal found now, such as an account added to
    // the master meanwhile, is told and then closes it as rejected.
    if (deletion == ChartDeletion::Failed) return;  // told; OK may be tried again
    if (TellDeletion(deletion)) accept();
    else reject();
}

void anpc1::Command2Click() { reject(); }

}  // namespace accounts
