/*
 * Shows the management parameters on five tabs and saves them when OK is pressed. The constructor
 * builds the tabs, then formLoad reads the record and FillControls copies gParametersReadBuffer
 * into the controls; command1Click goes the other way, through gParametersWriteBuffer to the
 * archive. The network choice is kept apart from the record, in the file "rr" of the program's
 * folder, and has its own load, check and write methods.
 */
#include "companies/parameters_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTabWidget>
#include <cmath>

#include "companies/image_modes.h"
#include "companies/window_setup.h"
#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"
#include "core/directory_picker.h"
#include "core/edit_popup.h"
#include "core/main_frame.h"
#include "core/message_window.h"
#include "core/antep.h"
#include "core/parameters.h"
#include "core/runtime.h"
#include "core/window_input.h"
#include "core/window_look.h"
#include "main_window/load_sequence.h"
#include "main_window/pictures.h"
#include "platform/number_edit.h"
#include "platform/printers.h"

namespace companies {
namespace {

// FillControls looks up the stored zoom among these texts by exact match, so a value taken out of
// the list can no longer be selected from an existing record.
const char* const kZoomValues[] = {"40", "50", "60", "70", "75", "80", "85", "90",
                                   "95", "100", "110", "120", "130", "140", "150"};

// The tab colours of the three background styles.
QColor TabColour(int style) {
    // formLoad asks for a colour only when the style is above 0, so the default branch serves
    // style 3 and whatever lies beyond it.
    switch (style) {
    case 1: return QColor(215, 240, 247);
    case 2: return QColor(195, 229, 247);
    default: return QColor(224, 224, 224);
    }
}

std::int32_t ValueOfColour(const QColor& colour) {
    // Red sits in the lowest byte, the reverse of QRgb: QColor(215, 240, 247) gives 215 + 240 *
    // 256 + 247 * 65536 = 16249047.
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

// A whole-number field's value, to the nearest whole number (halves to the even one).
std::int16_t WholeNumber(const NumberEdit* field) {
    // The clamp comes before the cast because a value beyond 32767 does not fit the 16-bit result.
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<std::int16_t>(std::clamp(std::nearbyint(field->value()), 0.0, 32767.0));
}

QLabel* AddLabel(QWidget* parent, const QString& text, int x, int y, int width) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, width, 22);
    return label;
}

// Returns the widget in its own type, so that creating, naming and storing it fit in one
// expression.
template <class W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QCheckBox* AddCheck(QWidget* parent, const char* name, const QString& text, int x, int y,
                    int width = 420) {
    auto* box = Named(new QCheckBox(text, parent), name);
    box->setGeometry(x, y, width, 22);
    return box;
}

// The group makes the options exclusive and ties each one to `id`. For the background and the
// image format that id is the very number stored in the record, so changing it changes the meaning
// of saved parameters.
QRadioButton* AddOption(QWidget* parent, QButtonGroup* group, int id, const char* name,
                        const QString& text, int x, int y, int width = 180) {
    auto* option = Named(new QRadioButton(text, parent), name);
    option->setGeometry(x, y, width, 22);
    group->addButton(option, id);
    return option;
}

// A whole-number field within the range of the stored 16-bit numbers.
NumberEdit* AddNumberField(QWidget* parent, const char* name, int x, int y) {
    auto* field = Named(new NumberEdit(parent), name);
    field->setGeometry(x, y, 60, 24);
    field->setDecimals(0);
    // The same upper bound that WholeNumber clamps to.
    field->setMaximum(32767);
    field->setNegativeAllowed(false);
    field->setAlignment(Qt::AlignRight);
    return field;
}

QGroupBox* AddFrame(QWidget* parent, const QString& title, int x, int y, int w, int h) {
    auto* frame = new QGroupBox(title, parent);
    frame->setGeometry(x, y, w, h);
    return frame;
}

}  // namespace

// Taken from the running executable, so a renamed program also changes the name that the network
// tab shows, filters by and accepts.
QString ProgramFileName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

