// The deadline archives "sd" (customers) and "sf" (suppliers) of the company and year, and
// the payment terms of "cpag", as the subsystem reads and writes them.
//
// Both deadline archives share fields 1 to 9 (Deadline below); the calls go through the store
// and answer their status, which the caller checks (CheckStatus). A new deadline is written
// from a cleared record, so that the reserved fields stay empty and no payment of an earlier
// record is carried over.
//
//   const core::store::OpenArchives open({SideArchive(DeadlineSide::Customers)});
//   ScanDeadlines(DeadlineSide::Customers, kDueDate, "20260101",
//                 [&](const Deadline& d, bool atKey) { ...; return true; });
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/counters.h"
#include "core/records/deadline_records.h"
#include "core/store/archive_list.h"
#include "core/store/drawn_keys.h"
#include "core/store/range_scan.h"

namespace deadlines {

enum class DeadlineSide { Customers, Suppliers };

// What sets the two archives apart.
struct SideInfo {
    const char* counterKey;   // the counter of new ids in "pr": "scaclird" / "scafornrd"
    int archive;              // archive number of the status check: 17 / 19
    const char* suffix;       // "sd" / "sf"
    std::int32_t* handle;     // the session handle of "sd" / "sf" (core::store::Handle)
};
const SideInfo& Info(DeadlineSide side);
// The side's archive as the store names it ("sd" / "sf"), to open it with core::store::OpenArchives.
core::store::Archive SideArchive(DeadlineSide side);
inline QString CounterKey(DeadlineSide side) { return QString::fromLatin1(Info(side).counterKey); }

// The archive that a party's deadlines go to, by the type of its chart entry: "c" customers,
// "f" and "ag" suppliers; no archive for any other type.
std::optional<DeadlineSide> SideOfPartyType(const QString& entryType);

// The orders of the deadline archives.
enum DeadlineField : int { kId = 0, kPartyCode = 3, kDueDate = 5, kPartyDueKey = 7 };
// How many characters of the party code, the due date and the party and due-date key their
// orders compare.
inline constexpr int kPartyCodeKeyLength = 5;
inline constexpr int kDueDateKeyLength = 8;
inline constexpr int kPartyDueKeyLength = 13;

// Fields 1 to 9 of a deadline of either archive, and the id it is stored under.
struct Deadline {
    QString id;
    QString documentNumber;
    QString documentDate;       // yyyymmdd
    QString partyCode;          // five digits
    double amount = 0;
    QString dueDate;            // yyyymmdd
    QString paymentDate;        // yyyymmdd; "" while open
    QString partyDueKey;        // partyCode + dueDate
    QString kind;               // "rd" or "rb"
    QString paymentMovementId;  // "" unless paid through a movement

    bool isOpen() const { return paymentDate.isEmpty(); }
};

// partyCode followed by dueDate: the key of the party's deadlines in due-date order.
inline QString PartyDueKey(const QString& partyCode, const QString& dueDate) {
    return partyCode + dueDate;
}

// Reads the deadline stored under `id` (find on the record id).
int ReadDeadline(DeadlineSide side, const QString& id, Deadline& deadline);

// Reads in the order of `field` from `key` on: the first record whose key is exactly `key`
// (when there is one, with atKey true), then the records after it, until `visit` answers
// false or a read fails. Answers 0 at the end or when `visit` stopped the scan, otherwise the
// status of the read that failed.
int ScanDeadlines(DeadlineSide side, int field, const QString& key,
                  const std::function<bool(const Deadline& deadline, bool atKey)>& visit);

// A deadline as a listed read hands it over: what the deadline reports print and compare, as
// views of texts that stay valid until the visit returns (copy what is kept).
struct ListedDeadline {
    QStringView documentNumber;
    QStringView documentDate;
    QStringView partyCode;
    double amount = 0;
    QStringView dueDate;
    QStringView paymentDate;
    QStringView kind;

    bool isOpen() const { return paymentDate.isEmpty(); }
};

// Reads the deadlines of `range` in the order of `field` (not the id's): from the first key
// of the range (a find, as ScanDeadlines) to its last, compared as the order compares its keys,
// each handed to `visit` until it answers false. Only the listed fields are read: each row's
// texts go straight from the read into the scan's own memory, used again row after row (no
// record decoded, no text made per row). Answers 0 at the end or when `visit` stopped the scan,
// otherwise the status of the read that failed.
int ScanListedDeadlines(DeadlineSide side, int field, const core::store::KeyRange& range,
                        const std::function<bool(const ListedDeadline& deadline)>& visit);

// Reads in the due-date order from `fromDueDate` on, as ScanDeadlines reads that order (the
// first deadline due exactly on it with atKey true), until `visit` answers false or a read
// fails; only the listed fields, as ScanListedDeadlines reads them. `openOnly`: a paid
// deadline, told paid by its payment date before the rest of its row is read, comes with its
// due and payment dates alone (no texts made of the rest). Answers as ScanDeadlines.
int ScanListedDeadlinesFrom(
    DeadlineSide side, const QString& fromDueDate, bool openOnly,
    const std::function<bool(const ListedDeadline& deadline, bool atKey)>& visit);

// Reads every record in id order from the first one, on any handle open on a deadline archive
// of that side (a previous year's too), until `visit` answers false. Answers 0 at the end or
// when `visit` stopped the scan, otherwise the status of the read that failed.
int ScanDeadlinesById(DeadlineSide side, std::int32_t handle,
                      const std::function<bool(const Deadline& deadline)>& visit);

// Adds `deadline` as a new record (cleared write record, fields 1 to 9) under `id`, write
// mode 1: status 2 when the id is taken.
int AddDeadline(DeadlineSide side, const QString& id, const Deadline& deadline);

// Where StoreNewDeadline checks its three steps: the counter's read and write (archive 4)
// and the deadline's add (the side's archive).
using StorePositions = core::StorePositions;
// Adds `deadline` as a new record under the next value of the side's counter, as eight
// digits, drawing the next value again while the id is taken (store and retry). The caller
// holds the counter's lock and one batch over "pr" and the deadline archive, so that a
// failure rolls back every draw. Answers the id, or "" with the status of the first failure,
// which is checked at its position (the read of a counter that cannot be read stops there: no
// value is written from it).
core::store::Added StoreNewDeadline(DeadlineSide side, const Deadline& deadline,
                                    const StorePositions& at);

// Rewrites the deadline stored under `id` with a new amount and due date (and the party and
// due-date key that follow); every other field stays as stored. Answers the status of its
// read or of the rewrite.
int RewriteAmountAndDueDate(DeadlineSide side, const QString& id, double amount,
                            const QString& dueDate);

int DeleteDeadlineRecord(DeadlineSide side, const QString& id);

// The payment term named `description` (find on the description index of "cpag", which the
// caller has open), with its id.
core::store::Found<core::PaymentTermRecord> FindPaymentTerm(const QString& description);

}  // namespace deadlines
