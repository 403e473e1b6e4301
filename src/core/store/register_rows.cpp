#include "core/store/register_rows.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/dates.h"
#include "core/records/codec.h"
#include "core/store/row_scan.h"
#include "core/utf8_text.h"

namespace core::store {

namespace {

using P = PurchaseVatRowRecord;
using S = SalesVatRowRecord;
using R = ReceiptsVatRowRecord;

// Where each member of a line comes from in a register's record: a field number (0: none).
struct TextSource {
    std::string_view LineRow::*member;
    int field;
};
struct NumberSource {
    double LineRow::*member;
    int field;
};

// The texts and numbers of a line, by register (as LineOf makes a RegisterLine of a record;
// a sale's number is its document id too). The date key, and a receipt's registration date,
// are made from the order key after the read.
constexpr std::size_t kTexts = 12;
template <class Row>
std::array<TextSource, kTexts> TextsOf() {
    using records::FieldNumber;
    using L = LineRow;
    if constexpr (std::is_same_v<Row, R>) {
        return {{{&L::month, FieldNumber(&R::month)},
                 {&L::orderKey, FieldNumber(&R::dateKey)},
                 {&L::registrationDate, 0},
                 {&L::documentId, 0},
                 {&L::documentNumber, 0},
                 {&L::documentDate, 0},
                 {&L::partyCode, 0},
                 {&L::description, FieldNumber(&R::description)},
                 {&L::vatCode, FieldNumber(&R::vatCode)},
                 {&L::vatRate, FieldNumber(&R::vatRate)},
                 {&L::accountId, FieldNumber(&R::accountId)},
                 {&L::registrationNumber, FieldNumber(&R::registrationNumber)}}};
    } else {
        constexpr bool kSales = std::is_same_v<Row, S>;
        int documentId = 0;
        int partyCode = 0;
        if constexpr (kSales) {
            documentId = FieldNumber(&S::documentNumber);
            partyCode = FieldNumber(&S::customerId);
        } else {
            documentId = FieldNumber(&P::protocol);
            partyCode = FieldNumber(&P::supplierId);
        }
        return {{{&L::month, FieldNumber(&Row::registrationMonth)},
                 {&L::orderKey, FieldNumber(&Row::registerKey)},
                 {&L::registrationDate, FieldNumber(&Row::registrationDate)},
                 {&L::documentId, documentId},
                 {&L::documentNumber, FieldNumber(&Row::documentNumber)},
                 {&L::documentDate, FieldNumber(&Row::documentDate)},
                 {&L::partyCode, partyCode},
                 {&L::description, FieldNumber(&Row::description)},
                 {&L::vatCode, FieldNumber(&Row::vatCode)},
                 {&L::vatRate, FieldNumber(&Row::vatRate)},
                 {&L::accountId, FieldNumber(&Row::accountId)},
                 {&L::registrationNumber, FieldNumber(&Row::registrationNumber)}}};
    }
}

constexpr std::size_t kNumbers = 5;
template <class Row>
std::array<NumberSource, kNumbers> NumbersOf() {
    using records::FieldNumber;
    using L = LineRow;
    if constexpr (std::is_same_v<Row, R>) {
        return {{{&L::taxable, FieldNumber(&R::taxableAmount)},
                 {&L::vat, FieldNumber(&R::vatAmount)},
                 {&L::outsideVat, FieldNumber(&R::outsideVatAmount)},
                 {&L::withoutLineAccounts, 0},
                 {&L::earlierYearCreditNote, 0}}};
    } else {
        return {{{&L::taxable, FieldNumber(&Row::taxableAmount)},
                 {&L::vat, FieldNumber(&Row::vatAmount)},
                 {&L::outsideVat, FieldNumber(&Row::nonVatAmount)},
                 {&L::withoutLineAccounts, FieldNumber(&Row::withoutLineAccounts)},
                 {&L::earlierYearCreditNote, FieldNumber(&Row::earlierYearCreditNote)}}};
    }
}

// Every field a line has, for a read that names none.
const LineFields& EveryField() {
    using L = RegisterLine;
    static const LineFields fields(&L::month, &L::orderKey, &L::registrationDate, &L::documentId,
                                   &L::documentNumber, &L::documentDate, &L::partyCode,
                                   &L::description, &L::taxable, &L::vatCode, &L::vatRate, &L::vat,
                                   &L::outsideVat, &L::accountId, &L::registrationNumber,
                                   &L::withoutLineAccounts, &L::earlierYearCreditNote);
    return fields;
}

// What the read takes of a row: the texts of the fields named copied into one room and
// the numbers named, made into the line the visit sees after the read.
template <class Row>
class TakenLine {
public:
    TakenLine(const ReadFields<Row>& fields, bool descriptionOnlyWithoutParty) {
        const auto named = [&fields](int field) {
            return field != 0 && std::find(fields.numbers().begin(), fields.numbers().end(),
                                           field) != fields.numbers().end();
        };
        static const std::array<TextSource, kTexts> texts = TextsOf<Row>();
        static const std::array<NumberSource, kNumbers> numbers = NumbersOf<Row>();
        for (const TextSource& source : texts) {
            if (!named(source.field)) continue;
            std::size_t taken = 0;
            while (taken < textCount_ && texts_[taken].field != source.field) ++taken;
            Text& text = texts_[taken];
            if (taken == textCount_) {
                ++textCount_;
                text.field = source.field;
                text.members[0] = source.member;
            } else {
                text.members[1] = source.member;  // a sale's number, its document id as well
            }
            if (source.member == &LineRow::orderKey) orderKey_ = true;
            if (source.member == &LineRow::partyCode) party_ = taken;
            if (source.member == &LineRow::description) description_ = taken;
        }
        // Without a party read there is nothing to leave the description out for; read only
        // without one, the description is taken last.
        if (!descriptionOnlyWithoutParty || party_ == kNone) description_ = kNone;
        if (description_ != kNone && description_ != textCount_ - 1) {
            std::swap(texts_[description_], texts_[textCount_ - 1]);
            if (party_ == textCount_ - 1) party_ = description_;
            description_ = textCount_ - 1;
        }
        for (const NumberSource& source : numbers)
            if (named(source.field)) numbers_[numberCount_++] = source;
    }