Parges::Parges(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Parges"));
    setWindowTitle(QStringLiteral("Parametri di gestione"));
    setFixedSize(640, 470);

    // The groups come before the tabs, because AddOption adds each button to its group while the
    // tab is being built.
    backgroundGroup_ = new QButtonGroup(this);
    notesGroup_ = new QButtonGroup(this);
    orientationGroup_ = new QButtonGroup(this);
    networkGroup_ = new QButtonGroup(this);
    formatGroup_ = new QButtonGroup(this);

    TabPro1 = Named(new QTabWidget(this), "TabPro1");
    TabPro1->setGeometry(10, 10, 620, 400);
    const char* tabs[] = {"Ambiente", "Stampante", "Contabile", "Rete", "Immagine"};
    QWidget* pages[5];
    for (int i = 0; i < 5; ++i) {
        pages[i] = new QWidget;
        TabPro1->addTab(pages[i], QString::fromLatin1(tabs[i]));
    }
    BuildEnvironmentTab(pages[0]);
    BuildPrinterTab(pages[1]);
    BuildAccountingTab(pages[2]);
    BuildNetworkTab(pages[3]);
    BuildImageTab(pages[4]);

    const OkCancel buttons = AddOkCancel(this, 420, 424, "command2");
    command1 = buttons.ok;
    command2 = buttons.cancel;
    connect(command1, &QPushButton::clicked, this, &Parges::command1Click);
    connect(command2, &QPushButton::clicked, this, &Parges::command2Click);
    // Escape closes a QDialog by itself, but this window is a plain QWidget, so the key has to be
    // tied to the cancel button.
    PressOnEscape(this, command2);

    for (QLineEdit* field : {text1, text50, text51, Text801, Text802}) InstallEditPopup(field);
    // Fills the controls, so it must follow the building of all five tabs.
    formLoad();
}

void Parges::BuildEnvironmentTab(QWidget* tab) {
    AddLabel(tab, QStringLiteral("Colore di sfondo programma:"), 16, 16, 200);
    Label22 = Named(new QLabel(tab), "Label22");
    Label22->setGeometry(220, 14, 80, 26);
    Label22->setFrameShape(QFrame::Box);
    // A label does not paint its own background by default; without this the sample colour set in
    // its palette would not show.
    Label22->setAutoFillBackground(true);
    command8 = Named(new QPushButton(QStringLiteral("..."), tab), "command8");
    command8->setGeometry(306, 14, 36, 26);
    connect(command8, &QPushButton::clicked, this, &Parges::command8Click);

    QGroupBox* styles = AddFrame(tab, QStringLiteral("Sfondo finestre"), 16, 50, 280, 80);
    // The ids 0 to 3 are the stored backgroundStyle, 0 meaning no background.
    Option5 = AddOption(styles, backgroundGroup_, 0, "Option5", QStringLiteral("Senza sfondo"), 10, 22, 130);
    Option6 = AddOption(styles, backgroundGroup_, 1, "Option6", QStringLiteral("Stile 1"), 150, 22, 120);
    Option19 = AddOption(styles, backgroundGroup_, 2, "Option19", QStringLiteral("Stile 2"), 10, 48, 130);
    Option20 = AddOption(styles, backgroundGroup_, 3, "Option20", QStringLiteral("Stile 3"), 150, 48, 120);

    QGroupBox* notes = AddFrame(tab, QStringLiteral("Note"), 310, 50, 280, 80);
    // These ids are not read back: FillControls and command1Click work on Option3 and Option4
    // directly, because notesMode is stored as a text.
    Option3 = AddOption(notes, notesGroup_, 1, "Option3", QStringLiteral("Notebook"), 10, 22, 120);
    Option4 = AddOption(notes, notesGroup_, 2, "Option4", QStringLiteral("Notecards"), 10, 48, 120);

    Check21 = AddCheck(tab, "Check21", QStringLiteral("Immagine sfondo programma"), 16, 144);
    Check11 = AddCheck(tab, "Check11", QStringLiteral("Mostra barra di stato"), 16, 170);
    Check55 = AddCheck(tab, "Check55", QStringLiteral("Mostra Toolbar"), 16, 196);
    Check12 = AddCheck(tab, "Check12", QStringLiteral("Mostra agenda all'avvio del programma"), 16, 222);
    Check4A = AddCheck(tab, "Check4A", QStringLiteral("Completamento automatico descrizioni"), 16, 248);
    check60 = AddCheck(tab, "check60", QStringLiteral("Finestra alternativa liquidazione iva"), 16, 274);

    AddLabel(tab, QStringLiteral("Segnalazione backup giorni:"), 16, 312, 200);
    text800 = AddNumberField(tab, "text800", 220, 311);
}

