#include "party_prints_fixture.h"

#include "core/archive_access.h"
#include "core/archives.h"
#include "core/runtime.h"
#include "core/session.h"
#include "core/store/archive_list.h"
#include "core/windows/print_preview_window.h"
#include "core/windows/window_runtime.h"
#include "platform/printers.h"
#include "support/fixtures/damaged_archive.h"
#include "support/fixtures/session_records.h"

void PartyPrintsTest::SetUp() {
    data = std::make_unique<DataDirFixture>();
    data->OpenSession(QStringLiteral("AB"));
    ChangeCompanyInUse(
        [&](core::CompanyRecord& c) { c.companyName = QStringLiteral("ROSSI SRL"); });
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
    entry.vatNumber = party.vatNumber;
    entry.taxCode = party.taxCode;
    entry.paymentTerm = party.paymentTerm;
    ASSERT_EQ(core::WriteRecord(core::store::Handle(core::store::Archive::Chart), party.id, entry,
                                core::kWriteAdd),
              0)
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
    ASSERT_EQ(core::ReadRecord(core::store::Handle(core::store::Archive::Chart), 0, core::kReadFind,
                               id, entry),
              0);
    entry.notes = QString(20000, QLatin1Char('n'));
    ASSERT_EQ(core::WriteRecord(core::store::Handle(core::store::Archive::Chart), id, entry,
                                core::kWriteStore),
              0);
    testsupport::DamageOverflowPages(core::YearArchiveName("pc") + ".ISD");
}

void PartyPrintsTest::DamageDeadline(const QString& id) {
    std::int32_t handle = 0;
    ASSERT_EQ(core::OpenArchive(core::YearArchiveName("sd"), handle), 0);
    core::CustomerDeadlineRecord deadline;
    ASSERT_EQ(core::ReadRecord(handle, 0, core::kReadFind, id, deadline), 0);
    deadline.reserved10 = QString(20000, QLatin1Char('n'));
    ASSERT_EQ(core::WriteRecord(handle, id, deadline, core::kWriteStore), 0);
    core::CloseArchive(handle);
    testsupport::DamageOverflowPages(core::YearArchiveName("sd") + ".ISD");
}

QStringList Texts(const platform::PrintDocument& document, int page) {
    if (page >= document.PageCount()) return {};
    return document.pages[static_cast<std::size_t>(page)].Texts();
}
