// SCANN "Acquisizione immagine": acquires the pages of a registered purchase or sales
// document from a scanner, one at a time, and stores each as an image file named after the
// document (image_files.h). Modal. Opened by OfferDocumentImage after a registration with the
// document offered, or from the menu with the awaited one if any (core/windows/document_image.h):
// it presets that document and closes itself once the document's last page is stored.
#pragma once

#include <QDialog>
#include <optional>

#include "core/windows/document_image.h"

#include "organiser/windows/image_window_parts.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace core {
class SpinButton;
}
namespace platform {
class NumberEdit;
}

namespace organiser {

class ImageView;

class SCANN : public QDialog {
    Q_OBJECT
public:
    // `document`: the document whose image is requested; none for a free acquisition.
    explicit SCANN(std::optional<core::DocumentImage> document = core::AwaitedDocumentImage(),
                   QWidget* parent = nullptr);

    QComboBox* Combo1;       // the scanner sources ("Twain device")
    QComboBox* Combo2;       // page count "1" to "99"
    ImageView* Lead1;        // the page acquired
    QLabel* Label7;          // "Zoom"
    core::SpinButton* CSSpin1;
    QLabel* Label8;          // the zoom
    QLineEdit* text1;        // the image folder
    QPushButton* command11;  // "Sfoglia"
    QRadioButton* Option1;   // "Acquisto"
    QRadioButton* Option2;   // "Vendita"
    platform::NumberEdit* text3;   // the document's number
    platform::NumberEdit* text2;   // the register digit, hidden, 0
    platform::NumberEdit* text50;  // the current page, hidden
    QLabel* Label4;          // "Pagina" and the current page
    QPushButton* Command13;  // "Acq&uisisce"
    QPushButton* Command12;  // "&Registra"
    QPushButton* Command9;   // "Ruota"
    QPushButton* Command1;   // "&Annulla"

    void Command13Click();
    void Command12Click();
    void Command9Click();
    void Command1Click();

private:
    void formLoad();
    int CurrentPage() const;
    void ShowPage(int page);

    DocumentFields fields_;
    std::optional<core::DocumentImage> requested_;
};

}  // namespace organiser
