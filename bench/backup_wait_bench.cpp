// The longest wait of another workstation's saves during a backup of the whole folder, beside
// the backup's time. Outside the timing a data directory is installed with company "AB" of 80
// years (1945 to 2024: the year 2024 of the installer, its document lines "2024ABtt" filled
// with about 1.5 MB of the program's own document lines, then copied to each earlier year). Another workstation - a child process with its own session of
// AB's 2024 - registers fixed assets one after another for as long as the backup runs: each a
// batch over the company's "ba" and the year's counters, the save that the backup's moment of
// a company holds up. Each save's waiting is added up from the pauses of its waits
// (isam::testing::WatchPauses), its bound being the program's (about ten seconds). Printed: the
// backup's seconds, the saves made during it and those refused, and the longest and the median
// wait of a save. Scratch folders go under $TMPDIR (or /tmp) and are removed at the end.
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

constexpr int kYears = 80;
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
        for (int year = 2024 - kYears + 1; year < 2024; ++year)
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

}  // namespace

int main(int argc, char** argv) {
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
    double seconds = 0;
    {
        bench::CompanySession session(scratch.Data(), "2024");
        maintenance::BackupRequest request;
        request.companyName = core::store::CompanyInUse().companyName;
        request.year = "2024";
        request.wholeDirectory = true;
        request.zipPath = scratch.Out("backup.zip");
        const auto start = std::chrono::steady_clock::now();
        outcome = maintenance::RunBackup(request);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
    std::printf("Backup of %d company-years (%.0f MB): %.2f s\n", kYears, double(bytes) / 1e6, seconds);
    std::printf("Saves meanwhile: %d made, %d refused; wait of a save: longest %.0f ms, median %.0f ms\n",
                saves.made, saves.refused, saves.longestMs, saves.medianMs);
    return saves.refused == 0 ? 0 : 1;
}
