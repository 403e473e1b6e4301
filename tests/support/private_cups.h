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
// Its queues are raw queues on /dev/null, accepting and stopped: a job they take stays queued.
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

    bool AddQueue(const QString& name);
    // The queue refuses every new job (as `cupsreject` does).
    bool RejectJobs(const QString& name);
    bool DeleteQueue(const QString& name);
    // The titles of the jobs the queue took, in order.
    QStringList JobTitles(const QString& name) const;

private:
    bool Start();

    QTemporaryDir dir_;
    pid_t pid_ = -1;
    QString error_;
};
