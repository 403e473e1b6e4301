/*
 * Takes a party's open deadlines from the archive to a saved payment. Leaving the party field
 * looks the name up and fills the list, where each row carries its deadline's id and stored
 * amount; every tick re-sums those amounts into ticked_ and proposes the sum as the amount paid.
 * Saving reads the controls afresh, calls RegisterPayment and then compares ticked_ with the
 * amount paid to decide whether a residual deadline is offered. ticked_ and totalledTicks_
 * describe the rows now in the list, so they are reset whenever the list is emptied for another
 * party or after a save.
 */
#include "receipts_payments/windows/payment_window.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <algorithm>

#include "accounts/chart_access.h"
#include "accounts/windows/lookup_field.h"
#include "bank_cash/bank_accounts.h"
#include "bank_cash/windows/window_parts.h"
#include "core/dates.h"
#include "core/reporter.h"
#include "core/store/chart.h"
#include "core/store/open_archives.h"
#include "core/value_domains.h"
#include "core/windows/date_field.h"
#include "core/windows/domain_fields.h"
#include "core/windows/edit_popup.h"
#include "core/windows/field_focus.h"
#include "core/windows/message_window.h"
#include "core/windows/report_printer.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_look.h"
#include "core/windows/window_runtime.h"
#include "deadlines/deadline_line.h"
#include "deadlines/new_deadline_proposal.h"
#include "deadlines/windows/refusals.h"
#include "main_window/window_registry.h"
#include "platform/amounts.h"
#include "platform/currency.h"
#include "platform/number_edit.h"
#include "receipts_payments/entry_checks.h"
#include "receipts_payments/payment_operations.h"

