// The records of the company-year archives "ct" (company-year record), "pc" (chart of
// accounts) and "pr" (named counters).
#pragma once

#include <QString>
#include <cstdint>
#include <tuple>

#include "core/store/archive.h"

namespace core {

// The single record "1" of "ct"; the archive's existence marks the accounting year.
struct CompanyYearRecord {
    static constexpr store::Archive kArchive = store::Archive::CompanyYear;  // its archive
    QString reserved1;
    QString reserved2;
    QString reserved3;
    QString deadlinesTransferred;  // "n" once the open deadlines were carried into the year
    QString reserved5;
    QString reserved6;

    static constexpr const char* kLayout = "$,$,$,$,$,$";
    static constexpr int kIdLength = 1;
    template <class Self>
    static auto Tie(Self& r) {
        return std::tie(r.reserved1, r.reserved2, r.reserved3, r.deadlinesTransferred,
                        r.reserved5, r.reserved6);
    }
};

// One entry of the chart of accounts: a master "m", an account "cc", a customer "c" or a
// supplier "f". Id: five digits from the counter "conto".
struct ChartEntryRecord {
    static constexpr store::Archive kArchive = store::Archive::Chart;  // its archive
    // Indexes (the orders a read can follow; core::kIdIndex is the record id).
    static constexpr int kDescriptionIndex = 1;  // description
    static constexpr int kVatNumberIndex = 7;  // vatNumber
    static constexpr int kEntryTypeIndex = 11;  // entryType
    static constexpr int kFullCodeIndex = 13;  // fullCode
    // Entry types (entryType).
    static constexpr const char* kMasterType = "m";
    static constexpr const char* kAccountType = "cc";
    static constexpr const char* kCustomerType = "c";
    static constexpr const char* kSupplierType = "f";
    static constexpr const char* kAgentType = "ag";
    QString description;     // 1, indexed on 30; unique in the chart
    QString description2;    // 2
    QString address;         // 3
    QString town;            // 4
    QString province;        // 5
    QString postCode;        // 6
    QString vatNumber;       // 7, indexed on 16
    QString taxCode;         // 8
    QString notes;           // 9, rich text
    QString masterNumber;    // 10
    QString entryType;       // 11, indexed on 2: "m", "cc", "c", "f"
    QString nature;          // 12: "c" costs, "r" revenues
    QString fullCode;        // 13, indexed on 10: masterNumber + own id
    QString paymentTerm;     // 14: description of a payment term of "cpag"
    QString phone;           // 15
    QString fax;             // 16
    QString birthDate;       // 17
    QString birthTown;       // 18
    QString birthProvince;   // 19
    double reservedAmount1 = 0;  // 20 to 25: never set, always 0
    double reservedAmount2 = 0;
    double reservedAmount3 = 0;
    double reservedAmount4 = 0;
    double reservedAmount5 = 0;
    double reservedAmount6 = 0;
    QString mobile;          // 26

    static constexpr const char* kLayout =
        "x30$,$,$,$,$,$,x16$,$,$,$,x2$,$,x10$,$,$,$,$,$,$,#,#,#,#,#,#,$";
    static constexpr int kIdLength = 5;
    template <class Self>
    static auto Tie(Self& r) {
        return std::tie(r.description, r.description2, r.address, r.town, r.province, r.postCode,
                        r.vatNumber, r.taxCode, r.notes, r.masterNumber, r.entryType, r.nature,
                        r.fullCode, r.paymentTerm, r.phone, r.fax, r.birthDate, r.birthTown,
                        r.birthProvince, r.reservedAmount1, r.reservedAmount2, r.reservedAmount3,
                        r.reservedAmount4, r.reservedAmount5, r.reservedAmount6, r.mobile);
    }
};

// A named counter of "pr" (id: the counter key, up to ten characters).
struct CounterRecord {
    static constexpr store::Archive kArchive = store::Archive::Counters;  // its archive
    std::int32_t counterValue = 0;  // the last value issued
    QString counterText;            // used by "regia1", "regiv1", "giornale", "versione"

    static constexpr const char* kLayout = "&,$";
    static constexpr int kIdLength = 10;
    template <class Self>
    static auto Tie(Self& r) {
        return std::tie(r.counterValue, r.counterText);
    }
};

}  // namespace core
