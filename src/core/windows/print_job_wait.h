// The wait for a print whose success stores something (a definitive register, a settlement):
// once CUPS took the job, the program follows it until CUPS reports it completed (printed) or
// cancelled or aborted (not printed), showing the hourglass and the window STAMPAATT, whose
// "&Non attendere" stops the wait. A job still waiting when the bound passes (pending, held,
// on a stopped printer), or when the user stops waiting, is settled by the user: the message
// window asks whether the pages came out, and only "SI" counts as printed.
#pragma once

#include <QDialog>
#include <QString>
#include <chrono>
#include <functional>

#include "platform/cups_job.h"

class QLabel;
class QPushButton;

namespace core {

// Follows the job on `printer` through `state`; true when its pages came out.
bool WaitForPrintedPages(const QString& printer,
                         const std::function<platform::CupsJobState()>& state);

// How long the program follows a job before asking the user (30 s; tests shorten it).
void SetPrintWaitBound(std::chrono::milliseconds bound);

// The question asked when the job did not end within the bound.
QString PrintedPagesQuestion(const QString& printer);

// The window shown while the program waits for the printer.
class STAMPAATT : public QDialog {
    Q_OBJECT

public:
    explicit STAMPAATT(const QString& printer, QWidget* parent = nullptr);

    QLabel* Label1;         // "Attesa della stampa sulla stampante ..."
    QPushButton* command1;  // "&Non attendere"
};

}  // namespace core
