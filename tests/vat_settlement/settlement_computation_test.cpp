// ComputeVatSettlement on tables of periods, and the store of a definitive run in "si".
#include "vat_settlement/settlement_computation.h"

#include <QPushButton>

#include "core/records/vat_code_record.h"
#include "core/records/vat_row_records.h"
#include "core/session.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/store/record_calls.h"
#include "core/store/whole_archives.h"
#include "core/value_domains.h"
#include "core/windows/message_window.h"
#include "core/windows/print_preview_window.h"
#include "isam/isam.h"
#include "settlement_fixture.h"
#include "support/fixtures/damaged_archive.h"
#include "support/fixtures/write_faults.h"
#include "vat_codes/vat_situation.h"
#include "vat_settlement/windows/settlement_run.h"

namespace vat_settlement {
namespace {

// A text that runs over overflow pages: the row holding it can be made unreadable.
const QString kLongText(20000, QLatin1Char('Y'));

using platform::Currency;

// Converts an expected amount to the type the results hold, so both sides of a comparison are
// Currency values.
platform::Currency Euro(double value) { return Currency::FromDouble(value); }

using SettlementComputationTest = SettlementTest;

// A period starts from the slot before its own: month 3 from slot 2, which holds 20.50. The first
// month and the first quarter have no slot before them and start from the previous year's balance,
// 99.50. Months and quarters share the same slots.
TEST_F(SettlementComputationTest, EachPeriodStartsFromItsSlot) {
    StoreBalances(DistinctBalances());  // slot n holds n * 10.25, slot 13 99.5
    const struct {
        SettlementInputs inputs;
        double previous;
    } cases[] = {
        {Monthly(1), 99.5},        {Monthly(3), 2 * 10.25}, {Quarterly(1), 99.5},
        {Quarterly(3), 2 * 10.25}, {Monthly(4), 3 * 10.25},  // after quarterly runs: slot 3 holds
                                                             // the third quarter's
    };
    for (const auto& c : cases) {
        const SettlementResult result = ComputeVatSettlement(c.inputs, SettlementMode::Periodic);
        EXPECT_EQ(result.previousBalance, Euro(c.previous)) << c.previous;
        EXPECT_FALSE(result.archiveError);
    }
    EXPECT_TRUE(messages.shown.empty());
}

// Purchases of March under code 22 come to 500 - 100 = 400 taxable and 110 - 22 = 88 VAT. Which
// classes count depends on the register: code I2 is listed apart for purchases, dropped for sales
// and counted for receipts.
TEST_F(SettlementComputationTest, LinesOfThePeriodSumByClassAndCode) {
    Purchase("02", "22", 1000, 220);
    Purchase("03", "22", 500, 110);
    Purchase("03", "22", -100, -22);  // a credit note lowers its code
    Purchase("03", "i2", 200, 44);    // non-deductible, in lower case: listed, not counted
    Purchase("03", "E1", 1000, 0);    // exempt: taxable listed only
    Purchase("03", "", 0, 0);         // outside VAT: never counts
    Sale("03", "22", 2000, 440);
    Sale("03", "I2", 100, 22);  // non-deductible sales: neither listed nor counted
    Sale("04", "22", 900, 198);
    Receipt("03", "10", 300, 30);
    Receipt("03", "I2", 100, 22);  // receipts of every class count

    const SettlementResult march = ComputeVatSettlement(Monthly(3), SettlementMode::Periodic);
    ASSERT_EQ(march.purchaseNormal.rows.size(), 1u);
    EXPECT_EQ(march.purchaseNormal.rows[0].taxableTotal, Euro(400));
    EXPECT_EQ(march.purchaseVatTotal, Euro(88));
    ASSERT_EQ(march.purchaseNonDeductible.rows.size(), 1u);
    EXPECT_EQ(march.purchaseNonDeductible.vatTotal, Euro(44));
    ASSERT_EQ(march.purchaseExempt.rows.size(), 1u);
    EXPECT_EQ(march.purchaseExempt.taxableTotal, Euro(1000));
    EXPECT_EQ(march.salesVatTotal, Euro(440));
    EXPECT_TRUE(march.salesExempt.rows.empty());
    EXPECT_EQ(march.receipts.rows.size(), 2u);
    // 30 under code 10 and 22 under I2.
    EXPECT_EQ(march.receiptsVatTotal, Euro(52));
    // Purchase VAT is a credit and counts as positive, sales and receipts VAT as negative: 88 -
    // 440 - 52 = -404.
    EXPECT_EQ(march.periodBalance, Euro(88 - 440 - 52));

    const SettlementResult q1 = ComputeVatSettlement(Quarterly(1), SettlementMode::Periodic);
    // February joins March: 220 + 110 - 22 = 308.
    EXPECT_EQ(q1.purchaseVatTotal, Euro(308));
    const SettlementResult year = ComputeAnnualVatSettlement(SettlementInputs{});
    // The whole year also takes the April sale: 440 + 198 = 638.
    EXPECT_EQ(year.salesVatTotal, Euro(638));
}

TEST_F(SettlementComputationTest, EveryTextOfACodeCountsInItsRowHoweverManyTexts) {
    // 70 texts of code "22" (blanks around it), more than a pass sums by text: every line
    // counts, the later texts' too.
    for (int before = 0; before < 10; ++before) {
        for (int after = 0; after < 7; ++after) {
            // Ten counts of blanks before and seven after give 70 different texts for the same
            // code.
            const QString code = QString(before, ' ') + "22" + QString(after, ' ');
            Purchase("03", code, 100, 22);
            Sale("03", code, 200, 44);
        }
    }
    Purchase("03", "10", 50, 5);
    const SettlementResult march = ComputeVatSettlement(Monthly(3), SettlementMode::Periodic);
    // The 70 texts end up in one row, so a second row comes from code 10 alone.
    ASSERT_EQ(march.purchaseNormal.rows.size(), 2u);  // "22" and "10"
    // 70 purchases of 100 and 22 give 7000 and 1540, to which code 10 adds 50 and 5. The sales are
    // twice as large: 14000 and 3080.
    EXPECT_EQ(march.purchaseNormal.taxableTotal, Euro(7000 + 50));
    EXPECT_EQ(march.purchaseVatTotal, Euro(1540 + 5));
    EXPECT_EQ(march.salesNormal.taxableTotal, Euro(14000));
    EXPECT_EQ(march.salesVatTotal, Euro(3080));
    EXPECT_FALSE(march.archiveError);
}

// The base is taxable plus VAT, from January to the end of the period, while the purchase VAT of
// the settlement stays with the period. For the second quarter the base is 122 + 244 + 488 + 976 =
// 1830 and the VAT 88 + 176 = 264.
TEST_F(SettlementComputationTest, TheVentilationTakesThePurchasesFromJanuaryToThePeriodsEnd) {
    Purchase("01", "22", 100, 22);
    Purchase("03", "22", 200, 44);
    Purchase("04", "22", 400, 88);
    Purchase("06", "22", 800, 176);
    Purchase("07", "22", 1600, 352);
    const struct {
        SettlementInputs inputs;
        double base;
        double purchaseVat;  // the period's own
    } cases[] = {
        {Monthly(3), 366, 44},      // January to March
        {Quarterly(2), 1830, 264},  // January to June
        {Monthly(1), 122, 22},
    };
    // The case is copied because its inputs are completed inside the loop.
    for (auto c : cases) {
        c.inputs.ventilation = true;
        c.inputs.receiptsAmount = 1000;
        const SettlementResult result = ComputeVatSettlement(c.inputs, SettlementMode::Periodic);
        EXPECT_EQ(result.ventilationBase, Euro(c.base)) << c.base;
        EXPECT_EQ(result.purchaseVatTotal, Euro(c.purchaseVat)) << c.base;
    }
    SettlementInputs year;
    year.ventilation = true;
    year.receiptsAmount = 1000;
    // July adds 1600 + 352 = 1952 to the 1830 of the first half: 3782.
    EXPECT_EQ(ComputeAnnualVatSettlement(year).ventilationBase, Euro(3782));
}

// The receipts are shared among the codes in proportion to purchases with VAT included, and the
// VAT is then taken out of each share at the code's rate. In the first part code 25 has the whole
// base of 500, so its share is 1000, that is 800 and 200.
TEST_F(SettlementComputationTest, VentilatedVatIsRoundedToTheCentRowByRow) {
    // 1000.00 over taxable 400.00 and VAT 100.00 at 25%: taxable 800.00, VAT 200.00.
    Purchase("03", "25", 400, 100);
    SettlementInputs inputs = Monthly(3);
    inputs.ventilation = true;
    inputs.receiptsAmount = 1000;
    SettlementResult result = ComputeVatSettlement(inputs, SettlementMode::Periodic);
    ASSERT_EQ(result.ventilationRows.size(), 1u);
    EXPECT_DOUBLE_EQ(result.ventilationRows[0].ventilatedTaxable, 800);
    EXPECT_EQ(result.ventilationRows[0].ventilatedVat, Euro(200));
    EXPECT_EQ(result.receiptsVatTotal, Euro(200));

    // 3540.00 over 22%: 1000/220 and 10%: 500/50 gives 440.00 + 100.00.
    core::store::KillByName(core::YearArchiveName("ia"));
    // The archive starts again empty, since the purchase at 25% would otherwise stay in the base
    // of the second part.
    core::store::CreateByName<core::PurchaseVatRowRecord>(core::YearArchiveName("ia"));
    Purchase("03", "22", 1000, 220);
    Purchase("03", "10", 500, 50);
    Purchase("03", "A4", 100, 4);   // excluded, typed in lower case and with a blank
    Purchase("03", "I2", 100, 22);  // non-deductible: never ventilated
    Purchase("03", "E1", 100, 0);   // rate 0: never ventilated
    // The base is 1220 + 550 = 1770 and the receipts are twice that. Code 22 gets 2440, of which
    // 440 is VAT, and code 10 gets 1100, of which 100 is VAT.
    inputs.receiptsAmount = 3540;
    // Five entries, of which the empty ones exclude nothing. The entry matches code A4 in spite of
    // its blank and its small letter; without it, A4's 104 would raise the base to 1874.
    inputs.excludedVatCodes = {"", " a4", "", "", ""};
    result = ComputeVatSettlement(inputs, SettlementMode::Periodic);
    ASSERT_EQ(result.ventilationRows.size(), 2u);
    EXPECT_EQ(result.ventilationRows[0].ventilatedVat, Euro(440));
    EXPECT_EQ(result.ventilationRows[1].ventilatedVat, Euro(100));
    EXPECT_EQ(result.ventilatedVatTotal, Euro(540));
    EXPECT_EQ(result.receiptsVatTotal, Euro(540));
    EXPECT_TRUE(result.receipts.rows.empty());  // the receipts register is not read
}

TEST_F(SettlementComputationTest, AVentilationBaseOfZeroOrLessIsNotVentilated) {
    Purchase("03", "22", 100, 22);
    // The base is 122 - 220 = -98, which leaves nothing to share the receipts over.
    Purchase("03", "10", -200, -20);  // a larger credit note on another code
    SettlementInputs inputs = Monthly(3);
    inputs.ventilation = true;
    inputs.receiptsAmount = 500;
    inputs.definitive = true;
    StoreBalances(DistinctBalances());
    const SettlementRun run = RunVatSettlement(inputs, SettlementMode::Periodic);
    // The section keeps its title although nothing was ventilated, and the receipts VAT is 0,00.
    // Two messages follow: the first for the ventilation, the second because a definitive run that
    // reported an error is not stored.
    EXPECT_TRUE(run.lines.contains("           VENTILAZIONE IVA CORRISPETTIVI"));
    EXPECT_TRUE(run.lines.contains(SummaryLine("Iva corrispettivi: ", "0,00")));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text,
              "Ventilazione non eseguita: il totale degli acquisti da ventilare non è positivo.");
    EXPECT_EQ(messages.shown[0].style, 48);
    EXPECT_EQ(messages.shown[0].title, "Errore");
    EXPECT_EQ(messages.shown[1].text,
              "La liquidazione non è stata registrata come definitiva: sono stati segnalati "
              "errori negli archivi.");
    // Slot 3 keeps its old value, as do the others.
    EXPECT_EQ(StoredBalances().carriedBalances, DistinctBalances().carriedBalances);
}

// What is carried depends on the sign and on the minimum of 25.82: a credit goes on as it is, a
// debit below the minimum goes on as a negative balance, and a debit from the minimum upwards
// leaves 0 in the slot.
TEST_F(SettlementComputationTest, ADefinitiveRunRewritesItsSlotWithTheCarriedBalanceOrZero) {
    const struct {
        double purchaseVat, salesVat;
        double stored;
    } cases[] = {
        {120.50, 0, 120.50},             // a credit is carried
        {0, 10, -10},                    // a debit below the minimum is carried
        {0, 25.82, 0},                   // a debit of the minimum is paid
        {0, 30, 0},          {0, 0, 0},  // even
    };
    for (const auto& c : cases) {
        core::store::KillByName(core::YearArchiveName("ia"));
        core::store::CreateByName<core::PurchaseVatRowRecord>(core::YearArchiveName("ia"));
        core::store::KillByName(core::YearArchiveName("iv"));
        core::store::CreateByName<core::SalesVatRowRecord>(core::YearArchiveName("iv"));
        if (c.purchaseVat != 0) Purchase("03", "22", c.purchaseVat * 5, c.purchaseVat);
        if (c.salesVat != 0) Sale("03", "22", c.salesVat * 5, c.salesVat);
        core::VatBalancesRecord balances = DistinctBalances();
        // Slot 2 is the balance brought into March; at 0 it leaves the case's own VAT as the whole
        // result. The 999 in slot 3 shows whether the slot was rewritten, also when the new value
        // is 0.
        balances.carriedBalances[2] = 0;
        balances.carriedBalances[3] = 999;
        StoreBalances(balances);

        SettlementInputs inputs = Monthly(3);
        const SettlementRun trial = RunVatSettlement(inputs, SettlementMode::Periodic);
        EXPECT_EQ(StoredBalances().carriedBalances[3], 999) << c.stored;  // a trial writes nothing

        inputs.definitive = true;
        const SettlementRun run = RunVatSettlement(inputs, SettlementMode::Periodic);
        // Trial and definitive run must print the same lines; the stored balance is their one
        // difference here.
        EXPECT_EQ(run.lines, trial.lines) << c.stored;
        EXPECT_EQ(run.store, vat_codes::BalanceChange::Written);
        balances.carriedBalances[3] = c.stored;
        // The whole array is compared, so a write to any other slot would fail the case.
        EXPECT_EQ(StoredBalances().carriedBalances, balances.carriedBalances) << c.stored;
        EXPECT_EQ(StoredBalances().previousYearBalance, balances.previousYearBalance);
    }
    EXPECT_TRUE(messages.shown.empty());
}

// The balance is stored after the document has gone out, and both ways of failing count: a printer
// that fails and a preview closed with its cancel button. Otherwise a period could be closed with
// no printed settlement.
TEST_F(SettlementComputationTest, ADefinitiveRunWhoseDocumentDidNotGoOutStoresNothing) {
    Purchase("03", "22", 500, 110);  // a credit of 110 to carry
    const struct {
        const char* what;
        bool preview;
        bool printerWorks;
        const char* button;  // pressed in the preview
        bool stored;
    } cases[] = {
        {"a failed print", false, false, "", false},
        {"Annulla in the preview", true, true, "command3", false},
        {"Stampa in the preview", true, true, "command1", true},
        {"printed", false, true, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StoreBalances(DistinctBalances());
        messages.shown.clear();
        capture_.printerWorks = c.printerWorks;
        // Called with the open preview, and presses the button named in the case. The two cases
        // without a preview have an empty name and do not need it.
        capture_.onPreview = [&](core::ANTEP& preview) {
            preview.findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
        };
        SettlementInputs inputs = Monthly(3);
        inputs.definitive = true;
        inputs.preview = c.preview;
        const SettlementRun run = RunVatSettlement(inputs, SettlementMode::Periodic);
        EXPECT_EQ(run.printed, c.stored);
        core::VatBalancesRecord expected = DistinctBalances();
        if (c.stored) {
            // Slot 2 brings in 20.50, so slot 3 becomes 130.50.
            expected.carriedBalances[3] = expected.carriedBalances[2] + 110;  // brought in + credit
            EXPECT_EQ(run.store, vat_codes::BalanceChange::Written);
        } else {
            // NotRead is also the outcome when the store is not attempted at all, as here.
            EXPECT_EQ(run.store, vat_codes::BalanceChange::NotRead);
            ASSERT_FALSE(messages.shown.empty());
            EXPECT_EQ(messages.shown.back().text,
                      "La liquidazione non è stata registrata come definitiva: il documento non è "
                      "stato stampato.");
            EXPECT_EQ(messages.shown.back().style, core::kStyleExclamation);
        }
        EXPECT_EQ(StoredBalances().carriedBalances, expected.carriedBalances);
    }
}

TEST_F(SettlementComputationTest, TheFourthQuarterWritesSlotFourOnly) {
    StoreBalances(DistinctBalances());
    Sale("11", "22", 50, 11);
    SettlementInputs inputs = Quarterly(4);
    inputs.definitive = true;
    RunVatSettlement(inputs, SettlementMode::Periodic);
    core::VatBalancesRecord expected = DistinctBalances();
    // Slot 3 brings in 30.75 and the sale of November takes 11 from it, which leaves a credit of
    // 19.75. The slots of months 10 to 12 are not touched by the quarter.
    expected.carriedBalances[4] = 3 * 10.25 - 11;
    EXPECT_EQ(StoredBalances().carriedBalances, expected.carriedBalances);
}

TEST_F(SettlementComputationTest, RoundedTotalsToTheEuroWhileThePreviousBalanceKeepsItsCents) {
    const struct {
        double purchaseVat;
        double balance;
    } cases[] = {{1234.49, 9.25}, {1234.50, 10.25}};
    for (const auto& c : cases) {
        // Both registers start empty, or the second case would add its VAT to that of the first.
        core::store::KillByName(core::YearArchiveName("ia"));
        core::store::CreateByName<core::PurchaseVatRowRecord>(core::YearArchiveName("ia"));
        core::store::KillByName(core::YearArchiveName("iv"));
        core::store::CreateByName<core::SalesVatRowRecord>(core::YearArchiveName("iv"));
        Purchase("02", "22", 5000, c.purchaseVat);
        Sale("02", "22", 5000, 1235);
        StoreBalances(DistinctBalances());  // slot 1: 10.25
        SettlementInputs inputs = Monthly(2);
        inputs.roundedTotals = true;
        inputs.definitive = true;
        const SettlementRun run = RunVatSettlement(inputs, SettlementMode::Periodic);
        EXPECT_EQ(StoredBalances().carriedBalances[2], c.balance) << c.purchaseVat;
        // The section's own total keeps its cents; the summary shows the rounded one.
        EXPECT_TRUE(run.lines.contains(
            SummaryLine("Iva acquisti:      ", c.purchaseVat < 1234.5 ? "1.234,00" : "1.235,00")));
    }
}

// Each register's line is summed under the table's code whatever blanks surround either and
// whatever the letters' case, and the ventilation takes the purchase: nothing is left out.
TEST_F(SettlementComputationTest, ALinesCodeIsTheTablesWithBlanksAroundAndInAnotherCase) {
    // Lets the fixture store codes in spellings that the store's own checks could turn away, so
    // that the computation meets them as they are.
    const core::store::testing::UnjudgedWrites planting;  // planted past the store's judgement
    for (const vat_codes::SameCode& c : vat_codes::kSameCodes) {
        SCOPED_TRACE(std::string(c.table) + "|" + c.line);
        ClearRegisters();
        // The table's own spelling is varied too, so the match has to hold whichever side has the
        // blanks or the other case.
        SetCode(1, QString::fromLatin1(c.table), 22, 0, "Iva 22%");
        const QString line = QString::fromLatin1(c.line);
        Purchase("03", line, 100, 22);
        Sale("03", line, 200, 44);
        Receipt("03", line, 50, 11);
        for (const bool ventilation : {false, true}) {
            SCOPED_TRACE(ventilation);
            SettlementInputs inputs = Monthly(3);
            inputs.ventilation = ventilation;
            // 100 + 22, the same as the ventilation base, so the share at 22% gives back exactly
            // 22.00 of VAT.
            inputs.receiptsAmount = 122;
            const SettlementResult result = ComputeVatSettlement(inputs, SettlementMode::Periodic);
            // An empty list means that each line found its code; the totals below show that it was
            // also summed.
            EXPECT_TRUE(result.leftOut.empty());
            EXPECT_FALSE(result.archiveError);
            EXPECT_EQ(result.purchaseVatTotal, Euro(22));
            EXPECT_EQ(result.salesVatTotal, Euro(44));
            // Without the ventilation the receipts' VAT; with it, 122 at 22%: 22.00.
            EXPECT_EQ(result.receiptsVatTotal, Euro(ventilation ? 22 : 11));
        }
    }
    EXPECT_TRUE(messages.shown.empty());
}

// A line whose code is blanks alone is a line outside VAT, as one without a code: summed under no
// code and left out of nothing, with the ventilation or without, and a definitive run stores.
TEST_F(SettlementComputationTest, ACodeOfBlanksIsTheEmptyCode) {
    for (const char* empty : {"", " ", "  "}) {
        SCOPED_TRACE(std::string("\"") + empty + "\"");
        ClearRegisters();
        Purchase("03", "22", 100, 22);
        // Purchase, sale and receipt all have VAT amounts, so counting a line without a code would
        // show in the totals: 66 instead of 22 for the purchases.
        Purchase("03", empty, 200, 44);
        Purchase("01", empty, 200, 44);  // before the period: the ventilation's alone
        Sale("03", empty, 300, 66);
        Receipt("03", empty, 50, 11);
        for (const bool ventilation : {false, true}) {
            SCOPED_TRACE(ventilation);
            // The pass before this one stored a definitive balance in slot 3, so the balances are
            // set again.
            StoreBalances(DistinctBalances());
            messages.shown.clear();
            SettlementInputs inputs = Monthly(3);
            inputs.ventilation = ventilation;
            inputs.receiptsAmount = 122;
            inputs.definitive = true;
            // Computing writes nothing to the balances, so the run below starts from the same
            // ones. Its messages are kept, and the check after the run covers both calls.
            const SettlementResult result = ComputeVatSettlement(inputs, SettlementMode::Periodic);
            EXPECT_TRUE(result.leftOut.empty());
            EXPECT_EQ(result.purchaseVatTotal, Euro(22));
            EXPECT_EQ(result.salesVatTotal, Euro(0));
            // Without the ventilation the receipts' VAT by code; with it, 122 at 22%: 22.00.
            EXPECT_EQ(result.receiptsVatTotal, Euro(ventilation ? 22 : 0));
            const SettlementRun run = RunVatSettlement(inputs, SettlementMode::Periodic);
            EXPECT_EQ(messages.texts(), std::vector<QString>{});
            EXPECT_EQ(run.store, vat_codes::BalanceChange::Written);
        }
    }
}

// A purchase whose code the table lacks is left out of the ventilation as of the period's sums,
// with no archive error: one message names the code with every line left out, those of the
// period and those before it since January, each line once; the later lines still count.
TEST_F(SettlementComputationTest, AMissingCodeInTheVentilationIsToldOnceWithEveryLineLeftOut) {
    // In the March run this line is met by the ventilation alone, whereas the March line with the
    // same code is met by both the period's sums and the ventilation. The message must still say
    // two lines, not three.
    Purchase("01", "ZZ", 10, 2);     // before the period of a monthly March run
    Purchase("03", "22", 100, 22);
    Purchase("03", "ZZ", 500, 110);  // not in the table
    Purchase("03", "22", 200, 44);
    const QString leftOut =
        "Righe non comprese nei totali perché il loro codice Iva non è nella tabella dei codici "
        "Iva: \"ZZ\" 2 righe.";
    const QString notStored =
        "La liquidazione non è stata registrata come definitiva: ci sono righe con codici Iva non "
        "presenti nella tabella dei codici Iva: \"ZZ\".";
    const struct {
        const char* name;
        SettlementInputs inputs;
        SettlementMode mode;
    } cases[] = {
        {"March", Monthly(3), SettlementMode::Periodic},
        {"December", Monthly(12), SettlementMode::Periodic},
        {"first quarter", Quarterly(1), SettlementMode::Periodic},  // both lines in the period
        {"second quarter", Quarterly(2), SettlementMode::Periodic},  // both before it
        {"fourth quarter", Quarterly(4), SettlementMode::Periodic},
        {"year", SettlementInputs{}, SettlementMode::Annual},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        StoreBalances(DistinctBalances());
        messages.shown.clear();
        c.inputs.ventilation = true;
        // The base without ZZ is 122 + 244 = 366, equal to the receipts, so the VAT comes out at
        // 22 + 44 = 66.
        c.inputs.receiptsAmount = 366;
        c.inputs.definitive = true;
        const SettlementRun run = RunVatSettlement(c.inputs, c.mode);
        // The annual summary stores nothing, so it tells no refusal.
        const std::vector<QString> told = c.mode == SettlementMode::Periodic
                                              ? std::vector<QString>{leftOut, notStored}
                                              : std::vector<QString>{leftOut};
        EXPECT_EQ(messages.texts(), told);
        EXPECT_TRUE(run.lines.contains(
            "Esclusi dai totali: 2 righe con codici IVA non in tabella: \"ZZ\" 2 righe"));
        // A line left out stops the store as an archive error does, though with its own message.
        // The annual run ends with the same outcome because it has no slot to write.
        EXPECT_EQ(run.store, vat_codes::BalanceChange::NotRead);
        EXPECT_EQ(StoredBalances().carriedBalances, DistinctBalances().carriedBalances);
        // 300 + 66 = 366 ventilated at 22%: 66.00 of VAT.
        EXPECT_TRUE(
            run.lines.contains("22  " + QString(13, ' ') + QString("66,00").rightJustified(14)));
    }
}

// In the periodic cases the position is 971 + row up to row 7, 970 + row for rows 8 and 9, and 969
// + row from row 10, so row 24 gives 993. In the annual cases it is 1001 + row.
TEST_F(SettlementComputationTest, AVatCodeThatCannotBeReadIsReportedAtItsPositionNothingStored) {
    // The periodic run's positions are not first position + row: 978 and 979 serve twice.
    const struct {
        int row;
        SettlementMode mode;
        const char* position;
    } cases[] = {
        {0, SettlementMode::Periodic, "Posizione:  971"},
        {7, SettlementMode::Periodic, "Posizione:  978"},
        {8, SettlementMode::Periodic, "Posizione:  978"},
        {9, SettlementMode::Periodic, "Posizione:  979"},
        {10, SettlementMode::Periodic, "Posizione:  979"},
        {11, SettlementMode::Periodic, "Posizione:  980"},
        {24, SettlementMode::Periodic, "Posizione:  993"},
        {0, SettlementMode::Annual, "Posizione:  1001"},
        {24, SettlementMode::Annual, "Posizione:  1025"},
    };
    Purchase("03", "22", 100, 22);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        StoreBalances(DistinctBalances());
        // Removing the row makes the reading of the code table fail at this row, while the rows
        // around it can still be read.
        ASSERT_EQ(core::store::Remove<core::VatCodeRecord>(core::VatCodeRowId(c.row)), 0);
        messages.shown.clear();
        SettlementInputs inputs = Monthly(3);
        inputs.definitive = true;
        const SettlementRun run = RunVatSettlement(inputs, c.mode);
        // Puts the row back before the assertions, so that a failing one cannot leave the table
        // short and the next case has a single row missing.
        SetCode(c.row, {}, 0);
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_TRUE(messages.shown[0].text.contains(c.position))
            << messages.shown[0].text.toStdString();
        // The annual mode has no refusal to tell, so its outcome and last message are left
        // unchecked; the balances must stay unchanged in both modes.
        if (c.mode == SettlementMode::Periodic) {
            EXPECT_EQ(run.store, vat_codes::BalanceChange::NotRead);
            EXPECT_EQ(messages.shown.back().text,
                      "La liquidazione non è stata registrata come definitiva: sono stati "
                      "segnalati errori negli archivi.");
        }
        EXPECT_EQ(StoredBalances().carriedBalances, DistinctBalances().carriedBalances);
    }
}

// Each register has its own position in each mode. With the ventilation the purchases are read a
// second time, in a pass that reports its own position, so one damaged line gives two messages.
TEST_F(SettlementComputationTest, AnUnreadableRegisterLineIsReportedAndEndsItsPass) {
    const struct {
        const char* archive;
        SettlementMode mode;
        bool ventilation;
        std::vector<const char*> positions;
    } cases[] = {
        {"ia", SettlementMode::Periodic, false, {"Posizione:  1028"}},
        {"iv", SettlementMode::Periodic, false, {"Posizione:  1029"}},
        {"ic", SettlementMode::Periodic, false, {"Posizione:  1030"}},
        {"ia", SettlementMode::Periodic, true, {"Posizione:  1028", "Posizione:  1031"}},
        {"ia", SettlementMode::Annual, true, {"Posizione:  1032", "Posizione:  1035"}},
        {"iv", SettlementMode::Annual, false, {"Posizione:  1033"}},
        {"ic", SettlementMode::Annual, false, {"Posizione:  1034"}},
    };
    for (const auto& c : cases) {
        const QString archive = QString::fromLatin1(c.archive);
        SCOPED_TRACE(archive.toStdString() + " " + c.positions.back());
        // Fresh archives also get rid of the damaged one that the previous case left behind.
        core::store::KillByName(core::YearArchiveName("ia"));
        core::store::CreateByName<core::PurchaseVatRowRecord>(core::YearArchiveName("ia"));
        core::store::KillByName(core::YearArchiveName("iv"));
        core::store::CreateByName<core::SalesVatRowRecord>(core::YearArchiveName("iv"));
        core::store::KillByName(core::YearArchiveName("ic"));
        core::store::CreateByName<core::ReceiptsVatRowRecord>(core::YearArchiveName("ic"));
        // A line of 22.00 of VAT, the unreadable line, and one of 44.00 after it.
        QString label;
        if (archive == "ia") {
            label = "Iva acquisti:      ";
            Purchase("03", "22", 100, 22);
            core::PurchaseVatRowRecord damaged;
            damaged.registrationMonth = "03";
            damaged.registerKey = "20260310";  // the day of the lines around it
            // The long text goes to overflow pages, which the damage below hits. The lines around
            // it have no such text and remain readable.
            damaged.description = kLongText;
            AddRow(damaged);
            Purchase("03", "22", 200, 44);
        } else if (archive == "iv") {
            label = "Iva vendite:       ";
            Sale("03", "22", 100, 22);
            core::SalesVatRowRecord damaged;
            damaged.registrationMonth = "03";
            damaged.registerKey = "20260310";  // the day of the lines around it
            damaged.description = kLongText;
            AddRow(damaged);
            Sale("03", "22", 200, 44);
        } else {
            label = "Iva corrispettivi: ";
            Receipt("03", "22", 100, 22);
            core::ReceiptsVatRowRecord damaged;
            damaged.month = "03";
            damaged.dateKey = "20260310";
            damaged.description = kLongText;
            AddRow(damaged);
            Receipt("03", "22", 200, 44);
        }
        // Has to follow the last row added, since the archive is written normally up to here and
        // damaged on disk afterwards.
        testsupport::DamageOverflowPages(core::YearArchiveName(archive) + ".ISD");
        StoreBalances(DistinctBalances());
        messages.shown.clear();
        SettlementInputs inputs = Monthly(3);
        inputs.definitive = true;
        inputs.ventilation = c.ventilation;
        inputs.receiptsAmount = 122;  // over the one purchase read: 22.00 of VAT
        const SettlementRun run = RunVatSettlement(inputs, c.mode);

        const bool periodic = c.mode == SettlementMode::Periodic;
        // One message for each pass that met the line, and in the periodic mode one more for the
        // balance that was not stored.
        ASSERT_EQ(messages.shown.size(), c.positions.size() + (periodic ? 1 : 0));
        for (std::size_t i = 0; i < c.positions.size(); ++i) {
            EXPECT_TRUE(messages.shown[i].text.contains(c.positions[i]))
                << messages.shown[i].text.toStdString();
        }
        // 22,00 is the line before the unreadable one. The 44.00 after it is missing, which shows
        // that the pass ended there and did not skip the line.
        EXPECT_TRUE(run.lines.contains(SummaryLine(label, "22,00")));
        EXPECT_EQ(StoredBalances().carriedBalances, DistinctBalances().carriedBalances);
    }
}

// The two passes over the purchases fail independently: the damaged line lies in February, which
// the March sums do not need but the ventilation from January does.
TEST_F(SettlementComputationTest, AnUnreadablePurchaseBeforeThePeriodEndsOnlyTheVentilation) {
    Purchase("01", "22", 100, 22);
    core::PurchaseVatRowRecord damaged;
    damaged.registrationMonth = "02";
    damaged.registerKey = "20260210";
    damaged.description = kLongText;
    AddRow(damaged);
    Purchase("02", "22", 400, 88);  // after the unreadable line: out of the ventilation
    Purchase("03", "22", 200, 44);
    Purchase("03", "10", 300, 30);
    testsupport::DamageOverflowPages(core::YearArchiveName("ia") + ".ISD");
    SettlementInputs inputs = Monthly(3);
    inputs.ventilation = true;
    inputs.receiptsAmount = 122;
    const SettlementResult result = ComputeVatSettlement(inputs, SettlementMode::Periodic);
    // The month's purchases are all read; the ventilation stops at the unreadable line.
    EXPECT_EQ(result.purchaseVatTotal, Euro(74));
    // 100 + 22 of January, the one purchase before the unreadable line.
    EXPECT_EQ(result.ventilationBase, Euro(122));
    // Position 1031 belongs to the ventilation's pass. The pass for the period's sums reports
    // nothing, yet the result is marked with an archive error, which would stop a definitive
    // store.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains("Posizione:  1031"))
        << messages.shown[0].text.toStdString();
    EXPECT_TRUE(result.archiveError);
}

TEST_F(SettlementComputationTest, AFailedReadOfTheBalancesStoresNothing) {
    RemoveBalancesRecord();
    Purchase("03", "22", 100, 22);
    SettlementInputs inputs = Monthly(3);
    inputs.definitive = true;
    const SettlementRun run = RunVatSettlement(inputs, SettlementMode::Periodic);
    // With no record to read, the balance brought in is taken as zero and the settlement is still
    // printed.
    EXPECT_TRUE(run.lines.contains(SummaryLine("Credito precedente:", "0,00")));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[0].text.contains("Posizione:  994"))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(run.store, vat_codes::BalanceChange::NotRead);
    // The run does not create the missing record: a new one would hold this month's slot with
    // nothing behind the others.
    EXPECT_FALSE(BalancesRecordExists());
}

