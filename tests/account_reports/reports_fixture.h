// A freshly installed data directory with company "AB", named "ROSSI SRL", open for 2024
// (today 15/04/2024), and the chart and register rows the account reports are tried on:
//
//   masters   00060 "Vendite & servizi" (r), 00061 "Acquisti" (c), 00062 "Varie" (no nature)
//   accounts  00070 "Merci c/vendite" (master 00060), 00071 "Merci c/acquisti" (00061)
//   parties   00080 supplier "Rossi & C. srl", 00081 customer "Bianchi spa"
//   "iv"  on 00070 for 00081: 1000 registered 10/01, a credit note of -200 on 15/02
//   "ic"  an amount outside VAT of 20 on 20/01 (00070); "Rimborso spese" 375,50 on 10/03 (00071)
//   "ia"  on 00071 from 00080: protocol 00007 "FA/123" of 05/03 registered 10/03, 1000 (VAT
//         220); 00008 "NC/4" of 08/03 on 10/03, -200; 00009 "FA/130" of 28/03 on 01/04, 500;
//         and a row of 999 on 10/03 without an account
//
// Beeps are counted, messages recorded and answered, and a print with the preview hands its
// pages to `pages` (the preview then closes).
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "core/records/vat_row_records.h"
#include "support/fixtures/chart_entries.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "support/fixtures/register_rows.h"
#include "support/qt_printers.h"

namespace account_reports {

class ReportsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void AddPurchase(const QString& accountId, const QString& protocol, const QString& number,
                     const QString& documentDate, const QString& registrationDate, double taxable,
                     const QString& supplierId = {}, double outside = 0,
                     const QString& description = {});
    void AddSale(const QString& accountId, const QString& number, const QString& registrationDate,
                 double taxable, const QString& customerId = {});
    // The sales row AddSale writes.
    static core::SalesVatRowRecord SaleRow(const QString& accountId, const QString& number,
                                           const QString& registrationDate, double taxable,
                                           const QString& customerId = {});
    void AddReceipt(const QString& accountId, const QString& dateKey, double taxable,
                    double outside, const QString& description = {});

    // The heading of the account reports' pages.
    static QStringList Heading(const QString& title, const QString& columns);
    // The pages of the last previewed document.
    std::vector<QStringList> pages;
    int previews = 0;

private:
    // Sets the clock before the data directory is made: its year is the clock's.
    struct AprilClock {
        AprilClock();
        ~AprilClock();
    } clock_;

protected:
    std::unique_ptr<DataDirFixture> data;
    std::unique_ptr<MessageRecorder> messages;
    RegisterRows rows;
    int beeps = 0;
};

// Sends the key presses of `text` to the widget, one character at a time.
void Type(QWidget* field, const QString& text);
void Press(QWidget* widget, int key, const QString& text = {});
// Moves the focus from one control of a shown window to another as Tab would; the window
// becomes the active one.
void TabFrom(QWidget* from, QWidget* to);

}  // namespace account_reports
