// VIVA: the VAT situation of a month or a quarter from the registers and the balances.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/records/vat_code_record.h"
#include "core/records/vat_row_records.h"
#include "core/store/finds.h"
#include "core/store/record_calls.h"
#include "vat_archives.h"
#include "vat_codes/windows/vat_situation_window.h"

namespace vat_codes {
namespace {

class VivaTest : public VatArchives {
protected:
    void SetUp() override {
        VatArchives::SetUp();
        SetCode(0, QStringLiteral("22"), 22);
        SetCode(1, QStringLiteral("ND"), 22, 100, QStringLiteral("Indetraibile"));
        core::VatBalancesRecord balances;
        balances.previousYearBalance = 40;
        balances.carriedBalances[1] = 80;   // carried by January, or by the first quarter
        balances.carriedBalances[2] = 150;  // carried by February
        balances.carriedBalances[11] = 0.3;
        StoreBalances(balances);
        // March: 120 deductible, 50 not deductible, 78 on the code "zz" that the table lacks.
        AddPurchase(QStringLiteral("03"), QStringLiteral("22"), 120);
        AddPurchase(QStringLiteral("03"), QStringLiteral("nd"), 50);
        AddPurchase(QStringLiteral("03"), QStringLiteral("zz"), 78);
        AddPurchase(QStringLiteral("02"), QStringLiteral("22"), 1000);
        AddPurchase(QStringLiteral("04"), QStringLiteral("22"), 7);
        // March: 400 and a credit note of -4.
        AddSale(QStringLiteral("03"), 400);
        AddSale(QStringLiteral("03"), -4);
        AddSale(QStringLiteral("01"), 300);
        AddReceipt(QStringLiteral("20260310"), QStringLiteral(" 22"), 82.64, 18.18);
        AddReceipt(QStringLiteral("20260412"), QStringLiteral(" 22"), 10, 2.2);
        AddSale(QStringLiteral("12"), 0.1);
        AddReceipt(QStringLiteral("20261210"), QStringLiteral(" 22"), 0.91, 0.2);
    }

