/*
 * Confirms and starts the making of the accounting year after gYear: the label shows that year,
 * and OK runs OpenNextYear, which works it out again from the same gYear. The window passes no
 * year on, so the two agree as long as gYear does not change while it is open.
 */
#include "companies/new_year_window.h"

#include <QLabel>
#include <QPushButton>

#include "companies/new_year.h"
#include "companies/window_setup.h"
#include "core/message_window.h"
#include "core/runtime.h"
#include "core/session.h"

namespace companies {

APANNO::APANNO(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("APANNO"));
    setWindowTitle(QStringLiteral("Apertura archivi nuovo anno"));
    setFixedSize(400, 140);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(20, 24, 360, 30);
    Label1->setAlignment(Qt::AlignCenter);
    QFont font = Label1->font();
    font.setPointSize(12);
    font.setBold(true);
    Label1->setFont(font);

    const OkCancel buttons = AddOkCancel(this, 90, 88);
    command1 = buttons.ok;
    Command2 = buttons.cancel;
    connect(command1, &QPushButton::clicked, this, &APANNO::command1Click);
    connect(Command2, &QPushButton::clicked, this, &APANNO::Command2Click);
    // Comes last because formLoad writes into Label1, which must exist by then.
    formLoad();
}

void APANNO::formLoad() {
    PlaceCentred(*this);
    Label1->setText(QStringLiteral("Nuovo anno contabile ") + NextYear(gYear));
}

void APANNO::command1Click() {
    // The call does its whole work before it returns. AlreadyOpen is the one result that gets a
    // message here.
    if (OpenNextYear() == NewYearResult::AlreadyOpen) {
        runtime::Beep();
        ShowMessage(QStringLiteral("Archivi già aperti"), kStyleExclamation,
                    QStringLiteral("Errore"));
    }
    accept();
}

void APANNO::Command2Click() { reject(); }

}  // namespace companies
