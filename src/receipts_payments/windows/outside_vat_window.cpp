/*
 * Shows one form for amounts outside VAT in two modes: entering new ones, or revising or deleting
 * a registered one. The base form checks the fields and saves; the derived windows decide what the
 * second button does and when to close. In revision, LoadRegistration fills the fields and keeps
 * in loaded_ what is to be replaced, and the save passes that on. The form does not close itself
 * after a save: it emits finished, which the revision window connects to its closing.
 */
#include "receipts_payments/windows/outside_vat_window.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "accounts/windows/lookup_field.h"
#include "core/dates.h"
#include "core/windows/date_field.h"
#include "core/windows/domain_fields.h"
#include "core/windows/edit_popup.h"
#include "core/windows/field_focus.h"
#include "core/windows/message_window.h"
#include "core/windows/screen_tab_order.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "core/windows/window_look.h"
#include "core/windows/window_runtime.h"
#include "deadlines/windows/refusals.h"
#include "documents/windows/revision_frame.h"
#include "platform/number_edit.h"
#include "receipts_payments/entry_checks.h"

namespace receipts_payments {

OutsideVatForm::OutsideVatForm(Mode mode, QWidget* parent)
    : QWidget(parent), mode_(mode), focus_(new core::FieldFocus(this)) {
    const bool revision = mode == Mode::Revision;
    setObjectName(QStringLiteral("mcyy"));
    setWindowTitle(revision ? QStringLiteral("Revisione importi non soggetti a registrazione iva")
                            : QStringLiteral("Registrazione importi non soggetti a registrazione iva"));
    setFixedSize(core::Px(6900), core::Px(3900));

    Option1 = core::MakeOption(this, "Option1", "Acquisti", 600, 240, 1600);
    Option2 = core::MakeOption(this, "Option2", "Vendite", 2600, 240, 1600);
    Option3 = core::MakeOption(this, "Option3", "Corrispettivi", 4600, 240, 1900);
    // Makes the three options exclusive, so that chosenRegister finds a single choice.
    auto* group = new QButtonGroup(this);
    for (QRadioButton* option : {Option1, Option2, Option3}) group->addButton(option);
    Option1->setChecked(true);

    Label1 = core::MakeLabel(this, "Label1", "Data reg.:", 360, 900, 1300);
    // The registration window presets the year on every entry; the revision keeps the date.
    text1 = core::MakeDateField(this, "text1", 1800, 870,
                                {.yearPreset = revision ? core::YearPreset::None
                                                        : core::YearPreset::OnEveryEntry,
                                 .noDateBecomes = core::Today,
                                 .check = core::DateCheck::OpenYear});
    Label2 = core::MakeLabel(this, "Label2", "Causale:", 360, 1350, 1300);
    text20 = core::MakeTextField(this, "text20", 40, 1800, 1320, 4700);
    Label5 = core::MakeLabel(this, "Label5", "Importo:", 360, 1800, 1300);
    Text6 = core::Place(new platform::NumberEdit(this), "Text6", 1800, 1770, 1800, 315);
    core::TakeDomain(*Text6, core::Domain::Amount);
    Label6 = core::MakeLabel(this, "Label6", "Conto:", 360, 2250, 1300);
    Text5 = core::MakeTextField(this, "Text5", 30, 1800, 2220, 4700);
    core::InstallEditPopup(Text6);
    command1 = core::MakeButton(this, "command1", "&Registra", 3300, 3000);
    // Same name and place in both modes, but the click is connected by the derived windows: one
    // closes, the other deletes.
    command2 = revision ? core::MakeButton(this, "command2", "&Elimina", 5000, 3000)
                        : core::MakeCancelButton(this, "command2", 5000, 3000);

    // The fields and buttons first, the choice of register above them last.
    core::SetTabOrder({text1, text20, Text6, Text5, command1, command2, Option1, Option2, Option3});
    core::KeepOwnTabOrder(this);

    focus_->Watch(Text6, {}, [this] { Text6->setAmount(Text6->amount()); });
    accounts::InstallLookupField(Text5, {
        .picker = [] { return accounts::PickerKind::ricerca5; },
        .matchSet = [] { return accounts::MatchSet::Of({"cc"}); },
        .focusLost = [this] { Text5LostFocus(); },
    });
    connect(command1, &QPushButton::clicked, this, [this] { command1Click(); });

    core::TakeBackground(*this);
    text1->setFocus();
}

void OutsideVatForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (mode_ == Mode::Revision) documents::CentreRevisionFrame(*this);
    // The load runs in the constructor, before there is a shown window to close, so a failed read
    // is only remembered there and acted on here.
    if (unreadAtLoad_) documents::CloseRevisionOnceShown(*this);
}

VatRegister OutsideVatForm::chosenRegister() const {
    if (Option2->isChecked()) return VatRegister::Sales;
    if (Option3->isChecked()) return VatRegister::Receipts;
    // Also the answer when no option is checked, in line with the form's initial choice.
    return VatRegister::Purchases;
}

void OutsideVatForm::Text5LostFocus() {
    // An empty account is let through, because command1Click asks about it. While the focus is
    // being sent back the check is skipped, so that one refusal does not set off another.
    if (focus_->bouncing() || Text5->text().isEmpty()) return;
    const auto account = FindAccount(Text5->text());
    // A table that could not be read says nothing about the account, so the failure is reported
    // and the text is not refused.
    if (core::store::ReportIfFailed(account, core::kArchiveChart, kAccountReadPosition)) return;
    if (!account) deadlines::RefuseSilently(Text5, focus_);
}

