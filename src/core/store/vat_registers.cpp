/*
 * Lets the purchases, sales and receipts registers be read and written through one line type. A
 * scan picks the register's record type and index, takes the fields named by line member as that
 * record's own fields, and hands each record to the visit as a RegisterLine; adding goes the other
 * way, from line to record, under a drawn key. Purchases and sales lend their texts to one line
 * reused for the whole scan, while receipts build a new line for each record.
 */
#include "core/store/vat_registers.h"

#include <cassert>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/archive_status.h"
#include "core/dates.h"

namespace core::store {

namespace {

// The fields that the lines of all three registers share, named alike in their records.
template <class Row>
void CopyShared(const RegisterLine& line, Row& r) {
    // The amount outside VAT is not copied here, because documents call it nonVatAmount and
    // receipts outsideVatAmount; each caller sets it.
    r.description = line.description;
    r.taxableAmount = line.taxable;
    r.vatCode = line.vatCode;
    r.vatRate = line.vatRate;
    r.vatAmount = line.vat;
    r.accountId = line.accountId;
    r.registrationNumber = line.registrationNumber;
}

// The date key at the head of a register key ("yyyymmdd" and the number), kept from line to
// line: the lines of a day in date order share it, made once.
class DateKeys {
public:
    // For "20240315" followed by a number it answers "20240315", and the next line of that day
    // gets the same string back without a new allocation. The reference is to the kept string, so
    // the next call may change what it shows.
    const QString& Of(const QString& registerKey) {
        const QStringView head = QStringView(registerKey).left(8);
        // A null text and an empty one compare equal, so a null on either side makes the key
        // afresh instead of relying on the comparison.
        if (last_.isNull() || head.isNull() || QStringView(last_) != head) last_ = head.toString();
        return last_;
    }

private:
    QString last_;
};

// A purchase or sales register line, each member copied as it is made (a scan's line costs
// no assignment per member). The fields the two records share are named alike in both.
template <class Row>
RegisterLine FromDocumentRow(const Row& r, DateKeys& dateKeys, const QString& documentId,
                             const QString& partyCode) {
    // The id stays empty: a scan hands it over apart from the record.
    return RegisterLine{.id = {},
                        .month = r.registrationMonth,
                        .orderKey = r.registerKey,
                        .dateKey = dateKeys.Of(r.registerKey),
                        .registrationDate = r.registrationDate,
                        .documentId = documentId,
                        .documentNumber = r.documentNumber,
                        .documentDate = r.documentDate,
                        .partyCode = partyCode,
                        .description = r.description,
                        .taxable = r.taxableAmount,
                        .vatCode = r.vatCode,
                        .vatRate = r.vatRate,
                        .vat = r.vatAmount,
                        .outsideVat = r.nonVatAmount,
                        .accountId = r.accountId,
                        .registrationNumber = r.registrationNumber,
                        .withoutLineAccounts = r.withoutLineAccounts,
                        .earlierYearCreditNote = r.earlierYearCreditNote};
}

// Leaves the party and the document id to its callers, since the two records name those members
// differently. The line's dateKey is not written: the stored key comes from orderKey alone, so a
// changed date must be put there.
template <class Row>
Row ToDocumentRow(const RegisterLine& line) {
    Row r;
    CopyShared(line, r);
    r.registrationMonth = line.month;
    r.registerKey = line.orderKey;
    r.registrationDate = line.registrationDate;
    r.documentNumber = line.documentNumber;
    r.documentDate = line.documentDate;
    r.nonVatAmount = line.outsideVat;
    r.withoutLineAccounts = line.withoutLineAccounts;
    r.earlierYearCreditNote = line.earlierYearCreditNote;
    return r;
}

// The characters an index of R compares (its "x" length in R's layout).
template <class R>
int IndexLength(int index) {
    // Parsed once for each record type, at the first call, and kept from then on.
    static const std::vector<isam::FieldSpec> fields = [] {
        std::vector<isam::FieldSpec> parsed;
        isam::ParseLayout(R::kLayout, parsed);
        return parsed;
    }();
    // Indexes count from 1 and the parsed fields from 0: index 3 is fields[2].
    assert(index >= 1 && static_cast<std::size_t>(index) <= fields.size());
    return fields[static_cast<std::size_t>(index) - 1].indexLength;
}

RegisterLine LineOf(const PurchaseVatRowRecord& row, DateKeys& dateKeys) {
    return FromDocumentRow(row, dateKeys, row.protocol, row.supplierId);
}

// A sale has one stored number, which fills both documentId and documentNumber of the line.
RegisterLine LineOf(const SalesVatRowRecord& row, DateKeys& dateKeys) {
    return FromDocumentRow(row, dateKeys, row.documentNumber, row.customerId);
}

// A receipt's key is the date key whole, so there is no head to cut and the kept keys go unused.
RegisterLine LineOf(const ReceiptsVatRowRecord& row, DateKeys&) { return core::store::LineOf(row); }

// The line a scan hands to its visit, made of the scan's own record and id without a copy of
// a text: they are swapped into the line for the visit and back after it, so that neither
// holds a second reference and the next read writes the record's texts in place. Its numbers
// are copied; a sale's number, which is both its document id and its number, is shared for the
// visit and let go after it.
template <class Row>
class LentLine {
public:
    bool Visit(Row& row, QString& id, DateKeys& dateKeys, const LineVisit& visit) {
        // Must come before the date key is made: until the swap, the register key is still in the
        // record and the line's orderKey is not this record's.
        Exchange(row, id);
        const QString& dateKey = dateKeys.Of(line_.orderKey);
        // On further lines of the same day the line already shares this string, and the assignment
        // is skipped.
        if (!line_.dateKey.isSharedWith(dateKey)) line_.dateKey = dateKey;
        line_.taxable = row.taxableAmount;
        line_.vat = row.vatAmount;
        line_.outsideVat = row.nonVatAmount;
        line_.withoutLineAccounts = row.withoutLineAccounts;
        line_.earlierYearCreditNote = row.earlierYearCreditNote;
        // Exchange leaves a sale's documentId alone, as the record has no second text to swap with
        // it.
        if constexpr (kSales) line_.documentId = line_.documentNumber;
        const bool goOn = visit(std::as_const(line_));
        // Were this reference kept, the number's text would still be shared when the next read
        // came to write it.
        if constexpr (kSales) line_.documentId = QString();
        Exchange(row, id);
        return goOn;
    }

private:
    static constexpr bool kSales = std::is_same_v<Row, SalesVatRowRecord>;