void Parges::BuildPrinterTab(QWidget* tab) {
    AddLabel(tab, QStringLiteral("Carattere di stampa"), 16, 16, 200);
    Combo77 = Named(new QComboBox(tab), "Combo77");
    Combo77->setGeometry(16, 40, 300, 26);
    auto* note = AddLabel(tab, QStringLiteral("Il carattere non deve essere proporzionale "
                                              "(selezionare ad esempio il Courier New)"),
                          16, 70, 580);
    note->setWordWrap(true);

    AddLabel(tab, QStringLiteral("Dimensione:"), 16, 110, 200);
    text50 = AddNumberField(tab, "text50", 220, 109);
    AddLabel(tab, QStringLiteral("Numero righe per pagina:"), 16, 140, 200);
    text51 = AddNumberField(tab, "text51", 220, 139);
    AddLabel(tab, QStringLiteral("Margine alto mm:"), 16, 170, 200);
    Text801 = AddNumberField(tab, "Text801", 220, 169);
    AddLabel(tab, QStringLiteral("Margine sinistro mm:"), 16, 200, 200);
    Text802 = AddNumberField(tab, "Text802", 220, 199);

    QGroupBox* orientation = AddFrame(tab, QStringLiteral("Orientamento"), 16, 236, 300, 80);
    // Id 0 is vertical and 1 horizontal, as printOrientation stores them; command1Click writes the
    // same two numbers from the state of Option11.
    Option10 = AddOption(orientation, orientationGroup_, 0, "Option10",
                         QStringLiteral("Orientamento verticale"), 10, 22, 260);
    Option11 = AddOption(orientation, orientationGroup_, 1, "Option11",
                         QStringLiteral("Orientamento orizzontale"), 10, 48, 260);

    AddLabel(tab, QStringLiteral("Zoom anteprima:"), 340, 110, 130);
    Combo5 = Named(new QComboBox(tab), "Combo5");
    Combo5->setGeometry(470, 108, 90, 26);
}

void Parges::BuildAccountingTab(QWidget* tab) {
    AddLabel(tab, QStringLiteral("Importo minimo iva a debito:"), 16, 18, 220);
    text1 = Named(new NumberEdit(tab), "text1");
    text1->setGeometry(240, 16, 90, 24);
    text1->setAlignment(Qt::AlignRight);
    text1->setDecimals(2);
    // With two decimals and no negatives, the field accepts amounts from 0 to 999.99.
    text1->setMaximum(999.99);
    text1->setNegativeAllowed(false);
    Check28 = AddCheck(tab, "Check28",
                       QStringLiteral("Registrazione automatica costo iva indetraibile durante "
                                      "registrazione fattura d'acquisto"),
                       16, 60, 590);
    check7 = AddCheck(tab, "check7",
                      QStringLiteral("Registrazione nello scadenzario rimesse dirette della nota "
                                     "credito (importo negativo)"),
                      16, 90, 590);
}

void Parges::BuildNetworkTab(QWidget* tab) {
    Option1 = AddOption(tab, networkGroup_, 0, "Option1", QStringLiteral("Monoutente"), 16, 16);
    Option2 = AddOption(tab, networkGroup_, 1, "Option2", QStringLiteral("Rete "), 16, 44);
    // `clicked` comes from the user alone, not from setChecked, so code that selects an option has
    // to call OptionNetworkClick itself.
    connect(Option1, &QRadioButton::clicked, this, &Parges::OptionNetworkClick);
    connect(Option2, &QRadioButton::clicked, this, &Parges::OptionNetworkClick);
    Label28 = Named(AddLabel(tab, QStringLiteral("Percorso completo del programma (") +
                                      ProgramFileName() + QStringLiteral(") sul server"),
                             16, 84, 580),
                    "Label28");
    Label29 = Named(new QLabel(tab), "Label29");
    Label29->setGeometry(16, 110, 480, 26);
    Label29->setFrameShape(QFrame::Panel);
    Label29->setFrameShadow(QFrame::Sunken);
    Command9 = Named(new QPushButton(QStringLiteral("Sfoglia"), tab), "Command9");
    Command9->setGeometry(504, 108, 90, 30);
    connect(Command9, &QPushButton::clicked, this, &Parges::Command9Click);
    Label2 = Named(AddLabel(tab,
                            QStringLiteral("Dopo aver confermato riavviare  il programma per "
                                           "rendere effettiva la scelta"),
                            16, 160, 580),
                   "Label2");
}

