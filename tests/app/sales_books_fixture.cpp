/*
 * Seeds the open company with the least a sales report needs: two chart accounts and one customer,
 * stored under the code that the deadlines added later refer to. Tests then add their own
 * deadlines and read back the captured print as text.
 */
#include "sales_books_fixture.h"

#include "core/records/company_year_records.h"
#include "core/records/deadline_records.h"
#include "core/runtime.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "support/fixtures/chart_entries.h"

void SalesBooksTest::SetUp() {
    data.OpenSession(QStringLiteral("AB"));
    core::runtime::SetBeepHandler([] {});
    AddChartEntry("00050", "Vendite", "m", "00050", "r");
    AddChartEntry("00052", "Ricavi vendite", "cc", "00050", "r");
    const core::store::OpenArchives open({core::store::Archive::Chart});
    core::ChartEntryRecord customer;
    customer.description = QStringLiteral("ROSSI SRL");
    customer.entryType = QStringLiteral("c");
    customer.vatNumber = QStringLiteral("01234567890");
    // A fatal failure here keeps the test body from running.
    ASSERT_EQ(core::store::Add(QStringLiteral("00101"), customer), 0);
}

void SalesBooksTest::TearDown() { core::runtime::SetBeepHandler({}); }

void SalesBooksTest::AddCustomerDeadline(const QString& id, double amount,
                                         const QString& documentDateKey, const QString& dueKey) {
    const core::store::OpenArchives open({core::store::Archive::CustomerDeadlines});
    core::CustomerDeadlineRecord deadline;
    // Id "00000001" gives number "001"; ids that share their last three characters share the
    // number.
    deadline.documentNumber = id.right(3);
    deadline.documentDate = documentDateKey;
    deadline.partyCode = QStringLiteral("00101");
    deadline.amount = amount;
    deadline.dueDate = dueKey;
    // Built from the two fields set above, so it must follow them: "00101" and "20260320" give
    // "0010120260320".
    deadline.partyDueKey = deadline.partyCode + deadline.dueDate;
    deadline.kind = QStringLiteral("rd");
    ASSERT_EQ(core::store::Add(id, deadline), 0);
}

QStringList SalesBooksTest::PrintedLines() const {
    QStringList lines;
    // Flattened in print order, without page or document boundaries.
    for (const platform::PrintDocument& document : print.printed)
        for (const platform::PrintPage& page : document.pages) lines += page.Texts();
    return lines;
}
