// One month of a company's books through the program's own operations: a purchase invoice, a
// sales invoice and a day's receipts registered as their windows register them, then the
// three VAT registers, the amounts by account and the settlement of that month read back
// from what was written: every report's figures agree with the documents and each other.
#include <gtest/gtest.h>

#include <QStringList>

#include "account_reports/registered_amounts.h"
#include "core/records/company_year_records.h"
#include "core/records/parameters_record.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/windows/window_runtime.h"
#include "documents/document_data.h"
#include "documents/document_save.h"
#include "platform/amounts.h"
#include "receipts_payments/receipts_operations.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "support/fixtures/session_records.h"
#include "vat_registers/purchase_register.h"
#include "vat_registers/receipts_register.h"
#include "vat_registers/sales_register.h"
#include "vat_settlement/settlement_computation.h"

namespace {

using platform::Currency;

// Registers a purchase, a sale and a day's receipts in March, then reads them back through the VAT
// registers, the amounts by account and the VAT settlement. The fixture opens the session and
// stores the chart entries that the documents name by description. Row fills a document row,
// giving its amounts both as Currency and as formatted text. The registrations must come first and
// succeed, because the figures checked afterwards are read from what they stored.
documents::DocumentRow Row(const QString& account, double taxable, const QString& code,
                           double vat) {
    documents::DocumentRow row;
    row.accountText = account;
    row.taxable = Currency::FromDouble(taxable);
    row.taxableText = platform::FormatAmountOrEmpty(taxable);
    row.vatCode = code;
    row.vat = Currency::FromDouble(vat);
    row.vatText = platform::FormatAmountOrEmpty(vat);
    return row;
}

// Joins the pages into one list, so a line is found whichever page it falls on.
QStringList AllLines(const vat_registers::RegisterPrintModel& model) {
    QStringList lines;
    for (const platform::TextPage& page : model.pages) lines += page.Texts();
    return lines;
}

class BooksFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.OpenSession(QStringLiteral("AB"));
        // The handler is set through a free function and outlasts this fixture, so TearDown puts
        // an empty one back.
        core::runtime::SetBeepHandler([] {});
        ChangeSessionParameters([&](core::ParametersRecord& p) {
            p.autoComplete = 0;
            p.imageCaptureMode = 0;
        });
        // The documents refer to these entries by description, while the amounts by account are
        // asked for by number, such as 00201 for "Merci c/acquisti".
        AddEntry("00101", "BIANCHI SPA", "f");
        AddEntry("00102", "ROSSI SRL", "c");
        AddEntry("00201", "Merci c/acquisti", "cc");
        AddEntry("00203", "Ricavi vendite", "cc");
    }
    void TearDown() override { core::runtime::SetBeepHandler({}); }

    void AddEntry(const char* id, const char* description, const char* type) {
        core::ChartEntryRecord entry;
        entry.description = QString::fromUtf8(description);
        entry.entryType = QString::fromLatin1(type);
        // A failed assertion leaves only this helper; SetUp goes on with the next entry.
        ASSERT_EQ(core::store::Add(QString::fromLatin1(id), entry), 0);
    }
    // Takes the year from the data directory, so the documents fall in the year in use whenever
    // the test runs.
    QString Date(const char* dayMonth) const {
        return QString::fromLatin1(dayMonth) + "/" + data.year();
    }

    // Declared before the recorder, so it is destroyed after it.
    DataDirFixture data;
    MessageRecorder messages;
};