namespace receipts_payments {

namespace {

using deadlines::Deadline;
using deadlines::DeadlineSide;

// Each list row carries its deadline's id and stored amount under these roles, so the sum and the
// save never depend on the text shown in the row.
constexpr int kIdRole = Qt::UserRole;
constexpr int kAmountRole = Qt::UserRole + 1;

// Status-check positions: the party's look-up, its deadlines' read.
constexpr int kPartyReadPosition = 24045;
constexpr int kDeadlinesReadPosition = 24046;

// "######": a numeric text without its leading zeros.
QString CustomerNumber(const QString& text) {
    // Only a text made wholly of digits is changed: "000123" becomes "123", "0000" becomes empty,
    // and "12/A" comes back as it was.
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    if (!digits.match(text).hasMatch()) return text;
    const qlonglong value = text.toLongLong();
    return value == 0 ? QString() : QString::number(value);
}

}  // namespace

// Shown after RegisterPayment has succeeded, which is why the text first confirms the payment. The
// two figures are filled in by a single arg() call, so the first can't disturb the marker of the
// second.
QString ResidualBeyondDeadlineText(platform::Currency residual) {
    return QStringLiteral(
               "Pagamento registrato. La differenza di %1 supera l'importo massimo di "
               "una scadenza (%2) e non può essere registrata come nuova scadenza.")
        .arg(platform::FormatAmount(residual),
             platform::FormatAmount(core::LargestValue(core::Domain::Total)));
}

// The limit carries the sign of the sum, so a ticked total below zero is told the negative bound
// it went past and not the positive one.
QString TickedBeyondPaymentText(platform::Currency ticked) {
    const platform::Currency limit = core::LargestValue(core::Domain::Total);
    return core::kBeyondDomainText +
           QStringLiteral(" Il totale degli importi selezionati va oltre il limite di un "
                          "pagamento: %1.")
               .arg(platform::FormatAmount(ticked < platform::Currency() ? -limit : limit));
}

// The widths repeat those of PaymentDeadlineLine: 17 is its 16-character number plus one blank, 10
// is its date, and the amount uses the same ListAmountWidth(). Change both together, or the
// captions drift off their columns.
QString PaymentListHeading() {
    // The first two columns stand above the rows' check boxes.
    return QStringLiteral("  ") + QStringLiteral("N. fatt.").leftJustified(17) +
           QStringLiteral("Data fatt.").leftJustified(10) +
           QStringLiteral("Importo").rightJustified(deadlines::ListAmountWidth()) +
           QStringLiteral("  Scadenza ");
}

// Builds fixed columns that List1ItemChanged later cuts by position: the number fills characters 0
// to 15, a blank stands at 16 and the document date fills 17 to 26. Moving either column means
// changing the cuts there too. Customer numbers lose their leading zeros, while supplier numbers
// are shown as stored.
QString PaymentDeadlineLine(DeadlineSide side, const Deadline& deadline) {
    const bool customers = side == DeadlineSide::Customers;
    QString line = (customers ? CustomerNumber(deadline.documentNumber) : deadline.documentNumber)
                       .leftJustified(16);
    line += QLatin1Char(' ') + core::KeyToDate(deadline.documentDate).leftJustified(10);
    deadlines::AppendAmountColumn(line, platform::Currency::FromStored(deadline.amount),
                                  deadlines::ListAmountWidth());
    line += QLatin1Char(' ') + core::KeyToDate(deadline.dueDate).leftJustified(10);
    // The id closes the line for display only; the code reads it from kIdRole.
    line += QString(customers ? 9 : 7, QLatin1Char(' '));
    line += deadline.id;
    return line;
}

// Places the controls first, then connects them, and only at the end fills in the date and the
// bank accounts. The window therefore opens on customers and cash, with an empty list that waits
// for a party.
REGPF::REGPF(QWidget* parent) : QWidget(parent), focus_(new core::FieldFocus(this)) {
    setObjectName(QStringLiteral("REGPF"));
    setWindowTitle(QStringLiteral("Registrazione pagamenti"));
    setFixedSize(core::Px(9600), core::Px(7500));

    Option1 = core::MakeOption(this, "Option1", "Clienti", 240, 200, 1500);
    Option3 = core::MakeOption(this, "Option3", "Fornitori", 1900, 200, 1500);
    // Radio buttons under one parent exclude each other by default. Separate groups for the party
    // kind and the means of payment let one of each stay checked.
    auto* parties = new QButtonGroup(this);
    parties->addButton(Option1);
    parties->addButton(Option3);
    Option1->setChecked(true);
    Label9 = core::MakeLabel(this, "Label9", "Cliente", 240, 640, 1200);
    text1 = core::MakeTextField(this, "text1", 30, 1500, 610, 4800);
    text1->setFont(QFont(QStringLiteral("Courier New"), 10));

    const QFont fixed(QStringLiteral("Courier New"), 9);
    Label2 = core::MakeLabel(this, "Label2", "", 240, 1100, 9000);
    Label2->setText(PaymentListHeading());
    Label2->setFont(fixed);
    List1 = core::Place(new QListWidget(this), "List1", 240, 1350, 9100, 2800);
    List1->setFont(fixed);
    Label4 = core::MakeLabel(this, "Label4", "Totale", 5200, 4250, 900);
    Label5 = core::MakeLabel(this, "Label5", "", 6200, 4250, 1800);
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    core::ShowWhole(*Label5, core::WidestMoneyText());

    // The ticked total is what the money type sums, shown whole; the amount paid is written
    // into the payment's movement, a total's domain.
    Label6 = core::MakeLabel(this, "Label6", "Totale importi selezionati:", 240, 4700, 2800);
    text70 = core::Place(new platform::NumberEdit(this), "text70", 3200, 4670, 1800, 315);
    core::TakeDomain(*text70, core::Domain::ShownTotal);
    Label8 = core::MakeLabel(this, "Label8", "Importo pagato:", 240, 5120, 2800);
    text4 = core::Place(new platform::NumberEdit(this), "text4", 3200, 5090, 1800, 315);
    core::TakeDomain(*text4, core::Domain::Total);
    for (platform::NumberEdit* amount : {text70, text4}) core::InstallEditPopup(amount);
    // Leaving the field writes back the amount it holds, so the figure on screen is the one
    // command1Click will take.
    focus_->Watch(text4, {}, [this] { text4->setAmount(text4->amount()); });
    text70->setReadOnly(true);
    // Tab passes over the computed total, but a click can still enter it, for instance to copy the
    // figure.
    text70->setFocusPolicy(Qt::ClickFocus);
    QPalette grey = text70->palette();
    grey.setColor(QPalette::Base, QColor(224, 224, 224));
    text70->setPalette(grey);
    // The date controls start at 5300, or further right when the ticked total's box, sized for its
    // domain, reaches past that point.
    const int dateLeft = std::max(5300, core::RightOf(*text70, 300));
    Label3 = core::MakeLabel(this, "Label3", "Data pagamento:", dateLeft, 4700, 1700);
    text2 = core::MakeDateField(this, "text2", dateLeft + 1800, 4670,
                                {.noDateBecomes = core::Today,
                                 .check = core::DateCheck::Range1900To2099});
    Label11 = core::MakeLabel(this, "Label11", "Descrizione", 240, 5540, 2800);
    text5 = core::MakeTextField(this, "text5", 40, 3200, 5510, 5400);

    Option5 = core::MakeOption(this, "Option5", "Contanti", 240, 6000, 1500);
    Option6 = core::MakeOption(this, "Option6", "Conto corrente", 1900, 6000, 2000);
    auto* means = new QButtonGroup(this);
    means->addButton(Option5);
    means->addButton(Option6);
    Option5->setChecked(true);
    Label12 = core::MakeLabel(this, "Label12", "Conto corrente", 4100, 6030, 1500);
    combo4 = bank_cash::MakeAccountCombo(this, "combo4", true, 5700, 6000, 3600);
    command1 = core::MakeButton(this, "command1", "&Registra", 5900, 6700);
    Command2 = core::MakeCancelButton(this, "Command2", 7600, 6700);

    // The picker and the match set are functions, not values, because the answer depends on the
    // option checked at the moment they are called. Entering the field drops the current list and
    // leaving it builds a new one, so the rows shown always belong to a name that has been looked
    // up.
    accounts::InstallLookupField(text1, {
        .picker = [this] {
            return Option1->isChecked() ? accounts::PickerKind::ricerca2
                                        : accounts::PickerKind::ricerca3;
        },
        .matchSet = [this] {
            return Option1->isChecked() ? accounts::MatchSet::Of({accounts::chart::kCustomer})
                                        : accounts::MatchSet::Of({accounts::chart::kSupplier});
        },
        .focusLost = [this] { text1LostFocus(); },
        .focusGained = [this] { ClearPaymentSelection(); },
    });
    // Customers and suppliers have separate archives, so the name and the list of one kind mean
    // nothing for the other and are dropped. The clicked signal comes from the user's own click,
    // also on the option already checked, which then empties the fields as well.
    const auto partyKind = [this](const char* caption) {
        ClearPaymentSelection();
        Label9->setText(QString::fromLatin1(caption));
        text1->clear();
    };
    connect(Option1, &QRadioButton::clicked, this, [partyKind] { partyKind("Cliente"); });
    connect(Option3, &QRadioButton::clicked, this, [partyKind] { partyKind("Fornitore"); });
    // Going back to cash also wipes the typed text of the combo, because resetting the index alone
    // need not empty an editable combo. No account then lingers beside a cash payment.
    const auto meansChosen = [this] {
        const bool bank = Option6->isChecked();
        if (!bank) combo4->setCurrentIndex(-1), combo4->setEditText(QString());
        combo4->setEnabled(bank);
        Label12->setEnabled(bank);
    };
    connect(Option5, &QRadioButton::clicked, this, meansChosen);
    connect(Option6, &QRadioButton::clicked, this, meansChosen);
    // A tick changed by the mouse or the space bar, and a click on a row, each put the totals
    // back; a click on a tick box gives both, and says what it must once (List1Click).
    connect(List1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // The description is set from the changed row first, then List1Click re-sums all rows,
        // since a change in one tick alters the whole total.
        List1ItemChanged(item);
        List1Click();
    });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1Click(); });
    connect(command1, &QPushButton::clicked, this, [this] { command1Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { close(); });

    core::GrowToHoldControls(*this);
    core::PlaceInUpperEighth(*this);
    core::TakeBackground(*this);
    text2->setText(core::gToday);
    bank_cash::FillAccountCombo(combo4, bank_cash::ListBankAccounts(bank_cash::WithCash::No));
    // The option's clicked signal has not fired yet, so this call is what disables the account
    // combo for the initial cash choice.
    meansChosen();
}