void Parges::BuildImageTab(QWidget* tab) {
    Check17 = AddCheck(tab, "Check17", QStringLiteral("Registra immagine fattura acquisto"), 16, 16);
    Check18 = AddCheck(tab, "Check18", QStringLiteral("Registra immagine fattura vendita"), 16, 42);
    Check19 = AddCheck(tab, "Check19", QStringLiteral("Richiesta conferma"), 16, 68);
    QGroupBox* format = AddFrame(tab, QStringLiteral("Formato"), 16, 104, 300, 60);
    // The ids start at 1, so a stored imageFormat of 0 selects no option.
    Option7 = AddOption(format, formatGroup_, 1, "Option7", QStringLiteral("JPEG"), 10, 26, 80);
    Option8 = AddOption(format, formatGroup_, 2, "Option8", QStringLiteral("BMP"), 100, 26, 80);
    Option9 = AddOption(format, formatGroup_, 3, "Option9", QStringLiteral("TIF"), 190, 26, 80);
    AddLabel(tab, QStringLiteral("Percorso"), 16, 180, 200);
    Text700 = Named(new QLineEdit(tab), "Text700");
    Text700->setGeometry(16, 204, 500, 24);
    command11 = Named(new QPushButton(QStringLiteral("..."), tab), "command11");
    command11->setGeometry(522, 203, 36, 26);
    connect(command11, &QPushButton::clicked, this, &Parges::command11Click);
}

void Parges::formLoad() {
    // The style is taken from the buffer as it stands before the record is read again below, so
    // the tabs are coloured by the parameters already loaded.
    const int style = gParametersReadBuffer.backgroundStyle;
    if (style > 0) {
        TakeMainWindowPicture(*this);
        for (int i = 0; i < TabPro1->count(); ++i) {
            QWidget* page = TabPro1->widget(i);
            QPalette palette = page->palette();
            palette.setColor(QPalette::Window, TabColour(style));
            page->setPalette(palette);
            // The tab pages are plain widgets, which need this to paint the palette's window
            // colour.
            page->setAutoFillBackground(true);
        }
    }
    PlaceInUpperEighth(*this);
    // Both lists must be filled before FillControls, which can select only texts that are already
    // in them.
    Combo77->addItems(printing::PrinterFontFamilies());
    for (const char* zoom : kZoomValues) Combo5->addItem(QString::fromLatin1(zoom));

    // The archive is open just for this read, not while the window stands on the screen;
    // command1Click opens it again to write.
    OpenParametersFile();
    ReadParametersRecord(1316);
    CloseParametersFile();
    FillControls();
    LoadNetworkChoice();
}

void Parges::FillControls() {
    const ParametersRecord& p = gParametersReadBuffer;
    // A font that is not in the list gives index -1, which clears the selection. The current text
    // is then empty, and OK stores "Courier New" unless another font is chosen.
    Combo77->setCurrentIndex(Combo77->findText(p.printFontName, Qt::MatchExactly | Qt::MatchCaseSensitive));
    Combo5->setCurrentIndex(Combo5->findText(p.previewZoom, Qt::MatchExactly | Qt::MatchCaseSensitive));
    text1->setValue(p.minimumVatDebit);
    SetSampleColour(p.backColor);
    Check55->setChecked(p.showToolbar == 1);
    // A stored number without a button leaves the group unselected; command1Click then sees
    // checkedId() at -1 and assigns no new style.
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
    if (QAbstractButton* option = orientationGroup_->button(p.printOrientation)) option->setChecked(true);
    // An empty notesMode counts as "1". With any other text except "2" neither option is selected
    // here.
    if (p.notesMode.isEmpty() || p.notesMode == QLatin1String("1")) Option3->setChecked(true);
    else if (p.notesMode == QLatin1String("2")) Option4->setChecked(true);
    Check28->setChecked(p.autoNonDeductibleVatEntry == 1);
    check7->setChecked(p.creditNoteDeadlines == 1);
    const ImageCaptureBoxes boxes = ImageBoxesFromMode(p.imageCaptureMode);
    Check17->setChecked(boxes.purchases);
    Check18->setChecked(boxes.sales);
    Check19->setChecked(boxes.confirmation);
    // The cast cuts off a fraction, so the comparison lets only a whole number select a button:
    // 1.5 would find button 1 but differ from it.
    if (QAbstractButton* option = formatGroup_->button(static_cast<int>(p.imageFormat));
        option && p.imageFormat == static_cast<int>(p.imageFormat))
        option->setChecked(true);
    Text700->setText(p.imageFolder);
    check60->setChecked(p.alternativeSettlementWindow == 1);
}

