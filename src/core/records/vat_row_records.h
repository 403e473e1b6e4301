// The VAT register rows ("iv" sales, "ia" purchases, "ic" receipts), the document lines
// ("tt") and the VAT balances ("si") of a company and year.
// Row and line ids: the counter value after one blank (" 17"); registration numbers: eight
// digits.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <tuple>

#include "core/store/archive.h"

namespace core {

struct SalesVatRowRecord {
    static constexpr store::Archive kArchive = store::Archive::SalesVat;  // its archive
    // Indexes (the orders a read can follow; core::kIdIndex is the record id).
    static constexpr int kDocumentNumberIndex = 2;  // documentNumber
    static constexpr int kCustomerIndex = 4;  // customerId
    static constexpr int kAccountIndex = 11;  // accountId
    static constexpr int kRegisterKeyIndex = 13;  // registerKey: date key and document number
    static constexpr int kRegistrationNumberIndex = 14;  // registrationNumber
    QString registrationMonth;      // 1: "01".."12"
    QString documentNumber;         // 2, indexed on 5
    QString documentDate;           // 3: as typed
    QString customerId;             // 4, indexed on 5
    double taxableAmount = 0;       // 5
    QString vatCode;                // 6
    QString vatRate;                // 7: rate as text, " 22"
    double vatAmount = 0;           // 8
    QString registrationDate;       // 9: as typed
    double nonVatAmount = 0;        // 10: amount outside VAT registration
    QString accountId;              // 11, indexed on 5
    QString description;            // 12
    QString registerKey;            // 13, indexed on 13: date key + document number
    QString registrationNumber;     // 14, indexed on 8
    double withoutLineAccounts = 0; // 15
    double earlierYearCreditNote = 0;  // 16
    QString reserved17;
    QString reserved18;

    static constexpr const char* kLayout = "$,x5$,$,x5$,#,$,$,#,$,#,x5$,$,x13$,x8$,#,#,$,$";
    static constexpr int kIdLength = 8;
    template <class Self>
    static auto Tie(Self& r) {
        return std::tie(r.registrationMonth, r.documentNumber, r.documentDate, r.customerId,
                        r.taxableAmount, r.vatCode, r.vatRate, r.vatAmount, r.registrationDate,
                        r.nonVatAmount, r.accountId, r.description, r.registerKey,
                        r.registrationNumber, r.withoutLineAccounts, r.earlierYearCreditNote,
                        r.reserved17, r.reserved18);
    }
};

struct PurchaseVatRowRecord {
    static constexpr store::Archive kArchive = store::Archive::PurchaseVat;  // its archive
    // Indexes (the orders a read can follow; core::kIdIndex is the record id).
    static constexpr int kProtocolIndex = 2;  // protocol
    static constexpr int kSupplierIndex = 5;  // supplierId
    static constexpr int kAccountIndex = 12;  // accountId
    static constexpr int kRegisterKeyIndex = 14;  // registerKey: date key and protocol
    static constexpr int kRegistrationNumberIndex = 15;  // registrationNumber
    QString registrationMonth;      // 1
    QString protocol;               // 2, indexed on 5
    QString documentNumber;         // 3: supplier's number as typed
    QString documentDate;           // 4
    QString supplierId;             // 5, indexed on 5
    double taxableAmount = 0;       // 6
    QString vatCode;                // 7
    QString vatRate;                // 8
    double vatAmount = 0;           // 9
    QString registrationDate;       // 10
    double nonVatAmount = 0;        // 11
    QString accountId;              // 12, indexed on 5
    QString description;            // 13
    QString registerKey;            // 14, indexed on 13: date key + protocol
    QString registrationNumber;     // 15, indexed on 8
    double withoutLineAccounts = 0; // 16
    double earlierYearCreditNote = 0;  // 17
    QString reserved18;
    QString reserved19;

    static constexpr const char* kLayout = "$,x5$,$,$,x5$,#,$,$,#,$,#,x5$,$,x13$,x8$,#,#,$,$";
    static constexpr int kIdLength = 8;
    template <class Self>
    static auto Tie(Self& r) {
        return std::tie(r.registrationMonth, r.protocol, r.documentNumber, r.documentDate,
                        r.supplierId, r.taxableAmount, r.vatCode, r.vatRate, r.vatAmount,
                        r.registrationDate, r.nonVatAmount, r.accountId, r.description,
                        r.registerKey, r.registrationNumber, r.withoutLineAccounts,
                        r.earlierYearCreditNote, r.reserved18, r.reserved19);
    }
};

struct ReceiptsVatRowRecord {
    static constexpr store::Archive kArchive = store::Archive::ReceiptsVat;  // its archive
    // Indexes (the orders a read can follow; core::kIdIndex is the record id).
    static constexpr int kDateKeyIndex = 2;  // dateKey
    static constexpr int kAccountIndex = 9;  // accountId
    static constexpr int kRegistrationNumberIndex = 10;  // registrationNumber
    QString month;                  // 1
    QString dateKey;                // 2, indexed on 8
    QString description;            // 3
    double taxableAmount = 0;       // 4
    QString vatCode;                // 5
    QString vatRate;                // 6
    double vatAmount = 0;           // 7
    double outsideVatAmount = 0;    // 8
    QString accountId;              // 9, indexed on 5
    QString registrationNumber;     // 10, indexed on 8
    double spareAmount1 = 0;
    double spareAmount2 = 0;
    QString spareText1;
    QString spareText2;

    static constexpr const char* kLayout = "$,x8$,$,#,$,$,#,#,x5$,x8$,#,#,$,$";
    static constexpr int kIdLength = 8;
    template <class Self>
    static auto Tie(Self& r) {
        return std::tie(r.month, r.dateKey, r.description, r.taxableAmount, r.vatCode, r.vatRate,
                        r.vatAmount, r.outsideVatAmount, r.accountId, r.registrationNumber,
                        r.spareAmount1, r.spareAmount2, r.spareText1, r.spareText2);
    }
};

// One row of a registered document as typed, for the revision windows.
struct DocumentLineRecord {
    static constexpr store::Archive kArchive = store::Archive::DocumentLines;  // its archive
    // Indexes (the orders a read can follow; core::kIdIndex is the record id).
    static constexpr int kRegistrationNumberIndex = 1;  // registrationNumber
    QString registrationNumber;  // 1, indexed on 8
    QString accountText;         // 2: the account's description as typed
    QString taxableText;         // 3
    QString vatCode;             // 4
    QString vatAmountText;       // 5

    static constexpr const char* kLayout = "x8$,$,$,$,$";
    static constexpr int kIdLength = 8;
    template <class Self>
    static auto Tie(Self& r) {
        return std::tie(r.registrationNumber, r.accountText, r.taxableText, r.vatCode,
                        r.vatAmountText);
    }
};

// The single record "1" of "si": thirteen doubles.
struct VatBalancesRecord {
    static constexpr store::Archive kArchive = store::Archive::VatBalances;  // its archive
    // The balance left by period 1 to 12 (month n, or quarter n, at element n); element 0
    // is not stored.
    std::array<double, 13> carriedBalances{};
    double previousYearBalance = 0;  // brought from the previous year

    static constexpr const char* kLayout = "#############";
    static constexpr int kIdLength = 1;
    template <class Self>
    static auto Tie(Self& r) {
        auto& b = r.carriedBalances;
        return std::tie(b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12],
                        r.previousYearBalance);
    }
};

}  // namespace core
