/*
 * Builds the window in which a held document is previewed, printed or saved as a PDF, and tells
 * the user how each of these went. The constructor places the controls, connects them and then
 * applies the session parameters; from there the buttons and spin buttons act on VSPrinter, which
 * holds the document, its pages and the zoom. Printing runs through PrintHeldDocument and
 * ShowPrintOutcome, and a success sets delivered_, which outlives the closing of the dialog until
 * the window is unloaded. The window is a single shared instance behind Antep(), so its result has
 * to be read before UnloadAntep.
 */
#include "core/windows/print_preview_window.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>

#include "core/session.h"
#include "core/store/session_records.h"
#include "core/windows/main_frame.h"
#include "core/windows/message_window.h"
#include "core/windows/print_job_wait.h"
#include "core/windows/spin_button.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_runtime.h"
#include "platform/print_render.h"
#include "platform/printers.h"

namespace core {

namespace {

constexpr int kClientWidth = 13650;
constexpr int kClientHeight = 7755;
constexpr double kDefaultZoom = 80;

// A QPointer turns null by itself when the window is destroyed, whether by UnloadAntep or along
// with its parent frame, so Antep() and AntepLoaded() need no separate flag.
QPointer<ANTEP> gAntep;

// The zoom, page and page-count figures: bold, centred, on grey.
QLabel* MakeValueLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                       int width, int height) {
    QLabel* label = MakeLabel(parent, name, text, left, top, width, height);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    // A label does not paint its Window colour by default; without this the grey set below would
    // not show.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(224, 224, 224));
    label->setPalette(palette);
    return label;
}

// A button that never stands in for the default "Stampa" (Enter presses it only when it has the
// focus, as every focused button).
QPushButton* MakeCommand(QWidget* parent, const char* name, const QString& text, int left,
                         int top) {
    QPushButton* button = MakeButton(parent, name, text, left, top, 1335, 375);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

ANTEP::ANTEP(QWidget* parent) : QDialog(parent) {
    setObjectName("ANTEP");
    setWindowTitle("Anteprima di stampa");
    resize(Px(kClientWidth), Px(kClientHeight));

    Label2 = MakeLabel(this, "Label2", "Zoom", 120, 360, 1215, 225);
    Spin2 = Place(new SpinButton(this), "Spin2", 120, 630, 615, 285);
    Label3 = MakeValueLabel(this, "Label3", "80", 720, 660, 615, 255);
    Label4 = MakeLabel(this, "Label4", "Pagina", 120, 1320, 1215, 255);
    Spin = Place(new SpinButton(this), "Spin", 120, 1590, 615, 285);
    Label1 = MakeValueLabel(this, "Label1", "1", 720, 1620, 615, 255);
    Spin3 = Place(new SpinButton(this), "Spin3", 120, 2040, 615, 285);
    Label5 = MakeValueLabel(this, "Label5", "1/1", 720, 2070, 615, 255);
    command1 = MakeCommand(this, "command1", "&Stampa", 120, 2880);
    Command2 = MakeCommand(this, "Command2", "S&tampante", 120, 3480);
    Commad5 = MakeCommand(this, "Commad5", "&Crea PDF", 120, 4080);
    command3 = MakeCommand(this, "command3", "&Annulla", 120, 4680);
    command1->setDefault(true);
    fitNote = MakeLabel(this, "fitNote", QString(), 120, 5280, 1335, 2295);
    fitNote->setWordWrap(true);
    fitNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    VSPrinter = Place(new platform::PrintControl(this), "VSPrinter", 1680, 120, 11655, 7455);
    // The control gets its way of running modal dialogs and of following a job from here, so it
    // needs no knowledge of the window runtime.
    VSPrinter->SetModalRunner([](QDialog& dialog) { return runtime::ShowModal(dialog); });
    VSPrinter->SetJobFollower(WaitForPrintedPages);

    connect(command1, &QPushButton::clicked, this, &ANTEP::command1Click);
    connect(Command2, &QPushButton::clicked, this, &ANTEP::Command2Click);
    connect(Commad5, &QPushButton::clicked, this, &ANTEP::Commad5Click);
    connect(command3, &QPushButton::clicked, this, &ANTEP::command3Click);
    connect(Spin, &SpinButton::valueChanged, this, &ANTEP::SpinChange);
    connect(Spin2, &SpinButton::spinDown, this, &ANTEP::Spin2SpinDown);
    connect(Spin2, &SpinButton::spinUp, this, &ANTEP::Spin2SpinUp);
    connect(Spin3, &SpinButton::spinDown, this, &ANTEP::Spin3SpinDown);
    connect(Spin3, &SpinButton::spinUp, this, &ANTEP::Spin3SpinUp);
    connect(VSPrinter, &platform::PrintControl::documentChanged, this, &ANTEP::VSPrinterDocument);

    // Runs last because it sets the zoom on VSPrinter and writes Label3, both of which must exist
    // by then.
    formLoad();
}

void ShowPrintFailure(const QString& printer) {
    ShowMessage("Non è stato possibile stampare il documento sulla stampante " + printer + ".",
                kStyleExclamation, "Attenzione");
}

bool ShowPrintOutcome(bool printed) { return ShowPrintOutcome(printed, *Antep().VSPrinter); }

// The order of the cases matters: a replaced printer comes first, then a refusal with its own
// text, then the general failure, and only then success. Each failing case shows one message and
// answers false.
bool ShowPrintOutcome(bool printed, const platform::PrintControl& control) {
    const platform::PrintOutcome& outcome = control.LastPrint();
    // Tested before `printed` and answers false even when that is true: a file written in place of
    // the missing printer must not let the caller treat the document as printed.
    if (!outcome.missingPrinter.isEmpty() && !outcome.writtenFile.isEmpty()) {
        ShowMessage("La stampante " + outcome.missingPrinter +
                        " non è più disponibile: il documento è stato salvato nel file " +
                        QDir::toNativeSeparators(outcome.writtenFile) + ".",
                    kStyleExclamation, "Attenzione");
        return false;
    }
    if (!printed && !outcome.refusal.isEmpty()) {
        ShowMessage(outcome.refusal, kStyleExclamation, "Attenzione");
        return false;
    }
    if (!printed) {
        // An outcome without a printer name falls back to the current printer, so that the message
        // still names one.
        ShowPrintFailure(outcome.printer.isEmpty() ? platform::CurrentPrinter() : outcome.printer);
        return false;
    }
    // A machine without a printer prints on the PDF printer: say where the document went.
    if (!outcome.writtenFile.isEmpty()) ShowSavedFile(outcome.writtenFile);
    return true;
}

// Wrapping is tested first, so a document with both wrapped and turned lines gets the wrapping
// note, whose text already mentions the landscape sheet.
QString WidthFitNote(const platform::PrintDocument& document) {
    if (document.AnyWrapped())
        return QStringLiteral("Righe più larghe del foglio, anche in orizzontale: ognuna continua "
                              "a capo sulla riga seguente.");
    if (document.AnyTurned())
        return QStringLiteral("Righe più larghe del foglio verticale: pagine stampate in "
                              "orizzontale.");
    return {};
}

void ShowSavedFile(const QString& file) {
    ShowMessage("Il documento è stato salvato nel file " + QDir::toNativeSeparators(file) + ".",
                kStyleInformation, "");
}

QString PdfSaveFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt may return a documents path that does not exist on disk, hence the check for a real
    // folder.
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

void ANTEP::formLoad() {
    CentreOnScreen(*this);
    const ParametersRecord& parameters = store::SessionParameters();
    // This colour stays for any style other than 1, 2 or 3.
    QColor background(237, 237, 232);
    if (parameters.backgroundStyle == 1) background = QColor(215, 240, 247);
    if (parameters.backgroundStyle == 2) background = QColor(189, 211, 255);
    if (parameters.backgroundStyle == 3) background = QColor(224, 224, 224);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, background);
    setPalette(palette);
    setAutoFillBackground(true);
    TakeBackground(*this);

    bool isNumber = false;
    // The zoom is stored as text: " 75 " gives 75, while an empty or non-numeric text leaves
    // isNumber false and gives 80.
    const double zoom = parameters.previewZoom.trimmed().toDouble(&isNumber);
    VSPrinter->SetZoom(isNumber ? zoom : kDefaultZoom);
    ShowZoomPercent();
}

// Stretches the print control to the window, reusing its top offset as the bottom and right
// margin. In layout units, the initial 13650 by 7755 gives a width of 13650 - 1680 - 120 = 11850
// and a height of 7755 - 2 * 120 = 7515. The resize call in the constructor does not reach this
// early: Qt holds back the event of a hidden widget until it is shown, when VSPrinter exists.
void ANTEP::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const QRect place = VSPrinter->geometry();
    const int height = this->height() - 2 * place.top();
    const int width = this->width() - place.left() - place.top();
    // Each dimension is applied on its own, so a window too small in one direction still follows
    // the other.
    if (height > 0) VSPrinter->resize(VSPrinter->width(), height);
    if (width > 0) VSPrinter->resize(width, VSPrinter->height());
}

