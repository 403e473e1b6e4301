// The data directory of the backup and restore benchmarks: a scratch folder under $TMPDIR (or
// /tmp) holding "dati/" and "out/", removed at the end, with the installer's archives of 2024
// in "dati/" (the session is a bench::CompanySession on it); the timing of their runs, each
// checked, in wall time and in processor time (bench::TimeCheckedRuns, bench::Runs), a run in a
// process of its own as a user pays for it (bench::RunInOwnProcess); the watch
// of a run's open files and disk room at their peak (bench::PeakWatch); the filling of its year's
// archives with records a restore takes (bench::FillArchive); and the main() of such a benchmark.
#pragma once

#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "company_session.h"
#include "core/records/codec.h"
#include "core/records/vat_row_records.h"
#include "isam/isam.h"

struct ScratchDataDir {
    explicit ScratchDataDir(const char* prefix) {
        const char* tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/" + prefix + "_XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        dir = pattern;
        std::filesystem::create_directory(dir + "/dati");
        std::filesystem::create_directory(dir + "/out");
    }
    ~ScratchDataDir() { std::filesystem::remove_all(dir); }
    QString Data() const { return QString::fromStdString(dir + "/dati/"); }
    QString Out(const char* name) const { return QString::fromStdString(dir + "/out/" + name); }

    // Installs the archives into Data().
    void Install() const { bench::InstallDataDirectory(Data(), QStringLiteral("2024")); }

    std::string dir;
};

namespace bench {

// Text that compresses like the program's archives: words of a small vocabulary and numbers.
inline QString Words(std::mt19937& random, int count) {
    static const char* const kWords[] = {
        "fattura", "acquisto", "vendita", "Rossi", "Bianchi", "Milano", "Roma", "via",
        "Garibaldi", "merce", "servizi", "consulenza", "trasporto", "nota", "credito", "IVA",
        "imponibile", "rata", "bonifico", "banca", "cassa", "cliente", "fornitore", "saldo"};
    QString text;
    for (int i = 0; i < count; ++i) {
        if (!text.isEmpty()) text += ' ';
        text += QString::fromLatin1(kWords[random() % std::size(kWords)]);
        if (random() % 4 == 0) text += ' ' + QString::number(random() % 100000);
    }
    return text;
}

// Fills the installed archive at `name` (its program's layout, as the installer made it) with
// the records `make(n, random)` gives for n = 0, 1, ... under the ids "00000000", "00000001",
// ..., in batches, until its database holds `bytes`. The records are the program's own, each
// value within the value table, so that a backup of them is one its restore takes.
template <class Make>
void FillArchive(const QString& name, std::int64_t bytes, std::mt19937& random, Make make) {
    const std::string path = name.toStdString();
    std::int32_t handle = 0;
    if (VmxOpen(path, 0, 3, handle, "") != isam::kOk) std::abort();
    for (int n = 0; QFileInfo(name + ".ISD").size() < bytes;) {
        isam::Batch batch(handle);
        for (int i = 0; i < 1000; ++i, ++n) {
            char id[16];
            std::snprintf(id, sizeof id, "%08d", n);
            bench::Seeded(VmxPut(handle, id, core::records::Encode(make(n, random)), 1),
                          path.c_str(), n);
        }
        bench::Seeded(batch.Commit(), path.c_str());
    }
    VmxClose(handle);
}

// A document line of registration n / 3 (three lines to a document), its account's text of
// twelve words.
inline core::DocumentLineRecord DocumentLine(int n, std::mt19937& random) {
    core::DocumentLineRecord line;
    line.registrationNumber = QString::asprintf("%08d", n / 3);
    line.accountText = Words(random, 12);
    line.taxableText = QString::number(random() % 100000) + ",00";
    line.vatCode = "22";
    line.vatAmountText = QString::number(random() % 22000) + ",00";
    return line;
}

// The processor seconds (user and system) this process and the children it waited for have
// spent so far: every thread of a run, and a command it ran.
inline double ProcessorSeconds() {
    double seconds = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        seconds += double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    return seconds;
}

// The median of some figures (the middle one, or the mean of the two in the middle).
inline double MedianOf(std::vector<double> figures) {
    if (figures.empty()) return 0;
    std::sort(figures.begin(), figures.end());
    const std::size_t middle = figures.size() / 2;
    return figures.size() % 2 == 1 ? figures[middle]
                                   : (figures[middle - 1] + figures[middle]) / 2;
}

// The seconds of the timed runs of one benchmark, over all its repetitions, each kept once what
// the run made was checked whole: its wall time and its processor time. A run that failed, or
// made something short, spoils them: no figure is then given of the benchmark, rather than one
// over a run that did not do the work. The ratio the backup and the restore give to their
// yardstick's is that of the medians: a run slowed by the other work of a shared machine moves
// a median less than a mean.
class Runs {
public:
    void Keep(double seconds, double processor = 0) {
        seconds_.push_back(seconds);
        processor_.push_back(processor);
    }
    void Spoil() { spoiled_ = true; }

