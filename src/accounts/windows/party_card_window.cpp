/*
 * Builds the card of a customer or a supplier and fills it from the chart and from the deadline
 * archive of that kind. F5, Enter and leaving text1 all lead to LoadPartyCard, which finds the
 * party by the field's text, fills the tabs and calls ListPartyDeadlines; the three options call
 * that method directly. The party found is not remembered: both methods look it up anew through
 * readParty, so text1 is the state they share. ListDeadlines walks the index and DeadlineLine lays
 * out each row, whose widths must agree with DeadlineLineLength and with the heading.
 */
#include "accounts/windows/party_card_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTabWidget>
#include <algorithm>

#include "accounts/windows/lookup_field.h"
#include "accounts/windows/notes_box.h"
#include "core/dates.h"
#include "core/records/deadline_records.h"
#include "core/report_columns.h"
#include "core/store/chart.h"
#include "core/store/open_archives.h"
#include "core/store/range_scan.h"
#include "core/windows/domain_fields.h"
#include "core/windows/edit_popup.h"
#include "core/windows/field_focus.h"
#include "core/windows/report_printer.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "core/windows/window_runtime.h"
#include "platform/amounts.h"
#include "platform/currency.h"

namespace accounts {

namespace {

// Design units, turned into pixels by core::Px. The deadlines tab is laid out from them: the list
// starts at 780 and is 5200 - 1700 = 3500 high, so it ends at 4280, above the total's row at 5200
// - 800 = 4400.
constexpr int kTabWidth = 9000;
constexpr int kTabHeight = 5200;

// Status-check positions: the party's look-up, and its deadlines.
constexpr int kPartyReadPosition = 24026;
constexpr int kDeadlinesReadPosition = 24039;

// A deadline's amount is a stored total; the design gave its column 14 characters.
constexpr int kDesignAmountWidth = 14;
// The one source of the amount's width for both DeadlineLine and DeadlineLineLength; a width
// changed in only one of them would cut the rows or leave them short of the list's edge.
int DeadlineAmountWidth() { return core::AmountColumnWidth(core::Domain::Total); }

// The number with which a text begins: leading blanks skipped, reading stops at the first
// character that cannot continue the number; 0 when there is none.
double LeadingNumber(const QString& text) {
    // Only a point counts as the decimal mark and exponents are not read: "12/A" gives 12, "12,5"
    // gives 12, " .5x" gives 0.5, "1e5" gives 1 and "A12" gives 0.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(\\d+(\\.\\d*)?|\\.\\d+))"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0;
}

// The party's deadlines in the order of their due dates (the party's own range of the party
// and due-date index), listed as the filter asks; their total, of the amounts as listed (out
// of range when it leaves the money type). A scan that failed answers its status (nothing
// checked); an archive that could not be opened was told.
template <class Record>
core::store::Answer<platform::Currency> ListDeadlines(const QString& partyId, DeadlineFilter filter,
                                                      PartyKind kind, QListWidget* list) {
    namespace store = core::store;
    const store::OpenArchives open({store::ArchiveOf<Record>::kArchive});
    store::Answer<platform::Currency> total;
    if (!open.opened()) return total;
    total.status = store::ForEachInRange<Record>(
        Record::kPartyDueKeyIndex, store::KeyRange::Prefix(partyId), [&](const Record& deadline) {
            // The index is ordered by party and then by due date, so the first record with another
            // party's code ends the walk.
            if (deadline.partyCode != partyId) return false;
            const bool paid = !deadline.paymentDate.isEmpty();
            // A deadline counts as paid as soon as it has a payment date. Returning true here
            // skips the record and goes on with the next; false would end the walk and lose the
            // later deadlines.
            if ((filter == DeadlineFilter::Unpaid && paid) ||
                (filter == DeadlineFilter::Paid && !paid))
                return true;
            // Rounded once, before both uses, so that the total is the sum of the figures the user
            // sees in the rows and not of the stored doubles.
            const platform::Currency amount =
                platform::Currency::FromDoubleAsShown(deadline.amount);
            list->addItem(DeadlineLine(kind, deadline.documentNumber, deadline.documentDate, amount,
                                       deadline.dueDate, deadline.paymentDate, deadline.kind));
            total.value += amount;
            return true;
        });
    return total;
}

}  // namespace

// Adds up the columns of DeadlineLine in their order, with 2 characters at the end for the kind.
// Without the amount, a customer's line takes 6+1+10+1+1+10+1+10+2+2 = 44 characters and a
// supplier's 16+1+10+1+1+10+1+10+4+2 = 56. Any change to a column there must be made here too,
// since the list's width comes from this count.
int DeadlineLineLength(PartyKind kind) {
    const bool customer = kind == PartyKind::Customer;
    return (customer ? 6 : 16) + 1 + 10 + 1 + DeadlineAmountWidth() + 1 + 10 + 1 + 10 +
           (customer ? 2 : 4) + 2;
}

QString DeadlineLine(PartyKind kind, const QString& documentNumber, const QString& documentDate,
                     platform::Currency amount, const QString& dueDate, const QString& paymentDate,
                     const QString& deadlineKind) {
    const bool customer = kind == PartyKind::Customer;
    // A customer's "0012/A" is shown as "12" and four blanks, and a number that starts with no
    // digit as "0". Format 'g' with 15 digits writes whole numbers of up to 15 digits without an
    // exponent.
    const QString number = customer
                               ? QString::number(LeadingNumber(documentNumber), 'g', 15).leftJustified(6)
                               : documentNumber.leftJustified(16);
    const QString paid = core::KeyToDate(paymentDate);
    // A text that starts with no number, or with zero, is taken as no date. Ten blanks stand in
    // for it, so that the kind after it stays in its column.
    const QString paidColumn = LeadingNumber(paid) == 0 ? QString(10, ' ') : paid;
    return number + QLatin1Char(' ') + core::KeyToDate(documentDate) + QLatin1Char(' ') +
           core::AmountColumnApart(amount, DeadlineAmountWidth()) + QLatin1Char(' ') +
           core::KeyToDate(dueDate) + QLatin1Char(' ') + paidColumn +
           QString(customer ? 2 : 4, ' ') + deadlineKind;
}

// kind_ is set before the body runs because buildDeadlinesTab reads it. The tabs are built before
// the lookup field and the options are wired, since their handlers use the labels, the list and
// the notes box made there.
PartyCard::PartyCard(PartyKind kind, QWidget* parent)
    : QWidget(parent), kind_(kind) {
    const bool customer = kind == PartyKind::Customer;
    setObjectName(customer ? QStringLiteral("VISCLI") : QStringLiteral("visforn"));
    setWindowTitle(customer ? QStringLiteral("Scheda cliente") : QStringLiteral("Scheda fornitore"));
    setFixedSize(core::Px(kTabWidth + 480), core::Px(kTabHeight + 1300));

    Label10 = core::MakeLabel(this, "Label10", QString::fromLatin1(Info(kind).lookupCaption), 240,
                              120, 2000);
    text1 = core::MakeTextField(this, "text1", 30, 240, 400, 4200);
    TabPro1 = core::Place(new QTabWidget(this), "TabPro1", 240, 900, kTabWidth, kTabHeight);
    TabPro1->addTab(buildRegistryTab(), QStringLiteral("Anagrafica"));
    TabPro1->addTab(buildDeadlinesTab(), QStringLiteral("Scadenze"));
    if (!customer) TabPro1->addTab(buildBirthTab(), QStringLiteral("Dati per rit. d'acconto"));
    RichTextBox1 = new NotesBox;
    RichTextBox1->setReadOnly(true);
    // QTextEdit receives its mouse events on the viewport, not on itself, so the filter has to be
    // installed there to see the clicks.
    RichTextBox1->viewport()->installEventFilter(this);
    TabPro1->addTab(RichTextBox1, QStringLiteral("Note"));
    // The tabs, and the card, hold the deadline list whole.
    const int pageFrame = 2 * TabPro1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // buildDeadlinesTab has already widened List2 to its longest row, so its right edge is known
    // here. That edge, a margin of 120 units and the frame on both sides give the least width; the
    // designed width stays when it is larger. The card is grown only afterwards, to take in the
    // widened tabs.
    TabPro1->resize(
        std::max(TabPro1->width(), List2->x() + List2->width() + core::Px(120) + pageFrame),
        TabPro1->height());
    core::GrowToHoldControls(*this);

    // The picker and the type-ahead are both limited to the entry type of this card's kind, so a
    // customer card offers no suppliers. Esc gets its own step because the key ends in the field
    // and does not reach the window's own handling of Escape.
    InstallLookupField(text1, {.picker = [kind] { return Info(kind).picker; },
                               .matchSet = [kind] { return MatchSet::Of({Info(kind).entryType}); },
                               .afterPick = [this] { LoadPartyCard(); },
                               .focusLost = [this] { text1LostFocus(); },
                               .escape = [this] { close(); },
                               .enter = [this] { LoadPartyCard(); }});
    connect(Option1, &QRadioButton::clicked, this, [this] { ListPartyDeadlines(DeadlineFilter::All); });
    connect(Option2, &QRadioButton::clicked, this, [this] { ListPartyDeadlines(DeadlineFilter::Unpaid); });
    connect(Option3, &QRadioButton::clicked, this, [this] { ListPartyDeadlines(DeadlineFilter::Paid); });

    // The card's second style is a deeper blue than the other tabbed windows'.
    const core::TabColours colours{QColor(215, 240, 247), QColor(189, 211, 255),
                                   QColor(224, 224, 224)};
    core::TakeBackground(*this, {.tabs = TabPro1, .tabColours = &colours});
    core::CloseOnEscape(this);
}

QWidget* PartyCard::buildRegistryTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("Anagrafica"));
    // Makes a value label, empty until LoadPartyCard fills it. A value stands 240 units under its
    // caption, as with 120 and 360 in the first pair; Label2 has no caption, being the second line
    // of the description.
    auto value = [tab](const char* name, int left, int top, int width) {
        QLabel* label = core::MakeLabel(tab, name, QString(), left, top, width);
        label->setFont(core::FieldFont());
        return label;
    };
    core::MakeLabel(tab, "Caption1", "Ragione sociale", 240, 120, 3000);
    Label1 = value("Label1", 240, 360, 4300);
    Label2 = value("Label2", 240, 660, 4300);
    core::MakeLabel(tab, "Caption5", "Indirizzo", 240, 1020, 3000);
    Label5 = value("Label5", 240, 1260, 4300);
    core::MakeLabel(tab, "Caption8", "Città", 240, 1620, 2000);
    Label8 = value("Label8", 240, 1860, 3500);
    core::MakeLabel(tab, "Caption9", "Prov.", 3840, 1620, 600);
    Label9 = value("Label9", 3840, 1860, 600);
    core::MakeLabel(tab, "Caption7", "CAP", 240, 2220, 1000);
    Label7 = value("Label7", 240, 2460, 1000);
    core::MakeLabel(tab, "Caption13", "Partita iva ", 240, 2820, 2000);
    Label13 = value("Label13", 240, 3060, 2000);
    core::MakeLabel(tab, "Caption17", "Codice fiscale", 240, 3420, 2000);
    Label17 = value("Label17", 240, 3660, 2600);
    core::MakeLabel(tab, "Caption25", "Tel.", 4900, 120, 2000);
    Label25 = value("Label25", 4900, 360, 3800);
    core::MakeLabel(tab, "Caption27", "Fax", 4900, 720, 2000);
    Label27 = value("Label27", 4900, 960, 3800);
    core::MakeLabel(tab, "Caption50", "Cellulare", 4900, 1320, 2000);
    Label50 = value("Label50", 4900, 1560, 3800);
    core::MakeLabel(tab, "Caption29", "Condizioni di pagamento", 4900, 1920, 3800);
    Label29 = value("Label29", 4900, 2160, 3800);
    return tab;
}

