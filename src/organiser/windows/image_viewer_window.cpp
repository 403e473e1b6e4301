/*
 * Finds a document's pages by testing which file names exist, then shows them one at a time.
 * LoadDocumentImage turns the fields into a base name, counts the pages and keeps base and
 * extension in foundBase_ and foundExtension_; from then on the page spin builds its paths from
 * these, not from the fields, which may have been edited since. Files reach the screen through
 * ShowFile, which sets the picture box and the print copy together. Turning and zooming act on the
 * box alone.
 */
#include "organiser/windows/image_viewer_window.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

#include "core/windows/document_image.h"
#include "core/windows/edit_popup.h"
#include "core/windows/message_window.h"
#include "core/windows/print_preview_window.h"
#include "core/windows/report_printer.h"
#include "core/windows/spin_button.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_runtime.h"
#include "organiser/windows/image_files.h"
#include "organiser/windows/image_view.h"
#include "platform/number_edit.h"
#include "platform/print_control.h"

namespace organiser {

namespace {

// Where "S&tampa" draws the picture, twips from the paper's top left.
constexpr int kPictureLeft = 50;
// 50 twips are 2.5 points, a little under a millimetre.
constexpr int kPictureTop = 50;

}  // namespace

SCANN1::SCANN1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SCANN1"));
    setWindowTitle(QStringLiteral("Immagine"));
    setFixedSize(core::Px(10200), core::Px(7000));

    // The members assigned below point to the same widgets as fields_, which is kept whole for the
    // shared helpers SideOf and SelectSide.
    fields_ = MakeDocumentFields(this, 120, 120);
    text1 = fields_.text1;
    command11 = fields_.command11;
    Option1 = fields_.Option1;
    Option2 = fields_.Option2;
    text3 = fields_.text3;
    text2 = fields_.text2;
    Command2 = core::MakeButton(this, "Command2", "OK", 120, 2300);

    Lead1 = core::Place(new ImageView(this), "Lead1", 3400, 120, 6680, 6760);
    Label4 = core::MakeLabel(this, "Label4", "Pagina", 120, 3000, 800);
    Spin2 = core::Place(new core::SpinButton(this), "Spin2", 870, 2970, 600, 315);
    // One page until a document is found, so the arrows have nowhere to go.
    Spin2->setRange(1, 1);
    Label1 = core::MakeLabel(this, "Label1", "1/1", 1570, 3000, 1000);
    const ZoomSpin zoom = MakeZoomSpin(this, Lead1, 120, 3500);
    Label7 = zoom.Label7;
    CSSpin1 = zoom.CSSpin1;
    Label8 = zoom.Label8;

    Command9 = core::MakeButton(this, "Command9", "Ruota", 120, 4200);
    Command3 = core::MakeButton(this, "Command3", "Ap&ri", 1665, 4200);
    Command4 = core::MakeButton(this, "Command4", "S&tampa", 120, 4700);
    Command1 = core::MakeCancelButton(this, "Command1", 1665, 4700);
    VSPrinter1 = core::Place(new platform::PrintControl(this), "VSPrinter1", 0, 0, 150, 150);
    VSPrinter1->hide();

    connect(Command2, &QPushButton::clicked, this, &SCANN1::Command2Click);
    connect(Spin2, &core::SpinButton::valueChanged, this, &SCANN1::Spin2Change);
    connect(Command3, &QPushButton::clicked, this, &SCANN1::Command3Click);
    connect(Command4, &QPushButton::clicked, this, &SCANN1::Command4Click);
    connect(Command9, &QPushButton::clicked, this, &SCANN1::Command9Click);
    connect(Command1, &QPushButton::clicked, this, &SCANN1::Command1Click);
    core::InstallEditPopups(this);
    // Last, because a pending request loads its document at once and that needs the widgets above
    // to exist.
    formLoad();
}

void SCANN1::formLoad() {
    core::TakeBackground(*this);
    text1->setText(ImageFolder());
    pageSpinActive_ = true;
    if (const std::optional<core::DocumentImage> awaited = core::AwaitedDocumentImage()) {
        // Ended before the load, so the request is gone even when its files are not found; kind
        // and number come from the local copy.
        core::EndAwaitedDocumentImage();
        SelectSide(fields_, awaited->kind);
        text3->setValue(awaited->number);
        LoadDocumentImage();
    }
}

// The window stands in the top-left corner of the main window's area.
void SCANN1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window can be shown more than once; only the first time places it, so a later show keeps
    // the position the user gave it.
    if (placed_) return;
    placed_ = true;
    // Inside an MDI area the parent is the frame, and it is the frame that must move. A window
    // with no parent moves itself; under any other parent it stays where it is.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->move(core::Px(1), core::Px(1));
    else if (!parentWidget())
        move(core::Px(1), core::Px(1));
}

