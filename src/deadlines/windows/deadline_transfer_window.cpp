/*
 * Confirms with the user before one year's open deadlines are copied into the next, then reports a
 * refusal if there is one. The constructor lays out the controls and calls formLoad, which works
 * out the earlier year from core::gYear and keeps it in previousYear_. OK passes that same string
 * to TransferOpenDeadlines, so the year on screen is the year asked for; Cancel rejects the dialog
 * without starting a transfer.
 */
#include "deadlines/windows/deadline_transfer_window.h"

#include <QLabel>
#include <QPushButton>

#include "core/session.h"
#include "core/windows/window_controls.h"
#include "deadlines/deadline_transfer.h"
#include "deadlines/windows/refusals.h"

namespace deadlines {

TRAPA::TRAPA(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TRAPA"));
    setWindowTitle(QStringLiteral("Trasferimento scadenzari"));
    setFixedSize(core::Px(6360), core::Px(2700));

    Label1 = core::MakeLabel(this, "Label1", "ATTENZIONE", 240, 240, 5880);
    Label1->setAlignment(Qt::AlignHCenter);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label2 = core::MakeLabel(this, "Label2", "L'operazione può essere effettuata una sola volta", 240, 600,
                       5880);
    Label2->setAlignment(Qt::AlignHCenter);
    Label3 = core::MakeLabel(this, "Label3", "Trasferimento scadenzari dall'anno", 240, 1140, 3300);
    Label4 = core::MakeLabel(this, "Label4", QString(), 3560, 1140, 700);
    Label5 = core::MakeLabel(this, "Label5", "all'anno", 4300, 1140, 900);
    Label6 = core::MakeLabel(this, "Label6", QString(), 5220, 1140, 700);
    for (QLabel* year : {Label4, Label6}) year->setFont(bold);
    const core::OkCancel buttons = core::MakeOkCancel(this, 1300, 3600, 1860);
    command1 = buttons.ok;
    Command2 = buttons.cancel;
    connect(command1, &QPushButton::clicked, this, [this] { command1Click(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    formLoad();
}

void TRAPA::formLoad() {
    core::CentreOnScreen(*this);
    core::TakeBackground(*this);
    Label6->setText(core::gYear);
    // Padded with zeros to four digits: "2024" gives "2023", and "1000" gives "0999".
    previousYear_ = QStringLiteral("%1").arg(core::gYear.toInt() - 1, 4, 10, QLatin1Char('0'));
    Label4->setText(previousYear_);
}

void TRAPA::command1Click() {
    switch (TransferOpenDeadlines(previousYear_)) {
    case TransferResult::NoPreviousYear:
        Refuse(QStringLiteral("Archivi anno precedente non presenti"));
        break;
    case TransferResult::AlreadyDone:
        Refuse(QStringLiteral("Operazione già effettuata"));
        break;
    case TransferResult::Failed:
        Refuse(TransferFailedText());
        break;
    // These two outcomes add no message here.
    case TransferResult::Transferred:
    case TransferResult::NotSaved:
        break;
    }
    // Each case only breaks, so a refused transfer ends here too: the Accepted code does not tell
    // the caller that anything was copied.
    accept();
}

}  // namespace deadlines
