/*
 * Builds the controls of the windows through one template that names each control and places it
 * from twips. Qt's parent owns the control it is given, so callers keep the returned pointer only
 * to use it.
 */
#include "accounts/widgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "accounts/window_look.h"

namespace {
// Returns the pointer in its own type, so each builder can create, place and return its control
// without a cast.
template <class W>
W* Place(W* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QString::fromLatin1(name));
    // Positions and sizes are rounded one by one to the nearest pixel: 1455 twips give 97, 100
    // twips give 7.
    widget->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                        TwipsToPixels(height));
    return widget;
}
}  // namespace

QFont CourierNew() { return QFont(QStringLiteral("Courier New"), 10); }

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                  int width, int height) {
    return Place(new QLabel(text, parent), name, left, top, width, height);
}

QLineEdit* MakeTextField(QWidget* parent, const char* name, int maxLength, int left, int top,
                         int width, int height) {
    auto* field = Place(new QLineEdit(parent), name, left, top, width, height);
    field->setFont(CourierNew());
    // The limit also cuts longer text that the program sets, not only what is typed.
    field->setMaxLength(maxLength);
    return field;
}

QRadioButton* MakeOption(QWidget* parent, const char* name, const QString& text, int left, int top,
                         int width, int height) {
    return Place(new QRadioButton(text, parent), name, left, top, width, height);
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& text, int left, int top,
                     int width, int height) {
    return Place(new QCheckBox(text, parent), name, left, top, width, height);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, int left, int top,
                        int width, int height) {
    return Place(new QPushButton(text, parent), name, left, top, width, height);
}
