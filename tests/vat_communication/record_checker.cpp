/*
 * Checks a telematic file against the page and lists it was made from, without using the code that
 * writes it. Field tables tie byte ranges to a source cell and a conversion; Expected turns the
 * source into the wanted bytes, and Checker compares them and gathers the differences as texts.
 * CheckTelematicFile first proves the file's size, since its later indexing relies on it, then
 * walks the 1800-byte records in file order: the declarant, the rows group by group, the trailer.
 * The declarant page goes through the same path, laid out as a row of cells.
 */
#include "record_checker.h"

#include <QSet>
#include <functional>
#include <vector>

#include "platform/windows1252.h"

using namespace vat_communication;

namespace {

// How a source becomes bytes. Text keeps its case, Upper does not, Name also turns "&&" into "&",
// and Code takes the first character alone, so "2 - Acquisto" gives "2".
enum class Conv { Constant, Text, Upper, Name, Date, Amount, Code };

struct Field {
    // Positions count from 1 and both ends belong to the field, so its width is last - first + 1.
    int first;
    int last;
    int cell;          // cell number; 0 the row text; -1 a constant
    Conv conv;
    const char* constant = "";
};

// The Parts' tables, field by field.
const std::vector<Field> kRecord1 = {
    {1, 1, -1, Conv::Constant, "1"},  {2, 17, 1, Conv::Text}, {18, 25, 2, Conv::Date},
    {26, 26, 4, Conv::Code},          {27, 35, 3, Conv::Amount}};
const std::vector<Field> kRecord2Sale = {
    {1, 1, -1, Conv::Constant, "2"}, {2, 12, 1, Conv::Text},   {13, 20, 2, Conv::Date},
    {21, 35, 3, Conv::Text},         {36, 36, 6, Conv::Code},  {37, 45, 4, Conv::Amount},
    {46, 54, 5, Conv::Amount},       {55, 55, -1, Conv::Constant, "1"}};
// Sales and purchases share type "2" and are told apart by byte 55. A purchase row has no document
// number in cell 3, so its amounts and mode sit one cell earlier than in a sale, and bytes 21-35,
// which no field claims, must be blank.
const std::vector<Field> kRecord2Purchase = {
    {1, 1, -1, Conv::Constant, "2"}, {2, 12, 1, Conv::Text},   {13, 20, 2, Conv::Date},
    {36, 36, 5, Conv::Code},         {37, 45, 3, Conv::Amount}, {46, 54, 4, Conv::Amount},
    {55, 55, -1, Conv::Constant, "2"}};
const std::vector<Field> kPartyBlock = {  // records 3 and 5, positions 2-241
    {2, 25, 4, Conv::Upper},   {26, 45, 5, Conv::Upper},   {46, 53, 6, Conv::Date},
    {54, 93, 7, Conv::Upper},  {94, 95, 8, Conv::Upper},   {96, 98, 9, Conv::Upper},
    {99, 158, 0, Conv::Name},  {159, 198, 2, Conv::Upper}, {199, 201, 3, Conv::Upper},
    {202, 241, 1, Conv::Upper}};
// Takes the first table by value and returns the extended copy, so kPartyBlock can serve two
// records unchanged. The tables built with it must stand below kPartyBlock, because objects of one
// source file are initialised in the order of their definition.
std::vector<Field> With(std::vector<Field> a, const std::vector<Field>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
const std::vector<Field> kRecord3 = With(
    With({{1, 1, -1, Conv::Constant, "3"}}, kPartyBlock),
    {{242, 249, 11, Conv::Date}, {250, 264, 12, Conv::Upper}, {265, 265, 15, Conv::Code},
     {266, 274, 13, Conv::Amount}, {275, 283, 14, Conv::Amount}, {284, 284, 10, Conv::Code}});
// Bytes 93 and 94 both come from cell 7: "C - Credito" must give "CC".
const std::vector<Field> kRecord4 = {
    {1, 1, -1, Conv::Constant, "4"}, {2, 12, 1, Conv::Upper},   {13, 28, 2, Conv::Upper},
    {29, 36, 3, Conv::Date},         {37, 51, 4, Conv::Upper},  {52, 60, 5, Conv::Amount},
    {61, 69, 6, Conv::Amount},       {70, 77, 8, Conv::Date},   {78, 92, 9, Conv::Upper},
    {93, 93, 7, Conv::Code},         {94, 94, 7, Conv::Code}};
const std::vector<Field> kRecord5 = With(
    With({{1, 1, -1, Conv::Constant, "5"}}, kPartyBlock),
    {{242, 249, 10, Conv::Date}, {250, 264, 11, Conv::Upper}, {265, 273, 12, Conv::Amount},
     {274, 282, 13, Conv::Amount}, {283, 290, 14, Conv::Date}, {291, 305, 15, Conv::Upper},
     {306, 306, 16, Conv::Code}, {307, 307, 16, Conv::Code}});

QByteArray Bytes(const QString& text, int width) {
    // Cut by characters before the conversion, which equals a cut by bytes because Windows-1252
    // has one byte per character. leftJustified then only pads: "12" in a field of 15 becomes "12"
    // and 13 blanks.
    QByteArray bytes = platform::ToWindows1252(text.left(width));
    return bytes.leftJustified(width, ' ');
}

QString Upper(const QString& text) { return platform::UpperCaseSingleByte(text); }

// The amount the checker expects: the decimal text rounded half away from zero, by hand.
QByteArray Amount(const QString& cell) {
    const QString text = cell.trimmed();
    if (text.isEmpty()) return "000000000";
    const int dot = text.indexOf('.');
    long long whole = text.left(dot < 0 ? text.size() : dot).toLongLong();
    // Only the first decimal decides: 1234.5 gives 1235, while 1234.49 stops at the 4 and gives
    // 1234.
    if (dot >= 0 && dot + 1 < text.size() && text.at(dot + 1).digitValue() >= 5) ++whole;
    return QByteArray::number(whole).rightJustified(9, '0');
}

QByteArray Expected(const Field& f, const TransactionRow& row) {
    const int width = f.last - f.first + 1;
    // Cell numbers start at 1 and the list at 0. value() answers an empty string for a cell the
    // row does not have, so short rows are expected as blanks or zeros rather than failing here.
    const QString cell = f.cell <= 0 ? row.text : row.cells.value(f.cell - 1);
    switch (f.conv) {
        // Not padded, so a constant must be exactly as long as its range: "0ART2147" fills bytes
        // 1-8.
        case Conv::Constant: return QByteArray(f.constant);
        case Conv::Text: return Bytes(cell, width);
        case Conv::Upper: return Bytes(Upper(cell), width);
        case Conv::Name: {
            QString name = cell;
            // The ampersands are halved before the cut to the width; cutting first would lose a
            // character of a long name for each pair.
            return Bytes(Upper(name.replace("&&", "&")), width);
        }
        case Conv::Date:
            // Takes the digits around the two separators: "05/03/2011" becomes "05032011".
            return cell.isEmpty() ? QByteArray(8, ' ')
                                  : Bytes(cell.mid(0, 2) + cell.mid(3, 2) + cell.mid(6, 4), 8);
        case Conv::Amount: return Amount(cell);
        case Conv::Code: return Bytes(cell.left(1), 1);
    }
    return {};
}

// Problems are gathered rather than ending the check, so one run shows the differences of many
// fields and records.
struct Checker {
    QStringList problems;
    void Fail(const QString& what) { problems << what; }

    // Compares the fields, then requires blanks everywhere else up to 1797 and the frame.
    void CheckRecord(const QByteArray& line, const std::vector<Field>& fields,
                     const TransactionRow& row, const QString& where) {
        // One slot more than the 1797 data bytes, so that positions index it directly and slot 0
        // stays unused.
        std::vector<bool> covered(1798, false);
        for (const Field& f : fields) {
            const QByteArray got = line.mid(f.first - 1, f.last - f.first + 1);
            const QByteArray want = Expected(f, row);
            if (got != want)
                Fail(QStringLiteral("%1 %2-%3: '%4' instead of '%5'").arg(where).arg(f.first).arg(f.last)
                         .arg(QString::fromLatin1(got), QString::fromLatin1(want)));
            // Marked even when the field differs, so that CheckRest does not report the same bytes
            // a second time.
            for (int p = f.first; p <= f.last; ++p) covered[p] = true;
            CheckForm(got, f, where);
        }
        CheckRest(line, covered, where);
    }

    // Judges the bytes by themselves. A cell with a malformed date would give the same wrong bytes
    // in the file and in Expected, and the comparison alone would pass it.
    void CheckForm(const QByteArray& got, const Field& f, const QString& where) {
        const auto digits = [](const QByteArray& b) {
            return std::all_of(b.begin(), b.end(), [](char c) { return c >= '0' && c <= '9'; });
        };
        if (f.conv == Conv::Amount && (got.size() != 9 || !digits(got)))
            Fail(where + QStringLiteral(" amount not 9 digits at %1").arg(f.first));
        if (f.conv == Conv::Date && got != QByteArray(8, ' ') && !digits(got))
            Fail(where + QStringLiteral(" date neither 8 digits nor blank at %1").arg(f.first));
        // Bytes that change when upper-cased once more still held a lower-case letter.
        if ((f.conv == Conv::Upper || f.conv == Conv::Name) &&
            platform::FromWindows1252(got) != Upper(platform::FromWindows1252(got)))
            Fail(where + QStringLiteral(" lower case at %1").arg(f.first));
    }

    void CheckRest(const QByteArray& line, const std::vector<bool>& covered, const QString& where) {
        // Leaves early, as the loop below reads up to byte 1797 and would run past a shorter
        // record.
        if (line.size() != 1800) {
            Fail(where + QStringLiteral(" is %1 bytes").arg(line.size()));
            return;
        }
        for (int p = 1; p <= 1797; ++p)
            if (!covered[p] && line.at(p - 1) != ' ') {
                // Only the first stray byte is reported; a misplaced text would otherwise give a
                // problem for each of its characters.
                Fail(where + QStringLiteral(" position %1 not blank").arg(p));
                break;
            }
        if (line.mid(1797) != QByteArray("A\r\n")) Fail(where + " does not end with A CR LF");
    }
};

// Only the block of the page's kind of person is listed. The other block is then uncovered and
// must be blank, which catches a company name written for a natural person or a surname for a
// legal one.
std::vector<Field> DeclarantFields(const DeclarantPage& p) {
    // Constants and texts as the declarant record lays them out; the sources are filled in
    // by the caller through a row whose cells are the page's values.
    std::vector<Field> f = {{1, 8, -1, Conv::Constant, "0ART2147"}, {9, 9, -1, Conv::Constant, "0"},
                            {33, 48, 1, Conv::Upper},                {49, 59, 2, Conv::Text},
                            {257, 260, 3, Conv::Text},               {261, 261, -1, Conv::Constant, "0"},
                            {262, 269, -1, Conv::Constant, "00010001"}};
    if (!p.naturalPerson) {
        f.push_back({60, 119, 4, Conv::Upper});
        f.push_back({120, 159, 5, Conv::Upper});
        f.push_back({160, 161, 6, Conv::Upper});
    } else {
        f.push_back({162, 185, 7, Conv::Upper});
        f.push_back({186, 205, 8, Conv::Upper});
        f.push_back({206, 206, 9, Conv::Text});
        f.push_back({207, 214, 10, Conv::Date});
        f.push_back({215, 254, 11, Conv::Upper});
        f.push_back({255, 256, 12, Conv::Upper});
    }
    // Without an intermediary bytes 270-299 must be blank, even though DeclarantSources still
    // supplies a commitment digit and a padded CAF number.
    if (!p.intermediaryTaxCode.trimmed().isEmpty()) {
        f.push_back({270, 285, 13, Conv::Upper});
        f.push_back({286, 290, 14, Conv::Text});
        f.push_back({291, 291, 15, Conv::Text});
        f.push_back({292, 299, 16, Conv::Date});
    }
    return f;
}

TransactionRow DeclarantSources(const DeclarantPage& p) {
    TransactionRow row;
    // The order is the cell numbering used by DeclarantFields: the tax code is cell 1 and the
    // commitment date cell 16. A value inserted in the middle shifts the source of every field
    // after it.
    row.cells = {p.taxCode.trimmed(), p.vatNumber, p.year, p.companyName, p.officeTown,
                 p.officeProvince, p.surname, p.firstName, p.sex == 1 ? "F" : "M", p.birthDate,
                 p.birthTown, p.birthProvince, p.intermediaryTaxCode,
                 p.cafNumber.rightJustified(5, '0'), p.commitment == 0 ? "1" : "2",
                 p.commitmentDate};
    return row;
}

}  // namespace

QStringList CheckTelematicFile(const QByteArray& file, const DeclarantPage& page,
                               const CommunicationLists& lists) {
    Checker check;
    QList<QByteArray> lines;
    for (qsizetype at = 0; at < file.size(); at += 1800) lines << file.mid(at, 1800);
    int rows = 0;
    for (const TransactionList& list : lists.lists) rows += list.RowCount();
    // The two extra records are the declarant and the trailer: 12 rows need 14 records, 25200
    // bytes. Going on after a mismatch could index past the end of lines.
    if (file.size() != 1800 * (2 + rows)) {
        check.Fail(QStringLiteral("file of %1 bytes for %2 rows").arg(file.size()).arg(rows));
        return check.problems;
    }
    int at = 0;
    check.CheckRecord(lines[at++], DeclarantFields(page), DeclarantSources(page), "record 0");
    // The sequence of this table is the order of the groups in the file: consumer sales come
    // first, and sales precede purchases within type "2".
    const struct {
        ListId list;
        const std::vector<Field>& fields;
        const char* name;
    } groups[] = {{kConsumerSales, kRecord1, "record 1"},      {kResidentSales, kRecord2Sale, "sale 2"},
                  {kResidentPurchases, kRecord2Purchase, "purchase 2"}, {kNonResidents, kRecord3, "record 3"},
                  {kResidentNotes, kRecord4, "record 4"},      {kNonResidentNotes, kRecord5, "record 5"}};
    for (const auto& g : groups)
        for (int r = 1; r <= lists[g.list].RowCount(); ++r) {
            const QByteArray& line = lines[at++];
            const QString where = QStringLiteral("%1 row %2").arg(QLatin1String(g.name)).arg(r);
            check.CheckRecord(line, g.fields, lists[g.list].Row(r), where);
            const char type = line.at(0);
            // Here and below, at() counts from 0, so at(54) is byte 55. The field comparison only
            // shows that a code equals the first character of its cell; these tests also require
            // it to be one of the permitted codes.
            if (type == '2' && !QByteArray("12").contains(line.at(54))) check.Fail(where + " 55");
            if (type == '3' && !QByteArray("123").contains(line.at(264))) check.Fail(where + " mode");
            if (type == '3' && !QByteArray("12").contains(line.at(283))) check.Fail(where + " 284");
            if (type == '4' && (line.at(92) != line.at(93) || !QByteArray("CD").contains(line.at(92))))
                check.Fail(where + " 93/94");
            if (type == '5' && (line.at(305) != line.at(306) || !QByteArray("CD").contains(line.at(305))))
                check.Fail(where + " 306/307");
            if ((type == '1' && !QByteArray("123").contains(line.at(25))) ||
                (type == '2' && !QByteArray("123").contains(line.at(35))))
                check.Fail(where + " mode digit");
        }
    // A copy, so changing its first byte leaves record 0 as read.
    QByteArray trailer = lines[0];
    trailer[0] = '9';
    // One line was taken for the declarant and one per row, so at now stands on the last record.
    if (lines[at] != trailer) check.Fail("record 9 differs from record 0 beyond byte 1");
    return check.problems;
}
