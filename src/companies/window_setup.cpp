/*
 * Places windows, gives them their background and builds their labels, fields and buttons with
 * shared sizes. Both placing functions set the position first and then go through TakeBackground,
 * where the parameters decide about the picture. Every widget made here is owned by the parent
 * passed in, so callers don't delete it.
 */
#include "companies/window_setup.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/archives.h"
#include "core/window_look.h"

namespace companies {
namespace {

void TakeBackground(QWidget& window) {
    if (gParametersReadBuffer.backgroundStyle > 0) TakeMainWindowPicture(window);
}

}  // namespace

void PlaceCentred(QWidget& window) {
    CentreOnScreen(window);
    TakeBackground(window);
}

void PlaceHigh(QWidget& window) {
    PlaceInUpperEighth(window);
    TakeBackground(window);
}

QFont FieldFont() {
    QFont font(QStringLiteral("Courier New"), 10);
    // Where Courier New is not installed, the hint steers Qt to another fixed-width face.
    font.setStyleHint(QFont::Monospace);
    return font;
}

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int width) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(x, y, width, 20);
    return label;
}

QLineEdit* AddField(QWidget* parent, const char* name, int maxLength, int x, int y, int width) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setMaxLength(maxLength);
    field->setFont(FieldFont());
    field->setGeometry(x, y, width, 24);
    return field;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(x, y, 100, 30);
    return button;
}

OkCancel AddOkCancel(QWidget* parent, int x, int y, const char* cancelName) {
    // The second button starts 110 to the right: AddButton's width of 100 and a gap of 10.
    OkCancel buttons{AddButton(parent, "command1", QStringLiteral("OK"), x, y),
                     AddButton(parent, cancelName, QStringLiteral("&Annulla"), x + 110, y)};
    buttons.ok->setDefault(true);
    return buttons;
}

// Qt stacks override cursors, so nested objects are fine: the earlier pointer returns when the
// outermost ends.
WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace companies
