/*
 * Deletes one entry of the chart of accounts, found by its description. Leaving the field or
 * picking an entry makes a first check; command1Click looks the entry up again, makes the
 * remaining checks and opens anpc1, which does the deletion once confirmed. The windows pass the
 * entry's id through gSharedKey, and lookups leave the record in gChartEntryReadBuffer, so any
 * later read can replace it.
 */
#include "accounts/anpc.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "accounts/chart_access.h"
#include "accounts/lookup_field.h"
#include "core/account_movements.h"
#include "core/archive_files.h"
#include "core/edit_popup.h"
#include "core/message_window.h"
#include "core/runtime.h"
#include "core/window_controls.h"

// "00049" counts as predefined and "00050" does not. Text that is no number converts to 0 and so
// counts as predefined too.
bool IsPredefinedEntryId(const QString& id) { return id.trimmed().toInt() < 50; }

// Walks the whole chart by description, taking each entry from gChartEntryReadBuffer; returning
// true keeps the walk going. The buffer is overwritten, so a caller must copy the entry it still
// needs.
int CountEntriesOfMaster(const QString& masterNumber) {
    int count = 0;
    chart::Walk(chart::kDescription, [&](const QString&, const QString&) {
        if (gChartEntryReadBuffer.masterNumber == masterNumber) ++count;
        return true;
    });
    return count;
}

namespace {
template <class R>
bool Names(std::int32_t handle, int field, const QString& id, R& buffer) {
    return ReadRecord(handle, field, kReadFind, id, buffer) == 0;
}
}  // namespace

// Looks the id up in two fields of the purchase register, two of the sales register and one of the
// receipts register. Each register is open only around its own lookups, and a hit does not cut the
// rest short, so each one opened is also closed.
bool IsEntryUsedInRegisters(const QString& id) {
    bool used = false;
    OpenPurchaseVatFile();
    used |= Names(gPurchaseVatFile, 12, id, gPurchaseVatRowReadBuffer);
    used |= Names(gPurchaseVatFile, 5, id, gPurchaseVatRowReadBuffer);
    ClosePurchaseVatFile();
    OpenSalesVatFile();
    used |= Names(gSalesVatFile, 11, id, gSalesVatRowReadBuffer);
    used |= Names(gSalesVatFile, 4, id, gSalesVatRowReadBuffer);
    CloseSalesVatFile();
    OpenReceiptsVatFile();
    used |= Names(gReceiptsVatFile, 9, id, gReceiptsVatRowReadBuffer);
    CloseReceiptsVatFile();
    return used;
}

anpc::anpc(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("anpc"));
    setWindowTitle(QStringLiteral("Annullamento voce del piano dei conti"));
    setFixedSize(Px(6000), Px(1900));
    text1 = MakeTextField(this, "text1", 30, 600, 300, 4500);
    command1 = MakeButton(this, "command1", "&Elimina", 1500, 1000);
    Command2 = MakeButton(this, "Command2", "&Annulla", 3200, 1000);
    // Buttons in a QDialog are auto-default, so Enter in the text field would otherwise press one
    // of them.
    command1->setAutoDefault(false);
    Command2->setAutoDefault(false);

    // A pick is checked at once with checkEntry(false); leaving the field by hand goes through
    // text1LostFocus.
    InstallLookupField(text1, {.picker = [] { return PickerKind::ricerca1; },
                               .matchSet = [] { return MatchSet::Any(); },
                               .afterPick = [this] { checkEntry(false); },
                               .focusLost = [this] { text1LostFocus(); },
                               .escape = [this] { reject(); }});
    connect(command1, &QPushButton::clicked, this, &anpc::command1Click);
    connect(Command2, &QPushButton::clicked, this, &anpc::Command2Click);
    TakeBackground(*this);
    CentreOnScreen(*this);
}

// accept and reject both end here, so the status hint is cleared however the dialog is closed.
void anpc::done(int result) {
    ClearStatusHint();
    QDialog::done(result);
}

