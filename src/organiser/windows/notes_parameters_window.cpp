/*
 * Builds and runs the dialog in which the look of the notebook or of the notecards is edited. A
 * style picks a table of names and a row count, the constructor lays out the controls from them,
 * and formLoad fills them from the stored parameters. Until OK the edits live only in the
 * controls, the colours in the palettes of the swatch labels. SaveNotesParameters gathers them
 * into one look, stores it, passes it to an open notes window and closes the dialog.
 */
#include "organiser/windows/notes_parameters_window.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/records/organiser_records.h"
#include "core/store/session_records.h"
#include "core/windows/edit_popup.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_runtime.h"
#include "main_window/window_registry.h"
#include "organiser/windows/notebook_window.h"
#include "organiser/windows/notecards_window.h"
#include "organiser/windows/tab_book.h"

namespace organiser {

namespace {
// What the two windows differ in.
struct StyleTable {
    const char* name;
    const char* caption;
    // This and the fields below are base names of the row controls; Name combines them with the
    // row number, counted from 1.
    const char* text;
    const char* colour;
    const char* choose;
    const char* white;
    const char* black;
};
const StyleTable kNotebook{"PARNOTE1", "Parametri Notebook", "text1", "colore1", "command1",
                           "Option1", "Option2"};
const StyleTable kNotecards{"PARNOTE2", "Parametri Notecards", "text2", "colore2", "command2",
                            "Option10", "Option20"};

// Row positions are in the units that core::Px turns into pixels; row 3 starts at 600 + 2 * 420 =
// 1440.
constexpr int kRowTop = 600;
constexpr int kRowHeight = 420;

QString Name(const char* array, int index) { return core::ElementName(array, index); }
}  // namespace

NotesParametersWindow::NotesParametersWindow(NotesStyle style, QWidget* parent)
    : QDialog(parent), style_(style) {
    const StyleTable& table = style == NotesStyle::Notebook ? kNotebook : kNotecards;
    const int count = EntryCount(style);
    setObjectName(QString::fromLatin1(table.name));
    setWindowTitle(QString::fromLatin1(table.caption));
    const int coverRows = style == NotesStyle::Notebook ? 2 : 0;
    // The 900 leaves room for the buttons below the last row. With 5 entries and the 2 cover rows
    // the height is 600 + 7 * 420 + 900 = 4440.
    const int height = kRowTop + (count + coverRows) * kRowHeight + 900;
    setFixedSize(core::Px(7200), core::Px(height));

    core::MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("Etichetta"), 240, 240, 2800);
    core::MakeLabel(this, QStringLiteral("Label2"), QStringLiteral("Colore"), 3240, 240, 1200);
    core::MakeLabel(this, QStringLiteral("Label3"), QStringLiteral("Colore etichetta"), 4800, 240,
                    2200);
    for (int i = 1; i <= count; ++i) {
        const int top = kRowTop + (i - 1) * kRowHeight;
        Row row;
        row.text = core::MakeTextField(this, Name(table.text, i), 30, 240, top, 2800);
        row.text->setFont(QFont(QStringLiteral("Courier New"), 10));
        core::InstallEditPopup(row.text);
        row.colour = core::Place(new QLabel(this), Name(table.colour, i), 3240, top, 900, 315);
        row.colour->setFrameShape(QFrame::Box);
        row.colour->setAutoFillBackground(true);
        row.choose = core::MakeButton(this, Name(table.choose, i), QStringLiteral("..."), 4200, top,
                                      435, 315);
        row.white = core::MakeOption(this, Name(table.white, i), QStringLiteral("Bianco"), 4800,
                                     top + 15, 1000);
        row.black = core::MakeOption(this, Name(table.black, i), QStringLiteral("Nero"), 5880, top + 15,
                                     1000);
        // Radio buttons with the same parent exclude one another, so without a group for each row
        // only one button in the whole dialog could be checked.
        auto* pair = new QButtonGroup(this);
        pair->addButton(row.white);
        pair->addButton(row.black);
        // Black stands as the default for a stored code that is neither 1 nor 2, which formLoad
        // leaves alone.
        row.black->setChecked(true);
        // The handler captures the label pointer, since row is a local that ends with this pass of
        // the loop; rows keeps a copy of its pointers.
        QLabel* swatch = row.colour;
        connect(row.choose, &QPushButton::clicked, this, [this, swatch] { ChooseSwatchColour(swatch); });
        rows.push_back(row);
    }
    // First free position below the rows. With 5 entries it is 2700, the cover line sits at 2820,
    // and the two cover rows move it on to 3540 for the buttons.
    int bottom = kRowTop + count * kRowHeight;
    if (style == NotesStyle::Notebook) {
        core::MakeLabel(this, QStringLiteral("Label21"), QStringLiteral("Colore copertina"), 240,
                        bottom + 120, 2800);
        Label22 = core::Place(new QLabel(this), QStringLiteral("Label22"), 3240, bottom + 120, 900, 315);
        Label22->setFrameShape(QFrame::Box);
        Label22->setAutoFillBackground(true);
        command8 = core::MakeButton(this, QStringLiteral("command8"), QStringLiteral("..."), 4200,
                                    bottom + 120, 435, 315);
        connect(command8, &QPushButton::clicked, this, [this] { ChooseSwatchColour(Label22); });
        bottom += coverRows * kRowHeight;
    }
    const core::OkCancel buttons =
        core::MakeOkCancel(this, 2100, 3720, bottom + 240, QStringLiteral("Command6"));
    command5 = buttons.ok;
    command5->setObjectName(QStringLiteral("command5"));
    Command6 = buttons.cancel;
    // The dialog is accepted inside SaveNotesParameters, after the store has succeeded, so a
    // failed one keeps it open.
    connect(command5, &QPushButton::clicked, this, &NotesParametersWindow::SaveNotesParameters);
    connect(Command6, &QPushButton::clicked, this, &QDialog::reject);
    formLoad();
}

