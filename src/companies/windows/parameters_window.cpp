/*
 * Edits the program's general parameters on five tabs and stores them together with the choice
 * between single-user and network use. The constructor builds the tabs and then calls formLoad,
 * which reads the parameters record and fills the controls from SessionParameters. Changes stay in
 * the controls, and in sampleColour_ for the colour, until OK. command1Click then builds a new
 * record from them and hands it, with the line for the "rr" file, to SaveParameters. After a
 * successful save the main window's look and the print settings are renewed and the window closes.
 */
#include "companies/windows/parameters_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <cmath>

#include "companies/image_modes.h"
#include "companies/parameters_save.h"
#include "core/parameters.h"
#include "core/runtime.h"
#include "core/store/open_archives.h"
#include "core/store/session_records.h"
#include "core/windows/directory_picker.h"
#include "core/windows/domain_fields.h"
#include "core/windows/edit_popup.h"
#include "core/windows/main_frame.h"
#include "core/windows/message_window.h"
#include "core/windows/print_preview_window.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "core/windows/window_look.h"
#include "core/windows/window_runtime.h"
#include "main_window/load_sequence.h"
#include "main_window/pictures.h"
#include "platform/drop_down_list.h"
#include "platform/number_edit.h"
#include "platform/printers.h"
#include "platform/small_file.h"
#include "platform/text_field.h"

