// The restore of a company with a year of 100,000 documents against `unzip` of the same zip.
//   Restore  RestoreBackup of the zip in place: the entries checked, extracted into the staging
//            folder, every archive checked (layout, records, whole), then all put in place in
//            one step
//   Unzip    `unzip -q -o` of the same zip into an empty folder of the same disk
// Outside the timing the year of bench/company_year_builder.h (built once and kept) is copied
// into a scratch data directory with the common archives, the records of each of its archives
// are counted, and the whole directory is backed up; after each run the folder restored (or
// unzipped) is checked to hold every archive, put there by the run (its database a new file),
// opening and holding those records, so that no figure is ever taken over a restore that put
// back nothing or left the folder torn. Each run reports the entries, the megabytes restored
// and the seconds; the last line gives the ratio of the medians of every run of each (with
// --benchmark_repetitions, of every repetition's runs). Scratch folders go under $TMPDIR (or
// /tmp) and are removed at the end.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "company_year_builder.h"
#include "isam/isam.h"
#include "isam/key_count.h"
#include "maintenance/backup.h"
#include "maintenance/restore.h"
#include "maintenance_bench_data.h"
#include "platform/zip_file.h"

namespace {

constexpr int kDocuments = 100000;

// An archive of a folder: the records it holds, counted by the library on its ids (-1 when it
// does not open or count), and its database's file.
struct Held {
    std::int64_t records = -1;
    ino_t file = 0;
};
// The archives of a folder by name.
using Archives = std::map<QString, Held>;

// The archives of `folder` (ending with "/").
Archives ArchivesOf(const QString& folder) {
    Archives archives;
    for (const QString& file : QDir(folder).entryList({QStringLiteral("*.ISD")}, QDir::Files)) {
        const QString name = file.chopped(4);
        Held& held = archives[name];
        struct stat database {};
        if (lstat(QFile::encodeName(folder + file).constData(), &database) == 0)
            held.file = database.st_ino;
        std::int32_t handle = 0;
        if (VmxOpen((folder + name).toStdString(), 0, 3, handle, "") != isam::kOk) continue;
        if (VmxCount(handle, isam::KeyFilter{}, -1, held.records) != isam::kOk) held.records = -1;
        VmxClose(handle);
    }
    return archives;
}

// The scratch data directory holding the built year, with the session of "AB" open, the
// records of its archives counted, backed up whole.
struct DataDirectory {
    DataDirectory() {
        const QString built = bench::BuiltCompanyYear(kDocuments);
        const QString data = scratch.Data();
        for (const QString& file : QDir(built).entryList(QDir::Files)) {
            if (!QFile::copy(built + file, data + file)) std::abort();
        }
        session.emplace(data, bench::kBenchYear);
        archives = ArchivesOf(data);
        if (archives.empty()) std::abort();
        for (const auto& [name, held] : archives) {
            if (held.records < 0) std::abort();
        }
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
    Archives archives;  // backed up
    QString zip;
    int entries = 0;
    double bytes = 0;
};

DataDirectory& Data() {
    static DataDirectory data;
    return data;
}

// Why `folder` (ending with "/") is not the data directory restored whole by the run - an
// archive backed up is missing there, does not open, holds other than its records, or is still
// the file that stood there before the run (`before`: the archives then) - or "" when it is.
std::string Lacking(const QString& folder, const Archives& before = {}) {
    const Archives restored = ArchivesOf(folder);
    for (const auto& [name, held] : Data().archives) {
        const std::string archive = "the archive " + name.toStdString();
        const auto found = restored.find(name);
        if (found == restored.end()) return "the folder lacks " + name.toStdString();
        if (found->second.records < 0) return archive + " does not open";
        if (found->second.records != held.records)
            return archive + " holds " + std::to_string(found->second.records) + " records of " +
                   std::to_string(held.records);
        if (const auto old = before.find(name);
            old != before.end() && old->second.file == found->second.file)
            return archive + " was not put back";
    }
    return {};
}

// The runs of each, over all repetitions.
bench::Runs gRestoreRuns, gUnzipRuns;

void Report(benchmark::State& state, double seconds) {
    state.counters["entries"] = Data().entries;
    state.counters["MB"] = Data().bytes / 1e6;
    state.counters["s"] = seconds / double(state.iterations());
}

void Restore(benchmark::State& state) {
    DataDirectory& data = Data();
    Archives before;
    const double seconds = bench::TimeCheckedRuns(
        state, gRestoreRuns, [&] { before = ArchivesOf(data.scratch.Data()); },
        [&] {
            const maintenance::RestoreOutcome outcome =
                maintenance::RestoreBackup({data.zip, QString(), true});
            return outcome.result == maintenance::RestoreResult::Done
                       ? std::string()
                       : maintenance::RefusalReason(outcome).toStdString();
        },
        [&] { return Lacking(data.scratch.Data(), before); });
    Report(state, seconds);
}
BENCHMARK(Restore)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void Unzip(benchmark::State& state) {
    DataDirectory& data = Data();
    const std::string folder = data.scratch.dir + "/out/unzip";
    const std::string command = "unzip -q -o '" + data.zip.toStdString() + "' -d '" + folder + "'";
    // The zip's entries stand under the data directory's path less its leading "/".
    const QString unzipped = QString::fromStdString(folder) + data.scratch.Data();
    const double seconds = bench::TimeCheckedRuns(
        state, gUnzipRuns, [&] { QDir(QString::fromStdString(folder)).removeRecursively(); },
        [&] { return std::system(command.c_str()) == 0 ? std::string() : "unzip failed"; },
        [&] { return Lacking(unzipped); });
    Report(state, seconds);
}
BENCHMARK(Unzip)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void ReportRatio() {
    if (!gRestoreRuns.whole() || !gUnzipRuns.whole()) return;
    const double restore = gRestoreRuns.Median(), unzip = gUnzipRuns.Median();
    std::printf("Medians: restore %.2f s (%zu runs), unzip %.2f s (%zu runs)\n", restore,
                gRestoreRuns.size(), unzip, gUnzipRuns.size());
    std::printf("Restore time / unzip time: %.2f (%d entries, %.0f MB)\n", restore / unzip,
                Data().entries, Data().bytes / 1e6);
}

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv, ReportRatio); }
