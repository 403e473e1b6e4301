// The indexed-file library against raw SQLite doing the same work, in one run:
//   Find   a find by an indexed text field among 100,000 records
//   Scan   all 100,000 records in that field's order, one next at a time
//   ScanFields  the same scan reading two of the six fields (VmxGetFields), against raw
//          SQLite reading those two columns
//   Add    one durable add (rollback journal, synchronous=EXTRA, one transaction per add)
//   Open   an open (and close) of an archive: one that exists, one none of whose files exists,
//          one whose database file is missing - the year probes open dozens of missing ones;
//          and of the 100,000-record archive, alone and with a twelfth of it read in between
// Find_* and Scan_* run each side alone; *_LibraryAndRaw run the two sides in turns within one
// benchmark (see InTurns), the steadier ratio on a shared machine. The raw side uses prepared
// statements on the same kind of table and reads every column, as the library does. Scratch
// archives go to a fresh folder under $TMPDIR (or /tmp).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "isam/archive_files.h"
#include "isam/isam.h"
#include "seeded.h"

namespace {

constexpr int kRecords = 100000;
constexpr const char* kLayout = "x30$,$,x16$,#,#,&";
constexpr int kFields = 6;

struct Scratch {
    Scratch() {
        const char* tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/isam_bench_XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        dir = pattern;
    }
    ~Scratch() { std::filesystem::remove_all(dir); }
    std::string Path(const std::string& name) const { return dir + "/" + name; }
    std::string dir;
};

Scratch& TheScratch() {
    static Scratch scratch;
    return scratch;
}

std::string NameOf(int n) {
    // Names in an order unrelated to their ids, with some capitals and accents.
    static const char* const kPrefixes[] = {"Rossi", "BIANCHI", "Èrcole", "verdi", "Ferrari",
                                            "Esposito", "Colombo", "Ricci"};
    const unsigned mixed = static_cast<unsigned>(n) * 2654435761u;
    return std::string(kPrefixes[mixed % 8]) + " " + std::to_string(mixed % 1000003u);
}

isam::Record RecordOf(int n) {
    return {NameOf(n), std::string("Via Roma ") + std::to_string(n), "C" + std::to_string(n % 977),
            n * 1.25, -n * 0.5, std::int32_t{n}};
}

std::string IdOf(int n) {
    char id[16];
    std::snprintf(id, sizeof id, "%05d", n);
    return id;
}

// The archive with 100,000 records, built once.
const std::string& BigArchive() {
    static const std::string name = [] {
        const std::string path = TheScratch().Path("big");
        std::int32_t h = 0;
        bench::Seeded(VmxCreate(path, 5, 0, 0, 0, kLayout), "the archive of 100,000 records");
        bench::Seeded(VmxOpen(path, 0, 3, h, ""), "the open of the archive of 100,000 records");
        {
            isam::Batch batch(h);
            for (int n = 0; n < kRecords; ++n) bench::Seeded(VmxPut(h, IdOf(n), RecordOf(n), 1), "record", n);
            bench::Seeded(batch.Commit(), "the batch of 100,000 records");
        }
        VmxClose(h);
        return path;
    }();
    return name;
}

std::vector<std::string> SomeKeys() {
    std::mt19937 random(7);
    std::vector<std::string> keys;
    for (int i = 0; i < 1000; ++i) keys.push_back(NameOf(static_cast<int>(random() % kRecords)));
    return keys;
}

// A raw connection with the same settings as the library's.
sqlite3* RawOpen(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        std::abort();
    }
    sqlite3_busy_timeout(db, 5000);
    // The library's own settings: rollback journal, its synchronous level and page cache.
    const std::string settings = std::string("PRAGMA journal_mode=DELETE; PRAGMA synchronous=") +
                                 isam::detail::kSynchronous + "; PRAGMA cache_size=-" +
                                 std::to_string(isam::detail::kCacheSizeKiB) + ";";
    sqlite3_exec(db, settings.c_str(), nullptr, nullptr, nullptr);
    return db;
}

sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        std::abort();
    }
    return stmt;
}

// Reads every column of the current row, as the library fills a record.
struct RawRow {
    std::string id, f1, f2, f3;
    double f4 = 0, f5 = 0;
    int f6 = 0;
};
std::string Text(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text == nullptr ? std::string() : std::string(text, sqlite3_column_bytes(stmt, column));
}
void ReadRaw(sqlite3_stmt* stmt, RawRow& row) {
    row.id = Text(stmt, 1);
    row.f1 = Text(stmt, 2);
    row.f2 = Text(stmt, 3);
    row.f3 = Text(stmt, 4);
    row.f4 = sqlite3_column_double(stmt, 5);
    row.f5 = sqlite3_column_double(stmt, 6);
    row.f6 = sqlite3_column_int(stmt, 7);
}

