/*
 * Builds the window of the VAT communication and joins its controls to the lists and the files.
 * The constructor makes the ten tabs, widens the window to what they need, then formLoad() sets
 * the starting state. The lists live in lists_, indexed by ListId; views, panels and the manual
 * entry window get pointers into it, so loading or deleting rows changes the model and the view
 * follows through its observer. The declarant's fields have no such model: ReadDeclarantPage()
 * gathers them when a file is generated or working lists are saved or opened, and
 * ShowDeclarantPage() puts them back.
 */
#include "vat_communication/windows/communication_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <cstdlib>

#include "accounts/chart_access.h"
#include "accounts/windows/lookup_field.h"
#include "core/archive_status.h"
#include "core/dates.h"
#include "core/records/company_year_records.h"
#include "core/records/vat_code_record.h"
#include "core/session.h"
#include "core/store/finds.h"
#include "core/windows/date_field.h"
#include "core/windows/domain_fields.h"
#include "core/windows/edit_popup.h"
#include "core/windows/field_focus.h"
#include "core/windows/message_window.h"
#include "core/windows/report_printer.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "platform/drop_down_list.h"
#include "platform/masked_edit.h"
#include "platform/text_field.h"
#include "vat_codes/vat_code_table.h"
#include "vat_communication/help_text.h"
#include "vat_communication/row_operations.h"
#include "vat_communication/telematic_file.h"
#include "vat_communication/windows/entry_panel.h"
#include "vat_communication/windows/manual_entry_window.h"
#include "vat_communication/windows/transaction_list_view.h"
#include "vat_communication/working_lists.h"

namespace vat_communication {

namespace {

// These sizes are layout units, which core::Px turns into pixels; kTabBarInset is in pixels
// already and must not be mixed with them unconverted.
constexpr int kWidth = 13200;
constexpr int kHeight = 9100;
constexpr int kTabWidth = 12960;
constexpr int kTabHeight = 8250;
constexpr int kTabBarInset = 4;  // pixels of the tab control beside its tab bar
constexpr int kListWidth = 12600;
constexpr int kVatCodeReadPosition = 1264;
constexpr int kDeclarantReadPosition = 1269;  // the intermediary named in Text700
const QColor kGrey(224, 224, 224);

// The buttons of the three resident tabs.
struct ResidentButtons {
    // Every member but loadCaption is an object name handed to core::MakeButton or
    // core::MakeCheck; loadCaption is the wording on the load button.
    const char* load;
    const char* loadCaption;
    const char* manual;
    const char* remove;
    const char* split;
    const char* periodic;
    const char* check;
};
// The ListId itself is the index, so kResidentSales, kResidentPurchases and kConsumerSales must
// stay 0, 1 and 2, and a caller may pass only one of these three.
const ResidentButtons& ButtonsOf(ListId id) {
    static const ResidentButtons buttons[] = {
        {"command2", "Carica dati", "command3", "command4", "Command110", "Command111", "Check1"},
        {"command10", "Carica dati", "command11", "command12", "XPButton202", "XPButton203", "check2"},
        {"XPButton204", "Carica dati ", "XPButton206", "XPButton205", "XPButton209", "XPButton2010", "Check3"},
    };
    return buttons[id];
}

// Indexed by id - kNonResidents, which needs kNonResidents, kResidentNotes and kNonResidentNotes
// to be consecutive values. The constructor finds the buttons again by these names.
const char* const kPanelDelete[] = {"XPButton2011", "XPButton2014", "XPButton2017"};

// Sets both palette roles, so that text fields, which paint with Base, and drop-down lists, which
// may paint with Button, look alike. Leaving the grey state sets plain white, whatever colour the
// field had before.
void SetGreyed(QWidget* field, bool greyed) {
    field->setEnabled(!greyed);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, greyed ? kGrey : QColor(255, 255, 255));
    palette.setColor(QPalette::Button, greyed ? kGrey : QColor(255, 255, 255));
    field->setPalette(palette);
}

// A label and its field on the declarant page, one row.
template <class Field>
Field* Row(QWidget* page, Field* field, const char* name, const char* label, int labelLeft,
           int labelWidth, int top, int width) {
    // The field begins where the label's width ends: labelLeft 240 and labelWidth 2700 put it at
    // 2940. The label sits 30 units lower than the field's top.
    core::MakeLabel(page, QStringLiteral("Label_") + QLatin1String(name), QString::fromUtf8(label),
                    labelLeft, top + 30, labelWidth);
    core::Place(field, QString::fromLatin1(name), labelLeft + labelWidth, top, width, 315);
    field->setFont(core::FieldFont());
    return field;
}

QLineEdit* TextRow(QWidget* page, const char* name, const char* label, int maxLength, int labelLeft,
                   int labelWidth, int top, int width) {
    auto* field = Row(page, new platform::TextField(page), name, label, labelLeft, labelWidth, top, width);
    field->setMaxLength(maxLength);
    return field;
}

platform::MaskedEdit* DateRow(QWidget* page, const char* name, const char* label, int labelLeft,
                              int labelWidth, int top) {
    return Row(page, new core::DateField(page), name, label, labelLeft, labelWidth, top, 1400);
}

// A declarant date left with a date that does not exist is refused (the message and the focus
// back); the empty mask passes.
void DateLostFocus(platform::MaskedEdit* field) {
    // The date is a local copy, so whatever core::ValidateMaskedDate does with it, the field keeps
    // what was typed. The two tests before it keep an empty field from being validated at all.
    QString date = field->text();
    if (!date.isEmpty() && date != core::kNoDate && !core::ValidateMaskedDate(date))
        core::SendFocusBack(field);
}

// A tab's caption on two lines, broken at the blank nearest its middle, so that the ten tabs
// show their captions whole side by side ("Residenti con\nP.IVA (vendite)").
QString TabCaption(const char* caption) {
    // For "Residenti con P.IVA (vendite)", 29 characters with the middle at 14, the blanks at 9,
    // 13 and 19 lie 5, 1 and 5 away, so the one at 13 becomes the line break. Of two blanks
    // equally near, the first wins; a caption without blanks stays on one line.
    QString text = QString::fromUtf8(caption);
    int best = -1;
    for (int at = text.indexOf(QLatin1Char(' ')); at >= 0;
         at = text.indexOf(QLatin1Char(' '), at + 1))
        if (best < 0 || std::abs(at - int(text.size()) / 2) < std::abs(best - int(text.size()) / 2))
            best = at;
    if (best >= 0) text[best] = QLatin1Char('\n');
    return text;
}

}  // namespace

