#include "party_prints_fixture.h"

#include <sqlite3.h>

#include <QFile>

#include "core/antep.h"
#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"
#include "core/session.h"
#include "core/runtime.h"
#include "platform/printers.h"

void PartyPrintsTest::SetUp() {
    data = std::make_unique<DataDirFixture>();
    data->OpenSession(QStringLiteral("AB"));
    core::gCompanyReadBuffer.companyName = QStringLiteral("ROSSI SRL");
    messages = std::make_unique<MessageRecorder>();
    messages->otherDialogs = [this](QDialog& dialog) {
        if (auto* preview = dynamic_cast<core::ANTEP*>(&dialog))
            previewed.push_back(preview->VSPrinter->Document());
    };
    core::runtime::SetBeepHandler([this] { ++beeps; });
    core::runtime::SetClock([] { return QDateTime(QDate(2024, 3, 5), QTime(10, 0)); });
    platform::SetPrintTarget([this](const platform::PrintDocument& document, const QString&) {
        printed.push_back(document);
        return true;
    });
    core::gLinesPerPage = 65;
}

void PartyPrintsTest::TearDown() {
    platform::SetPrintTarget({});
    core::UnloadAntep();
    core::runtime::SetClock({});
    core::runtime::SetBeepHandler({});
    messages.reset();
    data.reset();
}

void PartyPrintsTest::AddParty(const Party& party) {
    core::ChartEntryRecord entry;
    entry.description = party.name;
    entry.description2 = party.name2;
    entry.address = party.address;
    entry.town = party.town;
    entry.province = party.province;
    entry.postCode = party.postCode;
    entry.entryType = party.type;
    entry.masterNumber = party.type == "f" ? "00002" : "00001";
    entry.fullCode = entry.masterNumber + party.id;
    entry.phone = party.phone;
    entry.mobile = party.mobile;
    entry.fax = party.fax;
    ASSERT_EQ(core::WriteRecord(core::gChartFile, party.id, entry, core::kWriteAdd), 0)
        << party.name.toStdString();
}

void PartyPrintsTest::AddDeadline(const QString& id, const QString& partyId,
                                  const QString& number, const QString& documentDate,
                                  double amount, const QString& dueDate,
                                  const QString& paymentDate) {
    core::CustomerDeadlineRecord deadline;
    deadline.documentNumber = number;
    deadline.documentDate = documentDate;
    deadline.partyCode = partyId;
    deadline.amount = amount;
    deadline.dueDate = dueDate;
    deadline.paymentDate = paymentDate;
    deadline.partyDueKey = partyId + dueDate;
    deadline.kind = "rd";
    std::int32_t handle = 0;
    ASSERT_EQ(core::OpenArchive(core::YearArchiveName("sd"), handle), 0);
    ASSERT_EQ(core::WriteRecord(handle, id, deadline, core::kWriteAdd), 0);
    core::CloseArchive(handle);
}

void PartyPrintsTest::DamageChartEntry(const QString& id) {
    // The entry gets notes long enough to need overflow pages of their own.
    core::ChartEntryRecord entry;
    ASSERT_EQ(core::ReadRecord(core::gChartFile, 0, core::kReadFind, id, entry), 0);
    entry.notes = QString(20000, QLatin1Char('n'));
    ASSERT_EQ(core::WriteRecord(core::gChartFile, id, entry, core::kWriteStore), 0);
    DamageOverflowPages(core::YearArchiveName("pc"));
}

void PartyPrintsTest::DamageDeadline(const QString& id) {
    std::int32_t handle = 0;
    ASSERT_EQ(core::OpenArchive(core::YearArchiveName("sd"), handle), 0);
    core::CustomerDeadlineRecord deadline;
    ASSERT_EQ(core::ReadRecord(handle, 0, core::kReadFind, id, deadline), 0);
    deadline.reserved10 = QString(20000, QLatin1Char('n'));
    ASSERT_EQ(core::WriteRecord(handle, id, deadline, core::kWriteStore), 0);
    core::CloseArchive(handle);
    DamageOverflowPages(core::YearArchiveName("sd"));
}

void PartyPrintsTest::DamageOverflowPages(const QString& archive) {
    // The first overflow page of each long record then points past the end of the file.
    const QString file = archive + ".ISD";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT pageno, (SELECT page_size FROM pragma_page_size) "
                                 "FROM dbstat WHERE name='records' AND pagetype='overflow'",
                                 -1, &stmt, nullptr),
              SQLITE_OK);
    std::vector<qint64> offsets;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        offsets.push_back((sqlite3_column_int64(stmt, 0) - 1) * sqlite3_column_int64(stmt, 1));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    ASSERT_GT(offsets.size(), 1u);
    QFile isd(file);
    ASSERT_TRUE(isd.open(QIODevice::ReadWrite));
    // Every overflow page points to a page past the end of the file...
    for (qint64 offset : offsets) {
        ASSERT_TRUE(isd.seek(offset));
        ASSERT_EQ(isd.write("\x7f\x00\x00\x00", 4), 4);
    }
    // ...and the file's change counter moves on, so that open connections drop their cache.
    ASSERT_TRUE(isd.seek(24));
    QByteArray counter = isd.read(4);
    counter[3] = static_cast<char>(counter[3] + 1);
    ASSERT_TRUE(isd.seek(24));
    ASSERT_EQ(isd.write(counter), 4);
}

QStringList Texts(const platform::PrintDocument& document, int page) {
    if (page >= document.PageCount()) return {};
    return document.pages[static_cast<std::size_t>(page)].Texts();
}