void Parges::LoadNetworkChoice() {
    // The rule of the load sequence: the program's own folder means single-user use.
    QString own = runtime::ProgramDir();
    // The folders are compared as texts, so both need the closing slash: "C:/app" and "C:/app/"
    // would count as different and show a single-user setup as a network one.
    if (!own.endsWith(QLatin1Char('/'))) own += QLatin1Char('/');
    const QString folder = mainwindow::DataDirectoryFromRr(own);
    if (folder == own) {
        Option1->setChecked(true);
        Label29->clear();
    } else {
        Option2->setChecked(true);
        // The file holds the folder alone. The program's name is added back because
        // NetworkPathValid expects a full path to the executable in this label.
        Label29->setText(folder + ProgramFileName());
    }
    // setChecked above does not emit `clicked`, so the path controls are enabled or disabled here.
    OptionNetworkClick();
}

// Changes only what is enabled. The path stays in Label29, so switching to single-user and back
// does not lose it.
void Parges::OptionNetworkClick() {
    const bool network = Option2->isChecked();
    Command9->setEnabled(network);
    Label28->setEnabled(network);
    Label29->setEnabled(network);
}

// Keeps the number and the visible sample in step. OK saves sampleColour_, not the label's colour,
// so an untouched value is stored exactly as it was read.
void Parges::SetSampleColour(std::int32_t value) {
    sampleColour_ = value;
    QPalette palette = Label22->palette();
    palette.setColor(QPalette::Window, mainwindow::ColorFromValue(value));
    Label22->setPalette(palette);
}

void Parges::command8Click() {
    QColorDialog dialog(mainwindow::ColorFromValue(sampleColour_), this);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // Cancelling keeps the present colour, unlike Command9Click, where cancelling empties the
    // path.
    if (runtime::ShowModal(dialog) != QDialog::Accepted) return;
    const QColor chosen = dialog.selectedColor();
    if (chosen.isValid()) SetSampleColour(ValueOfColour(chosen));
}

void Parges::Command9Click() {
    const QString name = ProgramFileName();
    QFileDialog dialog(this, QString(), QDir::rootPath());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The name stands both as the description and as the pattern, so that the dialog lists folders
    // and files of this name only.
    dialog.setNameFilter(name + QStringLiteral(" (") + name + QStringLiteral(")"));
    if (runtime::ShowModal(dialog) != QDialog::Accepted) {
        // With the path empty, OK is refused for as long as the network option stays selected.
        Label29->clear();
        return;
    }
    Label29->setText(dialog.selectedFiles().value(0));
}

void Parges::command11Click() {
    SCANN2 picker(this);
    runtime::ShowModal(picker);
    // The folder arrives through the global gChosenDir; the return value of ShowModal is not used.
    Text700->setText(gChosenDir);
}

// Looks at the text alone, not at the disk, so a server that is switched off does not block OK. A
// path needs a slash and must end in the program's name, in upper or lower case: "//srv/app/"
// fails because its file name is empty.
bool Parges::NetworkPathValid() const {
    const QString path = Label29->text();
    const QFileInfo file(path);
    return path.contains(QLatin1Char('/')) &&
           file.fileName().compare(ProgramFileName(), Qt::CaseInsensitive) == 0;
}