    void Take(const isam::Row& row) {
        // The row's texts are copied one after the other into one buffer, and the views made
        // once it holds them all: a buffer that grows moves.
        std::array<std::string_view, kTexts> found;
        std::size_t size = 0;
        const std::size_t always = description_ == kNone ? textCount_ : description_;
        for (std::size_t i = 0; i < always; ++i) {
            found[i] = row.Text(texts_[i].field);
            size += found[i].size();
        }
        if (description_ != kNone) {
            found[description_] = found[party_].empty()
                                      ? row.Text(texts_[description_].field)
                                      : std::string_view();
            size += found[description_].size();
        }
        if (room_.size() < size) room_.resize(size);
        char* const room = room_.data();
        std::size_t at = 0;
        for (std::size_t i = 0; i < textCount_; ++i) {
            if (!found[i].empty()) std::memcpy(room + at, found[i].data(), found[i].size());
            const std::string_view taken(room + at, found[i].size());
            at += found[i].size();
            const Text& text = texts_[i];
            line_.*text.members[0] = taken;
            if (text.members[1] != nullptr) line_.*text.members[1] = taken;
        }
        for (std::size_t i = 0; i < numberCount_; ++i)
            line_.*numbers_[i].member = row.Double(numbers_[i].field);
        if (orderKey_) {
            if constexpr (std::is_same_v<Row, R>) {
                line_.dateKey = line_.orderKey;
                line_.registrationDate = ReceiptDate(line_.orderKey);
            } else {
                line_.dateKey = line_.orderKey.substr(0, 8);
            }
        }
    }

    const LineRow& Line() const { return line_; }

private:
    struct Text {
        int field = 0;
        std::string_view LineRow::*members[2] = {nullptr, nullptr};
    };

    // "dd/mm/yyyy" of a receipt's date key, as KeyToDate gives it.
    std::string_view ReceiptDate(std::string_view key) {
        if (key.size() == 8) {
            const char date[10] = {key[6], key[7], '/',    key[4], key[5],
                                   '/',    key[0], key[1], key[2], key[3]};
            return date_.assign(date, 10);
        }
        const std::string date = KeyToDate(TextOf(key)).toStdString();
        return date_.assign(date);
    }

    static constexpr std::size_t kNone = kTexts;
    std::array<Text, kTexts> texts_;  // the first textCount_, one per field named
    std::size_t party_ = kNone;        // the party's text among them
    std::size_t description_ = kNone;  // the description's, when read only without a party
    std::vector<char> room_;          // the texts of the row last taken, kept from row to row
    std::size_t textCount_ = 0;
    std::array<NumberSource, kNumbers> numbers_{};
    std::size_t numberCount_ = 0;
    bool orderKey_ = false;  // the date index's field is named
    std::string date_;
    LineRow line_;
};

template <class Row>
int Scan(int index, const KeyRange& range, const ReadFields<Row>& fields, const LineRowVisit& visit,
         const AlsoInRange* also, bool descriptionOnlyWithoutParty) {
    TakenLine<Row> taken(fields, descriptionOnlyWithoutParty);
    const auto take = [&](const isam::Row& row) { taken.Take(row); };
    const auto visitLine = [&] { return visit(taken.Line()); };
    // A line has no record id: the reads leave it out.
    return detail::ScanRows(index, range, fields, take, visitLine, SessionHandle<Row>(), also,
                            false);
}

}  // namespace

namespace detail {

RegisterReadEnd ReadRegisterRows(const RegisterRead& read, const LineRowVisit& visit) {
    const LineFields& fields = read.fields != nullptr ? *read.fields : EveryField();
    const bool onlyWithout = read.descriptionOnlyWithoutParty;
    return ReadRegisterWith(
        read, [&](LineOrder order, const KeyRange& range, const AlsoInRange* also) {
            const int index = IndexOf(read.vatRegister, order);
            switch (read.vatRegister) {
                case VatRegister::Purchases:
                    return Scan<P>(index, range, fields.purchases(), visit, also, onlyWithout);
                case VatRegister::Sales:
                    return Scan<S>(index, range, fields.sales(), visit, also, onlyWithout);
                case VatRegister::Receipts:
                    break;
            }
            return Scan<R>(index, range, fields.receipts(), visit, also, onlyWithout);
        });
}

}  // namespace detail

std::string DateOrderKey(VatRegister vatRegister, const LineRow& line) {
    // The key's first characters as a QString counts them (a character beyond the 16-bit ones
    // counts two), cut from its UTF-8 bytes.
    const std::string_view key = line.orderKey;
    const int length = DateIndexLength(vatRegister);
    std::size_t end = 0;
    for (int counted = 0; end < key.size() && counted < length;) {
        const auto lead = static_cast<unsigned char>(key[end]);
        counted += lead >= 0xF0 ? 2 : 1;
        do ++end;
        while (end < key.size() && (static_cast<unsigned char>(key[end]) & 0xC0) == 0x80);
    }
    return isam::FoldKey(std::string(key.substr(0, end)));
}

}  // namespace core::store
