/*
 * Shows a FontChoice in a dialog and reads the edited one back. The constructor fills the controls
 * from the choice it is given, and choice() builds a new one from their present state. The dialog
 * does not touch the values kept by CommonDialog1(): the caller passes them in and stores the
 * result after an accepted run. CharFormatOf then turns a choice into a format for rich text.
 */
#include "main_window/font_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPainter>
#include <QPushButton>

#include "platform/drop_down_list.h"
#include "platform/printers.h"

namespace main_window {

// Returned by reference, so assigning to it changes what later callers see; until then it holds
// the defaults of FontChoice.
FontChoice& CommonDialog1() {
    static FontChoice choice;
    return choice;
}

// Sets each property even when it is off: merged into bold text, a choice without bold makes it
// normal again, where an unset property would leave it bold.
QTextCharFormat CharFormatOf(const FontChoice& choice) {
    QTextCharFormat format;
    format.setFontFamilies({choice.name});
    format.setFontPointSize(choice.size);
    format.setFontWeight(choice.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(choice.italic);
    format.setFontStrikeOut(choice.strikethrough);
    format.setFontUnderline(choice.underline);
    format.setForeground(choice.colour);
    return format;
}

namespace {

struct NamedColour {
    const char* name;
    QColor colour;
};

// The names are UTF-8 ("Foglia di tè") and must be read with fromUtf8. The order here is the order
// in the list.
const std::vector<NamedColour>& Colours() {
    static const std::vector<NamedColour> colours = {
        {"Nero", QColor(0, 0, 0)},          {"Marrone", QColor(128, 0, 0)},
        {"Verde", QColor(0, 128, 0)},       {"Verde oliva", QColor(128, 128, 0)},
        {"Blu marino", QColor(0, 0, 128)},  {"Viola", QColor(128, 0, 128)},
        {"Foglia di tè", QColor(0, 128, 128)}, {"Grigio", QColor(128, 128, 128)},
        {"Argento", QColor(192, 192, 192)}, {"Rosso", QColor(255, 0, 0)},
        {"Verde limone", QColor(0, 255, 0)}, {"Giallo", QColor(255, 255, 0)},
        {"Blu", QColor(0, 0, 255)},         {"Fucsia", QColor(255, 0, 255)},
        {"Azzurro", QColor(0, 255, 255)},   {"Bianco", QColor(255, 255, 255)},
    };
    return colours;
}

QIcon Swatch(const QColor& colour) {
    QPixmap swatch(16, 12);
    swatch.fill(colour);
    // With its one-pixel pen the rectangle covers columns 0 to 15 and rows 0 to 11, just inside
    // the 16 by 12 pixmap; the outline keeps "Bianco" visible on a white list. The temporary
    // painter ends with this statement, before the pixmap is used for the icon.
    QPainter(&swatch).drawRect(0, 0, 15, 11);
    return QIcon(swatch);
}

}  // namespace

FontDialog::FontDialog(const FontChoice& choice, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CommonDialog1"));
    setWindowTitle(QStringLiteral("Carattere"));
    auto* form = new QFormLayout(this);

    // The fonts a print can use, as the parameters' print font lists them; a name kept from
    // elsewhere that the machine lacks stays chosen, at the end of the list.
    fontName = new platform::DropDownList(this);
    fontName->setObjectName(QStringLiteral("fontName"));
    fontName->addItems(platform::PrinterFontFamilies());
    // MatchFixedString ignores case: "arial" finds "Arial", and choice() then returns the spelling
    // of the list. An empty name is not added below, and its index of -1 selects nothing.
    int named = fontName->findText(choice.name, Qt::MatchFixedString);
    if (named < 0 && !choice.name.isEmpty()) {
        fontName->addItem(choice.name);
        named = fontName->count() - 1;
    }
    fontName->setCurrentIndex(named);
    form->addRow(QStringLiteral("Carattere:"), fontName);

    fontSize = new QDoubleSpinBox(this);
    fontSize->setObjectName(QStringLiteral("fontSize"));
    // The range must be set before the value: the spin box starts with a maximum of 99.99 and
    // would cut a size of 120. One decimal is kept, so 10.26 becomes 10.3.
    fontSize->setRange(1, 1638);
    fontSize->setDecimals(1);
    fontSize->setValue(choice.size);
    form->addRow(QStringLiteral("Dimensione:"), fontSize);

    // Takes the member pointer by reference, so each call both creates the box and sets the member
    // that choice() reads. The order of the calls is the order of the rows.
    auto addCheck = [&](QCheckBox*& box, const char* name, const QString& caption, bool on) {
        box = new QCheckBox(caption, this);
        box->setObjectName(QString::fromLatin1(name));
        box->setChecked(on);
        form->addRow(QString(), box);
    };
    addCheck(fontBold, "fontBold", QStringLiteral("Grassetto"), choice.bold);
    addCheck(fontItalic, "fontItalic", QStringLiteral("Corsivo"), choice.italic);
    addCheck(fontStrikethrough, "fontStrikethrough", QStringLiteral("Barrato"),
             choice.strikethrough);
    addCheck(fontUnderline, "fontUnderline", QStringLiteral("Sottolineato"), choice.underline);

    fontColour = new platform::DropDownList(this);
    fontColour->setObjectName(QStringLiteral("fontColour"));
    for (const NamedColour& c : Colours())
        fontColour->addItem(Swatch(c.colour), QString::fromUtf8(c.name), c.colour);
    // Searches by the stored colour, not by name: QColor(255, 0, 0) selects "Rosso", while
    // QColor(10, 20, 30) is not found and gets a row of its own, so that accepting the dialog
    // unchanged returns the same colour.
    int at = fontColour->findData(choice.colour);
    if (at < 0) {
        fontColour->addItem(Swatch(choice.colour), QStringLiteral("Personalizzato"),
                            choice.colour);
        at = fontColour->count() - 1;
    }
    fontColour->setCurrentIndex(at);
    form->addRow(QStringLiteral("Colore:"), fontColour);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

// Reads the controls whether the dialog was accepted or cancelled, so the caller must check the
// result of the run first.
FontChoice FontDialog::choice() const {
    FontChoice c;
    c.name = fontName->currentText();
    c.size = fontSize->value();
    c.bold = fontBold->isChecked();
    c.italic = fontItalic->isChecked();
    c.strikethrough = fontStrikethrough->isChecked();
    c.underline = fontUnderline->isChecked();
    // The colour comes from the item's data, since a caption such as "Personalizzato" does not
    // tell which colour it is.
    c.colour = fontColour->currentData().value<QColor>();
    return c;
}

}  // namespace main_window