void Parges::WriteNetworkChoice() const {
    QString line = QStringLiteral("mono");
    if (Option2->isChecked()) {
        const QString path = Label29->text();
        // Cuts after the last slash and keeps it: "//srv/app/prog.exe" becomes "//srv/app/".
        // NetworkPathValid has made sure that there is a slash.
        line = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
        // The reader takes the text up to the first comma, trimmed, unless it is quoted.
        if (line.contains(QLatin1Char(',')) || line != line.trimmed())
            line = QLatin1Char('"') + line + QLatin1Char('"');
    }
    // QSaveFile writes to a temporary file and replaces "rr" at commit(), so a write that breaks
    // off leaves the earlier file whole.
    QSaveFile file(runtime::ProgramDir() + QStringLiteral("rr"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return;
    file.write(line.toUtf8() + '\n');
    file.commit();
}

// The network path is tested before the buffers, the archive or "rr" are touched, so a refusal
// changes nothing and leaves the window open.
void Parges::command1Click() {
    if (Option2->isChecked() && !NetworkPathValid()) {
        ShowMessage(QStringLiteral("Non è stato inserito il percorso di rete"), kStyleExclamation,
                    QStringLiteral("Errore"));
        return;
    }
    // Comes before the assignments below, which change single fields of the write buffer and would
    // be lost if the copy followed them.
    CopyParametersReadBuffer();
    ParametersRecord& p = gParametersWriteBuffer;
    p.reservedTexts1.fill(QString());
    p.reservedAmounts.fill(0);
    p.reservedFlags1 = 0;
    p.reservedFlags2.fill(0);
    p.reservedTexts2.clear();

    p.minimumVatDebit = text1->value();
    p.showToolbar = Check55->isChecked() ? 1 : 0;
    // With no button selected checkedId() is -1, which must not be stored as a style; the field
    // then stays as it is in the write buffer.
    if (backgroundGroup_->checkedId() >= 0) p.backgroundStyle = backgroundGroup_->checkedId();
    p.backColor = sampleColour_;
    p.showBackgroundPicture = Check21->isChecked() ? 1 : 0;
    p.showStatusBar = Check11->isChecked() ? 1 : 0;
    p.showAgendaAtStart = Check12->isChecked() ? 1 : 0;
    p.printFontName = Combo77->currentText();
    p.printFontSize = WholeNumber(text50);
    p.linesPerPage = WholeNumber(text51);
    p.previewZoom = Combo5->currentText();
    // Empty or zero values get working defaults here: Courier New, size 10 and 65 lines per page.
    // The two margins have none, as 0 is a valid margin.
    if (p.printFontName.isEmpty()) p.printFontName = QStringLiteral("Courier New");
    if (p.printFontSize == 0) p.printFontSize = 10;
    if (p.linesPerPage == 0) p.linesPerPage = 65;
    p.autoComplete = Check4A->isChecked() ? 1 : 0;
    // The 1 is put into the field itself, so the next line reads it back and the window shows what
    // is saved. The reminder interval is therefore at least one day.
    if (WholeNumber(text800) == 0) text800->setText(QStringLiteral("1"));
    p.backupReminderDays = WholeNumber(text800);
    p.parametersSaved = 1;
    p.printMarginTop = WholeNumber(Text801);
    p.printMarginLeft = WholeNumber(Text802);
    p.printOrientation = Option11->isChecked() ? 1 : 0;
    // With neither option selected, notesMode is not assigned, so an unknown mode is not replaced
    // by one of these two.
    if (Option3->isChecked()) p.notesMode = QStringLiteral("1");
    else if (Option4->isChecked()) p.notesMode = QStringLiteral("2");
    p.autoNonDeductibleVatEntry = Check28->isChecked() ? 1 : 0;
    p.creditNoteDeadlines = check7->isChecked() ? 1 : 0;
    // A confirmation has no meaning when neither kind of invoice image is recorded, so the box is
    // cleared before the three are combined into one mode.
    if (!Check17->isChecked() && !Check18->isChecked()) Check19->setChecked(false);
    p.imageCaptureMode = ImageModeFromBoxes(
        {Check17->isChecked(), Check18->isChecked(), Check19->isChecked()});
    // The same guard as for the background style: -1 is not a format.
    if (formatGroup_->checkedId() >= 0) p.imageFormat = formatGroup_->checkedId();
    p.imageFolder = Text700->text();
    p.alternativeSettlementWindow = check60->isChecked() ? 1 : 0;

    OpenParametersFile();
    WriteParametersRecord(1311, 1312);
    CloseParametersFile();

    // Follows the write, so that the main window's look is renewed once the new parameters have
    // been handed to the archive.
    mainframe::ApplyLook();
    // Fed from the read buffer, not from `p`, so it must stay after WriteParametersRecord.
    SetPrintGlobals(gParametersReadBuffer);
    WriteNetworkChoice();
    close();
}

// Discards the edits: up to OK they live in the controls and sampleColour_ alone.
void Parges::command2Click() { close(); }

}  // namespace companies
