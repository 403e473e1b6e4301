// The backup against `zip -r -q -6` of the same files and its `unzip -tqq`, in one run, in
// processor time as a user pays for each.
//   Backup         the backup of every archive of the data directory: each archive read at one
//                  moment, every archive judged by the restore's checks before deflate at level
//                  6, the zip synced, read back whole and its entries judged, then renamed into
//                  place
//   CompanyBackup  the backup of the company's year with its own and the common archives, made
//                  and judged the same way
//   ZipR           `zip -r -q -6` of the files the whole-folder backup takes, then, as the backup
//                  does, its zip synced (the file and its folder) and read back whole
//                  (`unzip -tqq`: every entry's CRC)
//   ZipCompany     the same of the files the company backup takes
// Each backup runs in a process of its own forked from the benchmark's, which opens the
// company's session and backs up (bench::RunInOwnProcess): its figure is that whole process's
// processor time, every thread; zip's and unzip's are theirs as children of the benchmark.
// Outside the timing a data directory is installed and four archives of its year ("2024ABiv",
// "2024ABia", "2024ABtt", "2024ABsd") are filled with about 100 MB of the program's own records
// of sales and purchase VAT lines, document lines and customers' deadlines, each value within
// the value table, as the backup's judgement by the restore's checks requires; with
// --documents=N the data directory is instead the year of N documents that the report
// benchmarks build through the program's own saves (bench/company_year_builder.h: 100,000
// documents, about 106 MB). After each run its zip is checked to hold the year's largest
// databases at their sizes, so that no figure is ever taken over a zip that lacks them. Each run
// reports MB/s; the last lines give each backup's speed over zip's and its processor time over
// zip's with unzip's, from the medians of every run of each (with --benchmark_repetitions, of
// every repetition's runs), with the most files the backup held open at once and the most disk
// room it took beyond the folder (its zip, its stage in the system's temporary folder, anything
// in "Temp"). Scratch folders go under $TMPDIR (or /tmp) and are removed at the end.
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>
#include <random>
#include <vector>

#include "company_year_builder.h"
#include "core/records/records.h"
#include "isam/isam.h"
#include "maintenance/backup.h"
#include "maintenance/backup_items.h"
#include "maintenance_bench_data.h"
#include "platform/zip_file.h"

namespace {

constexpr std::uint64_t kTargetBytes = 100ull * 1024 * 1024;
// The year's archives filled: the sales and purchase VAT lines, the document lines, the
// customers' deadlines (none of the archives the session keeps open).
constexpr const char* kFilled[] = {"iv", "ia", "tt", "sd"};
constexpr int kArchives = int(std::size(kFilled));

// --documents=N: the built year of N documents in place of the filled archives; 0 for these.
int gDocuments = 0;

std::uint64_t FolderBytes(const QString& folder) {
    std::uint64_t bytes = 0;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) bytes += file.size();
    return bytes;
}

// The VAT line of document n of a register of `R` (sales or purchases): its number (five
// digits) in `number`, its party one of `parties` from `firstParty` in `party`, its account
// `account`, twenty words of description.
template <class R>
R VatLine(int n, std::mt19937& random, QString R::*number, QString R::*party, int firstParty,
          int parties, const char* account) {
    R line;
    const int month = n % 12 + 1, day = int(random() % 28) + 1;
    line.registrationMonth = QString::asprintf("%02d", month);
    line.*number = QString::asprintf("%05d", n % 99999 + 1);
    line.registrationDate = line.documentDate = QString::asprintf("%02d/%02d/2024", day, month);
    line.registrationNumber = QString::asprintf("%08d", n);
    line.registerKey = QString::asprintf("2024%02d%02d", month, day) + line.*number;
    line.*party = QString::asprintf("%05d", firstParty + int(random() % unsigned(parties)));
    line.taxableAmount = double(random() % 100000) / 100;
    line.vatCode = "22";
    line.vatRate = " 22";
    line.vatAmount = double(random() % 22000) / 100;
    line.accountId = QString::fromLatin1(account);
    line.description = bench::Words(random, 20);
    return line;
}