// One find, or one scan of the whole archive, by the library or by raw SQLite: Run() answers
// false when the work went wrong.
class LibraryFind {
public:
    LibraryFind() : keys_(SomeKeys()) { VmxOpen(BigArchive(), 0, 3, h_, ""); }
    ~LibraryFind() { VmxClose(h_); }
    bool Run() {
        key_ = keys_[i_++ % keys_.size()];
        const bool found = VmxGet(h_, 1, 1, key_, second_, id_, record_) == isam::kOk;
        benchmark::DoNotOptimize(record_);
        return found;
    }

private:
    std::vector<std::string> keys_;
    std::int32_t h_ = 0;
    std::string key_, second_, id_;
    isam::Record record_;
    std::size_t i_ = 0;
};

class RawFind {
public:
    RawFind() : keys_(SomeKeys()), db_(RawOpen(BigArchive() + ".ISD")) {
        for (auto& key : keys_) key = isam::FoldKey(key);
        find_ = Prepare(db_, "SELECT seq,id,f1,f2,f3,f4,f5,f6 FROM records WHERE k1=?1 ORDER BY seq LIMIT 1");
    }
    ~RawFind() {
        sqlite3_finalize(find_);
        sqlite3_close(db_);
    }
    bool Run() {
        const std::string& key = keys_[i_++ % keys_.size()];
        sqlite3_bind_text(find_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        const bool found = sqlite3_step(find_) == SQLITE_ROW;
        if (found) ReadRaw(find_, row_);
        sqlite3_reset(find_);
        benchmark::DoNotOptimize(row_);
        return found;
    }

private:
    std::vector<std::string> keys_;
    sqlite3* db_;
    sqlite3_stmt* find_ = nullptr;
    RawRow row_;
    std::size_t i_ = 0;
};

// Every field of each record, or (fields given) only those.
class LibraryScan {
public:
    explicit LibraryScan(std::vector<int> fields = {}) : fields_(std::move(fields)) {
        VmxOpen(BigArchive(), 0, 3, h_, "");
    }
    ~LibraryScan() { VmxClose(h_); }
    bool Run() {
        int count = 0;
        VmxBOF(h_, 1);
        while ((fields_.empty() ? VmxGet(h_, 1, 2, key_, second_, id_, record_)
                                : VmxGetFields(h_, 1, 2, key_, second_, id_, record_, fields_)) == isam::kOk)
            ++count;
        return count == kRecords;
    }

private:
    std::int32_t h_ = 0;
    std::string key_, second_, id_;
    isam::Record record_;
    std::vector<int> fields_;
};

// The rows of `sql`, each read by `read`.
class RawScan {
public:
    explicit RawScan(const char* sql = "SELECT seq,id,f1,f2,f3,f4,f5,f6 FROM records ORDER BY k1,seq",
                     void (*read)(sqlite3_stmt*, RawRow&) = &ReadRaw)
        : db_(RawOpen(BigArchive() + ".ISD")), read_(read) {
        scan_ = Prepare(db_, sql);
    }
    ~RawScan() {
        sqlite3_finalize(scan_);
        sqlite3_close(db_);
    }
    bool Run() {
        int count = 0;
        while (sqlite3_step(scan_) == SQLITE_ROW) {
            read_(scan_, row_);
            ++count;
        }
        sqlite3_reset(scan_);
        return count == kRecords;
    }

private:
    sqlite3* db_;
    void (*read_)(sqlite3_stmt*, RawRow&);
    sqlite3_stmt* scan_ = nullptr;
    RawRow row_;
};

// The two amounts (fields 4 and 5) with the id and the key, as VmxGetFields reads them.
void ReadAmounts(sqlite3_stmt* stmt, RawRow& row) {
    row.id = Text(stmt, 1);
    row.f1 = Text(stmt, 2);
    row.f4 = sqlite3_column_double(stmt, 3);
    row.f5 = sqlite3_column_double(stmt, 4);
}

template <class Work>
void Alone(benchmark::State& state) {
    Work work;
    for (auto _ : state) {
        if (!work.Run()) state.SkipWithError("wrong result");
    }
}

// The library and raw SQLite in turns, one run of each per iteration, so that both meet the
// same load of a shared machine, which varies far more over a run than the two differ; the
// library first on even iterations and raw SQLite first on odd ones, so that neither side
// always finds the memory and caches as the other left them. The counters give the mean time
// of each side (in `unit`) and their ratio.
template <class Library, class Raw>
void InTurns(benchmark::State& state, Library& library, Raw& raw, double unitsPerSecond) {
    using Clock = std::chrono::steady_clock;
    Clock::duration libraryTime{}, rawTime{};
    std::int64_t runs = 0;
    const auto timed = [](auto& side, Clock::duration& time) {
        const auto start = Clock::now();
        const bool right = side.Run();
        time += Clock::now() - start;
        return right;
    };
    for (auto _ : state) {
        const bool rawFirst = runs % 2 == 1;
        bool rawRight = !rawFirst || timed(raw, rawTime);
        const bool libraryRight = timed(library, libraryTime);
        if (!rawFirst) rawRight = timed(raw, rawTime);
        if (!libraryRight || !rawRight) state.SkipWithError("wrong result");
        ++runs;
    }
    const double libraryMean = std::chrono::duration<double>(libraryTime).count() / runs * unitsPerSecond;
    const double rawMean = std::chrono::duration<double>(rawTime).count() / runs * unitsPerSecond;
    state.counters["library"] = libraryMean;
    state.counters["raw"] = rawMean;
    state.counters["ratio"] = libraryMean / rawMean;
}

void Find_Library(benchmark::State& state) { Alone<LibraryFind>(state); }
void Find_Raw(benchmark::State& state) { Alone<RawFind>(state); }
void Scan_Library(benchmark::State& state) {
    Alone<LibraryScan>(state);
    state.SetItemsProcessed(state.iterations() * kRecords);
}
void Scan_Raw(benchmark::State& state) {
    Alone<RawScan>(state);
    state.SetItemsProcessed(state.iterations() * kRecords);
}
void ScanFields_LibraryAndRaw(benchmark::State& state) {
    LibraryScan library({4, 5});
    RawScan raw("SELECT seq,id,f1,f4,f5 FROM records ORDER BY k1,seq", &ReadAmounts);
    InTurns(state, library, raw, 1e3);  // milliseconds
}
void Find_LibraryAndRaw(benchmark::State& state) {
    LibraryFind library;
    RawFind raw;
    InTurns(state, library, raw, 1e6);  // microseconds
}
void Scan_LibraryAndRaw(benchmark::State& state) {
    LibraryScan library;
    RawScan raw;
    InTurns(state, library, raw, 1e3);  // milliseconds
}

// One durable add of the next record, by the library or by raw SQLite. Run in turns, both meet
// the same disk, whose sync time varies far more over a run than the two adds differ.
class LibraryAdd {
public:
    LibraryAdd() : path_(TheScratch().Path("add")) {
        VmxKill(path_);
        bench::Seeded(VmxCreate(path_, 8, 0, 0, 0, kLayout), "the archive of the adds");
        bench::Seeded(VmxOpen(path_, 0, 3, h_, ""), "the open of the archive of the adds");
    }
    ~LibraryAdd() { VmxClose(h_); }
    bool Run() {
        const int n = next_++;
        return VmxPut(h_, IdOf(n), RecordOf(n), 1) == isam::kOk;
    }

private:
    std::string path_;
    std::int32_t h_ = 0;
    int next_ = 0;
};

class RawAdd {
public:
    RawAdd() {
        const std::string path = TheScratch().Path("add_raw.db");
        std::filesystem::remove(path);
        db_ = RawOpen(path);
        bench::Seeded(sqlite3_exec(db_,
                     "CREATE TABLE records(seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT "
                     "NULL UNIQUE, f1 TEXT, f2 TEXT, f3 TEXT, f4 REAL, f5 REAL, f6 INTEGER, k1 "
                     "TEXT NOT NULL, k3 TEXT NOT NULL); CREATE INDEX records_k1 ON records(k1); "
                     "CREATE INDEX records_k3 ON records(k3);",
                     nullptr, nullptr, nullptr), "raw SQLite's table of the adds");
        insert_ = Prepare(db_,
                          "INSERT INTO records(id,f1,f2,f3,f4,f5,f6,k1,k3) "
                          "VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9)");
    }
    ~RawAdd() {
        sqlite3_finalize(insert_);
        sqlite3_close(db_);
    }
    bool Run() {
        const int n = next_++;
        const std::string id = IdOf(n);
        const isam::Record r = RecordOf(n);
        const auto& f1 = std::get<std::string>(r[0]);
        const auto& f2 = std::get<std::string>(r[1]);
        const auto& f3 = std::get<std::string>(r[2]);
        const std::string k1 = isam::FoldKey(f1), k3 = isam::FoldKey(f3);
        sqlite3_bind_text(insert_, 1, id.data(), static_cast<int>(id.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert_, 2, f1.data(), static_cast<int>(f1.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert_, 3, f2.data(), static_cast<int>(f2.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert_, 4, f3.data(), static_cast<int>(f3.size()), SQLITE_STATIC);
        sqlite3_bind_double(insert_, 5, std::get<double>(r[3]));
        sqlite3_bind_double(insert_, 6, std::get<double>(r[4]));
        sqlite3_bind_int(insert_, 7, std::get<std::int32_t>(r[5]));
        sqlite3_bind_text(insert_, 8, k1.data(), static_cast<int>(k1.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert_, 9, k3.data(), static_cast<int>(k3.size()), SQLITE_STATIC);
        const bool done = sqlite3_step(insert_) == SQLITE_DONE;
        sqlite3_reset(insert_);
        return done;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    int next_ = 0;
};

void Add_LibraryAndRaw(benchmark::State& state) {
    LibraryAdd library;
    RawAdd raw;
    InTurns(state, library, raw, 1e6);  // microseconds
}

// Opens `name` and closes it when it opened; the status is checked against `expected`.
void OpenOf(benchmark::State& state, const std::string& name, int expected) {
    for (auto _ : state) {
        std::int32_t h = 0;
        const int status = VmxOpen(name, 0, 3, h, "");
        if (status != expected) {
            state.SkipWithError("unexpected status");
            break;
        }
        if (status == isam::kOk) VmxClose(h);
    }
}

void Open_Existing(benchmark::State& state) {
    // Made once: the benchmark's function runs several times.
    static const std::string name = [] {
        const std::string path = TheScratch().Path("open_existing");
        bench::Seeded(VmxCreate(path, 5, 0, 0, 0, kLayout), "the archive to open");
        return path;
    }();
    OpenOf(state, name, isam::kOk);
}

void Open_Missing(benchmark::State& state) {
    OpenOf(state, TheScratch().Path("2031ZZct"), isam::kMissing);
}

// A report's use of an archive: the 100,000-record archive opened, a twelfth of it read in
// index order (two fields), closed; and its open and close alone, as a change of company opens
// the session's archives.
void OpenReadClose_Month(benchmark::State& state) {
    const std::vector<int> fields = {4, 5};
    std::string key, second, id;
    isam::Record record;
    const std::string& name = BigArchive();
    for (auto _ : state) {
        std::int32_t h = 0;
        if (VmxOpen(name, 0, 3, h, "") != isam::kOk) {
            state.SkipWithError("open failed");
            break;
        }
        VmxBOF(h, 1);
        int read = 0;
        while (read < kRecords / 12 &&
               VmxGetFields(h, 1, 2, key, second, id, record, fields) == isam::kOk)
            ++read;
        VmxClose(h);
        if (read != kRecords / 12) {
            state.SkipWithError("short read");
            break;
        }
    }
}

void Open_Big(benchmark::State& state) { OpenOf(state, BigArchive(), isam::kOk); }

void Open_MissingDatabase(benchmark::State& state) {
    static const std::string name = [] {
        const std::string path = TheScratch().Path("open_no_data");
        bench::Seeded(VmxCreate(path, 5, 0, 0, 0, kLayout), "the archive without its database");
        std::filesystem::remove(path + ".ISD");
        return path;
    }();
    OpenOf(state, name, isam::kMissing);
}

}  // namespace

// On a shared machine the other loads only ever add time: the fastest repetition is the
// steadiest figure, next to the median.
double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

BENCHMARK(Find_Library)->ComputeStatistics("min", Fastest);
BENCHMARK(Find_Raw)->ComputeStatistics("min", Fastest);
BENCHMARK(Scan_Library)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(Scan_Raw)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(Find_LibraryAndRaw);
BENCHMARK(Scan_LibraryAndRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(ScanFields_LibraryAndRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(Add_LibraryAndRaw)->Unit(benchmark::kMicrosecond);
BENCHMARK(Open_Existing)->ComputeStatistics("min", Fastest);
BENCHMARK(Open_Missing)->ComputeStatistics("min", Fastest);
BENCHMARK(Open_MissingDatabase)->ComputeStatistics("min", Fastest);
BENCHMARK(Open_Big)->ComputeStatistics("min", Fastest);
BENCHMARK(OpenReadClose_Month)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

BENCHMARK_MAIN();