void ANTEP::ShowZoomPercent() { Label3->setText(QString::number(qRound(VSPrinter->Zoom()))); }

bool ANTEP::PrintHeldDocument() {
    const bool printed = ShowPrintOutcome(VSPrinter->PrintDoc());
    // Set on success and not cleared on failure: a later failed print does not undo an earlier
    // delivery.
    if (printed) delivered_ = true;
    return printed;
}

void ANTEP::command1Click() {
    // After a failure the window stays open with its document, so the user can choose another
    // printer or save a PDF.
    if (PrintHeldDocument()) accept();
}

void ANTEP::Command2Click() {
    if (!VSPrinter->PrinterDialog()) return;
    if (PrintHeldDocument()) accept();
}

void ANTEP::Commad5Click() {
    QFileDialog CommonDialog1(this, "Salva");
    CommonDialog1.setObjectName("CommonDialog1");
    CommonDialog1.setAcceptMode(QFileDialog::AcceptSave);
    CommonDialog1.setFileMode(QFileDialog::AnyFile);
    CommonDialog1.setNameFilter("*.pdf");
    CommonDialog1.setDefaultSuffix("pdf");
    CommonDialog1.setOption(QFileDialog::DontUseNativeDialog);
    CommonDialog1.setDirectory(PdfSaveFolder());
    CommonDialog1.selectFile("");
    // The dialog speaks the program's language whatever translations the system carries.
    CommonDialog1.setLabelText(QFileDialog::LookIn, "Salva in:");
    CommonDialog1.setLabelText(QFileDialog::FileName, "Nome file:");
    CommonDialog1.setLabelText(QFileDialog::FileType, "Tipo file:");
    CommonDialog1.setLabelText(QFileDialog::Accept, "&Salva");
    CommonDialog1.setLabelText(QFileDialog::Reject, "&Annulla");
    QString fileName;
    if (runtime::ShowModal(CommonDialog1) == QDialog::Accepted) {
        // value(0) gives an empty string for an empty list, which the check below treats like a
        // cancelled dialog.
        fileName = CommonDialog1.selectedFiles().value(0);
    }
    // Only a document that ended, through its report's watch, is saved.
    if (fileName.isEmpty() || !VSPrinter->Ended()) return;
    if (!platform::WritePdf(VSPrinter->Document(), fileName)) {
        ShowMessage(
            "Non è stato possibile creare il file " + QDir::toNativeSeparators(fileName) + ".",
            kStyleExclamation, "Attenzione");
        return;
    }
    // Saving leaves the window open, unlike printing. Closing it afterwards with "&Annulla" still
    // counts as delivered, because callers read delivered_ and not the dialog's result.
    delivered_ = true;
    ShowSavedFile(fileName);
}

