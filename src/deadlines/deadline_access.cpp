#include "deadlines/deadline_access.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "accounts/chart_access.h"
#include "core/archive_status.h"
#include "core/counters.h"
#include "core/records/deadline_records.h"
#include "core/store/find_key.h"
#include "core/store/finds.h"
#include "core/store/range_scan.h"
#include "core/store/row_scan.h"
#include "core/utf8_text.h"

namespace deadlines {

namespace {

const SideInfo kCustomers{"scaclird", core::kArchiveCustomerDeadlines, "sd",
                          &core::store::Handle(core::store::Archive::CustomerDeadlines)};
const SideInfo kSuppliers{"scafornrd", core::kArchiveSupplierDeadlines, "sf",
                          &core::store::Handle(core::store::Archive::SupplierDeadlines)};

namespace store = core::store;

// Calls f with an empty record of the side's archive (its type chooses the archive).
template <class F>
decltype(auto) ForSide(DeadlineSide side, F&& f) {
    if (side == DeadlineSide::Customers) return f(core::CustomerDeadlineRecord{});
    return f(core::SupplierDeadlineRecord{});
}

template <class R>
Deadline FromRecord(const R& r, const QString& id) {
    return {id,        r.documentNumber, r.documentDate, r.partyCode,   r.amount,
            r.dueDate, r.paymentDate,    r.partyDueKey,  r.kind,        r.paymentMovementId};
}

// Whether `value` is `key` in an order of keys `length` characters long, as a find compares
// them: the order's characters of both, letter case folded.
bool SameKey(const QString& value, const QString& key, int length) {
    return store::FindKey(value, length) == store::FindKey(key, length);
}

// Whether the record's key in the order of `field` is `key`, as a find compares them (the id
// whole).
template <class R>
bool AtKey(int field, const QString& key, const R& r, const QString& id) {
    const auto same = [&](const QString& value, int length) { return SameKey(value, key, length); };
    switch (field) {
        case kPartyCode: return same(r.partyCode, kPartyCodeKeyLength);
        case kDueDate: return same(r.dueDate, kDueDateKeyLength);
        case kPartyDueKey: return same(r.partyDueKey, kPartyDueKeyLength);
        default: break;
    }
    return id == key;
}

// A scan's own record and id lent to the deadline a visit sees. The texts are swapped into the
// deadline for the visit and back after it, so that neither holds a second reference and the
// next read writes the record's texts in place (a visit that keeps a copy shares them, and
// the read then makes its own); the amount is copied.
template <class R>
class LentDeadline {
public:
    template <class F>
    bool Visit(R& record, QString& id, F&& visit) {
        Exchange(record, id);
        deadline_.amount = record.amount;
        const bool goOn = visit(std::as_const(deadline_));
        Exchange(record, id);
        return goOn;
    }

private:
    void Exchange(R& r, QString& id) {
        deadline_.id.swap(id);
        deadline_.documentNumber.swap(r.documentNumber);
        deadline_.documentDate.swap(r.documentDate);
        deadline_.partyCode.swap(r.partyCode);
        deadline_.dueDate.swap(r.dueDate);
        deadline_.paymentDate.swap(r.paymentDate);
        deadline_.partyDueKey.swap(r.partyDueKey);
        deadline_.kind.swap(r.kind);
        deadline_.paymentMovementId.swap(r.paymentMovementId);
    }

