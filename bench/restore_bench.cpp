// The restore of a whole-directory backup of about 2,000 entries, in place.
//   Restore  RestoreBackup of the zip: the entries checked, extracted into the staging folder,
//            every archive checked against its layout, then all put in place in one step
// Outside the timing a data directory is installed, the archives of the company and year in
// use are copied under other companies and years until the folder holds about 2,000 archive
// files and activity logs, and the whole directory is backed up. Each run reports the entries
// and the seconds. Scratch folders go under $TMPDIR (or /tmp) and are removed at the end.
#include <QDir>
#include <QFile>
#include <chrono>
#include <optional>

#include "maintenance/backup.h"
#include "maintenance/restore.h"
#include "maintenance_bench_data.h"
#include "platform/zip_file.h"

namespace {

constexpr int kTargetEntries = 2000;

int FileCount(const QString& folder) {
    return static_cast<int>(QDir(folder).entryList({"*.I??"}, QDir::Files).size());
}

// The installed data directory with the session of "AB" open, grown to the target and
// backed up whole.
struct DataDirectory {
    DataDirectory() {
        scratch.Install();
        const QString data = scratch.Data();
        QFile log(data + "2024AB--.isx");
        if (!log.open(QIODevice::WriteOnly) || log.write("05/03/2024 09:30 Avvio\r\n") < 0) std::abort();
        log.close();
        // The files of one company and year, copied under other codes and years.
        const QStringList yearFiles = QDir(data).entryList({"2024AB*.I??"}, QDir::Files);
        for (char first = 'D'; FileCount(data) < kTargetEntries && first <= 'Z'; ++first) {
            for (int year = 2020; year <= 2024 && FileCount(data) < kTargetEntries; ++year) {
                const QString prefix = QString::number(year) + "A" + QChar(first);
                for (const QString& file : yearFiles) QFile::copy(data + file, data + prefix + file.mid(6));
            }
        }
        session.emplace(data, QStringLiteral("2024"));
        maintenance::BackupRequest request;
        request.companyName = core::gCompanyReadBuffer.companyName;
        request.year = "2024";
        request.wholeDirectory = true;
        request.zipPath = zip = scratch.Out("backup.zip");
        if (maintenance::RunBackup(request).result != maintenance::BackupResult::Done) std::abort();
        platform::ZipReader reader;
        if (!reader.Open(zip.toStdString())) std::abort();
        entries = static_cast<int>(reader.entries().size());
    }
    ScratchDataDir scratch{"restore_bench"};
    std::optional<bench::CompanySession> session;
    QString zip;
    int entries = 0;
};

DataDirectory& Data() {
    static DataDirectory data;
    return data;
}

void Restore(benchmark::State& state) {
    DataDirectory& data = Data();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const maintenance::RestoreOutcome outcome =
            maintenance::RestoreBackup({data.zip, QString(), true});
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (outcome.result != maintenance::RestoreResult::Done) state.SkipWithError("restore failed");
    }
    state.counters["entries"] = data.entries;
    state.counters["s"] = seconds / double(state.iterations());
}
BENCHMARK(Restore)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
