// PARNOTE1 "Parametri Notebook" and PARNOTE2 "Parametri Notecards": one window for the two
// styles of notes (the table below gives what differs). Each row is a tab's caption, colour
// swatch with its "..." button and caption colour "Bianco"/"Nero"; the notebook also has
// the cover colour. "OK" stores the style's entries (SaveNotesLook) and gives the new look to
// the notes window of that style when it is open.
#pragma once

#include <QDialog>
#include <vector>

#include "organiser/notes_pages.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace organiser {

class NotesParametersWindow : public QDialog {
    Q_OBJECT
public:
    NotesParametersWindow(NotesStyle style, QWidget* parent = nullptr);

    struct Row {
        QLineEdit* text;
        QLabel* colour;        // the swatch
        QPushButton* choose;   // "..."
        QRadioButton* white;   // "Bianco"
        QRadioButton* black;   // "Nero"
    };
    std::vector<Row> rows;     // rows[0] is row 1
    QLabel* Label22 = nullptr;        // the cover swatch (notebook)
    QPushButton* command8 = nullptr;  // its "..."
    QPushButton* command5;            // "OK"
    QPushButton* Command6;            // "&Annulla"

    NotesStyle style() const { return style_; }
    static QColor SwatchColour(const QLabel* swatch);
    static void SetSwatchColour(QLabel* swatch, const QColor& colour);
    void ChooseSwatchColour(QLabel* swatch);
    void SaveNotesParameters();

private:
    void formLoad();

    NotesStyle style_;
};

class PARNOTE1 : public NotesParametersWindow {
    Q_OBJECT
public:
    explicit PARNOTE1(QWidget* parent = nullptr)
        : NotesParametersWindow(NotesStyle::Notebook, parent) {}
};

class PARNOTE2 : public NotesParametersWindow {
    Q_OBJECT
public:
    explicit PARNOTE2(QWidget* parent = nullptr)
        : NotesParametersWindow(NotesStyle::Notecards, parent) {}
};

}  // namespace organiser
