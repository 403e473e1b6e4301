#include "vat_codes/vat_code_table.h"

#include "core/archive_status.h"
#include "core/save_scope.h"
#include "core/store/finds.h"
#include "core/store/read_snapshot.h"

namespace vatcodes {

// Status-check positions: the rewrite of row N reports at the first position plus N; the
// commit of the table, and a batch that cannot be opened, at the position before them.
constexpr int kFirstRowWritePosition = 139;
constexpr int kCommitPosition = 138;

VatCodeRows ReadVatCodeTable(const VatCodeReadPositions& positions, bool* failed) {
    VatCodeRows rows;
    // The rows in one read transaction, not one each.
    const core::store::ReadSnapshot snapshot({core::store::Archive::VatCodes});
    for (int row = 0; row < core::kVatCodeRows; ++row) {
        const auto code = core::store::FindId<core::VatCodeRecord>(core::VatCodeRowId(row));
        core::CheckStatus(code.status, core::kOpRead, core::kArchiveVatCodes, positions[row]);
        if (code) {
            rows[row] = *code;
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

    core::SaveScope save({}, {core::store::SessionHandle<core::VatCodeRecord>()},
                         core::kArchiveVatCodes, kCommitPosition);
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

}  // namespace vatcodes
