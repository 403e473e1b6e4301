// The VAT archives of company "AB", 2026, with the codes the settlement tests use, the
// minimum payable debit of 25.82 and a fake printer that keeps what it prints.
#pragma once

#include <vector>

#include "platform/print_document.h"
#include "support/fixtures/print_capture.h"
#include "support/qt_printers.h"
#include "vat_codes/vat_archives.h"
#include "vat_settlement/settlement_inputs.h"

namespace vat_settlement {

class SettlementTest : public vat_codes::VatArchives {
protected:
    void SetUp() override;

    // Register lines of a month ("01".."12") with a VAT code.
    void Purchase(const QString& month, const QString& code, double taxable, double vat);
    void Sale(const QString& month, const QString& code, double taxable, double vat);
    void Receipt(const QString& month, const QString& code, double taxable, double vat);

    static SettlementInputs Monthly(int month);
    static SettlementInputs Quarterly(int quarter);

    PrintCapture capture_{messages};  // the fake printer and the previews
    std::vector<platform::PrintDocument>& printed = capture_.printed;
};

// The 19-character summary label followed by the amount right-aligned in 15.
QString SummaryLine(const QString& label, const QString& amount);

}  // namespace vat_settlement
