// The indexed-file library against raw SQLite doing the same work, in one run:
//   Find   a find by an indexed text field among 100,000 records
//   Scan   all 100,000 records in that field's order, one next at a time
//   Add    one durable add (rollback journal, synchronous=EXTRA, one transaction per add);
//          the two sides take turns within one benchmark, see Add_LibraryAndRaw
// The raw side uses prepared statements on the same kind of table and reads every column,
// as the library does. Scratch archives go to a fresh folder under $TMPDIR (or /tmp).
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

#include "isam/isam.h"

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
        if (VmxCreate(path, 5, 0, 0, 0, kLayout) != isam::kOk) std::abort();
        if (VmxOpen(path, 0, 3, h, "") != isam::kOk) std::abort();
        {
            isam::Batch batch(h);
            for (int n = 0; n < kRecords; ++n) VmxPut(h, IdOf(n), RecordOf(n), 1);
            if (batch.Commit() != isam::kOk) std::abort();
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
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=EXTRA; PRAGMA cache_size=-16000;", nullptr, nullptr, nullptr);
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

void Find_Library(benchmark::State& state) {
    const auto keys = SomeKeys();
    std::int32_t h = 0;
    VmxOpen(BigArchive(), 0, 3, h, "");
    std::string second, id;
    isam::Record record;
    std::size_t i = 0;
    for (auto _ : state) {
        std::string key = keys[i++ % keys.size()];
        if (VmxGet(h, 1, 1, key, second, id, record) != isam::kOk) state.SkipWithError("miss");
        benchmark::DoNotOptimize(record);
    }
    VmxClose(h);
}

void Find_Raw(benchmark::State& state) {
    auto keys = SomeKeys();
    for (auto& key : keys) key = isam::FoldKey(key);
    sqlite3* db = RawOpen(BigArchive() + ".ISD");
    sqlite3_stmt* find =
        Prepare(db, "SELECT seq,id,f1,f2,f3,f4,f5,f6 FROM records WHERE k1=?1 ORDER BY seq LIMIT 1");
    RawRow row;
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& key = keys[i++ % keys.size()];
        sqlite3_bind_text(find, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (sqlite3_step(find) != SQLITE_ROW) state.SkipWithError("miss");
        ReadRaw(find, row);
        sqlite3_reset(find);
        benchmark::DoNotOptimize(row);
    }
    sqlite3_finalize(find);
    sqlite3_close(db);
}

void Scan_Library(benchmark::State& state) {
    std::int32_t h = 0;
    VmxOpen(BigArchive(), 0, 3, h, "");
    std::string key, second, id;
    isam::Record record;
    for (auto _ : state) {
        int count = 0;
        VmxBOF(h, 1);
        while (VmxGet(h, 1, 2, key, second, id, record) == isam::kOk) ++count;
        if (count != kRecords) state.SkipWithError("short scan");
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    VmxClose(h);
}

void Scan_Raw(benchmark::State& state) {
    sqlite3* db = RawOpen(BigArchive() + ".ISD");
    sqlite3_stmt* scan = Prepare(db, "SELECT seq,id,f1,f2,f3,f4,f5,f6 FROM records ORDER BY k1,seq");
    RawRow row;
    for (auto _ : state) {
        int count = 0;
        while (sqlite3_step(scan) == SQLITE_ROW) {
            ReadRaw(scan, row);
            ++count;
        }
        sqlite3_reset(scan);
        if (count != kRecords) state.SkipWithError("short scan");
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    sqlite3_finalize(scan);
    sqlite3_close(db);
}

// The two durable adds run in turns, one of each per iteration, so that both meet the same
// disk: its sync time varies far more over a run than the two adds differ. The counters give
// the mean time of each add and their ratio.
class RawAdder {
public:
    explicit RawAdder(const std::string& path) {
        std::filesystem::remove(path);
        db_ = RawOpen(path);
        sqlite3_exec(db_,
                     "CREATE TABLE records(seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT "
                     "NULL UNIQUE, f1 TEXT, f2 TEXT, f3 TEXT, f4 REAL, f5 REAL, f6 INTEGER, k1 "
                     "TEXT NOT NULL, k3 TEXT NOT NULL); CREATE INDEX records_k1 ON records(k1); "
                     "CREATE INDEX records_k3 ON records(k3);",
                     nullptr, nullptr, nullptr);
        insert_ = Prepare(db_,
                          "INSERT INTO records(id,f1,f2,f3,f4,f5,f6,k1,k3) "
                          "VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9)");
    }
    ~RawAdder() {
        sqlite3_finalize(insert_);
        sqlite3_close(db_);
    }
    bool Add(const std::string& id, const isam::Record& r) {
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
};

void Add_LibraryAndRaw(benchmark::State& state) {
    const std::string path = TheScratch().Path("add");
    VmxKill(path);
    VmxCreate(path, 8, 0, 0, 0, kLayout);
    std::int32_t h = 0;
    VmxOpen(path, 0, 3, h, "");
    RawAdder raw(TheScratch().Path("add_raw.db"));
    using Clock = std::chrono::steady_clock;
    Clock::duration library{}, rawTime{};
    int n = 0;
    for (auto _ : state) {
        const isam::Record record = RecordOf(n);
        const std::string id = IdOf(n);
        const auto t0 = Clock::now();
        if (VmxPut(h, id, record, 1) != isam::kOk) state.SkipWithError("add failed");
        const auto t1 = Clock::now();
        if (!raw.Add(id, record)) state.SkipWithError("insert failed");
        const auto t2 = Clock::now();
        library += t1 - t0;
        rawTime += t2 - t1;
        ++n;
    }
    const double libraryUs = std::chrono::duration<double, std::micro>(library).count() / n;
    const double rawUs = std::chrono::duration<double, std::micro>(rawTime).count() / n;
    state.counters["library_us"] = libraryUs;
    state.counters["raw_us"] = rawUs;
    state.counters["ratio"] = libraryUs / rawUs;
    VmxClose(h);
}

}  // namespace

// On a shared machine the other loads only ever add time: the fastest repetition is the
// steadiest figure, next to the median.
double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

BENCHMARK(Find_Library)->ComputeStatistics("min", Fastest);
BENCHMARK(Find_Raw)->ComputeStatistics("min", Fastest);
BENCHMARK(Scan_Library)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(Scan_Raw)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(Add_LibraryAndRaw)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