void NotesParametersWindow::formLoad() {
    core::TakeBackground(*this);
    core::CentreOnScreen(*this);
    // The parameters are read again before the session's record is used, so the controls start
    // from what is stored.
    ReadNotesParameters();
    const core::NotesParametersRecord& stored = core::store::NotesParameters();
    const bool notebook = style_ == NotesStyle::Notebook;
    for (std::size_t i = 1; i <= rows.size(); ++i) {
        // The stored arrays are used from entry 1 while rows starts at 0, so entry i belongs to
        // rows[i - 1].
        Row& row = rows[i - 1];
        SetSwatchColour(row.colour, ColourOfValue(notebook ? stored.notebookTabColour[i]
                                                           : stored.notecardTabColour[i]));
        row.text->setText(notebook ? stored.notebookTabLabel[i] : stored.notecardTabLabel[i]);
        const int code = notebook ? stored.notebookLabelColour[i] : stored.notecardLabelColour[i];
        if (code == 1) row.white->setChecked(true);
        if (code == 2) row.black->setChecked(true);
    }
    // Label22 is created for the notebook only and stays null for the notecards, which have no
    // cover.
    if (Label22) SetSwatchColour(Label22, ColourOfValue(stored.notebookCoverColour));
}

QColor NotesParametersWindow::SwatchColour(const QLabel* swatch) {
    return swatch->palette().color(QPalette::Window);
}

// Changes one role in a copy of the palette, so the label's other colours stay. SwatchColour reads
// the same role back, which makes the label itself the store of the chosen colour.
void NotesParametersWindow::SetSwatchColour(QLabel* swatch, const QColor& colour) {
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, colour);
    swatch->setPalette(palette);
}

// The colour dialog starts from the swatch's present colour and changes nothing but the swatch;
// the parameters are touched only by OK.
void NotesParametersWindow::ChooseSwatchColour(QLabel* swatch) {
    QColorDialog dialog(SwatchColour(swatch), this);
    if (core::runtime::ShowModal(dialog) != QDialog::Accepted) return;  // cancel keeps it
    SetSwatchColour(swatch, dialog.currentColor());
}

void NotesParametersWindow::SaveNotesParameters() {
    NotesLook look;
    look.style = style_;
    for (std::size_t i = 1; i <= rows.size(); ++i) {
        const Row& row = rows[i - 1];
        look.label[i] = row.text->text();
        look.colour[i] = ValueOfColour(SwatchColour(row.colour));
        // One button of the pair is checked from the start, so the result is 1 or 2. A record with
        // another code was shown as black and therefore goes into the look as 2.
        look.labelColour[i] = row.white->isChecked() ? 1 : row.black->isChecked() ? 2 : 0;
    }
    if (Label22) look.coverColour = ValueOfColour(SwatchColour(Label22));
    // A failed store is told by its status check; the window stays with what was typed.
    if (!SaveNotesLook(look)) return;
    // The new look goes to the notes window of this style only when it is open.
    if (style_ == NotesStyle::Notebook) {
        if (auto* notes = qobject_cast<NOTES*>(main_window::OpenWindow(QStringLiteral("NOTES"))))
            notes->ApplyNotebookParameters();
    } else if (auto* cards =
                   qobject_cast<NOTES2*>(main_window::OpenWindow(QStringLiteral("NOTES2")))) {
        // The window takes its look from the session's parameters record and is handed nothing
        // here, so this call has to follow the save.
        cards->ApplyNotecardParameters();
    }
    accept();
}

}  // namespace organiser
