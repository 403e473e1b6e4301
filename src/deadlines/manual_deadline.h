// The deadline typed by hand in REGSCA or REGSCA2, and its save: one new customer ("sd") or
// supplier ("sf") deadline under the next id of the side's counter.
#pragma once

#include <QString>

#include "deadlines/deadline_access.h"

namespace deadlines {

struct ManualDeadlineData {
    DeadlineSide side = DeadlineSide::Customers;
    QString partyCode;       // the party's accounts::chart id
    QString documentNumber;  // as stored: a customer's five digits, a supplier's as typed
    QString documentDate;    // yyyymmdd
    double amount = 0;
    QString dueDate;         // yyyymmdd
    QString kind;            // "rd" or "rb"
};

enum class ManualDeadlineResult {
    Saved,
    NotSaved,  // the counter is locked at another workstation, or the amount is beyond the
               // domain of a deadline (core/value_domains.h): told, nothing written
    Failed,    // an archive failure, reported: nothing written, the counter as it was
};

// Under the lock of the side's counter ("scaclird" / "scafornrd"), in one batch over "pr" and
// the deadline archive: draws the counter and adds the deadline (open, no movement) under it
// as eight digits, drawing again while that id is taken. The id written into *id.
ManualDeadlineResult SaveManualDeadline(const ManualDeadlineData& data, QString* id = nullptr);

}  // namespace deadlines