// The installed data directory with its year's archives filled, or the built year of
// gDocuments documents, with the session of "AB" open.
struct DataDirectory {
    DataDirectory() {
        if (gDocuments > 0) {
            const QString built = bench::BuiltCompanyYear(gDocuments);
            for (const QString& file : QDir(built).entryList(QDir::Files)) {
                if (!QFile::copy(built + file, scratch.Data() + file)) std::abort();
            }
            year = bench::kBenchYear;
            session.emplace(scratch.Data(), year);
            // The year's four largest databases, which every zip must hold.
            QFileInfoList databases =
                QDir(scratch.Data()).entryInfoList({year + "AB??.ISD"}, QDir::Files, QDir::Size);
            for (int i = 0; i < kArchives && i < databases.size(); ++i)
                filled << databases[i].fileName();
        } else {
            scratch.Install();
            session.emplace(scratch.Data(), year);
            Fill();
            for (const char* suffix : kFilled) filled << year + "AB" + suffix + ".ISD";
        }
        bytes = FolderBytes(core::gDataDir);
        companyName = core::store::CompanyInUse().companyName;
    }
    void Fill() {
        std::mt19937 random(2024);
        const std::int64_t each = std::int64_t(kTargetBytes / kArchives);
        const QString archives = core::gDataDir + "2024AB";
        bench::FillArchive(archives + "iv", each, random, [](int n, std::mt19937& r) {
            using Line = core::SalesVatRowRecord;
            return VatLine(n, r, &Line::documentNumber, &Line::customerId, 101, 300, "00501");
        });
        bench::FillArchive(archives + "ia", each, random, [](int n, std::mt19937& r) {
            using Line = core::PurchaseVatRowRecord;
            Line line = VatLine(n, r, &Line::protocol, &Line::supplierId, 401, 200, "00601");
            line.documentNumber = QString::number(r() % 100000) + "/A";
            return line;
        });
        bench::FillArchive(archives + "tt", each, random, bench::DocumentLine);
        bench::FillArchive(archives + "sd", each, random, [](int n, std::mt19937& r) {
            core::CustomerDeadlineRecord deadline;
            deadline.documentNumber = QString::asprintf("%05d", n % 99999 + 1);
            deadline.documentDate = QString::asprintf("2024%02d%02d", n % 12 + 1, n % 28 + 1);
            deadline.partyCode = QString::asprintf("%05d", 101 + int(r() % 300));
            deadline.amount = double(r() % 100000) / 100;
            deadline.dueDate = QString::asprintf("2024%02d28", int(r() % 12) + 1);
            deadline.partyDueKey = deadline.partyCode + deadline.dueDate;
            deadline.kind = "rd";
            return deadline;
        });
    }
    ScratchDataDir scratch{"backup_bench"};
    QString year = QStringLiteral("2024");
    std::optional<bench::CompanySession> session;
    QStringList filled;  // the databases every zip must hold, by file name
    std::uint64_t bytes = 0;
    QString companyName;
};

DataDirectory& Data() {
    static DataDirectory data;
    return data;
}

// The runs of each, over all repetitions, and the peaks of the backups' runs.
bench::Runs gBackupRuns, gCompanyRuns, gZipRuns, gZipCompanyRuns;
struct Peaks {
    int files = 0;
    std::uint64_t room = 0;
} gBackupPeaks, gCompanyPeaks;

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
    for (const QString& file : Data().filled) {
        const std::string name = file.toStdString();
        const auto size = std::uint64_t(QFileInfo(Data().scratch.Data() + file).size());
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

// The backup of the whole folder, or of the company, as the program makes it.
maintenance::BackupRequest Request(bool wholeDirectory) {
    maintenance::BackupRequest request;
    request.companyName = Data().companyName;
    request.year = Data().year;
    request.wholeDirectory = wholeDirectory;
    request.zipPath = Data().scratch.Out("backup.zip");
    return request;
}

// Times backups of the whole folder, or of the company, into `runs`, their peaks into `peaks`:
// each in a process of its own that opens the company's session and backs up, as a user pays for
// it (bench::RunInOwnProcess).
void TimeBackups(benchmark::State& state, bool wholeDirectory, bench::Runs& runs, Peaks& peaks) {
    DataDirectory& data = Data();
    const maintenance::BackupRequest request = Request(wholeDirectory);
    data.session.reset();
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(request.zipPath);
        state.ResumeTiming();
        bench::ProcessRun run = bench::RunInOwnProcess(
            [&]() -> std::string {
                bench::CompanySession session(data.scratch.Data(), data.year);
                const maintenance::BackupOutcome outcome = maintenance::RunBackup(request);
                if (outcome.result == maintenance::BackupResult::Done) return {};
                return "backup failed: " + maintenance::BackupStopText(outcome).toStdString();
            },
            {data.scratch.dir + "/dati/Temp", data.scratch.dir + "/out"});
        seconds += run.seconds;
        if (run.failure.empty()) {
            state.PauseTiming();
            run.failure = Lacking(request.zipPath);
            state.ResumeTiming();
        }
        if (!run.failure.empty()) {
            state.SkipWithError(run.failure.c_str());
            runs.Spoil();
            break;
        }
        runs.Keep(run.seconds, run.processor);
        peaks.files = std::max(peaks.files, run.files);
        peaks.room = std::max(peaks.room, run.room);
    }
    Report(state, seconds);
}

