/*
 * Prints a run of numbered sheets from the heading lines and figures typed in a small window. The
 * constructor builds the controls, wires the two buttons and finishes with formLoad. A click on
 * command1 goes through CheckFields, and PrintSheets runs only when that answers true, taking the
 * top line of each page from SheetFirstLine. The fields hold all the input, and each step reads
 * them afresh.
 */
#include "core/windows/sheet_numbering_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "core/runtime.h"
#include "core/session.h"
#include "core/windows/edit_popup.h"
#include "core/windows/message_window.h"
#include "core/windows/print_preview_window.h"
#include "core/windows/report_printer.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "platform/number_edit.h"
#include "platform/print_control.h"

namespace core {

namespace {

// A whole-number field of up to `digits` digits.
platform::NumberEdit* MakeNumberField(QWidget* parent, const char* name, int digits, int left,
                                      int top, int width) {
    auto* field = Place(new platform::NumberEdit(parent), name, left, top, width, 360);
    field->setFont(FieldFont());
    field->setDecimals(0);
    field->setNegativeAllowed(false);
    // The largest number with that many digits: 3 digits give 1000 - 1 = 999. The widest field
    // here has 7 digits, so its 9999999 fits an int in WholeNumber.
    field->setMaximum(std::pow(10.0, digits) - 1);
    return field;
}

int WholeNumber(const platform::NumberEdit* field) { return qRound(field->value()); }

}  // namespace

NUMERAZ::NUMERAZ(QWidget* parent) : QWidget(parent) {
    setObjectName("NUMERAZ");
    setWindowTitle("Intestazione e numerazione fogli");
    // Closing the window also deletes it, so it must be created with new, and a pointer kept
    // elsewhere dangles after Command2Click.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(Px(9000), Px(4950));

    const char* captions[8] = {"1° riga",
                               "2° riga",
                               "3° riga",
                               "4° riga",
                               "Numero iniziale:",
                               "Numero finale:",
                               "Stampa numerazione alla colonna numero:",
                               "Salto righe prima della stampa della 1° riga:"};
    // Place of each caption: left, top, width (twips).
    const int captionPlaces[8][3] = {{240, 240, 1050},  {240, 690, 1050},  {240, 1140, 1050},
                                     {240, 1590, 1050}, {240, 2250, 1800}, {3750, 2250, 1650},
                                     {240, 2790, 4950}, {240, 3240, 4950}};
    // Captions and places are matched by index: a caption added needs its row in captionPlaces,
    // and the count 8 changed here and in the size of Label1.
    for (int i = 0; i < 8; ++i) {
        Label1[i] = MakeLabel(this, ElementName("Label1", i), QString::fromUtf8(captions[i]),
                              captionPlaces[i][0], captionPlaces[i][1], captionPlaces[i][2], 360);
    }
    text1 = MakeTextField(this, "text1", 40, 1350, 240, 5700, 360);
    text2 = MakeTextField(this, "text2", 40, 1350, 690, 5700, 360);
    text3 = MakeTextField(this, "text3", 40, 1350, 1140, 5700, 360);
    text4 = MakeTextField(this, "text4", 40, 1350, 1590, 5700, 360);
    text10 = MakeNumberField(this, "text10", 7, 2100, 2250, 1200);
    text11 = MakeNumberField(this, "text11", 7, 5400, 2250, 1200);
    text20 = MakeNumberField(this, "text20", 3, 5400, 2790, 750);
    text21 = MakeNumberField(this, "text21", 2, 5400, 3240, 750);

    Check1 = MakeCheck(this, "Check1", QString(), 240, 3750, 4500, 360);

    const OkCancel buttons = MakeOkCancel(this, 5400, 7125, 4290, "Command2", 1575, 420);
    command1 = buttons.ok;
    Command2 = buttons.cancel;
    // MakeOkCancel leaves both buttons without the default role, so Enter presses command1 only
    // because it is asked for here.
    command1->setDefault(true);
    connect(command1, &QPushButton::clicked, this, &NUMERAZ::command1Click);
    connect(Command2, &QPushButton::clicked, this, &NUMERAZ::Command2Click);
    // The window is a plain QWidget, which has no Esc handling of its own as a QDialog has.
    PressOnEscape(this, Command2);

    InstallEditPopups(this);
    // Comes after the controls are built, because formLoad writes the text of Check1.
    formLoad();
}

void NUMERAZ::formLoad() {
    TakeBackground(*this);
    PlaceInUpperEighth(*this);
    Check1->setText("Stampa: " + gYear + "/numero");
}

// The checks run in field order and stop at the first failure, so the user gets one message at a
// time. Zero counts as not entered. text21 is not checked, since zero empty lines is a valid
// choice.
bool NUMERAZ::CheckFields() {
    auto fail = [](QWidget* field, const QString& message) {
        Refuse(message, QString());
        field->setFocus();
        return false;
    };
    if (WholeNumber(text10) == 0) return fail(text10, "Non è stato inserito il numero iniziale");
    if (WholeNumber(text11) == 0) return fail(text11, "Non è stato inserito il numero finale");
    // Equal numbers pass and print a single sheet.
    if (WholeNumber(text10) > WholeNumber(text11)) {
        return fail(text11, "Il numero finale è minore del numero iniziale");
    }
    if (WholeNumber(text20) == 0) {
        return fail(text20,
                    "Non è stato inserito il numero della colonna di stampa della numerazione ");
    }
    // A heading longer than the column leaves no room before the number: 20 characters with column
    // 15 are refused.
    if (WholeNumber(text20) < text1->text().trimmed().length()) {
        return fail(text20,
                    "il numero della colonna di stampa della numerazione è errato. Deve essere "
                    "maggiore della lunghezza della prima riga.");
    }
    return true;
}

QString NUMERAZ::SheetFirstLine(int n) const {
    // A first line of 12 characters, with no spaces around it, and column 60 give 48 blanks, so
    // the year or number follows 60 characters.
    const int blanks = WholeNumber(text20) - text1->text().trimmed().length();
    // The method is public and can be called before CheckFields has passed, so a negative count is
    // raised to zero here.
    QString line = text1->text() + QString(qMax(0, blanks), ' ');
    if (Check1->isChecked()) line += gYear + "/";
    return line + QString::number(n);
}

void NUMERAZ::command1Click() {
    // The window stays open after printing, ready for another run with other figures.
    if (CheckFields()) PrintSheets();
}

// Relies on CheckFields having passed: with the first number above the last, the loop would print
// nothing between BeginPrint and EndPrint.
void NUMERAZ::PrintSheets() {
    const core::ReportWatch watch;
    platform::PrintControl& control = BeginPrint(false);
    const int first = WholeNumber(text10);
    const int last = WholeNumber(text11);
    const int skip = WholeNumber(text21);
    for (int n = first; n <= last; ++n) {
        for (int i = 0; i < skip; ++i) control.AddText("");
        control.AddText(SheetFirstLine(n));
        control.AddText(text2->text());
        control.AddText(text3->text());
        control.AddText(text4->text());
        // The page break goes between sheets only, so no empty page follows the last: numbers 5 to
        // 7 make three sheets and two breaks.
        if (n < last) control.NewPage();
    }
    EndPrint(watch);
}

void NUMERAZ::Command2Click() { close(); }

}  // namespace core
