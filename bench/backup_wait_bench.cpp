// The longest wait of another workstation's saves during a backup of the whole folder, beside
// the backup's time. Outside the timing a data directory is installed with company "AB" of 80
// years (--years=N for another number: 1945 to 2024 by default, the year 2024 of the installer,
// its document lines "2024ABtt" filled with about 1.5 MB of the program's own document lines,
// then copied to each earlier year). Another workstation - a child process with its own session
// of AB's 2024 - registers fixed assets one after another for as long as the backup runs: each a
// batch over the company's "ba" and the year's counters, the save that the backup's moment of
// a company holds up. Each save's waiting is added up from the pauses of its waits
// (isam::testing::WatchPauses), its bound being the program's (about ten seconds). Printed: the
// backup's seconds and processor seconds (every thread), the most files it held open at once and
// the most disk room it took beyond the folder (its zip, its stage in the system's temporary
// folder, anything in "Temp"); the saves made during it and those refused, and the longest and
// the median wait of a save; then, once the saves have stopped, `zip -r -q` of the same folder,
// its zip synced and read back (`unzip -tqq`) as the backup's is, in seconds and processor
// seconds, and the backup's processor time over zip's. Scratch folders go under $TMPDIR (or
// /tmp) and are removed at the end.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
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
#include "maintenance_bench_data.h"

namespace {

int gYears = 80;
constexpr qint64 kYearBytes = 1536 * 1024;

// The year 2024 of AB with its document lines filled, copied to the years before it.
void MakeYears(const QString& dir) {
    {
        bench::CompanySession session(dir, "2024");
        std::mt19937 random(2024);
        bench::FillArchive(dir + "2024ABtt", kYearBytes, random, bench::DocumentLine);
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
};

// The other workstation: saves until `stop` is readable, then writes its Saves to `out`.
[[noreturn]] void OtherWorkstation(const QString& dir, int ready, int stop, int out) {
    bench::CompanySession session(dir, "2024");
    std::vector<double> waits;
    Saves saves;
    for (int n = 1;; ++n) {
        std::chrono::steady_clock::duration waited{};
        isam::testing::WatchPauses([&](std::chrono::steady_clock::duration pause) { waited += pause; });
        const bool made = fixed_assets::RegisterFixedAsset(Asset(n)) == fixed_assets::SaveResult::Saved;
        isam::testing::WatchPauses({});
        if (n == 1) {
            const char one = 1;
            if (write(ready, &one, 1) != 1) _exit(1);
            continue;  // the first, before the backup, is not counted
        }
        (made ? saves.made : saves.refused) += 1;
        waits.push_back(std::chrono::duration<double, std::milli>(waited).count());
        pollfd told{stop, POLLIN, 0};
        if (poll(&told, 1, 0) > 0) break;
    }
    std::sort(waits.begin(), waits.end());
    if (!waits.empty()) {
        saves.longestMs = waits.back();
        saves.medianMs = waits[waits.size() / 2];
    }
    _exit(write(out, &saves, sizeof saves) == sizeof saves ? 0 : 1);
}

// `zip -r -q` of the folder into `zip`, synced and read back whole as the backup's zip is:
// its processor seconds (zip's and unzip's), or a negative figure when it failed.
double ZipR(const std::string& folder, const std::string& zip) {
    const double before = bench::ProcessorSeconds();
    const std::string command = "cd '" + folder + "' && zip -r -q '" + zip + "' . && sync -f '" +
                                zip + "' && unzip -tqq '" + zip + "'";
    if (std::system(command.c_str()) != 0) return -1;
    return bench::ProcessorSeconds() - before;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--years=", 8) == 0) gYears = std::max(1, std::atoi(argv[i] + 8));
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScratchDataDir scratch("backup_wait_bench");
    scratch.Install();
    MakeYears(scratch.Data());
    std::uint64_t bytes = 0;
    for (const QFileInfo& file : QDir(scratch.Data()).entryInfoList(QDir::Files)) bytes += file.size();

    int ready[2], stop[2], out[2];
    if (pipe(ready) != 0 || pipe(stop) != 0 || pipe(out) != 0) return 1;
    const pid_t child = fork();
    if (child == 0) OtherWorkstation(scratch.Data(), ready[1], stop[0], out[1]);
    char one = 0;
    if (read(ready[0], &one, 1) != 1) return 1;

    maintenance::BackupOutcome outcome;
    double seconds = 0, processor = 0;
    int files = 0;
    std::uint64_t room = 0;
    {
        bench::CompanySession session(scratch.Data(), "2024");
        maintenance::BackupRequest request;
        request.companyName = core::store::CompanyInUse().companyName;
        request.year = "2024";
        request.wholeDirectory = true;
        request.zipPath = scratch.Out("backup.zip");
        bench::PeakWatch watch({scratch.dir + "/dati/Temp", scratch.dir + "/out"});
        const double processorBefore = bench::ProcessorSeconds();
        const auto start = std::chrono::steady_clock::now();
        outcome = maintenance::RunBackup(request);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        watch.Stop();
        processor = bench::ProcessorSeconds() - processorBefore - watch.processor();
        files = watch.files();
        room = watch.room();
    }
    if (write(stop[1], &one, 1) != 1) return 1;
    Saves saves;
    const bool told = read(out[0], &saves, sizeof saves) == sizeof saves;
    int status = 0;
    waitpid(child, &status, 0);
    if (outcome.result != maintenance::BackupResult::Done || !told) {
        std::fprintf(stderr, "the backup or the other workstation failed: %s\n",
                     qPrintable(maintenance::BackupStopText(outcome)));
        return 1;
    }
    std::printf("Backup of %d company-years (%.0f MB): %.2f s, processor %.2f s; at most %d files "
                "open, %.0f MB of disk room\n",
                gYears, double(bytes) / 1e6, seconds, processor, files, double(room) / 1e6);
    std::printf("Saves meanwhile: %d made, %d refused; wait of a save: longest %.0f ms, median %.0f ms\n",
                saves.made, saves.refused, saves.longestMs, saves.medianMs);
    const auto zipStart = std::chrono::steady_clock::now();
    const double zipProcessor = ZipR(scratch.dir + "/dati", scratch.Out("zip-r.zip").toStdString());
    const double zipSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - zipStart).count();
    if (zipProcessor <= 0) {
        std::fprintf(stderr, "zip -r, its sync or its read-back failed\n");
        return 1;
    }
    std::printf("zip -r of the same folder: %.2f s, processor %.2f s; backup processor / zip -r "
                "processor %.2f\n",
                zipSeconds, zipProcessor, processor / zipProcessor);
    return saves.refused == 0 ? 0 : 1;
}