// The order of the steps matters. The tabs come first because the widening measures their captions
// and the views in views_, and formLoad() comes last because it writes to controls and to panel7,
// which the build methods create.
ELENCO::ELENCO(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ELENCO"));
    setWindowTitle(QStringLiteral("Comunicazione Operazioni IVA Spesometro"));
    setFixedSize(core::Px(kWidth), core::Px(kHeight));

    TabPro1 = core::Place(new QTabWidget(this), "TabPro1", 120, 120, kTabWidth, kTabHeight);
    // The tabs' order is relied on elsewhere: GenerateTelematicFile() goes to tab 0 to show a
    // refused declarant field, and formLoad() starts the window on tab 9, the guide. A tab added
    // in between must change that 9.
    TabPro1->addTab(buildDeclarantTab(), TabCaption("Dati contribuente"));
    TabPro1->addTab(buildExclusionTab(), TabCaption("Parametri Iva"));
    for (ListId id : {kResidentSales, kResidentPurchases, kConsumerSales})
        TabPro1->addTab(buildResidentTab(id, id == kConsumerSales),
                        TabCaption(Facts(id).tabCaption));
    TabPro1->addTab(buildPanelTab(kNonResidents, panel6),
                    TabCaption(Facts(kNonResidents).tabCaption));
    TabPro1->addTab(buildPanelTab(kResidentNotes, panel7),
                    TabCaption(Facts(kResidentNotes).tabCaption));
    TabPro1->addTab(buildPanelTab(kNonResidentNotes, panel8),
                    TabCaption(Facts(kNonResidentNotes).tabCaption));
    TabPro1->addTab(buildGenerationTab(), TabCaption("Generazione file"));
    Text1ww = new QPlainTextEdit;
    Text1ww->setObjectName(QStringLiteral("Text1ww"));
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSize(9);
    Text1ww->setFont(courier);
    Text1ww->setReadOnly(true);
    Text1ww->setPlainText(CommunicationHelpText());
    TabPro1->addTab(Text1ww, QStringLiteral("Guida"));

    const int buttonsTop = 120 + kTabHeight + 150;
    command51 = core::MakeButton(this, "command51", "Apri", 120, buttonsTop);
    command52 = core::MakeButton(this, "command52", "Salva", 1700, buttonsTop);
    command1 = core::MakeButton(this, "command1", "Chiudi", kWidth - 120 - 1455, buttonsTop);
    // The ten tabs side by side, their captions on two lines, and each list with every column
    // whole: the window takes the width they need, as the screen allows. A caption that still
    // does not fit is shortened, never scrolled out of sight; a list that still does not fit
    // takes the tab's width and scrolls.
    TabPro1->setUsesScrollButtons(false);
    TabPro1->setElideMode(Qt::ElideNone);
    // Measured before anything is resized, while the tab control and the lists still have their
    // first widths. Later each list's room is the tab control's width less this same margin.
    const int besideList = TabPro1->width() - core::Px(kListWidth);  // the list's tab margins
    // The largest shortfall among the tab bar and the lists, in pixels. With a tab control 864
    // wide, a bar asking 900 lacks 900 + 4 - 864 = 40; a list asking 950 with a margin of 24 lacks
    // 950 + 24 - 864 = 110, so 110 is asked for.
    int lacking = TabPro1->tabBar()->sizeHint().width() + kTabBarInset - TabPro1->width();
    for (const TransactionListView* view : views_) {
        lacking =
            std::max(lacking, core::WidthShowingColumns(*view) + besideList - TabPro1->width());
    }
    // What the window really gained, which may be less than lacking. All that follows uses this
    // value, so that the tab control and the close button stay in step with the window's right
    // edge.
    const int grown = core::WidenOnScreen(*this, lacking);
    TabPro1->resize(TabPro1->width() + grown, TabPro1->height());
    for (TransactionListView* view : views_) {
        core::ShowWholeColumns(*view, TabPro1->width() - besideList);
    }
    // An entry panel's "Elimina riga" stays under its list's right end.
    for (ListId id : {kNonResidents, kResidentNotes, kNonResidentNotes}) {
        // Looked up by name because buildPanelTab() keeps no pointer to it. The move must come
        // after ShowWholeColumns(), which settles the list's width; button and list share the same
        // parent tab, so their x values compare directly.
        auto* remove =
            findChild<QPushButton*>(QString::fromLatin1(kPanelDelete[id - kNonResidents]));
        const TransactionListView* view = views_[id];
        remove->move(view->x() + view->width() - remove->width(), remove->y());
    }
    // Measured again now that the window has its final width. If the captions still do not fit,
    // the line breaks made by TabCaption() are taken out again and each caption is shortened at
    // its right end.
    if (TabPro1->tabBar()->sizeHint().width() + kTabBarInset > TabPro1->width()) {
        for (int tab = 0; tab < TabPro1->count(); ++tab)
            TabPro1->setTabText(tab,
                                TabPro1->tabText(tab).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        TabPro1->setElideMode(Qt::ElideRight);
    }
    command1->move(command1->x() + grown, command1->y());
    connect(command51, &QPushButton::clicked, this, [this] { OpenWorkingLists(); });
    connect(command52, &QPushButton::clicked, this, [this] { SaveWorkingLists(); });
    connect(command1, &QPushButton::clicked, this, [this] { close(); });

    core::InstallEditPopups(this);
    formLoad();
}

// The tax code and VAT number on the left serve both kinds of declarant; the rest of the left
// column is for a legal person and the right column for a natural one, as applyDeclarantKind()
// greys them. The commitment fields below are always open.
QWidget* ELENCO::buildDeclarantTab() {
    Picture1 = new QWidget;
    Picture1->setObjectName(QStringLiteral("Picture1"));
    QWidget* p = Picture1;
    Option1 = core::MakeOption(p, "Option1", "Persona giuridica", 240, 150, 2600);
    Option2 = core::MakeOption(p, "Option2", "Persona fisica", 6600, 150, 2600);
    auto* group = new QButtonGroup(p);
    group->addButton(Option1);
    group->addButton(Option2);

    constexpr int L = 240, LW = 2700, R = 6600, RW = 2200;
    // Row n lies at 600 + 400n, so row 5 is at 2600. The heading takes row 7, at 3400, which
    // leaves row 6 as a gap.
    auto top = [](int row) { return 600 + row * 400; };
    text1 = TextRow(p, "text1", "Codice fiscale:", 16, L, LW, top(0), 2600);
    Text2 = TextRow(p, "Text2", "Partita IVA:", 11, L, LW, top(1), 1900);
    text3 = TextRow(p, "text3", "Denominazione:", 60, L, LW, top(2), 3500);
    text4 = TextRow(p, "text4", "Comune della sede legale:", 40, L, LW, top(3), 3500);
    Text5 = TextRow(p, "Text5", "Provincia della sede legale:", 2, L, LW, top(4), 500);
    text500 = TextRow(p, "text500", "Cognome:", 24, R, RW, top(0), 3600);
    text501 = TextRow(p, "text501", "Nome:", 20, R, RW, top(1), 3600);
    text502 = DateRow(p, "text502", "Data di nascita:", R, RW, top(2));
    text503 = TextRow(p, "text503", "Comune di nascita:", 40, R, RW, top(3), 3600);
    text504 = TextRow(p, "text504", "Prov. di nascita:", 2, R, RW, top(4), 500);
    Combo500 = Row(p, new platform::DropDownList(p), "Combo500", "Sesso:", R, RW, top(5), 700);

    QLabel* heading = core::MakeLabel(p, "Label20", "IMPEGNO ALLA TRASMISSIONE TELEMATICA", L, top(7), 6000);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    constexpr int CW = 5700;
    Text7 = TextRow(p, "Text7", "Codice fiscale dell'intermediario che presenta la dichiarazione:", 16, L, CW, top(8), 2600);
    Text8 = TextRow(p, "Text8", "Numero di iscrizione all'albo del C.A.F.:", 5, L, CW, top(9), 900);
    combo2 = Row(p, new platform::DropDownList(p), "combo2", "Impegno a trasmettere in via telematica la comunicazione:", L, CW, top(10), 6400);
    Text9 = DateRow(p, "Text9", "Data dell'impegno:", L, CW, top(11));
    // Carries the year without showing it: formLoad() fills it from core::gYear, and
    // ReadDeclarantPage() and text1LostFocus() read it from here.
    text10 = core::MakeTextField(p, "text10", 4, L, top(13), 900);
    text10->hide();

    platform::TakeDigitsOnly(Text2);
    platform::TakeDigitsOnly(Text8);
    platform::TakeDigitsOnly(text10);
    // The toggled signal also comes from setChecked(), so a page shown from saved data greys its
    // fields as a click does. A switch toggles both options and runs applyDeclarantKind() twice;
    // it sets the whole state each time, so the last run decides.
    connect(Option1, &QRadioButton::toggled, this, [this] { applyDeclarantKind(); });
    connect(Option2, &QRadioButton::toggled, this, [this] { applyDeclarantKind(); });
    core::FieldFocus* focus = core::FieldFocus::Of(this);
    focus->Watch(text1, {}, [this] { text1LostFocus(); });
    for (platform::MaskedEdit* field : {text502, Text9})
        focus->Watch(field, {}, [field] { DateLostFocus(field); });
    return Picture1;
}

QWidget* ELENCO::buildExclusionTab() {
    auto* tab = new QWidget(this);  // in the window from the start: one focus rule for its fields
    tab->setObjectName(QStringLiteral("ParametriIva"));
    QLabel* text = core::MakeLabel(tab, "Label30",
                                   "Escludere le registrazioni effettuate con i seguenti codici IVA. "
                                   "(Per cancellare un codice selezionato: tasto canc)",
                                   240, 300, kListWidth);
    text->setWordWrap(true);
    constexpr int kBoxWidth = 960;
    for (int i = 1; i <= kExclusionBoxes; ++i) {
        // Boxes are numbered from 1, like the elements of Combo1A, and stand 1040 units apart: box
        // 1 at 240, box 3 at 2320.
        Combo1A[i] = core::Place(new platform::DropDownList(tab), core::ElementName("Combo1A", i),
                                 240 + (i - 1) * (kBoxWidth + 80), 900, kBoxWidth, 315);
        // Lets eventFilter() see the Delete key, which empties a box.
        Combo1A[i]->installEventFilter(this);
    }
    return tab;
}

// One builder for three lists: id picks the list, the control names, the buttons and the members
// that are set. The handlers capture id by value, since they run long after this method has
// returned.
QWidget* ELENCO::buildResidentTab(ListId id, bool withNote) {
    auto* tab = new QWidget(this);
    tab->setObjectName(QStringLiteral("Tab_") + QLatin1String(Facts(id).control));
    int listTop = 120;
    if (withNote) {
        QLabel* note = core::MakeLabel(tab, "Label40",
                                       "(Sono caricate le fatture vendita registrate nel registro iva vendite, "
                                       "relative a clienti senza p.iva registrata e con codice fiscale registrato)",
                                       120, 120, kListWidth, 450);
        note->setWordWrap(true);
        listTop = 650;
    }
    auto* view =
        new TransactionListView(&lists_[id], Facts(id).multiSelect, Facts(id).amountCells, tab);
    // The height is reckoned from the top so that the list ends at 6300 either way, above the
    // buttons at 6450: 6180 high from 120, or 5650 high from 650 when the note stands over it.
    core::Place(view, QString::fromLatin1(Facts(id).control), 120, listTop, kListWidth, 6300 - listTop);
    views_[id] = view;

    const ResidentButtons& b = ButtonsOf(id);
    constexpr int top = 6450;
    QPushButton* load = core::MakeButton(tab, b.load, b.loadCaption, 120, top, 1500);
    QPushButton* manual = core::MakeButton(tab, b.manual, "Inserimento dati manuale", 1700, top, 2700);
    QPushButton* remove = core::MakeButton(tab, b.remove, "Elimina riga", 4480, top, 1500);
    QPushButton* split = core::MakeButton(tab, b.split, "Cambia le righe selezionate come Importo frazionato",
                                          6060, top, 6660);
    QPushButton* periodic = core::MakeButton(tab, b.periodic,
                                             "Cambia le righe selezionate come Corrispettivi periodici",
                                             6060, top + 450, 6660);
    QCheckBox* check = core::MakeCheck(tab, b.check, "Includi anche fatture < 3000 euro", 120, top + 500, 4000);
    (id == kResidentSales ? Check1 : id == kResidentPurchases ? check2 : Check3) = check;
    connect(load, &QPushButton::clicked, this, [this, id] { LoadList(id); });
    connect(manual, &QPushButton::clicked, this, [this, id] { OpenManualEntryWindow(id); });
    connect(remove, &QPushButton::clicked, this, [this, id] { DeleteSelectedRow(id); });
    // Mode 1 marks the selected rows as a split amount, mode 2 as periodic payments, matching the
    // two captions.
    connect(split, &QPushButton::clicked, this, [this, id] { SetSelectedRowsPaymentMode(id, 1); });
    connect(periodic, &QPushButton::clicked, this, [this, id] { SetSelectedRowsPaymentMode(id, 2); });
    (id == kResidentSales ? XPLV1 : id == kResidentPurchases ? FXPLV1 : XPLV2) = view;
    return tab;
}

// The panel argument is a reference to the caller's member (panel6, panel7 or panel8), which is
// filled here. List, view and entry panel work on the same lists_[id], so a row the panel adds to
// the list shows in the view above it.
QWidget* ELENCO::buildPanelTab(ListId id, EntryPanel*& panel) {
    auto* tab = new QWidget(this);
    tab->setObjectName(QStringLiteral("Tab_") + QLatin1String(Facts(id).control));
    auto* view = new TransactionListView(&lists_[id], false, Facts(id).amountCells, tab);
    core::Place(view, QString::fromLatin1(Facts(id).control), 120, 120, kListWidth, 3300);
    views_[id] = view;
    (id == kNonResidents ? XPLV6 : id == kResidentNotes ? XPLV7 : XPLV8) = view;
    const PanelSpec& spec = id == kNonResidents    ? NonResidentPanel()
                            : id == kResidentNotes ? ResidentNotePanel()
                                                   : NonResidentNotePanel();
    panel = new EntryPanel(spec, &lists_[id], tab, 3900);
    const int removeTop = 3450;
    QPushButton* remove = core::MakeButton(tab, kPanelDelete[id - kNonResidents], "Elimina riga",
                                           120 + kListWidth - 1500, removeTop, 1500);
    connect(remove, &QPushButton::clicked, this, [this, id] { DeleteSelectedRow(id); });
    return tab;
}

QWidget* ELENCO::buildGenerationTab() {
    auto* tab = new QWidget(this);
    tab->setObjectName(QStringLiteral("GenerazioneFile"));
    // Empty until text1LostFocus() writes the file's path in it; formLoad() hides it.
    Label5 = core::MakeLabel(tab, "Label5", QString(), 240, 600, kListWidth - 240, 600);
    Label5->setWordWrap(true);
    Command50 = core::MakeButton(tab, "Command50", "Generazione file", 240, 1500, 2400, 450);
    connect(Command50, &QPushButton::clicked, this, [this] { GenerateTelematicFile(); });
    return tab;
}

void ELENCO::formLoad() {
    core::PlaceInUpperEighth(*this);
    const core::TabColours colours{QColor(215, 240, 247), QColor(189, 211, 255), kGrey};
    core::TakeBackground(*this, {.panel = Picture1, .tabs = TabPro1, .tabColours = &colours});
    for (const QString& item : kCommitmentItems) combo2->addItem(item);
    // A Qt combo box makes its first added item the current one, so the index is cleared after the
    // items are in. Until the user chooses, the page's commitment is -1.
    combo2->setCurrentIndex(-1);
    text10->setText(core::gYear);
    readVatCodes();
    TabPro1->setCurrentIndex(9);
    for (const QString& item : kSexItems) Combo500->addItem(item);
    Combo500->setCurrentIndex(0);
    Label5->hide();
    Option1->setChecked(true);
    // Called outright as well, because setChecked() emits toggled only when the state really
    // changes.
    applyDeclarantKind();

    // The party of a resident note: F5 picks among every chart entry, leaving the field looks
    // the name up for its VAT number and tax code.
    QLineEdit* name = panel7->lineEdit(QStringLiteral("Text700"));
    // Picking from the chart and leaving the field both end in Text700LostFocus(), so the VAT
    // number and tax code are filled in whether the name was picked or typed.
    accounts::InstallLookupField(name, {.picker = [] { return accounts::PickerKind::ricerca1; },
                                        .matchSet = [] { return accounts::MatchSet::None(); },
                                        .afterPick = [this] { Text700LostFocus(); },
                                        .focusLost = [this] { Text700LostFocus(); }});
}

// Every box gets the same codes in the same order, so an index means the same code in each of
// them. The rest depends on this: the declarant page keeps only indexes, and OpenWorkingLists()
// takes the first box's count for all.
void ELENCO::readVatCodes() {
    // A row that cannot be read is reported and offers nothing.
    vat_codes::VatCodeReadPositions positions;
    positions.fill(kVatCodeReadPosition);
    for (const core::VatCodeRecord& row : vat_codes::ReadVatCodeTable(positions)) {
        if (core::IsEmptyVatCode(row.code)) continue;
        for (int i = 1; i <= kExclusionBoxes; ++i) Combo1A[i]->addItem(row.code);
    }
    // Cleared after the items are added, for the same reason as in formLoad(): otherwise each box
    // would start by excluding the first code of the table.
    for (int i = 1; i <= kExclusionBoxes; ++i) Combo1A[i]->setCurrentIndex(-1);
}

// Only opens and closes fields. Text typed in a field that is then greyed stays there, and
// ReadDeclarantPage() still reads it, so the page's users must go by legalPerson and
// naturalPerson.
void ELENCO::applyDeclarantKind() {
    const bool natural = Option2->isChecked();
    for (QWidget* field : {static_cast<QWidget*>(text500), static_cast<QWidget*>(text501),
                           static_cast<QWidget*>(text502), static_cast<QWidget*>(text503),
                           static_cast<QWidget*>(text504), static_cast<QWidget*>(Combo500)})
        SetGreyed(field, !natural);
    for (QWidget* field : {text3, text4, Text5}) SetGreyed(field, natural);
}

// Answering true keeps the key from the box itself. Index -1 leaves the box without a text, which
// is how ExcludedVatCodes() knows to pass over it. Other keys, and Delete in other watched
// objects, go on to QWidget.
bool ELENCO::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        for (int i = 1; i <= kExclusionBoxes; ++i)
            if (watched == Combo1A[i]) {
                Combo1A[i]->setCurrentIndex(-1);
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}

void ELENCO::closeEvent(QCloseEvent* event) {
    core::ClearStatusHint();
    QWidget::closeEvent(event);
}

// Takes the controls as they stand and checks nothing; the refusals come later, from building the
// records. The drop-down lists are kept as indexes, with -1 for no choice.
DeclarantPage ELENCO::ReadDeclarantPage() const {
    DeclarantPage p;
    p.legalPerson = Option1->isChecked();
    p.naturalPerson = Option2->isChecked();
    p.taxCode = text1->text();
    p.vatNumber = Text2->text();
    p.companyName = text3->text();
    p.officeTown = text4->text();
    p.officeProvince = Text5->text();
    p.surname = text500->text();
    p.firstName = text501->text();
    p.birthDate = text502->text();
    p.birthTown = text503->text();
    p.birthProvince = text504->text();
    p.sex = Combo500->currentIndex();
    p.intermediaryTaxCode = Text7->text();
    p.cafNumber = Text8->text();
    p.commitmentDate = Text9->text();
    p.commitment = combo2->currentIndex();
    p.year = text10->text();
    // The boxes count from 1 and the page's exclusions from 0, so box 1 goes to exclusions[0].
    // ShowDeclarantPage() shifts them back the same way.
    for (int i = 1; i <= kExclusionBoxes; ++i) p.exclusions[i - 1] = Combo1A[i]->currentIndex();
    return p;
}

// The reverse of ReadDeclarantPage(), except for the year: text10 is left as it is, so the window
// stays on the year it was opened for. A page with neither kind set is shown as a legal person.
// Setting texts moves no focus, so the checks made on leaving a field do not run for these values.
void ELENCO::ShowDeclarantPage(const DeclarantPage& p) {
    // The options first: their toggling puts the page into the matching state.
    if (p.naturalPerson) Option2->setChecked(true); else Option1->setChecked(true);
    text1->setText(p.taxCode);
    Text2->setText(p.vatNumber);
    text3->setText(p.companyName);
    text4->setText(p.officeTown);
    Text5->setText(p.officeProvince);
    text500->setText(p.surname);
    text501->setText(p.firstName);
    text502->setText(p.birthDate);
    text503->setText(p.birthTown);
    text504->setText(p.birthProvince);
    Combo500->setCurrentIndex(p.sex);
    Text7->setText(p.intermediaryTaxCode);
    Text8->setText(p.cafNumber);
    Text9->setText(p.commitmentDate);
    combo2->setCurrentIndex(p.commitment);
    for (int i = 1; i <= kExclusionBoxes; ++i) Combo1A[i]->setCurrentIndex(p.exclusions[i - 1]);
}

// Gives the codes themselves, in box order, for the loading of the lists. A code chosen in two
// boxes appears twice.
QStringList ELENCO::ExcludedVatCodes() const {
    QStringList codes;
    for (int i = 1; i <= kExclusionBoxes; ++i)
        if (!Combo1A[i]->currentText().isEmpty()) codes << Combo1A[i]->currentText();
    return codes;
}

// Shows where the file will go as soon as there is a tax code, since the path is made from the tax
// code and the year. It is also called by OpenWorkingLists(), where the tax code changes without
// the field losing the focus.
void ELENCO::text1LostFocus() {
    if (text1->text().isEmpty()) {
        Label5->hide();
        return;
    }
    Label5->setText(QStringLiteral("Il file sarà salvato nella cartella: ") +
                    TelematicFilePath(text1->text(), text10->text()));
    Label5->show();
}

// Loading replaces the whole list, rows entered by hand included, so it asks first, but only when
// there is something to lose. The exclusions and the check box are read at this moment; changing
// them later does not touch rows already loaded.
void ELENCO::LoadList(ListId id) {
    TransactionList& list = lists_[id];
    if (list.RowCount() > 0 &&
        core::ShowMessage(QStringLiteral("I dati caricati sostituiranno quelli già presenti. Confermare l'operazione ?"),
                          core::kStyleQuestionNoDefault, QString()) != core::kAnswerYes)
        return;
    const QCheckBox* box = id == kResidentSales ? Check1 : id == kResidentPurchases ? check2 : Check3;
    const LoadOptions options{core::gYear, ExcludedVatCodes(), box->isChecked()};
    LoadResult result;
    {
        // Lives only in this block, so the hourglass is gone before any of the messages below
        // opens.
        core::WaitCursor hourglass;
        result = id == kResidentSales      ? LoadResidentSales(options)
                 : id == kResidentPurchases ? LoadResidentPurchases(options)
                                            : LoadConsumerSales(options);
    }
    // Amounts out of range are told on their own account and do not end the method; result.read
    // alone decides whether the rows are taken.
    if (result.outOfRange)
        core::RefuseAmountsOutOfRange(QString::fromUtf8(Facts(id).tabCaption));
    if (!result.read) return;  // reported; the list stays as it was
    list.ReplaceRows(std::move(result.rows));
    // Told after the rows are in place, so the missing parties do not hold back the load. Only
    // result.rows has been moved from, so result.missing is still whole.
    if (!result.missing.isEmpty())
        core::ShowMessage(MissingPartiesMessage(result.missing), core::kStyleExclamation, QString());
}

void ELENCO::DeleteSelectedRow(ListId id) {
    if (core::ShowMessage(QStringLiteral("Eliminare dall'elenco la riga selezionata? "),
                          core::kStyleQuestionNoDefault, QStringLiteral("Attenzione")) != core::kAnswerYes)
        return;
    // The namespace is needed: inside the class the plain name finds this method, which hides the
    // free function of the same name. The same holds for the calls in the methods below.
    vat_communication::DeleteSelectedRow(lists_[id]);
}

void ELENCO::SetSelectedRowsPaymentMode(ListId id, int mode) {
    vat_communication::SetSelectedRowsPaymentMode(id, lists_[id], mode);
}

void ELENCO::OpenManualEntryWindow(ListId id) {
    const ManualEntryKind kind = id == kResidentSales      ? ManualEntryKind::ELENCO2
                                 : id == kResidentPurchases ? ManualEntryKind::ELENCO3
                                                            : ManualEntryKind::ELENCO4;
    // The window gets the list itself, not a copy, so what it changes there is seen at once in
    // this window's view.
    vat_communication::OpenManualEntryWindow(kind, &lists_[id], this);
}

void ELENCO::GenerateTelematicFile() {
    const TelematicOutcome outcome =
        vat_communication::GenerateTelematicFile(ReadDeclarantPage(), lists_);
    if (outcome.refusal) {
        core::ShowMessage(outcome.refusal->text, core::kStyleExclamation, outcome.refusal->title);
        // A refusal tied to no control has an empty focusField, and whatever findChild answers for
        // it is then disregarded. A named control is taken to be on the declarant's page, so tab 0
        // is brought forward before the focus is set; on a hidden tab the user would not see it.
        if (auto* field = findChild<QWidget*>(outcome.refusal->focusField);
            field && !outcome.refusal->focusField.isEmpty()) {
            TabPro1->setCurrentIndex(0);
            field->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    core::ShowMessage(QStringLiteral("Operazione effettuata. Il file è stato salvato nel percorso indicato."),
                      core::kStyleInformation, QString());
}

// Saves the declarant page and all the lists together, as they stand and without the tests made
// for the telematic file, so unfinished work can be kept. Earlier saved data is overwritten only
// after a yes.
void ELENCO::SaveWorkingLists() {
    if (WorkingListsExist() &&
        core::ShowMessage(QStringLiteral("Esistono già dei dati salvati, sovrascrivere ?"),
                          core::kStyleQuestionNoDefault, QString()) != core::kAnswerYes)
        return;
    std::optional<QString> error;
    {
        core::WaitCursor hourglass;
        error = WriteWorkingLists(ReadDeclarantPage(), lists_);
    }
    // An error text means the writing failed; no value means success.
    if (error) {
        core::ShowMessage(*error, core::kStyleExclamation, QStringLiteral("Errore"));
        return;
    }
    core::ShowMessage(QStringLiteral("Operazione effettuata"), core::kStyleInformation, QString());
}

void ELENCO::OpenWorkingLists() {
    if (!WorkingListsExist()) {
        core::ShowMessage(QStringLiteral("Non esistono dati salvati"), core::kStyleExclamation, QString());
        return;
    }
    if (core::ShowMessage(QStringLiteral("I dati salvati saranno caricati al posto di quelli eventualmente "
                                         "già visualizzati. Confermare l'operazione ?"),
                          core::kStyleQuestionNoDefault, QString()) != core::kAnswerYes)
        return;
    QStringList refusals;
    {
        core::WaitCursor hourglass;
        // The page goes in holding what is on screen, so any value the reading leaves alone comes
        // back unchanged when the page is shown again.
        DeclarantPage page = ReadDeclarantPage();
        // The count is the number of codes each exclusion box offers, and gives the reading the
        // bound for a saved index: with 12 codes, the indexes 0 to 11 exist.
        refusals = ReadWorkingLists(page, lists_, Combo1A[1]->count());
        ShowDeclarantPage(page);
        text1LostFocus();
    }
    // A file refused is skipped, and said once everything else is read.
    if (!refusals.isEmpty())
        core::ShowMessage(refusals.join(QLatin1Char('\n')), core::kStyleExclamation, QString());
}

// Looks the name up in the chart by its description. A match overwrites both numbers, even with
// empty ones; an empty name or one without a match leaves them as they are, so a party outside the
// chart can be typed in by hand.
void ELENCO::Text700LostFocus() {
    QLineEdit* name = panel7->lineEdit(QStringLiteral("Text700"));
    if (name->text().isEmpty()) return;
    const auto party = core::store::Find<core::ChartEntryRecord>(core::ChartEntryRecord::kDescriptionIndex,
                                                                 name->text());
    if (party.failed())  // told, never as a name without numbers
        core::CheckStatus(party.status, core::kOpRead, core::kArchiveChart, kDeclarantReadPosition);
    if (!party) return;
    panel7->lineEdit(QStringLiteral("Text701"))->setText(party->vatNumber);
    panel7->lineEdit(QStringLiteral("Text702"))->setText(party->taxCode);
}

}  // namespace vat_communication
