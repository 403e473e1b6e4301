/*
 * Holds one row of fixed facts and one session handle for each archive, both indexed by the
 * Archive value. OpenWithChecks and CloseWithCheck take the file name, the creation steps and the
 * check positions from the row, and work on the handle in the slot. Number, StaysOpen, FileName
 * and KindOf answer from the same row, so a change to a row reaches the naming, the checks and the
 * judging of writes together.
 */
#include "core/store/archive_table.h"

#include <array>

#include "core/records/withholding_budget_records.h"
#include "core/session.h"
#include "core/store/archive_access.h"
#include "core/store/archive_files.h"
#include "core/store/last_status.h"

namespace core::store::detail {

namespace {

// Status-check positions of the budget's creation and open.
constexpr int kForecastBudgetCreatePosition = 21340;
constexpr int kForecastBudgetOpenPosition = 21721;

int CreateForecastBudget(const QString& name) { return CreateArchive<ForecastBudgetRecord>(name); }

using enum Archive;
using K = ArchiveScope;

// A new archive needs an enum value, a higher count here and a row in kEntries, because Entry and
// Slot index by the enum value without a range check.
constexpr std::size_t kArchiveCount = 22;

// The session's handle of each archive, in the enum's order: 0 while it is not open.
std::array<std::int32_t, kArchiveCount> gHandles{};

// The two numbers after the suffix are the open and close positions: "ia" is opened at 23 and
// closed at 42. "cc" and "cx" share one prepare function, as do "ba" and "ra", so opening either
// of a pair creates whichever of the two is missing.
constexpr std::array<ArchiveEntry, kArchiveCount> kEntries{{
    {Companies, kArchiveCompanies, K::Common, "dataz", 0, 85, nullptr, nullptr, 0},
    {VatCodes, kArchiveVatCodes, K::Common, "civa", 0, 86, nullptr, nullptr, 0},
    {CompanyYear, kArchiveCompanyYear, K::Year, "ct", 0, 87, nullptr, nullptr, 0},
    {Chart, kArchiveChart, K::Year, "pc", 0, 88, nullptr, nullptr, 0},
    {Counters, kArchiveCounters, K::Year, "pr", 0, 89, nullptr, nullptr, 0},
    {Parameters, kArchiveParameters, K::Common, "param", 1310, 1313, nullptr, nullptr, 0},
    {PaymentTerms, kArchivePaymentTerms, K::Common, "cpag", 21, 40, nullptr, nullptr, 0},
    {NotesParameters, kArchiveNotesParameters, K::Common, "parnot", 1310, 1313, nullptr, nullptr,
     0},
    {Agenda, kArchiveAgenda, K::Common, "gg", 1291, 1293, nullptr, nullptr, 0},
    {NotePages, kArchiveNotePages, K::Common, "nn", 1291, 1293, nullptr, nullptr, 0},
    {PurchaseVat, kArchivePurchaseVat, K::Year, "ia", 23, 42, nullptr, nullptr, 0},
    {ReceiptsVat, kArchiveReceiptsVat, K::Year, "ic", 24, 43, nullptr, nullptr, 0},
    {SalesVat, kArchiveSalesVat, K::Year, "iv", 25, 44, nullptr, nullptr, 0},
    {CustomerDeadlines, kArchiveCustomerDeadlines, K::Year, "sd", 32, 50, nullptr, nullptr, 0},
    {SupplierDeadlines, kArchiveSupplierDeadlines, K::Year, "sf", 33, 51, nullptr, nullptr, 0},
    {VatBalances, kArchiveVatBalances, K::Year, "si", 34, 52, nullptr, nullptr, 0},
    {DocumentLines, kArchiveDocumentLines, K::Year, "tt", 36, 54, nullptr, nullptr, 0},
    {BankAccounts, kArchiveBankAccounts, K::Year, "cc", 1318, 1318, CreateBankCashArchives, nullptr,
     0},
    {BankMovements, kArchiveBankMovements, K::Year, "cx", 1318, 1318, CreateBankCashArchives,
     nullptr, 0},
    {Assets, kArchiveAssets, K::Company, "ba", 9722, 3008, EnsureAssetFiles, nullptr, 0},
    {Withholding, kArchiveWithholding, K::Year, "ra", 9721, 3008, EnsureAssetFiles, nullptr, 0},
    {ForecastBudget, kArchiveForecastBudget, K::Year, "bp", kForecastBudgetOpenPosition, 3008,
     nullptr, CreateForecastBudget, kForecastBudgetCreatePosition},
}};

// The table follows the enum's order.
static_assert([] {
    // Also catches a missing row: with the count at 23 and only 22 rows, the last is zero-filled
    // and reads as Companies, which does not match index 22.
    for (std::size_t i = 0; i < kEntries.size(); ++i)
        if (static_cast<std::size_t>(kEntries[i].archive) != i) return false;
    return true;
}());

}  // namespace

const ArchiveEntry& Entry(Archive archive) {
    return kEntries[static_cast<std::size_t>(archive)];
}

std::int32_t& Slot(Archive archive) { return gHandles[static_cast<std::size_t>(archive)]; }

// prepare runs first, so that an archive it creates is there for the open. An archive has its open
// checked at openPosition unless it had to be created through createMissing.
int OpenWithChecks(Archive archive, int openPosition) {
    const ArchiveEntry& entry = Entry(archive);
    if (entry.prepare) entry.prepare();
    const QString name = FileName(archive);
    // For "bp" this condition is itself the open. If the file is there, the handle is set here,
    // the open further down is skipped and the check judges this one. If it is missing, it is
    // created, checked at 21340 and opened again.
    if (entry.createMissing && OpenArchive(name, Slot(archive)) == isam::kMissing) {
        entry.createMissing(name);
        // The check is given no status, so the creation has to be the latest archive call when it
        // runs.
        CheckIsamStatus(kOpCreate, entry.number, entry.createPosition);
        return OpenArchive(name, Slot(archive));
    }
    if (!entry.createMissing) OpenArchive(name, Slot(archive));
    CheckIsamStatus(kOpOpen, entry.number, openPosition);
    // Reads back what Keep stored for the open, so an archive call added between the open and this
    // line would change the answer.
    return LastStatus();
}

int CloseWithCheck(Archive archive, int closePosition) {
    const ArchiveEntry& entry = Entry(archive);
    const int status = CloseArchive(Slot(archive));
    CheckIsamStatus(kOpClose, entry.number, closePosition);
    return status;
}

}  // namespace core::store::detail

namespace core::store {

int Number(Archive archive) { return detail::Entry(archive).number; }

// An open position of 0 is what marks a session archive. Giving one of the first five rows a real
// position would make it an archive opened per use.
bool StaysOpen(Archive archive) { return detail::Entry(archive).openPosition == 0; }

QString FileName(Archive archive) {
    const detail::ArchiveEntry& entry = detail::Entry(archive);
    const QString suffix = QString::fromLatin1(entry.suffix);
    // Year leaves the switch for the return below it, so the function ends in a return whatever
    // the scope.
    switch (entry.scope) {
        case ArchiveScope::Common: return CommonArchiveName(suffix);
        case ArchiveScope::Company: return CompanyArchiveName(suffix);
        case ArchiveScope::Year: break;
    }
    return YearArchiveName(suffix);
}

// The scope and suffix that build the file name are also the key into the catalogue, so a suffix
// changed here must match there. PutRaw takes a null answer as no rules to apply.
const ArchiveKind* KindOf(Archive archive) {
    const detail::ArchiveEntry& entry = detail::Entry(archive);
    return KindNamed(entry.scope, entry.suffix);
}

}  // namespace core::store
