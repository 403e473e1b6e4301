// Every report total over rows at the widest values the program's fields take, through the
// windows and prints a user runs: each either shows the exact figure, written from the money
// type's own units (sixteen and more significant digits, which a double cannot hold to the
// cent), or, once rows beyond those values make a sum leave the money type, refuses with
// "Importo fuori limite" and shows, prints and loads nothing.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <functional>

#include "account_reports/windows/account_card_print_window.h"
#include "account_reports/windows/general_summary_print_window.h"
#include "account_reports/windows/revenue_cost_summary_window.h"
#include "accounts/windows/chart_print_window.h"
#include "accounts/windows/party_card_window.h"
#include "core/records/vat_row_records.h"
#include "core/runtime.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/store/record_calls.h"
#include "core/value_domains.h"
#include "core/windows/date_field.h"
#include "core/windows/window_runtime.h"
#include "deadlines/deadline_reports.h"
#include "deadlines/windows/deadline_print_window.h"
#include "platform/amounts.h"
#include "sales_books_fixture.h"
#include "support/fixtures/chart_entries.h"
#include "vat_codes/windows/receipts_summary_window.h"
#include "vat_codes/windows/vat_situation_window.h"
#include "vat_communication/communication_lists.h"
#include "vat_communication/transaction_list.h"
#include "vat_communication/windows/communication_window.h"
#include "vat_communication/windows/transaction_list_view.h"
#include "vat_registers/windows/register_print_window.h"
#include "vat_settlement/windows/settlement_run.h"

namespace {

using platform::Currency;

// The widest amount a row's field takes, and the widest deadline (a document's total).
const Currency kWidestRow = Currency::FromDouble(core::kLargestAmount);
const Currency kWidestDeadline = Currency::FromDouble(core::kLargestTotal);
// Rows enough for the totals to reach sixteen significant digits.
constexpr int kRows = 101;
// A row beyond what a field takes, as a hostile or damaged archive may hold it: two of them
// make a sum the money type cannot hold.
constexpr double kBeyond = 5e14;

constexpr const char* kRefused = "Importo fuori limite";

QString Figure(Currency amount) { return platform::FormatAmount(amount); }
QString Plain(Currency amount) { return platform::FormatPlainAmount(amount); }

class ReportTotalsTest : public SalesBooksTest {
public:  // (the cases below run on it)
    void SetUp() override {
        SalesBooksTest::SetUp();
        AddChartEntry("00053", "Corrispettivi", "cc", "00050", "r");
    }

    // The rows are of the 15th of this month, which the registers and the VAT situation
    // offer first.
    static int Month() { return core::runtime::Now().date().month(); }
    static QString MonthText() { return QString::number(Month()).rightJustified(2, QLatin1Char('0')); }
    QString Date() const { return QStringLiteral("15/") + MonthText() + "/" + data.year(); }
    QString DayKey() const { return data.year() + MonthText() + "15"; }

    // One sale of invoice `number` on "00052", one receipt on "00053", of March.
    void AddRows(const QString& number, double taxable, double vat) {
        core::SalesVatRowRecord sale;
        sale.registrationMonth = MonthText();
        sale.documentNumber = number;
        sale.documentDate = sale.registrationDate = Date();
        sale.customerId = QStringLiteral("00101");
        sale.accountId = QStringLiteral("00052");
        sale.taxableAmount = taxable;
        sale.vatCode = QStringLiteral("22");
        sale.vatRate = QStringLiteral(" 22");
        sale.vatAmount = vat;
        sale.registerKey = DayKey() + number;
        ASSERT_EQ(rows.Add(sale), 0);
        core::ReceiptsVatRowRecord receipt;
        receipt.month = MonthText();
        receipt.dateKey = DayKey();
        receipt.description = QStringLiteral("Incassi");
        receipt.taxableAmount = taxable;
        receipt.vatCode = QStringLiteral("22");
        receipt.vatRate = QStringLiteral(" 22");
        receipt.vatAmount = vat;
        receipt.accountId = QStringLiteral("00053");
        ASSERT_EQ(rows.Add(receipt), 0);
    }
    void AddDeadline(const QString& id, double amount) {
        AddCustomerDeadline(id, amount, DayKey(), Key("0320"));
    }

