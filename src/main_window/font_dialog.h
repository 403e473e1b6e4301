// CommonDialog1, the font dialog of the notes editor: font name, size, bold, italic,
// strikethrough, underline and colour. One set of values lives for the whole run, so the
// dialog opens with what it had at its last use.
#pragma once

#include <QColor>
#include <QDialog>
#include <QString>
#include <QTextCharFormat>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;

namespace main_window {

struct FontChoice {
    QString name = QStringLiteral("Arial");
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool strikethrough = false;
    bool underline = false;
    QColor colour = Qt::black;
};

// The values the dialog keeps between uses.
FontChoice& CommonDialog1();

// The character format that applies the choice to rich text (family, size, weight, italic,
// strikethrough, underline, colour).
QTextCharFormat CharFormatOf(const FontChoice& choice);

class FontDialog : public QDialog {
    Q_OBJECT
public:
    explicit FontDialog(const FontChoice& choice, QWidget* parent = nullptr);
    FontChoice choice() const;

    QComboBox* fontName = nullptr;
    QDoubleSpinBox* fontSize = nullptr;
    QCheckBox* fontBold = nullptr;
    QCheckBox* fontItalic = nullptr;
    QCheckBox* fontStrikethrough = nullptr;
    QCheckBox* fontUnderline = nullptr;
    QComboBox* fontColour = nullptr;
};

}  // namespace main_window
