#include "documents/windows/document_entry_window.h"

#include <QCheckBox>
#include <QDialog>
#include <algorithm>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "accounts/chart_access.h"
#include "accounts/entry_check.h"
#include "accounts/windows/lookup_field.h"
#include "core/counters.h"
#include "core/dates.h"
#include "core/store/session_records.h"
#include "core/windows/date_field.h"
#include "core/windows/document_image.h"
#include "core/windows/domain_fields.h"
#include "core/windows/edit_popup.h"
#include "core/windows/field_focus.h"
#include "core/windows/main_frame.h"
#include "core/windows/message_window.h"
#include "core/windows/screen_tab_order.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_runtime.h"
#include "documents/non_deductible_entry.h"
#include "documents/protocol_proposal.h"
#include "documents/registered_document.h"
#include "documents/registration_revision.h"
#include "documents/row_vat.h"
#include "documents/windows/revision_frame.h"
#include "platform/amounts.h"
#include "platform/number_edit.h"
#include "platform/text_field.h"

namespace documents {

using platform::Currency;

namespace {

// Status-check position of the VAT code table's read for a code typed or the share offered.
constexpr int kCodeReadPosition = 24020;

// Geometry of the non-deductible VAT entry panel, in twips; the rest stands in the member's
// layout (document_member.h).
constexpr int kOfferedHeight = 8800;
constexpr int kCaptionLeft = 240;
constexpr int kFieldLeft = 1500;
constexpr int kSecondCaptionLeft = 4400;
constexpr int kSecondFieldLeft = 5700;

QString kErrorTitle() { return QStringLiteral("Errore"); }

const QString kComputedStyle = QStringLiteral("background-color: rgb(224, 224, 224);");

// A computed field: read-only, light grey, skipped by the Tab key.
void MakeComputed(QLineEdit* field) {
    field->setReadOnly(true);
    field->setStyleSheet(kComputedStyle);
    field->setFocusPolicy(Qt::ClickFocus);
}

// An amount field that takes the domain of the stored value it writes (the save checks the
// same domain), grown to the right to show its widest figure whole.
platform::NumberEdit* MakeAmount(QWidget* parent, const QString& name, core::Domain domain,
                                 int left, int top, int width, int height = 315) {
    auto* amount = core::Place(new platform::NumberEdit(parent), name, left, top, width, height);
    core::TakeDomain(*amount, domain);
    core::InstallEditPopup(amount);
    return amount;
}

// Moves a widget `shift` pixels to the right.
void ShiftRight(QWidget* widget, int shift) {
    if (widget != nullptr && shift > 0) widget->move(widget->x() + shift, widget->y());
}

// Centres a column's heading over the column's field, keeping its width.
void CentreOver(QLabel* heading, const QWidget& field) {
    heading->move(field.x() + (field.width() - heading->width()) / 2, heading->y());
}

int HeightOr(const Place& place, int height) { return place.height ? place.height : height; }

// A caption at its place; one wider than its place (the program's font is wider than the one
// the places were drawn for) grows to the left, up to the window's edge, so that it still ends
// where its field begins.
QLabel* LabelAt(QWidget* parent, const char* name, const QString& text, const Place& place) {
    QLabel* label = core::MakeLabel(parent, QString::fromLatin1(name), text, place.left,
                                    place.top, place.width, HeightOr(place, 285));
    const int missing = label->sizeHint().width() - label->width();
    if (missing > 0) {
        const int right = label->x() + label->width();
        const int left = std::max(2, label->x() - missing);
        label->setGeometry(left, label->y(), std::max(label->sizeHint().width(), right - left),
                           label->height());
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return label;
}

QLineEdit* TextAt(QWidget* parent, const char* name, int maxLength, const Place& place,
                  int height) {
    return core::MakeTextField(parent, QString::fromLatin1(name), maxLength, place.left, place.top,
                               place.width, HeightOr(place, height));
}

core::DateField* DateAt(QWidget* parent, const char* name, const Place& place, int height,
                       core::DateRules rules) {
    return core::Place(new core::DateField(parent, std::move(rules)), QString::fromLatin1(name),
                       place.left, place.top, place.width, HeightOr(place, height));
}

}  // namespace

DocumentEntryWindow::DocumentEntryWindow(DocumentKind kind, const RegistrationToRevise& revised,
                                         QWidget* parent)
    : QWidget(parent), member_(Member(kind)), layout_(*member_.layout),
      revisedRegistration_(revised.number), focus_(new core::FieldFocus(this)) {
    setObjectName(QString::fromLatin1(member_.windowName));
    setWindowTitle(QString::fromUtf8(member_.caption));
    buildHeader();
    buildRows();
    if (member_.earlierYearBox) {
        const Place& at = layout_.check1;
        Check1 = core::MakeCheck(
            this, "Check1",
            "Selezionare se la nota credito si riferisce a fatture emesse\nin un anno contabile "
            "precedente all'attuale",
            at.left, at.top, at.width, HeightOr(at, 480));
        Check1->setFocusPolicy(Qt::ClickFocus);
    }
    command1 = core::MakeButton(this, "command1", "&Registra", layout_.button1Left,
                                layout_.buttonsTop);
    Command2 = member_.revision
                   ? core::MakeButton(this, "Command2", "&Elimina", layout_.button2Left,
                                      layout_.buttonsTop)
                   : core::MakeCancelButton(this, "Command2", layout_.button2Left,
                                            layout_.buttonsTop);
    normalHeight_ = layout_.height;
    if (member_.nonDeductiblePanel) buildEntryPanel(normalHeight_ + 100);
    setFixedSize(core::Px(layout_.width), core::Px(normalHeight_));
    core::GrowToHoldControls(*this);

    // Tab order: the header, the rows, the buttons, then the entry panel. The fields that Tab
    // skips (the total, the VAT boxes, the box of earlier years) stand at their places too,
    // so that Tab from one of them, once clicked into, goes on to the next field.
    std::vector<QWidget*> order{text1};
    if (Text7) order.push_back(Text7);
    order.insert(order.end(), {Text2, text3, Text5, Text6});
    for (int i = 0; i < member_.rows; ++i) {
        if (!controp.empty()) order.push_back(controp[i]);
        order.insert(order.end(), {imponibile[i], codiva[i], importoiva[i]});
    }
    if (Check1) order.push_back(Check1);
    order.insert(order.end(), {command1, Command2});
    // The entry panel: its account, its description, then "Registra" and "Annulla" (the
    // amount, which Tab skips, stands before them).
    if (text50) order.insert(order.end(), {text60, text50, text200, Command5, Command6});
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    if (text50) core::KeepOwnTabOrder(this);

    connect(command1, &QPushButton::clicked, this, [this] { RegisterDocument(); });
    connect(Command2, &QPushButton::clicked, this, [this] {
        if (member_.revision)
            DeleteRegistration();
        else
            close();
    });
    core::TakeBackground(*this);
    if (member_.revision) {
        formLoad();
        return;
    }
    core::PlaceInUpperEighth(*this);
    text1->setFocus();
}

void DocumentEntryWindow::buildHeader() {
    const DocumentLayout& at = layout_;
    const int height = at.fieldHeight;
    // The registration windows preset the year on every entry into a date; the revision
    // windows keep the loaded dates.
    const core::YearPreset preset =
        member_.revision ? core::YearPreset::None : core::YearPreset::OnEveryEntry;
    Label1 = LabelAt(this, "Label1", "Data reg.:", at.label1);
    text1 = DateAt(this, "text1", at.text1, height,
                   {.yearPreset = preset, .noDateBecomes = core::Today,
                    .left = [this] { text1LostFocus(); }});
    if (member_.HasProtocol()) {
        Label11 = LabelAt(this, "Label11", "Protocollo:", at.label11);
        Text7 = TextAt(this, "Text7", 5, at.text7, height);
        platform::TakeDigitsOnly(Text7);
    }
    Label2 = LabelAt(this, "Label2", QString::fromUtf8(member_.numberCaption), at.label2);
    Text2 = TextAt(this, "Text2", member_.HasProtocol() ? 16 : 5, at.text2, height);
    if (!member_.HasProtocol()) platform::TakeDigitsOnly(Text2);
    Label3 = LabelAt(this, "Label3", QString::fromUtf8(member_.dateCaption), at.label3);
    text3 = DateAt(this, "text3", at.text3, height,
                   {.yearPreset = preset,
                    .noDateBecomes = [this] { return text1->text(); },
                    .check = core::DateCheck::Range1900To2099});
    if (member_.digitsOnlyDocumentDate) text3->installEventFilter(this);
    Label5 = LabelAt(this, "Label5", QString::fromUtf8(member_.partyCaption), at.label5);
    Text5 = TextAt(this, "Text5", 30, at.text5, height);
    Label6 = LabelAt(this, "Label6", QString::fromUtf8(member_.totalCaption), at.label6);
    Text6 = MakeAmount(this, "Text6", core::Domain::Total, at.text6.left, at.text6.top,
                       at.text6.width, height);
    MakeComputed(Text6);
    if (member_.typedTotal) {
        // Grey like a computed field, but the total may be typed over (the save compares it
        // with the rows); it commits what was typed when it is left.
        Text6->setReadOnly(false);
        focus_->Watch(Text6, {}, [this] { Text6->setAmount(Text6->amount()); });
    }
    if (member_.vatTabStops) Text6->setFocusPolicy(Qt::StrongFocus);
    for (QLineEdit* field : {Text2, Text5}) core::InstallEditPopup(field);
    if (Text7) core::InstallEditPopup(Text7);

    if (Text7) focus_->Watch(Text7, [this] { Text7GotFocus(); }, [this] { Text7LostFocus(); });
    focus_->Watch(Text2, [this] { Text2->selectAll(); }, [this] { Text2LostFocus(); });
    const bool customers = QLatin1String(member_.partyType) == QLatin1String("c");
    accounts::InstallLookupField(Text5, {
        .picker = [customers] { return customers ? accounts::PickerKind::ricerca2 : accounts::PickerKind::ricerca3; },
        .matchSet = [this] { return accounts::MatchSet::Of({member_.partyType}); },
        .focusLost = [this] { partyLostFocus(); },
    });
}

void DocumentEntryWindow::buildRows() {
    const DocumentLayout& at = layout_;
    const int headings = at.headingsTop;
    // The headings stand centred over their columns.
    const auto heading = [this, headings](const char* name, const QString& text, const Place& place) {
        QLabel* label = core::MakeLabel(this, QString::fromLatin1(name), text, place.left,
                                        headings, place.width);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        return label;
    };
    if (member_.accountColumn)
        Label7 = heading("Label7", QString::fromUtf8(member_.accountCaption), at.accountHeading);
    Label8 = heading("Label8", "Imponibile", at.taxableHeading);
    Label9 = heading("Label9", "Codice iva", at.codeHeading);
    Label10 = heading("Label10", "Importo iva", at.vatHeading);
    for (int i = 0; i < member_.rows; ++i) {
        const int top = at.rowsTop + i * at.rowStep;
        if (member_.accountColumn)
            controp.push_back(core::MakeTextField(this, core::ElementName("controp", i), 30,
                                                  at.account.left, top, at.account.width,
                                                  at.fieldHeight));
        imponibile.push_back(MakeAmount(this, core::ElementName("imponibile", i),
                                        core::Domain::Amount, at.taxable.left, top,
                                        at.taxable.width, at.fieldHeight));
        codiva.push_back(core::MakeTextField(this, core::ElementName("codiva", i), 2, at.code.left,
                                             top, at.code.width, at.fieldHeight));
        importoiva.push_back(MakeAmount(this, core::ElementName("importoiva", i),
                                        core::Domain::Amount, at.vat.left, top, at.vat.width,
                                        at.fieldHeight));
        MakeComputed(importoiva[i]);
        if (member_.vatTabStops) importoiva[i]->setFocusPolicy(Qt::StrongFocus);
        core::InstallEditPopup(codiva[i]);
        focus_->Watch(imponibile[i], {}, [this, i] { imponibileLostFocus(i); });
        focus_->Watch(codiva[i], [this, i] { codiva[i]->selectAll(); }, [this, i] { codivaLostFocus(i); });
        focus_->Watch(importoiva[i], {}, [this] { RecomputeDocumentTotal(); });
        connect(importoiva[i], &QLineEdit::textChanged, this, [this, i] { importoivaChange(i); });
        if (!member_.accountColumn) continue;
        core::InstallEditPopup(controp[i]);
        accounts::InstallLookupField(controp[i], {
            .picker = [] { return accounts::PickerKind::ricerca5; },
            .matchSet = [] { return accounts::MatchSet::Of({accounts::chart::kAccount}); },
            .focusLost = [this, i] { contropLostFocus(i); },
        });
    }
    // The amount fields grew to show their widest figures: the code and VAT columns stand past
    // the grown taxable column, the headings over their columns.
    if (member_.rows == 0) return;
    const int shift = std::max(0, core::Px(core::RightOf(*imponibile[0])) - codiva[0]->x());
    for (int i = 0; i < member_.rows; ++i) {
        ShiftRight(codiva[i], shift);
        ShiftRight(importoiva[i], shift);
    }
    CentreOver(Label8, *imponibile[0]);
    ShiftRight(Label9, shift);
    CentreOver(Label10, *importoiva[0]);
}

void DocumentEntryWindow::buildEntryPanel(int top) {
    Label60 = core::MakeLabel(this, "Label60", "Importo:", kCaptionLeft, top + 30, 1200);
    // The sum of the invoice's non-deductible VAT: a total, as the entry stores it.
    text60 = MakeAmount(this, "text60", core::Domain::Total, kFieldLeft, top, 1700);
    MakeComputed(text60);
    Label200 = core::MakeLabel(this, "Label200", "Causale:", kSecondCaptionLeft, top + 30, 1200);
    text200 = core::MakeTextField(this, "text200", 30, kSecondFieldLeft, top, 3600);
    Label50 = core::MakeLabel(this, "Label50", "Conto:", kCaptionLeft, top + 450, 1200);
    text50 = core::MakeTextField(this, "text50", 30, kFieldLeft, top + 420, 4300);
    Command5 = core::MakeButton(this, "Command5", "&Registra", 2600, top + 900);
    Command6 = core::MakeCancelButton(this, "Command6", 5000, top + 900);
    Command6->setText(QStringLiteral("&Annulla"));
    core::InstallEditPopup(text200);
    accounts::InstallLookupField(text50, {
        .picker = [] { return accounts::PickerKind::ricerca5; },
        .matchSet = [] { return accounts::MatchSet::Of({accounts::chart::kAccount}); },
        .focusLost = [this] { accountLostFocus(text50); },
    });
    connect(Command5, &QPushButton::clicked, this, [this] { RegisterNonDeductibleVatEntry(); });
    connect(Command6, &QPushButton::clicked, this, [this] { close(); });
    text200->setText(ReadDefaultEntryDescription());
    for (QWidget* w : std::initializer_list<QWidget*>{Label60, text60, Label200, text200, Label50,
                                                      text50, Command5, Command6})
        w->hide();
}

bool DocumentEntryWindow::eventFilter(QObject* watched, QEvent* event) {
    // The document date of these windows takes digit keys only: another printable key beeps
    // and is dropped (a paste is the date field's, whole or refused).
    if (event->type() == QEvent::KeyPress && member_.digitsOnlyDocumentDate && watched == text3) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (!typed.isEmpty() && typed.at(0).isPrint() && !typed.at(0).isDigit()) {
            core::runtime::Beep();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The registration date once its field has put today's date for no date: a date of the open
// year, and in the purchase windows the journal warning on the date as it was left, whether
// or not it stands (the return into a refused field presets the year again).
void DocumentEntryWindow::text1LostFocus() {
    const QString left = text1->text();
    QString date = left;
    if (!core::ValidateMaskedDateInYear(date)) focus_->SendBack(text1);
    if (member_.journalWarning) core::WarnJournalPrinted(left);
}

// The proposal replaces what the field holds; with the numbering full nothing is proposed and
// a number typed stays. That is said on entering the field, not again when the focus comes back
// after a message refused the field or the save.
void DocumentEntryWindow::Text7GotFocus() {
    if (!member_.revision) {
        const ProtocolProposal proposal = ProposeProtocol();
        if (proposal.number > 0) Text7->setText(QString::number(proposal.number));
        if (proposal.numberingFull && !focus_->returningRefused())
            core::Refuse(ProtocolNumberingFullText());
    }
    Text7->selectAll();
}

void DocumentEntryWindow::Text7LostFocus() {
    const core::store::Answer<bool> taken = RegisteredOutsideTheSave(
        VatRegister::Purchases, FiveDigits(Text7->text()), revisedRegistration_);
    if (taken.failed()) return;  // told: the register could not be read
    if (taken.value) {
        core::runtime::Beep();
        core::Refuse(QStringLiteral("Protocollo già registrato"));
        focus_->SendBack(Text7);
        return;
    }
    core::WarnPurchaseRegisterPrinted(text1->text());
}

void DocumentEntryWindow::Text2LostFocus() {
    if (!member_.numberCopiesRegistrationDate) return;
    text3->setText(text1->text());
    if (RegisteredOutsideTheSave(VatRegister::Sales, FiveDigits(Text2->text()),
                                 revisedRegistration_)
            .value) {
        core::runtime::Beep();
        core::Refuse(QStringLiteral("Fattura già registrata"));
        focus_->SendBack(Text2);
    }
}

void DocumentEntryWindow::partyLostFocus() {
    if (Text5->text().isEmpty() || focus_->bouncing()) return;
    const QString party = QString::fromLatin1(member_.partyType);
    const core::store::Answer<bool> check =
        accounts::CheckEntryDescription(Text5->text(), accounts::MatchSet::Of({member_.partyType}),
                                        party, member_.positions.partyFind);
    // A chart that could not be read was told: the focus goes on.
    if (!check.value && !check.failed()) focus_->SendBack(Text5);
}

void DocumentEntryWindow::contropLostFocus(int row) {
    accountLostFocus(controp[row]);
}

// An account field left with a text that is not an account's description is refused.
void DocumentEntryWindow::accountLostFocus(QLineEdit* field) {
    if (field->text().isEmpty() || focus_->bouncing()) return;
    const core::store::Answer<bool> check = accounts::CheckEntryDescription(
        field->text(), accounts::MatchSet::Of({accounts::chart::kAccount}),
        QString::fromLatin1(accounts::chart::kAccount), member_.positions.accountFind);
    if (!check.value && !check.failed()) focus_->SendBack(field);
}

void DocumentEntryWindow::imponibileLostFocus(int row) {
    imponibile[row]->setAmount(imponibile[row]->amount());
    RecomputeDocumentTotal();
    if (!focus_->bouncing()) core::SendFocusBack(codiva[row]);
}

void DocumentEntryWindow::codivaLostFocus(int row) {
    const RowVatOutcome outcome =
        ComputeRowVat(imponibile[row]->amount(), codiva[row]->text(), member_.nonDeductible);
    using Kind = RowVatOutcome::Kind;
    switch (outcome.kind) {
        case Kind::Emptied:
            importoiva[row]->setAmount({});
            break;
        case Kind::UnknownCode:
        case Kind::Refused:
            core::runtime::Beep();
            focus_->SendBack(codiva[row]);
            return;
        case Kind::NotRead:
            core::store::ReportIfFailed(outcome.status, core::kArchiveVatCodes, kCodeReadPosition);
            return;
        case Kind::ZeroRate:
            if (!outcome.information.isEmpty())
                core::ShowMessage(outcome.information, core::kStyleInformation,
                                  QStringLiteral("CODICE IVA"));
            core::ShowMessage(outcome.description, core::kStyleInformation,
                              QStringLiteral("CODICE IVA"));
            importoiva[row]->clear();
            break;
        case Kind::Computed:
            if (!outcome.information.isEmpty())
                core::ShowMessage(outcome.information, core::kStyleInformation,
                                  QStringLiteral("CODICE IVA"));
            importoiva[row]->setText(platform::FormatAmountOrEmpty(outcome.vat));
            break;
    }
    RecomputeDocumentTotal();
}

void DocumentEntryWindow::importoivaChange(int row) { setVatBox(row, false); }

void DocumentEntryWindow::setVatBox(int row, bool computed) {
    // The box keeps the Tab stop its window gave it.
    importoiva[row]->setReadOnly(computed);
    importoiva[row]->setStyleSheet(computed ? kComputedStyle : QString());
}

void DocumentEntryWindow::RecomputeDocumentTotal() {
    std::vector<RowAmounts> rows;
    for (int i = 0; i < member_.rows; ++i)
        rows.push_back({imponibile[i]->amount(), importoiva[i]->amount()});
    Text6->setAmount(documents::RecomputeDocumentTotal(rows));
}

DocumentData DocumentEntryWindow::Document() const {
    DocumentData document;
    document.kind = member_.kind;
    document.registrationDate = text1->text();
    document.protocol = Text7 ? Text7->text() : QString();
    document.documentNumber = Text2->text();
    document.documentDate = text3->text();
    document.party = Text5->text();
    document.total = Text6->amount();
    document.earlierYearCreditNote = Check1 && Check1->isChecked();
    document.replacesRegistration = revisedRegistration_;
    for (int i = 0; i < member_.rows; ++i)
        document.rows.push_back({controp.empty() ? QString() : controp[i]->text(),
                                 imponibile[i]->amount(), imponibile[i]->text(), codiva[i]->text(),
                                 importoiva[i]->amount(), importoiva[i]->text()});
    return document;
}

QWidget* DocumentEntryWindow::FieldOf(Field field, int row) const {
    switch (field) {
        case Field::Stay: return nullptr;
        case Field::RegistrationDate: return text1;
        case Field::Protocol: return Text7;
        case Field::DocumentNumber: return Text2;
        case Field::DocumentDate: return text3;
        case Field::Party: return Text5;
        case Field::Total: return Text6;
        case Field::Account: return controp.empty() ? nullptr : controp.at(row);
        case Field::Taxable: return imponibile.at(row);
        case Field::VatCode: return codiva.at(row);
        case Field::EntryAccount: return text50;
        case Field::EntryDescription: return text200;
    }
    return nullptr;
}

void DocumentEntryWindow::showRefusal(const Refusal& refusal) {
    if (refusal.beep) core::runtime::Beep();
    if (!refusal.text.isEmpty())
        core::ShowMessage(refusal.text, core::kStyleExclamation, refusal.title);
    if (QWidget* field = FieldOf(refusal.field, refusal.row)) focus_->SendBack(field);
}

void DocumentEntryWindow::RegisterDocument() {
    // The document date left empty takes the registration date, and keeps it.
    if (text3->ShowsNoDate()) text3->setText(text1->text());
    const DocumentData document = Document();
    const core::store::Answer<NonDeductibleShare> offered =
        member_.nonDeductiblePanel &&
                core::store::SessionParameters().autoNonDeductibleVatEntry == 1
            ? NonDeductibleShareOf(document.rows)
            : core::store::Answer<NonDeductibleShare>{};
    // The codes could not be read: told, nothing saved, the document kept as typed.
    if (core::store::ReportIfFailed(offered, core::kArchiveVatCodes, kCodeReadPosition)) return;
    const NonDeductibleShare& share = offered.value;
    if (member_.revision) {
        // The question about paid deadlines comes once the document would be accepted.
        if (const CheckResult check = CheckDocument(document); !check.passed) {
            showRefusal(check.refusal);
            return;
        }
        if (!ConfirmPaidDeadlines()) return;
    }
    const SaveResult result = documents::RegisterDocument(document);
    if (result.outcome == SaveOutcome::Refused) {
        showRefusal(result.refusal);
        if (result.registrationGone) closeRevision();
        return;
    }
    if (result.outcome != SaveOutcome::Saved) return;
    if (member_.revision) {
        if (!result.deadlineMessage.isEmpty()) {
            core::runtime::Beep();
            core::Refuse(result.deadlineMessage);
        }
        closeRevision();
        return;
    }
    if (member_.HasProtocol()) registeredProtocol_ = result.protocol;
    if (!result.deadlineMessage.isEmpty()) {
        core::runtime::Beep();
        core::Refuse(result.deadlineMessage);
    }
    const core::DocumentImage image{
        static_cast<std::int16_t>(member_.imageKind),
        (member_.HasProtocol() ? document.protocol : document.documentNumber).toDouble()};
    if (member_.imageBeforeClearing) core::OfferDocumentImage(image);
    if (!share.vat.IsZero()) {
        offerEntry(share.vat, share.account);
        return;
    }
    clearDocument();
    if (!member_.imageBeforeClearing) core::OfferDocumentImage(image);
}

void DocumentEntryWindow::setDocumentEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{text1, Text2, text3, Text5, Text6, Label1,
                                                      Label2, Label3, Label5, Label6, Label7,
                                                      Label8, Label9, Label10, command1, Command2,
                                                      Text7, Label11})
        if (w) w->setEnabled(enabled);
    for (QLineEdit* field : controp) field->setEnabled(enabled);
    for (int i = 0; i < member_.rows; ++i)
        for (QWidget* w : std::initializer_list<QWidget*>{imponibile[i], codiva[i], importoiva[i]})
            w->setEnabled(enabled);
}

void DocumentEntryWindow::offerEntry(const Currency& vat, const QString& account) {
    offered_ = true;
    for (QWidget* w : std::initializer_list<QWidget*>{Label60, text60, Label200, text200, Label50,
                                                      text50, Command5, Command6})
        w->show();
    QWidget* frame = core::mainframe::FrameOf(this);
    frame->move(frame->x(), core::Px(50));
    // In the main window's area the frame grows along and stays on screen.
    setFixedHeight(core::Px(kOfferedHeight));
    text60->setAmount(vat);
    text50->setText(account);
    // The focus goes into the panel before the document is disabled, so that no field of the
    // registered document is entered or left on the way.
    (account.isEmpty() ? text200 : text50)->setFocus();
    setDocumentEnabled(false);
}

void DocumentEntryWindow::RegisterNonDeductibleVatEntry() {
    NonDeductibleEntryData entry;
    entry.registrationDate = text1->text();
    entry.protocol = QString::number(registeredProtocol_);
    entry.amount = text60->amount();
    entry.description = text200->text();
    entry.account = text50->text();
    const EntryResult result = documents::RegisterNonDeductibleVatEntry(entry);
    if (result.outcome == SaveOutcome::Refused) {
        showRefusal(result.refusal);
        return;
    }
    if (result.outcome != SaveOutcome::Saved) return;
    offered_ = false;
    setDocumentEnabled(true);
    clearDocument();
    for (QWidget* w : std::initializer_list<QWidget*>{Label60, text60, Label200, text200, Label50,
                                                      text50, Command5, Command6})
        w->hide();
    setFixedHeight(core::Px(normalHeight_));
    text60->clear();
}

void DocumentEntryWindow::clearDocument() {
    Text2->clear();
    text3->clear();
    Text5->clear();
    Text6->clear();
    if (Text7) Text7->clear();
    if (Check1) Check1->setChecked(false);
    for (QLineEdit* field : controp) field->clear();
    for (int i = 0; i < member_.rows; ++i) {
        imponibile[i]->clear();
        codiva[i]->clear();
        importoiva[i]->clear();
        setVatBox(i, true);  // a VAT typed by hand in the last document: computed again
    }
    // The next document's registration date is typed anew (or becomes today's when left).
    // The window starts afresh: the field the focus stood in was emptied by the program, not
    // left by the user, so its leave step does not run (it would put 0 into the VAT box and
    // the total, or move the focus on to a VAT code).
    text1->clear();
    focus_->SendBack(text1);
}

void DocumentEntryWindow::formLoad() {
    const LoadResult load = LoadRegistration(member_.kind, revisedRegistration_);
    if (load.outcome != LoadOutcome::Loaded) {
        // Nothing to revise here: told (an archive failure was told by its check), and the
        // window closes as soon as it is shown.
        if (load.outcome == LoadOutcome::Gone)
            core::ShowMessage(RegistrationGoneText(), core::kStyleExclamation, kErrorTitle());
        if (load.outcome == LoadOutcome::WrongWindow)
            core::ShowMessage(
                QStringLiteral("La registrazione non può essere revisionata in questa finestra"),
                core::kStyleExclamation, kErrorTitle());
        refusedAtLoad_ = true;
        return;
    }
    const DocumentData& document = load.document;
    const auto setIfAny = [](QLineEdit* field, const QString& text) {
        if (!text.isEmpty()) field->setText(text);
    };
    text1->setText(document.registrationDate);
    text3->setText(document.documentDate);
    if (Text7) Text7->setText(document.protocol);
    Text2->setText(document.documentNumber);
    Text5->setText(document.party);
    if (Check1) Check1->setChecked(document.earlierYearCreditNote);
    for (std::size_t i = 0; i < document.rows.size(); ++i) {
        const DocumentRow& row = document.rows[i];
        if (!controp.empty()) setIfAny(controp[i], row.accountText);
        setIfAny(imponibile[i], row.taxableText);
        setIfAny(codiva[i], row.vatCode);
        setIfAny(importoiva[i], row.vatText);
    }
    Text6->setAmount(document.total);
}

void DocumentEntryWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!member_.revision) return;
    CentreRevisionFrame(*this);
    if (refusedAtLoad_) QMetaObject::invokeMethod(this, [this] { closeRevision(); },
                                                  Qt::QueuedConnection);
}

void DocumentEntryWindow::closeRevision() {
    // The modal frame closes with the window; a window shown without one closes alone.
    if (auto* frame = qobject_cast<QDialog*>(window()))
        frame->close();
    else
        close();
}

bool DocumentEntryWindow::ConfirmPaidDeadlines() {
    const core::store::Answer<bool> paid = HasPaidDeadlines(member_.kind, revisedRegistration_);
    if (paid.failed()) return false;  // told: the registration could not be read
    if (!paid.value) return true;
    return core::ShowMessage(PaidDeadlinesQuestion(),
                             core::kStyleQuestionNoDefault, QString()) == core::kAnswerYes;
}

void DocumentEntryWindow::DeleteRegistration() {
    if (!ConfirmPaidDeadlines()) return;
    const DeleteOutcome outcome = documents::DeleteRegistration(member_.kind, revisedRegistration_);
    if (outcome == DeleteOutcome::Deleted || outcome == DeleteOutcome::Gone) closeRevision();
}

}  // namespace documents
