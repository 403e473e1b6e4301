// The longest wait of another workstation's saves during a backup of the whole folder, beside
// the backup's time and processor time. Outside the timing a data directory is installed with
// company "AB" of 80 years (--years=N for another number: 1945 to 2024 by default, the year 2024
// of the installer, its document lines "2024ABtt" filled with about 1.5 MB of the program's own
// document lines - --year-mb=M for M MB, 13.8 for a company of about 1.1 GB at 80 years - then
// copied to each earlier year). Another workstation - a child process with its own session of
// AB's 2024 - registers fixed assets one after another, --every=MS apart (none by default), for
// as long as the backup runs: each a batch over the company's "ba" and the year's counters, the
// save that the backup's moment of a company holds up. Each save's waiting is added up from the
// pauses of its waits (isam::testing::WatchPauses), its bound being the program's (about ten
// seconds); a save refused is counted, and told. The backup runs in a process of its own, as a
// user pays for it (bench::RunInOwnProcess); with --read-mbps=N that process reads the folder's
// disk at N MB/s at most, as from an office's network share (a block-I/O cgroup of its own, the
// folder's files first dropped from the page cache: root, on a machine with cgroup v1's blkio).
// Printed: the backup's seconds and processor seconds (its whole process), the most files it
// held open at once and the most disk room it took beyond the folder (its zip, its stage in the
// system's temporary folder, anything in "Temp"); the saves made during it and those refused, and
// the longest and the median wait of a save; then `zip -r -q -6` of the same files, synced and
// read back (`unzip -tqq`) as the backup's zip is, in seconds and processor seconds, and the
// backup's processor time over theirs. The benchmark fails, saying why, when a save is refused,
// the backup fails, or the other workstation dies or stops answering. Scratch folders go under
// $TMPDIR (or /tmp) and are removed at the end.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <vector>

#include "core/store/session_records.h"
#include "fixed_assets/asset_saves.h"
#include "fixed_assets/depreciation_planning.h"
#include "isam/isam.h"
#include "isam/wait_budget.h"
#include "maintenance/backup.h"
#include "maintenance/backup_items.h"
#include "maintenance_bench_data.h"

namespace {

int gYears = 80;
qint64 gYearBytes = 1536 * 1024;
int gEveryMs = 0;
int gReadMbps = 0;
// How long the benchmark waits for the other workstation to answer before it takes it for dead.
constexpr int kAnswerMs = 5 * 60 * 1000;

// The year 2024 of AB with its document lines filled, copied to the years before it.
void MakeYears(const QString& dir) {
    {
        bench::CompanySession session(dir, "2024");
        std::mt19937 random(2024);
        bench::FillArchive(dir + "2024ABtt", gYearBytes, random, bench::DocumentLine);
    }
    const QDir data(dir);
    for (const QString& file : data.entryList({"2024AB*.IS?"}, QDir::Files)) {
        for (int year = 2024 - gYears + 1; year < 2024; ++year)
            QFile::copy(dir + file, dir + QString::number(year) + file.mid(4));
    }
}

fixed_assets::AssetData Asset(int n) {
    fixed_assets::AssetData asset;
    asset.description = QString("Bene %1").arg(n);
    asset.date = "01/01/2024";
    asset.cost = asset.amountToDepreciate = platform::Currency::FromDouble(1000);
    asset.rate = 20;
    asset.plan = fixed_assets::PlanDepreciation({asset.cost, {}, asset.cost, asset.rate, false, asset.date}).plan;
    return asset;
}

// What the other workstation tells once stopped.
struct Saves {
    int made = 0, refused = 0;
    double longestMs = 0, medianMs = 0;
    char firstRefusal[512] = {};  // what the first save refused was told
};

// The other workstation: saves until `stop` is readable, then writes its Saves to `out`. A
// message a save shows (a refusal) is noted, never waited on.
[[noreturn]] void OtherWorkstation(const QString& dir, int ready, int stop, int out) {
    bench::CompanySession session(dir, "2024");
    Saves saves;
    core::runtime::SetModalHandler([&](QDialog&) {
        if (saves.firstRefusal[0] == '\0')
            std::snprintf(saves.firstRefusal, sizeof saves.firstRefusal, "%s",
                          qPrintable(core::gMessageText));
    });
    std::vector<double> waits;
    for (int n = 1;; ++n) {
        std::chrono::steady_clock::duration waited{};
        isam::testing::WatchPauses([&](std::chrono::steady_clock::duration pause) { waited += pause; });
        const bool made = fixed_assets::RegisterFixedAsset(Asset(n)) == fixed_assets::SaveResult::Saved;
        isam::testing::WatchPauses({});
        if (n == 1) {
            const char one = made ? 1 : 0;
            if (write(ready, &one, 1) != 1 || !made) _exit(1);
            continue;  // the first, before the backup, is not counted
        }
        (made ? saves.made : saves.refused) += 1;
        waits.push_back(std::chrono::duration<double, std::milli>(waited).count());
        pollfd told{stop, POLLIN, 0};
        if (poll(&told, 1, gEveryMs) > 0) break;
    }
    std::sort(waits.begin(), waits.end());
    if (!waits.empty()) {
        saves.longestMs = waits.back();
        saves.medianMs = waits[waits.size() / 2];
    }
    _exit(write(out, &saves, sizeof saves) == sizeof saves ? 0 : 1);
}

// Reads `size` bytes from `fd` within kAnswerMs: false when the writer died or stayed silent.
bool ReadAnswer(int fd, void* into, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        pollfd in{fd, POLLIN, 0};
        if (poll(&in, 1, kAnswerMs) <= 0) return false;
        const ssize_t n = read(fd, static_cast<char*>(into) + got, size - got);
        if (n <= 0) return false;
        got += std::size_t(n);
    }
    return true;
}

