#include "vat_communication/register_loaders.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/archive_status.h"
#include "core/records/company_year_records.h"
#include "core/records/vat_code_record.h"
#include "core/store/finds.h"
#include "core/store/read_fields.h"
#include "core/store/register_rows.h"
#include "core/utf8_text.h"
#include "platform/currency.h"
#include "vat_communication/communication_lists.h"
#include "vat_communication/row_cells.h"

namespace vat_communication {

namespace {

namespace store = core::store;
using platform::Currency;

enum class Kind { ResidentSales, ResidentPurchases, ConsumerSales };

// The document whose lines are being summed, its texts as the read's bytes; its row takes
// them from its last line.
struct Document {
    bool open = false;
    long long number = 0;
    Currency taxable;
    Currency vat;
    std::string partyCode;
    std::string registrationDate;
    std::string documentNumber;  // purchases: the supplier's number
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

// The same of a stored text: by its bytes when they are plain ASCII (whose blanks and digits
// are the ASCII ones), otherwise of its text.
long long DocumentNumber(std::string_view utf8) {
    const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    if (!std::all_of(utf8.begin(), utf8.end(), ascii)) return DocumentNumber(core::TextOf(utf8));
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!utf8.empty() && blank(utf8.front())) utf8.remove_prefix(1);
    long long value = 0;
    for (const char c : utf8) {
        if (c < '0' || c > '9' || value > 99999999999LL) break;
        value = value * 10 + (c - '0');
    }
    return value;
}

// DocumentNumber of the lines as they come: the lines of a document repeat its number, read
// once.
using DocumentNumbers = core::LastMade<long long, &DocumentNumber>;

// Whether a registration date's last four characters are the year, by the stored bytes: a
// year of ASCII characters is the date's last four characters exactly when it is its last
// bytes (or, shorter than four, the whole date); any other year is compared with the text.
class YearTest {
public:
    explicit YearTest(const QString& year)
        : year_(year),
          bytes_(year.toStdString()),
          ascii_(std::all_of(year.cbegin(), year.cend(),
                             [](QChar c) { return c.unicode() < 0x80; })) {}

    bool Of(std::string_view date) const {
        if (!ascii_) return QStringView(core::TextOf(date)).right(4) == year_;
        if (bytes_.size() < 4) return date == bytes_;
        return bytes_.size() == 4 && date.ends_with(bytes_);
    }

private:
    QString year_;
    std::string bytes_;
    bool ascii_;
};

// The exclusion boxes that hold a code (not the empty code), trimmed.
QStringList ExclusionCodes(const QStringList& boxes) {
    QStringList codes;
    for (const QString& box : boxes)
        if (!core::IsEmptyVatCode(box)) codes << box.trimmed();
    return codes;
}

// Whether a line's code is one of the excluded, by the one rule of a code.
bool Excluded(const QString& code, const QStringList& codes) {
    for (const QString& excluded : codes)
        if (core::SameVatCode(excluded, code)) return true;
    return false;
}

// Whether the lines' VAT codes are excluded.
class ExcludedCodes {
public:
    explicit ExcludedCodes(const QStringList& boxes) : codes_(ExclusionCodes(boxes)) {}
    bool any() const { return !codes_.isEmpty(); }
    bool Of(std::string_view code) const { return Excluded(core::TextOf(code), codes_); }

private:
    QStringList codes_;
};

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

// The parties of a load by the stored bytes of their codes; documents in a row of the same
// party find it without a look-up. A party that could not be read is told (read, archive 1,
// kPartyReadPosition), and the load fails: never a document left out as one whose party the
// chart lacks.
class Parties {
public:
    const PartyCells& Of(std::string_view code) {
        return parties_.Of(code, [this](std::string_view c) { return Cells(core::TextOf(c)); });
    }
    // Whether a party could not be read.
    bool failed() const { return failed_; }

private:
    // Found once per party of a load, reading only the fields a row takes.
    PartyCells Cells(const QString& code) {
        using Entry = core::ChartEntryRecord;
        static const auto kFields =
            store::FieldsOf(&Entry::description, &Entry::vatNumber, &Entry::taxCode);
        const store::Found<Entry> found = store::FindId<Entry>(code, kFields);
        if (found.failed() && !failed_) {
            core::CheckStatus(found.status, core::kOpRead, core::kArchiveChart, kPartyReadPosition);
            failed_ = true;
        }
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

    core::ValuesByText<PartyCells> parties_;
    bool failed_ = false;
};

// The alignments of a row of the kind's list, one for each of the list's cells (its column
// count): one list that every row of a load shares, which the list fitting a row keeps as it
// is.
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

// What a load's rows are made of: the party's texts (Parties), shared by its rows, and each
// row's cells written one after the other into one text.
struct RowTexts {
    Parties parties;
    RowCells::Writer cells;