    // Swapping is its own undo, so the same call lends the texts and gives them back. A text
    // member added to the line needs its swap here, or a scan of purchases or sales would show it
    // empty. During the visit the record holds the line's former texts, so nothing should read the
    // record then.
    void Exchange(Row& row, QString& id) {
        line_.id.swap(id);
        line_.month.swap(row.registrationMonth);
        line_.orderKey.swap(row.registerKey);
        line_.registrationDate.swap(row.registrationDate);
        line_.documentNumber.swap(row.documentNumber);
        line_.documentDate.swap(row.documentDate);
        line_.description.swap(row.description);
        line_.vatCode.swap(row.vatCode);
        line_.vatRate.swap(row.vatRate);
        line_.accountId.swap(row.accountId);
        line_.registrationNumber.swap(row.registrationNumber);
        if constexpr (kSales) {
            line_.partyCode.swap(row.customerId);
        } else {
            line_.documentId.swap(row.protocol);
            line_.partyCode.swap(row.supplierId);
        }
    }

    RegisterLine line_;
};

template <class Row>
int Scan(int index, const KeyRange& range, const ReadFields<Row>* fields, const LineVisit& visit,
         const AlsoInRange* also) {
    DateKeys dateKeys;
    const auto scan = [&](auto& lineVisit) {
        // With `also` given, `fields` must be given too, as it is dereferenced here; only a scan
        // without `also` may pass null to read every field.
        if (also) return ForEachInRange<Row>(index, range, *also, *fields, lineVisit);
        return fields ? ForEachInRange<Row>(index, range, *fields, lineVisit)
                      : ForEachInRange<Row>(index, range, lineVisit);
    };
    if constexpr (std::is_same_v<Row, ReceiptsVatRowRecord>) {
        const auto lineVisit = [&](const Row& row, const QString& id) {
            // Made anew for each record, because a receipt's registration date is not stored but
            // worked out from its date key, which leaves no text to lend for it.
            RegisterLine line = LineOf(row, dateKeys);
            line.id = id;
            return visit(line);
        };
        return scan(lineVisit);
    } else {
        // One line serves the whole scan, so its date key carries over from one record to the
        // next.
        LentLine<Row> line;
        // The scan hands over its own record and id, which it reads over after the visit:
        // lent to the line, they are whole again when the visit returns.
        const auto lineVisit = [&](const Row& row, const QString& id) {
            return line.Visit(const_cast<Row&>(row), const_cast<QString&>(id), dateKeys, visit);
        };
        return scan(lineVisit);
    }
}

template <class Row, class T>
void AddField(ReadFields<Row>& fields, T Row::* member) {
    fields.Add(member);
}
// Chosen when a register has no field for the line's member, as with a receipt's party: nothing is
// added to that register's fields.
template <class Row>
void AddField(ReadFields<Row>&, std::nullptr_t) {}

}  // namespace

// Starts with no kept date key, so each call makes its own; only a scan shares one between lines.
RegisterLine LineOf(const PurchaseVatRowRecord& row) {
    DateKeys dateKeys;
    return LineOf(row, dateKeys);
}

RegisterLine LineOf(const SalesVatRowRecord& row) {
    DateKeys dateKeys;
    return LineOf(row, dateKeys);
}

// Both orderKey and dateKey take the whole stored key: "20240315" fills each, and the registration
// date made from it is "15/03/2024". Members that a receipt does not store are left empty or zero.
RegisterLine LineOf(const ReceiptsVatRowRecord& row) {
    return RegisterLine{.id = {},
                        .month = row.month,
                        .orderKey = row.dateKey,
                        .dateKey = row.dateKey,
                        .registrationDate = KeyToDate(row.dateKey),
                        .documentId = {},
                        .documentNumber = {},
                        .documentDate = {},
                        .partyCode = {},
                        .description = row.description,
                        .taxable = row.taxableAmount,
                        .vatCode = row.vatCode,
                        .vatRate = row.vatRate,
                        .vat = row.vatAmount,
                        .outsideVat = row.outsideVatAmount,
                        .accountId = row.accountId,
                        .registrationNumber = row.registrationNumber,
                        .withoutLineAccounts = 0,
                        .earlierYearCreditNote = 0};
}

PurchaseVatRowRecord PurchaseRowOf(const RegisterLine& line) {
    auto row = ToDocumentRow<PurchaseVatRowRecord>(line);
    row.protocol = line.documentId;
    row.supplierId = line.partyCode;
    return row;
}

SalesVatRowRecord SalesRowOf(const RegisterLine& line) {
    auto row = ToDocumentRow<SalesVatRowRecord>(line);
    row.documentNumber = line.documentId;
    row.customerId = line.partyCode;
    return row;
}

// A receipt has no place for the line's document, party or registration date, so whatever the line
// holds in them is dropped; the date is kept through orderKey.
ReceiptsVatRowRecord ReceiptsRowOf(const RegisterLine& line) {
    ReceiptsVatRowRecord row;
    CopyShared(line, row);
    row.month = line.month;
    row.dateKey = line.orderKey;
    row.outsideVatAmount = line.outsideVat;
    return row;
}

Archive RegisterArchive(VatRegister vatRegister) {
    switch (vatRegister) {
        case VatRegister::Purchases: return Archive::PurchaseVat;
        case VatRegister::Sales: return Archive::SalesVat;
        // Receipts leave the switch for the return below it, so that every path answers; the other
        // switches over the register do the same.
        case VatRegister::Receipts: break;
    }
    return Archive::ReceiptsVat;
}

int RegisterNumber(VatRegister vatRegister) { return Number(RegisterArchive(vatRegister)); }

int IndexOf(VatRegister vatRegister, LineOrder order) {
    using P = PurchaseVatRowRecord;
    using S = SalesVatRowRecord;
    using R = ReceiptsVatRowRecord;
    const bool purchases = vatRegister == VatRegister::Purchases;
    const bool sales = vatRegister == VatRegister::Sales;
    switch (order) {
        case LineOrder::Date:
            return purchases ? P::kRegisterKeyIndex : sales ? S::kRegisterKeyIndex : R::kDateKeyIndex;
        case LineOrder::Account:
            return purchases ? P::kAccountIndex : sales ? S::kAccountIndex : R::kAccountIndex;
        case LineOrder::RegistrationNumber:
            return purchases ? P::kRegistrationNumberIndex
                   : sales   ? S::kRegistrationNumberIndex
                             : R::kRegistrationNumberIndex;
        case LineOrder::Number:
            // Receipts have no number of their own, so an order by number falls back to the id
            // index.
            return purchases ? P::kProtocolIndex : sales ? S::kDocumentNumberIndex : kIdIndex;
        case LineOrder::Id: break;
    }
    return kIdIndex;
}

// This is the length of the stored index, not of the key: characters past it play no part in the
// index's order.
int DateIndexLength(VatRegister vatRegister) {
    switch (vatRegister) {
        case VatRegister::Purchases:
            return IndexLength<PurchaseVatRowRecord>(PurchaseVatRowRecord::kRegisterKeyIndex);
        case VatRegister::Sales:
            return IndexLength<SalesVatRowRecord>(SalesVatRowRecord::kRegisterKeyIndex);
        case VatRegister::Receipts:
            break;
    }
    return IndexLength<ReceiptsVatRowRecord>(ReceiptsVatRowRecord::kDateKeyIndex);
}

// Cut first and folded after, so that the length counts characters and not UTF-8 bytes. Two keys
// that differ only past the indexed length, or only in the case of A-Z, come out equal.
std::string DateOrderKey(VatRegister vatRegister, const RegisterLine& line) {
    return isam::FoldKey(line.orderKey.left(DateIndexLength(vatRegister)).toStdString());
}

KeyRange MonthsPeriod(const QString& year, int first, int last) {
    // Padded to two digits so that text order is month order: "202405" sorts before "202412",
    // while "20245" would sort after it.
    const auto month = [&](int m) { return year + QString::number(m).rightJustified(2, QLatin1Char('0')); };
    // The last key is a bare month, since a key that begins with the last key is still inside the
    // range. For "2024", months 3 to 5, the range runs from "20240301" to "202405" and takes in
    // "20240531" without needing to know the month's length.
    return {month(first) + QStringLiteral("01"), month(last)};
}

KeyRange MonthPeriod(const QString& year, int month) { return MonthsPeriod(year, month, month); }

// Finds which member was named by comparing addresses, so `member` must point into this very `l`,
// not into another line. One call adds to the field lists of all three registers, which lets the
// same LineFields serve whichever register is read.
void LineFields::Name(const void* member, const RegisterLine& l) {
    using P = PurchaseVatRowRecord;
    using S = SalesVatRowRecord;
    using R = ReceiptsVatRowRecord;
    // The fields of each register that LineOf makes the member from (nullptr: none).
    const auto from = [this](auto purchase, auto sale, auto receipt) {
        AddField(purchases_, purchase);
        AddField(sales_, sale);
        AddField(receipts_, receipt);
    };
    const auto is = [member](const auto& lineMember) {
        return member == static_cast<const void*>(&lineMember);
    };
    if (is(l.id)) return;  // always read
    if (is(l.month)) return from(&P::registrationMonth, &S::registrationMonth, &R::month);
    // The date key is cut from the order key, so either name needs the same stored field.
    if (is(l.orderKey) || is(l.dateKey)) return from(&P::registerKey, &S::registerKey, &R::dateKey);
    // For receipts the date is worked out from the date key, so that is the field to read.
    if (is(l.registrationDate)) return from(&P::registrationDate, &S::registrationDate, &R::dateKey);
    if (is(l.documentId)) return from(&P::protocol, &S::documentNumber, nullptr);
    if (is(l.documentNumber)) return from(&P::documentNumber, &S::documentNumber, nullptr);
    if (is(l.documentDate)) return from(&P::documentDate, &S::documentDate, nullptr);
    if (is(l.partyCode)) return from(&P::supplierId, &S::customerId, nullptr);
    if (is(l.description)) return from(&P::description, &S::description, &R::description);
    if (is(l.taxable)) return from(&P::taxableAmount, &S::taxableAmount, &R::taxableAmount);
    if (is(l.vatCode)) return from(&P::vatCode, &S::vatCode, &R::vatCode);
    if (is(l.vatRate)) return from(&P::vatRate, &S::vatRate, &R::vatRate);
    if (is(l.vat)) return from(&P::vatAmount, &S::vatAmount, &R::vatAmount);
    if (is(l.outsideVat)) return from(&P::nonVatAmount, &S::nonVatAmount, &R::outsideVatAmount);
    if (is(l.accountId)) return from(&P::accountId, &S::accountId, &R::accountId);
    if (is(l.registrationNumber))
        return from(&P::registrationNumber, &S::registrationNumber, &R::registrationNumber);
    if (is(l.withoutLineAccounts)) return from(&P::withoutLineAccounts, &S::withoutLineAccounts, nullptr);
    if (is(l.earlierYearCreditNote))
        return from(&P::earlierYearCreditNote, &S::earlierYearCreditNote, nullptr);
    // Reached when no test above matched: a member added to RegisterLine needs a line here, next
    // to its place in the conversions.
    assert(false && "a member of RegisterLine that LineFields does not know");
}

namespace detail {

int ScanLines(VatRegister vatRegister, LineOrder order, const KeyRange& range,
              const LineFields* fields, const LineVisit& visit, const AlsoInRange* also) {
    // The index number belongs to the chosen register's layout, so it must be used with that
    // register's record type only.
    const int index = IndexOf(vatRegister, order);
    switch (vatRegister) {
        case VatRegister::Purchases:
            return Scan<PurchaseVatRowRecord>(index, range, fields ? &fields->purchases() : nullptr,
                                              visit, also);
        case VatRegister::Sales:
            return Scan<SalesVatRowRecord>(index, range, fields ? &fields->sales() : nullptr, visit,
                                           also);
        case VatRegister::Receipts: break;
    }
    return Scan<ReceiptsVatRowRecord>(index, range, fields ? &fields->receipts() : nullptr, visit,
                                      also);
}

}  // namespace detail

int CountLines(VatRegister vatRegister, LineOrder order, const KeyRange& range, std::int64_t limit,
               std::int64_t& count) {
    // Chosen as ScanLines chooses it, so a range stands for the same keys in a count and in a
    // scan.
    const int index = IndexOf(vatRegister, order);
    switch (vatRegister) {
        case VatRegister::Purchases:
            return CountInRange(SessionHandle<PurchaseVatRowRecord>(), index, range, limit, count);
        case VatRegister::Sales:
            return CountInRange(SessionHandle<SalesVatRowRecord>(), index, range, limit, count);
        case VatRegister::Receipts:
            break;
    }
    return CountInRange(SessionHandle<ReceiptsVatRowRecord>(), index, range, limit, count);
}

RegistrationLines LinesOfRegistration(VatRegister vatRegister, const QString& number) {
    RegistrationLines result;
    // The status has to be looked at along with the lines: those gathered before a read failed
    // remain in the result.
    result.status = ForEachLine(vatRegister, LineOrder::RegistrationNumber, KeyRange{number, number},
                                [&](const RegisterLine& line) {
                                    // The range also takes in longer numbers that begin with this
                                    // one: for "12", a line of "123" lies inside it and ends the
                                    // scan here.
                                    if (line.registrationNumber != number) return false;
                                    // A copy, since the line handed to the visit is good only
                                    // until the visit returns.
                                    result.lines.push_back(line);
                                    return true;
                                });
    return result;
}

// The three specs differ only in their check positions, given in the order counter read, counter
// write, add.
DrawnKeySpec LineKeys(VatRegister vatRegister) {
    switch (vatRegister) {
        case VatRegister::Purchases: return {"iv", KeyForm::BlankDigits, {267, 268, 268}, true};
        case VatRegister::Sales: return {"iv", KeyForm::BlankDigits, {244, 245, 245}, true};
        case VatRegister::Receipts: break;
    }
    return {"iv", KeyForm::BlankDigits, {295, 296, 296}, true};
}

Added AddLine(VatRegister vatRegister, const RegisterLine& line) {
    const StorePositions at = LineKeys(vatRegister).at;
    return AddLine(vatRegister, line, at);
}

// The line's own id is not used: the record is stored under the key drawn for it.
Added AddLine(VatRegister vatRegister, const RegisterLine& line, const StorePositions& at) {
    DrawnKeySpec spec = LineKeys(vatRegister);
    // An add position of 0 means the counter write's: {244, 245, 0} becomes {244, 245, 245}, while
    // {244, 245, 250} stays as it is.
    spec.at = {at.counterRead, at.counterWrite, at.add != 0 ? at.add : at.counterWrite};
    switch (vatRegister) {
        case VatRegister::Purchases: return AddUnderDrawnKey(spec, PurchaseRowOf(line));
        case VatRegister::Sales: return AddUnderDrawnKey(spec, SalesRowOf(line));
        case VatRegister::Receipts: break;
    }
    return AddUnderDrawnKey(spec, ReceiptsRowOf(line));
}

}  // namespace core::store
