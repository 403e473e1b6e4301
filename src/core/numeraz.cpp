/*
 * Prints a run of numbered sheets, each with the same four heading lines and its own number at the
 * end of the first. The constructor builds the fields and ends with formLoad; OK or Enter goes
 * through command1Click, which lets PrintSheets run only when CheckFields has passed. The fields
 * themselves hold the state: the checks, SheetFirstLine and PrintSheets each read them anew
 * through WholeNumber. Annulla or Esc closes the window.
 */
#include "core/numeraz.h"

#include <QApplication>
#include <cmath>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/antep.h"
#include "core/archives.h"
#include "core/edit_popup.h"
#include "core/message_window.h"
#include "core/report_printer.h"
#include "core/runtime.h"
#include "core/session.h"
#include "core/window_look.h"
#include "platform/number_edit.h"
#include "platform/print_control.h"

namespace {

// The parent owns the field, so nothing here deletes it. Each heading line is held to 40
// characters.
QLineEdit* MakeTextField(QWidget* parent, const char* name, const QRect& place) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMaxLength(40);
    field->setGeometry(place);
    field->setFont(QFont("Courier New", 10));
    return field;
}

// A whole-number field of up to `digits` digits.
NumberEdit* MakeNumberField(QWidget* parent, const char* name, int digits, const QRect& place) {
    auto* field = new NumberEdit(parent);
    field->setObjectName(name);
    field->setDecimals(0);
    field->setNegativeAllowed(false);
    // The largest number of that many digits: 7 gives 9999999, 3 gives 999, 2 gives 99.
    // WholeNumber's int therefore has room for each of them.
    field->setMaximum(std::pow(10.0, digits) - 1);
    field->setGeometry(place);
    return field;
}

// The field's value is a floating-point number; rounding rather than truncating keeps a value a
// hair below 12 from becoming 11.
int WholeNumber(const NumberEdit* field) { return qRound(field->value()); }

}  // namespace

NUMERAZ::NUMERAZ(QWidget* parent) : QWidget(parent) {
    setObjectName("NUMERAZ");
    setWindowTitle("Intestazione e numerazione fogli");
    // Closing destroys the window, so it must be created with new, and no pointer to it may be
    // used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(600, 330);

    const char* captions[8] = {"1° riga",
                               "2° riga",
                               "3° riga",
                               "4° riga",
                               "Numero iniziale:",
                               "Numero finale:",
                               "Stampa numerazione alla colonna numero:",
                               "Salto righe prima della stampa della 1° riga:"};
    for (int i = 0; i < 8; ++i) {
        Label1[i] = new QLabel(QString::fromUtf8(captions[i]), this);
        Label1[i]->setObjectName(QString("Label1_%1").arg(i));
    }
    // Rows 30 pixels apart, in step with the tops of text1 to text4 below: 16, 46, 76, 106.
    for (int i = 0; i < 4; ++i) Label1[i]->setGeometry(16, 16 + 30 * i, 70, 24);
    text1 = MakeTextField(this, "text1", QRect(90, 16, 380, 24));
    text2 = MakeTextField(this, "text2", QRect(90, 46, 380, 24));
    text3 = MakeTextField(this, "text3", QRect(90, 76, 380, 24));
    text4 = MakeTextField(this, "text4", QRect(90, 106, 380, 24));

    Label1[4]->setGeometry(16, 150, 120, 24);
    text10 = MakeNumberField(this, "text10", 7, QRect(140, 150, 80, 24));
    Label1[5]->setGeometry(250, 150, 110, 24);
    text11 = MakeNumberField(this, "text11", 7, QRect(360, 150, 80, 24));
    Label1[6]->setGeometry(16, 186, 330, 24);
    text20 = MakeNumberField(this, "text20", 3, QRect(360, 186, 50, 24));
    Label1[7]->setGeometry(16, 216, 330, 24);
    text21 = MakeNumberField(this, "text21", 2, QRect(360, 216, 50, 24));

    Check1 = new QCheckBox(this);
    Check1->setObjectName("Check1");
    Check1->setGeometry(16, 250, 300, 24);

    command1 = new QPushButton("OK", this);
    command1->setObjectName("command1");
    command1->setGeometry(360, 286, 105, 28);
    command1->setDefault(true);
    Command2 = new QPushButton("&Annulla", this);
    Command2->setObjectName("Command2");
    Command2->setGeometry(475, 286, 105, 28);
    connect(command1, &QPushButton::clicked, this, &NUMERAZ::command1Click);
    connect(Command2, &QPushButton::clicked, this, &NUMERAZ::Command2Click);

    InstallEditPopups(this);
    formLoad();
}

void NUMERAZ::formLoad() {
    if (gParametersReadBuffer.backgroundStyle > 0) TakeMainWindowPicture(*this);
    PlaceInUpperEighth(*this);
    // The caption shows the year as it stands at load, while SheetFirstLine reads gYear again for
    // each sheet.
    Check1->setText("Stampa: " + gYear + "/numero");
}

// The window is a plain QWidget, not a QDialog, so the default button alone would not answer
// Enter, nor would Esc close it; both keys are handled here.
void NUMERAZ::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            command1Click();
            return;
        case Qt::Key_Escape:
            Command2Click();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

// Stops at the first field that fails, shows its message and puts the focus there. Zero counts as
// not filled in, so numbering cannot start from 0. The lines to skip, text21, are not checked,
// since 0 is a valid choice there.
bool NUMERAZ::CheckFields() {
    auto fail = [](QWidget* field, const QString& message) {
        runtime::Beep();
        ShowMessage(message, kStyleExclamation, "");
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
    if (WholeNumber(text20) < text1->text().trimmed().length()) {
        return fail(text20,
                    "il numero della colonna di stampa della numerazione è errato. Deve essere "
                    "maggiore della lunghezza della prima riga.");
    }
    return true;
}

QString NUMERAZ::SheetFirstLine(int n) const {
    // The blanks bring the number to the chosen column: with column 60 and a first line of 20
    // characters, 40 blanks are added, and the year or number follows. The line's length is taken
    // without its outer spaces.
    const int blanks = WholeNumber(text20) - text1->text().trimmed().length();
    QString line = text1->text() + QString(qMax(0, blanks), ' ');
    if (Check1->isChecked()) line += gYear + "/";
    return line + QString::number(n);
}

void NUMERAZ::command1Click() {
    if (CheckFields()) PrintSheets();
}

// Relies on CheckFields having passed: a first number above the last would begin and end a print
// with no sheet in it.
void NUMERAZ::PrintSheets() {
    printing::PrintControl& control = BeginPrint(false);
    const int first = WholeNumber(text10);
    const int last = WholeNumber(text11);
    const int skip = WholeNumber(text21);
    for (int n = first; n <= last; ++n) {
        for (int i = 0; i < skip; ++i) control.AddText("");
        control.AddText(SheetFirstLine(n));
        control.AddText(text2->text());
        control.AddText(text3->text());
        control.AddText(text4->text());
        // A new page only between sheets, so that no blank one follows the last: numbers 1 to 3
        // make two page changes.
        if (n < last) control.NewPage();
    }
    EndPrint();
}

void NUMERAZ::Command2Click() { close(); }