QWidget* PartyCard::buildDeadlinesTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("Scadenze"));
    Option1 = core::MakeOption(tab, "Option1", "Tutte", 240, 120, 1200);
    Option2 = core::MakeOption(tab, "Option2", "Non pagate", 1600, 120, 1700);
    Option3 = core::MakeOption(tab, "Option3", "Pagate", 3500, 120, 1200);
    auto* group = new QButtonGroup(tab);
    group->addButton(Option1);
    group->addButton(Option2);
    group->addButton(Option3);
    Option1->setChecked(true);
    const bool customer = kind_ == PartyKind::Customer;
    // The captions are spaced for the designed amount width and then widened with the column. For
    // a customer, "Importo" ends at character 32, which is 6+1+10+1+14, the end of the amount in a
    // row before widening. The supplier's heading has more blanks because its number column is 16
    // wide and not 6.
    label14 = core::MakeLabel(
        tab, "label14",
        core::WidenedHeading(
            customer
                ? QStringLiteral("N. e data fatt.          Importo Scadenza   Data pag.   Tipo")
                : QStringLiteral(
                      " N. e data fatt.                    Importo Scadenza   Data pag.   Tipo"),
            {{u"Importo", kDesignAmountWidth, core::Domain::Total}}),
        180, 480, kTabWidth - 300);
    label14->setFont(core::FieldFont());
    List2 =
        core::Place(new QListWidget(tab), "List2", 120, 780, kTabWidth - 240, kTabHeight - 1700);
    // The rows are columns padded with blanks, so the list and its heading need the same font to
    // line up. It is set before the list is sized for whole lines, and the heading is placed last,
    // over the list as it then stands.
    List2->setFont(core::FieldFont());
    core::ShowWholeLines(*List2, DeadlineLineLength(kind_));
    core::PlaceHeadingOver(*label14, *List2);
    Label18 = core::MakeLabel(tab, "Label18", "Totale:", 3600, kTabHeight - 800, 900);
    Label83 = core::MakeLabel(tab, "Label83", QString(), 4560, kTabHeight - 800, 2000);
    Label83->setFont(core::FieldFont());
    core::ShowWhole(*Label83, core::WidestMoneyText());
    // The total belongs to the unpaid deadlines only, and the tab opens on all of them.
    // ListPartyDeadlines shows or hides both labels with each filter.
    Label18->hide();
    Label83->hide();
    return tab;
}

