// The backup against `zip -r -q` of the same data folder, in one run.
//   Backup   the backup of every archive of the data directory: each archive read at one
//            moment, deflate at level 6, the zip synced, read back whole and judged, then
//            renamed into place
//   ZipR     `zip -r -q` of the data folder (level 6), then, as the backup does, its zip
//            synced (the file and its folder) and read back whole (`unzip -tqq`: every
//            entry's CRC)
// Outside the timing a data directory is installed and four archives of its year, under the
// names the program gives them ("2024ABiv", "2024ABia", "2024ABtt", "2024ABsd", made again with
// the benchmark's layout: the backup copies bytes and reads no record), are filled with about
// 100 MB of document-like records; and after each run its zip is checked to hold those four
// databases at their sizes, so that no figure is ever taken over a zip that lacks them. Each
// run reports MB/s; the last line gives the backup's speed over zip's from the medians of every
// run of each (with --benchmark_repetitions, of every repetition's runs), at least as good as
// zip at 1.0. Scratch folders go under $TMPDIR (or /tmp) and are removed at the end.
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <optional>
#include <random>
#include <vector>

#include "isam/isam.h"
#include "maintenance/backup.h"
#include "maintenance_bench_data.h"
#include "platform/zip_file.h"

namespace {

constexpr std::uint64_t kTargetBytes = 100ull * 1024 * 1024;
// The year's archives filled: the sales and purchase VAT lines, the document lines, the
// customers' deadlines (none of the archives the session keeps open).
constexpr const char* kFilled[] = {"iv", "ia", "tt", "sd"};
constexpr int kArchives = int(std::size(kFilled));
constexpr const char* kLayout = "x30$,$,$,x10$,#,#,&";

// Text that compresses like the program's archives: words of a small vocabulary and numbers.
std::string Words(std::mt19937& random, int count) {
    static const char* const kWords[] = {
        "fattura", "acquisto", "vendita", "Rossi", "Bianchi", "Milano", "Roma", "via",
        "Garibaldi", "merce", "servizi", "consulenza", "trasporto", "nota", "credito", "IVA",
        "imponibile", "rata", "bonifico", "banca", "cassa", "cliente", "fornitore", "saldo"};
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (!text.empty()) text += ' ';
        text += kWords[random() % std::size(kWords)];
        if (random() % 4 == 0) text += ' ' + std::to_string(random() % 100000);
    }
    return text;
}

std::uint64_t FolderBytes(const QString& folder) {
    std::uint64_t bytes = 0;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) bytes += file.size();
    return bytes;
}

// The installed data directory with the session of "AB" open and its archives filled.
struct DataDirectory {
    DataDirectory() {
        scratch.Install();
        session.emplace(scratch.Data(), QStringLiteral("2024"));
        std::mt19937 random(2024);
        for (int a = 0; FolderBytes(core::gDataDir) < kTargetBytes && a < kArchives; ++a) {
            const std::string name = (core::gDataDir + "2024AB" + kFilled[a]).toStdString();
            std::int32_t handle = 0;
            VmxKill(name);
            VmxCreate(name, 8, 0, 0, 0, kLayout);
            VmxOpen(name, 0, 3, handle, "");
            for (int n = 0; QFileInfo(QString::fromStdString(name + ".ISD")).size() <
                            std::int64_t(kTargetBytes / kArchives);) {
                isam::Batch batch(handle);
                for (int i = 0; i < 5000; ++i, ++n) {
                    char id[16];
                    std::snprintf(id, sizeof id, "%08d", n);
                    VmxPut(handle, id,
                           {Words(random, 3), Words(random, 8), Words(random, 20),
                            std::to_string(random() % 1000), double(random() % 100000) / 100,
                            double(random() % 2200) / 100, std::int32_t(n)},
                           1);
                }
                batch.Commit();
            }
            VmxClose(handle);
        }
        bytes = FolderBytes(core::gDataDir);
    }
    ScratchDataDir scratch{"backup_bench"};
    std::optional<bench::CompanySession> session;
    std::uint64_t bytes = 0;
};

