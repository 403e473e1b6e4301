#include "vat_communication/working_lists.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <string>

#include "core/session.h"
#include "platform/data_folder_files.h"
#include "platform/small_file.h"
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

// The most a working file holds, from what the save writes. The declarant file: 29 lines of
// at most 60 characters, a few hundred bytes; kSmallFileLimit leaves it room ten times over.
// A list file: kMostListRows records, each a row's lines. The widest record, a non-resident
// note's, is 19 values at their fields' widths (a name of 60 characters with its "&" doubled,
// an address, towns, dates, numbers and amounts) with their line ends: about 430 bytes; a
// loaded row's is under 256. 512 bytes a record leaves room.
constexpr qsizetype kDeclarantFileLimit = platform::kSmallFileLimit;
constexpr qsizetype kMostRecordBytes = 512;
constexpr qsizetype kListFileLimit = kMostListRows * kMostRecordBytes;  // about 49 MB

// The lines of a working file, one at a time: each ended by LF, with the CR before it taken
// off; a last line without its end counts too.
class FileLines {
public:
    explicit FileLines(const QByteArray& bytes) : bytes_(bytes) {}

    qsizetype Count() const {
        const qsizetype ends = bytes_.count('\n');
        return bytes_.isEmpty() || bytes_.endsWith('\n') ? ends : ends + 1;
    }
    // The next line as text; "" past the last.
    QString Next() {
        if (at_ >= bytes_.size()) return QString();
        qsizetype end = bytes_.indexOf('\n', at_);
        qsizetype next = end + 1;
        if (end < 0) {
            end = next = bytes_.size();
        } else if (end > at_ && bytes_[end - 1] == '\r') {
            --end;
        }
        const QString line = platform::FromWindows1252(
            QByteArray::fromRawData(bytes_.constData() + at_, end - at_));
        at_ = next;
        return line;
    }

private:
    const QByteArray& bytes_;
    qsizetype at_ = 0;
};

// The data folder of the working files, reached through its descriptor, and their reads in it.
class WorkingFolder {
public:
    WorkingFolder() : reached_(platform::ReachFolderOf(WorkingFileName(QStringLiteral("SPG")), folder_)) {}

    bool reached() const { return reached_.written(); }
    // Why the folder could not be reached, naming it.
    QString Refusal() const { return reached_.Refusal(); }

    // The working file of the prefix, read within `limit`; a refusal is added to `refusals`.
    platform::SmallFile Read(const QString& prefix, qsizetype limit, QStringList& refusals) const {
        platform::SmallFile file;
        if (reached())
            file = platform::ReadFolderFile(folder_, EntryName(prefix), limit);
        if (file.refused()) refusals << file.Refusal(WorkingFileName(prefix));
        return file;
    }
    bool Holds(const QString& prefix) const {
        struct stat info {};
        return reached() && folder_.Stat(EntryName(prefix), info) == 0;
    }

private:
    static std::string EntryName(const QString& prefix) {
        return QFile::encodeName(QFileInfo(WorkingFileName(prefix)).fileName()).toStdString();
    }

    folder::FolderHandle folder_;
    platform::DataWrite reached_;
};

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

void ReadDeclarant(DeclarantPage& p, int exclusionItems, const WorkingFolder& folder,
                   QStringList& refusals) {
    const platform::SmallFile file =
        folder.Read(QStringLiteral("SPG"), kDeclarantFileLimit, refusals);
    if (!file.read()) return;
    QStringList lines;
    FileLines reader(file.bytes);
    for (qsizetype n = reader.Count(); n > 0; --n) lines << reader.Next();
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

// The list emptied, then given the rows of its file; a file refused, or holding more rows
// than a list holds, gives none.
void ReadList(ListId id, TransactionList& list, const WorkingFolder& folder,
              QStringList& refusals) {
    const QString prefix = QString::fromLatin1(kListPrefixes[id]);
    platform::SmallFile file = folder.Read(prefix, kListFileLimit, refusals);
    const bool party = Facts(id).partyCode;
    const int n = list.ColumnCount();
    const int perRow = n + (party ? 2 : 1);
    FileLines lines(file.bytes);
    const qsizetype rowCount = lines.Count() / perRow;
    std::vector<TransactionRow> rows;
    if (rowCount > kMostListRows) {
        file.outcome = platform::SmallFile::Outcome::Refused;
        file.reason = platform::SmallFile::Reason::TooLarge;
        refusals << file.Refusal(WorkingFileName(prefix));
    } else {
        rows.reserve(std::size_t(rowCount));
        for (qsizetype r = 0; r < rowCount; ++r) {
            TransactionRow row;
            if (party) row.partyCode = lines.Next();
            row.text = lines.Next();
            for (int cell = 1; cell <= n; ++cell) {
                row.cells << lines.Next();
                row.alignments.push_back(CellAlignment(id, cell));
            }
            rows.push_back(std::move(row));
        }
    }
    list.ReplaceRows(std::move(rows));
}

}  // namespace

QString WorkingFileName(const QString& prefix) {
    return core::gDataDir + prefix + core::gYear + core::gCompanyCode + QStringLiteral(".dat");
}

bool WorkingListsExist() { return WorkingFolder().Holds(QStringLiteral("SPG")); }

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

QStringList ReadWorkingLists(DeclarantPage& page, CommunicationLists& lists, int exclusionItems) {
    const WorkingFolder folder;
    QStringList refusals;
    if (!folder.reached()) refusals << folder.Refusal();
    ReadDeclarant(page, exclusionItems, folder, refusals);
    for (int id = 0; id < kListCount; ++id) ReadList(ListId(id), lists[ListId(id)], folder, refusals);
    return refusals;
}

}  // namespace vat_communication
