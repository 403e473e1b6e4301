// The working lists: saved and read back whole, their bytes, the rows a file of any length
// gives, untrusted lines, what is planted at a file's name, and a failed save that keeps the
// previous set.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "comm_fixture.h"
#include "communication_samples.h"
#include "planted_files.h"
#include "platform/control_characters.h"
#include "vat_communication/working_lists.h"

namespace {

using namespace vat_communication;

// A file that cannot be opened gives "<missing>", so an absent file cannot pass for an empty one
// when a test expects "".
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The ASSERT returns from this helper alone: the calling test goes on after a failed open. The
// bytes are flushed when the QFile is closed on leaving the function, so the caller can read the
// path straight away.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// SPG holds the page and must stay first: a test takes mid(1) to get the list files alone.
const QStringList kPrefixes = {"SPG", "SP1", "SP2", "SP3", "SP4", "SP5", "SP6"};

// Every list with rows: the hidden "Registro" set, cell N set, "&&", blanks at the edges, "€".
CommunicationLists EdgeLists() {
    CommunicationLists lists = samples::FullLists();
    lists[kResidentSales].SetCell(1, 7, "1");
    lists[kResidentSales].SetCell(2, 9, "cell N");
    lists[kNonResidentNotes].SetCell(1, 18, " ultima ");
    samples::AddRow(lists, kResidentPurchases, "  bordi && € ", {" a ", "", "", "", "", "", "", "", "", "x"}, " 7 ");
    return lists;
}

DeclarantPage FullPage() {
    DeclarantPage page = samples::WithIntermediary(samples::NaturalPerson());
    page.legalPerson = false;
    page.naturalPerson = true;
    page.companyName = QStringLiteral("Ditta €");
    page.sex = 1;
    page.commitment = 0;
    // Twelve entries, where -1 is no choice. 0 and 22 are the ends of the range accepted when 23
    // is passed to the reading.
    page.exclusions = {-1, 0, 5, -1, -1, -1, -1, -1, -1, -1, -1, 22};
    return page;
}

TEST_F(CommunicationTest, WorkingListsComeBackAsTheyWereSaved) {
    const DeclarantPage page = FullPage();
    const CommunicationLists lists = EdgeLists();
    ASSERT_FALSE(WorkingListsExist());
    // The write returns an optional error text, so ASSERT_FALSE here means that the save
    // succeeded.
    ASSERT_FALSE(WriteWorkingLists(page, lists));
    EXPECT_TRUE(WorkingListsExist());

    DeclarantPage reopened;
    // The year is set by hand, so the comparison of the whole pages below does not depend on the
    // reading to supply it.
    reopened.year = page.year;
    CommunicationLists reread;
    ReadWorkingLists(reopened, reread, 23);
    EXPECT_EQ(reopened, page);
    for (int id = 0; id < kListCount; ++id) {
        SCOPED_TRACE(Facts(ListId(id)).control);
        ASSERT_EQ(reread[ListId(id)].RowCount(), lists[ListId(id)].RowCount());
        for (int r = 1; r <= lists[ListId(id)].RowCount(); ++r) {
            // Rows count from 1, while list ids count from 0.
            const TransactionRow& want = lists[ListId(id)].Row(r);
            const TransactionRow& got = reread[ListId(id)].Row(r);
            EXPECT_EQ(got.text, want.text);
            EXPECT_EQ(got.cells, want.cells);
            EXPECT_EQ(got.partyCode, want.partyCode);
            // amountCells holds cell numbers counted from 1 and alignments is indexed from 0, so
            // cell 4 would be alignments[3]. The check is against Right itself, not against the
            // saved row.
            for (int amount : Facts(ListId(id)).amountCells)
                EXPECT_EQ(got.alignments[amount - 1], Alignment::Right);
        }
    }
    // Empty lists give empty files, and read back as empty lists.
    ASSERT_FALSE(WriteWorkingLists(DeclarantPage(), CommunicationLists()));
    for (const QString& prefix : kPrefixes.mid(1)) EXPECT_EQ(ReadAll(WorkingFileName(prefix)), "");
    // Both objects still hold the first reading. Zero rows therefore show that reading replaces a
    // list instead of adding to it, and exclusions[1] going from 0 to -1 shows that a saved -1
    // overwrites an earlier choice.
    ReadWorkingLists(reopened, reread, 23);
    for (const TransactionList& list : reread.lists) EXPECT_EQ(list.RowCount(), 0);
    EXPECT_EQ(reopened.exclusions[1], -1);
}

TEST_F(CommunicationTest, WorkingFilesHoldOneValueALine) {
    DeclarantPage page = samples::LegalPerson();
    page.exclusions[0] = 0;
    page.exclusions[1] = 7;
    CommunicationLists lists;
    // The last cell holds a line break, which would shift every later value by a line. The
    // expected bytes have two blanks in its place, one for CR and one for LF, and the doubled "&&"
    // is kept as it is.
    samples::AddRow(lists, kResidentSales, "A && B", {"0123", "05/03/2011", "12", "3000", "500",
                                                      kPaymentModes[0], "", "", "€\r\nx"}, "00101");
    ASSERT_FALSE(WriteWorkingLists(page, lists));
    EXPECT_EQ(WorkingFileName("SPG"), data->path() + "SPG" + data->year() + "AB.dat");
    EXPECT_EQ(ReadAll(WorkingFileName("SPG")),
              "True\r\nFalse\r\n01234567890\r\n01234567890\r\nSociet\xE0 Alfa & Beta srl\r\nForl\xEC\r\n"
              "fc\r\nnon scritto\r\n\r\n\r\n\r\n\r\n0\r\n\r\n\r\n\r\n-1\r\n 0\r\n 7\r\n"
              "-1\r\n-1\r\n-1\r\n-1\r\n-1\r\n-1\r\n-1\r\n-1\r\n-1\r\n-1\r\n");
    EXPECT_EQ(ReadAll(WorkingFileName("SP1")),
              "00101\r\nA && B\r\n0123\r\n05/03/2011\r\n12\r\n3000\r\n500\r\n"
              "1 - Importo non frazionato\r\n\r\n\r\n\x80  x\r\n");
}

TEST_F(CommunicationTest, AListFileGivesItsWholeRowsOnly) {
    // A row of SP1 takes 11 lines: the party code, the text and 9 cells. So 22 lines give 2 rows,
    // 27 give 2 with 5 lines dropped, 17 give 1, and 10 give none.
    for (const auto& [lines, rows] : std::vector<std::pair<int, int>>{{22, 2}, {27, 2}, {17, 1}, {10, 0}}) {
        SCOPED_TRACE(lines);
        QByteArray bytes;
        for (int l = 0; l < lines; ++l) bytes += QByteArray::number(l) + "\r\n";
        WriteBytes(WorkingFileName("SPG"), "True\r\n");
        WriteBytes(WorkingFileName("SP1"), bytes);
        DeclarantPage page;
        // The lists start with rows in them, so the count of 0 for the 10-line file also shows
        // that the old rows are gone.
        CommunicationLists lists = samples::FullLists();
        ReadWorkingLists(page, lists, 23);
        ASSERT_EQ(lists[kResidentSales].RowCount(), rows);
        if (rows == 2) {
            // Each line holds its own index from 0. The second row starts at index 11 with its
            // party code, so its text is the line "12".
            EXPECT_EQ(lists[kResidentSales].Row(2).text, "12");
        }
        EXPECT_EQ(lists[kNonResidents].RowCount(), 0);  // a missing file empties its list
    }
}

TEST_F(CommunicationTest, UntrustedLinesLeaveTheirControlsAsTheyWere) {
    const DeclarantPage before = FullPage();
    const struct {
        int line;
        QString value;
    } cases[] = {
        {1, "Vero"},  {2, "1"},  {3, "ABCDEFGHIJKLMNOPQ"},  {4, "0123456789a"},  {4, "012345678901"},
        {7, "ABC"},   {10, "1/1/1970"},  {10, "oggi"},  {13, "2"},  {13, "M"},  {15, "12a"},
        {16, "05-03-2012"},  {17, "5"},  {18, "23"},  {29, " x"},  {29, "-2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The file is saved afresh for each case, so a single line is wrong at a time and the
        // others give back the values already in the page.
        ASSERT_FALSE(WriteWorkingLists(before, CommunicationLists()));
        // Splitting at '\n' leaves the '\r' at the end of each piece, so the replacement must
        // bring its own for the joined file to keep its CRLF line ends.
        QList<QByteArray> lines = ReadAll(WorkingFileName("SPG")).split('\n');
        lines[c.line - 1] = c.value.toLatin1() + "\r";
        WriteBytes(WorkingFileName("SPG"), lines.join('\n'));
        DeclarantPage page = before;
        CommunicationLists lists;
        ReadWorkingLists(page, lists, 23);
        EXPECT_EQ(page, before);
    }
    // A file cut short leaves the controls of the lines it lacks as they were.
    WriteBytes(WorkingFileName("SPG"), "False\r\nTrue\r\nXYZ\r\n");
    DeclarantPage page = samples::LegalPerson();
    CommunicationLists lists;
    ReadWorkingLists(page, lists, 23);
    EXPECT_TRUE(page.naturalPerson);
    EXPECT_FALSE(page.legalPerson);
    EXPECT_EQ(page.taxCode, "XYZ");
    EXPECT_EQ(page.vatNumber, samples::LegalPerson().vatNumber);
}

TEST_F(CommunicationTest, AFailedSaveKeepsThePreviousSevenFiles) {
    ASSERT_FALSE(WriteWorkingLists(samples::LegalPerson(), samples::FullLists()));
    std::vector<QByteArray> old;
    for (const QString& prefix : kPrefixes) old.push_back(ReadAll(WorkingFileName(prefix)));
    // Each file fails in turn. With SP6 the six before it had nothing in their way, yet they too
    // must keep their old bytes, so a save may not leave a mix of two sets.
    for (int failing = 0; failing < kPrefixes.size(); ++failing) {
        SCOPED_TRACE(kPrefixes[failing].toStdString());
        // A folder where the temporary goes: that file cannot be written.
        const QString blocker = WorkingFileName(kPrefixes[failing]) + ".tmp";
        ASSERT_TRUE(QDir().mkdir(blocker));
        const std::optional<QString> error = WriteWorkingLists(FullPage(), EdgeLists());
        // The folder goes before the checks, since the search for "*.tmp" below would list it too.
        // rmdir also fails if the save removed the folder or put something in it.
        ASSERT_TRUE(QDir().rmdir(blocker));
        ASSERT_TRUE(error);
        EXPECT_FALSE(error->isEmpty());
        for (int f = 0; f < kPrefixes.size(); ++f) EXPECT_EQ(ReadAll(WorkingFileName(kPrefixes[f])), old[f]);
        EXPECT_EQ(QDir(data->path()).entryList({"*.tmp"}), QStringList());
    }
}

// A pipe, a link to /dev/zero or a file of 1 GB planted at a working file's name: the read
// answers at once, within bounded memory, and names the file; that file's step is skipped (the
// page kept as it was, its list left empty) while the other files are read; nothing is written;
// once the thing is removed the saved set reads again.
TEST_F(CommunicationTest, AThingPlantedAtAWorkingFileIsRefusedAtOnceAndNamed) {
    using comm_test::Planted;
    const DeclarantPage saved = FullPage();
    const CommunicationLists savedLists = EdgeLists();
    const DeclarantPage shown = samples::LegalPerson();  // the page before the reading
    // The saved set as a reading gives it back.
    ASSERT_FALSE(WriteWorkingLists(saved, savedLists));
    // The reading starts from the same page as the refused ones below, so the results can be
    // compared whole.
    DeclarantPage readPage = shown;
    CommunicationLists readLists = samples::FullLists();
    ASSERT_EQ(ReadWorkingLists(readPage, readLists, 23), QStringList());
    // SPG and SP3 stand for the two outcomes: a refused page file leaves the page as shown, a
    // refused list file leaves its list empty.
    for (const char* prefix : {"SPG", "SP3"}) {
        for (const Planted planted : {Planted::Pipe, Planted::LinkToZero, Planted::GigabyteFile}) {
            const std::string what = std::string(comm_test::PlantedName(planted)) + " at " + prefix;
            SCOPED_TRACE(what);
            ASSERT_FALSE(WriteWorkingLists(saved, savedLists));
            const QString path = WorkingFileName(prefix);
            ASSERT_TRUE(QFile::remove(path));
            comm_test::PlantAt(path, planted);
            // QDir::System is needed for a pipe to be listed, since the default entries leave it
            // out on Unix.
            const QStringList folderBefore =
                QDir(data->path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden);
            EXPECT_TRUE(WorkingListsExist());

            DeclarantPage page = shown;
            CommunicationLists lists = samples::FullLists();
            QStringList refusals;
            // A peak does not fall again, so the difference bounds what the reading added, even if
            // the memory was released before it returned.
            const std::int64_t peakBefore = comm_test::PeakMemory();
            {
                // The inner block ends the watchdog with the reading, so the checks that follow
                // are not under it.
                const comm_test::Watchdog watchdog("reading " + what);
                refusals = ReadWorkingLists(page, lists, 23);
            }
            EXPECT_LT(comm_test::PeakMemory() - peakBefore, comm_test::kReadMemoryBound);
            const QString name = platform::ReadableName(path);
            const QString why =
                planted == Planted::Pipe ? name + " non è un file ordinario e non viene letto"
                : planted == Planted::LinkToZero
                    ? "Il file " + name +
                          " è un collegamento: il programma non legge attraverso un collegamento "
                          "nella cartella dei dati"
                    : "Il file " + name +
                          " è più grande di quanto il programma vi scriva e non viene letto";
            EXPECT_EQ(refusals, QStringList{why});
            // value(0) gives an empty string when there are no refusals, so the check fails
            // instead of reading out of range.
            EXPECT_TRUE(refusals.value(0).contains(QFileInfo(path).fileName()));
            if (QString(prefix) == "SPG") {
                EXPECT_EQ(page, shown);
                EXPECT_EQ(lists, readLists);
            } else {
                EXPECT_EQ(page, readPage);
                EXPECT_EQ(lists[kConsumerSales].RowCount(), 0);
                for (const ListId other : {kResidentSales, kNonResidentNotes})
                    EXPECT_EQ(lists[other], readLists[other]);
            }
            // The same names before and after show that the refused reading neither removed the
            // planted thing nor left a new file beside it.
            EXPECT_EQ(QDir(data->path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden),
                      folderBefore);

            // For the link this removes the link itself, not what it points to.
            ASSERT_TRUE(QFile::remove(path));
            ASSERT_FALSE(WriteWorkingLists(saved, savedLists));
            // Only the page is reset. The lists still hold the result of the refused reading, so
            // their equality shows that the good one replaced them.
            page = shown;
            EXPECT_EQ(ReadWorkingLists(page, lists, 23), QStringList());
            EXPECT_EQ(page, readPage);
            EXPECT_EQ(lists, readLists);
        }
    }
}

// A list file holds at most the rows a list can hold: up to them it is read, beyond them it is
// refused, named, and its list left empty.
TEST_F(CommunicationTest, AListFileHoldingMoreRowsThanAListHoldsIsRefused) {
    const int perRow = 18;  // XPLV6: a row's text and its 17 cells
    // The two sizes sit on either side of the limit: the last count accepted and the first one
    // refused.
    for (const int rows : {kMostListRows, kMostListRows + 1}) {
        SCOPED_TRACE(rows);
        QByteArray bytes;
        // The reserve is an upper estimate: a row needs 3 + 17 * 2 = 37 bytes and gets 54. The
        // cast comes first so that the product is computed in qsizetype, not in int.
        bytes.reserve(qsizetype(rows) * perRow * 3);
        for (int r = 0; r < rows; ++r) {
            bytes += "x\r\n";
            for (int cell = 1; cell < perRow; ++cell) bytes += "\r\n";
        }
        WriteBytes(WorkingFileName("SP4"), bytes);
        DeclarantPage page;
        CommunicationLists lists = samples::FullLists();
        const QStringList refusals = ReadWorkingLists(page, lists, 23);
        if (rows == kMostListRows) {
            // SP4 is the one file this test writes, so the empty result also shows that missing
            // files are not reported as refusals.
            EXPECT_EQ(refusals, QStringList());
            EXPECT_EQ(lists[kNonResidents].RowCount(), rows);
        } else {
            EXPECT_EQ(refusals, QStringList{"Il file " + platform::ReadableName(WorkingFileName("SP4")) +
                                            " è più grande di quanto il programma vi scriva e "
                                            "non viene letto"});
            EXPECT_EQ(lists[kNonResidents].RowCount(), 0);
        }
    }
}

}  // namespace