    Deadline deadline_;
};

template <class R>
void FillRecord(R& r, const Deadline& d) {
    r.documentNumber = d.documentNumber;
    r.documentDate = d.documentDate;
    r.partyCode = d.partyCode;
    r.amount = d.amount;
    r.dueDate = d.dueDate;
    r.paymentDate = d.paymentDate;
    r.partyDueKey = d.partyDueKey;
    r.kind = d.kind;
    r.paymentMovementId = d.paymentMovementId;
}

// The texts of a row widened to UTF-16 side by side in one buffer kept from row to row: plain
// ASCII, as the archives' texts mostly are, byte by byte, any other text decoded by Qt. A text's
// UTF-16 is never longer than its UTF-8, so the buffer needs no more room than the bytes.
template <std::size_t N>
class WidenedTexts {
public:
    // Widens the texts; the views of the texts before are no longer valid.
    void Take(const std::array<std::string_view, N>& texts) {
        std::size_t bytes = 0;
        for (const std::string_view text : texts) bytes += text.size();
        if (buffer_.size() < bytes) buffer_.resize(bytes);
        char16_t* out = buffer_.data();
        for (std::size_t i = 0; i < N; ++i) {
            views_[i] = Widen(texts[i], out);
            out += views_[i].size();
        }
    }
    QStringView operator[](std::size_t i) const { return views_[i]; }

private:
    // Widened in one pass, then written over when a byte was not ASCII.
    static QStringView Widen(std::string_view utf8, char16_t* out) {
        const auto size = static_cast<qsizetype>(utf8.size());
        if (core::WidenAscii(utf8, out)) return QStringView(out, size);
        const QString text = core::TextOf(utf8);
        std::copy_n(text.utf16(), text.size(), out);
        return QStringView(out, text.size());
    }