TEST_F(BooksFlowTest, AMonthRegisteredAgreesInTheRegistersAndTheSettlement) {
    documents::DocumentData purchase;
    purchase.kind = documents::DocumentKind::PurchaseInvoice;
    purchase.registrationDate = Date("15/03");
    purchase.protocol = QStringLiteral("1");
    purchase.documentNumber = QStringLiteral("FT 881");
    purchase.documentDate = Date("10/03");
    purchase.party = QStringLiteral("BIANCHI SPA");
    // Two rates on one account: 22% of 100,00 is 22,00, and 10% of 10,05 is 1,005, entered as
    // 1,01. The registers should list the rates apart, and the account summary should add the rows
    // together.
    purchase.rows = {Row("Merci c/acquisti", 100, "22", 22),
                     Row("Merci c/acquisti", 10.05, "10", 1.01)};
    // The total is set by hand and has to match the rows: 100,00 + 22,00 + 10,05 + 1,01 = 133,06.
    purchase.total = Currency::FromCents(13306);
    ASSERT_EQ(documents::RegisterDocument(purchase).outcome, documents::SaveOutcome::Saved);

    documents::DocumentData sale;
    sale.kind = documents::DocumentKind::SalesInvoice;
    sale.registrationDate = Date("20/03");
    sale.documentNumber = QStringLiteral("1");
    sale.documentDate = Date("20/03");
    sale.party = QStringLiteral("ROSSI SRL");
    // 22% of 1234,56 is 271,6032, entered as 271,60, which brings the total to 1506,16.
    sale.rows = {Row("Ricavi vendite", 1234.56, "22", 271.60)};
    sale.total = Currency::FromCents(150616);
    ASSERT_EQ(documents::RegisterDocument(sale).outcome, documents::SaveOutcome::Saved);

    receipts_payments::ReceiptsData day;
    day.date = Date("25/03");
    day.description = QStringLiteral("Incassi del giorno");
    // The row is filled by position, so the order of the values matters. Each amount stands as a
    // number and again as text with a decimal comma, and the two must agree.
    day.rows = {{"", "", 50, "50,00", "22", 11, "11,00"}};
    ASSERT_EQ(receipts_payments::RegisterReceipts(day).result,
              receipts_payments::SaveResult::Saved);
    EXPECT_TRUE(messages.shown.empty());

    vat_registers::RegisterPrintOptions march;
    // The settlement further down uses the same month; the two must change together for the totals
    // to stay comparable.
    march.month = 3;
    const QString year = data.year();
    // The three models are built while this array is initialised, so the registrations have to be
    // finished by here.
    const struct {
        vat_registers::RegisterPrintModel model;
        QStringList lines;  // each stands whole on some page
    } registers[] = {
        {vat_registers::BuildPurchaseRegister(march),
         {"      BIANCHI SPA                       100,00  22       22,00    122,00 Aliquota "
          "ordina          ",
          "                                         10,05  10        1,01     11,06 Aliquota "
          "ridott          ",
          "22                       100,00         22,00",
          "10                        10,05          1,01",
          "                         110,05         23,01"}},
        {vat_registers::BuildSalesRegister(march),
         {"00001 20/03/" + year + "      1 20/03/" + year,
          "      ROSSI SRL                        1234,56   22    271,60   1506,16 Aliquota ordina "
          "         ",
          "22                     1.234,56        271,60"}},
        {vat_registers::BuildReceiptsRegister(march),
         {"25/03  Incassi del giorno                50,00  22      11,00     61,00  Aliquota "
          "ordina          ",
          "22                        50,00         11,00         61,00"}},
    };
    for (const auto& r : registers) {
        EXPECT_TRUE(r.model.registerRead);
        const QStringList printed = AllLines(r.model);
        // Whole lines are compared, including the padding and trailing spaces, so a shifted column
        // fails as well as a wrong figure.
        for (const QString& line : r.lines)
            EXPECT_TRUE(printed.contains(line)) << line.toStdString();
    }

    // The account summaries take the same rows: the receipts row carries no account.
    const account_reports::RegisteredAmounts amounts = account_reports::SumRegisteredAmounts({});
    // Taxable amounts without VAT: 100,00 + 10,05 = 110,05.
    EXPECT_EQ(amounts.OfAccount("00201"), Currency::FromCents(11005));
    // The sale alone; the 50,00 of the receipts must not be added in.
    EXPECT_EQ(amounts.OfAccount("00203"), Currency::FromCents(123456));

    vat_settlement::SettlementInputs inputs;
    inputs.period.month = 3;
    const vat_settlement::SettlementResult result =
        vat_settlement::ComputeVatSettlement(inputs, vat_settlement::SettlementMode::Periodic);
    EXPECT_FALSE(result.archiveError);
    // 22,00 + 1,01, the same 23,01 that closes the purchase register.
    EXPECT_EQ(result.purchaseVatTotal, Currency::FromCents(2301));
    EXPECT_EQ(result.salesVatTotal, Currency::FromCents(27160));
    EXPECT_EQ(result.receiptsVatTotal, Currency::FromCents(1100));
    // Purchase VAT counts in favour, sales and receipts VAT against: 23,01 - 271,60 - 11,00 =
    // -259,59, so a negative balance means VAT to pay.
    EXPECT_EQ(result.periodBalance, Currency::FromCents(2301 - 27160 - 1100));
    // The recorder is not emptied after the first check, so this covers the registrations, the
    // reports and the settlement together.
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
