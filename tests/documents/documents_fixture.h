// A fresh data directory with company "AB" open, a small chart (the supplier "BIANCHI SPA" on
// two instalments at 30 days, end of month; the customer "ROSSI SRL"; three accounts), the
// counters of the registration examples, and readers of what a save left in the archives.
#pragma once

#include <QString>
#include <gtest/gtest.h>
#include <map>
#include <memory>

#include "core/records/deadline_records.h"
#include "core/records/vat_row_records.h"
#include "documents/document_data.h"
#include "support/fixtures/counters.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"

namespace documents {

class DocumentsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void AddEntry(const QString& id, const QString& description, const QString& type,
                  const QString& paymentTerm = {});

    // Every record of an archive of the open year, by id.
    std::map<QString, core::PurchaseVatRowRecord> PurchaseLines();
    std::map<QString, core::SalesVatRowRecord> SalesLines();
    std::map<QString, core::DocumentLineRecord> DocumentLines();
    std::map<QString, core::SupplierDeadlineRecord> SupplierDeadlines();
    std::map<QString, core::CustomerDeadlineRecord> CustomerDeadlines();

    // "dd/mm/" + the open year.
    QString Date(const QString& dayMonth) const;

    // The purchase invoice of the examples: protocol 12, "FT 881", rows 100,00 at 22 and
    // 10,05 at 10 (total 133,06), registered on 15/03 of the open year.
    DocumentData PurchaseInvoice() const;
    static DocumentRow Row(const QString& account, double taxable, const QString& code,
                           double vat);
    // A document of `kind` for the party of its side: the purchase invoice above, or the sales
    // document number 7 of ROSSI SRL, one row of 100,00 at 22 (total 122,00), with the account
    // "Ricavi vendite" where the member has an account column.
    DocumentData DocumentOf(DocumentKind kind) const;

    // Nothing of a document on disk and every counter as the fixture set it.
    void ExpectNothingWritten();

    std::unique_ptr<DataDirFixture> data;
    std::unique_ptr<MessageRecorder> messages;
    int beeps = 0;
};

}  // namespace documents
