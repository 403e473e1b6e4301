#include "vat_codes/vat_code_table.h"

#include "core/archive_access.h"
#include "core/archives.h"
#include "core/save_scope.h"

namespace vatcodes {

// Status-check positions: the rewrite of row N reports at the first position plus N; the
// commit of the table, and a batch that cannot be opened, at the position before them.
constexpr int kFirstRowWritePosition = 139;
constexpr int kCommitPosition = 138;

VatCodeRows ReadVatCodeTable(const VatCodeReadPositions& positions, bool* failed) {
    VatCodeRows rows;
    for (int row = 0; row < core::kVatCodeRows; ++row) {
        core::ReadRecord(core::gVatCodeFile, 0, core::kReadFind, core::VatCodeRowId(row), core::gVatCodeReadBuffer);
        core::CheckIsamStatus(core::kOpRead, core::kArchiveVatCodes, positions[row]);
        // A failed read leaves the previous row in the buffer: that row must not show twice.
        if (core::gIsamStatus == 0) {
            rows[row] = core::gVatCodeReadBuffer;
        } else if (failed != nullptr) {
            *failed = true;
        }
    }
    return rows;
}

VatCodeRows ReadVatCodeTable(int firstPosition) {
    VatCodeReadPositions positions;
    for (int row = 0; row < core::kVatCodeRows; ++row) positions[row] = firstPosition + row;
    return ReadVatCodeTable(positions);
}

std::optional<DuplicateCode> FindDuplicateCode(
    const std::array<QString, core::kVatCodeRows>& codes) {
    for (int row = 0; row < core::kVatCodeRows; ++row) {
        if (codes[row].isEmpty()) continue;
        const QString code = codes[row].toUpper();
        int count = 0;
        for (const QString& other : codes) {
            if (other.toUpper() == code) ++count;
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
    std::array<QString, core::kVatCodeRows> codes;
    for (int row = 0; row < core::kVatCodeRows; ++row) codes[row] = rows[row].code;
    result.duplicate = FindDuplicateCode(codes);
    if (result.duplicate) return result;

    core::SaveScope save({}, {core::gVatCodeFile}, core::kArchiveVatCodes, kCommitPosition);
    if (!save.started()) return result;
    for (int row = 0; row < core::kVatCodeRows; ++row) {
        core::gVatCodeWriteBuffer = rows[row];
        core::gVatCodeWriteBuffer.reserved = 0;
        const int status = core::WriteRecord(core::gVatCodeFile, core::VatCodeRowId(row),
                                             core::gVatCodeWriteBuffer, core::kWriteStore);
        if (status != isam::kOk) {
            core::CheckStatus(status, core::kOpWrite, core::kArchiveVatCodes,
                              kFirstRowWritePosition + row);
            return result;
        }
    }
    result.saved = save.Commit(core::kArchiveVatCodes, kCommitPosition) == isam::kOk;
    return result;
}

}  // namespace vatcodes