DataDirectory& Data() {
    static DataDirectory data;
    return data;
}

// The runs of each, over all repetitions.
bench::Runs gBackupRuns, gZipRuns;

void Report(benchmark::State& state, double seconds) {
    const double each = seconds / double(state.iterations());
    state.counters["MB/s"] = double(Data().bytes) / 1e6 / each;
    state.counters["MB"] = double(Data().bytes) / 1e6;
}

// Why the zip at `path` is no figure of a backup of the data directory - it is not a zip that
// reads, or it lacks one of the filled databases at its size (found by its file name) - or ""
// when it holds them.
std::string Lacking(const QString& path) {
    platform::ZipReader zip;
    if (!zip.Open(path.toStdString())) return "the zip does not read";
    for (const char* suffix : kFilled) {
        const std::string name = "2024AB" + std::string(suffix) + ".ISD";
        const auto size =
            std::uint64_t(QFileInfo(core::gDataDir + QString::fromStdString(name)).size());
        const bool held =
            std::any_of(zip.entries().begin(), zip.entries().end(), [&](const auto& entry) {
                return (entry.name == name || entry.name.ends_with("/" + name)) &&
                       entry.size == size;
            });
        if (!held) return "the zip lacks " + name;
    }
    return {};
}

// The file's bytes and its name in its folder on the disk, as the backup makes its zip's.
bool Synced(const std::string& path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const int folder =
        open(QFileInfo(QString::fromStdString(path)).path().toLocal8Bit().constData(),
             O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = file >= 0 && folder >= 0 && fsync(file) == 0 && fsync(folder) == 0;
    if (file >= 0) close(file);
    if (folder >= 0) close(folder);
    return synced;
}

void Backup(benchmark::State& state) {
    DataDirectory& data = Data();
    maintenance::BackupRequest request;
    request.companyName = core::store::CompanyInUse().companyName;
    request.year = "2024";
    request.wholeDirectory = true;
    request.zipPath = data.scratch.Out("backup.zip");
    const double seconds = bench::TimeCheckedRuns(
        state, gBackupRuns, [] {},
        [&]() -> std::string {
            if (maintenance::RunBackup(request).result == maintenance::BackupResult::Done)
                return {};
            return "backup failed";
        },
        [&] { return Lacking(request.zipPath); });
    Report(state, seconds);
}
BENCHMARK(Backup)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void ZipR(benchmark::State& state) {
    DataDirectory& data = Data();
    const QString zip = data.scratch.Out("zip-r.zip");
    const std::string command = "cd '" + data.scratch.dir + "/dati' && zip -r -q '" +
                                zip.toStdString() + "' .";
    const std::string readBack = "unzip -tqq '" + zip.toStdString() + "'";
    const double seconds = bench::TimeCheckedRuns(
        state, gZipRuns, [&] { QFile::remove(zip); },  // zip -r would update an existing zip
        [&]() -> std::string {
            if (std::system(command.c_str()) == 0 && Synced(zip.toStdString()) &&
                std::system(readBack.c_str()) == 0)
                return {};
            return "zip, its sync or its read-back failed";
        },
        [&] { return Lacking(zip); });
    Report(state, seconds);
}
BENCHMARK(ZipR)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void ReportRatio() {
    if (!gBackupRuns.whole() || !gZipRuns.whole()) return;
    const double backup = gBackupRuns.Median(), zip = gZipRuns.Median();
    std::printf("Medians: backup %.2f s (%zu runs), zip -r %.2f s (%zu runs)\n", backup,
                gBackupRuns.size(), zip, gZipRuns.size());
    std::printf("Backup speed / zip -r speed: %.2f (on %.0f MB)\n", zip / backup,
                double(Data().bytes) / 1e6);
}

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv, ReportRatio); }
