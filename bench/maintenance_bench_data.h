// The data directory of the backup and restore benchmarks: a scratch folder under $TMPDIR (or
// /tmp) holding "dati/" and "out/", removed at the end, with the installer's archives in
// "dati/" and the session of "AB" for 2024 open on them; and the main() of such a benchmark.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <filesystem>
#include <string>

#include "core/archive_access.h"
#include "core/archives.h"
#include "core/dates.h"
#include "core/session.h"
#include "tools/common_archives.h"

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

    // Installs the archives into Data() and makes "AB" and 2024 the company and year in use.
    void Install() const {
        core::gDataDir = Data();
        if (!tools::InstallCommonArchives(core::gDataDir, "2024")) std::abort();
        core::gCompanyCode = "AB";
        core::SetOpenYear("2024");
        core::SetTodayFromClock();
    }
    // Opens the five archives of the session, as the company choice does.
    static void OpenSession() {
        core::OpenArchive(core::CommonArchiveName("dataz"), core::gCompanyFile);
        core::OpenArchive(core::CommonArchiveName("civa"), core::gVatCodeFile);
        core::OpenArchive(core::YearArchiveName("ct"), core::gCompanyYearFile);
        core::OpenArchive(core::YearArchiveName("pc"), core::gChartFile);
        core::OpenArchive(core::YearArchiveName("pr"), core::gCounterFile);
        core::ReadRecord(core::gCompanyFile, 0, core::kReadFind, "AB", core::gCompanyReadBuffer);
    }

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
