// What a register print reads, and at which moment: its code table and its lines with their
// names in one snapshot, each archive in one read transaction whatever the number of lines
// (on a shared folder each transaction is a round trip).
#include "isam/sync_count.h"
#include "register_fixture.h"
#include "vat_registers/purchase_register.h"
#include "vat_registers/receipts_register.h"
#include "vat_registers/sales_register.h"

namespace vat_registers {
namespace {

class RegisterReadTest : public RegisterTest {};

TEST_F(RegisterReadTest, EachArchiveIsReadInOneTransaction) {
    for (int n = 1; n <= 40; ++n) {
        const QString number = QString::number(n).rightJustified(5, '0');
        AddRow(Sale(number, 1 + n % 28, n % 2 ? "22" : "10", 100, 22));
        AddRow(Purchase(number, 1 + n % 28, n % 2 ? "22" : "10", 100, 22));
        AddRow(Receipt(1 + n % 28, "Incasso", n % 2 ? "22" : "10", 100, 22));
    }
    struct Case {
        const char* name;
        RegisterPrintModel (*build)(const RegisterPrintOptions&);
        std::uint64_t archives;  // the register, the VAT codes and (with parties) the chart
    };
    const Case cases[] = {{"vendite", &BuildSalesRegister, 3},
                          {"acquisti", &BuildPurchaseRegister, 3},
                          {"corrispettivi", &BuildReceiptsRegister, 2}};
    for (const Case& c : cases) {
        c.build(March());  // the register's connection opened and kept, as after a first print
        isam::testing::StartReadTransactionCount();
        const RegisterPrintModel model = c.build(March());
        isam::testing::StopReadTransactionCount();
        EXPECT_TRUE(model.registerRead) << c.name;
        EXPECT_EQ(isam::testing::ReadTransactionCount(), c.archives) << c.name;
    }
}

}  // namespace
}  // namespace vat_registers