DeadlineSide REGPF::side() const {
    return Option1->isChecked() ? DeadlineSide::Customers : DeadlineSide::Suppliers;
}

// Empties everything derived from the party's deadlines and leaves the party, date and means of
// payment alone. totalledTicks_ goes with the list so that the first tick in the next list counts
// as a change.
void REGPF::ClearPaymentSelection() {
    List1->clear();
    text5->clear();
    Label5->clear();
    text70->clear();
    text4->clear();
    ticked_ = {};
    totalledTicks_.clear();
}

// Turns the typed name into a list, with three outcomes: a failed read is reported and leaves the
// list empty, an unknown name sends the focus back, and a known one goes on to
// ListPaymentDeadlines. An empty name may be left without a check.
void REGPF::text1LostFocus() {
    if (text1->text().isEmpty() || focus_->bouncing()) return;
    // The look-up is limited to the chosen kind, so a supplier's name is not accepted while
    // customers are selected.
    const char* wanted = Option1->isChecked() ? accounts::chart::kCustomer : accounts::chart::kSupplier;
    const auto party = core::store::FindEntry(text1->text(), wanted);
    if (core::store::ReportIfFailed(party, core::kArchiveChart, kPartyReadPosition)) {
        ClearPaymentSelection();  // no list of another party stays beside the name typed
        return;
    }
    if (!party) {
        deadlines::RefuseSilently(text1, focus_);
        return;
    }
    ListPaymentDeadlines();
}

