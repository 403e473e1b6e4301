// Builders of the controls of the VAT windows: each control gets its name as objectName and
// its place in twips (15 twips to the pixel).
#pragma once

#include <QString>
#include <QWidget>

namespace vatcodes {

constexpr int Px(int twips) { return twips / 15; }

// A control of type T named `name`, placed at left/top with width/height in twips.
template <class T>
T* Place(T* control, const QString& name, int left, int top, int width, int height) {
    control->setObjectName(name);
    control->setGeometry(Px(left), Px(top), Px(width), Px(height));
    return control;
}

// The name of element i of a control array: "text1_3".
inline QString ElementName(const char* name, int index) {
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

// The look every VAT window takes at load: the main window's background picture when the
// parameters ask for one.
void TakeBackground(QWidget& window);

// The font of the amount fields.
QFont AmountFieldFont();

}  // namespace vatcodes
