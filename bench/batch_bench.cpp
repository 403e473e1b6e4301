// The cost of a save that writes several archives: a "document" of 1, 10 and 100 rows over
// four archives - a counter drawn in "pr", the rows in "tt" and their VAT lines in "ia", and
// two deadlines in "sf" -
//   Save_OneBatch                 in one batch over the four archives (how the program saves)
//   Save_OneTransactionPerWrite   every write on its own (as before batches), for comparison
// The counters give the syncs (fsync, fdatasync) per save, from the library's sync count, and
// the writes per save; the time per save is the benchmark's own. Scratch archives go to a fresh
// folder under $TMPDIR (or /tmp): put it on the disk to be measured, not on a memory file system.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "isam/isam.h"
#include "isam/sync_count.h"
#include "seeded.h"

namespace {

struct Scratch {
    Scratch() {
        const char* tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/batch_bench_XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        dir = pattern;
    }
    ~Scratch() { std::filesystem::remove_all(dir); }
    std::string dir;
};

// The four archives of a document, created afresh for each benchmark.
class Document {
public:
    explicit Document(const Scratch& scratch) {
        const char* const names[] = {"pr", "tt", "ia", "sf"};
        const char* const layouts[] = {"$,&", "x16$,$,#,#,$", "x16$,$,#,#,#", "x16$,$,#"};
        for (int i = 0; i < 4; ++i) {
            const std::string path = scratch.dir + "/" + names[i];
            VmxKill(path);
            bench::Seeded(VmxCreate(path, 12, 0, 0, 0, layouts[i]), names[i]);
            bench::Seeded(VmxOpen(path, 0, 3, handles[i], ""), names[i]);
        }
        bench::Seeded(
            VmxPut(counters(), "doc", isam::Record{std::string("Fatture"), std::int32_t{0}}, 1),
            "the documents' counter");
    }
    ~Document() {
        for (std::int32_t h : handles) VmxClose(h);
    }
    std::int32_t counters() const { return handles[0]; }

    // Draws the document's number and writes its rows, lines and deadlines; the number of writes.
    int Write(int rows) {
        std::string key = "doc", second, id;
        isam::Record counter;
        if (VmxGet(counters(), 0, 1, key, second, id, counter) != isam::kOk) return -1;
        const std::int32_t number = std::get<std::int32_t>(counter[1]) + 1;
        counter[1] = number;
        int writes = 0;
        auto put = [&](std::int32_t handle, const std::string& recordId, const isam::Record& record) {
            bench::Seeded(VmxPut(handle, recordId, record, 0), recordId.c_str());
            ++writes;
        };
        put(counters(), "doc", counter);
        const std::string doc = std::to_string(number);
        for (int r = 1; r <= rows; ++r) {
            const std::string row = doc + "/" + std::to_string(r);
            put(handles[1], row, {doc, "Articolo " + std::to_string(r), 2.0 * r, 12.5, "22"});
            put(handles[2], row, {doc, "22", 25.0 * r, 5.5 * r, 30.5 * r});
        }
        for (int d = 1; d <= 2; ++d) put(handles[3], doc + "/" + std::to_string(d), {doc, "30/06/2025", 100.0});
        return writes;
    }

    std::int32_t handles[4] = {};
};

void Measure(benchmark::State& state, bool batched) {
    Scratch scratch;
    Document document(scratch);
    const int rows = static_cast<int>(state.range(0));
    int writes = 0;
    isam::testing::StartSyncCount();
    for (auto _ : state) {
        if (batched) {
            isam::Batch batch({document.handles[0], document.handles[1], document.handles[2],
                               document.handles[3]});
            writes = document.Write(rows);
            if (batch.Commit() != isam::kOk) state.SkipWithError("commit failed");
        } else {
            writes = document.Write(rows);
        }
    }
    isam::testing::StopSyncCount();
    state.counters["syncs"] = benchmark::Counter(static_cast<double>(isam::testing::SyncCount()),
                                                 benchmark::Counter::kAvgIterations);
    state.counters["writes"] = writes;
}

void Save_OneBatch(benchmark::State& state) { Measure(state, true); }
void Save_OneTransactionPerWrite(benchmark::State& state) { Measure(state, false); }

}  // namespace

BENCHMARK(Save_OneBatch)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(Save_OneTransactionPerWrite)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