    // Whether there is a figure: runs kept, and none spoiled.
    bool whole() const { return !spoiled_ && !seconds_.empty(); }
    std::size_t size() const { return seconds_.size(); }
    // The medians of the runs kept, in wall time and in processor time.
    double Median() const { return MedianOf(seconds_); }
    double ProcessorMedian() const { return MedianOf(processor_); }

private:
    std::vector<double> seconds_, processor_;
    bool spoiled_ = false;
};

// Watches a process (this one, or another by its pid) from a thread of this one while it lives,
// every five milliseconds: the most files it held open at once, and the most disk room the run
// took at once beyond what stood before - the files under `folders` (the data folder's "Temp"
// and the zip's folder) and the files the process holds open without a name (a stage in the
// system's temporary folder). The processor time of the watch itself, which a run's figure leaves
// out, is told once it stopped.
class PeakWatch {
public:
    explicit PeakWatch(std::vector<std::string> folders, pid_t process = 0)
        : folders_(std::move(folders)),
          fds_(process == 0 ? std::string("/proc/self/fd")
                            : "/proc/" + std::to_string(process) + "/fd"),
          own_(process == 0 ? 1 : 0),
          before_(FolderBytes()) {
        thread_ = std::thread([this] {
            while (!stop_) {
                files_ = std::max(files_.load(), OpenFiles());
                const std::uint64_t now = FolderBytes() + UnnamedBytes();
                if (now > before_) room_ = std::max(room_.load(), now - before_);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            timespec own{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &own);
            processor_ = double(own.tv_sec) + double(own.tv_nsec) / 1e9;
        });
    }
    ~PeakWatch() { Stop(); }
    PeakWatch(const PeakWatch&) = delete;
    PeakWatch& operator=(const PeakWatch&) = delete;

    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    int files() const { return files_; }
    std::uint64_t room() const { return room_; }
    double processor() const { return processor_; }

private:
    // The files open, less the watch's own look at them (in this process).
    int OpenFiles() const {
        std::error_code error;
        int count = 0;
        for (auto it = std::filesystem::directory_iterator(fds_, error);
             !error && it != std::filesystem::directory_iterator(); it.increment(error))
            ++count;
        return count - own_;
    }
    static std::uint64_t Allocated(const std::string& path) {
        struct stat info {};
        return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)
                   ? std::uint64_t(info.st_blocks) * 512
                   : 0;
    }
    std::uint64_t FolderBytes() const {
        std::uint64_t bytes = 0;
        for (const std::string& folder : folders_) {
            std::error_code error;
            for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
                 !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
                bytes += Allocated(it->path().string());
        }
        return bytes;
    }
    std::uint64_t UnnamedBytes() const {
        std::uint64_t bytes = 0;
        std::error_code error;
        for (auto it = std::filesystem::directory_iterator(fds_, error);
             !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
            std::error_code unread;
            const std::string target = std::filesystem::read_symlink(it->path(), unread).string();
            if (target.ends_with(" (deleted)")) bytes += Allocated(it->path().string());
        }
        return bytes;
    }

