#include "vat_communication/register_loaders.h"

#include <QHashFunctions>
#include <algorithm>
#include <array>
#include <charconv>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/records/company_year_records.h"
#include "core/store/finds.h"
#include "core/store/read_fields.h"
#include "core/store/register_read.h"
#include "platform/currency.h"
#include "vat_communication/communication_lists.h"

namespace vat_communication {

namespace {

namespace store = core::store;
using platform::Currency;

enum class Kind { ResidentSales, ResidentPurchases, ConsumerSales };

// Sets `to` to the characters of `from` in `to`'s own memory: a text kept only to be compared
// holds no second reference to the scan's record, whose next read then writes it in place.
void CopyText(QString& to, const QString& from) {
    if (to == from) return;
    if (to.isDetached() && to.capacity() >= from.size()) {
        to.resize(from.size());
        std::copy(from.cbegin(), from.cend(), to.begin());
    } else {
        to = QString(from.constData(), from.size());
    }
}

// Sets `to` to the text of a line: the lines of a document mostly repeat the one before, which
// `to` holds already. Shared, as a row takes it whole.
void TakeText(QString& to, const QString& from) {
    if (!to.isSharedWith(from)) to = from;
}

// The document whose lines are being summed, kept from one document to the next so that its
// party code keeps its memory; its row takes the rest from its last line.
struct Document {
    bool open = false;
    long long number = 0;
    Currency taxable;
    Currency vat;
    QString partyCode;         // a copy of its own (CopyText)
    QString registrationDate;  // shared with the line (TakeText)
    QString documentNumber;    // purchases: the supplier's number, shared with the line
};

// The number a document number stands for: its leading digits after any blanks.
long long DocumentNumber(const QString& text) {
    long long value = 0;
    for (QChar c : QStringView(text).trimmed()) {
        const char16_t unit = c.unicode();
        const bool ascii = unit >= u'0' && unit <= u'9';
        if (!(ascii || c.isDigit()) || value > 99999999999LL) break;
        value = value * 10 + (ascii ? unit - u'0' : c.digitValue());
    }
    return value;
}

// DocumentNumber of the lines as they come: the lines of a document repeat its number, read
// once.
class DocumentNumbers {
public:
    long long Of(const QString& text) {
        if (last_.isNull() || text != last_) {
            CopyText(last_, text);
            number_ = DocumentNumber(text);
        }
        return number_;
    }

private:
    QString last_;
    long long number_ = 0;
};

// The exclusion boxes that are not blank, trimmed.
QStringList ExclusionCodes(const QStringList& boxes) {
    QStringList codes;
    for (const QString& box : boxes)
        if (!box.trimmed().isEmpty()) codes << box.trimmed();
    return codes;
}

bool Excluded(const QString& code, const QStringList& codes) {
    for (const QString& excluded : codes)
        if (excluded.compare(QStringView(code).trimmed(), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The members of a register line the loads read: the vatCode only when a code is excluded.
const store::LineFields& LoadFields(bool excluding) {
    using Line = store::RegisterLine;
    static const store::LineFields kFields(&Line::registrationDate, &Line::documentId,
                                           &Line::documentNumber, &Line::partyCode, &Line::taxable,
                                           &Line::vat);
    static const store::LineFields kExcludingFields(
        &Line::registrationDate, &Line::documentId, &Line::documentNumber, &Line::partyCode,
        &Line::taxable, &Line::vat, &Line::vatCode);
    return excluding ? kExcludingFields : kFields;
}

// The decimal text of a whole number, as QString::number writes it.
QString WholeNumber(long long value) {
    std::array<char, 24> digits;
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    QString text(end - digits.data(), Qt::Uninitialized);
    std::copy(static_cast<const char*>(digits.data()), end, text.data());
    return text;
}

QString Euros(Currency amount) { return WholeNumber(amount.FloorToEuro().Euros()); }

// What a row takes from its party, worked out once per party of a load.
struct PartyCells {
    bool known = false;  // the chart holds the party
    bool hasVat = false;
    bool hasTaxCode = false;
    QString text;  // the name, its ampersands doubled
    QString id;
    QString vatNumber;
    QString taxCode;
};

// The parties of a load by code; documents in a row of the same party find it without a
// look-up.
class Parties {
public:
    const PartyCells& Of(const QString& code) {
        if (last_ != nullptr && code == *lastCode_) return *last_;
        auto it = parties_.find(code);
        if (it == parties_.end()) it = parties_.emplace(code, Cells(code)).first;
        lastCode_ = &it->first;
        last_ = &it->second;
        return *last_;
    }

private:
    // Found once per party of a load, reading only the fields a row takes.
    static PartyCells Cells(const QString& code) {
        using Entry = core::ChartEntryRecord;
        static const auto kFields =
            store::FieldsOf(&Entry::description, &Entry::vatNumber, &Entry::taxCode);
        const store::Found<Entry> found = store::FindId<Entry>(code, kFields);
        if (!found) return {};
        const core::ChartEntryRecord& party = *found;
        return {true,
                !party.vatNumber.trimmed().isEmpty(),
                !party.taxCode.trimmed().isEmpty(),
                DoubleAmpersands(party.description),
                found.id,
                party.vatNumber,
                party.taxCode};
    }

    std::unordered_map<QString, PartyCells> parties_;
    const QString* lastCode_ = nullptr;  // the key of last_ in parties_
    const PartyCells* last_ = nullptr;
};

// The alignments of a row of the kind's list, one for each of the list's cells (its column
// count): one list that every row of a load shares, and rows made with room for all their
// cells, so that the list fitting a row adds its empty cells without copying the row's.
const QList<Alignment>& RowAlignments(Kind kind) {
    const auto alignments = [](ListId id, void (*setUp)(TransactionList&)) {
        TransactionList list;
        setUp(list);
        QList<Alignment> cells;
        for (int cell = 1; cell <= list.ColumnCount(); ++cell) cells << CellAlignment(id, cell);
        return cells;
    };
    static const std::array<QList<Alignment>, 3> kAlignments{
        alignments(kResidentSales, &SetUpResidentSaleColumns),
        alignments(kResidentPurchases, &SetUpResidentPurchaseColumns),
        alignments(kConsumerSales, &SetUpConsumerSaleColumns)};
    return kAlignments[static_cast<std::size_t>(kind)];
}

// The row of a document that passed the threshold, or nothing when its party is missing
// (noted in `missing`) or not of the list's kind.
void CloseDocument(Kind kind, const Document& d, Parties& parties, LoadResult& result) {
    const PartyCells& party = parties.Of(d.partyCode);
    if (!party.known) {
        result.missing << WholeNumber(d.number);
        return;
    }
    if (kind == Kind::ConsumerSales ? (party.hasVat || !party.hasTaxCode) : !party.hasVat) return;

    TransactionRow& row = result.rows.emplace_back();
    row.text = party.text;
    row.partyCode = party.id;
    QString number = WholeNumber(d.number);
    const QString& mode = kPaymentModes[0];
    row.alignments = RowAlignments(kind);
    QStringList& cells = row.cells;
    cells.reserve(row.alignments.size());
    switch (kind) {
        case Kind::ResidentSales:
            cells << party.vatNumber << d.registrationDate << std::move(number) << Euros(d.taxable)
                  << Euros(d.vat) << mode;
            break;
        case Kind::ResidentPurchases:
            cells << party.vatNumber << d.registrationDate << Euros(d.taxable) << Euros(d.vat)
                  << mode << std::move(number) << d.documentNumber;
            break;
        case Kind::ConsumerSales:
            cells << party.taxCode << d.registrationDate << Euros(d.taxable + d.vat) << mode
                  << std::move(number);
            break;
    }
}

// Room for as many rows as the register has lines, which no load outnumbers, counted on its
// index inside the read's snapshot: the rows are made in place, where a vector grown row by
// row would move them all into new memory each time it doubled (memory that the system hands
// over page by page). The room no row fills is never touched. Without a count the rows grow.
void MakeRoom(store::VatRegister vatRegister, std::vector<TransactionRow>& rows) {
    std::int64_t lines = 0;
    if (store::CountLines(vatRegister, store::LineOrder::Number, {}, -1, lines) == isam::kOk)
        rows.reserve(static_cast<std::size_t>(lines));
}

// The register read in the order of its numbers and summed document by document as it is
// read; nothing when it cannot be opened or read.
LoadResult Load(Kind kind, const LoadOptions& options) {
    const bool sales = kind != Kind::ResidentPurchases;
    const store::VatRegister vatRegister =
        sales ? store::VatRegister::Sales : store::VatRegister::Purchases;
    LoadResult result;
    const Currency threshold = Currency::FromUnits(
        (options.includeSmall ? 1 : options.year == QLatin1String("2010") ? 25000 : 3000) *
        Currency::kUnitsPerEuro);
    Parties parties;
    DocumentNumbers numbers;
    Document current;
    auto close = [&] {
        if (current.open && current.taxable >= threshold)
            CloseDocument(kind, current, parties, result);
        current.open = false;
    };
    bool roomMade = false;
    const QStringList excluded = ExclusionCodes(options.excludedCodes);
    const store::RegisterRead read{
        .vatRegister = vatRegister,
        .order = store::LineOrder::Number,
        .fields = &LoadFields(!excluded.isEmpty()),
        .lookups = {store::Archive::Chart},
        .readPosition = sales ? kSalesReadPosition : kPurchasesReadPosition};
    const store::RegisterReadEnd end =
        store::ReadRegister(read, [&](const store::RegisterLine& line) {
            if (!roomMade) {  // on the first line, inside the read's snapshot
                MakeRoom(vatRegister, result.rows);
                roomMade = true;
            }
            if (QStringView(line.registrationDate).right(4) != options.year) return;
            if (!excluded.isEmpty() && Excluded(line.vatCode, excluded)) return;
            // The number a purchase is summed by is its protocol, a sale's its invoice number.
            const long long number = numbers.Of(line.documentId);
            if (current.open && current.number != number) close();
            if (!current.open) {
                current.open = true;
                current.number = number;
                current.taxable = current.vat = Currency();
            }
            current.taxable += Currency::FromDouble(line.taxable);
            current.vat += Currency::FromDouble(line.vat);
            CopyText(current.partyCode, line.partyCode);
            TakeText(current.registrationDate, line.registrationDate);
            // A sale's number on the document is its invoice number, which the row takes from
            // `number`.
            if (!sales) TakeText(current.documentNumber, line.documentNumber);
        });
    if (end != store::RegisterReadEnd::Read) return {};
    close();
    result.read = true;
    return result;
}

}  // namespace

LoadResult LoadResidentSales(const LoadOptions& options) { return Load(Kind::ResidentSales, options); }
LoadResult LoadResidentPurchases(const LoadOptions& options) {
    return Load(Kind::ResidentPurchases, options);
}
LoadResult LoadConsumerSales(const LoadOptions& options) { return Load(Kind::ConsumerSales, options); }

QString MissingPartiesMessage(const QStringList& documents) {
    return QStringLiteral("Documenti non caricati (cliente o fornitore non presente nel piano dei "
                          "conti): ") + documents.join(QStringLiteral(", "));
}

}  // namespace vat_communication
