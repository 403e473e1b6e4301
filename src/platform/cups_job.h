// Hands a PDF document to a CUPS queue as one job and answers what CUPS did with it: the queue
// is missing, it refused the job (a queue that rejects jobs, a server that cannot be reached,
// a transfer cut short, a job cancelled or aborted at once), or it took the job. Libcups
// reaches the server of the user's settings (CUPS_SERVER, client.conf).
#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace platform {

enum class CupsJob { Taken, Refused, NoSuchQueue };

// `printer` is a queue name, or "queue/instance" as Qt lists an instance; the instance's own
// options go with the job, then `options` (name and value).
CupsJob SubmitCupsJob(const QString& printer, const QByteArray& pdf, const QString& title,
                      const std::vector<std::pair<QByteArray, QByteArray>>& options);

}  // namespace platform
