// The printed settlement, line by line: the worked example of a quarter with interest, the
// code descriptions, and the annual summary.
#include "vat_settlement/settlement_print.h"

#include <QRegularExpression>
#include <chrono>
#include <deque>

#include "core/records/company_record.h"
#include "core/records/parameters_record.h"
#include "core/records/vat_row_records.h"
#include "core/store/session_records.h"
#include "core/windows/message_window.h"
#include "core/windows/print_job_wait.h"
#include "core/store/record_calls.h"
#include "platform/printers.h"
#include "settlement_fixture.h"
#include "support/fixtures/session_records.h"
#include "support/private_cups.h"
#include "vat_settlement/windows/settlement_run.h"

namespace vat_settlement {
namespace {

QString Blanks(int count) { return QString(count, ' '); }
// A line of macrons. The default of 50 fits the tables without descriptions; the heading uses 95,
// and tables with code descriptions 65.
QString Rule(int length = 50) { return QString(length, QChar(0x00AF)); }
// One 14-character amount column. An empty text gives 14 blanks, which is how a missing figure is
// expected to print, and a longer text is kept whole, so the widest figures are spelled out in
// their test instead.
QString Amount(const QString& text) { return text.rightJustified(14); }

// The eight lines that open a settlement. The company details are read from the record in use when
// it is called, so the expectation follows whatever the fixture stored; the title brings its own
// leading blanks.
QStringList CompanyHeading(const QString& title) {
    const core::CompanyRecord& company = core::store::CompanyInUse();
    return {Rule(95),        title,        company.companyName,
            company.address, company.town, "P.IVA " + company.vatNumber,
            Rule(95),        " "};
}

// The two headings end at columns 31 and 45, where the amounts below them end: 4 for the code, 13
// blanks, then two columns of 14.
const QString kRateCaption = "Aliquota             Imponibile       Imposta";
// The heading ends at column 29, as the exempt rows do: 15 for the description and 14 for the
// amount.
const QString kExemptCaption = "Articolo           Imponibile  ";

class SettlementPrintTest : public SettlementTest {
protected:
    // Q1 with slot 13 at 100.00, purchase VAT 200.00 and sales VAT 500.00.
    void WorkedExample() {
        core::VatBalancesRecord balances;
        // A positive balance is a credit and lowers what is due: 500 - 200 - 100 leaves a debit of
        // 200.00.
        balances.previousYearBalance = 100;
        StoreBalances(balances);
        Purchase("01", "22", 1000, 200);
        Sale("02", "22", 2500, 500);
    }
};

// The debit of 200.00 is above the fixture's minimum of 25.82, so it is payable and earns
// interest: 1% of 200.00 is 2.00, for a total of 202.00. The whole output is compared, so a change
// to any blank, rule or separator line shows up here.
TEST_F(SettlementPrintTest, AQuarterWithInterestLineForLine) {
    WorkedExample();
    SettlementInputs inputs = Quarterly(1);
    inputs.interest = true;
    inputs.interestRate = 1;
    inputs.definitive = true;
    inputs.note1 = "Versamento del 16/04";
    const SettlementRun run = RunVatSettlement(inputs, SettlementMode::Periodic);

    QStringList expected =
        CompanyHeading(Blanks(28) + "LIQUIDAZIONE IVA  1° Trimestre  Anno: 2026");
    // Sections without rows still print their caption and rules, with a blank line in place of the
    // total: 45 wide for rate tables, 29 for exempt ones.
    expected << "                   IVA ACQUISTI" << Rule() << "IVA NORMALE" << kRateCaption
             << "22  " + Blanks(13) + Amount("1.000,00") + Amount("200,00") << Rule()
             << Blanks(17) + Amount("1.000,00") + Amount("200,00") << Rule() << "IVA INDETRAIBILE"
             << kRateCaption << Rule() << Blanks(45) << Rule() << "ESENTE - NON SOGGETTO"
             << kExemptCaption << Rule() << Blanks(29) << Rule() << " "
             << " "
             << "                   IVA VENDITE " << Rule() << "IVA NORMALE" << kRateCaption
             << "22  " + Blanks(13) + Amount("2.500,00") + Amount("500,00") << Rule()
             << Blanks(17) + Amount("2.500,00") + Amount("500,00") << Rule()
             << "ESENTE - NON SOGGETTO" << kExemptCaption << Rule() << Blanks(29) << Rule() << " "
             << " "
             << "                  CORRISPETTIVI" << Rule() << kRateCaption << Rule() << Blanks(45)
             << Rule() << "  "
             << "Credito precedente:         100,00"
             << "Iva acquisti:               200,00"
             << "Iva vendite:                500,00"
             << "Iva corrispettivi:            0,00" << Rule()
             << "Iva a debito:               200,00"
             << "Interessi:                    2,00" << Rule()
             << "Totale a debito:            202,00" << Rule() << " "
             << "Versamento del 16/04"
             << "";
    EXPECT_EQ(run.lines, expected);
    // Stops the test here when nothing was printed, since printed[0] is read next.
    ASSERT_EQ(printed.size(), 1u);
    QStringList printedLines;  // the lines flow onto as many sheets as they need
    for (const platform::PrintPage& page : printed[0].pages) printedLines << page.Texts();
    EXPECT_EQ(printedLines, expected);
    // A payable debit: the definitive run writes 0 into the quarter's slot.
    EXPECT_EQ(StoredBalances().carriedBalances[1], 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SettlementPrintTest, ADebitBelowTheMinimumHasNoInterestAndIsCarried) {
    WorkedExample();
    // Replaces the fixture's 25.82, so that the same debit of 200.00 now falls below the minimum.
    ChangeSessionParameters([&](core::ParametersRecord& p) { p.minimumVatDebit = 250; });
    SettlementInputs inputs = Quarterly(1);
    inputs.interest = true;
    inputs.interestRate = 1;
    inputs.definitive = true;
    const SettlementRun run = RunVatSettlement(inputs, SettlementMode::Periodic);
    EXPECT_TRUE(run.lines.contains("Iva a debito:               200,00"));
    EXPECT_EQ(run.lines.filter("Interessi:").size(), 0);
    // Index 1 is the first quarter's slot. A debit is carried as a negative figure, the opposite
    // sign of a credit.
    EXPECT_EQ(StoredBalances().carriedBalances[1], -200);
}

// A definitive settlement printed on a CUPS printer stores its balance only when CUPS reports
// the job completed, or when the user answers "SI" for a job still waiting at the bound.
TEST_F(SettlementPrintTest, TheBalanceIsStoredOnlyWhenThePagesCameOut) {
    PrivateCups cups;
    ASSERT_TRUE(cups.Started()) << cups.Error().toStdString();
    WorkedExample();
    // With the minimum at 250 a stored debit leaves -200 in the slot. Under the fixture's 25.82 it
    // would be payable and stored as 0, which could not be told from a balance that was not
    // stored.
    ChangeSessionParameters([&](core::ParametersRecord& p) { p.minimumVatDebit = 250; });
    // Takes the fake printer out of the way, so that the runs reach the CUPS queue chosen in the
    // loop.
    platform::SetPrintTarget(nullptr);
    using Queue = PrivateCups::Queue;
    const QString failed = "Non è stato possibile stampare il documento sulla stampante Ufficio.";
    const QString notStored =
        "La liquidazione non è stata registrata come definitiva: il "
        "documento non è stato stampato.";
    // Each case pairs a queue's behaviour with the wait bound, the user's answers, and the outcome
    // and messages expected. The held queues get a bound of zero, so the question about the pages
    // comes up at once; the others get five minutes, ample time for the job to reach its end. A
    // failure shows two messages in order: the print failed, then the settlement was not stored.
    const struct {
        const char* what;
        Queue queue;
        std::chrono::milliseconds bound;
        std::deque<int> answers;
        bool stored;
        std::vector<QString> shown;
    } cases[] = {
        {"printed", Queue::Prints, std::chrono::minutes(5), {}, true, {}},
        {"cancelled at the device",
         Queue::CancelsAtDevice,
         std::chrono::minutes(5),
         {},
         false,
         {failed, notStored}},
        {"aborted", Queue::Aborts, std::chrono::minutes(5), {}, false, {failed, notStored}},
        {"held, pages out",
         Queue::Holds,
         std::chrono::milliseconds(0),
         {core::kAnswerYes},
         true,
         {core::PrintedPagesQuestion("Ufficio")}},
        {"held, no pages",
         Queue::Holds,
         std::chrono::milliseconds(0),
         {core::kAnswerNo},
         false,
         {core::PrintedPagesQuestion("Ufficio"), failed, notStored}},
    };
    core::VatBalancesRecord before;
    before.previousYearBalance = 100;  // as the worked example has it
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Resets what the previous case left behind. Without it the -200 stored by the first case
        // would still be in the slot when the cancelled job expects 0.
        StoreBalances(before);
        messages.shown.clear();
        messages.answers = c.answers;
        core::SetPrintWaitBound(c.bound);
        // The same printer name is added again with this case's behaviour, so the messages can
        // name one printer throughout.
        ASSERT_TRUE(cups.AddQueue("Ufficio", c.queue));
        platform::SetCurrentPrinter("Ufficio");
        SettlementInputs inputs = Quarterly(1);
        inputs.definitive = true;
        const SettlementRun run = RunVatSettlement(inputs, SettlementMode::Periodic);
        EXPECT_EQ(run.printed, c.stored);
        // The slot must agree with the run's own report: -200 when the pages came out, otherwise
        // the 0 it started from.
        EXPECT_EQ(StoredBalances().carriedBalances[1], c.stored ? -200 : 0);
        EXPECT_EQ(messages.texts(), c.shown);
    }
    // The last case leaves the bound at zero, and it is set outside the fixture, so it is raised
    // again for whatever prints next.
    core::SetPrintWaitBound(std::chrono::seconds(30));
}

// Sales within the money type whose sums are not: the settlement says so, and neither prints
// nor stores its balance.
TEST_F(SettlementPrintTest, ASumBeyondTheMoneyTypeIsReportedAndNothingIsPrintedOrStored) {
    const core::store::testing::UnjudgedWrites planting;  // planted past the store's judgement
    WorkedExample();
    // Each amount fits by itself, but with the 2,500.00 of the worked example the taxable sum of
    // code 22 reaches 1,000,000,000,002,500.00.
    Sale("02", "22", 5e14, 5e14);
    Sale("03", "22", 5e14, 5e14);
    const core::VatBalancesRecord before = StoredBalances();
    SettlementInputs inputs = Quarterly(1);
    // Asks for a definitive run, which would otherwise store a balance, so the unchanged slots
    // checked below mean something.
    inputs.definitive = true;
    const SettlementRun run = RunVatSettlement(inputs, SettlementMode::Periodic);
    EXPECT_FALSE(run.printed);
    EXPECT_TRUE(printed.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith("Importo fuori limite"))
        << messages.shown[0].text.toStdString();
    // Compares every slot, not just the first quarter's, so a write to the wrong period would fail
    // too.
    EXPECT_EQ(StoredBalances().carriedBalances, before.carriedBalances);
}

TEST_F(SettlementPrintTest, MonthlyTitleCodeDescriptionsRoundedTotalsAndNoHeading) {
    Purchase("03", "22", 1234.56, 271.60);
    Purchase("03", "E1", 80, 0);
    Purchase("03", "I2", 0, 10);  // VAT without taxable: listed with an empty taxable
    Receipt("03", "E1", 50, 0);   // a rate of 0 shows its description
    SettlementInputs inputs = Monthly(3);
    inputs.codeDescriptions = true;
    inputs.companyHeading = false;
    inputs.roundedTotals = true;
    const QStringList lines = RunVatSettlement(inputs, SettlementMode::Periodic).lines;
    // Turning the heading off keeps its eight lines: the company details become empty strings and
    // the title stays, so the tables start at the same index either way.
    EXPECT_EQ(lines.mid(0, 8),
              QStringList({Rule(95), Blanks(28) + "LIQUIDAZIONE IVA  Mese: Marzo  Anno: 2026", "",
                           "", "", "", Rule(95), " "}));
    // Index 8 holds the section title, so this is the first rule of the tables, widened from 50 to
    // 65 to cover the descriptions.
    EXPECT_EQ(lines[9], Rule(65));
    // 22 in columns 1-2, 1.234,56 ending at 31, 271,60 ending at 45, then the description.
    EXPECT_TRUE(
        lines.contains("22  " + Blanks(13) + Amount("1.234,56") + Amount("271,60") + "  Iva 22%"));
    EXPECT_TRUE(
        lines.contains("22  " + Blanks(13) + Amount("") + Amount("10,00") + "  Indetraibile"));
    EXPECT_TRUE(lines.contains("Esente art.10  " + Amount("80,00")));  // exempt rows unchanged
    // In the receipts table the description takes the place of the rate, padded to 17 columns (13
    // characters and 4 blanks), so the amount still ends at column 31.
    EXPECT_TRUE(lines.contains("Esente art.10    " + Amount("50,00") + Amount("")));
    // 271.60 rounds to 272. The 10.00 of code I2 is left out of the purchases figure; counted in,
    // 281.60 would have given 282.
    EXPECT_TRUE(lines.contains(SummaryLine("Iva acquisti:      ", "272,00")));  // to the euro
    // Rounding touches the summary only: the total under the table keeps its cents.
    EXPECT_TRUE(lines.contains(Blanks(17) + Amount("1.234,56") + Amount("271,60")));
}

// A month of the widest purchases and sales: every figure keeps a blank before it, so that no
// two amounts of a line touch (the taxable and its VAT, a label and its figure, the exempt
// rows, the totals), and a line that grows moves the rest of it right.
TEST_F(SettlementPrintTest, TheWidestFiguresKeepABlankBeforeEachAmount) {
    Purchase("03", "22", 99999999999.99, 21999999999.99);
    Purchase("03", "22", 630, 138.61);  // 100.000.000.629,99 and 22.000.000.138,60 in all
    Purchase("03", "E1", 99999999999.99, 0);
    Purchase("03", "E1", 99999999999.99, 0);
    Sale("03", "22", 99999999999.99, 21999999999.99);
    Sale("03", "22", 99999999999.99, 21999999999.99);
    Sale("03", "E1", 99999999999.99, 0);
    Receipt("03", "22", 99999999999.99, 21999999999.99);
    SettlementInputs inputs = Monthly(3);
    inputs.codeDescriptions = true;
    const QStringList lines = RunVatSettlement(inputs, SettlementMode::Periodic).lines;
    // These figures have 18 and 17 characters, too many for a column of 14, so the line is spelled
    // out with the single blank expected before each.
    EXPECT_TRUE(lines.contains("22  " + Blanks(13) + " 100.000.000.629,99 22.000.000.138,60" +
                               "  Iva 22%"))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("Esente art.10   199.999.999.999,98"));
    EXPECT_TRUE(lines.contains(Blanks(17) + " 199.999.999.999,98 43.999.999.999,98"));
    // Matches an amount as printed: an optional minus, thousands grouped by dots and two decimals
    // after a comma. Bare codes and rates such as "22%" do not match.
    static const QRegularExpression amount(QStringLiteral("-?\\d{1,3}(\\.\\d{3})*,\\d\\d"));
    int figures = 0;
    for (const QString& line : lines) {
        for (const QRegularExpressionMatch& figure : amount.globalMatch(line)) {
            ++figures;
            // The position is tested first, so a figure at the very start of a line fails without
            // reading the character before it.
            EXPECT_TRUE(figure.capturedStart() > 0 && line.at(figure.capturedStart() - 1) == ' ')
                << "a figure touches what stands before it: " << line.toStdString();
        }
    }
    // Keeps the loop from passing by matching nothing, for instance if the number format changed.
    EXPECT_GT(figures, 15);
}

TEST_F(SettlementPrintTest, TheAnnualSummaryOfAYearWithoutLinesAndADebitBroughtIn) {
    core::VatBalancesRecord balances = DistinctBalances();
    // A negative balance is a debit brought in. It prints without its sign under "Debito
    // precedente", and with no register lines it is the whole debit of 150.00.
    balances.previousYearBalance = -150;
    StoreBalances(balances);
    SettlementInputs inputs;
    inputs.definitive = true;  // the annual summary never stores
    const SettlementRun run = RunVatSettlement(inputs, SettlementMode::Annual);
    QStringList expected = CompanyHeading(Blanks(35) + "LIQUIDAZIONE IVA Anno: 2026");
    // Unlike the quarterly print, the rate tables for purchases and sales are each followed by a
    // line of two blanks. With no interest and no note, the output ends right after the debit and
    // its rule.
    expected << "                   IVA ACQUISTI" << Rule() << "IVA NORMALE" << kRateCaption
             << Rule() << Blanks(45) << Rule() << "  "
             << "IVA INDETRAIBILE" << kRateCaption << Rule() << Blanks(45) << Rule() << "  "
             << "ESENTE - NON SOGGETTO" << kExemptCaption << Rule() << Blanks(29) << Rule() << " "
             << " "
             << "                   IVA VENDITE " << Rule() << "IVA NORMALE" << kRateCaption
             << Rule() << Blanks(45) << Rule() << "  "
             << "ESENTE - NON SOGGETTO" << kExemptCaption << Rule() << Blanks(29) << Rule() << " "
             << " "
             << "                  CORRISPETTIVI" << Rule() << kRateCaption << Rule() << Blanks(45)
             << Rule() << "  "
             << "Debito precedente :         150,00"
             << "Iva acquisti:                 0,00"
             << "Iva vendite:                  0,00"
             << "Iva corrispettivi:            0,00" << Rule()
             << "Iva a debito:               150,00" << Rule() << " ";
    EXPECT_EQ(run.lines, expected);
    EXPECT_FALSE(run.storeAsked);
    // The run was definitive, yet the slots must equal the ones planted above, and the balance
    // brought in must keep its sign.
    EXPECT_EQ(StoredBalances().carriedBalances, balances.carriedBalances);
    EXPECT_EQ(StoredBalances().previousYearBalance, -150);
}

TEST_F(SettlementPrintTest, TheAnnualVentilationPrintsAZeroTotal) {
    // No register lines are planted, so the ventilation has receipts of 1000 but its VAT total
    // comes to zero.
    SettlementInputs inputs;
    inputs.ventilation = true;
    inputs.receiptsAmount = 1000;
    QStringList lines = RunVatSettlement(inputs, SettlementMode::Annual).lines;
    int at = lines.indexOf("           VENTILAZIONE IVA CORRISPETTIVI");
    // indexOf gives -1 when the section is missing; stopping here keeps the offsets below from
    // pointing at unrelated lines.
    ASSERT_GE(at, 0);
    EXPECT_EQ(lines.mid(at + 1, 5), QStringList({Rule(), "Aliquota                Imposta", Rule(),
                                                 Blanks(17) + Amount("0,00"), " "}));

    SettlementInputs march = Monthly(3);
    march.ventilation = true;
    march.receiptsAmount = 1000;
    lines = RunVatSettlement(march, SettlementMode::Periodic).lines;
    at = lines.indexOf("           VENTILAZIONE IVA CORRISPETTIVI");
    ASSERT_GE(at, 0);
    // Four lines after the title come the rule, the caption, another rule and then the total, the
    // same place where the annual run prints 0,00.
    EXPECT_EQ(lines[at + 4], Blanks(17) + Amount(""));  // periodic: a zero total is blank
}

}  // namespace
}  // namespace vat_settlement