    std::vector<std::string> folders_;
    std::string fds_;  // the process's open files
    int own_;          // the watch's own look among them
    std::uint64_t before_;
    std::atomic<bool> stop_{false};
    std::atomic<int> files_{0};
    std::atomic<std::uint64_t> room_{0};
    double processor_ = 0;
    std::thread thread_;
};

// At each iteration of `state`: `prepare` untimed (what must be cleared before a run), `run`
// timed (in wall and processor time), then `check` of what it made, untimed; `run` and `check`
// answer why the run is no figure, or "" for none. A run so answered stops the benchmark with
// that error and spoils `runs`; a run checked whole is kept in them. Answers the seconds of the
// runs timed.
template <class Prepare, class Run, class Check>
double TimeCheckedRuns(benchmark::State& state, Runs& runs, Prepare&& prepare, Run&& run,
                       Check&& check) {
    double seconds = 0;
    for (auto _ : state) {
        prepare();
        const double processor = ProcessorSeconds();
        const auto start = std::chrono::steady_clock::now();
        std::string failure = run();
        const double each =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double eachProcessor = ProcessorSeconds() - processor;
        seconds += each;
        if (failure.empty()) {
            state.PauseTiming();
            failure = check();
            state.ResumeTiming();
        }
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            runs.Spoil();
            break;
        }
        runs.Keep(each, eachProcessor);
    }
    return seconds;
}

// A piece of work run as the program runs it, in a process of its own forked from this one:
// what a user pays for it is that whole process - every thread of it, and what it runs - as the
// system counts it when the process ends (its rusage), with its wall time and its peaks as a
// PeakWatch of it from this process sees them (the watch's own time is this process's, left
// out). `work` answers why it failed, "" for none; a process that ends otherwise (killed, or
// silent past `limit`) fails, saying so. Fork it while this process holds no archive open: the
// child opens what it needs itself.
struct ProcessRun {
    double seconds = 0, processor = 0;
    int files = 0;
    std::uint64_t room = 0;
    std::string failure;
};
inline ProcessRun RunInOwnProcess(const std::function<std::string()>& work,
                                  std::vector<std::string> watched,
                                  std::chrono::seconds limit = std::chrono::hours(1)) {
    ProcessRun run;
    int said[2];
    if (pipe(said) != 0) return {0, 0, 0, 0, "no pipe for the run's process"};
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(said[0]);
        const std::string failure = work();
        const bool written = write(said[1], failure.data(), failure.size()) ==
                             static_cast<ssize_t>(failure.size());
        _exit(written ? 0 : 1);
    }
    close(said[1]);
    if (child < 0) {
        close(said[0]);
        return {0, 0, 0, 0, "the run's process could not be made"};
    }
    PeakWatch watch(std::move(watched), child);
    std::string failure;
    bool silent = false;
    for (char buffer[4096];;) {
        pollfd in{said[0], POLLIN, 0};
        const auto left = limit - (std::chrono::steady_clock::now() - start);
        const int ready = poll(&in, 1, int(std::max<std::int64_t>(
                                           0, std::chrono::duration_cast<std::chrono::milliseconds>(left).count())));
        if (ready <= 0) {
            silent = true;
            kill(child, SIGKILL);
            break;
        }
        const ssize_t n = read(said[0], buffer, sizeof buffer);
        if (n <= 0) break;
        failure.append(buffer, std::size_t(n));
    }
    close(said[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    watch.Stop();
    run.processor = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                    double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.files = watch.files();
    run.room = watch.room();
    if (silent)
        run.failure = "the run's process gave no answer within its limit, and was killed";
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        run.failure = "the run's process ended without an answer (" +
                      (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                           : "status " + std::to_string(WEXITSTATUS(status))) +
                      ")";
    else
        run.failure = failure;
    return run;
}

}  // namespace bench

// Runs the benchmarks of the program under the offscreen Qt platform; `after` reports what the
// runs measured together.
inline int RunOffscreenBenchmarks(int argc, char** argv, void (*after)() = nullptr) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (after != nullptr) after();
    benchmark::Shutdown();
    return 0;
}
