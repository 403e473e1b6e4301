// What one report watches from before its first read to its end: the amounts it computes
// (platform::AmountRangeWatch) and the archives it reads (ArchiveReadWatch, core/
// archive_status.h). A print whose watch saw an amount leave the money type or an archive that
// could not be read makes no paper: the watch is the one way a document ends (EndDocument; the
// print control's own end is private to it, platform/report_target.h), and it drops such a
// document. Windows end their prints with core::EndPrint (core/windows/report_printer.h),
// which ends through the watch and tells the outcome.
//
//   const core::ReportWatch watch;                  // before the report's first read
//   const Rows rows = ComputeTheReport();           // its failures told by the status check
//   WriteTheReport(core::BeginPrint(preview), rows);
//   core::EndPrint(watch);                          // nothing goes out after a failure
//
// A definitive print that is refused says why with ArchiveNotRead().
#pragma once

#include <QString>

#include "core/archive_status.h"
#include "platform/currency.h"

namespace platform {
class ReportTarget;
}

namespace core {

class ReportWatch {
public:
    // An amount of the report left the money type.
    bool AmountsExceeded() const { return amounts_.Exceeded(); }
    // An archive of the report could not be created, opened or read (told by its status check).
    bool ArchiveFailed() const { return archives_.Failed(); }
    // Either: the report makes no paper and stores nothing.
    bool Refused() const { return AmountsExceeded() || ArchiveFailed(); }
    // "non è stato possibile leggere l'archivio "iva acquisti"": the first archive that failed,
    // by the name its status check showed ("un archivio" for one without a name).
    QString ArchiveNotRead() const;

    // Ends the document started in `target`. When Refused(), drops it instead (started anew:
    // nothing of it is printed, shown or saved) and answers false; otherwise ends it, which
    // without the preview mode prints it, and answers false only when that print failed.
    bool EndDocument(platform::ReportTarget& target) const;

private:
    platform::AmountRangeWatch amounts_;
    ArchiveReadWatch archives_;
};

}  // namespace core
