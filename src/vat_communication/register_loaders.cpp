#include "vat_communication/register_loaders.h"

#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/store/name_cache.h"
#include "core/store/register_read.h"
#include "platform/currency.h"
#include "vat_communication/communication_lists.h"

namespace vat_communication {

namespace {

namespace store = core::store;
using platform::Currency;

enum class Kind { ResidentSales, ResidentPurchases, ConsumerSales };

// A document as its lines are summed; its row takes the rest from its last line.
struct Document {
    long long number = 0;
    Currency taxable;
    Currency vat;
    QString partyCode;
    QString registrationDate;
    QString documentNumber;  // the number on the document (purchases: the supplier's)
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
            last_ = text;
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

QString Euros(Currency amount) { return QString::number(amount.FloorToEuro().Euros()); }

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
        if (last_ != nullptr && code == lastCode_) return *last_;
        auto it = parties_.find(code);
        if (it == parties_.end()) it = parties_.emplace(code, Cells(code)).first;
        lastCode_ = code;
        last_ = &it->second;
        return *last_;
    }

private:
    PartyCells Cells(const QString& code) {
        const auto& found = names_.ChartEntry(code);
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

    store::NameCache names_;
    std::unordered_map<QString, PartyCells> parties_;
    QString lastCode_;
    const PartyCells* last_ = nullptr;
};

// The cells' alignments of each kind of list.
const std::vector<Alignment>& Alignments(Kind kind) {
    using enum Alignment;
    static const std::vector<Alignment> kResidentSales{Left, Left, Left, Right, Right, Left};
    static const std::vector<Alignment> kResidentPurchases{Left, Left, Right, Right,
                                                           Left, Left, Left};
    static const std::vector<Alignment> kConsumerSales{Left, Left, Right, Left, Left};
    switch (kind) {
        case Kind::ResidentSales:
            return kResidentSales;
        case Kind::ResidentPurchases:
            return kResidentPurchases;
        case Kind::ConsumerSales:
            break;
    }
    return kConsumerSales;
}

// The row of a document that passed the threshold, or nothing when its party is missing
// (noted in `missing`) or not of the list's kind.
void CloseDocument(Kind kind, const Document& d, Parties& parties, LoadResult& result) {
    const PartyCells& party = parties.Of(d.partyCode);
    if (!party.known) {
        result.missing << QString::number(d.number);
        return;
    }
    if (kind == Kind::ConsumerSales ? (party.hasVat || !party.hasTaxCode) : !party.hasVat) return;

    TransactionRow& row = result.rows.emplace_back();
    row.text = party.text;
    row.partyCode = party.id;
    QString number = QString::number(d.number);
    const QString& mode = kPaymentModes[0];
    QStringList& cells = row.cells;
    switch (kind) {
        case Kind::ResidentSales:
            cells.reserve(6);
            cells << party.vatNumber << d.registrationDate << std::move(number) << Euros(d.taxable)
                  << Euros(d.vat) << mode;
            break;
        case Kind::ResidentPurchases:
            cells.reserve(7);
            cells << party.vatNumber << d.registrationDate << Euros(d.taxable) << Euros(d.vat)
                  << mode << std::move(number) << d.documentNumber;
            break;
        case Kind::ConsumerSales:
            cells.reserve(5);
            cells << party.taxCode << d.registrationDate << Euros(d.taxable + d.vat) << mode
                  << std::move(number);
            break;
    }
    row.alignments = Alignments(kind);
}

// Sets `to` to the text of a line: the lines of a document mostly repeat the one before, which
// `to` holds already.
void TakeText(QString& to, const QString& from) {
    if (!to.isSharedWith(from)) to = from;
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
    std::optional<Document> current;
    auto close = [&] {
        if (current && current->taxable >= threshold)
            CloseDocument(kind, *current, parties, result);
    };
    const QStringList excluded = ExclusionCodes(options.excludedCodes);
    const store::RegisterRead read{
        .vatRegister = vatRegister,
        .order = store::LineOrder::Number,
        .fields = &LoadFields(!excluded.isEmpty()),
        .lookups = {store::Archive::Chart},
        .readPosition = sales ? kSalesReadPosition : kPurchasesReadPosition};
    const store::RegisterReadEnd end =
        store::ReadRegister(read, [&](const store::RegisterLine& line) {
            if (QStringView(line.registrationDate).right(4) != options.year) return;
            if (!excluded.isEmpty() && Excluded(line.vatCode, excluded)) return;
            // The number a purchase is summed by is its protocol, a sale's its invoice number.
            const long long number = numbers.Of(line.documentId);
            if (current && current->number != number) {
                close();
                current.reset();
            }
            if (!current) current = Document{number, {}, {}, {}, {}, {}};
            current->taxable += Currency::FromDouble(line.taxable);
            current->vat += Currency::FromDouble(line.vat);
            TakeText(current->partyCode, line.partyCode);
            TakeText(current->registrationDate, line.registrationDate);
            TakeText(current->documentNumber, line.documentNumber);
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
