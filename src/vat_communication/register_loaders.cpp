#include "vat_communication/register_loaders.h"

#include <optional>

#include "core/store/name_cache.h"
#include "core/store/register_read.h"
#include "platform/currency.h"
#include "vat_communication/communication_lists.h"

namespace vatcomm {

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
        if (!c.isDigit() || value > 99999999999LL) break;
        value = value * 10 + c.digitValue();
    }
    return value;
}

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

// The row of a document that passed the threshold, or nothing when its party is missing
// (noted in `missing`) or not of the list's kind.
void CloseDocument(Kind kind, const Document& d, store::NameCache& names, LoadResult& result) {
    const auto& found = names.ChartEntry(d.partyCode);
    if (!found) {
        result.missing << QString::number(d.number);
        return;
    }
    const core::ChartEntryRecord& party = *found;
    const QString& id = found.id;
    const bool hasVat = !party.vatNumber.trimmed().isEmpty();
    if (kind == Kind::ConsumerSales ? (hasVat || party.taxCode.trimmed().isEmpty()) : !hasVat) return;

    TransactionRow row;
    row.text = DoubleAmpersands(party.description);
    row.partyCode = id;
    const QString number = QString::number(d.number);
    const QString& mode = kPaymentModes[0];
    switch (kind) {
        case Kind::ResidentSales:
            row.cells = {party.vatNumber, d.registrationDate, number, Euros(d.taxable),
                         Euros(d.vat), mode};
            row.alignments = {Alignment::Left, Alignment::Left, Alignment::Left, Alignment::Right,
                              Alignment::Right, Alignment::Left};
            break;
        case Kind::ResidentPurchases:
            row.cells = {party.vatNumber, d.registrationDate, Euros(d.taxable), Euros(d.vat),
                         mode, number, d.documentNumber};
            row.alignments = {Alignment::Left, Alignment::Left, Alignment::Right, Alignment::Right,
                              Alignment::Left, Alignment::Left, Alignment::Left};
            break;
        case Kind::ConsumerSales:
            row.cells = {party.taxCode, d.registrationDate, Euros(d.taxable + d.vat), mode, number};
            row.alignments = {Alignment::Left, Alignment::Left, Alignment::Right, Alignment::Left,
                              Alignment::Left};
            break;
    }
    result.rows.push_back(std::move(row));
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
    store::NameCache names;
    std::optional<Document> current;
    auto close = [&] {
        if (current && current->taxable >= threshold) CloseDocument(kind, *current, names, result);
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
            const long long number = DocumentNumber(line.documentId);
            if (current && current->number != number) {
                close();
                current.reset();
            }
            if (!current) current = Document{number, {}, {}, {}, {}, {}};
            current->taxable += Currency::FromDouble(line.taxable);
            current->vat += Currency::FromDouble(line.vat);
            current->partyCode = line.partyCode;
            current->registrationDate = line.registrationDate;
            current->documentNumber = line.documentNumber;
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

}  // namespace vatcomm
