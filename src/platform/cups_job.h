// Everything the program asks a CUPS server: its printers, a printer's paper, a PDF document
// handed to a queue as one job, and what became of that job. Libcups reaches the server of the
// user's settings (CUPS_SERVER, client.conf). Every request goes over a connection of its own
// whose waits are bounded (a few seconds): a server that does not answer in time is treated as
// one that cannot be reached, and never holds the program up longer than that bound.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <utility>
#include <vector>

namespace platform {

// What CUPS did with a document handed to it: the queue is missing (or the server cannot be
// reached, or does not answer, to say whether it is there), it refused the job (a queue that
// rejects jobs, a transfer cut short, a job cancelled or aborted at once), or it took the job,
// numbered `job`.
enum class CupsJob { Taken, Refused, NoSuchQueue };
struct CupsSubmission {
    CupsJob result = CupsJob::Refused;
    int job = 0;
};

// `printer` is a queue name, or "queue/instance" as the printer list names an instance; the
// instance's own options go with the job, then `options` (name and value).
CupsSubmission SubmitCupsJob(const QString& printer, const QByteArray& pdf, const QString& title,
                             const std::vector<std::pair<QByteArray, QByteArray>>& options);

// Where a job CUPS took stands now: its pages came out (CUPS' state "completed"), it ended
// without them (cancelled or aborted), it is still waiting (pending, held, processing, or on a
// stopped printer), or the server did not say.
enum class CupsJobState { Completed, Failed, Waiting, Unknown };
CupsJobState QueryCupsJob(int job);

// The server's printers as "queue" or "queue/instance", and the default one ("" when none);
// no printer when the server cannot be reached.
struct CupsPrinterList {
    QStringList names;
    QString defaultName;
};
CupsPrinterList CupsPrinters();

// The width of the printer's default paper standing upright, in points; 0 when it names none.
double CupsPaperWidth(const QString& printer);

// The bound of each request to the server (tests shorten it).
void SetCupsRequestTimeout(std::chrono::milliseconds timeout);

}  // namespace platform