    // The lines of every document printed or previewed so far.
    QString PrintedText() const { return PrintedLines().join(QLatin1Char('\n')); }
    static QString Labels(std::initializer_list<const QLabel*> labels) {
        QStringList texts;
        for (const QLabel* label : labels) texts << label->text();
        return texts.join(QLatin1Char('\n'));
    }
};

struct ReportCase {
    const char* report;
    // Runs the report as its window does; answers what it showed or printed.
    std::function<QString(ReportTotalsTest&)> run;
    QStringList figures;  // each shown whole at the widest rows
    // How the refusal begins: the report's name where the window names it.
    const char* refusal;
};

TEST_F(ReportTotalsTest, EveryTotalAtTheWidestRowsIsExactAndBeyondTheMoneyTypeIsRefused) {
    const core::store::testing::UnjudgedWrites planting;  // planted past the store's judgement
    for (int i = 1; i <= kRows; ++i) AddRows(QStringLiteral("1"), core::kLargestAmount, core::kLargestAmount);
    for (const char* id : {"00000001", "00000002", "00000003"}) AddDeadline(id, core::kLargestTotal);
    const Currency rowsTotal = kWidestRow.Times(kRows);    // 10.099.999.999.998,99
    const Currency bothTotal = rowsTotal.Times(2);         // 20.199.999.999.997,98
    const Currency deadlines = kWidestDeadline.Times(3);   // 29.999.999.999.999,97
    ASSERT_EQ(Figure(deadlines), "29.999.999.999.999,97");
    ASSERT_EQ(Figure(bothTotal), "20.199.999.999.997,98");

    using T = ReportTotalsTest;
    const ReportCase cases[] = {
        {"the deadline list",
         [](T& t) {
             deadlines::PrintDeadlineList(deadlines::DeadlineSide::Customers,
                                          deadlines::PaymentFilter::All,
                                          {t.Key("0101"), t.Key("1231"), false});
             return t.PrintedText();
         },
         {"Totale importo: " + Figure(deadlines)}, kRefused},
        {"the party deadline statement",
         [](T& t) {
             deadlines::PrintPartyDeadlineStatement(deadlines::DeadlineSide::Customers,
                                                    QStringLiteral("ROSSI SRL"),
                                                    {t.Key("0101"), t.Key("1231"), false});
             return t.PrintedText();
         },
         {"Totale a debito: " + Figure(deadlines)}, kRefused},
        {"the customer card",
         [](T&) {
             accounts::VISCLI card;
             card.text1->setText(QStringLiteral("ROSSI SRL"));
             card.LoadPartyCard();
             card.Option2->click();
             EXPECT_GE(card.Label83->width(),
                       card.Label83->fontMetrics().horizontalAdvance(card.Label83->text()));
             return card.Label83->text();
         },
         {Figure(deadlines)},
         "Importo fuori limite in \"Scheda cliente\""},
        {"the sales register",
         [](T& t) {
             vat_registers::STRIV window;
             window.command1Click();
             return t.PrintedText();
         },
         {Figure(rowsTotal)}, kRefused},
        {"the receipts register",
         [](T& t) {
             vat_registers::STRIC window;
             window.command1Click();
             return t.PrintedText();
         },
         {Figure(rowsTotal), Figure(bothTotal)}, kRefused},
        {"the periodic settlement",
         [](T&) {
             vat_settlement::SettlementInputs inputs;
             inputs.period.month = T::Month();
             return vat_settlement::RunVatSettlement(
                        inputs, vat_settlement::SettlementMode::Periodic)
                 .lines.join(QLatin1Char('\n'));
         },
         {Figure(rowsTotal), Figure(bothTotal)}, kRefused},
        {"the chart of accounts",
         [](T& t) {
             accounts::STPC window;
             window.command1Click();
             return t.PrintedText();
         },
         {Figure(rowsTotal)}, kRefused},
        {"the account card",
         [](T& t) {
             account_reports::STASCHE window;
             window.text1->setText(QStringLiteral("Ricavi vendite"));
             window.Text2->setText(QStringLiteral("01/01/") + t.data.year());
             window.text3->setText(QStringLiteral("31/12/") + t.data.year());
             window.PrintAccountCard();
             return t.PrintedText();
         },
         {"Totale: " + Figure(rowsTotal)}, kRefused},
        {"the general summary",
         [](T& t) {
             account_reports::riep2 window;
             window.PrintCostRevenueSummary(t.Key("0101"), t.Key("1231"));
             return t.PrintedText();
         },
         {Figure(bothTotal)}, kRefused},
        {"the cost and revenue summary",
         [](T&) {
             account_reports::RIEP1 window;
             return Labels({window.Label3, window.Label4, window.Label5});
         },
         {Figure(bothTotal), Figure(Currency()), Figure(bothTotal)}, kRefused},
        {"the VAT situation",
         [](T&) {
             vat_codes::VIVA window;
             window.command1->click();
             for (const QLabel* label : {window.Label8, window.Label9, window.Label10})
                 EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
             return Labels({window.Label5, window.Label8, window.Label9, window.Label10});
         },
         {"Iva a debito:", Figure(rowsTotal), Figure(bothTotal)},
         "Importo fuori limite in \"Situazione Iva\""},
        {"the receipts VAT summary",
         [](T& t) {
             vat_codes::RIEPCORR window;
             window.text1->setText(QStringLiteral("01/01/") + t.data.year());
             window.Text2->setText(QStringLiteral("31/12/") + t.data.year());
             window.command1->click();
             const int e = vat_codes::RIEPCORR::ElementOfRow(1);
             for (const QLabel* label : {window.Totale[e], window.Label3})
                 EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
             return Labels({window.Imponibile[e], window.Iva[e], window.Totale[e], window.Label3});
         },
         {Figure(rowsTotal), Figure(bothTotal)},
         "Importo fuori limite in \"Riepilogo iva corrispettivi\""},
        {"the resident sales of the VAT communication",
         [](T&) {
             vat_communication::ELENCO window;
             window.LoadList(vat_communication::kResidentSales);
             const vat_communication::TransactionList& list =
                 window.view(vat_communication::kResidentSales)->list();
             QStringList cells;
             for (const vat_communication::TransactionRow& row : list.rows())
                 for (qsizetype i = 0; i < row.cells.size(); ++i) cells << row.cells.at(i);
             return cells.join(QLatin1Char('\n'));
         },
         {Plain(rowsTotal.FloorToEuro()).section(QLatin1Char(','), 0, 0)},
         "Importo fuori limite in \"Residenti con P.IVA (vendite)\""},
    };

    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.report);
        messages.shown.clear();
        print.printed.clear();
        const QString shown = c.run(*this);
        EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text.toStdString();
        for (const QString& figure : c.figures)
            EXPECT_TRUE(shown.contains(figure)) << figure.toStdString() << "\n" << shown.toStdString();
    }

    // Two rows and two deadlines beyond what a field takes: every sum leaves the money type.
    AddRows(QStringLiteral("2"), kBeyond, kBeyond);
    AddRows(QStringLiteral("2"), kBeyond, kBeyond);
    AddDeadline(QStringLiteral("00000004"), kBeyond);
    AddDeadline(QStringLiteral("00000005"), kBeyond);
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.report);
        messages.shown.clear();
        print.printed.clear();
        const QString shown = c.run(*this);
        EXPECT_TRUE(print.printed.empty());
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_TRUE(messages.shown[0].text.startsWith(QString::fromUtf8(c.refusal)))
            << messages.shown[0].text.toStdString();
        for (const QString& figure : c.figures) EXPECT_FALSE(shown.contains(figure)) << figure.toStdString();
    }
}

}  // namespace