bool SCANN1::ShowFile(const QString& path) {
    QImage image;
    ReadImageFile(path, image);  // null when it cannot be read: the box is cleared
    Lead1->setImage(image);
    // QImage shares its pixels until one copy changes, so this costs no second picture. Turning
    // gives the box a new image and leaves this one as read.
    printCopy_ = image;
    return !image.isNull();
}

// A file with page element "0" means a one-page document and wins over numbered files. Otherwise
// pages are counted from 1 up to the first gap: with files 1, 2 and 4 the count is 2, and page 4
// is not reached. With no gap the count stays at kMaxImagePages.
void SCANN1::LoadDocumentImage() {
    core::WaitCursor hourglass;
    Lead1->clear();
    printCopy_ = QImage();
    const QString base =
        DocumentImageBaseName(text1->text(), SideOf(fields_), static_cast<int>(text3->value()));
    const QString extension = ImageExtension();
    const auto page = [&](int n) { return base + QString::number(n) + extension; };

    int count = 0;
    if (QFileInfo::exists(page(0))) {
        count = 1;
    } else if (QFileInfo::exists(page(1))) {
        count = kMaxImagePages;
        for (int n = 2; n <= kMaxImagePages; ++n) {
            if (!QFileInfo::exists(page(n))) {
                count = n - 1;
                break;
            }
        }
    } else {
        // The wait cursor ends before the message, which waits for the user.
        hourglass.End();
        core::Refuse(QStringLiteral("Il file non risulta registrato. Verificare il percorso."),
                     QString());
        return;
    }

    foundBase_ = base;
    foundExtension_ = extension;
    pageCount_ = count;
    // Changing the range or the value can emit valueChanged. With the flag off Spin2Change ignores
    // it, so the first page is read once, below, and only after the range, value and label agree.
    pageSpinActive_ = false;
    Spin2->setRange(1, count);
    Spin2->setValue(1);
    Label1->setText(QStringLiteral("1/") + QString::number(count));
    pageSpinActive_ = true;
    // A count of 1 has two origins, a file "0" or a file "1" with no "2" after it, so the name is
    // tested again.
    const bool shown = ShowFile(count == 1 && QFileInfo::exists(page(0)) ? page(0) : page(1));
    hourglass.End();
    if (!shown) core::Refuse(QStringLiteral("Impossibile leggere il file"), QString());
}

void SCANN1::Command2Click() {
    if (!CheckDocumentFields(text1->text(), SideOf(fields_), static_cast<int>(text3->value())))
        return;
    LoadDocumentImage();
}

void SCANN1::Spin2Change() {
    // Until a document has been found there is no base name to build a page path from.
    if (!pageSpinActive_ || foundBase_.isEmpty()) return;
    const int page = Spin2->value();
    Label1->setText(QString::number(page) + QLatin1Char('/') + QString::number(Spin2->maximum()));
    bool shown;
    {
        // The inner block ends the wait cursor before a message can appear.
        core::WaitCursor hourglass;
        shown = ShowFile(foundBase_ + QString::number(page) + foundExtension_);
    }
    if (!shown) core::Refuse(QStringLiteral("Impossibile leggere il file"), QString());
}

// Shows the chosen file without touching the page count, the spin or foundBase_: the next page
// change returns to the document last found.
void SCANN1::Command3Click() {
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const QString extension = ImageExtension();
    // A format other than 1, 2 or 3 has no extension, and the dialog then keeps its own default
    // filter.
    if (!extension.isEmpty())
        dialog.setNameFilters({QLatin1Char('*') + extension, QStringLiteral("*.*")});
    dialog.setDirectory(text1->text());
    if (core::runtime::ShowModal(dialog) != QDialog::Accepted) return;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return;
    core::WaitCursor hourglass;
    ShowFile(chosen.front());
}

void SCANN1::Command4Click() {
    // Nothing is printed before a file has been read, or after a failed read has cleared both
    // pictures.
    if (!Lead1->hasImage() || printCopy_.isNull()) return;
    const core::ReportWatch watch;
    VSPrinter1->SetPreview(false);
    VSPrinter1->SetJobTitle(core::PrintJobTitle());
    VSPrinter1->StartDoc();
    VSPrinter1->DrawPicture(printCopy_, kPictureLeft, kPictureTop);
    core::EndPrint(watch, *VSPrinter1);
}

void SCANN1::Command9Click() { Lead1->rotate(); }

void SCANN1::Command1Click() { close(); }

}  // namespace organiser
