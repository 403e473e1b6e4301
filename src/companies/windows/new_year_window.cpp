/*
 * Names the year after the one in use and opens its archives when OK is pressed. The caption is
 * computed by NextYear from core::gYear when the dialog is built, while OpenNextYear does the work
 * at OK and reports its result.
 */
#include "companies/windows/new_year_window.h"

#include <QLabel>
#include <QPushButton>

#include "companies/archives_in_the_way.h"
#include "companies/new_year.h"
#include "core/runtime.h"
#include "core/session.h"
#include "core/windows/message_window.h"
#include "core/windows/window_controls.h"

namespace companies {

APANNO::APANNO(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("APANNO"));
    setWindowTitle(QStringLiteral("Apertura archivi nuovo anno"));
    setFixedSize(core::Px(6000), core::Px(2100));

    Label1 = core::MakeLabel(this, "Label1", QString(), 300, 360, 5400, 450);
    Label1->setAlignment(Qt::AlignCenter);
    // font() gives no way to alter the label's font in place, so a copy is changed and set back.
    QFont font = Label1->font();
    font.setPointSize(12);
    font.setBold(true);
    Label1->setFont(font);

    const core::OkCancel buttons =
        core::MakeOkCancel(this, 1350, 3000, 1320, QStringLiteral("Command2"), 1500, 450);
    buttons.ok->setDefault(true);
    command1 = buttons.ok;
    Command2 = buttons.cancel;
    connect(command1, &QPushButton::clicked, this, &APANNO::command1Click);
    connect(Command2, &QPushButton::clicked, this, &APANNO::Command2Click);
    formLoad();
}

void APANNO::formLoad() {
    core::CentreOnScreen(*this);
    core::TakeBackground(*this);
    Label1->setText(QStringLiteral("Nuovo anno contabile ") + NextYear(core::gYear));
}

void APANNO::command1Click() {
    QStringList inTheWay;
    // Two results have a message here. The dialog is accepted whatever the result, so a caller
    // cannot take acceptance as proof that a year was opened.
    const NewYearResult result = OpenNextYear(&inTheWay);
    if (result == NewYearResult::AlreadyOpen) core::Refuse(QStringLiteral("Archivi già aperti"));
    if (result == NewYearResult::FilesInTheWay) core::Refuse(YearInTheWayText(inTheWay));
    accept();
}

void APANNO::Command2Click() { reject(); }

}  // namespace companies