TEST_F(SettlementComputationTest, ARegisterThatCannotBeOpenedStoresNothing) {
    StoreBalances(DistinctBalances());
    // The receipts archive is removed, so the failure comes when the register is opened, before
    // any line is read. An empty register would be no error.
    ASSERT_EQ(core::store::KillByName(core::YearArchiveName("ic")), 0);
    SettlementInputs inputs = Monthly(3);
    inputs.definitive = true;
    const SettlementRun run = RunVatSettlement(inputs, SettlementMode::Periodic);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(run.store, vat_codes::BalanceChange::NotRead);
    EXPECT_EQ(StoredBalances().carriedBalances, DistinctBalances().carriedBalances);
}

// The result is computed from one reading of the balances and stored against another. The store
// must take the record as it is then and change its own slot alone; writing back the earlier
// reading would lose the other window's change.
TEST_F(SettlementComputationTest, ASlotChangedByAnotherWindowMeanwhileIsKept) {
    StoreBalances(DistinctBalances());
    Purchase("03", "22", 100, 22);
    SettlementInputs inputs = Monthly(3);
    inputs.definitive = true;
    const SettlementResult result = ComputeVatSettlement(inputs, SettlementMode::Periodic);
    core::VatBalancesRecord changed = DistinctBalances();
    changed.carriedBalances[7] = -5;  // another window's balance change
    StoreBalances(changed);
    EXPECT_EQ(StoreSettlementBalance(result), vat_codes::BalanceChange::Written);
    // 20.50 brought in from slot 2 and 22 of the purchase make 42.50; the -5 in slot 7 stays.
    changed.carriedBalances[3] = 2 * 10.25 + 22;
    EXPECT_EQ(StoredBalances().carriedBalances, changed.carriedBalances);
}

