/*
 * Runs a grid of receipts rows (account, taxable amount, VAT code, VAT) used both to enter a new
 * registration and to revise a stored one. Leaving a row's VAT code works out its VAT, either by
 * splitting the gross amount typed or by computing on top of the taxable amount. Saving first
 * checks that each row is consistent, then looks every account and code up again while filling the
 * data for RegisterReceipts. gross_ and typed_ remember, per row, what the user typed, since the
 * taxable box is overwritten by the split. The base form emits finished() and the revision window
 * answers by closing.
 */
#include "receipts_payments/windows/receipts_window.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "accounts/windows/lookup_field.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/runtime.h"
#include "core/windows/date_field.h"
#include "core/windows/domain_fields.h"
#include "core/windows/edit_popup.h"
#include "core/windows/field_focus.h"
#include "core/windows/message_window.h"
#include "core/windows/screen_tab_order.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_look.h"
#include "deadlines/windows/refusals.h"
#include "documents/windows/revision_frame.h"
#include "platform/number_edit.h"
#include "receipts_payments/entry_checks.h"
#include "receipts_payments/receipts_vat.h"
#include "vat_codes/vat_code_lookup.h"

namespace receipts_payments {

namespace {

// Row tops are kRowTop + row * kRowPitch, so row 3 stands at 1500 + 3 * 360 = 2580. The form
// reserves nine such rows, and the controls below start from 1500 + 9 * 360 = 4740; more rows
// would run into them.
constexpr int kRowTop = 1500;
constexpr int kRowPitch = 360;
const QColor kReadOnlyGrey(224, 224, 224);

// A zero can be shown as a figure or as an empty box; the caller chooses with emptyWhenZero.
void SetAmount(platform::NumberEdit* field, platform::Currency amount, bool emptyWhenZero) {
    if (emptyWhenZero && amount.IsZero()) field->clear();
    else
        field->setAmount(amount);
}

}  // namespace

// Builds both windows from one layout, with the mode deciding the titles, the year preset and the
// second button. That button is left unconnected here: the derived windows give it its action,
// closing in one and deleting in the other.
ReceiptsForm::ReceiptsForm(Mode mode, QWidget* parent)
    : QWidget(parent), mode_(mode), focus_(new core::FieldFocus(this)) {
    const bool revision = mode == Mode::Revision;
    setObjectName(QStringLiteral("mcco"));
    setWindowTitle(revision ? QStringLiteral("Revisione corrispettivo")
                            : QStringLiteral("Registrazione corrispettivo"));
    setFixedSize(core::Px(8400), core::Px(kRowTop + 9 * kRowPitch + 1500));

    Label1 = core::MakeLabel(this, "Label1", "Data reg.:", 240, 300, 1000);
    // The registration window presets the year on every entry; the revision keeps the date.
    text1 = core::MakeDateField(this, "text1", 1300, 270,
                                {.yearPreset = revision ? core::YearPreset::None
                                                        : core::YearPreset::OnEveryEntry,
                                 .noDateBecomes = core::Today,
                                 .left = [this] { text1LostFocus(); }});
    Label4 = core::MakeLabel(this, "Label4", "Descrizione :", 3100, 300, 1300);
    text4 = core::MakeTextField(this, "text4", 40, 4400, 270, 3700);
    Label7 = core::MakeLabel(this, "Label7", "Conto", 240, 1150, 3400);
    Label8 = core::MakeLabel(this, "Label8", "Imponibile", 3700, 1150, 1500);
    Label9 = core::MakeLabel(this, "Label9", "Codice iva", 5300, 1150, 1100);
    Label10 = core::MakeLabel(this, "Label10", "Importo iva", 6500, 1150, 1500);
    for (int row = 0; row < kReceiptsRows; ++row) {
        const int top = kRowTop + row * kRowPitch;
        controp[row] = core::MakeTextField(this, core::ElementName("controp", row), 30, 240, top, 3400);
        imponibile[row] = core::Place(new platform::NumberEdit(this),
                                      core::ElementName("imponibile", row), 3700, top, 1500, 315);
        codiva[row] = core::MakeTextField(this, core::ElementName("codiva", row), 2, 5300, top, 1100);
        importoiva[row] = core::Place(new platform::NumberEdit(this),
                                      core::ElementName("importoiva", row), 6500, top, 1500, 315);
        for (platform::NumberEdit* amount : {imponibile[row], importoiva[row]}) {
            core::TakeDomain(*amount, core::Domain::Amount);
            core::InstallEditPopup(amount);
        }
        // The VAT code and the VAT stand past the widened taxable amount.
        codiva[row]->move(std::max(codiva[row]->x(), imponibile[row]->x() +
                                                          imponibile[row]->width() + core::Px(100)),
                          codiva[row]->y());
        // Uses the code box's position after its own move, so this must come second: a wide
        // taxable box pushes the code, and the code pushes the VAT.
        importoiva[row]->move(
            std::max(importoiva[row]->x(),
                     codiva[row]->x() + codiva[row]->width() + core::Px(100)),
            importoiva[row]->y());
        // VAT is normally computed, so the box starts locked and grey until a double click unlocks
        // it. The event filter is needed because the box, not the form, receives that double
        // click.
        importoiva[row]->setReadOnly(true);
        importoiva[row]->setFocusPolicy(Qt::ClickFocus);
        QPalette grey = importoiva[row]->palette();
        grey.setColor(QPalette::Base, kReadOnlyGrey);
        importoiva[row]->setPalette(grey);
        importoiva[row]->installEventFilter(this);
        core::InstallEditPopup(codiva[row]);

        accounts::InstallLookupField(controp[row], {
            .picker = [] { return accounts::PickerKind::ricerca5; },
            .matchSet = [] { return accounts::MatchSet::Of({"cc"}); },
            .focusLost = [this, row] { controLostFocus(row); },
        });
        // textEdited comes from the user's typing and not from text set by the program. The
        // taxable amount that the split writes into this box is therefore never mistaken for a new
        // gross amount.
        connect(imponibile[row], &QLineEdit::textEdited, this, [this, row] { typed_[row] = true; });
        focus_->Watch(imponibile[row], {}, [this, row] { imponibileLostFocus(row); });
        focus_->Watch(codiva[row], [this, row] { codiva[row]->selectAll(); },
                      [this, row] { codivaLostFocus(row); });
        focus_->Watch(
            importoiva[row],
            [this, row] {
                // LoadRegistration puts the stored text in as it is; entering the box in a
                // revision rewrites it from the amount it stands for.
                if (mode_ == Mode::Revision) importoiva[row]->setAmount(importoiva[row]->amount());
            },
            [this, row] { core::ClearStatusHint(); });
    }
    // The headings follow the first row's boxes, which may have been pushed right.
    Label9->move(codiva[0]->x(), Label9->y());
    Label10->move(importoiva[0]->x(), Label10->y());
    core::GrowToHoldControls(*this);
    const int bottom = kRowTop + 9 * kRowPitch;
    Check1 = core::MakeCheck(this, "Check1", "Scorporo Iva ", 240, bottom + 150, 2200);
    // Checked by default, so a taxable amount typed in a new row is taken to include VAT.
    Check1->setChecked(true);
    command1 = core::MakeButton(this, "command1", "&Registra", 4800, bottom + 600);
    command2 = revision ? core::MakeButton(this, "command2", "&Elimina", 6500, bottom + 600)
                        : core::MakeCancelButton(this, "command2", 6500, bottom + 600);

    // The VAT boxes, which Tab skips, stand at their places: Tab from one clicked into goes on
    // to the next row.
    setTabOrder(text1, text4);
    QWidget* previous = text4;
    for (int row = 0; row < kReceiptsRows; ++row) {
        for (QWidget* field :
             {static_cast<QWidget*>(controp[row]), static_cast<QWidget*>(imponibile[row]),
              static_cast<QWidget*>(codiva[row]), static_cast<QWidget*>(importoiva[row])}) {
            // Chains each field to the one before it, left to right and then down. The order must
            // be set here because it would otherwise follow the creation of the widgets.
            setTabOrder(previous, field);
            previous = field;
        }
    }
    setTabOrder(previous, command1);
    setTabOrder(command1, command2);
    setTabOrder(command2, Check1);
    // The box above the buttons comes after them.
    core::KeepOwnTabOrder(this);

    connect(command1, &QPushButton::clicked, this, [this] { command1Click(); });

    if (!revision) text4->setText(QStringLiteral("Corrispettivo"));
    core::TakeBackground(*this);
    text1->setFocus();
}

// A failed load happens in the constructor, when there is no visible window to close yet, so it is
// only noted in unreadAtLoad_ and acted on here.
void ReceiptsForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The revision stands in the registry's dialog frame, centred both ways.
    if (mode_ == Mode::Revision) documents::CentreRevisionFrame(*this);
    if (unreadAtLoad_) documents::CloseRevisionOnceShown(*this);
}