void Backup(benchmark::State& state) { TimeBackups(state, true, gBackupRuns, gBackupPeaks); }
BENCHMARK(Backup)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void CompanyBackup(benchmark::State& state) {
    TimeBackups(state, false, gCompanyRuns, gCompanyPeaks);
}
BENCHMARK(CompanyBackup)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// `zip -r -q -6` of the files the backup takes, relative to the data folder, its zip synced
// and read back (`unzip -tqq`) as the backup's is.
void TimeZip(benchmark::State& state, bool wholeDirectory, bench::Runs& runs) {
    DataDirectory& data = Data();
    const QString zip = data.scratch.Out("zip-r.zip");
    const QString list = data.scratch.Out("files.txt");
    {
        const maintenance::BackupChoice choice{"AB", data.year, true, wholeDirectory};
        QFile names(list);
        if (!names.open(QIODevice::WriteOnly)) std::abort();
        for (const QString& file :
             maintenance::FilesOfItemList(maintenance::BackupItemList(data.scratch.Data(), choice)))
            names.write(QDir(data.scratch.Data()).relativeFilePath(file).toUtf8() + "\n");
    }
    const std::string command = "cd '" + data.scratch.dir + "/dati' && zip -r -q -6 '" +
                                zip.toStdString() + "' -@ < '" + list.toStdString() + "'";
    const std::string readBack = "unzip -tqq '" + zip.toStdString() + "'";
    const double seconds = bench::TimeCheckedRuns(
        state, runs, [&] { QFile::remove(zip); },  // zip -r would update an existing zip
        [&]() -> std::string {
            if (std::system(command.c_str()) == 0 && Synced(zip.toStdString()) &&
                std::system(readBack.c_str()) == 0)
                return {};
            return "zip, its sync or its read-back failed";
        },
        [&] { return wholeDirectory ? Lacking(zip) : std::string(); });
    Report(state, seconds);
}

void ZipR(benchmark::State& state) { TimeZip(state, true, gZipRuns); }
BENCHMARK(ZipR)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void ZipCompany(benchmark::State& state) { TimeZip(state, false, gZipCompanyRuns); }
BENCHMARK(ZipCompany)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void ReportRatio() {
    const struct {
        const char* what;
        const bench::Runs& runs;
        const Peaks& peaks;
        const bench::Runs& zip;
    } backups[] = {{"Backup of the whole folder", gBackupRuns, gBackupPeaks, gZipRuns},
                   {"Backup of the company", gCompanyRuns, gCompanyPeaks, gZipCompanyRuns}};
    for (const auto& b : backups) {
        if (!b.runs.whole() || !b.zip.whole()) continue;
        const double zip = b.zip.Median(), zipProcessor = b.zip.ProcessorMedian();
        std::printf(
            "%s: %.2f s, processor %.2f s (%zu runs); zip -r -6 and unzip -t of its files %.2f s, "
            "processor %.2f s; speed / zip's %.2f, processor / zip's %.2f; at most %d files "
            "open, %.0f MB of disk room\n",
            b.what, b.runs.Median(), b.runs.ProcessorMedian(), b.runs.size(), zip, zipProcessor,
            zip / b.runs.Median(), b.runs.ProcessorMedian() / zipProcessor, b.peaks.files,
            double(b.peaks.room) / 1e6);
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--documents=", 12) == 0) gDocuments = std::atoi(argv[i] + 12);
    }
    return RunOffscreenBenchmarks(argc, argv, ReportRatio);
}