// Checks account, description, amount and date in that order and stops at the first that fails,
// putting the user back on that field where one is at fault. Nothing is written until all four
// have passed.
void OutsideVatForm::command1Click() {
    OutsideVatData data;
    if (Text5->text().isEmpty()) {
        core::runtime::Beep();
        // An answer other than 6 returns to the account field; with 6 the save goes on and
        // data.accountId stays empty.
        if (core::ShowMessage(QStringLiteral("Non è stato inserito il conto. Registrare lo stesso?"),
                              core::kStyleQuestionNoDefault, QStringLiteral("Attenzione")) != 6) {
            Text5->setFocus();
            return;
        }
    } else {
        // Looked up again although leaving the field already did so: that check lets the text
        // stand after a failed read, and the id is needed here.
        const auto account = FindAccount(Text5->text());
        if (core::store::ReportIfFailed(account, core::kArchiveChart, kAccountReadPosition)) return;
        if (!account) {
            deadlines::RefuseSilently(Text5, focus_);
            return;
        }
        data.accountId = account.id;
    }
    if (text20->text().isEmpty()) {
        deadlines::Refuse(QStringLiteral("NON E' STATA INSERITA LA CAUSALE"), text20, focus_);
        return;
    }
    // An empty field and a typed zero are refused alike.
    if (Text6->text().isEmpty() || Text6->amount().IsZero()) {
        deadlines::Refuse(QStringLiteral("NON E' STATO INSERITO L'IMPORTO"), Text6, focus_);
        return;
    }
    // The check works on this local copy, and the copy, not the field's text, is what gets saved.
    QString date = text1->text();
    if (!core::ValidateMaskedDateInYear(date)) {
        focus_->SendBack(text1);
        return;
    }
    data.target = chosenRegister();
    data.date = date;
    data.description = text20->text();
    data.amount = Text6->amount().ToDouble();
    // loaded_ is empty for a new registration; when filled, it names the line that this save
    // replaces.
    const RegistrationSave saved = RegisterOutsideVatAmount(data, loaded_);
    // The registration has gone, so trying again could not succeed: the user is told and the form
    // finishes.
    if (saved.result == SaveResult::AlreadyChanged) {
        core::ShowMessage(kAlreadyChangedText, core::kStyleExclamation, QString());
        emit finished();
        return;
    }
    // The form stays open with its fields untouched, so the save can be tried again.
    if (saved.result != SaveResult::Saved) return;
    if (mode_ == Mode::Revision) {
        emit finished();
        return;
    }
    // Only the entry form gets here. The chosen register is left as it is for the next amount.
    text20->clear();
    Text5->clear();
    Text6->clear();
    // The next registration's date is typed anew (or becomes today's when left).
    text1->clear();
    text1->setFocus();
}

void OutsideVatForm::LoadRegistration(VatRegister vatRegister, const QString& number) {
    // In an exclusive group, unchecking the checked option has no effect by itself. For Sales,
    // Option1 stays checked after this line and loses its mark when Option2 is set.
    Option1->setChecked(vatRegister == VatRegister::Purchases);
    Option2->setChecked(vatRegister == VatRegister::Sales);
    Option3->setChecked(vatRegister == VatRegister::Receipts);
    const LoadedOutsideVat loaded = LoadOutsideVatAmount(vatRegister, number);
    if (loaded.status != 0) {
        unreadAtLoad_ = true;
        return;
    }
    // With no line under the number, what is typed is saved as a new registration.
    if (!loaded.found) return;
    // Keeps the register, number and line id as read, so choosing another register in the form
    // does not change which line is replaced.
    loaded_ = ReplacedRegistration{vatRegister, number, loaded.lineId};
    text1->setText(loaded.data.date);
    text20->setText(loaded.data.description);
    Text6->setAmount(platform::Currency::FromDoubleAsShown(loaded.data.amount));
    Text5->setText(loaded.accountText);
}

mcyy::mcyy(QWidget* parent) : OutsideVatForm(Mode::Registration, parent) {
    connect(command2, &QPushButton::clicked, this, [this] { close(); });
    core::PlaceInUpperEighth(*this);
}

mcyy2::mcyy2(const OutsideVatToRevise& revised, QWidget* parent)
    : OutsideVatForm(Mode::Revision, parent) {
    // Overrides the name "mcyy" that the base constructor gives in both modes.
    setObjectName(QStringLiteral("mcyy2"));
    connect(this, &OutsideVatForm::finished, this, [this] { close(); });
    connect(command2, &QPushButton::clicked, this, [this] { command2Click(); });
    LoadRegistration(revised.vatRegister, revised.number);
}

void mcyy2::command2Click() {
    // Nothing was loaded, so there is nothing to delete and the button merely closes the window.
    if (!loaded()) {
        close();
        return;
    }
    const SaveResult deleted = DeleteOutsideVatAmount(*loaded());
    if (deleted == SaveResult::AlreadyChanged)
        core::ShowMessage(kAlreadyChangedText, core::kStyleExclamation, QString());
    // A registration already gone also closes the window, since nothing is left to revise; after
    // another result it stays open.
    if (deleted == SaveResult::Saved || deleted == SaveResult::AlreadyChanged) close();
}

}  // namespace receipts_payments