// Also called by command1Click when a deadline turns out to be paid already, so it finds the party
// again by itself. The selection is cleared before anything else, which means that each early
// return leaves an empty list and no old totals.
void REGPF::ListPaymentDeadlines() {
    ClearPaymentSelection();
    const auto party = core::store::Find<core::ChartEntryRecord>(
        core::ChartEntryRecord::kDescriptionIndex, text1->text());
    if (core::store::ReportIfFailed(party, core::kArchiveChart, kPartyReadPosition)) return;
    if (!party) return;
    const QString partyCode = party.id;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Has to exist before the first amount is added, because Exceeded() is asked after the scan
    // whether any sum left the money type's range.
    const platform::AmountRangeWatch amounts;
    platform::Currency total;
    // Setting flags, ticks and data on a row emits itemChanged. Unblocked, each deadline added
    // would rewrite the description and re-sum the half-built list.
    const QSignalBlocker quiet(List1);
    int status = isam::kOk;
    {
        const core::store::OpenArchives open({deadlines::SideArchive(side())});
        // The party's deadlines in due-date order: its range of the party-and-due-date index.
        status = deadlines::ScanDeadlines(
            side(), deadlines::kPartyDueKey, partyCode, [&](const Deadline& deadline, bool) {
                // The scan starts at the party's first entry in the index, and the first entry of
                // another party ends it: with codes A, A, B it stops at B. Returning true goes on
                // to the next entry, so paid deadlines are skipped without ending the scan.
                if (deadline.partyCode != partyCode) return false;
                if (!deadline.isOpen()) return true;
                auto* item = new QListWidgetItem(PaymentDeadlineLine(side(), deadline), List1);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
                item->setData(kIdRole, deadline.id);
                item->setData(kAmountRole, deadline.amount);
                total += platform::Currency::FromStored(deadline.amount);
                return true;
            });
    }
    // The cursor is restored before any message can appear, and no return stands between setting
    // and restoring it.
    QGuiApplication::restoreOverrideCursor();
    // A list not read whole is told, and none of it shown: no deadline missing from it is
    // taken for paid.
    if (core::store::ReportIfFailed(status, deadlines::Info(side()).archive,
                                    kDeadlinesReadPosition)) {
        List1->clear();
        return;
    }
    if (amounts.Exceeded()) {  // no total is shown, nor deadlines that cannot be summed
        List1->clear();
        core::RefuseAmountsOutOfRange(windowTitle());
        return;
    }
    // This is the sum of all open deadlines listed, ticked or not; a party with none shows zero.
    Label5->setText(platform::FormatAmount(total));
}

