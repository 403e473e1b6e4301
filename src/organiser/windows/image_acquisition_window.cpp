/*
 * Scans a document page by page and writes the pages as image files. Command13Click brings a page
 * from the scanner into Lead1, and Command12Click checks the fields, writes the image and moves on
 * to the next page. The hidden field text50 holds the page being worked on and Combo2 the total;
 * when they meet, the document is finished. A window opened for a requested document then closes,
 * otherwise it is reset for the next one.
 */
#include "organiser/windows/image_acquisition_window.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/data_file_refusal.h"
#include "core/store/session_records.h"
#include "core/windows/document_image.h"
#include "core/windows/edit_popup.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"
#include "organiser/windows/image_files.h"
#include "organiser/windows/image_view.h"
#include "platform/drop_down_list.h"
#include "platform/number_edit.h"
#include "platform/optional_library.h"
#include "platform/scanner.h"

namespace organiser {

SCANN::SCANN(std::optional<core::DocumentImage> document, QWidget* parent)
    : QDialog(parent), requested_(document) {
    setObjectName(QStringLiteral("SCANN"));
    setWindowTitle(QStringLiteral("Acquisizione immagine"));
    setFixedSize(core::Px(10200), core::Px(7000));

    core::MakeLabel(this, "Label1", "Twain device", 120, 120, 3000);
    Combo1 = core::Place(new platform::DropDownList(this), "Combo1", 120, 400, 3000, 315);
    core::MakeLabel(this, "Label2", "Numero pagine totali:", 120, 880, 2000);
    Combo2 = core::Place(new platform::DropDownList(this), "Combo2", 2150, 850, 970, 315);

    fields_ = MakeDocumentFields(this, 120, 1350);
    text1 = fields_.text1;
    command11 = fields_.command11;
    Option1 = fields_.Option1;
    Option2 = fields_.Option2;
    text3 = fields_.text3;
    text2 = fields_.text2;
    text50 = core::Place(new platform::NumberEdit(this), "text50", 2650, 3000, 300, 315);
    text50->setDecimals(0);
    text50->hide();
    Label4 = core::MakeLabel(this, "Label4", "Pagina 1", 120, 3500, 2000);

    Lead1 = core::Place(new ImageView(this), "Lead1", 3400, 120, 6680, 6760);
    const ZoomSpin zoom = MakeZoomSpin(this, Lead1, 120, 4000);
    Label7 = zoom.Label7;
    CSSpin1 = zoom.CSSpin1;
    Label8 = zoom.Label8;

    Command13 = core::MakeButton(this, "Command13", "Acq&uisisce", 120, 4700);
    Command12 = core::MakeButton(this, "Command12", "&Registra", 1665, 4700);
    Command9 = core::MakeButton(this, "Command9", "Ruota", 120, 5200);
    Command1 = core::MakeCancelButton(this, "Command1", 1665, 5200);

    connect(Command13, &QPushButton::clicked, this, &SCANN::Command13Click);
    connect(Command12, &QPushButton::clicked, this, &SCANN::Command12Click);
    connect(Command9, &QPushButton::clicked, this, &SCANN::Command9Click);
    connect(Command1, &QPushButton::clicked, this, &SCANN::Command1Click);
    core::InstallEditPopups(this);
    formLoad();
}

void SCANN::formLoad() {
    core::TakeBackground(*this);
    core::CentreOnScreen(*this);
    {
        core::WaitCursor hourglass;
        Combo1->addItems(platform::ScannerSources());
    }
    // Without a source the list stays empty, which Command13Click tests before it scans.
    if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
    for (int page = 1; page <= kMaxImagePages; ++page) Combo2->addItem(QString::number(page));
    Combo2->setCurrentIndex(0);
    ShowPage(1);
    text1->setText(ImageFolder());
    if (requested_) {
        text3->setValue(requested_->number);
        SelectSide(fields_, requested_->kind);
    }
}

int SCANN::CurrentPage() const { return static_cast<int>(text50->value()); }

void SCANN::ShowPage(int page) {
    // The number and its label change together, so page moves go through here rather than to
    // text50.
    text50->setValue(page);
    Label4->setText(QStringLiteral("Pagina ") + QString::number(page));
}

void SCANN::Command13Click() {
    if (!platform::ScannerAvailable()) {
        core::Refuse(platform::MissingLibraryMessage(platform::OptionalLibrary::Scanner),
                     QString());
        return;
    }
    if (Combo1->currentText().isEmpty()) {
        core::Refuse(QStringLiteral("Non è stato trovato un device Twain"), QString());
        return;
    }
    platform::SelectScanner(Combo1->currentText());
    QImage page;
    int result;
    {
        // The block ends the wait cursor before a message can appear.
        core::WaitCursor hourglass;
        result = platform::AcquireImage(page);
    }
    // A result other than kScanGood leaves the image shown before in place.
    if (result == platform::kScanGood) {
        Lead1->setImage(page);
    } else {
        core::ShowMessage(QStringLiteral("Si è verificato un errore nell'acquisizione dell'immagine"),
                          core::kStyleExclamation, QString());
    }
    // The focus moves between scanning and storing, here to Command12 and after a stored page back
    // to Command13, so that a document can be worked through from the keyboard.
    Command12->setFocus();
}

void SCANN::Command12Click() {
    if (!Lead1->hasImage()) {
        core::Refuse(QStringLiteral("Non esiste l'immagine da registrare"), QString());
        return;
    }
    const QString folder = text1->text();
    const DocumentSide side = SideOf(fields_);
    const int number = static_cast<int>(text3->value());
    if (!CheckDocumentFields(folder, side, number)) return;
    if (!QFileInfo(folder).isDir()) {
        core::Refuse(QStringLiteral("Il percorso non esiste"), QString());
        return;
    }
    // One reading serves the extension and the writer, so that both work with the same format.
    const double format = core::store::SessionParameters().imageFormat;
    if (ImageExtension(format).isEmpty()) {
        core::Refuse(QStringLiteral("Il formato delle immagini non è stato scelto nei parametri"),
                     QString());
        return;
    }

    const int pageCount = Combo2->currentText().toInt();
    const int page = CurrentPage();
    // Page 2 of 3 ends in "-2.jpg" with format 1, and the sole page of a document in "-0.jpg".
    const QString name = DocumentImageBaseName(folder, side, number) +
                         PageElement(pageCount, page) + ImageExtension(format);
    // An answer other than yes keeps the scan, so the number or side can be corrected and the page
    // stored again.
    if (QFileInfo::exists(name)) {
        if (core::ShowMessage(QStringLiteral("Il file già esiste. Registrare lo stesso?"),
                              core::kStyleQuestionNoDefault, QString()) != core::kAnswerYes)
            return;
    }
    platform::DataWrite written;
    {
        core::WaitCursor hourglass;
        written = WriteImageFile(Lead1->image(), name, format);
    }
    if (core::RefuseUnwritable(written)) return;
    if (!written.written()) {
        core::Refuse(QStringLiteral("Si è verificato un errore nella scrittura del file"),
                     QString());
        return;
    }
    // The image is dropped after a successful write and not before, so a failed one can be
    // repeated without scanning again. Once cleared, a second press of Command12 is refused
    // instead of storing the page twice.
    Lead1->clear();

    // With a total of 3, pages 1 and 2 lead to the next page and page 3 finishes the document.
    if (pageCount == page) {
        if (requested_) {
            // The awaited document is ended with its last page stored, so that a later opening
            // from the menu does not start on it again.
            core::EndAwaitedDocumentImage();
            accept();
            return;
        }
        ShowPage(1);
        text3->clear();
        Combo2->setCurrentIndex(0);
        text3->setFocus();
    } else if (pageCount > page) {
        ShowPage(page + 1);
        Command13->setFocus();
    }
}

void SCANN::Command9Click() { Lead1->rotate(); }

// Cancelling does not call EndAwaitedDocumentImage, so pages still missing leave the document
// awaited.
void SCANN::Command1Click() { reject(); }

}  // namespace organiser