void ANTEP::command3Click() { reject(); }

void ANTEP::SpinChange() {
    Spin->setMaximum(VSPrinter->PageCount());
    VSPrinter->SetPreviewPage(Spin->value());
    Label1->setText(QString::number(Spin->value()));
}

void ANTEP::Spin2SpinDown() {
    // Steps from the control's own zoom, for example 80 to 75; the label is then read back from
    // the control, so it shows the value really in force.
    VSPrinter->SetZoom(VSPrinter->Zoom() - 5);
    ShowZoomPercent();
}

void ANTEP::Spin2SpinUp() {
    VSPrinter->SetZoom(VSPrinter->Zoom() + 5);
    ShowZoomPercent();
}

void ANTEP::Spin3SpinDown() {
    // The page is set directly as well as through the spin button. Label1 is not written here: it
    // follows the spin button's valueChanged through SpinChange.
    VSPrinter->SetPreviewPage(1);
    Spin->setValue(1);
}

void ANTEP::Spin3SpinUp() {
    const int last = VSPrinter->PageCount();
    VSPrinter->SetPreviewPage(last);
    // The maximum goes first so that the last page lies within the range when the value is set.
    Spin->setMaximum(last);
    Spin->setValue(last);
}

void ANTEP::VSPrinterDocument() {
    // A document being written while the preview is not shown is shown once it ends: its
    // pages are not counted on the window at each new one.
    const platform::PrintControl& control = *VSPrinter;
    // An empty document passes even while hidden, so starting a new one replaces the previous
    // count and note. With 12 pages the label reads "1/12" once the document has ended, or at each
    // signal while the window is visible.
    if (!isVisible() && control.Document().PageCount() > 0 && !control.Ended()) return;
    Label5->setText("1/" + QString::number(VSPrinter->PageCount()));
    Spin->setMaximum(VSPrinter->PageCount());
    fitNote->setText(WidthFitNote(VSPrinter->Document()));
}

ANTEP& Antep() {
    if (!gAntep) gAntep = new ANTEP(mainframe::Get());
    return *gAntep;
}

bool AntepLoaded() { return !gAntep.isNull(); }

// Deleting null does nothing, so this may be called with no window loaded. References taken from
// Antep(), VSPrinter included, dangle afterwards, and the next Antep() builds a new window with
// delivered_ false.
void UnloadAntep() { delete gAntep.data(); }

}  // namespace core