// The description follows the last tick changed: ticking a row proposes a text, and unticking any
// row clears it, even if others remain ticked. For customers the text is cut from the row, with
// the number from its first six characters and the date from the ten starting at 17, so it relies
// on PaymentDeadlineLine's layout.
void REGPF::List1ItemChanged(QListWidgetItem* item) {
    if (item->checkState() != Qt::Checked) {
        text5->clear();
        return;
    }
    const QString line = item->text();
    if (Option1->isChecked())
        text5->setText(QStringLiteral("Incasso fattura ") + line.left(6).trimmed() +
                       QLatin1Char(' ') + line.mid(17, 10));
    else
        text5->setText(QStringLiteral("Pagamento ") + text1->text().trimmed());
}

// Recomputes the sum from all rows instead of adding or subtracting one, so repeated calls give
// the same result. Ticking 100 and 50 puts 150 in both boxes. If the user then types 120 as the
// amount paid and clicks a row's text, 150 is put back.
void REGPF::List1Click() {
    // The ticks are judged once for each change: a click that changes none (on a row's text,
    // or the click that follows its own tick's change) puts the totals back without a word.
    const QStringList ticks = tickedIds();
    const bool changed = ticks != totalledTicks_;
    totalledTicks_ = ticks;
    const platform::AmountRangeWatch amounts;
    platform::Currency ticked;
    for (int row = 0; row < List1->count(); ++row) {
        const QListWidgetItem* item = List1->item(row);
        if (item->checkState() == Qt::Checked)
            ticked += platform::Currency::FromStored(item->data(kAmountRole).toDouble());
    }
    // Both boxes are blanked before the range checks, so a refused sum never leaves the previous
    // one on display. A sum that only a payment can't hold still appears as the ticked total, with
    // the amount paid left blank.
    ticked_ = ticked;
    text70->clear();
    text4->clear();
    if (amounts.Exceeded()) {
        if (changed) core::RefuseAmountsOutOfRange(windowTitle());
        return;
    }
    text70->setAmount(ticked);
    // The amount paid is proposed only within what a payment's movement holds.
    if (!core::InDomain(core::Domain::Total, ticked)) {
        if (changed) core::Refuse(TickedBeyondPaymentText(ticked));
        return;
    }
    text4->setAmount(ticked);
}

// The ids come in row order, which does not change while a list stands, so List1Click can compare
// two results directly.
QStringList REGPF::tickedIds() const {
    QStringList ids;
    for (int row = 0; row < List1->count(); ++row) {
        const QListWidgetItem* item = List1->item(row);
        if (item->checkState() == Qt::Checked) ids << item->data(kIdRole).toString();
    }
    return ids;
}

