// The three VAT registers behind one enum: purchases "ia", sales "iv" and receipts "ic", each
// line seen through one view (RegisterLine) whatever its register, read by period, by account
// or by registration, and added under a key drawn from "iv".
//
//   store::ForEachLine(VatRegister::Sales, store::MonthPeriod(gYear, 6),
//                      [&](const store::RegisterLine& line) { ... });
//
// The period is a range of date keys ("yyyymmdd") read on the register's date index: the
// registration date key followed by the document number (sales) or the protocol (purchases),
// the date key alone (receipts); so the lines come in date order, and within a day in the
// number's order and then in the order they were written - the order of the register prints.
// Every scan stops at its range's end. The register's archive must be open (OpenArchives);
// the calls answer kOk or the status of the read that failed, which the caller reports with
// CheckStatus(status, kOpRead, RegisterArchive(vatRegister), position).
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/counters.h"
#include "core/records/vat_row_records.h"
#include "core/store/archive_list.h"
#include "core/store/drawn_keys.h"
#include "core/store/range_scan.h"

namespace core::store {

enum class VatRegister { Purchases, Sales, Receipts };

// A register line in the terms the three registers share.
struct RegisterLine {
    QString id;
    QString month;              // "01".."12"
    QString orderKey;           // the date index's value: date key and number, or the date key
    QString dateKey;            // "yyyymmdd"
    QString registrationDate;   // "dd/mm/yyyy" (receipts: from the date key)
    QString documentId;         // the register's number: protocol, invoice number; "" receipts
    QString documentNumber;     // the number on the document (purchases: the supplier's)
    QString documentDate;       // as stored; "" on receipts
    QString partyCode;          // supplier / customer; "" on receipts
    QString description;
    double taxable = 0;
    QString vatCode;
    QString vatRate;            // as stored: " 22"
    double vat = 0;
    double outsideVat = 0;      // the amount outside VAT registration
    QString accountId;
    QString registrationNumber;
    double withoutLineAccounts = 0;    // purchases and sales
    double earlierYearCreditNote = 0;  // purchases and sales
};

// The views of each register's record, both ways.
RegisterLine LineOf(const PurchaseVatRowRecord& row);
RegisterLine LineOf(const SalesVatRowRecord& row);
RegisterLine LineOf(const ReceiptsVatRowRecord& row);
PurchaseVatRowRecord PurchaseRowOf(const RegisterLine& line);
SalesVatRowRecord SalesRowOf(const RegisterLine& line);
ReceiptsVatRowRecord ReceiptsRowOf(const RegisterLine& line);

Archive RegisterArchive(VatRegister vatRegister);  // Archive::PurchaseVat, SalesVat, ReceiptsVat
int RegisterNumber(VatRegister vatRegister);        // its status-check number: 6, 5, 7

// The orders a register is read in. Number: the register's number index (the invoice number
// of sales, the protocol of purchases; receipts have none and follow their ids).
enum class LineOrder { Date, Account, RegistrationNumber, Number, Id };
int IndexOf(VatRegister vatRegister, LineOrder order);

// The line's key in its register's date index, as the index compares it (its first
// characters, letter case folded): sorting lines read in another order by it, stably, gives
// the order of ForEachLine's period scans.
std::string DateOrderKey(VatRegister vatRegister, const RegisterLine& line);
// The characters of a register's date index key that the index compares.
int DateIndexLength(VatRegister vatRegister);

// The date keys of months first to last of `year` ("2024"), and of one month.
KeyRange MonthsPeriod(const QString& year, int first, int last);
KeyRange MonthPeriod(const QString& year, int month);

// The members of RegisterLine that a visit reads: a scan given them reads only the register
// fields they come from (besides the line's id and the value of the index it follows), and
// every other member of the lines it hands over keeps its default (empty text, zero),
// whatever the register holds. The index's own field fills its members too (orderKey and
// dateKey in date order, accountId in account order, and so on), named or not.
//
//   static const store::LineFields kFields(&RegisterLine::vatCode, &RegisterLine::taxable);
//   store::ForEachLine(VatRegister::Sales, period, kFields, [&](const RegisterLine& line) {...});
class LineFields {
public:
    template <class... T>
    explicit LineFields(T RegisterLine::*... members) {
        const RegisterLine sample;
        (Name(&(sample.*members), sample), ...);
    }
    // The fields of each register's record that the members named come from.
    const ReadFields<PurchaseVatRowRecord>& purchases() const { return purchases_; }
    const ReadFields<SalesVatRowRecord>& sales() const { return sales_; }
    const ReadFields<ReceiptsVatRowRecord>& receipts() const { return receipts_; }

private:
    // `member` is the address of a member of `sample`.
    void Name(const void* member, const RegisterLine& sample);
    ReadFields<PurchaseVatRowRecord> purchases_;
    ReadFields<SalesVatRowRecord> sales_;
    ReadFields<ReceiptsVatRowRecord> receipts_;
};

using LineVisit = std::function<bool(const RegisterLine& line)>;

namespace detail {
// `fields` null: every field; `also` (only with `fields`) null: no other index's range.
int ScanLines(VatRegister vatRegister, LineOrder order, const KeyRange& range,
              const LineFields* fields, const LineVisit& visit, const AlsoInRange* also = nullptr);
// A visit that answers nothing goes on to the range's end.
template <class Visit>
LineVisit AsLineVisit(Visit& visit) {
    return [&visit](const RegisterLine& line) {
        if constexpr (std::is_void_v<std::invoke_result_t<Visit&, const RegisterLine&>>)
            return visit(line), true;
        else
            return static_cast<bool>(visit(line));
    };
}
}  // namespace detail

// The lines of a range in one of the orders (an account's: LineOrder::Account with
// KeyRange::Prefix(accountId)); `visit` answers nothing, or false to stop.
template <class Visit>
int ForEachLine(VatRegister vatRegister, LineOrder order, const KeyRange& range, Visit&& visit) {
    return detail::ScanLines(vatRegister, order, range, nullptr, detail::AsLineVisit(visit));
}
// The lines of the period in date order.
template <class Visit>
int ForEachLine(VatRegister vatRegister, const KeyRange& period, Visit&& visit) {
    return ForEachLine(vatRegister, LineOrder::Date, period, std::forward<Visit>(visit));
}
// The same two, reading only `fields` of each line.
template <class Visit>
int ForEachLine(VatRegister vatRegister, LineOrder order, const KeyRange& range,
                const LineFields& fields, Visit&& visit) {
    return detail::ScanLines(vatRegister, order, range, &fields, detail::AsLineVisit(visit));
}
template <class Visit>
int ForEachLine(VatRegister vatRegister, const KeyRange& period, const LineFields& fields,
                Visit&& visit) {
    return ForEachLine(vatRegister, LineOrder::Date, period, fields, std::forward<Visit>(visit));
}

// The lines of a range in one of the orders whose date index keys lie in `period` as well
// (an account's lines of a quarter); those of other dates are passed over unread.
template <class Visit>
int ForEachLineOfPeriod(VatRegister vatRegister, LineOrder order, const KeyRange& range,
                        const KeyRange& period, const LineFields& fields, Visit&& visit) {
    const AlsoInRange also{IndexOf(vatRegister, LineOrder::Date), period};
    return detail::ScanLines(vatRegister, order, range, &fields, detail::AsLineVisit(visit), &also);
}

// The lines of a range in one of the orders, counted on its index alone (CountInRange), no
// more than `limit` of them (negative: all). kOk or the status of the count that failed.
int CountLines(VatRegister vatRegister, LineOrder order, const KeyRange& range, std::int64_t limit,
               std::int64_t& count);

// The lines of registration `number`, in the order they were written.
struct RegistrationLines {
    int status = isam::kOk;
    std::vector<RegisterLine> lines;
};
RegistrationLines LinesOfRegistration(VatRegister vatRegister, const QString& number);

// Adds the line under a key drawn from "iv" (store::AddUnderDrawnKey), inside the caller's
// batch over "pr" and the register, under the lock of "iv". The positions default to the
// register's store procedure's (purchases 267/268, sales 244/245, receipts 295/296).
Added AddLine(VatRegister vatRegister, const RegisterLine& line);
// The counter, key form and default positions of the register's new lines.
DrawnKeySpec LineKeys(VatRegister vatRegister);
Added AddLine(VatRegister vatRegister, const RegisterLine& line, const StorePositions& at);

}  // namespace core::store