// A credit carried at the largest a slot holds, and the period's VAT on top of it: the balance
// passes what its slot holds, so nothing is stored and the message names the slot - a month's
// by its month, a quarter's by its quarter (the second quarter's slot is February's field).
TEST_F(SettlementComputationTest, ABalancePastWhatItsSlotHoldsIsNotStoredAndTheSlotIsNamed) {
    const struct {
        SettlementInputs inputs;
        const char* month;  // of the purchase
        int previousSlot;
        int slot;
        QString named;
    } cases[] = {
        {Monthly(3), "03", 2, 3, "\"saldo di marzo\""},
        {Quarterly(2), "04", 1, 2, "\"saldo del 2° trimestre\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named.toStdString());
        core::VatBalancesRecord balances;
        // The largest amount a slot takes, 9.999.999.999.999,99. With 22 of VAT on top the balance
        // is 10.000.000.000.021,99, which the message quotes.
        balances.carriedBalances[c.previousSlot] = core::kLargestTotal;
        StoreBalances(balances);
        // The March purchase of the first case is still there in the second, but lies outside the
        // second quarter and changes nothing.
        Purchase(c.month, "22", 100, 22);
        SettlementInputs inputs = c.inputs;
        inputs.definitive = true;
        const SettlementResult result = ComputeVatSettlement(inputs, SettlementMode::Periodic);
        ASSERT_EQ(result.storeSlot, c.slot);
        // Drops what the computation may have said, so that the texts compared below come from the
        // store.
        messages.shown.clear();
        EXPECT_EQ(StoreSettlementBalance(result), vat_codes::BalanceChange::NotRead);
        EXPECT_EQ(StoredBalances().carriedBalances, balances.carriedBalances);
        EXPECT_EQ(messages.texts(),
                  std::vector<QString>{"La liquidazione non è stata registrata come definitiva: "
                                       "il saldo di 10.000.000.000.021,99 va oltre il limite di "
                                       "9.999.999.999.999,99 del campo " + c.named + "."});
    }
}

TEST_F(SettlementComputationTest, EachWriteOfTheStoreFailingInTurnLeavesTheBalancesAsTheyWere) {
    Purchase("03", "22", 100, 22);
    SettlementInputs inputs = Monthly(3);
    inputs.definitive = true;
    StoreBalances(DistinctBalances());
    // Computed once, before any write is made to fail, so that each attempt stores the same
    // result.
    const SettlementResult result = ComputeVatSettlement(inputs, SettlementMode::Periodic);
    core::VatBalancesRecord stored = DistinctBalances();
    stored.carriedBalances[3] = 2 * 10.25 + 22;
    messages.shown.clear();
    // Shared by the two functions below: the first sets it on each attempt, the second checks it
    // after a failed one.
    vat_codes::BalanceChange outcome = vat_codes::BalanceChange::NotWritten;
    FailEachWrite(
        2,  // the rewrite and the commit
        [&] {
            outcome = StoreSettlementBalance(result);
            return outcome == vat_codes::BalanceChange::Written;
        },
        [&] {
            EXPECT_EQ(outcome, vat_codes::BalanceChange::NotWritten);
            // A failure of the commit must undo the rewrite before it, so the old balances are
            // expected after either failure.
            EXPECT_EQ(StoredBalances().carriedBalances, DistinctBalances().carriedBalances);
            // One report, after the batch has ended.
            ASSERT_EQ(messages.shown.size(), 2u);  // "ERRORE DISCO", then the archive message
            EXPECT_TRUE(messages.shown[1].text.contains("Posizione:  1000"))
                << messages.shown[1].text.toStdString();
            // Cleared after each failed attempt, or the count of two messages would not hold for
            // the next one.
            messages.shown.clear();
        },
        isam::kDiskError);
    // Once no write fails, slot 3 holds 20.50 + 22 = 42.50, so the failed attempts did not prevent
    // a later store.
    EXPECT_EQ(StoredBalances().carriedBalances, stored.carriedBalances);
}

}  // namespace
}  // namespace vat_settlement
