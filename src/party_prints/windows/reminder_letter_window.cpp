/*
 * Prints payment reminder letters and keeps their text for the next time. The window fills itself
 * from the session parameters, and OK leads through the PrintChoice to PrintChosen, which takes
 * either the one customer named or a scan of the chart. Both ways collect the deadlines up to the
 * cut-off key, hand them to PrintLetter, and end by storing the body lines and the skipped lines.
 * Failed reads are kept apart from empty results throughout, so that a fault already told is not
 * followed by a misleading beep or message.
 */
#include "party_prints/windows/reminder_letter_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "accounts/windows/lookup_field.h"
#include "core/archive_status.h"
#include "core/dates.h"
#include "core/store/chart.h"
#include "core/store/open_archives.h"
#include "core/store/session_records.h"
#include "core/windows/date_field.h"
#include "core/windows/edit_popup.h"
#include "core/windows/field_focus.h"
#include "core/windows/message_window.h"
#include "core/windows/print_choice.h"
#include "core/windows/print_preview_window.h"
#include "core/windows/report_printer.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "core/windows/window_runtime.h"
#include "isam/isam.h"
#include "party_prints/chart_scan.h"
#include "party_prints/letter_store.h"
#include "platform/masked_edit.h"
#include "platform/number_edit.h"
#include "platform/print_control.h"

