/*
 * Runs a cupsd of the test's own, with its configuration, spool, logs and socket under dir_, and
 * points this process's CUPS client calls at it. Start prepares the folder and launches the
 * server; the constructor then names its socket with cupsSetServer. Queue and job calls use the
 * default connection, so they reach whichever socket was named last: NeverAnswer and AnswerAgain
 * work by switching that name. What the server was asked is read back from its access log, not
 * through the client.
 */
#include "support/private_cups.h"

#include <cups/cups.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cstring>

extern char** environ;

namespace {

// Empties a file already there. The QFile closes on return, so the text is handed to the system
// before cupsd is started.
bool WriteFile(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

// The URI only tells the server which queue is meant; the connection itself goes to the socket set
// by cupsSetServer, whatever host stands here.
QByteArray PrinterUri(const QString& name) {
    return "ipp://localhost/printers/" + name.toUtf8();
}

// One administrative request on a queue, with the attributes `fill` adds.
template <class Fill>
bool AdminRequest(ipp_op_t operation, const QString& name, Fill fill) {
    // cupsDoRequest frees the request, so only its answer is deleted here. `fill` runs after the
    // operation attributes because IPP wants that group ahead of the printer's.
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 PrinterUri(name).constData());
    fill(request);
    ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/admin/"));
    // The IPP success codes in use run from 0 to ok-conflicting (2); a greater status is a refusal
    // or a failure to connect.
    return cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
}

}  // namespace

PrivateCups::PrivateCups() {
    if (!Start()) return;
    cupsSetServer(dir_.filePath("cups.sock").toUtf8().constData());
}

// Waiting after SIGTERM reaps cupsd before the members, dir_ among them, are destroyed.
PrivateCups::~PrivateCups() {
    cupsSetServer(nullptr);  // back to the server of the environment
    if (silent_ >= 0) close(silent_);
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

bool PrivateCups::Start() {
    const QString cupsd = QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/usr/local/sbin"});
    if (cupsd.isEmpty()) {
        error_ = "cupsd is missing (scripts/setup installs cups-daemon)";
        return false;
    }
    const QString root = dir_.path();
    const QString socketPath = root + "/cups.sock";
    for (const char* folder : {"spool", "tmp", "cache", "state", "log"}) {
        if (!QDir(root).mkpath(folder)) return false;
    }
    const bool configured =
        WriteFile(root + "/cupsd.conf",
                  "LogLevel warn\n"
                  "AccessLogLevel all\n"
                  "Browsing No\n"
                  "DefaultAuthType None\n"
                  "IdleExitTimeout 0\n"
                  "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                  "<Policy default>\n<Limit All>\nOrder allow,deny\nAllow all\n</Limit>\n"
                  "</Policy>\n") &&
        WriteFile(root + "/cups-files.conf",
                  QString("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\n"
                          "CacheDir %1/cache\nStateDir %1/state\nErrorLog %1/log/error_log\n"
                          "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                          "Printcap %1/printcap\nFileDevice Yes\nServerBin %1/bin\n")
                      .arg(root)) &&
        MakeServerBin(root);
    // The path needs room for its terminating null in sun_path, as strcpy below copies it whole:
    // with an array of 108 bytes, 107 fit and 108 are refused.
    if (!configured || socketPath.toUtf8().size() >= int(sizeof(sockaddr_un::sun_path))) {
        error_ = "cannot write the configuration in " + root;
        return false;
    }

    // The listening socket, handed to cupsd as descriptor 3 of an on-demand start.
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, socketPath.toUtf8().constData());
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 64) != 0) {
        error_ = "cannot listen on " + socketPath;
        if (listener >= 0) close(listener);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, listener, 3);
    // When the listener is already descriptor 3, closing it would take away the very socket cupsd
    // is to inherit.
    if (listener != 3) posix_spawn_file_actions_addclose(&actions, listener);
    // These arrays are named because argv points into them: they must live until posix_spawn
    // returns.
    const QByteArray program = cupsd.toUtf8();
    const QByteArray conf = (root + "/cupsd.conf").toUtf8();
    const QByteArray files = (root + "/cups-files.conf").toUtf8();
    // The shell's own process id is cupsd's once it execs: LISTEN_PID must name it.
    const char* argv[] = {"sh", "-c",
                          "LISTEN_PID=$$ LISTEN_FDS=1 exec \"$0\" -l -c \"$1\" -s \"$2\"",
                          program.constData(), conf.constData(), files.constData(), nullptr};
    // The shell execs cupsd in its own process, so pid_ stays valid for the destructor's signal
    // and wait.
    const int spawned = posix_spawn(&pid_, "/bin/sh", &actions, nullptr,
                                    const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Only cupsd holds the socket now: should it end, a client is refused instead of waiting.
    close(listener);
    if (spawned != 0) {
        pid_ = -1;
        error_ = "cannot start cupsd";
        return false;
    }
    // The process was launched; whether cupsd accepted its configuration is not known yet.
    return true;
}

