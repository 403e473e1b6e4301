/*
 * Lets the user describe a sheet of labels, choose the source of their text, preview them and
 * print them. The controls hold the settings, except the font, which is a member; Layout() and
 * SetLayout() carry them to and from a LabelLayout, which files, preview and printing all use.
 * SourceClick decides which controls are usable and refills the party list. Command4Click checks
 * the numbers, then PrintLabels gathers the texts, applies the layout and writes the sheets.
 * Preview and printing work on the same print control.
 */
#include "party_prints/windows/label_window.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "core/windows/edit_popup.h"
#include "core/windows/message_window.h"
#include "core/windows/print_preview_window.h"
#include "core/windows/report_printer.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "core/windows/window_runtime.h"
#include "party_prints/labels.h"
#include "platform/control_characters.h"
#include "platform/drop_down_list.h"
#include "platform/number_edit.h"
#include "platform/print_control.h"

namespace party_prints {

namespace {

// The size, the font and the refusal of negatives are common; the caller sets only what tells a
// count (no decimals, up to 99) from a measure (one decimal, up to 999).
platform::NumberEdit* MakeNumber(QWidget* parent, const char* name, int decimals, double maximum,
                                 int left, int top) {
    auto* field = core::Place(new platform::NumberEdit(parent), QString::fromLatin1(name), left,
                              top, 900, 315);
    field->setDecimals(decimals);
    field->setMaximum(maximum);
    field->setNegativeAllowed(false);
    field->setFont(core::FieldFont());
    return field;
}

// "0,0": millimetres with one decimal.
QString Millimetres(double value) {
    // QString::number writes a point whatever the locale, so the comma is put in afterwards: 38.1
    // gives "38,1" and 70 gives "70,0".
    return QString::number(value, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

QFileDialog* LayoutFileDialog(QWidget* parent, const QString& title, QFileDialog::AcceptMode mode) {
    auto* dialog = new QFileDialog(parent, title);
    // ChooseFile owns the dialog and reads the selection after it has closed. Deleting on close
    // would leave it with a dangling pointer and a second deletion.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setNameFilter(QStringLiteral("*.eti (*.eti)"));
    // A name typed without an extension gets this one: "buste" becomes "buste.eti".
    dialog->setDefaultSuffix(QStringLiteral("eti"));
    dialog->setAcceptMode(mode);
    // Saving must accept a name that does not exist yet; opening must not.
    dialog->setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                        : QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    return dialog;
}

// The file chosen in the dialog, "" when it was cancelled.
QString ChooseFile(QWidget* parent, const QString& title, QFileDialog::AcceptMode mode) {
    // The parent would keep the dialog until the window closes; the unique_ptr deletes it on each
    // return, and Qt then takes it off the parent's list of children.
    std::unique_ptr<QFileDialog> dialog(LayoutFileDialog(parent, title, mode));
    if (core::runtime::ShowModal(*dialog) != QDialog::Accepted) return {};
    const QStringList files = dialog->selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}

}  // namespace

ETIC::ETIC(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ETIC"));
    setWindowTitle(QStringLiteral("Etichette"));
    setFixedSize(core::Px(10200), core::Px(8400));
    TabPro1 = core::Place(new QTabWidget(this), "TabPro1", 120, 120, 9960, 7000);
    auto* labels = new QWidget;
    auto* parties = new QWidget;
    auto* preview = new QWidget;
    // The order of the tabs matters: SourceClick addresses the party tab as index 1 and
    // TabPro1Click the preview as index 2. The tab widget takes ownership of the pages, which are
    // created without a parent.
    TabPro1->addTab(labels, QStringLiteral("Etichette"));
    TabPro1->addTab(parties, QStringLiteral("Nominativi"));
    TabPro1->addTab(preview, QStringLiteral("Anteprima"));

    // The sheet.
    auto* sheet = core::Place(new QGroupBox(QStringLiteral("Foglio"), labels), "Frame1", 120, 60,
                              3000, 1900);
    Option8 = core::MakeOption(sheet, "Option8", "A4", 120, 300, 2000);
    Option9 = core::MakeOption(sheet, "Option9", "11 pollici", 120, 660, 2000);
    Option10 = core::MakeOption(sheet, "Option10", "12 pollici", 120, 1020, 2000);
    Option11 = core::MakeOption(sheet, "Option11", "Altezza mm:", 120, 1380, 1600);
    text25 = MakeNumber(sheet, "text25", 0, 999, 1800, 1360);
    auto* sheetGroup = new QButtonGroup(this);
    for (QRadioButton* option : {Option8, Option9, Option10, Option11}) {
        sheetGroup->addButton(option);
        // clicked comes from the user only, not from setChecked, so SetLayout can check an option
        // without this slot overwriting the height it is about to show.
        connect(option, &QRadioButton::clicked, this, &ETIC::SheetOptionClick);
    }
    // The grid, the sizes and the margins.
    struct NumberRow {
        const char* caption;
        // Points to the member itself, so that the loop below can both create the field and store
        // it in its member.
        platform::NumberEdit** field;
        const char* name;
        int decimals;
        double maximum;
    };
    const NumberRow numbers[] = {{"Colonne:", &text1, "text1", 0, 99},
                                 {"Righe:", &text2, "text2", 0, 99},
                                 {"Larghezza mm:", &text3, "text3", 1, 999},
                                 {"Altezza mm:", &text4, "text4", 1, 999},
                                 {"Margine sn. mm:", &text5, "text5", 1, 99},
                                 {"Margine alto mm:", &text6, "text6", 1, 99}};
    // Two fields a row, filled from left to right: i = 3 ("Altezza mm:") falls in the right column
    // at 6300 and in the second row at 120 + 420 = 540, with its field 1800 further right.
    for (int i = 0; i < 6; ++i) {
        const int left = i % 2 == 0 ? 3300 : 6300;
        const int top = 120 + (i / 2) * 420;
        core::MakeLabel(labels, QStringLiteral("LabelN%1").arg(i), QString::fromUtf8(numbers[i].caption),
                        left, top + 20, 1800);
        *numbers[i].field = MakeNumber(labels, numbers[i].name, numbers[i].decimals,
                                       numbers[i].maximum, left + 1800, top);
    }
    // The font and the alignment.
    command1 = core::MakeButton(labels, "command1", "Font", 3300, 1440, 1200);
    Label2 = core::MakeLabel(labels, "Label2", QString(), 4620, 1480, 4900);
    core::MakeLabel(labels, "Label3", "Allineamento testo", 3300, 1960, 2400);
    Combo1 = core::Place(new platform::DropDownList(labels), "Combo1", 5700, 1920, 2800, 315);
    // The manual lines.
    core::MakeLabel(labels, "Label4", "Testo manuale:", 120, 2400, 3000);
    // testo is used from index 1, to match the names "testo1" to "testo5"; the manual lines of a
    // LabelLayout start at 0, hence the "- 1" wherever the two meet.
    for (int i = 1; i <= 5; ++i) {
        testo[static_cast<std::size_t>(i)] = core::MakeTextField(
            labels, QStringLiteral("testo%1").arg(i), 60, 120, 2700 + (i - 1) * 360, 6000);
    }
    Command2 = core::MakeButton(labels, "Command2", "Salva", 6480, 2700, 1200);
    Command3 = core::MakeButton(labels, "Command3", "Apri", 6480, 3140, 1200);
    // The source and the number.
    auto* source = core::Place(new QGroupBox(QStringLiteral("Origine"), labels), "Frame2", 120,
                               4650, 3000, 1500);
    Option1 = core::MakeOption(source, "Option1", "Manuale", 120, 300, 2400);
    Option2 = core::MakeOption(source, "Option2", "Clienti", 120, 660, 2400);
    Option12 = core::MakeOption(source, "Option12", "Fornitori", 120, 1020, 2400);
    auto* sourceGroup = new QButtonGroup(this);
    for (QRadioButton* option : {Option1, Option2, Option12}) {
        sourceGroup->addButton(option);
        connect(option, &QRadioButton::clicked, this, &ETIC::SourceClick);
    }
    auto* kind = core::Place(new QGroupBox(QStringLiteral("Stampa"), labels), "Frame3", 3300,
                             4650, 2700, 1140);
    Option6 = core::MakeOption(kind, "Option6", "Singola", 120, 300, 2400);
    Option7 = core::MakeOption(kind, "Option7", "Circolare", 120, 660, 2400);
    auto* kindGroup = new QButtonGroup(this);
    kindGroup->addButton(Option6);
    kindGroup->addButton(Option7);
    // Only "Circolare" has a slot: choosing it sets the number of labels back to 1.
    connect(Option7, &QRadioButton::clicked, this, &ETIC::Option7Click);
    Label13 = core::MakeLabel(labels, "Label13", QString(), 6300, 4760, 2600);
    text7 = MakeNumber(labels, "text7", 0, 999, 6300, 5100);

    // The party list.
    List1 = core::Place(new QListWidget(parties), "List1", 120, 120, 9600, 5700);
    List1->setFont(QFont(QStringLiteral("Courier New"), 9));
    Command6 = core::MakeButton(parties, "Command6", "Deseleziona tutto", 120, 6000, 2400);
    // The preview.
    VSPrinter1 = core::Place(new platform::PrintControl(preview), "VSPrinter1", 60, 60, 9780, 6400);
    // The dialogs of the print control are run through the same modal routine as the other dialogs
    // of this window.
    VSPrinter1->SetModalRunner([](QDialog& dialog) { return core::runtime::ShowModal(dialog); });
    VSPrinter1->SetZoom(40);

    Command4 = core::MakeButton(this, "Command4", "&Stampa", 2520, 7400);
    Command5 = core::MakeCancelButton(this, "Command5", 6120, 7400);
    Label39 = core::MakeLabel(this, "Label39",
                              "ATTENZIONE: DEVE ESSERE IN PRIMO PIANO LA SCHEDA ANTEPRIMA", 120,
                              7900, 9960);
    Label39->setAlignment(Qt::AlignCenter);
    Label39->setStyleSheet(QStringLiteral("color: red;"));

    connect(command1, &QPushButton::clicked, this, &ETIC::command1Click);
    connect(Command2, &QPushButton::clicked, this, &ETIC::Command2Click);
    connect(Command3, &QPushButton::clicked, this, &ETIC::Command3Click);
    connect(Command6, &QPushButton::clicked, this, &ETIC::Command6Click);
    connect(Command4, &QPushButton::clicked, this, &ETIC::Command4Click);
    connect(Command5, &QPushButton::clicked, this, &ETIC::Command5Click);
    connect(TabPro1, &QTabWidget::currentChanged, this, &ETIC::TabPro1Click);
    for (QWidget* field : {static_cast<QWidget*>(text1), static_cast<QWidget*>(text2),
                           static_cast<QWidget*>(text3), static_cast<QWidget*>(text4),
                           static_cast<QWidget*>(text5), static_cast<QWidget*>(text6),
                           static_cast<QWidget*>(text7), static_cast<QWidget*>(text25)})
        core::InstallEditPopup(field);
    for (int i = 1; i <= 5; ++i) core::InstallEditPopup(testo[static_cast<std::size_t>(i)]);
    core::TypeKeypadDecimalAsComma(this);

    // Load.
    core::TakeBackground(*this, {.tabs = TabPro1});
    core::PlaceInUpperEighth(*this);
    // The names must be in the list before SetLayout selects one by its index. A default
    // LabelLayout then gives the fields, the font and the sheet option their starting values.
    Combo1->addItems(AlignmentNames());
    SetLayout(LabelLayout{});
    Option1->setChecked(true);
    // setChecked emits no clicked, so the state that goes with "Manuale" is set by this direct
    // call.
    SourceClick();
}

LabelLayout ETIC::Layout() const {
    LabelLayout layout;
    // The kinds are 1 for A4, 2 for 11 inches, 3 for 12 inches and 4 for a height of the user's
    // own; with none of the last three checked the result is 1.
    layout.sheetKind = Option9->isChecked() ? 2 : Option10->isChecked() ? 3 : Option11->isChecked() ? 4 : 1;
    layout.customSheetHeightMm = static_cast<int>(text25->value());
    // The counts of columns and rows travel as text, unlike the measures; Command4Click reads them
    // as numbers through columns() and rows().
    layout.columnCount = text1->text();
    layout.rowCount = text2->text();
    layout.labelWidthMm = text3->value();
    layout.labelHeightMm = text4->value();
    layout.leftMarginMm = text5->value();
    layout.topMarginMm = text6->value();
    // The font's colour is not part of the layout, since labels have no colour choice.
    layout.fontName = font.name;
    layout.fontSize = font.size;
    layout.fontBold = font.bold;
    layout.fontItalic = font.italic;
    layout.fontStrikethrough = font.strikethrough;
    layout.fontUnderline = font.underline;
    layout.textAlignment = Combo1->currentIndex();
    for (int i = 1; i <= 5; ++i)
        layout.manualLines[static_cast<std::size_t>(i) - 1] = testo[static_cast<std::size_t>(i)]->text();
    return layout;
}

void ETIC::SetLayout(const LabelLayout& layout) {
    QRadioButton* sheets[] = {Option8, Option9, Option10, Option11};
    // The kind may come from a file, so it is brought into range before it becomes an index: a
    // kind of 0 checks A4.
    sheets[std::clamp(layout.sheetKind, 1, 4) - 1]->setChecked(true);
    text25->setEnabled(layout.sheetKind == 4);
    text25->setText(layout.customSheetHeightMm == 0 ? QString()
                                                    : QString::number(layout.customSheetHeightMm));
    text1->setText(layout.columnCount);
    text2->setText(layout.rowCount);
    text3->setText(Millimetres(layout.labelWidthMm));
    text4->setText(Millimetres(layout.labelHeightMm));
    text5->setText(Millimetres(layout.leftMarginMm));
    text6->setText(Millimetres(layout.topMarginMm));
    font.name = layout.fontName;
    font.size = layout.fontSize;
    font.bold = layout.fontBold;
    font.italic = layout.fontItalic;
    font.strikethrough = layout.fontStrikethrough;
    font.underline = layout.fontUnderline;
    // ShowFont reads the font member, so it has to follow the assignments above.
    ShowFont();
    Combo1->setCurrentIndex(layout.textAlignment);
    for (int i = 1; i <= 5; ++i)
        testo[static_cast<std::size_t>(i)]->setText(layout.manualLines[static_cast<std::size_t>(i) - 1]);
}

void ETIC::ShowFont() {
    Label2->setText(font.name + QStringLiteral("  ") + QString::number(font.size));
    // The label takes the chosen family but keeps its own point size, so a 36-point choice is
    // named as such without outgrowing the line.
    Label2->setFont(QFont(font.name, Label2->font().pointSize()));
}

void ETIC::SheetOptionClick() {
    const bool custom = Option11->isChecked();
    // A height typed for a custom sheet is dropped as soon as a standard one is chosen, so
    // Layout() does not carry a stale value.
    if (!custom) text25->setText(QStringLiteral("0"));
    text25->setEnabled(custom);
}

void ETIC::command1Click() {
    main_window::FontDialog dialog(font, this);
    // Labels print in black: the dialog offers no colour.
    if (auto* form = qobject_cast<QFormLayout*>(dialog.layout()))
        form->setRowVisible(dialog.fontColour, false);
    if (core::runtime::ShowModal(dialog) == QDialog::Accepted) {
        // choice() replaces the whole font, colour included, so the present colour is put aside
        // first and restored afterwards.
        const QColor colour = font.colour;
        font = dialog.choice();
        font.colour = colour;  // labels print in black
    }
    ShowFont();
}

void ETIC::Command2Click() {
    const QString path = ChooseFile(this, QStringLiteral("Salva"), QFileDialog::AcceptSave);
    if (!path.isEmpty()) SaveLayoutTo(path);
}

void ETIC::Command3Click() {
    const QString path = ChooseFile(this, QStringLiteral("Apri"), QFileDialog::AcceptOpen);
    if (!path.isEmpty()) OpenLayoutFrom(path);
}

void ETIC::SaveLayoutTo(const QString& path) {
    // The layout is taken from the controls at this moment, so changes not yet printed or
    // previewed are saved too.
    if (!SaveLabelFile(path, Layout()))
        core::Refuse(QStringLiteral("Non è stato possibile salvare il file ") +
                     platform::ReadableName(path));
}

void ETIC::OpenLayoutFrom(const QString& path) {
    // The file is loaded into a copy, and the controls change only when it was read. A refused
    // file leaves the window as it was and shows the reason; a file neither read nor refused
    // changes nothing and gives no message.
    LabelLayout layout = Layout();
    const platform::SmallFile file = LoadLabelFile(path, layout);
    if (file.read())
        SetLayout(layout);
    else if (file.refused())
        core::Refuse(file.Refusal(path));
}

// Brings the window in line with the chosen source. By hand, the five lines can be edited and the
// party tab is closed; with customers or suppliers the lines are locked and greyed, and the tab
// opens with a fresh list.
void ETIC::SourceClick() {
    const bool manual = Option1->isChecked();
    for (int i = 1; i <= 5; ++i) {
        QLineEdit* line = testo[static_cast<std::size_t>(i)];
        line->setEnabled(manual);
        line->setStyleSheet(manual ? QString() : QStringLiteral("background-color: rgb(224, 224, 224);"));
    }
    // Only one of the two kinds is enabled at a time, so the one that fits the source is also
    // checked below.
    Option6->setEnabled(manual);
    Option7->setEnabled(!manual);
    if (manual) {
        Option6->setChecked(true);
        Label13->setText(QStringLiteral("Numero totale:"));
        TabPro1->setTabEnabled(1, false);
        // The list keeps its old content here, which does no harm: its tab is disabled and
        // PrintLabels reads it only for parties.
        return;
    }
    Option7->setChecked(true);
    // Called directly because setChecked does not fire the slot. A number typed as a total for
    // manual labels would otherwise become the number for each party.
    Option7Click();
    Label13->setText(QStringLiteral("Numero per nominativo:"));
    TabPro1->setTabEnabled(1, true);
    TabPro1->setTabText(1, Option2->isChecked() ? QStringLiteral("Clienti") : QStringLiteral("Fornitori"));
    // The list is read again on every click, even on the option already chosen, so ticks removed
    // by the user come back.
    if (Option2->isChecked()) FillCustomerList();
    else FillSupplierList();
}

void ETIC::Option7Click() { text7->setText(QStringLiteral("1")); }

// Each party starts ticked, and the caption of Command6 is reset to match, because Command6Click
// takes its next action from that caption.
void ETIC::FillPartyList(const QString& entryType) {
    List1->clear();
    for (const QString& entry : PartyListEntries(entryType)) {
        auto* item = new QListWidgetItem(entry, List1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    if (List1->count() > 0) List1->setCurrentRow(0);
    Command6->setText(QStringLiteral("Deseleziona tutto"));
}

void ETIC::Command6Click() {
    // The caption is the only record of what the button does next. Ticks changed one by one do not
    // alter it: after a few are removed by hand, "Deseleziona tutto" still clears the rest.
    const bool tick = Command6->text() == QLatin1String("Seleziona tutto");
    for (int i = 0; i < List1->count(); ++i)
        List1->item(i)->setCheckState(tick ? Qt::Checked : Qt::Unchecked);
    // Goes back to the top of the list; an empty list has no row to select.
    if (List1->count() > 0) List1->setCurrentRow(0);
    Command6->setText(tick ? QStringLiteral("Deseleziona tutto") : QStringLiteral("Seleziona tutto"));
}

void ETIC::TabPro1Click(int tab) {
    // The preview is written anew each time its tab is shown, so it follows the changes made on
    // the other tabs.
    if (tab != 2) return;
    const core::ReportWatch watch;
    WriteLabelPreview(*VSPrinter1, Layout());
    core::EndPrint(watch, *VSPrinter1);
}

void ETIC::BuildPartyLabels() {
    QStringList ids;
    // The code of a party is recovered from the text of its line, so EntryId must keep matching
    // the format that PartyListEntries writes.
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->checkState() == Qt::Checked) ids << EntryId(List1->item(i)->text());
    // The namespace is needed: inside the class the plain name means this method, which takes no
    // arguments. The result replaces the texts of the previous print.
    labelTexts = party_prints::BuildPartyLabels(ids, static_cast<int>(text7->value()));
}

void ETIC::Command4Click() {
    // With no labels asked for there is nothing to print, and no message is shown.
    if (static_cast<int>(text7->value()) == 0) return;
    const LabelLayout layout = Layout();
    // These checks come before the printer dialog, so the user is not asked for a printer when the
    // layout cannot be used. The height matters only for a custom sheet; columns and rows matter
    // for each kind, since with 0 of either no label fits on a sheet.
    if (layout.sheetKind == 4 && layout.customSheetHeightMm == 0) {
        core::Refuse(QStringLiteral("Non è stato inserita l'altezza del foglio personalizzato"),
                     QString());
        return;
    }
    if (layout.columns() == 0) {
        core::Refuse(QStringLiteral("Non è stato inserito il numero di colonne"), QString());
        return;
    }
    if (layout.rows() == 0) {
        core::Refuse(QStringLiteral("Non è stato inserito il numero di righe"), QString());
        return;
    }
    if (Option1->isChecked()) PrintManualLabels();
    else PrintPartyLabels();
}

void ETIC::PrintManualLabels() { PrintLabels(false); }

void ETIC::PrintPartyLabels() { PrintLabels(true); }

void ETIC::PrintLabels(bool party) {
    // Cancelling the printer dialog ends here, before the chart is read or the print control is
    // changed.
    if (!VSPrinter1->PrinterDialog()) return;
    // From before the chart's reads: a party that could not be read makes no paper.
    const core::ReportWatch watch;
    {
        // The inner block ends the wait cursor before EndPrint runs.
        core::WaitCursor hourglass;
        if (party) BuildPartyLabels();
        const LabelLayout layout = Layout();
        const QString manual = ManualLabelText(layout);
        // For parties the number per name was already given to BuildPartyLabels, so the size of
        // the list is the total and text7 must not be applied again. For manual labels text7 is
        // the total: with 24, the same text is written 24 times.
        const qint64 total = party ? static_cast<qint64>(labelTexts.size())
                                   : static_cast<qint64>(text7->value());
        // The control also serves the preview tab, so preview is turned off explicitly. This and
        // the other settings come before StartDoc, when the document begins.
        VSPrinter1->SetPreview(false);
        VSPrinter1->SetJobTitle(core::PrintJobTitle());
        VSPrinter1->SetTableBorders(false);
        // Applies the layout to the control and returns the grid that WriteLabelSheets needs to
        // place the labels, so it cannot be moved below.
        const LabelGrid grid = ApplyLabelLayout(*VSPrinter1, layout);
        VSPrinter1->StartDoc();
        // Asked for the text of label i, counted from 0 and below total. labelTexts is read in
        // place, so it must not be rebuilt while the sheets are being written.
        WriteLabelSheets(*VSPrinter1, grid, total, [&](qint64 i) {
            return party ? labelTexts[static_cast<std::size_t>(i)] : manual;
        });
    }
    core::EndPrint(watch, *VSPrinter1);
}

}  // namespace party_prints
