// The restore of a company with a year of 100,000 documents against `unzip` of the same zip.
//   Restore  RestoreBackup of the zip in place: the entries checked, extracted into the staging
//            folder, every archive checked (layout, records, whole), then all put in place in
//            one step
//   Unzip    `unzip -q -o` of the same zip into an empty folder of the same disk
// Outside the timing the year of bench/company_year_builder.h (built once and kept) is copied
// into a scratch data directory with the common archives, and the whole directory is backed up.
// Each run reports the entries, the megabytes restored and the seconds; at the end the ratio
// of the means. Scratch folders go under $TMPDIR (or /tmp) and are removed at the end.
#include <QDir>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "company_year_builder.h"
#include "maintenance/backup.h"
#include "maintenance/restore.h"
#include "maintenance_bench_data.h"
#include "platform/zip_file.h"

namespace {

constexpr int kDocuments = 100000;

// The scratch data directory holding the built year, with the session of "AB" open, backed
// up whole.
struct DataDirectory {
    DataDirectory() {
        const QString built = bench::BuiltCompanyYear(kDocuments);
        const QString data = scratch.Data();
        for (const QString& file : QDir(built).entryList(QDir::Files)) {
            if (!QFile::copy(built + file, data + file)) std::abort();
        }
        session.emplace(data, bench::kBenchYear);
        maintenance::BackupRequest request;
        request.companyName = core::store::CompanyInUse().companyName;
        request.year = bench::kBenchYear;
        request.wholeDirectory = true;
        request.zipPath = zip = scratch.Out("backup.zip");
        if (maintenance::RunBackup(request).result != maintenance::BackupResult::Done) std::abort();
        platform::ZipReader reader;
        if (!reader.Open(zip.toStdString())) std::abort();
        entries = static_cast<int>(reader.entries().size());
        for (const platform::ZipEntry& entry : reader.entries()) bytes += double(entry.size);
    }
    ScratchDataDir scratch{"restore_bench"};
    std::optional<bench::CompanySession> session;
    QString zip;
    int entries = 0;
    double bytes = 0;
};

DataDirectory& Data() {
    static DataDirectory data;
    return data;
}

double gRestoreSeconds = 0, gUnzipSeconds = 0;

void Report(benchmark::State& state, double seconds, double& keep) {
    keep = seconds / double(state.iterations());
    state.counters["entries"] = Data().entries;
    state.counters["MB"] = Data().bytes / 1e6;
    state.counters["s"] = keep;
}

void Restore(benchmark::State& state) {
    DataDirectory& data = Data();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const maintenance::RestoreOutcome outcome =
            maintenance::RestoreBackup({data.zip, QString(), true});
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (outcome.result != maintenance::RestoreResult::Done) {
            state.SkipWithError(qPrintable(maintenance::RefusalReason(outcome)));
        }
    }
    Report(state, seconds, gRestoreSeconds);
}
BENCHMARK(Restore)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void Unzip(benchmark::State& state) {
    DataDirectory& data = Data();
    const std::string folder = data.scratch.dir + "/out/unzip";
    const std::string command = "unzip -q -o '" + data.zip.toStdString() + "' -d '" + folder + "'";
    double seconds = 0;
    for (auto _ : state) {
        QDir(QString::fromStdString(folder)).removeRecursively();
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) state.SkipWithError("unzip failed");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Report(state, seconds, gUnzipSeconds);
}
BENCHMARK(Unzip)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void ReportRatio() {
    if (gRestoreSeconds > 0 && gUnzipSeconds > 0) {
        std::printf("Restore time / unzip time: %.2f (%d entries, %.0f MB)\n",
                    gRestoreSeconds / gUnzipSeconds, Data().entries, Data().bytes / 1e6);
    }
}

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv, ReportRatio); }