    // The whole euros of an amount, cut down.
    void AddEuros(Currency amount) { cells.AddNumber(amount.FloorToEuro().Euros()); }
};

// The cells of a document's row of the kind's list.
RowCells DocumentCells(Kind kind, const Document& d, const PartyCells& party, RowTexts& texts) {
    RowCells::Writer& cells = texts.cells;
    const QString& mode = kPaymentModes[0];
    switch (kind) {
        case Kind::ResidentSales:
            cells.Add(party.vatNumber);
            cells.Add(std::string_view(d.registrationDate));
            cells.AddNumber(d.number);
            texts.AddEuros(d.taxable);
            texts.AddEuros(d.vat);
            cells.Add(mode);
            break;
        case Kind::ResidentPurchases:
            cells.Add(party.vatNumber);
            cells.Add(std::string_view(d.registrationDate));
            texts.AddEuros(d.taxable);
            texts.AddEuros(d.vat);
            cells.Add(mode);
            cells.AddNumber(d.number);
            cells.Add(std::string_view(d.documentNumber));
            break;
        case Kind::ConsumerSales:
            cells.Add(party.taxCode);
            cells.Add(std::string_view(d.registrationDate));
            texts.AddEuros(d.taxable + d.vat);
            cells.Add(mode);
            cells.AddNumber(d.number);
            break;
    }
    return cells.Take();
}

// The row of a document that passed the threshold, or nothing when its party is missing
// (noted in `missing`) or not of the list's kind.
void CloseDocument(Kind kind, const Document& d, RowTexts& texts, LoadResult& result) {
    const PartyCells& party = texts.parties.Of(d.partyCode);
    if (!party.known) {
        result.missing << QString::number(d.number);
        return;
    }
    if (kind == Kind::ConsumerSales ? (party.hasVat || !party.hasTaxCode) : !party.hasVat) return;
    result.rows.emplace_back(party.text, DocumentCells(kind, d, party, texts), RowAlignments(kind),
                             party.id);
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
    const platform::AmountRangeWatch amounts;
    LoadResult result;
    const Currency threshold = Currency::FromUnits(
        (options.includeSmall ? 1 : options.year == QLatin1String("2010") ? 25000 : 3000) *
        Currency::kUnitsPerEuro);
    RowTexts texts;
    DocumentNumbers numbers;
    Document current;
    auto close = [&] {
        if (current.open && current.taxable >= threshold)
            CloseDocument(kind, current, texts, result);
        current.open = false;
    };
    bool roomMade = false;
    ExcludedCodes excluded(options.excludedCodes);
    const YearTest inYear(options.year);
    const store::RegisterRead read{
        .vatRegister = vatRegister,
        .order = store::LineOrder::Number,
        .fields = &LoadFields(excluded.any()),
        .lookups = {store::Archive::Chart},
        .readPosition = sales ? kSalesReadPosition : kPurchasesReadPosition,
        .wholeRegister = true};
    const store::RegisterReadEnd end =
        store::ReadRegisterRows(read, [&](const store::LineRow& line) {
            if (!roomMade) {  // on the first line, inside the read's snapshot
                MakeRoom(vatRegister, result.rows);
                roomMade = true;
            }
            if (!inYear.Of(line.registrationDate)) return;
            if (excluded.any() && excluded.Of(line.vatCode)) return;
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
            current.partyCode.assign(line.partyCode);
            current.registrationDate.assign(line.registrationDate);
            // A sale's number on the document is its invoice number, which the row takes from
            // `number`.
            if (!sales) current.documentNumber.assign(line.documentNumber);
        });
    if (end != store::RegisterReadEnd::Read) return {};
    close();
    if (texts.parties.failed()) return {};
    if (amounts.Exceeded()) {
        LoadResult refused;
        refused.outOfRange = true;
        return refused;
    }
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