// Passes the double click on after unlocking the box, so the box still handles it in its usual
// way.
bool ReceiptsForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int row = 0; row < kReceiptsRows; ++row) {
            if (watched == importoiva[row]) importoivaDoubleClick(row);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// After the date field's own leave step (no date became today's): a date of the open year,
// then the journal warning on the date as the check left it, whether or not it stands.
void ReceiptsForm::text1LostFocus() {
    QString date = text1->text();
    if (!core::ValidateMaskedDateInYear(date)) focus_->SendBack(text1);
    core::WarnJournalPrinted(date);
}

// An empty account is accepted here, since unused rows are normal. After a failed read the text
// stays and the focus may move on; checkFieldsAgain looks the account up again before anything is
// saved.
void ReceiptsForm::controLostFocus(int row) {
    if (focus_->bouncing() || controp[row]->text().isEmpty()) return;
    const auto account = FindAccount(controp[row]->text());
    if (core::store::ReportIfFailed(account, core::kArchiveChart, kAccountReadPosition)) return;
    if (!account) deadlines::RefuseSilently(controp[row], focus_);
}

// Keeps the amount as gross only if the user typed it since the last visit. Passing through the
// box later leaves the old gross in place, so a changed code splits the original figure: 132 gives
// 110 and 22 at 20%, then 120 and 12 at 10%, not a split of 110.
void ReceiptsForm::imponibileLostFocus(int row) {
    if (typed_[row]) gross_[row] = imponibile[row]->amount().ToDouble();
    typed_[row] = false;
}

// Settles a row's VAT in this order: no code gives zero, an unknown or unsuitable code is refused,
// a zero rate leaves the box empty, and otherwise the amount is split or computed. It runs each
// time the code is left, so it also replaces a VAT typed by hand.
void ReceiptsForm::codivaLostFocus(int row) {
    const QString code = codiva[row]->text();
    if (core::IsEmptyVatCode(code)) {
        importoiva[row]->setAmount({});
        return;
    }
    vat_codes::VatCodeLookup codes = vat_codes::ReadTypedCodeLookup();
    const core::VatCodeRecord* vatCode = codes.Find(code);
    if (vatCode == nullptr &&
        core::store::ReportIfFailed(codes.status(), core::kArchiveVatCodes, kCodeTableReadPosition))
        return;
    // An unknown code arrives here as null and has to be turned down at this point, because the
    // rate is read from the record just below.
    if (!IsReceiptsCode(vatCode)) {
        deadlines::RefuseSilently(codiva[row], focus_);
        return;
    }
    // There is no VAT to take out of the amount, so the taxable figure stays as typed and the
    // code's description is shown instead.
    if (vatCode->rate == 0) {
        core::ShowMessage(vatCode->description, core::kStyleInformation,
                          QStringLiteral("CODICE IVA"));
        importoiva[row]->clear();
        return;
    }
    // Needs both the check box and a typed gross. With 110 at 10% the taxable box becomes 100 and
    // the VAT 10. A row whose amount was never typed, as after loading a revision, goes on to the
    // computation below, where 100 at 10% gives 10 and the taxable amount stays.
    if (Check1->isChecked() && gross_[row]) {
        const GrossSplit split = SplitReceiptsGrossAmount(*gross_[row], vatCode->rate);
        SetAmount(imponibile[row], split.taxable, false);
        SetAmount(importoiva[row], split.vat, false);
        return;
    }
    SetAmount(importoiva[row],
              ComputeReceiptsRowVat(imponibile[row]->amount().ToDouble(), vatCode->rate), true);
}

// The unlocked box takes the form's own palette, so that it no longer looks read-only.
void ReceiptsForm::importoivaDoubleClick(int row) {
    importoiva[row]->setReadOnly(false);
    importoiva[row]->setPalette(palette());
}

// Stops at the first inconsistent row and sends the focus to the field at issue. An account needs
// an amount, and an amount or a VAT needs both account and code. A wholly empty row passes, as
// does a complete row with zero VAT, which is what a zero-rate code produces. It reads only the
// controls, no archive.
bool ReceiptsForm::checkRows() {
    for (int row = 0; row < kReceiptsRows; ++row) {
        const bool account = !controp[row]->text().isEmpty();
        const bool code = !core::IsEmptyVatCode(codiva[row]->text());
        const double taxable = imponibile[row]->amount().ToDouble();
        const double vat = importoiva[row]->amount().ToDouble();
        const auto refuse = [this](const char* text, QWidget* field) {
            deadlines::Refuse(QString::fromUtf8(text), field, focus_);
            return false;
        };
        if (account && taxable == 0)
            return refuse("E' STATO INSERITO IL CONTO MA NON L'IMPONIBILE", imponibile[row]);
        if (taxable != 0 && !account)
            return refuse("E' STATO INSERITO L'IMPONIBILE MA NON IL CONTO ", controp[row]);
        if (taxable != 0 && !code)
            return refuse("E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA", codiva[row]);
        if (vat != 0 && !account)
            return refuse("E' STATO INSERITO UN IMPORTO IVA MA NON IL CONTO", controp[row]);
        if (vat != 0 && !code)
            return refuse("E' STATO INSERITO UN IMPORTO IVA MA NON IL CODICE IVA", codiva[row]);
    }
    return true;
}

// Repeats the checks made on leaving the fields, because a failed read there lets an unchecked
// text stand, and gathers the ids that the save needs. On false, data may be partly filled and
// must be thrown away, as command1Click does.
bool ReceiptsForm::checkFieldsAgain(ReceiptsData& data) {
    QString date = text1->text();
    if (!core::ValidateMaskedDateInYear(date)) {
        focus_->SendBack(text1);
        return false;
    }
    data.date = date;
    data.description = text4->text();
    vat_codes::VatCodeLookup codes = vat_codes::ReadTypedCodeLookup();  // once for every row
    for (int row = 0; row < kReceiptsRows; ++row) {
        ReceiptsRow typed;
        typed.accountText = controp[row]->text();
        if (!typed.accountText.isEmpty()) {
            const auto account = FindAccount(typed.accountText);
            if (core::store::ReportIfFailed(account, core::kArchiveChart, kAccountReadPosition))
                return false;
            if (!account) {
                deadlines::RefuseSilently(controp[row], focus_);
                return false;
            }
            typed.accountId = account.id;
        }
        typed.vatCode = codiva[row]->text();
        if (!core::IsEmptyVatCode(typed.vatCode)) {
            const core::VatCodeRecord* code = codes.Find(typed.vatCode);
            if (code == nullptr &&
                core::store::ReportIfFailed(codes.status(), core::kArchiveVatCodes,
                                            kCodeTableReadPosition))
                return false;
            if (!IsReceiptsCode(code)) {
                deadlines::RefuseSilently(codiva[row], focus_);
                return false;
            }
        }
        typed.taxable = imponibile[row]->amount().ToDouble();
        typed.taxableText = imponibile[row]->text();
        typed.vat = importoiva[row]->amount().ToDouble();
        typed.vatText = importoiva[row]->text();
        // Empty rows are added too, so an entry's index in data.rows equals its row in the window.
        data.rows.push_back(typed);
    }
    return true;
}

// Saves a new registration or replaces the one loaded, whose number_ is passed along. The
// consistency check comes first so that an incomplete row is refused before any archive is read.
void ReceiptsForm::command1Click() {
    ReceiptsData data;
    if (!checkRows() || !checkFieldsAgain(data)) return;
    const RegistrationSave saved = RegisterReceipts(data, number_);
    // The registration changed after it was loaded, so saving from these fields is pointless: the
    // user is told and the revision closes. Other failures keep the window open with its entries.
    if (saved.result == SaveResult::AlreadyChanged) {
        core::ShowMessage(kAlreadyChangedText, core::kStyleExclamation, QString());
        emit finished();
        return;
    }
    if (saved.result != SaveResult::Saved) return;
    if (mode_ == Mode::Revision) {
        emit finished();
        return;
    }
    // Only the rows and the date are emptied; the description stays for the next registration.
    clearRows();
    // The next registration's date is typed anew (or becomes today's when left).
    // The window starts afresh: the field the focus stood in was emptied by the program, not
    // left by the user, so its leave step does not run (it would put 0 into a VAT box).
    text1->clear();
    focus_->SendBack(text1);
}

// The remembered gross has to go with the visible fields. Otherwise the next registration could
// split an amount from the previous one as soon as a code is left.
void ReceiptsForm::clearRows() {
    for (int row = 0; row < kReceiptsRows; ++row) {
        controp[row]->clear();
        imponibile[row]->clear();
        codiva[row]->clear();
        importoiva[row]->clear();
        gross_[row].reset();
        typed_[row] = false;
    }
}

// Fills the form from the stored registration, keeping its number for the later save or deletion.
// Setting text does not count as typing, so gross_ stays unset and the loaded amounts are treated
// as net even with the check box on.
void ReceiptsForm::LoadRegistration(const QString& number) {
    number_ = number;
    const LoadedReceipts loaded = LoadReceipts(number);
    if (loaded.status != 0) {
        unreadAtLoad_ = true;
        return;
    }
    text1->setText(loaded.date);
    text4->setText(loaded.description);
    // LoadReceipts must give no more than kReceiptsRows rows, as the index goes straight into the
    // arrays of controls.
    for (std::size_t row = 0; row < loaded.rows.size(); ++row) {
        const ReceiptsRow& typed = loaded.rows[row];
        controp[row]->setText(typed.accountText);
        imponibile[row]->setText(typed.taxableText);
        codiva[row]->setText(typed.vatCode);
        importoiva[row]->setText(typed.vatText);
    }
}

// Nothing is stored before "&Registra", so the second button only has to close the window.
mcco::mcco(QWidget* parent) : ReceiptsForm(Mode::Registration, parent) {
    connect(command2, &QPushButton::clicked, this, [this] { close(); });
    core::PlaceInUpperEighth(*this);
}

// The signals are connected before the registration is loaded, and the object name set by the base
// form is replaced so that the two windows can be told apart.
mcco2::mcco2(const documents::RegistrationToRevise& revised, QWidget* parent)
    : ReceiptsForm(Mode::Revision, parent) {
    setObjectName(QStringLiteral("mcco2"));
    connect(this, &ReceiptsForm::finished, this, [this] { close(); });
    connect(command2, &QPushButton::clicked, this, [this] { command2Click(); });
    LoadRegistration(revised.number);
}

// Closes when the registration was deleted and also when it had already changed, since the fields
// then no longer match what is stored. After any other result the window stays open and the user
// can try again.
void mcco2::command2Click() {
    const SaveResult deleted = DeleteReceipts(number());
    if (deleted == SaveResult::AlreadyChanged)
        core::ShowMessage(kAlreadyChangedText, core::kStyleExclamation, QString());
    if (deleted == SaveResult::Saved || deleted == SaveResult::AlreadyChanged) close();
}

}  // namespace receipts_payments
