/*
 * Gives a test of the party prints a world of its own and catches what the prints send out. SetUp
 * opens the data and then installs hooks that write into the fixture's members: previews, printed
 * documents, messages and beeps. The helpers store records directly, with no window involved, and
 * the damaging ones spoil a record already stored. TearDown takes the hooks off again, since they
 * are global and point into the fixture.
 */
#include "party_prints_fixture.h"

#include "core/records/company_record.h"
#include "core/records/company_year_records.h"
#include "core/records/deadline_records.h"
#include "core/runtime.h"
#include "core/session.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/windows/print_preview_window.h"
#include "core/windows/window_runtime.h"
#include "platform/printers.h"
#include "support/fixtures/damaged_archive.h"
#include "support/fixtures/own_handle.h"
#include "support/fixtures/record_reads.h"
#include "support/fixtures/session_records.h"

void PartyPrintsTest::SetUp() {
    data = std::make_unique<DataDirFixture>();
    data->OpenSession(QStringLiteral("AB"));
    // Needs the session opened just above; the name is the one the list prints in its heading.
    ChangeCompanyInUse(
        [&](core::CompanyRecord& c) { c.companyName = QStringLiteral("ROSSI SRL"); });
    messages = std::make_unique<MessageRecorder>();
    messages->otherDialogs = [this](QDialog& dialog) {
        // Dialogs other than the preview fall through the cast and leave nothing behind.
        if (auto* preview = dynamic_cast<core::ANTEP*>(&dialog))
            previewed.push_back(preview->VSPrinter->Document());
    };
    core::runtime::SetBeepHandler([this] { ++beeps; });
    // The date printed in the headings comes from here, as 05/03/2024.
    core::runtime::SetClock([] { return QDateTime(QDate(2024, 3, 5), QTime(10, 0)); });
    platform::SetPrintTarget([this](const platform::PrintDocument& document, const QString&) {
        printed.push_back(document);
        return true;
    });
    core::gLinesPerPage = 65;
}

// The print target and the beep handler hold `this`, so they go before the fixture does; the data
// directory goes last.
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
    // Types other than "f" count as customers. The full code joins the two parts: customer "00012"
    // becomes "0000100012".
    entry.masterNumber = party.type == "f" ? "00002" : "00001";
    entry.fullCode = entry.masterNumber + party.id;
    entry.phone = party.phone;
    entry.mobile = party.mobile;
    entry.fax = party.fax;
    entry.vatNumber = party.vatNumber;
    entry.taxCode = party.taxCode;
    entry.paymentTerm = party.paymentTerm;
    // A failed ASSERT leaves this helper only; the test is marked as failed but runs on.
    ASSERT_EQ(core::store::Add(party.id, entry), 0) << party.name.toStdString();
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
    // Party and due date in one key, such as "0001220240215", sort a party's deadlines by due
    // date.
    deadline.partyDueKey = partyId + dueDate;
    deadline.kind = "rd";
    OwnHandle handle(core::YearArchiveName("sd"));
    ASSERT_EQ(handle.status(), 0);
    ASSERT_EQ(core::store::Add(id, deadline, handle), 0);
    handle.Close(0);
}

void PartyPrintsTest::DamageChartEntry(const QString& id) {
    // The entry gets notes long enough to need overflow pages of their own.
    core::ChartEntryRecord entry;
    ASSERT_EQ(ReadById(id, entry), 0);
    // Short entries need no such pages, so they stay readable after the damage.
    entry.notes = QString(20000, QLatin1Char('n'));
    ASSERT_EQ(core::store::Store(id, entry), 0);
    testsupport::DamageOverflowPages(core::YearArchiveName("pc") + ".ISD");
}

void PartyPrintsTest::DamageDeadline(const QString& id) {
    OwnHandle handle(core::YearArchiveName("sd"));
    ASSERT_EQ(handle.status(), 0);
    core::CustomerDeadlineRecord deadline;
    ASSERT_EQ(ReadById(id, deadline, handle), 0);
    deadline.reserved10 = QString(20000, QLatin1Char('n'));
    ASSERT_EQ(core::store::Store(id, deadline, handle), 0);
    // Closed first, so that the damage is done to the file with the record already in it.
    handle.Close(0);
    testsupport::DamageOverflowPages(core::YearArchiveName("sd") + ".ISD");
}

QStringList Texts(const platform::PrintDocument& document, int page) {
    // Pages count from 0; one past the end gives an empty list rather than a read outside the
    // vector.
    if (page >= document.PageCount()) return {};
    return document.pages[static_cast<std::size_t>(page)].Texts();
}
