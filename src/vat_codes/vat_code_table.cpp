#include "vat_codes/vat_code_table.h"

#include "core/archive_access.h"
#include "core/archives.h"

namespace vatcodes {

VatCodeRows ReadVatCodeTable(int firstPosition) {
    VatCodeRows rows;
    for (int row = 0; row < kVatCodeRows; ++row) {
        ReadRecord(gVatCodeFile, 0, kReadFind, VatCodeRowId(row), gVatCodeReadBuffer);
        CheckIsamStatus(kOpRead, kArchiveVatCodes, firstPosition + row);
        // A failed read leaves the previous row in the buffer: that row must not show twice.
        if (gIsamStatus == 0) rows[row] = gVatCodeReadBuffer;
    }
    return rows;
}

void WriteVatCodeTable(const VatCodeRows& rows) {
    for (int row = 0; row < kVatCodeRows; ++row) {
        gVatCodeWriteBuffer = rows[row];
        gVatCodeWriteBuffer.reserved = 0;
        WriteRecord(gVatCodeFile, VatCodeRowId(row), gVatCodeWriteBuffer, kWriteStore);
        CheckIsamStatus(kOpWrite, kArchiveVatCodes, 139 + row);
    }
    FlushArchive(gVatCodeFile);
}

std::optional<DuplicateCode> FindDuplicateCode(const std::array<QString, kVatCodeRows>& codes) {
    for (int row = 0; row < kVatCodeRows; ++row) {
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
           NumberText(count) + QStringLiteral(" volte");
}

}  // namespace vatcodes
