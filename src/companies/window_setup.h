// What the windows of the company and year functions share when they load: their place on
// the screen with the main window's background picture, the face of their text fields, and
// the hourglass of long operations.
#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace companies {

// Centred both ways (the windows that act on whole archives) or in the upper eighth (the
// other function windows); the main window's picture as background when the parameters
// have a background style.
void PlaceCentred(QWidget& window);
void PlaceHigh(QWidget& window);

// The fixed-width face of the masked fields.
QFont FieldFont();

// A caption at (x, y), named as the window's control.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int width);
// A text field of at most maxLength characters in the fields' face.
QLineEdit* AddField(QWidget* parent, const char* name, int maxLength, int x, int y, int width);
// A button of the standard size.
QPushButton* AddButton(QWidget* parent, const char* name, const QString& text, int x, int y);

// "OK" (command1, the default) and "&Annulla" (named cancelName) side by side from (x, y).
struct OkCancel {
    QPushButton* ok;
    QPushButton* cancel;
};
OkCancel AddOkCancel(QWidget* parent, int x, int y, const char* cancelName = "Command2");

// The hourglass pointer for the life of the object.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace companies
