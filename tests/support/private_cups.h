// A CUPS server of the test's own: cupsd with its own configuration, spool and logs in a
// temporary folder, answering on a socket there. The socket is listening before cupsd starts
// (cupsd takes it as an on-demand service), so no test waits for the server to come up. While
// it lives, libcups, and so Qt's printer list, talk to it and to nothing else.
//
//   PrivateCups cups;
//   ASSERT_TRUE(cups.Started()) << cups.Error();
//   ASSERT_TRUE(cups.AddQueue("Ufficio"));
//   ... print on "Ufficio" ...
//   EXPECT_EQ(cups.JobTitles("Ufficio"), QStringList({"Vemla - Stampa"}));
//
// Its queues are raw queues, accepting; what becomes of a job they take is the queue's kind:
// it stays queued on a stopped printer (Holds, the default), it is printed (Prints, on
// /dev/null), the device cancels it (CancelsAtDevice: a backend that exits with the cancel
// status) or fails it under the error policy abort-job (Aborts). NeverAnswer() puts a socket that
// takes connections and never answers in the server's place, as a hung print server does.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <sys/types.h>

class PrivateCups {
public:
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    bool Started() const { return pid_ > 0; }
    QString Error() const { return error_; }

    enum class Queue { Holds, Prints, CancelsAtDevice, Aborts };
    bool AddQueue(const QString& name, Queue kind = Queue::Holds);
    // The server's default printer.
    bool SetDefault(const QString& name);
    // The queue refuses every new job (as `cupsreject` does).
    bool RejectJobs(const QString& name);
    bool DeleteQueue(const QString& name);
    // The titles of the jobs the queue took, in order.
    QStringList JobTitles(const QString& name) const;
    // The operations the server was asked so far, in order, as its access log names them
    // ("CUPS-Get-Printers", "Create-Job", ...).
    QStringList Requests() const;

    // Points libcups at a socket of its own that takes connections and never answers (false
    // when it cannot); AnswerAgain() points it back at the server.
    bool NeverAnswer();
    void AnswerAgain();

private:
    bool Start();
    bool MakeServerBin(const QString& root);

    QTemporaryDir dir_;
    pid_t pid_ = -1;
    int silent_ = -1;  // the socket that never answers
    QString error_;
};
