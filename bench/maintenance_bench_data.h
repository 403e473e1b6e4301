// The data directory of the backup and restore benchmarks: a scratch folder under $TMPDIR (or
// /tmp) holding "dati/" and "out/", removed at the end, with the installer's archives of 2024
// in "dati/" (the session is a bench::CompanySession on it); the timing of their runs, each
// checked (bench::TimeCheckedRuns, bench::Runs); and the main() of such a benchmark.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "company_session.h"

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
