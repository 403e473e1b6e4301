// The status of the archive calls, the archive status check with its messages, and the
// activity log of the company and year.
//
// The calling pattern: make the call, then check its status with CheckStatus (or, after a
// call that keeps its status as the last archive status, CheckIsamStatus) with the operation,
// the archive number and the position of the call site. The check shows what failed and logs
// it; it never stops the caller.
#pragma once

#include <QString>
#include <cstdint>

#include "core/activity_log.h"  // gLogMessage, the text of the next entry

namespace core {

// The status of the last archive call whose result the program keeps (0 success), as the
// store keeps it (core/store/last_status.h).
int LastArchiveStatus();

// Operation numbers of the check.
enum ArchiveOperation : int {
    kOpCreate = 1,   // "creazione archivi"
    kOpOpen = 2,     // "apertura file"
    kOpClose = 3,    // "chiusura file"
    kOpWrite = 4,    // "registrazione dati"
    kOpRead = 5,     // "lettura dati"
    kOpDelete = 6,   // "cancellazione dati"
    kOpKill = 7,     // "cancellazione archivi"
};

// Archive numbers of the check (the names its message shows are in ArchiveText).
enum ArchiveNumber : int {
    kArchiveChart = 1,             // "pc"
    kArchiveCompanyYear = 2,       // "ct"
    kArchiveCompanies = 3,         // "dataz"
    kArchiveCounters = 4,          // "pr"
    kArchiveSalesVat = 5,          // "iv"
    kArchivePurchaseVat = 6,       // "ia"
    kArchiveReceiptsVat = 7,       // "ic"
    kArchiveMovements = 8,         // "mc" (only removed by the deletion of archives)
    kArchiveVatCodes = 9,          // "civa"
    kArchiveVatBalances = 11,      // "si"
    kArchiveCustomerDeadlines = 17,  // "sd"
    kArchiveOldDeadlines = 18,     // "st" (only removed by the deletion of archives)
    kArchiveSupplierDeadlines = 19,  // "sf"
    kArchivePaymentTerms = 20,     // "cpag"
    kArchiveAgenda = 21,           // "gg"
    kArchiveParameters = 22,       // "param"
    kArchiveDocumentLines = 25,    // "tt"
    kArchiveAssets = 34,           // "ba"
    kArchiveBankAccounts = 35,     // "cc"
    kArchiveBankMovements = 36,    // "cx"
    kArchiveWithholding = 37,      // "ra"
    kArchiveForecastBudget = 38,   // "bp"
    kArchiveNotesParameters = 47,  // "parnot" (no name shown)
    kArchiveNotePages = 48,        // "nn" (no name shown)
};

// The texts of the two tables; "" for numbers without one.
QString OperationText(int operation);
QString ArchiveText(int archive);

// "Archivio in uso su un'altra postazione: riprovare tra qualche istante." (style 48,
// title "Errore"): what the user is told when a wait for another workstation gave up (a record
// lock or an archive held past the one bounded wait). Nothing was written. With the archive
// known, it is named: "L'archivio 2024ABpr è in uso su un'altra postazione: riprovare tra
// qualche istante.". ShowArchiveInUse names the archive of the last call that answered
// isam::kBusy (LastBusyArchiveName) unless told another.
QString ArchiveInUseText(const QString& archive = {});
void ShowArchiveInUse();
void ShowArchiveInUse(const QString& archive);

// The archive another workstation held when the last archive call answered isam::kBusy
// (isam/busy_archive.h), as the messages name it: its file name ("2024ABpr"); "" when that
// call named none.
QString LastBusyArchiveName();

// When the last archive status is not 0: beeps, shows the status box of the statuses 11, 12, 13,
// 14, 18, shows the general message (except on a close), and writes the activity-log entry. Status
// 26 (isam::kBusy: another workstation held the archive past the one bounded wait, see
// core/record_lock_wait.h) only shows ArchiveInUseText(), naming the archive that call found
// held (LastBusyArchiveName, as it was when the status was checked): nothing was written; status 33
// (isam::kBadMarker) only shows BadMarkerText() (core/store/bad_marker_message.h); status 34 (isam::kFileInTheWay) only shows
// the file in the way (core/file_in_the_way_text.h); status 36 (isam::kNotAsMade) only shows
// what another program added to the archive and what rebuilds it (core/not_as_made_text.h);
// status 20 (isam::kBadHandle) of an archive of the session that a failed open left closed only
// shows why, in words (store::LeftClosedText, core/store/left_closed.h).
// While a KeepFirstStatusReport scope lives, it only keeps the first failure (see below).
void CheckIsamStatus(int operation, int archive, int position);

// Watches the status checks of one report: Failed() answers whether, since the watch was made,
// a check reported an archive that could not be created, opened or read (any status but 0 and 1:
// a record not found is no failure of its archive, and a failed close spoils nothing that was
// read), whether the check showed it at once or a scope held it back; FailedArchive() answers
// the archive number of the first one (ArchiveText names it), 0 without one. A copy watches from
// where its original started.
class ArchiveReadWatch {
public:
    ArchiveReadWatch();
    bool Failed() const;
    int FailedArchive() const;

private:
    std::uint64_t start_;
};

// Keeps `status` as the last archive status and checks it as CheckIsamStatus does; answers the
// status, so that a failing call can be reported and returned in one line:
//   if (status != isam::kOk) return CheckStatus(status, kOpWrite, kArchiveBankAccounts, 3002);
int CheckStatus(int status, int operation, int archive, int position);

// A save's refusal met inside it (a counter whose series is full, core/counters.h): held as the
// first failure of a KeepFirstStatusReport scope, so that the save stops and writes nothing,
// and told with core::Refuse(text) once the outermost scope has ended, in place of an archive's
// message (nothing is logged: no archive failed); kept in order by KeepEveryStatusReport; told
// at once outside both. Keeps and answers isam::kBadRecord, the status of a write the store
// refuses.
int CheckRefusal(const QString& text);

// Holds back the reports of CheckIsamStatus for its lifetime, so that no message waits for a
// person while counter locks or a batch are held: the first failure checked in the scope is
// kept (the later ones are dropped; KeepEveryStatusReport, core/every_status_report_kept.h,
// keeps them all), and when the outermost scope ends it is reported as CheckIsamStatus reports it
// (messages and activity log), with its own status, operation, archive and position.
// Declare it before the locks and the batch, so that it ends after them.
class KeepFirstStatusReport {
public:
    KeepFirstStatusReport();
    ~KeepFirstStatusReport();
    KeepFirstStatusReport(const KeepFirstStatusReport&) = delete;
    KeepFirstStatusReport& operator=(const KeepFirstStatusReport&) = delete;

    // True once a failure has been checked in this scope or an enclosing one.
    bool failed() const;
};

// Appends one entry with gLogMessage to gDataDir + gYear + gCompanyCode + "--.isx"
// (core/activity_log.h). A log that is a link, not a regular file, or anything but the
// program's entries is not written, and the user is told so, once in the program's run for
// that log (until it takes an entry again); disk failures are ignored.
void WriteArchiveErrorLog();

}  // namespace core
