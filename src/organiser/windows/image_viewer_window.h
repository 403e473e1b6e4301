// SCANN1 "Immagine": finds the stored pages of a registered document by its side and number
// (image_files.h), shows them one at a time with zoom and rotation, opens any image file, and
// prints the picture of the file shown. When it opens while a registration's image request
// is pending (core/windows/document_image.h) it shows that document and clears the request.
#pragma once

#include <QImage>
#include <QWidget>

#include "organiser/windows/image_window_parts.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace core {
class SpinButton;
}
namespace platform {
class NumberEdit;
class PrintControl;
}  // namespace platform

namespace organiser {

class ImageView;

class SCANN1 : public QWidget {
    Q_OBJECT
public:
    explicit SCANN1(QWidget* parent = nullptr);

    QLineEdit* text1;        // the image folder
    QPushButton* command11;  // "Sfoglia"
    QRadioButton* Option1;   // "Acquisto"
    QRadioButton* Option2;   // "Vendita"
    platform::NumberEdit* text3;  // the document's number
    platform::NumberEdit* text2;  // the register digit, hidden, 0
    QPushButton* Command2;   // "OK"
    ImageView* Lead1;        // the page shown
    QLabel* Label4;          // "Pagina"
    core::SpinButton* Spin2; // the page
    QLabel* Label1;          // page "/" pages
    QLabel* Label7;          // "Zoom"
    core::SpinButton* CSSpin1;
    QLabel* Label8;          // the zoom
    QPushButton* Command9;   // "Ruota"
    QPushButton* Command3;   // "Ap&ri"
    QPushButton* Command4;   // "S&tampa"
    QPushButton* Command1;   // "&Annulla"
    platform::PrintControl* VSPrinter1;  // hidden, for "S&tampa"

    // The print copy: the picture of the file shown, as read (before rotation and zoom).
    const QImage& Image1() const { return printCopy_; }
    int pageCount() const { return pageCount_; }

    void Command2Click();
    void Spin2Change();
    void Command3Click();
    void Command4Click();
    void Command9Click();
    void Command1Click();

    // Finds the document named by the fields and shows its first page.
    void LoadDocumentImage();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void formLoad();
    // Reads the file into the picture box and the print copy; false, with both cleared, when
    // it cannot be read.
    bool ShowFile(const QString& path);

    DocumentFields fields_;
    QImage printCopy_;
    int pageCount_ = 0;
    bool pageSpinActive_ = false;
    bool placed_ = false;
    // The document the last LoadDocumentImage found: its base name and extension.
    QString foundBase_;
    QString foundExtension_;
};

}  // namespace organiser
