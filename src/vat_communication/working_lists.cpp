#include "vat_communication/working_lists.h"

#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include "core/session.h"
#include "platform/data_folder_files.h"
#include "platform/windows1252.h"

namespace vat_communication {

namespace {

const char* const kListPrefixes[kListCount] = {"SP1", "SP2", "SP3", "SP4", "SP5", "SP6"};

QString TruthWord(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }
QString Position(int position) { return QString::number(position); }
QString BoxPosition(int position) {
    return position >= 0 ? QLatin1Char(' ') + QString::number(position) : QString::number(position);
}

// A text control of the page: its value, the most characters it takes, what it accepts.
enum class Accepts { Text, Digits, Date };
struct TextLine {
    int line;  // 1-based line of the declarant file
    QString DeclarantPage::*value;
    int maxLength;
    Accepts accepts;
};
const TextLine kTextLines[] = {
    {3, &DeclarantPage::taxCode, 16, Accepts::Text},
    {4, &DeclarantPage::vatNumber, 11, Accepts::Digits},
    {5, &DeclarantPage::companyName, 60, Accepts::Text},
    {6, &DeclarantPage::officeTown, 40, Accepts::Text},
    {7, &DeclarantPage::officeProvince, 2, Accepts::Text},
    {8, &DeclarantPage::surname, 24, Accepts::Text},
    {9, &DeclarantPage::firstName, 20, Accepts::Text},
    {10, &DeclarantPage::birthDate, 10, Accepts::Date},
    {11, &DeclarantPage::birthTown, 40, Accepts::Text},
    {12, &DeclarantPage::birthProvince, 2, Accepts::Text},
    {14, &DeclarantPage::intermediaryTaxCode, 16, Accepts::Text},
    {15, &DeclarantPage::cafNumber, 5, Accepts::Digits},
    {16, &DeclarantPage::commitmentDate, 10, Accepts::Date},
};

QStringList DeclarantLines(const DeclarantPage& p) {
    QStringList lines(29);
    lines[0] = TruthWord(p.legalPerson);
    lines[1] = TruthWord(p.naturalPerson);
    for (const TextLine& t : kTextLines) lines[t.line - 1] = p.*t.value;
    lines[12] = Position(p.sex);
    lines[16] = Position(p.commitment);
    for (int box = 0; box < kExclusionBoxes; ++box) lines[17 + box] = BoxPosition(p.exclusions[box]);
    return lines;
}

QStringList ListLines(ListId id, const TransactionList& list) {
    QStringList lines;
    for (const TransactionRow& row : list.rows()) {
        if (Facts(id).partyCode) lines << row.partyCode;
        lines << row.text;
        for (int cell = 1; cell <= list.ColumnCount(); ++cell) lines << row.cells.value(cell - 1);
    }
    return lines;
}

QByteArray FileBytes(const QStringList& lines) {
    static const QRegularExpression lineBreak(QStringLiteral("[\\r\\n]"));
    QByteArray bytes;
    for (QString line : lines) bytes += platform::ToWindows1252(line.replace(lineBreak, QStringLiteral(" "))) + "\r\n";
    return bytes;
}

QStringList FileLines(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString text = platform::FromWindows1252(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.last().isEmpty()) lines.removeLast();  // the end of the last line
    return lines;
}

bool Acceptable(const QString& value, const TextLine& t) {
    if (value.size() > t.maxLength) return false;
    static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    static const QRegularExpression date(QStringLiteral("^[0-9_]{2}/[0-9_]{2}/[0-9_]{4}$"));
    switch (t.accepts) {
        case Accepts::Digits: return digits.match(value).hasMatch();
        case Accepts::Date: return value.isEmpty() || date.match(value).hasMatch();
        case Accepts::Text: return true;
    }
    return false;
}

// A box position: "-1" or 0..items-1, blanks around ignored.
std::optional<int> PositionOf(const QString& line, int items) {
    bool ok = false;
    const int value = line.trimmed().toInt(&ok);
    if (!ok || value < -1 || value >= items) return std::nullopt;
    return value;
}

void ReadDeclarant(DeclarantPage& p, int exclusionItems) {
    const QStringList lines = FileLines(WorkingFileName(QStringLiteral("SPG")));
    auto line = [&](int n) -> std::optional<QString> {
        return n <= lines.size() ? std::optional<QString>(lines[n - 1]) : std::nullopt;
    };
    auto truth = [&](int n) -> std::optional<bool> {
        const std::optional<QString> l = line(n);
        if (l == QLatin1String("True")) return true;
        if (l == QLatin1String("False")) return false;
        return std::nullopt;
    };
    const std::optional<bool> legal = truth(1);
    const std::optional<bool> natural = truth(2);
    // The two options are one choice: the natural person when its line says so, the legal
    // person when its line does.
    if (natural == true || (legal == false && natural == std::nullopt)) {
        p.naturalPerson = true;
        p.legalPerson = false;
    } else if (legal == true || natural == false) {
        p.legalPerson = true;
        p.naturalPerson = false;
    }
    for (const TextLine& t : kTextLines)
        if (const std::optional<QString> l = line(t.line); l && Acceptable(*l, t)) p.*t.value = *l;
    if (const auto l = line(13)) p.sex = PositionOf(*l, int(kSexItems.size())).value_or(p.sex);
    if (const auto l = line(17))
        p.commitment = PositionOf(*l, int(kCommitmentItems.size())).value_or(p.commitment);
    for (int box = 0; box < kExclusionBoxes; ++box)
        if (const auto l = line(18 + box))
            p.exclusions[box] = PositionOf(*l, exclusionItems).value_or(p.exclusions[box]);
}

void ReadList(ListId id, TransactionList& list) {
    const QStringList lines = FileLines(WorkingFileName(QString::fromLatin1(kListPrefixes[id])));
    const bool party = Facts(id).partyCode;
    const int n = list.ColumnCount();
    const int perRow = n + (party ? 2 : 1);
    std::vector<TransactionRow> rows;
    for (int r = 0; r < lines.size() / perRow; ++r) {
        int at = r * perRow;
        TransactionRow row;
        if (party) row.partyCode = lines[at++];
        row.text = lines[at++];
        for (int cell = 1; cell <= n; ++cell) {
            row.cells << lines[at++];
            row.alignments.push_back(CellAlignment(id, cell));
        }
        rows.push_back(std::move(row));
    }
    list.ReplaceRows(std::move(rows));
}

}  // namespace

QString WorkingFileName(const QString& prefix) {
    return core::gDataDir + prefix + core::gYear + core::gCompanyCode + QStringLiteral(".dat");
}

bool WorkingListsExist() { return QFile::exists(WorkingFileName(QStringLiteral("SPG"))); }

std::optional<QString> WriteWorkingLists(const DeclarantPage& page, const CommunicationLists& lists) {
    std::vector<std::pair<QString, QByteArray>> files;
    files.emplace_back(WorkingFileName(QStringLiteral("SPG")), FileBytes(DeclarantLines(page)));
    for (int id = 0; id < kListCount; ++id)
        files.emplace_back(WorkingFileName(QString::fromLatin1(kListPrefixes[id])),
                           FileBytes(ListLines(ListId(id), lists[ListId(id)])));

    // Every temporary written first; any failure removes those written and keeps the old set.
    QStringList written;
    auto abandon = [&](const QString& error) {
        for (const QString& temporary : written) platform::RemoveDataFile(temporary);
        return std::optional<QString>(error);
    };
    for (const auto& [name, bytes] : files) {
        const QString temporary = name + QStringLiteral(".tmp");
        QFile file;
        const platform::DataWrite opened = platform::OpenDataFile(file, temporary);
        if (!opened.written()) return abandon(opened.Refusal());
        written << temporary;
        if (file.write(bytes) != bytes.size() || !file.flush()) return abandon(file.errorString());
        file.close();
        if (file.error() != QFileDevice::NoError) return abandon(file.errorString());
    }
    for (const auto& [name, bytes] : files) {
        const platform::DataWrite renamed =
            platform::RenameDataFile(name + QStringLiteral(".tmp"), name);
        if (!renamed.written()) return abandon(renamed.Refusal());
        written.removeFirst();
    }
    return std::nullopt;
}

void ReadWorkingLists(DeclarantPage& page, CommunicationLists& lists, int exclusionItems) {
    ReadDeclarant(page, exclusionItems);
    for (int id = 0; id < kListCount; ++id) ReadList(ListId(id), lists[ListId(id)]);
}

}  // namespace vat_communication
