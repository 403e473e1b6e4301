// The VAT archives of company "AB", 2026, with the codes, a customer and a supplier that the
// register tests use, 65 lines per page and a fake printer that keeps what it prints.
#pragma once

#include <QStringList>
#include <functional>
#include <vector>

#include "core/records/vat_row_records.h"
#include "platform/print_document.h"
#include "support/fixtures/print_capture.h"
#include "support/qt_printers.h"
#include "vat_codes/vat_archives.h"
#include "vat_registers/register_print_options.h"

namespace vat_registers {

class RegisterTest : public vat_codes::VatArchives {
protected:
    void SetUp() override;

    // A sales row of March 2026 registered on the given day: invoice `number` ("00045"),
    // customer "00101".
    static core::SalesVatRowRecord Sale(const QString& number, int day, const QString& code,
                                        double taxable, double vat);
    // A purchase row of March 2026 registered on the given day: protocol `protocol` ("00012"),
    // supplier "00201".
    static core::PurchaseVatRowRecord Purchase(const QString& protocol, int day,
                                               const QString& code, double taxable, double vat);
    // A receipts row of March 2026 of the given day.
    static core::ReceiptsVatRowRecord Receipt(int day, const QString& description,
                                              const QString& code, double taxable, double vat,
                                              double outside = 0);

    // The heading block of a page with `tail` after its second rule.
    QStringList Heading(const QString& title, const QStringList& tail, int skipLines = 0,
                        const QString& companyLine = QString()) const;

    // Options for March, preview on, from document number 1.
    static RegisterPrintOptions March();

    PrintCapture capture_{messages};  // the fake printer and the previews
    std::vector<platform::PrintDocument>& printed = capture_.printed;
    bool& printerWorks = capture_.printerWorks;
    std::function<void(core::ANTEP&)>& onPreview = capture_.onPreview;
};

// `count` characters of the rule.
QString Macrons(int count);
QString Blanks(int count);

}  // namespace vat_registers