    struct Shown {
        QString caption, previous, purchases, sales, receipts, result;
    };
    static Shown Figures(const VIVA& window) {
        return {window.Label5->text(), window.Label6->text(), window.Label7->text(),
                window.Label8->text(), window.Label9->text(), window.Label10->text()};
    }
};

TEST_F(VivaTest, MarchIsTheWorkedDebtCase) {
    VIVA window;
    EXPECT_TRUE(window.options.Option1->isChecked());
    EXPECT_TRUE(window.options.mese[3]->isChecked());  // today is in March
    EXPECT_TRUE(window.options.trim[1]->isChecked());
    EXPECT_EQ(window.Label5->text(), QStringLiteral("Iva a credito:"));
    EXPECT_TRUE(window.Label6->text().isEmpty());

    // A non-deductible code read last by another window must not decide the unknown code:
    // its row counts nowhere and is told, as the settlement leaves it out.
    ASSERT_EQ(StoredCode(1).nonDeductiblePercent, 100);
    window.command1->click();
    const Shown shown = Figures(window);
    EXPECT_EQ(shown.caption, QStringLiteral("Iva a debito:"));
    EXPECT_EQ(shown.previous, QStringLiteral("150,00"));
    EXPECT_EQ(shown.purchases, QStringLiteral("120,00"));
    EXPECT_EQ(shown.sales, QStringLiteral("396,00"));
    EXPECT_EQ(shown.receipts, QStringLiteral("18,18"));
    EXPECT_EQ(shown.result, QStringLiteral("144,18"));
    EXPECT_EQ(messages.texts(),
              std::vector<QString>{"Righe non comprese nei totali perché il loro codice Iva non è "
                                   "nella tabella dei codici Iva: \"zz\" 1 riga."});
}

// A sales or receipts row whose code the table lacks counts in no figure either, and the
// message names each code with its rows; with the code back in the table the rows count.
TEST_F(VivaTest, RowsWhoseCodeIsNotInTheTableCountInNoFigureAndAreTold) {
    core::SalesVatRowRecord sale;
    sale.registrationMonth = QStringLiteral("05");
    sale.registerKey = QStringLiteral("2026051000001");
    sale.vatCode = QStringLiteral("X9");
    sale.taxableAmount = 9113.67;
    sale.vatAmount = 911.37;
    AddRow(sale);
    sale.registerKey = QStringLiteral("2026051100002");
    sale.vatCode = QStringLiteral("22");
    sale.vatAmount = 22;
    AddRow(sale);
    core::ReceiptsVatRowRecord receipt;
    receipt.month = QStringLiteral("05");
    receipt.dateKey = QStringLiteral("20260512");
    receipt.vatCode = QStringLiteral("X9");
    receipt.vatAmount = 10;
    AddRow(receipt);
    AddRow(receipt);
    VIVA window;
    window.options.mese[5]->click();
    window.command1->click();
    Shown shown = Figures(window);
    EXPECT_EQ(shown.sales, QStringLiteral("22,00"));
    EXPECT_EQ(shown.receipts, QStringLiteral("0,00"));
    EXPECT_EQ(messages.texts(),
              std::vector<QString>{"Righe non comprese nei totali perché il loro codice Iva non è "
                                   "nella tabella dei codici Iva: \"X9\" 3 righe."});

    SetCode(7, QStringLiteral("X9"), 10);
    messages.shown.clear();
    window.command1->click();
    shown = Figures(window);
    EXPECT_EQ(shown.sales, QStringLiteral("933,37"));
    EXPECT_EQ(shown.receipts, QStringLiteral("20,00"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(VivaTest, PeriodsAndTheBalanceEachStartsFrom) {
    const struct {
        bool quarterly;
        int month;
        int quarter;
        Shown expected;
    } cases[] = {
        // January: the previous year's credit; 40 - 300 = -260.
        {false, 1, 4, {"Iva a debito:", "40,00", "0,00", "300,00", "0,00", "260,00"}},
        // First quarter: 40 + 1120 - 696 - 18.18 = 445.82 (the month option plays no part).
        {true, 5, 1, {"Iva a credito:", "40,00", "1.120,00", "696,00", "18,18", "445,82"}},
        // Second quarter starts from the first quarter's balance: 80 + 7 - 2.2.
        {true, 3, 2, {"Iva a credito:", "80,00", "7,00", "0,00", "2,20", "84,80"}},
        // A period without rows shows zero amounts and the carried balance.
        {false, 11, 1, {"Iva a credito:", "0,00", "0,00", "0,00", "0,00", "0,00"}},
        // 0.3 - 0.1 - 0.2 leaves -0.00000000000000003 in doubles: no debt.
        {false, 12, 1, {"Iva a credito:", "0,30", "0,00", "0,10", "0,20", "0,00"}},
    };
    for (const auto& c : cases) {
        VIVA window;
        (c.quarterly ? window.options.Option2 : window.options.Option1)->click();
        window.options.mese[c.month]->click();
        window.options.trim[c.quarter]->click();
        window.command1->click();
        const Shown shown = Figures(window);
        EXPECT_EQ(shown.caption, c.expected.caption) << c.month << "/" << c.quarter;
        EXPECT_EQ(shown.previous, c.expected.previous);
        EXPECT_EQ(shown.purchases, c.expected.purchases);
        EXPECT_EQ(shown.sales, c.expected.sales);
        EXPECT_EQ(shown.receipts, c.expected.receipts);
        EXPECT_EQ(shown.result, c.expected.result);
    }
}

TEST_F(VivaTest, ChoosingAnotherPeriodEmptiesTheFigures) {
    VIVA window;
    window.command1->click();
    window.options.mese[4]->click();
    for (QLabel* figure : {window.Label6, window.Label7, window.Label8, window.Label9,
                           window.Label10}) {
        EXPECT_TRUE(figure->text().isEmpty());
    }
    EXPECT_EQ(window.Label5->text(), QStringLiteral("Iva a debito:"));
}

TEST_F(VivaTest, UnreadableBalancesAreReportedAndShowNoFigures) {
    RemoveBalancesRecord();
    VIVA window;
    window.command1->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("Archivio: saldi iva")));
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("Posizione:  447")));
    for (QLabel* figure : {window.Label6, window.Label7, window.Label8, window.Label9,
                           window.Label10}) {
        EXPECT_TRUE(figure->text().isEmpty());
    }
}

// A line's code is found in the table as the settlement finds it, whatever blanks surround
// either and whatever the letters' case: the purchase counts, or stays out when the code is
// non-deductible, and no line is said to be left out.
TEST_F(VivaTest, ALinesCodeIsTheTablesWithBlanksAroundAndInAnotherCase) {
    const core::store::testing::UnjudgedWrites planting;  // planted past the store's judgement
    for (const SameCode& c : kSameCodes) {
        SCOPED_TRACE(std::string(c.table) + "|" + c.line);
        ClearRegisters();
        AddPurchase(QStringLiteral("03"), QString::fromLatin1(c.line), 10);
        for (const int nonDeductible : {0, 100}) {
            SetCode(0, QString::fromLatin1(c.table), 22, nonDeductible);
            messages.shown.clear();
            VIVA window;
            window.command1->click();
            EXPECT_EQ(window.Label7->text(), QString(nonDeductible == 0 ? "10,00" : "0,00"));
            EXPECT_EQ(messages.texts(), std::vector<QString>{});
        }
    }
}

// A line whose code is blanks alone is a line outside VAT, as one without a code: its VAT
// counts, and no line is said to be left out.
TEST_F(VivaTest, ACodeOfBlanksIsTheEmptyCode) {
    ClearRegisters();
    AddPurchase(QStringLiteral("03"), QStringLiteral("22"), 220);
    AddPurchase(QStringLiteral("03"), QString(), 220);
    AddPurchase(QStringLiteral("03"), QStringLiteral(" "), 220);
    AddPurchase(QStringLiteral("03"), QStringLiteral("  "), 220);
    messages.shown.clear();
    VIVA window;
    window.command1->click();
    EXPECT_EQ(window.Label7->text(), QStringLiteral("880,00"));
    EXPECT_EQ(messages.texts(), std::vector<QString>{});
}

TEST_F(VivaTest, AnUnreadableRowOfTheCodeTableIsReported) {
    ASSERT_EQ(core::store::Remove<core::VatCodeRecord>(core::VatCodeRowId(7)), 0);
    VIVA window;
    window.command1->click();
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("Posizione:  448")))
        << messages.shown[0].text.toStdString();
}

}  // namespace
}  // namespace vat_codes