bool anpc::findEntry() {
    QString id;
    if (chart::FindByDescription(text1->text(), &id) != 0) return false;
    // Set only on success; a failed lookup leaves the earlier id in place.
    gSharedKey = id;
    return true;
}

void anpc::refusePredefined() {
    runtime::Beep();
    ShowMessage(QStringLiteral("Un conto predefinito non può essere annullato"), kStyleExclamation,
                QStringLiteral("ATTENZIONE"));
}

void anpc::text1LostFocus() { checkEntry(true); }

void anpc::checkEntry(bool leavingField) {
    if (leavingField) {
        ClearStatusHint();
        // An empty field may be left without a beep, so the user can still reach the buttons.
        if (text1->text().isEmpty()) return;
    }
    if (!findEntry()) {
        runtime::Beep();
        FocusBack(text1);
        return;
    }
    if (IsPredefinedEntryId(gSharedKey)) {
        refusePredefined();
        if (leavingField) FocusBack(text1);
    }
}

void anpc::command1Click() {
    // With nothing typed, the delete button just closes the window.
    if (text1->text().isEmpty()) {
        reject();
        return;
    }
    if (!findEntry()) return;
    if (IsPredefinedEntryId(gSharedKey)) {
        refusePredefined();
        return;
    }
    // Copies are taken because CountEntriesOfMaster reads through the same global buffer.
    const ChartEntryRecord entry = gChartEntryReadBuffer;
    const QString id = gSharedKey;
    // The count includes the master itself: 1 means it stands alone, 2 or more means that accounts
    // still belong to it.
    if (entry.entryType == chart::kMaster && CountEntriesOfMaster(entry.masterNumber) >= 2) {
        runtime::Beep();
        ShowMessage(QStringLiteral("Non può essere annullato - Risultano registrati conti associati"),
                    kStyleExclamation, QStringLiteral("Attenzione"));
        return;
    }
    if (IsEntryUsedInRegisters(id)) {
        runtime::Beep();
        ShowMessage(QStringLiteral("Non può essere annullato - Risultano effettuate delle registrazioni"),
                    kStyleExclamation, QStringLiteral("Attenzione"));
        return;
    }
    // anpc1 deletes whatever id gSharedKey holds, so the checked id is put back just before it
    // opens.
    gSharedKey = id;
    anpc1 confirm(text1->text(), this);
    const int answer = runtime::ShowModal(confirm);
    // The confirmation's answer becomes this dialog's own result, so cancelling there closes both
    // windows.
    done(answer);
}

void anpc::Command2Click() { reject(); }

anpc1::anpc1(const QString& description, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("anpc1"));
    setWindowTitle(QString());
    setFixedSize(Px(5400), Px(1900));
    Label1 = MakeLabel(this, "Label1", "Conferma annullamento:", 240, 240, 2400);
    Label2 = MakeLabel(this, "Label2", description, 240, 600, 4800);
    Label2->setFont(FieldFont());
    command1 = MakeButton(this, "command1", "OK", 1200, 1200);
    Command2 = MakeButton(this, "Command2", "&Annulla", 2900, 1200);
    connect(command1, &QPushButton::clicked, this, &anpc1::command1Click);
    connect(Command2, &QPushButton::clicked, this, &anpc1::Command2Click);
    TakeBackground(*this);
    CentreOnScreen(*this);
}

// Expects gSharedKey to hold the id to delete. The deletion and the flush are checked separately,
// under positions 221 and 222, so a reported error tells which step it came from.
void anpc1::command1Click() {
    DeleteRecord(gChartFile, gSharedKey);
    CheckIsamStatus(kOpDelete, kArchiveChart, 221);
    FlushArchive(gChartFile);
    CheckIsamStatus(kOpWrite, kArchiveChart, 222);
    accept();
}

void anpc1::Command2Click() { reject(); }
