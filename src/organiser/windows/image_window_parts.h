// The parts the acquisition (SCANN) and the viewer (SCANN1) share: the document's folder,
// side and number fields with their checks, and the zoom spin of the picture box.
#pragma once

#include <QString>

#include "organiser/windows/image_files.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace core {
class SpinButton;
}
namespace platform {
class NumberEdit;
}

namespace organiser {

class ImageView;

// "Percorso" with the folder field text1 and "Sfoglia" (command11), the options "Acquisto"
// (Option1, selected) and "Vendita" (Option2), "Numero:" with text3 (0 to 99999, empty) and
// the hidden register digit text2 (0), placed in a column from (left, top), in twips.
struct DocumentFields {
    QLabel* folderLabel;
    QLineEdit* text1;
    QPushButton* command11;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QLabel* numberLabel;
    platform::NumberEdit* text3;
    platform::NumberEdit* text2;
};
DocumentFields MakeDocumentFields(QWidget* window, int left, int top);

// The side the options name.
DocumentSide SideOf(const DocumentFields& fields);
// Selects the option of a request's document kind (1 purchase, 2 sales; others: no change).
void SelectSide(const DocumentFields& fields, int kind);

// "Sfoglia": the directory picker SCANN2, modal; the folder field takes its answer (empty
// when it was cancelled).
void ChooseFolder(QLineEdit* folderField);

// The checks of the folder and the number, in order; the first that fails is refused (beep,
// its message, empty title) and the answer is false.
bool CheckDocumentFields(const QString& folder, DocumentSide side, int number);

// "Zoom" (Label7), the spin CSSpin1 and the zoom shown in Label8 ("100"); each arrow moves the
// picture box's zoom by 10.
struct ZoomSpin {
    QLabel* Label7;
    core::SpinButton* CSSpin1;
    QLabel* Label8;
};
ZoomSpin MakeZoomSpin(QWidget* window, ImageView* view, int left, int top);

}  // namespace organiser
