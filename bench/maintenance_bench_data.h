// The data directory of the backup and restore benchmarks: a scratch folder under $TMPDIR (or
// /tmp) holding "dati/" and "out/", removed at the end, with the installer's archives of 2024
// in "dati/" (the session is a bench::CompanySession on it); and the main() of such a
// benchmark.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <filesystem>
#include <string>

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