// The server's programs: the system's, with a backend of the test's own, "vemla", that
// exits with the status its device URI names (vemla:/5 cancels the job, vemla:/1 fails it).
bool PrivateCups::MakeServerBin(const QString& root) {
    const QDir system("/usr/lib/cups");
    if (!QDir(root).mkpath("bin/backend")) return false;
    for (const QString& entry : system.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // The backend folder is a real one, made above, so that the test's script can be put in it
        // without touching the system's.
        if (entry == "backend") continue;
        if (!QFile::link(system.filePath(entry), root + "/bin/" + entry)) return false;
    }
    const QString backend = root + "/bin/backend/vemla";
    // Without arguments cupsd is only asking which devices exist. For a job the script reads the
    // data to its end before exiting, so that whatever feeds it is not cut off, then strips the
    // prefix: "vemla:/5" exits with 5.
    if (!WriteFile(backend,
                   "#!/bin/sh\n"
                   "[ $# -eq 0 ] && exit 0\n"
                   "cat > /dev/null\n"
                   "exit \"${DEVICE_URI#vemla:/}\"\n")) {
        return false;
    }
    // Owner only: cupsd runs the backend as itself.
    return QFile::setPermissions(
        backend, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A name already in use is modified instead of added. Kinds other than the two failing ones print
// to /dev/null; Holds starts stopped, so its jobs stay queued.
bool PrivateCups::AddQueue(const QString& name, Queue kind) {
    const char* device = kind == Queue::CancelsAtDevice ? "vemla:/5"
                         : kind == Queue::Aborts        ? "vemla:/1"
                                                        : "file:///dev/null";
    return AdminRequest(IPP_OP_CUPS_ADD_MODIFY_PRINTER, name, [&](ipp_t* request) {
        ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, device);
        ippAddBoolean(request, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
        ippAddInteger(request, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state",
                      kind == Queue::Holds ? IPP_PSTATE_STOPPED : IPP_PSTATE_IDLE);
        // The failed backend then ends its job alone; otherwise the server's default policy
        // decides what becomes of the job and the queue.
        if (kind == Queue::Aborts) {
            ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-error-policy", nullptr,
                         "abort-job");
        }
    });
}

bool PrivateCups::SetDefault(const QString& name) {
    return AdminRequest(IPP_OP_CUPS_SET_DEFAULT, name, [](ipp_t*) {});
}

// The socket listens but nothing accepts: a client connects through the backlog, sends its request
// and gets no reply. It is made once and kept for later calls, since a path already bound cannot
// be bound again.
bool PrivateCups::NeverAnswer() {
    const QByteArray path = dir_.filePath("silent.sock").toUtf8();
    if (silent_ < 0) {
        silent_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, path.constData());
        if (silent_ < 0 ||
            bind(silent_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(silent_, 64) != 0) {
            return false;
        }
    }
    cupsSetServer(path.constData());
    return true;
}

void PrivateCups::AnswerAgain() { cupsSetServer(dir_.filePath("cups.sock").toUtf8().constData()); }

bool PrivateCups::RejectJobs(const QString& name) {
    return AdminRequest(IPP_OP_CUPS_REJECT_JOBS, name, [](ipp_t*) {});
}

bool PrivateCups::DeleteQueue(const QString& name) {
    return AdminRequest(IPP_OP_CUPS_DELETE_PRINTER, name, [](ipp_t*) {});
}

// The operation is the last word but one of a log line: "... 200 184 Print-Job successful-ok"
// gives "Print-Job". The list keeps the log's order and repeats, and is empty when there is no
// log.
QStringList PrivateCups::Requests() const {
    QFile log(dir_.filePath("log/access_log"));
    QStringList operations;
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text)) return operations;
    while (!log.atEnd()) {
        const QStringList words = QString::fromUtf8(log.readLine()).split(' ', Qt::SkipEmptyParts);
        if (words.size() >= 2) operations << words[words.size() - 2];
    }
    return operations;
}

QStringList PrivateCups::JobTitles(const QString& name) const {
    cups_job_t* jobs = nullptr;
    // The 0 asks for the jobs of all users, and the last argument includes finished ones. Titles
    // are copied before the array is freed.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.toUtf8().constData(), 0,
                                   CUPS_WHICHJOBS_ALL);
    QStringList titles;
    for (int i = 0; i < count; ++i) titles << QString::fromUtf8(jobs[i].title);
    cupsFreeJobs(count, jobs);
    return titles;
}
