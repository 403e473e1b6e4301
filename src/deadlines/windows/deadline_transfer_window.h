// TRAPA "Trasferimento scadenzari": asks to copy the open deadlines of the previous year into
// the open one (deadline_transfer.h); it closes after the transfer, whatever its outcome.
#pragma once

#include <QDialog>

#include "core/windows/entry_controls_fwd.h"

namespace deadlines {

class TRAPA : public QDialog {
    Q_OBJECT
public:
    explicit TRAPA(QWidget* parent = nullptr);

    QLabel* Label1;  // "ATTENZIONE"
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;  // the previous year
    QLabel* Label5;
    QLabel* Label6;  // the open year
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

    void command1Click();

private:
    void formLoad();

    QString previousYear_;  // the year whose deadlines are copied, as Label4 shows it
};

}  // namespace deadlines
