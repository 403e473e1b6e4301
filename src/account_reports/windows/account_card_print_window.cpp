/*
 * Asks for an account, a period and a preview choice, and prints that account's card. A
 * PrintChoice holds the dates, the preview box and the buttons and calls back into the window:
 * AccountChosen looks the name up and keeps the id and stored name, and PrintCard later reads
 * these two members to collect and write the rows. The account is also checked when the focus
 * leaves its field, but that check keeps nothing.
 */
#include "account_reports/windows/account_card_print_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "account_reports/account_card.h"
#include "account_reports/windows/date_fields.h"
#include "accounts/chart_access.h"
#include "accounts/windows/lookup_field.h"
#include "core/archive_status.h"
#include "core/dates.h"
#include "core/records/company_year_records.h"
#include "core/runtime.h"
#include "core/store/chart.h"
#include "core/store/session_records.h"
#include "core/windows/edit_popup.h"
#include "core/windows/field_focus.h"
#include "core/windows/print_choice.h"
#include "core/windows/print_preview_window.h"
#include "core/windows/report_printer.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_runtime.h"

namespace account_reports {

namespace {

constexpr int kAccountReadPosition = 22115;  // the account named

// The account named `name`: found on the name index and of type account. Answers its id and
// name as stored, and the find's status: kNotFound when there is no such account; any other
// status but kOk when the chart could not be read, which is told.
int LookUpAccount(const QString& name, QString* id, QString* storedName) {
    const auto account = core::store::FindEntry(name, core::ChartEntryRecord::kAccountType);
    // A read failure is reported here, once, so callers beep only for kNotFound and stay silent on
    // other statuses.
    if (account.failed())
        core::CheckStatus(account.status, core::kOpRead, core::kArchiveChart, kAccountReadPosition);
    // Neither output is written unless the status is kOk. AccountChosen passes its members
    // directly, so after a failed lookup they still hold the previous account and must not be
    // used.
    if (!account) return account.status;
    *id = account.id;
    *storedName = account->description;
    return isam::kOk;
}

}  // namespace

STASCHE::STASCHE(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("STASCHE"));
    setWindowTitle(QStringLiteral("Scheda contabile"));
    setFixedSize(core::Px(6960), core::Px(3200));
    Label1 = core::MakeLabel(this, "Label1", "Conto", 360, 390, 1500);
    text1 = core::MakeTextField(this, "text1", 30, 1920, 360, 4680);
    // The account field must exist before this point, since it is one of the parts handed over.
    // The callbacks capture the window, which is also passed to the choice as its parent.
    choice_ =
        new core::PrintChoice(this, {.parts = {text1,
                                               PeriodDate({"Label2", "Dalla data:", 360, 870, 1500},
                                                          "Text2", 1920, 840, core::gYearStartDate),
                                               PeriodDate({"Label3", "Alla data:", 3720, 870, 1200},
                                                          "text3", 5100, 840, core::gToday),
                                               core::ChoicePreview{.left = 360, .top = 1440}},
                                     .buttons = {.okLeft = 1560, .cancelLeft = 3960, .top = 2400},
                                     .periodInOrder = true,
                                     .before = [this] { return AccountChosen(); },
                                     .print = [this] { PrintCard(); }});
    // The indexes follow the order of the two dates in the parts above: 0 is the start of the
    // period, 1 its end. Swapping the parts would swap Text2 and text3, and with them the range
    // that PrintCard reads.
    Label2 = choice_->caption(0);
    Text2 = choice_->date(0);
    Label3 = choice_->caption(1);
    text3 = choice_->date(1);
    Check1 = choice_->preview();
    command1 = choice_->ok();
    Command2 = choice_->cancel();
    accounts::InstallLookupField(text1, {.picker = [] { return accounts::PickerKind::ricerca5; },
                                         .matchSet = [] { return accounts::MatchSet::Of({"cc"}); },
                                         .focusLost = [this] { text1LostFocus(); }});
    formLoad();
}

void STASCHE::formLoad() {
    core::PlaceInUpperEighth(*this);
    core::TakeBackground(*this);
}

void STASCHE::closeEvent(QCloseEvent* event) {
    core::ClearStatusHint();
    QWidget::closeEvent(event);
}

void STASCHE::Command2Click() { choice_->Cancel(); }

void STASCHE::text1LostFocus() {
    // An empty field may be left without a beep; AccountChosen is what stops a print without an
    // account.
    if (text1->text().isEmpty()) return;
    QString id;
    QString name;
    const int status = LookUpAccount(text1->text(), &id, &name);
    if (status == isam::kOk) return;
    if (status == isam::kNotFound) core::runtime::Beep();  // else told
    // The focus goes back after a read failure as well as after an unknown name, since neither
    // leaves a confirmed account in the field.
    core::SendFocusBack(text1);
}

// Goes through the choice instead of calling PrintCard directly, so that the account and the
// period are checked first.
void STASCHE::PrintAccountCard() { choice_->Confirm(); }

bool STASCHE::AccountChosen() {
    if (text1->text().isEmpty()) return false;
    // The only place that fills the members PrintCard reads, so it has to run before each print
    // even when the focus check has just accepted the same name.
    const int status = LookUpAccount(text1->text(), &accountId_, &accountName_);
    if (status == isam::kOk) return true;
    if (status == isam::kNotFound) core::runtime::Beep();  // else told
    text1->setFocus();
    return false;
}

void STASCHE::PrintCard() {
    // Created before the rows are read and handed to EndPrint at the end, so that its life spans
    // both the collecting and the writing.
    const core::ReportWatch watch;
    AccountCardRows rows;
    {
        core::WaitCursor hourglass;
        // The date texts are turned into keys without a check here; this relies on the choice
        // having checked them before it calls back.
        rows = CollectAccountCardRows(accountId_, {.from = core::DateToKey(Text2->text()),
                                                   .last = core::DateToKey(text3->text())});
    }
    // The heading takes the name as stored in the chart, kept by AccountChosen, and not the text
    // typed in the field.
    WriteAccountCard(core::BeginPrint(Check1->isChecked()), rows,
                     {.date = core::runtime::Now().toString(QStringLiteral("dd/MM/yyyy")),
                      .accountName = accountName_,
                      .companyName = core::store::CompanyInUse().companyName,
                      .linesPerPage = core::gLinesPerPage});
    core::EndPrint(watch);
    text1->setFocus();
}

}  // namespace account_reports