// Checks the amount, account, ticks and date in that order, and stores nothing until all have
// passed. Each refusal returns with the fields untouched, so the user corrects one thing and tries
// again.
void REGPF::command1Click() {
    // The amount as typed, exact: a figure of a total's domain.
    const platform::Currency paid = text4->amount();
    const auto refuse = [](const QString& text) {
        core::runtime::Beep();
        core::ShowMessage(text, core::kStyleExclamation, QString());
    };
    if (paid < platform::Currency()) return refuse(QStringLiteral("Importo negativo"));
    if (paid.IsZero()) {
        core::runtime::Beep();
        return;
    }
    PaymentData data;
    // Cash is the default account; the bank option replaces it, and an empty choice there is
    // refused so that the payment can't fall back to cash.
    data.accountId = core::kCashAccountId;
    if (Option6->isChecked()) {
        data.accountId = bank_cash::ChosenAccountId(combo4);
        if (data.accountId.isEmpty())
            return refuse(QStringLiteral("Non è stato inserito il conto corrente"));
    }
    data.deadlineIds = tickedIds();
    if (data.deadlineIds.isEmpty())
        return refuse(QStringLiteral("Non è stata selezionata nessuna scadenza"));
    QString date = text2->text();
    if (!core::ValidateMaskedDate(date)) {
        focus_->SendBack(text2);
        return;
    }
    data.side = side();
    data.date = date;
    data.amount = paid.ToDouble();
    data.description = text5->text();
    const PaymentSave saved = RegisterPayment(data);
    // A deadline was paid after this list was read. Listing again drops it, along with all ticks,
    // so the user chooses anew from the current state.
    if (saved.result == PaymentResult::AlreadyPaid) {
        refuse(QStringLiteral("Una scadenza selezionata è già stata pagata"));
        ListPaymentDeadlines();
        return;
    }
    // On any other result the entries stay in place and no residual is considered, since there is
    // no payment for it to follow.
    if (saved.result != PaymentResult::Saved) return;

    // The unpaid difference is offered as a deadline only where a deadline can hold it; beyond
    // that (or beyond the money type) the user is told, and nothing of it is stored.
    const platform::Currency residual = ticked_ - paid;
    // With 150 ticked and 100 paid, 50 is offered as a new deadline. Paying 150 leaves zero and
    // paying 160 leaves -10; neither asks anything.
    if (residual.IsOutOfRange() || residual > core::LargestValue(core::Domain::Total)) {
        refuse(ResidualBeyondDeadlineText(residual));
    } else if (residual > platform::Currency()) {
        const QString question = QStringLiteral("Registrare la differenza di ") +
                                 platform::FormatAmount(residual) +
                                 QStringLiteral(" come nuova scadenza ?");
        // Only the answer 6 opens the proposal; with any other the payment stands and the
        // difference is dropped.
        if (core::ShowMessage(question, core::kStyleQuestionNoDefault, QString()) == 6)
            ProposeResidualDeadline(residual);
    }
    // These fields are emptied only now because ProposeResidualDeadline still reads the party and
    // the ticks. The date and the means of payment stay for the next payment.
    text1->clear();
    text5->clear();
    text70->clear();
    ticked_ = {};
    totalledTicks_.clear();
    Label5->clear();
    text4->setAmount({});
    List1->clear();
}

// Party, side and amount are always filled in. Document number and dates are copied only when a
// single deadline was ticked, because a residual left by two or more has no one document to refer
// to.
void REGPF::ProposeResidualDeadline(platform::Currency residual) {
    deadlines::NewDeadlineProposal proposal;
    proposal.side = side();
    proposal.party = text1->text();
    proposal.amount = residual;
    const QStringList ids = tickedIds();
    if (ids.size() == 1) {
        // The archive is open only within this block, so it is closed again before the modal
        // window starts.
        const core::store::OpenArchives open({deadlines::SideArchive(side())});
        Deadline paid;
        const int status = deadlines::ReadDeadline(side(), ids.first(), paid);
        // The proposal is made from the deadline paid, or not at all: told.
        if (core::store::ReportIfFailed(status, deadlines::Info(side()).archive,
                                        kDeadlinesReadPosition))
            return;
        if (status == 0) {
            proposal.documentNumber = paid.documentNumber;
            proposal.documentDate = core::KeyToDate(paid.documentDate);
            proposal.dueDate = core::KeyToDate(paid.dueDate);
        }
    }
    main_window::ShowModal(QStringLiteral("REGSCA2"), proposal);
}

}  // namespace receipts_payments
