// The payment terms of the common archive "cpag" and the customer ("sd") and supplier ("sf")
// deadlines of a company and year (ids: eight digits from "scaclird" / "scafornrd").
#pragma once

#include <QString>
#include <cstdint>
#include <tuple>

#include "core/store/archive.h"

namespace core {

struct PaymentTermRecord {
    static constexpr store::Archive kArchive = store::Archive::PaymentTerms;  // its archive
    // Indexes (the orders a read can follow; core::kIdIndex is the record id).
    static constexpr int kDescriptionIndex = 1;  // description
    QString description;               // 1, indexed on 30; unique
    QString kind;                      // 2: "rd", "rb", or "" for a description only
    std::int16_t instalments = 0;      // 3: 0 "a vista", 1 to 4
    std::int16_t intervalMonths = 0;   // 4: 1 to 5 (30 to 150 days)
    std::int16_t dayRule = 0;          // 5: 0, 10, 15, 20, 30 (end of month)
    std::int16_t augustDecemberRule = 0;  // 6: 0, 1, 2
    std::int16_t skipAugust = 0;       // 7

    static constexpr const char* kLayout = "x30$,$,%,%,%,%,%";
    static constexpr int kIdLength = 4;  // "0001" to "2000"
    template <class Self>
    static auto Tie(Self& r) {
        return std::tie(r.description, r.kind, r.instalments, r.intervalMonths, r.dayRule,
                        r.augustDecemberRule, r.skipAugust);
    }
};

struct CustomerDeadlineRecord {
    static constexpr store::Archive kArchive = store::Archive::CustomerDeadlines;  // its archive
    // Indexes (the orders a read can follow; core::kIdIndex is the record id).
    static constexpr int kPartyIndex = 3;  // partyCode
    static constexpr int kDueDateIndex = 5;  // dueDate
    static constexpr int kPartyDueKeyIndex = 7;  // partyDueKey: party and due date
    QString documentNumber;     // 1
    QString documentDate;       // 2: date key
    QString partyCode;          // 3, indexed on 5
    double amount = 0;          // 4
    QString dueDate;            // 5, indexed on 8: date key
    QString paymentDate;        // 6: "" while open
    QString partyDueKey;        // 7, indexed on 13: partyCode + dueDate
    QString kind;               // 8: "rd" or "rb"
    QString paymentMovementId;  // 9
    QString reserved10;
    QString reserved11;
    double reserved12 = 0;
    double reserved13 = 0;

    static constexpr const char* kLayout = "$,$,x5$,#,x8$,$,x13$,$,$,$,$,#,#";
    static constexpr int kIdLength = 8;
    template <class Self>
    static auto Tie(Self& r) {
        return std::tie(r.documentNumber, r.documentDate, r.partyCode, r.amount, r.dueDate,
                        r.paymentDate, r.partyDueKey, r.kind, r.paymentMovementId, r.reserved10,
                        r.reserved11, r.reserved12, r.reserved13);
    }
};

struct SupplierDeadlineRecord {
    static constexpr store::Archive kArchive = store::Archive::SupplierDeadlines;  // its archive
    // Indexes (the orders a read can follow; core::kIdIndex is the record id).
    static constexpr int kPartyIndex = 3;  // partyCode
    static constexpr int kDueDateIndex = 5;  // dueDate
    static constexpr int kPartyDueKeyIndex = 7;  // partyDueKey: party and due date
    QString documentNumber;
    QString documentDate;
    QString partyCode;          // indexed on 5
    double amount = 0;
    QString dueDate;            // indexed on 8
    QString paymentDate;
    QString partyDueKey;        // indexed on 13
    QString kind;
    QString paymentMovementId;
    QString reserved10;

    static constexpr const char* kLayout = "$,$,x5$,#,x8$,$,x13$,$,$,$";
    static constexpr int kIdLength = 8;
    template <class Self>
    static auto Tie(Self& r) {
        return std::tie(r.documentNumber, r.documentDate, r.partyCode, r.amount, r.dueDate,
                        r.paymentDate, r.partyDueKey, r.kind, r.paymentMovementId, r.reserved10);
    }
};

}  // namespace core