// Built for suppliers only. On a customer card Label201, Label202 and Label203 stay null, so any
// use of them must test the kind first, as LoadPartyCard does.
QWidget* PartyCard::buildBirthTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("DatiRitenuta"));
    core::MakeLabel(tab, "Caption201", "Data di nascita", 240, 240, 2500);
    Label201 = core::MakeLabel(tab, "Label201", QString(), 240, 480, 2500);
    core::MakeLabel(tab, "Caption202", "Comune di nascita", 240, 880, 2500);
    Label202 = core::MakeLabel(tab, "Label202", QString(), 240, 1120, 3500);
    core::MakeLabel(tab, "Caption203", "Prov.", 3840, 880, 600);
    Label203 = core::MakeLabel(tab, "Label203", QString(), 3840, 1120, 600);
    for (QLabel* label : {Label201, Label202, Label203}) label->setFont(core::FieldFont());
    return tab;
}

// Closing is no leave under the focus rule, so the field's own clearing of the hint does not run
// and the hint is taken away here.
void PartyCard::closeEvent(QCloseEvent* event) {
    core::ClearStatusHint();
    QWidget::closeEvent(event);
}

bool PartyCard::eventFilter(QObject* watched, QEvent* event) {
    // A click in the notes puts the focus back into the lookup field.
    if (watched == RichTextBox1->viewport() && event->type() == QEvent::MouseButtonPress) {
        // Answering true keeps the press from NotesBox, whose mousePressEvent would take the focus
        // for itself.
        text1->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Runs on each leave of the field, also when its text has not changed, so the card is then read
// again.
void PartyCard::text1LostFocus() { LoadPartyCard(); }

core::store::Found<core::ChartEntryRecord> PartyCard::readParty() {
    auto party = core::store::FindEntry(text1->text(), Info(kind_).entryType);
    // A failed read is tested before a party not found: the user is told of the failure, and the
    // beep and the return of the focus are kept for a description that the chart does not have.
    if (core::store::ReportIfFailed(party, core::kArchiveChart, kPartyReadPosition)) return party;
    if (!party) {
        core::runtime::Beep();
        core::SendFocusBack(text1);
    }
    return party;
}

// Fills the card from the party named in text1. With an empty field it returns before anything is
// looked up or cleared, so the user can leave the field without a beep.
void PartyCard::LoadPartyCard() {
    core::ClearStatusHint();
    if (kind_ == PartyKind::Supplier) {
        QPalette palette = text1->palette();
        palette.setColor(QPalette::Base, Qt::white);
        text1->setPalette(palette);
    }
    if (text1->text().isEmpty()) return;
    // Cleared before the look-up, so that the deadlines and total of the party shown before do not
    // stay under a name that is not found.
    List2->clear();
    Label83->clear();
    const auto party = readParty();
    if (!party) return;

    const core::ChartEntryRecord& entry = *party;
    Label1->setText(entry.description);
    Label2->setText(entry.description2);
    Label5->setText(entry.address);
    Label8->setText(entry.town);
    Label9->setText(entry.province);
    Label7->setText(entry.postCode);
    Label13->setText(entry.vatNumber);
    Label17->setText(entry.taxCode);
    Label25->setText(entry.phone);
    Label27->setText(entry.fax);
    Label50->setText(entry.mobile);
    Label29->setText(entry.paymentTerm);
    if (kind_ == PartyKind::Supplier) {
        Label201->setText(entry.birthDate);
        Label202->setText(entry.birthTown);
        Label203->setText(entry.birthProvince);
    }
    RichTextBox1->setNotes(entry.notes);

    // setChecked does not emit clicked, so the listing is not started by the option and is called
    // on the next line.
    Option1->setChecked(true);
    ListPartyDeadlines(DeadlineFilter::All);
    // Written last, because the listing above looks the party up again from the field's text. The
    // field then shows the description as stored in place of what was typed.
    text1->setText(entry.description);
}

// Lists the deadlines of the party that text1 names now, by way of a second look-up; the id it
// finds is the code by which the deadlines are indexed.
void PartyCard::ListPartyDeadlines(DeadlineFilter filter) {
    List2->clear();
    Label18->setVisible(filter == DeadlineFilter::Unpaid);
    Label83->setVisible(filter == DeadlineFilter::Unpaid);
    if (kind_ == PartyKind::Supplier) Label83->clear();
    const auto party = readParty();
    if (!party) return;

    // Must be created before the listing: it watches the money sums made while the deadlines are
    // added up, and Exceeded() is asked after the walk.
    const platform::AmountRangeWatch amounts;
    const core::store::Answer<platform::Currency> total =
        kind_ == PartyKind::Customer
            ? ListDeadlines<core::CustomerDeadlineRecord>(party.id, filter, kind_, List2)
            : ListDeadlines<core::SupplierDeadlineRecord>(party.id, filter, kind_, List2);
    const int archive = kind_ == PartyKind::Customer ? core::kArchiveCustomerDeadlines
                                                     : core::kArchiveSupplierDeadlines;
    if (core::store::ReportIfFailed(total, archive, kDeadlinesReadPosition)) {
        List2->clear();  // no shorter list, nor its total, to take for the whole
        Label83->clear();
        return;
    }
    // The total is written under every filter, though only Unpaid shows it. When the sum leaves
    // the money range under All or Paid, the rows stay, since no total is on view there; under
    // Unpaid the list is emptied as well and the user is told.
    if (!amounts.Exceeded()) {
        Label83->setText(platform::FormatAmount(total.value));
    } else if (filter == DeadlineFilter::Unpaid) {  // the total is shown: no figure is
        List2->clear();
        Label83->clear();
        core::RefuseAmountsOutOfRange(windowTitle());
    }
}

}  // namespace accounts
