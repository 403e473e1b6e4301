#include "vat_codes/vat_code_table.h"

#include <string_view>

#include "core/archive_status.h"
#include "core/record_lock_wait.h"
#include "core/save_scope.h"
#include "core/store/finds.h"
#include "core/store/read_snapshot.h"
#include "core/store/row_scan.h"
#include "core/value_domains.h"
#include "isam/wait_budget.h"

namespace vat_codes {

// Status-check positions: the rewrite of row N reports at the first position plus N; the
// commit of the table, and a batch that cannot be opened, at the position before them.
constexpr int kFirstRowWritePosition = 139;
constexpr int kCommitPosition = 138;

namespace {

// The row (0 to 24) whose record id is `id` (VatCodeRowId: "0", "01" to "24"), or -1.
int RowOfId(std::string_view id) {
    if (id == "0") return 0;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (id.size() != 2 || !digit(id[0]) || !digit(id[1])) return -1;
    const int row = (id[0] - '0') * 10 + (id[1] - '0');
    return row >= 1 && row < core::kVatCodeRows ? row : -1;
}

// The rows "0", "01" to "24" and the status of each one's read; a row that cannot be read
// comes back empty.
struct TableRead {
    VatCodeRows rows;
    std::array<int, core::kVatCodeRows> statuses;
};

TableRead ReadRows() {
    TableRead read;
    // The table is one read for its users: all its reads wait for another workstation within
    // one bound together, not each within its own.
    const isam::WaitBudget waits(core::LockWaitLimit());
    // The rows in one read transaction, not one each.
    const core::store::ReadSnapshot snapshot({core::store::Archive::VatCodes});
    // The table in one scan of its code index, which holds every record; a row the scan does
    // not meet is one its find would not find. A scan that fails leaves the rows to their
    // finds, each answering its own status.
    read.statuses.fill(isam::kNotFound);
    // Each row decoded straight into its place, of the fields the table's users read (its
    // `reserved` is never read: it stays 0). The scan checks on its first row that the
    // archive's fields are the record's.
    using R = core::VatCodeRecord;
    static const core::store::ReadFields<R> kFields(&R::code, &R::rate, &R::nonDeductiblePercent,
                                                    &R::description);
    const int scan = core::store::ForEachRowInRange<R>(
        R::kCodeIndex, core::store::KeyRange{}, kFields,
        [&](const core::store::RecordRow<R>& row) {
            const int index = RowOfId(row.Id());
            if (index >= 0) {
                row.DecodeOver(read.rows[index]);
                read.statuses[index] = isam::kOk;
            }
        },
        [] {});
    if (scan != isam::kOk) {
        for (int row = 0; row < core::kVatCodeRows; ++row) {
            const auto code = core::store::FindId<core::VatCodeRecord>(core::VatCodeRowId(row));
            read.statuses[row] = code.status;
            read.rows[row] = code ? *code : core::VatCodeRecord{};
        }
    }
    return read;
}

}  // namespace

namespace {

// The status of the first row that could not be read; kOk when each was read or is not there.
int FirstNotRead(const TableRead& read) {
    for (const int status : read.statuses) {
        if (status != isam::kOk && status != isam::kNotFound) return status;
    }
    return isam::kOk;
}

// Checks each row's read at its position, a read that could not be made told once (another
// workstation holding the table fails them all alike).
void CheckRows(const TableRead& read, const VatCodeReadPositions& positions) {
    bool told = false;
    for (int row = 0; row < core::kVatCodeRows; ++row) {
        const int status = read.statuses[row];
        const bool notRead = status != isam::kOk && status != isam::kNotFound;
        if (!(notRead && told))
            core::CheckStatus(status, core::kOpRead, core::kArchiveVatCodes, positions[row]);
        told |= notRead;
    }
}

}  // namespace

VatCodeRows ReadVatCodeTable(const VatCodeReadPositions& positions, bool* failed) {
    const TableRead read = ReadRows();
    CheckRows(read, positions);
    if (failed != nullptr) {
        for (const int status : read.statuses) *failed |= status != isam::kOk;
    }
    return read.rows;
}

core::store::Answer<VatCodeRows> ReadCheckedVatCodeRows(const VatCodeReadPositions& positions) {
    const TableRead read = ReadRows();
    CheckRows(read, positions);
    return {read.rows, FirstNotRead(read)};
}

core::store::Answer<VatCodeRows> ReadVatCodeRows() {
    const TableRead read = ReadRows();
    return {read.rows, FirstNotRead(read)};
}

VatCodeRows ReadVatCodeTable(int firstPosition) {
    VatCodeReadPositions positions;
    for (int row = 0; row < core::kVatCodeRows; ++row) positions[row] = firstPosition + row;
    return ReadVatCodeTable(positions);
}

std::optional<DuplicateCode> FindDuplicateCode(
    const std::array<QString, core::kVatCodeRows>& codes) {
    for (int row = 0; row < core::kVatCodeRows; ++row) {
        int count = 0;
        for (const QString& other : codes) {
            if (core::SameVatCode(codes[row], other)) ++count;
        }
        if (count > 1) return DuplicateCode{row, count};
    }
    return std::nullopt;
}

QString DuplicateCodeMessage(const QString& code, int count) {
    return QStringLiteral("Il codice ") + code + QStringLiteral(" è stato inserito ") +
           core::NumberText(count) + QStringLiteral(" volte");
}

VatCodeTableSave SaveVatCodeRows(const VatCodeRows& rows) {
    VatCodeTableSave result;
    for (const core::VatCodeRecord& row : rows) {
        if (!core::AmountsAccepted({row.rate}, core::Domain::VatRate) ||
            !core::AmountsAccepted({static_cast<double>(row.nonDeductiblePercent)},
                                   core::Domain::Percent)) {
            return result;
        }
    }
    std::array<QString, core::kVatCodeRows> codes;
    for (int row = 0; row < core::kVatCodeRows; ++row) codes[row] = rows[row].code;
    result.duplicate = FindDuplicateCode(codes);
    if (result.duplicate) return result;

    core::SaveScope save({}, {core::store::Archive::VatCodes}, core::store::Archive::VatCodes,
                         kCommitPosition);
    if (!save.started()) return result;
    for (int row = 0; row < core::kVatCodeRows; ++row) {
        core::VatCodeRecord code = rows[row];
        code.reserved = 0;
        const int status = core::store::Store(core::VatCodeRowId(row), code);
        if (status != isam::kOk) {
            core::CheckStatus(status, core::kOpWrite, core::kArchiveVatCodes,
                              kFirstRowWritePosition + row);
            return result;
        }
    }
    result.saved = save.Commit(core::kArchiveVatCodes, kCommitPosition) == isam::kOk;
    return result;
}

}  // namespace vat_codes
