// The data directory of the backup and restore benchmarks: a scratch folder under $TMPDIR (or
// /tmp) holding "dati/" and "out/", removed at the end, with the installer's archives of 2024
// in "dati/" (the session is a bench::CompanySession on it); the timing of their runs, each
// checked (bench::TimeCheckedRuns, bench::Runs); the filling of its year's archives with records
// a restore takes (bench::FillArchive); and the main() of such a benchmark.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "company_session.h"
#include "core/records/codec.h"
#include "core/records/vat_row_records.h"
#include "isam/isam.h"

struct ScratchDataDir {
    explicit ScratchDataDir(const char* prefix) {
        const char* tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/" + prefix + "_XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        dir = pattern;
        std::filesystem::create_directory(dir + "/dati");
        std::filesystem::create_directory(dir + "/out");
    }
    ~ScratchDataDir() { std::filesystem::remove_all(dir); }
    QString Data() const { return QString::fromStdString(dir + "/dati/"); }
    QString Out(const char* name) const { return QString::fromStdString(dir + "/out/" + name); }

    // Installs the archives into Data().
    void Install() const { bench::InstallDataDirectory(Data(), QStringLiteral("2024")); }

    std::string dir;
};

namespace bench {

// Text that compresses like the program's archives: words of a small vocabulary and numbers.
inline QString Words(std::mt19937& random, int count) {
    static const char* const kWords[] = {
        "fattura", "acquisto", "vendita", "Rossi", "Bianchi", "Milano", "Roma", "via",
        "Garibaldi", "merce", "servizi", "consulenza", "trasporto", "nota", "credito", "IVA",
        "imponibile", "rata", "bonifico", "banca", "cassa", "cliente", "fornitore", "saldo"};
    QString text;
    for (int i = 0; i < count; ++i) {
        if (!text.isEmpty()) text += ' ';
        text += QString::fromLatin1(kWords[random() % std::size(kWords)]);
        if (random() % 4 == 0) text += ' ' + QString::number(random() % 100000);
    }
    return text;
}

// Fills the installed archive at `name` (its program's layout, as the installer made it) with
// the records `make(n, random)` gives for n = 0, 1, ... under the ids "00000000", "00000001",
// ..., in batches, until its database holds `bytes`. The records are the program's own, each
// value within the value table, so that a backup of them is one its restore takes.
template <class Make>
void FillArchive(const QString& name, std::int64_t bytes, std::mt19937& random, Make make) {
    const std::string path = name.toStdString();
    std::int32_t handle = 0;
    if (VmxOpen(path, 0, 3, handle, "") != isam::kOk) std::abort();
    for (int n = 0; QFileInfo(name + ".ISD").size() < bytes;) {
        isam::Batch batch(handle);
        for (int i = 0; i < 1000; ++i, ++n) {
            char id[16];
            std::snprintf(id, sizeof id, "%08d", n);
            bench::Seeded(VmxPut(handle, id, core::records::Encode(make(n, random)), 1),
                          path.c_str(), n);
        }
        bench::Seeded(batch.Commit(), path.c_str());
    }
    VmxClose(handle);
}

// A document line of registration n / 3 (three lines to a document), its account's text of
// twelve words.
inline core::DocumentLineRecord DocumentLine(int n, std::mt19937& random) {
    core::DocumentLineRecord line;
    line.registrationNumber = QString::asprintf("%08d", n / 3);
    line.accountText = Words(random, 12);
    line.taxableText = QString::number(random() % 100000) + ",00";
    line.vatCode = "22";
    line.vatAmountText = QString::number(random() % 22000) + ",00";
    return line;
}

// The seconds of the timed runs of one benchmark, over all its repetitions, each kept once what
// the run made was checked whole. A run that failed, or made something short, spoils them: no
// figure is then given of the benchmark, rather than one over a run that did not do the work.
// The ratio the backup and the restore give to their yardstick's is that of the medians: a run
// slowed by the other work of a shared machine moves a median less than a mean.
class Runs {
public:
    void Keep(double seconds) { seconds_.push_back(seconds); }
    void Spoil() { spoiled_ = true; }

    // Whether there is a figure: runs kept, and none spoiled.
    bool whole() const { return !spoiled_ && !seconds_.empty(); }
    std::size_t size() const { return seconds_.size(); }
    // The median of the runs kept (the middle one, or the mean of the two in the middle).
    double Median() const {
        if (seconds_.empty()) return 0;
        std::vector<double> runs = seconds_;
        std::sort(runs.begin(), runs.end());
        const std::size_t middle = runs.size() / 2;
        return runs.size() % 2 == 1 ? runs[middle] : (runs[middle - 1] + runs[middle]) / 2;
    }

private:
    std::vector<double> seconds_;
    bool spoiled_ = false;
};

// At each iteration of `state`: `prepare` untimed (what must be cleared before a run), `run`
// timed, then `check` of what it made, untimed; `run` and `check` answer why the run is no
// figure, or "" for none. A run so answered stops the benchmark with that error and spoils
// `runs`; a run checked whole is kept in them. Answers the seconds of the runs timed.
template <class Prepare, class Run, class Check>
double TimeCheckedRuns(benchmark::State& state, Runs& runs, Prepare&& prepare, Run&& run,
                       Check&& check) {
    double seconds = 0;
    for (auto _ : state) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        std::string failure = run();
        const double each =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        seconds += each;
        if (failure.empty()) {
            state.PauseTiming();
            failure = check();
            state.ResumeTiming();
        }
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            runs.Spoil();
            break;
        }
        runs.Keep(each);
    }
    return seconds;
}

}  // namespace bench

// Runs the benchmarks of the program under the offscreen Qt platform; `after` reports what the
// runs measured together.
inline int RunOffscreenBenchmarks(int argc, char** argv, void (*after)() = nullptr) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (after != nullptr) after();
    benchmark::Shutdown();
    return 0;
}
