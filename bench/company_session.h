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
// and the open year; opens "dataz", "civa", "ct", "pc" and "pr" for the session; keeps the
// company's record as the company in use and puts the parameters in force; the PDF printer
// writes into the directory's "Temp".
// The program's message windows are not expected while it lives: one that shows is written
// to stderr and ends the benchmark, since a timing with a failure in it means nothing; a write
// it seeds that the store refuses is told in the store's words (seeded.h).
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/dates.h"
#include "core/runtime.h"
#include "core/session.h"
#include "core/store/archive_by_name.h"
#include "core/store/finds.h"
#include "core/store/last_status.h"
#include "core/store/session_archives.h"
#include "core/store/session_records.h"
#include "core/windows/message_reporter.h"
#include "core/windows/message_window.h"
#include "core/windows/startup.h"
#include "core/windows/window_runtime.h"
#include "seeded.h"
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
        core::InstallMessageWindowReporter();
        core::runtime::SetModalHandler([](QDialog& dialog) {
            std::fprintf(stderr, "a window was shown during the benchmark: %s %s\n",
                         qPrintable(dialog.objectName()), qPrintable(core::gMessageText));
            std::abort();
        });
        core::runtime::SetBeepHandler([] {});
        SetRefusalWords([] { return core::store::RefusedValue().toStdString(); });
        core::gDataDir = dataDir;
        core::runtime::SetProgramDir(dataDir);
        core::PrintIntoDataFolder();  // as the start does
        core::gCompanyCode = companyCode;
        core::SetOpenYear(year);
        for (const core::store::Archive archive : Archives()) {
            if (core::store::OpenForSession(archive, 0) != 0) {
                std::fprintf(stderr, "%s does not open\n",
                             qPrintable(core::store::FileName(archive)));
                std::abort();
            }
        }
        const auto company = core::store::FindId<core::CompanyRecord>(companyCode);
        if (!company) std::abort();
        core::store::KeepCompanyInUse(*company);
        const core::store::ArchiveByName parameters(
            core::CommonArchiveName(QStringLiteral("param")), core::kArchiveParameters, {});
        if (parameters.opened()) {
            const auto read = core::store::FindId<core::ParametersRecord>(QStringLiteral("1"),
                                                                          parameters.handle());
            if (read) core::store::UseSessionParameters(*read);
        }
    }
    ~CompanySession() {
        for (const core::store::Archive archive : Archives())
            core::store::CloseForSession(archive, 0);
        core::gDataDir.clear();
        core::runtime::SetProgramDir(QString());
        core::runtime::SetBeepHandler({});
        core::runtime::SetModalHandler({});
        SetRefusalWords(nullptr);
    }
    CompanySession(const CompanySession&) = delete;
    CompanySession& operator=(const CompanySession&) = delete;

private:
    static std::vector<core::store::Archive> Archives() {
        using enum core::store::Archive;
        return {Companies, VatCodes, CompanyYear, Chart, Counters};
    }
};

}  // namespace bench
