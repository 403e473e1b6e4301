// The three VAT register archives as the account reports read them: purchases "ia", sales
// "iv" and receipts "ic". Each register type names its handle, read record, open and close
// procedures and indexes, and what a row's account, date key and amount are:
//   - the date key is "yyyymmdd": the registration date of a purchase or sales row, the
//     stored date key of a receipts row;
//   - the amount is the taxable amount plus the amount outside VAT, each converted to the
//     currency type before they are added (the VAT never counts).
// ReadRegister walks one register from its first row in the order of one of its indexes:
//
//   ReadRegister<SalesRegister>(SalesRegister::kAccountIndex, kSumSalesPosition,
//                               [&](const SalesVatRowRecord& row) { ... });
//
// The register is opened and closed around the walk through its open and close procedures,
// which report their own failures; a register that does not open is not read. Status 1 ends
// the walk silently; any other status is reported (reading, the register's archive, the
// position given) and ends it.
#pragma once

#include <QString>
#include <cstdint>
#include <utility>

#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"
#include "core/dates.h"
#include "platform/currency.h"

namespace accountreports {

struct PurchaseRegister {
    using Row = core::PurchaseVatRowRecord;
    static constexpr int kArchive = core::kArchivePurchaseVat;
    static constexpr int kAccountIndex = 12;
    static constexpr int kDateIndex = 14;  // registration date key and protocol
    static std::int32_t Handle() { return core::gPurchaseVatFile; }
    static Row& Buffer() { return core::gPurchaseVatRowReadBuffer; }
    static void Open() { core::OpenPurchaseVatFile(); }
    static void Close() { core::ClosePurchaseVatFile(); }
    static QString DateKey(const Row& row) { return core::DateToKey(row.registrationDate); }
    static platform::Currency Amount(const Row& row) {
        return platform::Currency::FromDouble(row.taxableAmount) +
               platform::Currency::FromDouble(row.nonVatAmount);
    }
};

struct SalesRegister {
    using Row = core::SalesVatRowRecord;
    static constexpr int kArchive = core::kArchiveSalesVat;
    static constexpr int kAccountIndex = 11;
    static constexpr int kDateIndex = 13;  // registration date key and document number
    static std::int32_t Handle() { return core::gSalesVatFile; }
    static Row& Buffer() { return core::gSalesVatRowReadBuffer; }
    static void Open() { core::OpenSalesVatFile(); }
    static void Close() { core::CloseSalesVatFile(); }
    static QString DateKey(const Row& row) { return core::DateToKey(row.registrationDate); }
    static platform::Currency Amount(const Row& row) {
        return platform::Currency::FromDouble(row.taxableAmount) +
               platform::Currency::FromDouble(row.nonVatAmount);
    }
};

struct ReceiptsRegister {
    using Row = core::ReceiptsVatRowRecord;
    static constexpr int kArchive = core::kArchiveReceiptsVat;
    static constexpr int kAccountIndex = 9;
    static constexpr int kDateIndex = 2;
    static std::int32_t Handle() { return core::gReceiptsVatFile; }
    static Row& Buffer() { return core::gReceiptsVatRowReadBuffer; }
    static void Open() { core::OpenReceiptsVatFile(); }
    static void Close() { core::CloseReceiptsVatFile(); }
    static QString DateKey(const Row& row) { return row.dateKey; }
    static platform::Currency Amount(const Row& row) {
        return platform::Currency::FromDouble(row.taxableAmount) +
               platform::Currency::FromDouble(row.outsideVatAmount);
    }
};

// A range of date keys, both ends included; an empty end leaves that side open.
struct DateKeyRange {
    QString from;
    QString to;
    bool Contains(const QString& key) const {
        return (from.isEmpty() || key >= from) && (to.isEmpty() || key <= to);
    }
};

template <class Register, class Visit>
void ReadRegister(int field, int position, Visit visit) {
    Register::Open();
    if (core::gIsamStatus != isam::kOk) return;
    typename Register::Row& row = Register::Buffer();
    if (core::ForEachRecord(Register::Handle(), field, row, [&] { visit(std::as_const(row)); }) !=
        isam::kOk)
        core::CheckIsamStatus(core::kOpRead, Register::kArchive, position);
    Register::Close();
}

}  // namespace accountreports