// The folder's files flushed and dropped from the page cache, so that the backup reads them
// from the disk.
void DropFromCache(const QString& dir) {
    for (const QString& file : QDir(dir).entryList(QDir::Files)) {
        const int fd = open(QFile::encodeName(dir + file).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        fdatasync(fd);
        posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        close(fd);
    }
}

// A block-I/O cgroup of its own for the calling process, reading the disk of `dir` at `mbps` MB/s
// at most: "" when it holds, else why not.
std::string ReadAtMost(const QString& dir, int mbps) {
    struct stat info {};
    if (stat(QFile::encodeName(dir).constData(), &info) != 0) return "the data folder is not there";
    const std::string group = "/sys/fs/cgroup/blkio/vemla_backup_wait_bench";
    mkdir(group.c_str(), 0755);
    const auto put = [](const std::string& file, const std::string& text) {
        const int fd = open(file.c_str(), O_WRONLY | O_CLOEXEC);
        const bool written = fd >= 0 && write(fd, text.data(), text.size()) == ssize_t(text.size());
        if (fd >= 0) close(fd);
        return written;
    };
    const std::string device =
        std::to_string(major(info.st_dev)) + ":" + std::to_string(minor(info.st_dev));
    if (!put(group + "/blkio.throttle.read_bps_device",
             device + " " + std::to_string(std::int64_t(mbps) * 1000 * 1000)) ||
        !put(group + "/cgroup.procs", std::to_string(getpid())))
        return "no block-I/O limit could be set on " + device +
               " (root, cgroup v1's blkio, and a data folder on a block device are needed)";
    return {};
}

// `zip -r -q -6` of the files listed in `list` (relative to `folder`) into `zip`, synced and read
// back whole as the backup's zip is: its processor seconds (zip's and unzip's), or a negative
// figure when it failed.
double ZipR(const std::string& folder, const std::string& list, const std::string& zip) {
    const double before = bench::ProcessorSeconds();
    const std::string command = "cd '" + folder + "' && zip -r -q -6 '" + zip + "' -@ < '" + list +
                                "' && sync -f '" + zip + "' && unzip -tqq '" + zip + "'";
    if (std::system(command.c_str()) != 0) return -1;
    return bench::ProcessorSeconds() - before;
}

// Ends the benchmark, saying why.
int Failed(const std::string& why) {
    std::fprintf(stderr, "backup_wait_bench: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--years=", 8) == 0) gYears = std::max(1, std::atoi(argv[i] + 8));
        if (std::strncmp(argv[i], "--year-mb=", 10) == 0)
            gYearBytes = qint64(std::atof(argv[i] + 10) * 1024 * 1024);
        if (std::strncmp(argv[i], "--every=", 8) == 0) gEveryMs = std::max(0, std::atoi(argv[i] + 8));
        if (std::strncmp(argv[i], "--read-mbps=", 12) == 0) gReadMbps = std::atoi(argv[i] + 12);
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScratchDataDir scratch("backup_wait_bench");
    scratch.Install();
    MakeYears(scratch.Data());
    std::uint64_t bytes = 0;
    for (const QFileInfo& file : QDir(scratch.Data()).entryInfoList(QDir::Files)) bytes += file.size();
    QString companyName;
    {
        bench::CompanySession session(scratch.Data(), "2024");
        companyName = core::store::CompanyInUse().companyName;
    }

    int ready[2], stop[2], out[2];
    if (pipe(ready) != 0 || pipe(stop) != 0 || pipe(out) != 0) return Failed("no pipes");
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        close(stop[1]);
        close(out[0]);
        OtherWorkstation(scratch.Data(), ready[1], stop[0], out[1]);
    }
    // Only the other workstation writes these: its end tells the benchmark it died.
    close(ready[1]);
    close(stop[0]);
    close(out[1]);
    const auto endOther = [&] {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    };
    char one = 0;
    if (!ReadAnswer(ready[0], &one, 1) || one != 1) {
        endOther();
        return Failed("the other workstation's first save failed, or it did not answer");
    }

    if (gReadMbps > 0) DropFromCache(scratch.Data());
    maintenance::BackupRequest request;
    request.companyName = companyName;
    request.year = "2024";
    request.wholeDirectory = true;
    request.zipPath = scratch.Out("backup.zip");
    const bench::ProcessRun backup = bench::RunInOwnProcess(
        [&]() -> std::string {
            if (gReadMbps > 0) {
                if (std::string limit = ReadAtMost(scratch.Data(), gReadMbps); !limit.empty())
                    return limit;
            }
            bench::CompanySession session(scratch.Data(), "2024");
            const maintenance::BackupOutcome outcome = maintenance::RunBackup(request);
            if (outcome.result == maintenance::BackupResult::Done) return {};
            return "the backup failed: " + maintenance::BackupStopText(outcome).toStdString();
        },
        {scratch.dir + "/dati/Temp", scratch.dir + "/out"});
    one = 1;
    Saves saves;
    const bool told = write(stop[1], &one, 1) == 1 && ReadAnswer(out[0], &saves, sizeof saves);
    endOther();
    if (!backup.failure.empty()) return Failed(backup.failure);
    if (!told) return Failed("the other workstation died, or did not answer once told to stop");
    std::printf("Backup of %d company-years (%.0f MB)%s: %.2f s, processor %.2f s; at most %d "
                "files open, %.0f MB of disk room\n",
                gYears, double(bytes) / 1e6,
                gReadMbps > 0 ? qPrintable(QString(" read at %1 MB/s").arg(gReadMbps)) : "",
                backup.seconds, backup.processor, backup.files, double(backup.room) / 1e6);
    std::printf("Saves meanwhile: %d made, %d refused; wait of a save: longest %.0f ms, median %.0f ms\n",
                saves.made, saves.refused, saves.longestMs, saves.medianMs);

    const QString list = scratch.Out("files.txt");
    {
        QFile names(list);
        if (!names.open(QIODevice::WriteOnly)) return Failed("no list of files for zip");
        const maintenance::BackupChoice whole{"AB", "2024", true, true};
        for (const QString& file :
             maintenance::FilesOfItemList(maintenance::BackupItemList(scratch.Data(), whole)))
            names.write(QDir(scratch.Data()).relativeFilePath(file).toUtf8() + "\n");
    }
    const auto zipStart = std::chrono::steady_clock::now();
    const double zipProcessor = ZipR(scratch.dir + "/dati", list.toStdString(),
                                     scratch.Out("zip-r.zip").toStdString());
    const double zipSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - zipStart).count();
    if (zipProcessor <= 0) return Failed("zip -r, its sync or its read-back failed");
    std::printf("zip -r -6 and unzip -t of the same files: %.2f s, processor %.2f s; backup "
                "processor / theirs %.2f\n",
                zipSeconds, zipProcessor, backup.processor / zipProcessor);
    if (saves.refused > 0)
        return Failed(std::to_string(saves.refused) + " saves refused, the first told \"" +
                      saves.firstRefusal + "\"");
    return 0;
}
