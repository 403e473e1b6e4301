/*
 * Prepares a temporary session and fills it with the parties and VAT rows the communication tests
 * read. SetUp must run first, because the adding methods write to the archives of the session it
 * opens. Sales and purchases go through one helper into separate archives but draw their keys from
 * the same counter, nextRow_.
 */
#include "comm_fixture.h"

#include "core/records/company_year_records.h"
#include "core/records/vat_row_records.h"
#include "core/session.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/windows/window_runtime.h"
#include "support/fixtures/own_handle.h"

void CommunicationTest::SetUp() {
    data = std::make_unique<DataDirFixture>();
    data->OpenSession(QStringLiteral("AB"));
    messages = std::make_unique<MessageRecorder>();
    // The handler captures this fixture, so TearDown replaces it before the fixture goes away.
    core::runtime::SetBeepHandler([this] { ++beeps; });
}

void CommunicationTest::TearDown() {
    core::runtime::SetBeepHandler({});
    // Released in the reverse order of SetUp, the recorder before the data.
    messages.reset();
    data.reset();
}

void CommunicationTest::AddParty(const QString& id, const QString& name, const QString& type,
                                 const QString& vatNumber, const QString& taxCode) {
    core::ChartEntryRecord entry;
    entry.description = name;
    entry.entryType = type;
    entry.vatNumber = vatNumber;
    entry.taxCode = taxCode;
    // Type "c" goes under master 00001 and any other type under 00002. The full code is the master
    // followed by the id.
    entry.masterNumber = type == QLatin1String("c") ? QStringLiteral("00001") : QStringLiteral("00002");
    entry.fullCode = entry.masterNumber + id;
    ASSERT_EQ(core::store::Add(id, entry), 0);
}

namespace {
template <class R>
void AddRow(const QString& suffix, const QString& id, const R& row) {
    OwnHandle handle(core::YearArchiveName(suffix));
    ASSERT_EQ(handle.status(), 0);
    // EXPECT rather than ASSERT, so that a failed add still reaches the Close below.
    EXPECT_EQ(core::store::Add(id, row, handle), 0);
    handle.Close(0);
}
// Pads with zeros to five digits: 7 becomes "00007". A longer number is left whole.
QString Five(int n) { return QString::number(n).rightJustified(5, '0'); }
}  // namespace

void CommunicationTest::AddSale(int document, const QString& party, double taxable,
                                const QString& vatCode, double vat, const QString& date) {
    core::SalesVatRowRecord row;
    row.documentNumber = Five(document);
    row.customerId = party;
    row.taxableAmount = taxable;
    row.vatCode = vatCode;
    row.vatAmount = vat;
    row.registrationDate = date;
    AddRow(QStringLiteral("iv"), QStringLiteral(" %1").arg(nextRow_++), row);
}

void CommunicationTest::AddPurchase(int protocol, const QString& invoice, const QString& party,
                                    double taxable, const QString& vatCode, double vat,
                                    const QString& date) {
    AddPurchase(Five(protocol), invoice, party, taxable, vatCode, vat, date);
}

// Stores the protocol text as given, so a test can use one that is not a padded number; the
// overload above pads its number and ends here.
void CommunicationTest::AddPurchase(const QString& protocol, const QString& invoice,
                                    const QString& party, double taxable, const QString& vatCode,
                                    double vat, const QString& date) {
    core::PurchaseVatRowRecord row;
    row.protocol = protocol;
    row.documentNumber = invoice;
    row.supplierId = party;
    row.taxableAmount = taxable;
    row.vatCode = vatCode;
    row.vatAmount = vat;
    row.registrationDate = date;
    AddRow(QStringLiteral("ia"), QStringLiteral(" %1").arg(nextRow_++), row);
}
