// The bank accounts ("cc", id five digits, "99999" the cash account) and the bank and cash
// movements ("cx", id eight digits from "mcc") of a company and year.
#pragma once

#include <QString>
#include <tuple>

#include "core/store/archive.h"

namespace core {

// The id and description of the cash account.
inline const QString kCashAccountId = QStringLiteral("99999");
inline const QString kCashAccountDescription = QStringLiteral("Cassa contante");

struct BankAccountRecord {
    static constexpr store::Archive kArchive = store::Archive::BankAccounts;  // its archive
    // Indexes (the orders a read can follow; core::kIdIndex is the record id).
    static constexpr int kDescriptionIndex = 1;  // description
    QString description;        // 1, indexed on 30
    QString address;            // 2
    QString city;               // 3
    QString accountNumber;      // 4
    QString abiCode;            // 5
    QString cabCode;            // 6
    QString telephone;          // 7
    QString extraLine;          // 8
    QString fax;                // 9
    QString notes;              // 10
    double movementsTotal = 0;  // 11: running total of the movements
    double openingBalance = 0;  // 12
    double spareAmount1 = 0;
    double spareAmount2 = 0;
    double spareAmount3 = 0;
    QString spareText1;
    QString spareText2;

    static constexpr const char* kLayout = "x30$,$,$,$,$,$,$,$,$,$,#,#,#,#,#,$,$";
    static constexpr int kIdLength = 5;
    template <class Self>
    static auto Tie(Self& r) {
        return std::tie(r.description, r.address, r.city, r.accountNumber, r.abiCode, r.cabCode,
                        r.telephone, r.extraLine, r.fax, r.notes, r.movementsTotal,
                        r.openingBalance, r.spareAmount1, r.spareAmount2, r.spareAmount3,
                        r.spareText1, r.spareText2);
    }
};

struct BankCashMovementRecord {
    static constexpr store::Archive kArchive = store::Archive::BankMovements;  // its archive
    // Indexes (the orders a read can follow; core::kIdIndex is the record id).
    static constexpr int kAccountIndex = 1;  // accountId
    static constexpr int kDateKeyIndex = 2;  // dateKey
    static constexpr int kAccountDateKeyIndex = 3;  // accountDateKey: account and date key
    QString accountId;       // 1, indexed on 5
    QString dateKey;         // 2, indexed on 8
    QString accountDateKey;  // 3, indexed on 13: accountId + dateKey
    QString description;     // 4
    double debit = 0;        // 5: "Dare"
    double credit = 0;       // 6: "Avere"
    QString spareText1;      // 7
    double paymentFlag = 0;  // 8: 1 when written by a deadline payment
    double spareAmount = 0;
    QString spareText2;
    QString spareText3;

    static constexpr const char* kLayout = "x5$,x8$,x13$,$,#,#,$,#,#,$,$";
    static constexpr int kIdLength = 8;
    template <class Self>
    static auto Tie(Self& r) {
        return std::tie(r.accountId, r.dateKey, r.accountDateKey, r.description, r.debit,
                        r.credit, r.spareText1, r.paymentFlag, r.spareAmount, r.spareText2,
                        r.spareText3);
    }
};

}  // namespace core
