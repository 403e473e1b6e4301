// A company's session for the benchmarks that run the program's own operations and reports:
// a data directory made by the installer, and the session of a company and year opened on it
// as the company choice opens it.
//
//   bench::InstallDataDirectory(dir, "2026");    // once, into an empty folder ending with "/"
//   {
//       bench::CompanySession session(dir, "2026");
//       ... the work ...
//   }
//
// The session sets gDataDir (and the program's folder) to the directory, the company code
// and the open year; opens "dataz", "civa", "ct", "pc" and "pr" on their global handles; reads
// the company's record into gCompanyReadBuffer and the parameters into gParametersReadBuffer.
// The program's message windows are not expected while it lives: one that shows is written
// to stderr and ends the benchmark, since a timing with a failure in it means nothing.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/archive_access.h"
#include "core/archives.h"
#include "core/dates.h"
#include "core/message_window.h"
#include "core/runtime.h"
#include "core/session.h"
#include "tools/common_archives.h"

namespace bench {

inline void InstallDataDirectory(const QString& dataDir, const QString& year) {
    if (!tools::InstallCommonArchives(dataDir, year)) {
        std::fprintf(stderr, "the installer failed in %s\n", qPrintable(dataDir));
        std::abort();
    }
}

class CompanySession {
public:
    CompanySession(const QString& dataDir, const QString& year,
                   const QString& companyCode = QStringLiteral("AB")) {
        core::runtime::SetModalHandler([](QDialog& dialog) {
            std::fprintf(stderr, "a window was shown during the benchmark: %s %s\n",
                         qPrintable(dialog.objectName()), qPrintable(core::gMessageText));
            std::abort();
        });
        core::runtime::SetBeepHandler([] {});
        core::gDataDir = dataDir;
        core::runtime::SetProgramDir(dataDir);
        core::gCompanyCode = companyCode;
        core::SetOpenYear(year);
        for (const Archive& archive : Archives()) {
            if (core::OpenArchive(archive.name, *archive.handle) != 0) {
                std::fprintf(stderr, "%s does not open\n", qPrintable(archive.name));
                std::abort();
            }
        }
        if (core::ReadRecord(core::gCompanyFile, 0, core::kReadFind, companyCode,
                             core::gCompanyReadBuffer) != 0)
            std::abort();
        std::int32_t parameters = 0;
        if (core::OpenArchive(core::CommonArchiveName(QStringLiteral("param")), parameters) == 0) {
            core::ReadRecord(parameters, 0, core::kReadFind, QStringLiteral("1"),
                             core::gParametersReadBuffer);
            core::CloseArchive(parameters);
        }
        core::gIsamStatus = 0;
    }
    ~CompanySession() {
        for (const Archive& archive : Archives()) core::CloseArchive(*archive.handle);
        core::gIsamStatus = 0;
        core::gDataDir.clear();
        core::runtime::SetProgramDir(QString());
        core::runtime::SetBeepHandler({});
        core::runtime::SetModalHandler({});
    }
    CompanySession(const CompanySession&) = delete;
    CompanySession& operator=(const CompanySession&) = delete;

private:
    struct Archive {
        QString name;
        std::int32_t* handle;
    };
    static std::vector<Archive> Archives() {
        return {{core::CommonArchiveName(QStringLiteral("dataz")), &core::gCompanyFile},
                {core::CommonArchiveName(QStringLiteral("civa")), &core::gVatCodeFile},
                {core::YearArchiveName(QStringLiteral("ct")), &core::gCompanyYearFile},
                {core::YearArchiveName(QStringLiteral("pc")), &core::gChartFile},
                {core::YearArchiveName(QStringLiteral("pr")), &core::gCounterFile}};
    }
};

}  // namespace bench
