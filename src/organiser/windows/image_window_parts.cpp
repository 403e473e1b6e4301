/*
 * Builds the controls that both image windows place in their own layout, and holds the rules that
 * go with them. The Make functions create the widgets on the window given and return plain structs
 * of pointers, which the window copies into its members. The other functions take those structs or
 * bare values, so they hold no state of their own. Folder choice and zoom are connected here and
 * need no slot in the window.
 */
#include "organiser/windows/image_window_parts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/runtime.h"
#include "core/windows/directory_picker.h"
#include "core/windows/message_window.h"
#include "core/windows/spin_button.h"
#include "core/windows/window_controls.h"
#include "organiser/windows/image_view.h"
#include "platform/number_edit.h"

namespace organiser {

namespace {

// With no decimals, no sign and a maximum of at most 99999, the value converts to int without loss
// and fits the five digits of the file name.
platform::NumberEdit* MakeWholeNumber(QWidget* window, const char* name, double maximum,
                                      int left, int top, int width) {
    auto* field = core::Place(new platform::NumberEdit(window), name, left, top, width, 315);
    field->setDecimals(0);
    field->setMaximum(maximum);
    field->setNegativeAllowed(false);
    field->setFont(core::FieldFont());
    return field;
}

void ShowZoom(QLabel* label, const ImageView* view) {
    label->setText(QString::number(view->zoom()));
}

}  // namespace

DocumentFields MakeDocumentFields(QWidget* window, int left, int top) {
    DocumentFields f;
    f.folderLabel = core::MakeLabel(window, "LabelPercorso", "Percorso", left, top, 3000);
    f.text1 = core::MakeTextField(window, "text1", 255, left, top + 285, 3000);
    f.command11 = core::MakeButton(window, "command11", "Sfoglia", left, top + 680);
    f.Option1 = core::MakeOption(window, "Option1", "Acquisto", left, top + 1200, 1400);
    f.Option2 = core::MakeOption(window, "Option2", "Vendita", left + 1500, top + 1200, 1400);
    f.Option1->setChecked(true);
    f.numberLabel = core::MakeLabel(window, "LabelNumero", "Numero:", left, top + 1680, 900);
    f.text3 = MakeWholeNumber(window, "text3", 99999, left + 950, top + 1650, 1300);
    f.text2 = MakeWholeNumber(window, "text2", 9, left + 2350, top + 1650, 300);
    f.text2->setValue(0);
    f.text2->hide();
    // The lambda captures the field pointer by value because f is a local that ends with this
    // function. With the window as context, the connection ends when the window does.
    QObject::connect(f.command11, &QPushButton::clicked, window,
                     [field = f.text1] { ChooseFolder(field); });
    return f;
}

// Reads Option2 alone, so anything but a checked "Vendita" counts as a purchase.
DocumentSide SideOf(const DocumentFields& fields) {
    return fields.Option2->isChecked() ? DocumentSide::Sales : DocumentSide::Purchase;
}

void SelectSide(const DocumentFields& fields, int kind) {
    if (kind == 1) fields.Option1->setChecked(true);
    if (kind == 2) fields.Option2->setChecked(true);
}

void ChooseFolder(QLineEdit* folderField) {
    // The field changes only when the picker returns a value; with none, its text stays.
    if (const auto folder = core::PickDirectory(folderField->window())) folderField->setText(*folder);
}

// A number of 0 is refused for both sides; the side only chooses whether the message speaks of an
// invoice or of a protocol. One message at most is shown for each call.
bool CheckDocumentFields(const QString& folder, DocumentSide side, int number) {
    if (folder.isEmpty()) {
        core::Refuse(QStringLiteral("Non è stato indicato il percorso"), QString());
        return false;
    }
    if (side == DocumentSide::Sales && number == 0) {
        core::Refuse(QStringLiteral("Non è stato inserito il numero della fattura"), QString());
        return false;
    }
    if (side == DocumentSide::Purchase && number == 0) {
        core::Refuse(QStringLiteral("Non è stato inserito il numero del protocollo"), QString());
        return false;
    }
    return true;
}

// The label starts at "100" to match the zoom a new ImageView has, so the view passed in should
// not have been zoomed before.
ZoomSpin MakeZoomSpin(QWidget* window, ImageView* view, int left, int top) {
    ZoomSpin z;
    z.Label7 = core::MakeLabel(window, "Label7", "Zoom", left, top, 700);
    z.CSSpin1 = core::Place(new core::SpinButton(window), "CSSpin1", left + 750, top - 30, 600, 315);
    z.Label8 = core::MakeLabel(window, "Label8", "100", left + 1450, top, 600);
    QObject::connect(z.CSSpin1, &core::SpinButton::spinUp, window, [view, label = z.Label8] {
        // setZoom limits the value, so the label is read back from the view instead of counted
        // here: at 400 the up arrow asks for 410 and the label stays at 400.
        view->setZoom(view->zoom() + 10);
        ShowZoom(label, view);
    });
    QObject::connect(z.CSSpin1, &core::SpinButton::spinDown, window, [view, label = z.Label8] {
        view->setZoom(view->zoom() - 10);
        ShowZoom(label, view);
    });
    return z;
}

}  // namespace organiser