namespace party_prints {

namespace {

// Status-check position of the chart's reads of the general mode.
constexpr int kChartScanPosition = 1704;
constexpr int kCustomerReadPosition = 1707;  // the customer named

// The customer named in the field; a read that failed told.
core::store::Found<core::ChartEntryRecord> FindCustomer(const QString& name) {
    // The result has three outcomes: found, not found, and failed. Only the failure is told here,
    // so callers must test failed() before they signal that the name is unknown.
    auto customer = core::store::FindEntry(name, core::ChartEntryRecord::kCustomerType);
    if (customer.failed())
        core::CheckStatus(customer.status, core::kOpRead, core::kArchiveChart,
                          kCustomerReadPosition);
    return customer;
}

const QString kCustomer = QString::fromLatin1(core::ChartEntryRecord::kCustomerType);

}  // namespace

SOLL::SOLL(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SOLL"));
    setWindowTitle(QStringLiteral("Stampa lettera di sollecito pagamenti"));
    setFixedSize(core::Px(9600), core::Px(7900));
    Option1 = core::MakeOption(this, "Option1", "Singolo cliente:", 240, 240, 1900);
    text1 = core::MakeTextField(this, "text1", 30, 2200, 220, 4600);
    Option2 = core::MakeOption(this, "Option2", "Generale", 240, 640, 1900);
    auto* mode = new QButtonGroup(this);
    mode->addButton(Option1);
    mode->addButton(Option2);
    // Set before the toggled signal is connected below, so Option1Click does not run here; text1
    // is enabled from the start, which agrees with this choice.
    Option1->setChecked(true);
    core::MakeLabel(this, "Label4", "Salto righe iniziali:", 240, 1520, 1900);
    text4 = core::Place(new platform::NumberEdit(this), QStringLiteral("text4"), 2200, 1500, 700,
                        315);
    text4->setDecimals(0);
    text4->setNegativeAllowed(false);
    text4->setMaximum(99);
    core::MakeLabel(this, "Label1", "Testo:", 240, 1960, 1900);
    for (int i = 1; i <= 12; ++i) {
        Testo[static_cast<std::size_t>(i)] = core::MakeTextField(
            this, core::ElementName("Testo", i), 80, 240, 2240 + (i - 1) * 330, 9120);
    }
    // The two dates are fetched back by their order among the parts: "Scadenze fino al:" is
    // date(0) and "Data lettera:" date(1). Swapping them here would swap text2 and text3.
    std::vector<core::ChoicePart> parts{
        Option1, text1, Option2,
        core::ChoiceDate{.caption = {"Label3", "Scadenze fino al:", 240, 1100, 1900},
                         .name = "text2",
                         .left = 2200,
                         .top = 1080,
                         .rules = {.yearPresetIsNoDate = false,
                                   .noDateBecomes = core::Today,
                                   .check = core::DateCheck::Range1900To2099},
                         .width = 1400},
        core::ChoiceDate{.caption = {"Label2", "Data lettera:", 4000, 1100, 1500},
                         .name = "text3",
                         .left = 5500,
                         .top = 1080,
                         .rules = {.left = [this] { text3LostFocus(); }},
                         .width = 1400},
        text4};
    for (int i = 1; i <= 12; ++i) parts.emplace_back(Testo[static_cast<std::size_t>(i)]);
    parts.emplace_back(core::ChoicePreview{.left = 240, .top = 6300});
    // The choice makes the date fields, the preview box and the buttons, so the members below can
    // be taken from it only after this, and formLoad, which writes to the dates, must come later
    // still.
    choice_ = new core::PrintChoice(
        this, {.parts = std::move(parts),
               .buttons = {.okLeft = 2640, .cancelLeft = 5400, .top = 7000},
               .print = [this] { PrintChosen(); }});
    text2 = choice_->date(0);
    text3 = choice_->date(1);
    Check1 = choice_->preview();
    command1 = choice_->ok();
    Command2 = choice_->cancel();

    accounts::InstallLookupField(
        text1, {.picker = [] { return accounts::PickerKind::ricerca2; },
                .matchSet = [] { return accounts::MatchSet::Of({"c"}); },
                .focusLost = [this] { text1LostFocus(); }});
    core::InstallEditPopup(text4);
    for (int i = 1; i <= 12; ++i) core::InstallEditPopup(Testo[static_cast<std::size_t>(i)]);
    connect(Option1, &QRadioButton::toggled, this, &SOLL::Option1Click);
    core::TypeKeypadDecimalAsComma(this);
    formLoad();
}

void SOLL::formLoad() {
    core::PlaceInUpperEighth(*this);
    // Keeps the horizontal place just computed and replaces only the vertical one, close to the
    // top of the screen for this tall window.
    move(x(), core::Px(10));
    core::TakeBackground(*this);
    text2->setText(core::gToday);
    text3->setText(core::gToday);
    const core::ParametersRecord& parameters = core::store::SessionParameters();
    text4->setText(QString::number(parameters.reminderLetterSkipLines));
    for (int i = 1; i <= 12; ++i) {
        const QString& line = parameters.reminderLetterLines[static_cast<std::size_t>(i)];
        // An empty stored line leaves its field as it is.
        if (!line.isEmpty()) Testo[static_cast<std::size_t>(i)]->setText(line);
    }
}

void SOLL::Option1Click() { text1->setEnabled(Option1->isChecked()); }

void SOLL::text1LostFocus() {
    // An empty name may be left, so the user can move on to "Generale"; PrintChosen stops it if
    // the single letter is still chosen.
    if (text1->text().isEmpty()) return;
    const auto customer = FindCustomer(text1->text());
    // Focus goes back both for an unknown name and for a failed read, but the beep is only for the
    // first.
    if (customer) return;
    if (!customer.failed()) core::runtime::Beep();  // else told
    core::SendFocusBack(text1);
}

void SOLL::text3LostFocus() {
    QString date = text3->text();
    // A text with no leading number, such as an empty date, is let through without the check.
    if (LeadingNumber(date) != 0 && !core::ValidateMaskedDate(date)) core::SendFocusBack(text3);
}

LetterText SOLL::Letter() const {
    LetterText letter;
    for (int i = 1; i <= 12; ++i)
        letter.body[static_cast<std::size_t>(i) - 1] = Testo[static_cast<std::size_t>(i)]->text();
    letter.skipLines = static_cast<int>(text4->value());
    letter.letterDate = text3->text();
    return letter;
}

void SOLL::StoreLetter() {
    const LetterText letter = Letter();
    // A failure is told by the store's status check; the window stays with the letter as
    // typed, its first line ready for another OK.
    if (!StoreLetterText(letter.body, letter.skipLines)) Testo[1]->setFocus();
}

void SOLL::PrintLetter(const core::ReportWatch& watch, const core::ChartEntryRecord& customer,
                       const OpenDeadlines& deadlines) {
    platform::PrintControl& control = core::BeginPrint(Check1->isChecked());
    // A long table of deadlines goes on on further sheets.
    for (const QString& line : ReminderLetterLines(customer, deadlines, Letter())) {
        // Tested before the line is added, so a line that no longer fits opens the next sheet
        // instead of running off this one.
        if (!control.LineFits()) control.NewPage();
        control.AddText(line);
    }
    core::EndPrint(watch);
}

void SOLL::PrintSingle(const QString& cutOffKey) {
    // Made ahead of the customer lookup, so that a failure there or in the deadlines counts for
    // this letter.
    const core::ReportWatch watch;
    // The name is looked up again: only a customer of the chart gets a letter.
    const auto customer = FindCustomer(text1->text());
    // Returns before StoreLetter: with no valid customer the typed text is not stored either.
    if (!customer) {
        if (!customer.failed()) core::runtime::Beep();  // else told
        text1->setFocus();
        return;
    }
    // Without the deadline archive (its failure told by the opening), or with a deadline
    // that could not be read (told by the status check), no letter goes out.
    {
        // The archive is held only within this block, so it is released before the parameters are
        // written. The count of deadlines is not tested here, unlike in PrintGeneral.
        const core::store::OpenArchives open({core::store::Archive::CustomerDeadlines});
        OpenDeadlines deadlines;
        if (open.opened() && CollectOpenDeadlines(customer.id, cutOffKey, deadlines))
            PrintLetter(watch, *customer, deadlines);
    }
    // Reached even when the letter could not be printed, so the typed text is kept in that case
    // too.
    StoreLetter();
}

// One opening of the archive serves the whole scan.
void SOLL::PrintGeneral(const QString& cutOffKey) {
    core::store::OpenArchives open({core::store::Archive::CustomerDeadlines});
    if (!open.opened()) {
        StoreLetter();
        return;
    }
    // Each letter is a document of its own, printed or previewed before the scan goes on. A
    // customer whose deadlines could not all be read gets no letter.
    bool printed = false;
    // Kept apart from printed, since it only decides whether the closing message may claim that
    // there are no deadlines.
    bool failed = false;
    const bool scanned = ScanPartiesByName(
        kCustomer, kChartScanPosition, [&](const QString& id, const core::ChartEntryRecord& entry) {
            // A fresh watch for each customer, so a failed read for one does not hold back the
            // letters of those after it.
            const core::ReportWatch watch;  // this customer's letter
            OpenDeadlines deadlines;
            if (!CollectOpenDeadlines(id, cutOffKey, deadlines)) {
                failed = true;
                // Returning true carries the scan on to the next customer, here and for one with
                // nothing due.
                return true;
            }
            if (deadlines.count == 0) return true;
            PrintLetter(watch, entry, deadlines);
            printed = true;
            return true;
        });
    // A chart that could not be read to its end was told: its customers may have deadlines.
    if (!scanned) failed = true;
    // With two customers free of deadlines and a third whose read failed, printed is false but
    // failed is true, and nothing is said: the third may have some.
    if (!printed && !failed)
        core::ShowMessage(QStringLiteral("Non ci sono scadenze."), core::kStyleInformation,
                          QStringLiteral("Vemla"));
    // Closed by hand because open lives to the end of the method, and the text is stored after it.
    open.Close();
    StoreLetter();
}

void SOLL::command1Click() { choice_->Confirm(); }

void SOLL::Command2Click() { choice_->Cancel(); }

void SOLL::PrintChosen() {
    // The key is worked out once, so all letters of a general print share the same cut-off.
    const QString cutOffKey = core::DateToKey(text2->text());
    if (Option1->isChecked()) {
        if (text1->text().isEmpty()) {
            core::runtime::Beep();
            return;
        }
        PrintSingle(cutOffKey);
    } else {
        PrintGeneral(cutOffKey);
    }
}

}  // namespace party_prints
