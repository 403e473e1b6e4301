// A purchase invoice of VERDI SNC: the save another workstation makes in the tests of the backup
// (a batch over the year's counters, its purchases' register, its document lines, its supplier
// deadlines and its movements).
#pragma once

#include <gtest/gtest.h>

#include <QString>

#include "core/records/company_year_records.h"
#include "core/store/finds.h"
#include "documents/document_save.h"
#include "platform/currency.h"
#include "support/fixtures/counters.h"

namespace maintenance::test {

// In the session's company and year: the supplier and the account a purchase names, and the
// purchases' protocol counter at 0.
inline void AddPurchaseParties() {
    core::ChartEntryRecord entry;
    entry.description = "VERDI SNC";
    entry.entryType = "f";
    EXPECT_EQ(core::store::Add("00103", entry), 0);
    entry.description = "Merci c/acquisti";
    entry.entryType = "cc";
    EXPECT_EQ(core::store::Add("00201", entry), 0);
    SetCounter("prot1", 0);
}

// Purchase number n of VERDI SNC in March 2024: protocol n, one row of 100,00 at 22.
inline documents::DocumentData Purchase(int n) {
    documents::DocumentData document;
    document.kind = documents::DocumentKind::PurchaseInvoice;
    document.registrationDate = "15/03/2024";
    document.protocol = QString::number(n);
    document.documentNumber = QString("FT %1").arg(n);
    document.documentDate = "10/03/2024";
    document.party = "VERDI SNC";
    document.total = platform::Currency::FromCents(12200);
    documents::DocumentRow row;
    row.accountText = "Merci c/acquisti";
    row.taxable = platform::Currency::FromCents(10000);
    row.taxableText = "100,00";
    row.vatCode = "22";
    row.vat = platform::Currency::FromCents(2200);
    row.vatText = "22,00";
    document.rows = {row};
    return document;
}

}  // namespace maintenance::test
