#include "vat_communication/register_loaders.h"

#include <optional>

#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"
#include "platform/currency.h"
#include "vat_communication/communication_lists.h"

namespace vatcomm {

namespace {

using platform::Currency;

enum class Kind { ResidentSales, ResidentPurchases, ConsumerSales };

// The fields of one register row the loaders take.
struct RegisterRow {
    QString documentNumber;
    QString invoiceText;  // purchases: the supplier's number
    QString party;
    Currency taxable;
    QString vatCode;
    Currency vat;
    QString registrationDate;
};

struct Document {
    long long number = 0;
    Currency taxable;
    Currency vat;
    RegisterRow last;
};

// The number a document number stands for: its leading digits after any blanks.
long long DocumentNumber(const QString& text) {
    long long value = 0;
    for (QChar c : text.trimmed()) {
        if (!c.isDigit() || value > 99999999999LL) break;
        value = value * 10 + c.digitValue();
    }
    return value;
}

bool Excluded(const QString& code, const QStringList& excluded) {
    for (const QString& box : excluded)
        if (!box.trimmed().isEmpty() && box.trimmed().compare(code.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString Euros(Currency amount) { return QString::number(amount.FloorToEuro().Euros()); }

// The whole register, or nothing when it cannot be opened or read.
std::optional<std::vector<RegisterRow>> ReadRegister(Kind kind) {
    std::vector<RegisterRow> rows;
    const bool sales = kind != Kind::ResidentPurchases;
    if (sales) core::OpenSalesVatFile(); else core::OpenPurchaseVatFile();
    if (core::gIsamStatus != 0) return std::nullopt;
    int status;
    if (sales) {
        const core::SalesVatRowRecord& r = core::gSalesVatRowReadBuffer;
        status = core::ForEachRecord(core::gSalesVatFile, 2, core::gSalesVatRowReadBuffer, [&] {
            rows.push_back({r.documentNumber, {}, r.customerId, Currency::FromDouble(r.taxableAmount),
                            r.vatCode, Currency::FromDouble(r.vatAmount), r.registrationDate});
        });
    } else {
        const core::PurchaseVatRowRecord& r = core::gPurchaseVatRowReadBuffer;
        status = core::ForEachRecord(core::gPurchaseVatFile, 2, core::gPurchaseVatRowReadBuffer, [&] {
            rows.push_back({r.protocol, r.documentNumber, r.supplierId,
                            Currency::FromDouble(r.taxableAmount), r.vatCode,
                            Currency::FromDouble(r.vatAmount), r.registrationDate});
        });
    }
    if (status != 0) {
        core::gIsamStatus = std::int16_t(status);
        core::CheckIsamStatus(core::kOpRead, sales ? core::kArchiveSalesVat : core::kArchivePurchaseVat,
                              sales ? kSalesReadPosition : kPurchasesReadPosition);
    }
    if (sales) core::CloseSalesVatFile(); else core::ClosePurchaseVatFile();
    if (status != 0) return std::nullopt;
    return rows;
}

// The row of a document that passed the threshold, or nothing when its party is missing
// (noted in `missing`) or not of the list's kind.
void CloseDocument(Kind kind, const Document& d, LoadResult& result) {
    QString id;
    if (core::ReadRecord(core::gChartFile, 0, core::kReadFind, d.last.party,
                         core::gChartEntryReadBuffer, &id) != 0) {
        result.missing << QString::number(d.number);
        return;
    }
    const core::ChartEntryRecord& party = core::gChartEntryReadBuffer;
    const bool hasVat = !party.vatNumber.trimmed().isEmpty();
    if (kind == Kind::ConsumerSales ? (hasVat || party.taxCode.trimmed().isEmpty()) : !hasVat) return;

    TransactionRow row;
    row.text = DoubleAmpersands(party.description);
    row.partyCode = id;
    const QString number = QString::number(d.number);
    const QString& mode = kPaymentModes[0];
    switch (kind) {
        case Kind::ResidentSales:
            row.cells = {party.vatNumber, d.last.registrationDate, number, Euros(d.taxable),
                         Euros(d.vat), mode};
            row.alignments = {Alignment::Left, Alignment::Left, Alignment::Left, Alignment::Right,
                              Alignment::Right, Alignment::Left};
            break;
        case Kind::ResidentPurchases:
            row.cells = {party.vatNumber, d.last.registrationDate, Euros(d.taxable), Euros(d.vat),
                         mode, number, d.last.invoiceText};
            row.alignments = {Alignment::Left, Alignment::Left, Alignment::Right, Alignment::Right,
                              Alignment::Left, Alignment::Left, Alignment::Left};
            break;
        case Kind::ConsumerSales:
            row.cells = {party.taxCode, d.last.registrationDate, Euros(d.taxable + d.vat), mode, number};
            row.alignments = {Alignment::Left, Alignment::Left, Alignment::Right, Alignment::Left,
                              Alignment::Left};
            break;
    }
    result.rows.push_back(std::move(row));
}

LoadResult Load(Kind kind, const LoadOptions& options) {
    LoadResult result;
    const std::optional<std::vector<RegisterRow>> rows = ReadRegister(kind);
    if (!rows) return result;
    result.read = true;

    const Currency threshold = Currency::FromUnits(
        (options.includeSmall ? 1 : options.year == QLatin1String("2010") ? 25000 : 3000) *
        Currency::kUnitsPerEuro);
    std::optional<Document> current;
    auto close = [&] {
        if (current && current->taxable >= threshold) CloseDocument(kind, *current, result);
    };
    for (const RegisterRow& row : *rows) {
        if (row.registrationDate.right(4) != options.year) continue;
        if (Excluded(row.vatCode, options.excludedCodes)) continue;
        const long long number = DocumentNumber(row.documentNumber);
        if (current && current->number != number) {
            close();
            current.reset();
        }
        if (!current) current = Document{number, {}, {}, {}};
        current->taxable += row.taxable;
        current->vat += row.vat;
        current->last = row;
    }
    close();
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
