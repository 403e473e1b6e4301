// The builders every window uses for its controls. Include this header (it brings
// core/windows/window_look.h along) and build a window like this:
//
//   SCHEDA::SCHEDA(QWidget* parent) : QDialog(parent) {
//       setObjectName(QStringLiteral("SCHEDA"));
//       setFixedSize(Px(6600), Px(2900));                      // the window, in twips
//       Label1 = MakeLabel(this, "Label1", "Descrizione:", 240, 240, 1400);
//       text1 = MakeTextField(this, "text1", 30, 1680, 200, 4200);
//       List1 = Place(new QListWidget(this), "List1", 240, 700, 6000, 1500);
//       List1->setFont(FieldFont());
//       for (int i = 1; i <= 3; ++i)                           // a control array
//           text2[i] = Place(new NumberEdit(this), ElementName("text2", i), 240, 900 + 400 * i,
//                            1500, 315);
//       const OkCancel buttons = MakeOkCancel(this, 1500, 3600, 2300);
//       command1 = buttons.ok;
//       Command2 = buttons.cancel;
//       formLoad();
//   }
//   void SCHEDA::formLoad() {
//       PlaceInUpperEighth(*this);
//       TakeBackground(*this);
//   }
//
// The rules the builders keep:
// - Every place and size is in twips, 15 to the pixel, rounded to the nearest pixel (Px).
//   Keep a window in twips throughout: mixing in pixel sizes breaks its proportions.
// - Where a window goes on the screen: CentreOnScreen or PlaceInUpperEighth (window_look.h),
//   at load.
// - Every control gets its member name as objectName: tests and the main window find controls
//   by it. Elements of a control array are named "<array>_<index>" (ElementName).
// - Text fields, lists of figures and amounts show in the fixed-width field font (FieldFont),
//   so that columns of figures line up.
// - A window takes the main window's background picture at load when the parameters ask for a
//   background style (TakeBackground, in window_look.h, with the tab colours of the style as an
//   option).
// - A long operation shows the hourglass for exactly one scope (WaitCursor).
#pragma once

#include <QFont>
#include <QString>

#include "core/wait_cursor.h"
#include "core/windows/window_look.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace core {

constexpr int kTwipsPerPixel = 15;

// Twips to pixels: 15 twips to the pixel, to the nearest pixel (7 twips down, 8 up). The one
// conversion of window geometry.
constexpr int Px(double twips) { return int(twips / kTwipsPerPixel + 0.5); }

// Twips to whole pixels rounded down. Only for the message window, whose layout is worked out
// in twips from the measured width of its text and whose pixel sizes are fixed that way; every
// other window uses Px.
constexpr int PxDown(int twips) { return twips / kTwipsPerPixel; }

// The control, named `name` (its member name), placed at left/top with width/height, all in
// twips. Answers the control, so that it builds and places in one expression:
//   Frame1 = Place(new QGroupBox(this), "Frame1", 240, 120, 3000, 900);
template <class T>
T* Place(T* control, const QString& name, int left, int top, int width, int height) {
    control->setObjectName(name);
    control->setGeometry(Px(left), Px(top), Px(width), Px(height));
    return control;
}

// The name of element `index` of the control array `name`: ElementName("text1", 3) is "text1_3".
inline QString ElementName(const char* name, int index) {
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

// The fixed-width face of text fields, lists and figures: Courier New 10, another fixed-width
// face where Courier New is missing.
QFont FieldFont();

// The builders of the common controls; parent, member name, text, then the place in twips.
// Labels are plain text: what they show is never read as markup.
// The defaults are the standard heights of a caption (285), a text field (315) and a button
// (1455 × 375).
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, int left, int top,
                  int width, int height = 285);
// A single-line text field (platform/text_field.h: control characters stand as blanks) in
// the field font holding at most maxLength characters.
QLineEdit* MakeTextField(QWidget* parent, const QString& name, int maxLength, int left, int top,
                         int width, int height = 315);
QRadioButton* MakeOption(QWidget* parent, const QString& name, const QString& text, int left,
                         int top, int width, int height = 285);
QCheckBox* MakeCheck(QWidget* parent, const QString& name, const QString& text, int left, int top,
                     int width, int height = 285);
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& text, int left,
                        int top, int width = 1455, int height = 375);

// A control that only takes the focus (by Tab) and is never seen: it paints nothing, so that a
// field's leave check can run while the window's other controls are still disabled.
QPushButton* MakeFocusStop(QWidget* parent, const QString& name, int left, int top, int width,
                           int height);

// A window's "&Annulla": Enter on it when focused presses it (never the window's own Enter, the
// confirm), and a click on it takes no focus, so that the field being typed in is not left
// and its leave check does not run when the window is cancelled. Tab still reaches it. It is
// the window's cancel button (window_input.h: Esc leaves a window that has one open).
QPushButton* MakeCancelButton(QWidget* parent, const QString& name, int left, int top,
                              int width = 1455, int height = 375);

// "OK" (named command1) at okLeft and "&Annulla" (named cancelName, MakeCancelButton) at
// cancelLeft, both at top and of the same size. Neither becomes the default button: a window
// that wants Enter to press OK says so (buttons.ok->setDefault(true)).
struct OkCancel {
    QPushButton* ok;
    QPushButton* cancel;
};
OkCancel MakeOkCancel(QWidget* parent, int okLeft, int cancelLeft, int top,
                      const QString& cancelName = QStringLiteral("Command2"), int width = 1455,
                      int height = 375);

}  // namespace core