    std::vector<char16_t> buffer_;
    std::array<QStringView, N> views_;
};

// The fields of a deadline that a listed read reads.
template <class R>
const store::ReadFields<R>& ListedFields() {
    static const auto kListed =
        store::FieldsOf(&R::documentNumber, &R::documentDate, &R::partyCode, &R::amount,
                        &R::dueDate, &R::paymentDate, &R::kind);
    return kListed;
}

// Reads the listed fields of the deadlines of `range` in the order of `field`: each row's
// texts go straight from the read into one buffer kept from row to row and are handed to
// `visit` as views (no record decoded, no text made per row). `openOnly`: a row told paid by
// its payment date has its due and payment dates widened alone, the rest left empty.
template <class R, class Visit>
int ScanListed(int field, const store::KeyRange& range, bool openOnly, Visit&& visit) {
    WidenedTexts<6> texts;  // of the row read last
    ListedDeadline listed;
    return store::ForEachRowInRange<R>(
        field, range, ListedFields<R>(),
        [&](const store::RecordRow<R>& row) {
            const std::string_view paymentDate = row.Text(&R::paymentDate);
            if (openOnly && !paymentDate.empty()) {
                texts.Take({std::string_view(), std::string_view(), std::string_view(),
                            row.Text(&R::dueDate), paymentDate, std::string_view()});
                listed.amount = 0;
                return;
            }
            texts.Take({row.Text(&R::documentNumber), row.Text(&R::documentDate),
                        row.Text(&R::partyCode), row.Text(&R::dueDate), paymentDate,
                        row.Text(&R::kind)});
            listed.amount = row.Double(&R::amount);
        },
        [&] {
            listed.documentNumber = texts[0];
            listed.documentDate = texts[1];
            listed.partyCode = texts[2];
            listed.dueDate = texts[3];
            listed.paymentDate = texts[4];
            listed.kind = texts[5];
            return visit(std::as_const(listed));
        },
        store::SessionHandle<R>(), store::RowIds::LeftOut);  // a listed read has no id
}

}  // namespace

const SideInfo& Info(DeadlineSide side) {
    return side == DeadlineSide::Customers ? kCustomers : kSuppliers;
}

std::optional<DeadlineSide> SideOfPartyType(const QString& entryType) {
    if (entryType == QLatin1String(accounts::chart::kCustomer)) return DeadlineSide::Customers;
    if (entryType == QLatin1String(accounts::chart::kSupplier) || entryType == QLatin1String("ag"))
        return DeadlineSide::Suppliers;
    return std::nullopt;
}

store::Archive SideArchive(DeadlineSide side) {
    return side == DeadlineSide::Customers ? store::Archive::CustomerDeadlines
                                           : store::Archive::SupplierDeadlines;
}

int ReadDeadline(DeadlineSide side, const QString& id, Deadline& deadline) {
    return ForSide(side, [&](auto blank) {
        const auto found = store::FindId<decltype(blank)>(id);
        if (found) deadline = FromRecord(*found, id);
        return found.status;
    });
}

int ScanDeadlines(DeadlineSide side, int field, const QString& key,
                  const std::function<bool(const Deadline&, bool)>& visit) {
    return ForSide(side, [&](auto blank) {
        using R = decltype(blank);
        // One range scan from the key to the archive's end (the visit stops it): each record
        // decoded over the one before, where a find and a read after it made a record each.
        // The scan hands over its own record and id, which it reads over after the visit: lent
        // to the deadline, they are whole again when the visit returns.
        bool first = true;
        LentDeadline<R> lent;
        return store::ForEachInRange<R>(
            field, store::KeyRange{key, {}}, [&](const R& record, const QString& id) {
                const bool atKey = first && AtKey(field, key, record, id);
                first = false;
                return lent.Visit(const_cast<R&>(record), const_cast<QString&>(id),
                                  [&](const Deadline& deadline) { return visit(deadline, atKey); });
            });
    });
}

int ScanListedDeadlines(DeadlineSide side, int field, const store::KeyRange& range,
                        const std::function<bool(const ListedDeadline&)>& visit) {
    return ForSide(side, [&](auto blank) {
        return ScanListed<decltype(blank)>(field, range, false, visit);
    });
}

int ScanListedDeadlinesFrom(DeadlineSide side, const QString& fromDueDate, bool openOnly,
                            const std::function<bool(const ListedDeadline&, bool)>& visit) {
    return ForSide(side, [&](auto blank) {
        // The first deadline is at the key when its due date's find key is the key's, as
        // ScanDeadlines tells it.
        bool first = true;
        return ScanListed<decltype(blank)>(
            kDueDate, store::KeyRange{fromDueDate, {}}, openOnly,
            [&](const ListedDeadline& deadline) {
                const bool atKey =
                    first && SameKey(deadline.dueDate.toString(), fromDueDate, kDueDateKeyLength);
                first = false;
                return visit(deadline, atKey);
            });
    });
}

int ScanDeadlinesById(DeadlineSide side, std::int32_t handle,
                      const std::function<bool(const Deadline&)>& visit) {
    return ForSide(side, [&](auto blank) {
        using R = decltype(blank);
        LentDeadline<R> lent;
        return store::ForEachInOrder<R>(
            core::kIdIndex,
            [&](const R& record, const QString& id) {
                return lent.Visit(const_cast<R&>(record), const_cast<QString&>(id), visit);
            },
            handle);
    });
}

int AddDeadline(DeadlineSide side, const QString& id, const Deadline& deadline) {
    return ForSide(side, [&](auto record) {
        FillRecord(record, deadline);
        return store::Add(id, record);
    });
}

store::Added StoreNewDeadline(DeadlineSide side, const Deadline& deadline, const StorePositions& at) {
    return ForSide(side, [&](auto record) {
        FillRecord(record, deadline);
        return store::AddUnderDrawnKey({.counter = Info(side).counterKey,
                                        .form = store::KeyForm::EightDigits,
                                        .at = at,
                                        .endAtFailure = true},
                                       record);
    });
}

int RewriteAmountAndDueDate(DeadlineSide side, const QString& id, double amount,
                            const QString& dueDate) {
    return ForSide(side, [&](auto blank) {
        const auto stored = store::FindId<decltype(blank)>(id);
        if (!stored) return stored.status;
        auto record = *stored;
        record.amount = amount;
        record.dueDate = dueDate;
        record.partyDueKey = PartyDueKey(record.partyCode, dueDate);
        return store::Rewrite(id, record);
    });
}

int DeleteDeadlineRecord(DeadlineSide side, const QString& id) {
    return ForSide(side, [&](auto blank) { return store::Remove<decltype(blank)>(id); });
}

store::Found<core::PaymentTermRecord> FindPaymentTerm(const QString& description) {
    return store::Find<core::PaymentTermRecord>(core::PaymentTermRecord::kDescriptionIndex,
                                                description);
}

}  // namespace deadlines
