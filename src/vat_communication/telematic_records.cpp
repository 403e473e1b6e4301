/*
 * Builds the fixed-width records of the communication. BuildTelematicRecords checks the page with
 * DeclarantRefusal, then checks the list cells with CellValid, and only then writes the declarant,
 * one record per row and the closing record. The tables of RecordKinds drive both passes, so a
 * field added there is checked and written alike, and their order is the order of the records. The
 * conversions in PutCell and DeclarantRecord count on those checks and do not repeat them.
 */
#include "vat_communication/telematic_records.h"

#include <QRegularExpression>

#include "core/dates.h"
#include "core/session.h"
#include "core/value_domains.h"
#include "platform/control_characters.h"
#include "platform/windows1252.h"

namespace vat_communication {

const std::array<QString, 2> kCommitmentItems = {
    QStringLiteral("Comunicazione predisposta dal contribuente"),
    QStringLiteral("Comunicazione predisposta da chi effettua l'invio")};
// Indexed by the page's sex: 0 gives "M" and 1 gives "F".
const std::array<QString, 2> kSexItems = {QStringLiteral("M"), QStringLiteral("F")};

namespace {

// How a field takes its cell.
enum class Take {
    Text,          // as it is
    Upper,         // upper-cased
    Name,          // the row text, "&&" back to "&", upper-cased
    Date,          // "dd/mm/yyyy" to ddmmyyyy, empty to blanks
    RequiredDate,  // the same, never empty
    Amount,        // nine digits
    Mode,          // "1", "2" or "3"
    Kind,          // "1" or "2"
    Variation,     // "C" or "D"
};

// Positions count from 1 and both ends belong to the field: 2 to 25 is 24 bytes wide.
struct CellField {
    int first;
    int last;
    int cell;  // 0: the row text
    Take take;
};

using FieldTable = std::vector<CellField>;

// Positions 2-241 of records "3" and "5".
FieldTable NonResidentParty() {
    // The ten fields follow one another without a gap. Only the positions are in order; the cells
    // are not, and the row text lands in the middle, at 99-158.
    return {{2, 25, 4, Take::Upper},    {26, 45, 5, Take::Upper},    {46, 53, 6, Take::Date},
            {54, 93, 7, Take::Upper},   {94, 95, 8, Take::Upper},    {96, 98, 9, Take::Upper},
            {99, 158, 0, Take::Name},   {159, 198, 2, Take::Upper},  {199, 201, 3, Take::Upper},
            {202, 241, 1, Take::Upper}};
}

FieldTable Concat(FieldTable a, const FieldTable& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct RecordKind {
    ListId list;
    char type;              // position 1
    const char* at55;       // the register digit of records "2"; nullptr for none
    FieldTable fields;
};

const std::vector<RecordKind>& RecordKinds() {
    // Sales and purchases share type "2", but purchases have no field for 21-35, which stays
    // blank, and their later cells are numbered one lower (the first amount is cell 3, not 4).
    // Types "4" and "5" name the variation cell twice, so its letter is written in two
    // neighbouring positions, such as 93 and 94.
    static const std::vector<RecordKind> kinds = {
        {kConsumerSales, '1', nullptr,
         {{2, 17, 1, Take::Text}, {18, 25, 2, Take::Date}, {26, 26, 4, Take::Mode},
          {27, 35, 3, Take::Amount}}},
        {kResidentSales, '2', "1",
         {{2, 12, 1, Take::Text}, {13, 20, 2, Take::Date}, {21, 35, 3, Take::Text},
          {36, 36, 6, Take::Mode}, {37, 45, 4, Take::Amount}, {46, 54, 5, Take::Amount}}},
        {kResidentPurchases, '2', "2",
         {{2, 12, 1, Take::Text}, {13, 20, 2, Take::Date}, {36, 36, 5, Take::Mode},
          {37, 45, 3, Take::Amount}, {46, 54, 4, Take::Amount}}},
        {kNonResidents, '3', nullptr,
         Concat(NonResidentParty(),
                {{242, 249, 11, Take::RequiredDate}, {250, 264, 12, Take::Upper},
                 {265, 265, 15, Take::Mode}, {266, 274, 13, Take::Amount},
                 {275, 283, 14, Take::Amount}, {284, 284, 10, Take::Kind}})},
        {kResidentNotes, '4', nullptr,
         {{2, 12, 1, Take::Upper}, {13, 28, 2, Take::Upper}, {29, 36, 3, Take::RequiredDate},
          {37, 51, 4, Take::Upper}, {52, 60, 5, Take::Amount}, {61, 69, 6, Take::Amount},
          {70, 77, 8, Take::RequiredDate}, {78, 92, 9, Take::Upper}, {93, 93, 7, Take::Variation},
          {94, 94, 7, Take::Variation}}},
        {kNonResidentNotes, '5', nullptr,
         Concat(NonResidentParty(),
                {{242, 249, 10, Take::RequiredDate}, {250, 264, 11, Take::Upper},
                 {265, 273, 12, Take::Amount}, {274, 282, 13, Take::Amount},
                 {283, 290, 14, Take::RequiredDate}, {291, 305, 15, Take::Upper},
                 {306, 306, 16, Take::Variation}, {307, 307, 16, Take::Variation}})},
    };
    return kinds;
}

// The record being built: blanks, filled field by field.
class Record {
public:
    Record() : bytes_(kRecordWidth, ' ') {}
    // The text in positions first..last: control characters as blanks, cut or filled with
    // blanks to the width, one byte a character.
    void Put(int first, int last, const QString& text) {
        const QString clean = platform::BlankControlCharacters(platform::InWindows1252(text));
        const int width = last - first + 1;
        // The field comes out exactly as wide as its positions, so the replacement below never
        // shifts what follows. "ROMA" in 120-159 becomes four letters and 36 blanks.
        const QByteArray field = platform::ToWindows1252(clean.left(width)).leftJustified(width, ' ');
        bytes_.replace(first - 1, width, field);
    }
    void PutUpper(int first, int last, const QString& text) {
        Put(first, last, platform::UpperCaseSingleByte(text));
    }
    QByteArray bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

bool IsBlank(const QString& text) { return text.trimmed().isEmpty(); }
// Tells a date not filled in from a wrong one, so that DeclarantRefusal can give each its own
// message.
bool IsEmptyDate(const QString& text) {
    return IsBlank(text) || text == core::kNoDate;
}
// Cuts by position, "05/03/2011" to "05032011", so the date must already have passed
// core::IsValidMaskedDate.
QString DateDigits(const QString& date) { return date.left(2) + date.mid(3, 2) + date.right(4); }

// 3000 becomes "000003000". A longer number is not shortened here, and Put would then drop its
// last digits, while a negative one would get zeros before its sign; CellValid therefore bounds
// the value first.
QString NineDigits(long long value) { return QString::number(value).rightJustified(9, '0'); }

// Looks at the first character only, the one PutCell writes: "2 abc" passes as "2". An empty cell
// fails.
bool StartsWithOneOf(const QString& text, const char* values) {
    return !text.isEmpty() && QByteArray(values).contains(text.at(0).toLatin1()) &&
           text.at(0).unicode() < 0x80;
}

// Whether the cell may be written by the field; the conversion itself follows.
bool CellValid(const QString& cell, Take take) {
    switch (take) {
        case Take::Date: return cell.isEmpty() || core::IsValidMaskedDate(cell);
        case Take::RequiredDate: return core::IsValidMaskedDate(cell);
        case Take::Amount: {
            // An empty cell counts as 0, passes and is written as nine zeros. "-1" fails for its
            // sign, and "12,50" because RoundedAmount does not read a comma.
            const std::optional<long long> value = RoundedAmount(cell);
            // Nine unsigned digits: the whole euros of the lists from 0 up.
            return value && *value >= 0 &&
                   *value <= core::LargestValue(core::Domain::WholeEuros).Euros();
        }
        case Take::Mode: return StartsWithOneOf(cell, "123");
        case Take::Kind: return StartsWithOneOf(cell, "12");
        case Take::Variation: return StartsWithOneOf(cell, "CD");
        default: return true;
    }
}

void PutCell(Record& record, const CellField& field, const QString& cell) {
    switch (field.take) {
        case Take::Text: record.Put(field.first, field.last, cell); break;
        case Take::Upper: record.PutUpper(field.first, field.last, cell); break;
        case Take::Name: record.PutUpper(field.first, field.last, SingleAmpersands(cell)); break;
        case Take::Date:
        case Take::RequiredDate:
            // An empty optional date fills its positions with blanks; a required one cannot be
            // empty here, since CellValid refuses it.
            record.Put(field.first, field.last, cell.isEmpty() ? QString() : DateDigits(cell));
            break;
        // The value is taken without a test because CellValid has already refused cells that
        // RoundedAmount cannot read.
        case Take::Amount: record.Put(field.first, field.last, NineDigits(*RoundedAmount(cell))); break;
        case Take::Mode:
        case Take::Kind:
        case Take::Variation: record.Put(field.first, field.last, cell.left(1)); break;
    }
}

// Answers the first problem found, not all of them. Missing entries come before the checks on the
// year and on real dates, so an empty date is reported as missing and not as invalid.
std::optional<Refusal> DeclarantRefusal(const DeclarantPage& p) {
    auto refuse = [](const char* text) {
        return std::optional<Refusal>(Refusal{QString::fromUtf8(text), QString(), QString()});
    };
    if (IsBlank(p.taxCode)) return refuse("Non è stato inserito il codice fiscale");
    if (!IsDeclarantTaxCodeValid(p.taxCode))
        return refuse("Il codice fiscale del contribuente non è valido (16 lettere e cifre o 11 cifre).");
    if (IsBlank(p.vatNumber)) return refuse("Non è stata inserita la partita iva");
    if (!p.naturalPerson) {
        if (IsBlank(p.companyName)) return refuse("Non è stata inserita la denominazione");
        if (IsBlank(p.officeTown)) return refuse("Non è stato inserito il comune della sede legale");
        if (IsBlank(p.officeProvince))
            return refuse("Non è stata inserita la provincia della sede legale");
    } else {
        if (IsBlank(p.surname)) return refuse("Non è stato inserito il cognome");
        if (IsBlank(p.firstName)) return refuse("Non è stato inserito il nome");
        if (IsEmptyDate(p.birthDate)) return refuse("Non è stata inserita la data di nascita");
        if (IsBlank(p.birthTown)) return refuse("Non è stato inserito il comune di nascita");
        if (IsBlank(p.birthProvince)) return refuse("Non è stato inserita la provincia di nascita");
    }
    // The intermediary's tax code alone decides: when it is blank, the commitment and its date are
    // not checked, and DeclarantRecord leaves positions 270-299 blank.
    const bool intermediary = !IsBlank(p.intermediaryTaxCode);
    if (intermediary) {
        if (IsEmptyDate(p.commitmentDate)) return refuse("Non è stata inserita la data dell'impegno");
        if (p.commitment < 0 || p.commitment > 1)
            return refuse("Non è stato selezionato il tipo di impegno a trasmettere la dichiarazione");
    }
    // The year the record and the file name carry: four digits, an accounting year.
    const int year = p.year.toInt();
    if (!QRegularExpression(QStringLiteral("^[0-9]{4}$")).match(p.year).hasMatch() ||
        year < core::kFirstAccountingYear || year > core::kLastAccountingYear)
        return Refusal{QStringLiteral("L'anno della comunicazione non è valido: quattro cifre, dal %1 al %2.")
                           .arg(core::kFirstAccountingYear)
                           .arg(core::kLastAccountingYear),
                       QStringLiteral("Errore"), QString()};
    // The dates the record carries are real ones.
    const Refusal badDate{QStringLiteral("La data inserita non è valida"), QStringLiteral("Errore"),
                          QString()};
    if (p.naturalPerson && !core::IsValidMaskedDate(p.birthDate)) {
        Refusal r = badDate;
        // Only the two refusals of an invalid date name a field here; the others leave focusField
        // empty.
        r.focusField = QStringLiteral("text502");
        return r;
    }
    if (intermediary && !core::IsValidMaskedDate(p.commitmentDate)) {
        Refusal r = badDate;
        r.focusField = QStringLiteral("Text9");
        return r;
    }
    return std::nullopt;
}

// Record "0": the declarant. Record "9" differs only in its first byte.
QByteArray DeclarantRecord(const DeclarantPage& p) {
    // Needs a page that DeclarantRefusal has accepted, since the dates are cut by position without
    // another check.
    Record r;
    r.Put(1, 9, QStringLiteral("0ART21470"));
    r.PutUpper(33, 48, p.taxCode.trimmed());
    r.Put(49, 59, p.vatNumber);
    // One of the two groups is filled and the other stays blank: 162-256 for a company, 60-161 for
    // a natural person.
    if (!p.naturalPerson) {
        r.PutUpper(60, 119, p.companyName);
        r.PutUpper(120, 159, p.officeTown);
        r.PutUpper(160, 161, p.officeProvince);
    } else {
        r.PutUpper(162, 185, p.surname);
        r.PutUpper(186, 205, p.firstName);
        r.Put(206, 206, p.sex == 0 || p.sex == 1 ? kSexItems[p.sex] : QString());
        r.Put(207, 214, DateDigits(p.birthDate));
        r.PutUpper(215, 254, p.birthTown);
        r.PutUpper(255, 256, p.birthProvince);
    }
    r.Put(257, 260, p.year);
    r.Put(261, 269, QStringLiteral("000010001"));
    if (!IsBlank(p.intermediaryTaxCode)) {
        r.PutUpper(270, 285, p.intermediaryTaxCode);
        // Always five digits: "123" gives "00123", a text that is no number gives "00000", and a
        // longer number keeps its last five digits.
        r.Put(286, 290, QString::number(p.cafNumber.toInt()).rightJustified(5, '0').right(5));
        // The page counts the commitment from 0 and the record from 1.
        r.Put(291, 291, p.commitment == 0 ? QStringLiteral("1") : QStringLiteral("2"));
        r.Put(292, 299, DateDigits(p.commitmentDate));
    }
    return r.bytes();
}

// The cell is 1 or more in practice: the row text, cell 0, is only taken as Name, which CellValid
// accepts whatever it holds.
QString InvalidValue(ListId id, const TransactionList& list, int row, int cell) {
    return QStringLiteral("Elenco «%1», riga %2, colonna «%3»: valore non valido. Il file non è "
                          "stato generato.")
        .arg(QString::fromUtf8(Facts(id).tabCaption))
        .arg(row)
        .arg(CellHeading(list, cell));
}

}  // namespace

bool IsDeclarantTaxCodeValid(const QString& taxCode) {
    // Checks the form alone: 16 letters and digits in any order, or 11 digits; no check character
    // is computed. Outer blanks are ignored, as the record and the file name trim them too.
    static const QRegularExpression form(QStringLiteral("^([A-Za-z0-9]{16}|[0-9]{11})$"));
    return form.match(taxCode.trimmed()).hasMatch();
}

// Rounds on the text, so no binary fraction can tip a half the wrong way. Only the first decimal
// counts: "1234.50" gives 1235, "2.49" gives 2, and "-2.5" gives -3 because the sign is put back
// after rounding. An empty cell is 0, while a text of another form, such as one with a comma,
// gives no value.
std::optional<long long> RoundedAmount(const QString& cell) {
    // At most 15 whole digits, which a long long holds with room for the rounding step.
    static const QRegularExpression number(QStringLiteral("^(-?)([0-9]{1,15})(?:\\.([0-9]*))?$"));
    const QString text = cell.trimmed();
    if (text.isEmpty()) return 0;
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch()) return std::nullopt;
    long long value = m.captured(2).toLongLong();
    const QString fraction = m.captured(3);
    if (!fraction.isEmpty() && fraction.at(0) >= QLatin1Char('5')) ++value;  // halves away from 0
    return m.captured(1).isEmpty() ? value : -value;
}

TelematicRecords BuildTelematicRecords(const DeclarantPage& page, const CommunicationLists& lists) {
    TelematicRecords out;
    // The assignment is intended: the refusal is kept in the result, which goes back without
    // records.
    if ((out.refusal = DeclarantRefusal(page))) return out;
    // Every cell the file takes is checked before any record is kept.
    for (const RecordKind& kind : RecordKinds()) {
        const TransactionList& list = lists[kind.list];
        for (int row = 1; row <= list.RowCount(); ++row)
            for (const CellField& field : kind.fields) {
                // Must pick the cell just as the writing pass below does, or a cell other than the
                // one checked would be written.
                const QString cell = field.cell == 0 ? list.Row(row).text : list.Cell(row, field.cell);
                if (!CellValid(cell, field.take)) {
                    out.refusal = Refusal{InvalidValue(kind.list, list, row, field.cell),
                                          QStringLiteral("Errore"), QString()};
                    // No record has been added yet, so one bad cell in the last list still leaves
                    // nothing to write.
                    return out;
                }
            }
    }
    // Built once and used for both ends of the file. Three rows in all make five records, and
    // empty lists still give two.
    const QByteArray declarant = DeclarantRecord(page);
    out.records.push_back(declarant);
    for (const RecordKind& kind : RecordKinds()) {
        const TransactionList& list = lists[kind.list];
        for (int row = 1; row <= list.RowCount(); ++row) {
            Record record;
            record.Put(1, 1, QString(QLatin1Char(kind.type)));
            // Position 55 comes right after the last field of the "2" records, which ends at 54,
            // so no field of the table overwrites the digit.
            if (kind.at55) record.Put(55, 55, QString::fromLatin1(kind.at55));
            for (const CellField& field : kind.fields)
                PutCell(record, field, field.cell == 0 ? list.Row(row).text : list.Cell(row, field.cell));
            out.records.push_back(record.bytes());
        }
    }
    QByteArray trailer = declarant;
    // Changes the trailer's own copy; the declarant record already added keeps its "0".
    trailer[0] = '9';
    out.records.push_back(trailer);
    return out;
}

}  // namespace vat_communication