namespace companies {
namespace {

// Status-check positions.
constexpr int kParametersReadPosition = 1316;
constexpr int kParametersWritePosition = 1311;
constexpr int kParametersFlushPosition = 1312;

// Kept as text because the stored zoom is text and is looked up in Combo5 by exact match.
const char* const kZoomValues[] = {"40", "50", "60", "70", "75", "80", "85", "90",
                                   "95", "100", "110", "120", "130", "140", "150"};

// Packs a colour with red in the lowest byte, then green, then blue: red 255, green 128, blue 0
// gives 255 + 128 * 256 = 33023. This is not the byte order of Qt's QRgb, so the value must go
// back through main_window::ColorFromValue.
std::int32_t ValueOfColour(const QColor& colour) {
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

// A whole-number field's value, to the nearest whole number (halves to the even one).
std::int16_t WholeNumber(const platform::NumberEdit* field) {
    // The clamp comes before the cast, since a number beyond 16 bits would not survive it: 40000
    // becomes 32767. Rounding to even turns 2.5 into 2 and 3.5 into 4.
    return static_cast<std::int16_t>(std::clamp(std::nearbyint(field->value()), 0.0, 32767.0));
}

// The id is what checkedId() returns later. For background style and image format it is the stored
// number itself, so changing an id changes the meaning of saved records.
QRadioButton* AddOption(QWidget* parent, QButtonGroup* group, int id, const char* name,
                        const QString& text, int left, int top, int width = 2700) {
    QRadioButton* option = core::MakeOption(parent, name, text, left, top, width, 330);
    group->addButton(option, id);
    return option;
}

// A whole-number field within the range of the stored 16-bit numbers.
platform::NumberEdit* AddNumberField(QWidget* parent, const char* name, int left, int top) {
    // The limits match the clamp in WholeNumber, so a value the field accepts is stored unchanged.
    auto* field = core::Place(new platform::NumberEdit(parent), name, left, top, 900, 360);
    field->setDecimals(0);
    field->setMaximum(32767);
    field->setNegativeAllowed(false);
    field->setAlignment(Qt::AlignRight);
    return field;
}

// Controls placed inside a frame are given positions relative to the frame, not to the tab.
QGroupBox* AddFrame(QWidget* parent, const QString& title, int left, int top, int width,
                    int height) {
    return core::Place(new QGroupBox(title, parent), QString(), left, top, width, height);
}

}  // namespace

// Gives the running executable's file name without its folder. The network tab's caption, the file
// dialog's filter and the check of the chosen path all use it, so they agree even when the
// executable has been renamed.
QString ProgramFileName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

Parges::Parges(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Parges"));
    setWindowTitle(QStringLiteral("Parametri di gestione"));
    setFixedSize(core::Px(9600), core::Px(7050));

    // The groups must exist before the tabs are built, because AddOption adds buttons to them.
    // They belong to the window, while the buttons belong to their tab or frame.
    backgroundGroup_ = new QButtonGroup(this);
    notesGroup_ = new QButtonGroup(this);
    orientationGroup_ = new QButtonGroup(this);
    networkGroup_ = new QButtonGroup(this);
    formatGroup_ = new QButtonGroup(this);

    TabPro1 = core::Place(new QTabWidget(this), "TabPro1", 150, 150, 9300, 6000);
    const char* tabs[] = {"Ambiente", "Stampante", "Contabile", "Rete", "Immagine"};
    QWidget* pages[5];
    for (int i = 0; i < 5; ++i) {
        // Made without a parent: addTab hands the page to the tab widget, which then owns it.
        pages[i] = new QWidget;
        TabPro1->addTab(pages[i], QString::fromLatin1(tabs[i]));
    }
    BuildEnvironmentTab(pages[0]);
    BuildPrinterTab(pages[1]);
    BuildAccountingTab(pages[2]);
    BuildNetworkTab(pages[3]);
    BuildImageTab(pages[4]);

    const core::OkCancel buttons =
        core::MakeOkCancel(this, 6300, 7950, 6360, QStringLiteral("command2"), 1500, 450);
    buttons.ok->setDefault(true);
    command1 = buttons.ok;
    command2 = buttons.cancel;
    connect(command1, &QPushButton::clicked, this, &Parges::command1Click);
    connect(command2, &QPushButton::clicked, this, &Parges::command2Click);
    // Esc acts as the cancel button; a plain QWidget would ignore the key.
    core::PressOnEscape(this, command2);

    for (QLineEdit* field : {text1, text50, text51, Text801, Text802})
        core::InstallEditPopup(field);
    // Last, because it fills controls that the five Build methods create.
    formLoad();
}

// Builds the tab for the look of the program, the start-up options and the backup reminder. The
// controls get no values here; FillControls sets them.
void Parges::BuildEnvironmentTab(QWidget* tab) {
    core::MakeLabel(tab, QString(), QStringLiteral("Colore di sfondo programma:"), 240, 240, 3000,
                    330);
    Label22 = core::Place(new QLabel(tab), "Label22", 3300, 210, 1200, 390);
    // Without the automatic background fill the label would not paint the palette colour that
    // SetSampleColour gives it.
    Label22->setFrameShape(QFrame::Box);
    Label22->setAutoFillBackground(true);
    command8 = core::MakeButton(tab, "command8", QStringLiteral("..."), 4590, 210, 540, 390);
    connect(command8, &QPushButton::clicked, this, &Parges::command8Click);

    QGroupBox* styles = AddFrame(tab, QStringLiteral("Sfondo finestre"), 240, 750, 4200, 1200);
    // Ids 0 to 3 are the stored backgroundStyle.
    Option5 = AddOption(styles, backgroundGroup_, 0, "Option5", QStringLiteral("Senza sfondo"), 150,
                        330, 1950);
    Option6 = AddOption(styles, backgroundGroup_, 1, "Option6", QStringLiteral("Stile 1"), 2250,
                        330, 1800);
    Option19 = AddOption(styles, backgroundGroup_, 2, "Option19", QStringLiteral("Stile 2"), 150,
                         720, 1950);
    Option20 = AddOption(styles, backgroundGroup_, 3, "Option20", QStringLiteral("Stile 3"), 2250,
                         720, 1800);

    QGroupBox* notes = AddFrame(tab, QStringLiteral("Note"), 4650, 750, 4200, 1200);
    // Ids 1 and 2 mirror the stored texts "1" and "2", but loading and saving test the two buttons
    // directly and do not use the ids.
    Option3 =
        AddOption(notes, notesGroup_, 1, "Option3", QStringLiteral("Notebook"), 150, 330, 1800);
    Option4 =
        AddOption(notes, notesGroup_, 2, "Option4", QStringLiteral("Notecards"), 150, 720, 1800);

    Check21 = core::MakeCheck(tab, "Check21", QStringLiteral("Immagine sfondo programma"), 240,
                              2160, 6300, 330);
    Check11 = core::MakeCheck(tab, "Check11", QStringLiteral("Mostra barra di stato"), 240, 2550,
                              6300, 330);
    Check55 =
        core::MakeCheck(tab, "Check55", QStringLiteral("Mostra Toolbar"), 240, 2940, 6300, 330);
    Check12 =
        core::MakeCheck(tab, "Check12", QStringLiteral("Mostra agenda all'avvio del programma"),
                        240, 3330, 6300, 330);
    Check4A =
        core::MakeCheck(tab, "Check4A", QStringLiteral("Completamento automatico descrizioni"), 240,
                        3720, 6300, 330);
    check60 =
        core::MakeCheck(tab, "check60", QStringLiteral("Finestra alternativa liquidazione iva"),
                        240, 4110, 6300, 330);

    core::MakeLabel(tab, QString(), QStringLiteral("Segnalazione backup giorni:"), 240, 4680, 3000,
                    330);
    text800 = AddNumberField(tab, "text800", 3300, 4665);
}

// Builds the printing tab. The font and zoom lists stay empty until formLoad adds their entries.
void Parges::BuildPrinterTab(QWidget* tab) {
    core::MakeLabel(tab, QString(), QStringLiteral("Carattere di stampa"), 240, 240, 3000, 330);
    Combo77 = core::Place(new platform::DropDownList(tab), "Combo77", 240, 600, 4500, 390);
    auto* note = core::MakeLabel(tab, QString(),
                                 QStringLiteral("Il carattere non deve essere proporzionale "
                                                "(selezionare ad esempio il Courier New)"),
                                 240, 1050, 8700, 330);
    note->setWordWrap(true);

    core::MakeLabel(tab, QString(), QStringLiteral("Dimensione:"), 240, 1650, 3000, 330);
    text50 = AddNumberField(tab, "text50", 3300, 1635);
    core::MakeLabel(tab, QString(), QStringLiteral("Numero righe per pagina:"), 240, 2100, 3000,
                    330);
    text51 = AddNumberField(tab, "text51", 3300, 2085);
    core::MakeLabel(tab, QString(), QStringLiteral("Margine alto mm:"), 240, 2550, 3000, 330);
    Text801 = AddNumberField(tab, "Text801", 3300, 2535);
    core::MakeLabel(tab, QString(), QStringLiteral("Margine sinistro mm:"), 240, 3000, 3000, 330);
    Text802 = AddNumberField(tab, "Text802", 3300, 2985);

    QGroupBox* orientation = AddFrame(tab, QStringLiteral("Orientamento"), 240, 3540, 4500, 1200);
    // Ids 0 and 1 are the stored printOrientation: vertical and horizontal.
    Option10 = AddOption(orientation, orientationGroup_, 0, "Option10",
                         QStringLiteral("Orientamento verticale"), 150, 330, 3900);
    Option11 = AddOption(orientation, orientationGroup_, 1, "Option11",
                         QStringLiteral("Orientamento orizzontale"), 150, 720, 3900);

    core::MakeLabel(tab, QString(), QStringLiteral("Zoom anteprima:"), 5100, 1650, 1950, 330);
    Combo5 = core::Place(new platform::DropDownList(tab), "Combo5", 7050, 1620, 1350, 390);
}

// Builds the accounting tab. Its amount field takes its limits from the MinimumVatDebit domain,
// unlike the whole-number fields made by AddNumberField.
void Parges::BuildAccountingTab(QWidget* tab) {
    core::MakeLabel(tab, QString(), QStringLiteral("Importo minimo iva a debito:"), 240, 270, 3300,
                    330);
    text1 = core::Place(new platform::NumberEdit(tab), "text1", 3600, 240, 1350, 360);
    core::TakeDomain(*text1, core::Domain::MinimumVatDebit);
    Check28 =
        core::MakeCheck(tab, "Check28",
                        QStringLiteral("Registrazione automatica costo iva indetraibile durante "
                                       "registrazione fattura d'acquisto"),
                        240, 900, 8850, 330);
    check7 =
        core::MakeCheck(tab, "check7",
                        QStringLiteral("Registrazione nello scadenzario rimesse dirette della nota "
                                       "credito (importo negativo)"),
                        240, 1350, 8850, 330);
}

void Parges::BuildNetworkTab(QWidget* tab) {
    // The two options stand directly on the tab, without a frame; networkGroup_ makes them exclude
    // each other.
    Option1 = AddOption(tab, networkGroup_, 0, "Option1", QStringLiteral("Monoutente"), 240, 240);
    Option2 = AddOption(tab, networkGroup_, 1, "Option2", QStringLiteral("Rete "), 240, 660);
    // clicked is not emitted by setChecked, so LoadNetworkChoice has to call OptionNetworkClick
    // itself after it selects an option.
    connect(Option1, &QRadioButton::clicked, this, &Parges::OptionNetworkClick);
    connect(Option2, &QRadioButton::clicked, this, &Parges::OptionNetworkClick);
    Label28 = core::MakeLabel(tab, "Label28",
                              QStringLiteral("Percorso completo del programma (") +
                                  ProgramFileName() + QStringLiteral(") sul server"),
                              240, 1260, 8700, 330);
    // A label and not an input field: the path is set by the file dialog or by the stored choice,
    // never typed.
    Label29 = core::MakeLabel(tab, "Label29", QString(), 240, 1650, 7200, 390);
    Label29->setFrameShape(QFrame::Panel);
    Label29->setFrameShadow(QFrame::Sunken);
    Command9 = core::MakeButton(tab, "Command9", QStringLiteral("Sfoglia"), 7560, 1620, 1350, 450);
    connect(Command9, &QPushButton::clicked, this, &Parges::Command9Click);
    Label2 = core::MakeLabel(tab, "Label2",
                             QStringLiteral("Dopo aver confermato riavviare  il programma per "
                                            "rendere effettiva la scelta"),
                             240, 2400, 8700, 330);
}

// Builds the tab for storing invoice images. The three check boxes together become one stored
// mode, converted by ImageBoxesFromMode and ImageModeFromBoxes.
void Parges::BuildImageTab(QWidget* tab) {
    Check17 = core::MakeCheck(tab, "Check17", QStringLiteral("Registra immagine fattura acquisto"),
                              240, 240, 6300, 330);
    Check18 = core::MakeCheck(tab, "Check18", QStringLiteral("Registra immagine fattura vendita"),
                              240, 630, 6300, 330);
    Check19 =
        core::MakeCheck(tab, "Check19", QStringLiteral("Richiesta conferma"), 240, 1020, 6300, 330);
    QGroupBox* format = AddFrame(tab, QStringLiteral("Formato"), 240, 1560, 4500, 900);
    // Ids 1 to 3 are the stored imageFormat; no option has 0.
    Option7 = AddOption(format, formatGroup_, 1, "Option7", QStringLiteral("JPEG"), 150, 390, 1200);
    Option8 = AddOption(format, formatGroup_, 2, "Option8", QStringLiteral("BMP"), 1500, 390, 1200);
    Option9 = AddOption(format, formatGroup_, 3, "Option9", QStringLiteral("TIF"), 2850, 390, 1200);
    core::MakeLabel(tab, QString(), QStringLiteral("Percorso"), 240, 2700, 3000, 330);
    Text700 = core::Place(new platform::TextField(tab), "Text700", 240, 3060, 7500, 360);
    command11 = core::MakeButton(tab, "command11", QStringLiteral("..."), 7830, 3045, 540, 390);
    connect(command11, &QPushButton::clicked, this, &Parges::command11Click);
}

// Prepares the window in a fixed order: the look, the list entries, the record, then the controls.
// The lists must be filled before FillControls, which searches them for the stored font and zoom.
void Parges::formLoad() {
    const core::TabColours colours = core::StandardTabColours();
    core::TakeBackground(*this, {.tabs = TabPro1, .tabColours = &colours});
    core::PlaceInUpperEighth(*this);
    Combo77->addItems(platform::PrinterFontFamilies());
    for (const char* zoom : kZoomValues) Combo5->addItem(QString::fromLatin1(zoom));

    {
        // The inner scope ends `open` before the controls are filled. When the archive cannot be
        // opened the read is skipped, and the controls show the parameters the session already
        // holds.
        const core::store::OpenArchives open({core::store::Archive::Parameters});
        if (open.opened()) core::ReadParametersRecord(kParametersReadPosition);
    }
    FillControls();
    LoadNetworkChoice();
}

// Copies the session's parameters into the controls. It is the counterpart of the assignments in
// command1Click: a parameter added to one needs its line in the other, or OK will store something
// other than what was read.
void Parges::FillControls() {
    const core::ParametersRecord& p = core::store::SessionParameters();
    // findText gives -1 for a font this computer does not offer, which leaves Combo77 without a
    // selection; OK then stores "Courier New".
    Combo77->setCurrentIndex(Combo77->findText(p.printFontName, Qt::MatchExactly | Qt::MatchCaseSensitive));
    Combo5->setCurrentIndex(Combo5->findText(p.previewZoom, Qt::MatchExactly | Qt::MatchCaseSensitive));
    text1->setAmount(platform::Currency::FromDoubleAsShown(p.minimumVatDebit));
    SetSampleColour(p.backColor);
    // For these flags 1 alone means ticked. Another value shows as unticked and becomes 0 at the
    // next OK.
    Check55->setChecked(p.showToolbar == 1);
    // button() returns null for a number without an option. Then none is checked, checkedId()
    // stays -1, and command1Click keeps the stored number.
    if (QAbstractButton* option = backgroundGroup_->button(p.backgroundStyle)) option->setChecked(true);
    Check21->setChecked(p.showBackgroundPicture == 1);
    Check11->setChecked(p.showStatusBar == 1);
    Check12->setChecked(p.showAgendaAtStart == 1);
    text50->setText(QString::number(p.printFontSize));
    text51->setText(QString::number(p.linesPerPage));
    text800->setText(QString::number(p.backupReminderDays));
    Check4A->setChecked(p.autoComplete == 1);
    Text801->setText(QString::number(p.printMarginTop));
    Text802->setText(QString::number(p.printMarginLeft));
    // An unknown orientation also checks neither option, but here OK stores 0, vertical, because
    // it tests Option11 alone.
    if (QAbstractButton* option = orientationGroup_->button(p.printOrientation)) option->setChecked(true);
    // An empty mode counts as "1". A text other than these two checks neither option and is kept
    // by OK.
    if (p.notesMode.isEmpty() || p.notesMode == QLatin1String("1")) Option3->setChecked(true);
    else if (p.notesMode == QLatin1String("2")) Option4->setChecked(true);
    Check28->setChecked(p.autoNonDeductibleVatEntry == 1);
    check7->setChecked(p.creditNoteDeadlines == 1);
    const ImageCaptureBoxes boxes = ImageBoxesFromMode(p.imageCaptureMode);
    Check17->setChecked(boxes.purchases);
    Check18->setChecked(boxes.sales);
    Check19->setChecked(boxes.confirmation);
    // The second test refuses a number that the cast to int would change: a stored 2.5 would
    // become 2 and wrongly select BMP.
    if (QAbstractButton* option = formatGroup_->button(static_cast<int>(p.imageFormat));
        option && p.imageFormat == static_cast<int>(p.imageFormat))
        option->setChecked(true);
    Text700->setText(p.imageFolder);
    check60->setChecked(p.alternativeSettlementWindow == 1);
}

// Shows the stored choice of data folder. Equality with the program's own folder selects
// single-user use; another folder selects network use and is shown with the program's file name
// added.
void Parges::LoadNetworkChoice() {
    // The rule of the load sequence: the program's own folder means single-user use.
    const QString own = main_window::ProgramFolder(core::runtime::ProgramDir());
    // An "rr" that cannot be read is shown as single-user use; OK writes it again.
    const QString folder = main_window::DataDirectoryFromRr(own).value_or(own);
    if (folder == own) {
        Option1->setChecked(true);
        Label29->clear();
    } else {
        Option2->setChecked(true);
        // NetworkChoiceLine later cuts the path after its last slash, so the added name is removed
        // again and an unchanged choice writes the same folder.
        Label29->setText(folder + ProgramFileName());
    }
    OptionNetworkClick();
}

// Enables the path controls for network use alone. The path is kept when disabled, so switching to
// single-user use and back does not lose it.
void Parges::OptionNetworkClick() {
    const bool network = Option2->isChecked();
    Command9->setEnabled(network);
    Label28->setEnabled(network);
    Label29->setEnabled(network);
}

// Keeps the number to be saved and the visible sample in step. Change the colour through this
// method, since OK stores sampleColour_ and does not look at the label.
void Parges::SetSampleColour(std::int32_t value) {
    sampleColour_ = value;
    QPalette palette = Label22->palette();
    palette.setColor(QPalette::Window, main_window::ColorFromValue(value));
    Label22->setPalette(palette);
}

// Starts from the sample's colour, not the stored one, so a second visit continues from the last
// choice. Nothing is stored before OK.
void Parges::command8Click() {
    QColorDialog dialog(main_window::ColorFromValue(sampleColour_), this);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (core::runtime::ShowModal(dialog) != QDialog::Accepted) return;
    const QColor chosen = dialog.selectedColor();
    if (chosen.isValid()) SetSampleColour(ValueOfColour(chosen));
}

// Lets the user point to the program's file on the server; the folder to be stored is derived from
// that path later.
void Parges::Command9Click() {
    const QString name = ProgramFileName();
    QFileDialog dialog(this, QString(), QDir::rootPath());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Qt reads the pattern from the parentheses, so the dialog offers files with the program's own
    // name alone.
    dialog.setNameFilter(name + QStringLiteral(" (") + name + QStringLiteral(")"));
    // Cancelling also empties the path shown. With network use selected, OK is then refused until
    // a file is chosen.
    if (core::runtime::ShowModal(dialog) != QDialog::Accepted) {
        Label29->clear();
        return;
    }
    // value(0) gives an empty text instead of failing should the list hold nothing.
    Label29->setText(dialog.selectedFiles().value(0));
}

// A cancelled choice leaves the folder as it was, unlike the network path in Command9Click.
void Parges::command11Click() {
    if (const auto folder = core::PickDirectory(this)) Text700->setText(*folder);
}

// Judges the text of the path and does not test whether the file exists. Upper and lower case are
// treated alike in the file name.
bool Parges::NetworkPathValid() const {
    const QString path = Label29->text();
    const QFileInfo file(path);
    // The slash is required because NetworkChoiceLine takes everything up to the last one; without
    // it the folder would be empty.
    return path.contains(QLatin1Char('/')) &&
           file.fileName().compare(ProgramFileName(), Qt::CaseInsensitive) == 0;
}

// Makes the line for "rr": the word mono for single-user use, else the server folder, in UTF-8
// with a line end. It relies on NetworkPathValid having been checked first.
QByteArray Parges::NetworkChoiceLine() const {
    QString line = QStringLiteral("mono");
    if (Option2->isChecked()) {
        const QString path = Label29->text();
        // The closing slash is kept: "/srv/dati/prog" gives "/srv/dati/". A folder such as
        // "/srv/a,b/" is then put in quotes, or the reader would stop at "/srv/a".
        line = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
        // The reader takes the text up to the first comma, trimmed, unless it is quoted.
        if (line.contains(QLatin1Char(',')) || line != line.trimmed())
            line = QLatin1Char('"') + line + QLatin1Char('"');
    }
    return line.toUtf8() + '\n';
}

// Checks the network path, builds the record, saves it and applies it. It returns early, with the
// window open, when the path is missing or the save does not succeed.
void Parges::command1Click() {
    if (Option2->isChecked() && !NetworkPathValid()) {
        core::ShowMessage(QStringLiteral("Non è stato inserito il percorso di rete"),
                          core::kStyleExclamation, QStringLiteral("Errore"));
        return;
    }
    // Works on a copy of the session's record, so a parameter without a control in this window
    // keeps its value and a failed save does not leave half the changes in the session.
    core::ParametersRecord p = core::WritableParameters(core::store::SessionParameters());
    p.reservedTexts1.fill(QString());
    p.reservedAmounts.fill(0);
    p.reservedFlags1 = 0;
    p.reservedFlags2.fill(0);
    p.reservedTexts2.clear();

    p.minimumVatDebit = text1->amount().ToDouble();
    p.showToolbar = Check55->isChecked() ? 1 : 0;
    // checkedId() is -1 when no option is checked; that must not be stored as a style.
    if (backgroundGroup_->checkedId() >= 0) p.backgroundStyle = backgroundGroup_->checkedId();
    p.backColor = sampleColour_;
    p.showBackgroundPicture = Check21->isChecked() ? 1 : 0;
    p.showStatusBar = Check11->isChecked() ? 1 : 0;
    p.showAgendaAtStart = Check12->isChecked() ? 1 : 0;
    p.printFontName = Combo77->currentText();
    p.printFontSize = WholeNumber(text50);
    p.linesPerPage = WholeNumber(text51);
    p.previewZoom = Combo5->currentText();
    // Empty or zero print settings are replaced after they are read from the controls: Courier
    // New, size 10, 65 lines per page. The margins below have no such default, since 0 is a usable
    // margin.
    if (p.printFontName.isEmpty()) p.printFontName = QStringLiteral("Courier New");
    if (p.printFontSize == 0) p.printFontSize = 10;
    if (p.linesPerPage == 0) p.linesPerPage = 65;
    p.autoComplete = Check4A->isChecked() ? 1 : 0;
    // The replacement goes into the field itself, so that the window shows the same 1 day as the
    // record when it stays open after a failed save.
    if (WholeNumber(text800) == 0) text800->setText(QStringLiteral("1"));
    p.backupReminderDays = WholeNumber(text800);
    p.parametersSaved = 1;
    p.printMarginTop = WholeNumber(Text801);
    p.printMarginLeft = WholeNumber(Text802);
    p.printOrientation = Option11->isChecked() ? 1 : 0;
    if (Option3->isChecked()) p.notesMode = QStringLiteral("1");
    else if (Option4->isChecked()) p.notesMode = QStringLiteral("2");
    p.autoNonDeductibleVatEntry = Check28->isChecked() ? 1 : 0;
    p.creditNoteDeadlines = check7->isChecked() ? 1 : 0;
    // Confirmation has no use when neither kind of invoice is captured, so its box is cleared
    // before the mode is computed from all three.
    if (!Check17->isChecked() && !Check18->isChecked()) Check19->setChecked(false);
    p.imageCaptureMode = ImageModeFromBoxes(
        {Check17->isChecked(), Check18->isChecked(), Check19->isChecked()});
    // With no format selected the stored one is kept, matching the unknown format that
    // FillControls leaves unchecked.
    if (formatGroup_->checkedId() >= 0) p.imageFormat = formatGroup_->checkedId();
    p.imageFolder = Text700->text();
    p.alternativeSettlementWindow = check60->isChecked() ? 1 : 0;

    // The network choice first, then the parameters: a failure of either is told and leaves
    // the window with what was typed, and neither file changed.
    const QString rrPath = main_window::ProgramFolder(core::runtime::ProgramDir()) +
                           QStringLiteral("rr");
    const ParametersSave save = SaveParameters(p, rrPath, NetworkChoiceLine(),
                                               kParametersWritePosition, kParametersFlushPosition);
    // A refusal carries its own text to show; a save that failed without one returns silently
    // below. Both must be tested before anything is applied.
    if (!save.refusal.isEmpty()) {
        core::ShowMessage(save.refusal, core::kStyleExclamation, QStringLiteral("Errore"));
        return;
    }
    // A failed store is told by its status check; "rr" is back as it was.
    if (!save.saved) return;
    // Reached after a successful save alone. The print settings are taken from SessionParameters,
    // not from the local `p`.
    core::mainframe::ApplyLook();
    core::SetPrintGlobals(core::store::SessionParameters());
    close();
}

// Nothing has to be undone: the session's parameters were not touched by the controls.
void Parges::command2Click() { close(); }

}  // namespace companies
