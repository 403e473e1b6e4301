// Every print whose archive could not be read makes no paper: after the archive's message nothing
// is previewed, printed or saved, and a definitive print is refused naming the archive. The
// archive is refused as another user of the shared folder can refuse it: a pipe where its journal
// goes, which the program neither opens nor reads through (and says so).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <functional>
#include <ostream>
#include <vector>

#include "account_reports/windows/account_card_print_window.h"
#include "account_reports/windows/general_summary_print_window.h"
#include "accounts/windows/chart_print_window.h"
#include "bank_cash/windows/movement_print_window.h"
#include "core/dates.h"
#include "core/records/bank_records.h"
#include "core/records/company_year_records.h"
#include "core/records/deadline_records.h"
#include "core/records/vat_row_records.h"
#include "core/runtime.h"
#include "core/store/archive_list.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/store/record_calls.h"
#include "core/windows/date_field.h"
#include "deadlines/windows/deadline_print_window.h"
#include "fixed_assets/windows/asset_list_print_window.h"
#include "party_prints/party_list.h"
#include "party_prints/windows/party_list_window.h"
#include "sales_books_fixture.h"
#include "support/fixtures/damaged_archive.h"
#include "vat_registers/windows/register_print_window.h"
#include "vat_settlement/windows/settlement_run.h"
#include "withholding_tax/windows/summary_window.h"

namespace {

constexpr double kMarkedBalance = 7.77;

// A pipe that another user put where an archive's journal goes: while it stands there, the
// archive is neither opened nor read.
class PipeAtJournal {
public:
    explicit PipeAtJournal(core::store::Archive archive)
        : path_(core::store::FileName(archive) + ".ISD-journal") {
        EXPECT_EQ(mkfifo(QFile::encodeName(path_).constData(), 0666), 0);
    }
    ~PipeAtJournal() { QFile::remove(path_); }
    PipeAtJournal(const PipeAtJournal&) = delete;
    PipeAtJournal& operator=(const PipeAtJournal&) = delete;

private:
    QString path_;
};

class ReportReadFailuresTest : public SalesBooksTest {
public:  // (the cases below run on it)
    void SetUp() override {
        SalesBooksTest::SetUp();
        const QString month = QString::number(Month()).rightJustified(2, QLatin1Char('0'));
        const QString day = data.year() + month + "15";
        core::SalesVatRowRecord sale;
        sale.registrationMonth = month;
        sale.documentNumber = QStringLiteral("1");
        sale.documentDate = sale.registrationDate = core::KeyToDate(day);
        sale.customerId = QStringLiteral("00101");
        sale.accountId = QStringLiteral("00052");
        sale.taxableAmount = 100;
        sale.vatCode = QStringLiteral("22");
        sale.vatRate = QStringLiteral(" 22");
        sale.vatAmount = 22;
        sale.registerKey = day + sale.documentNumber;
        ASSERT_EQ(rows.Add(sale), 0);
        AddCustomerDeadline(QStringLiteral("00000001"), 122, day, day);
        // The month's slot of the VAT balances marked, to see that no settlement rewrote it.
        const core::store::OpenArchives open({core::store::Archive::VatBalances});
        core::VatBalancesRecord balances;
        balances.carriedBalances[static_cast<std::size_t>(Month())] = kMarkedBalance;
        ASSERT_EQ(core::store::Store(QStringLiteral("1"), balances), 0);
        // The asset archive, made as its first opening makes it.
        const core::store::OpenArchives assets({core::store::Archive::Assets});
        ASSERT_TRUE(assets.opened());
    }

    // The month's slot of the VAT balances.
    static double MonthBalance() {
        const core::store::OpenArchives open({core::store::Archive::VatBalances});
        const auto balances = core::store::FindId<core::VatBalancesRecord>(QStringLiteral("1"));
        return balances ? balances->carriedBalances[static_cast<std::size_t>(Month())] : -1;
    }

    // The month of the clock, which the register windows offer first.
    static int Month() { return core::runtime::Now().date().month(); }

    QString Year() const { return data.year(); }

    // The prints that both tables run, as their windows run them, with the preview.
    static void SalesRegister(ReportReadFailuresTest&) {
        vat_registers::STRIV window;
        window.Check2->setChecked(true);
        window.command1Click();
    }
    static void DeadlineList(ReportReadFailuresTest& t) {
        deadlines::PrintDeadlineList(deadlines::DeadlineSide::Customers,
                                     deadlines::PaymentFilter::All,
                                     {t.Year() + "0101", t.Year() + "1231", true});
    }
    static void PartyStatement(ReportReadFailuresTest& t) {
        deadlines::PrintPartyDeadlineStatement(deadlines::DeadlineSide::Customers,
                                               QStringLiteral("ROSSI SRL"),
                                               {t.Year() + "0101", t.Year() + "1231", true});
    }
    static void ChartOfAccounts(ReportReadFailuresTest&) {
        accounts::STPC window;
        window.Check3->setChecked(true);
        window.command1Click();
    }
    static void AccountCard(ReportReadFailuresTest& t) {
        account_reports::STASCHE window;
        window.text1->setText(QStringLiteral("Ricavi vendite"));
        window.Text2->setText("01/01/" + t.Year());
        window.text3->setText("31/12/" + t.Year());
        window.Check1->setChecked(true);
        window.PrintAccountCard();
    }

    // The register progressive's month, "" before any definitive print.
    static QString StoredMonth(const char* counter) {
        const auto found = core::store::FindId<core::CounterRecord>(QString::fromLatin1(counter));
        return found ? found->counterText : QStringLiteral("<unread>");
    }
};

void CashMovements(ReportReadFailuresTest& t) {
    bank_cash::STAMOVCA window;
    window.text1->setText("01/01/" + t.Year());
    window.text2->setText("31/12/" + t.Year());
    window.Check1->setChecked(true);
    window.command1->click();
}

struct RefusedPrint {
    const char* report;
    core::store::Archive archive;  // the archive refused
    const char* name;              // its name among the files, "iv" ...
    // Runs the print as its window does, with the preview when it has one.
    std::function<void(ReportReadFailuresTest&)> run;
    // A definitive print's refusal, the last message; empty for a print that stores nothing.
    QString definitive;
    // What a refused definitive print leaves as it was.
    std::function<void()> unchanged;
};

TEST_F(ReportReadFailuresTest, APrintWhoseArchiveCouldNotBeReadMakesNoPaper) {
    using T = ReportReadFailuresTest;
    using A = core::store::Archive;
    const RefusedPrint cases[] = {
        {"the sales register", A::SalesVat, "iv", &T::SalesRegister, {}, {}},
        {"the sales register, definitive", A::SalesVat, "iv",
         [](T&) {
             vat_registers::STRIV window;
             window.Check1->setChecked(true);
             window.Check2->setChecked(true);
             window.command1Click();
         },
         "La stampa definitiva non è stata registrata: il progressivo del registro non è "
         "cambiato, perché non è stato possibile leggere l'archivio \"iva vendite\".",
         [] { EXPECT_EQ(T::StoredMonth("regiv1"), ""); }},
        {"the purchase register, definitive", A::PurchaseVat, "ia",
         [](T&) {
             vat_registers::STRIA window;
             window.Check1->setChecked(true);
             window.command1Click();
         },
         "La stampa definitiva non è stata registrata: il progressivo del registro non è "
         "cambiato, perché non è stato possibile leggere l'archivio \"iva acquisti\".",
         [] { EXPECT_EQ(T::StoredMonth("regia1"), ""); }},
        {"the receipts register",
         A::ReceiptsVat,
         "ic",
         [](T&) {
             vat_registers::STRIC window;
             window.command1Click();
         },
         {},
         {}},
        {"the periodic settlement, definitive", A::SalesVat, "iv",
         [](T&) {
             vat_settlement::SettlementInputs inputs;
             inputs.period.month = T::Month();
             inputs.definitive = true;
             inputs.preview = true;
             vat_settlement::RunVatSettlement(inputs, vat_settlement::SettlementMode::Periodic);
         },
         "La liquidazione non è stata registrata come definitiva: non è stato possibile leggere "
         "l'archivio \"iva vendite\".",
         [] { EXPECT_EQ(T::MonthBalance(), kMarkedBalance); }},
        {"the annual summary",
         A::PurchaseVat,
         "ia",
         [](T&) {
             vat_settlement::SettlementInputs inputs;
             inputs.preview = true;
             vat_settlement::RunVatSettlement(inputs, vat_settlement::SettlementMode::Annual);
         },
         {},
         {}},
        {"the deadline list", A::CustomerDeadlines, "sd", &T::DeadlineList, {}, {}},
        {"the party deadline statement", A::CustomerDeadlines, "sd", &T::PartyStatement, {}, {}},
        {"the chart of accounts", A::SalesVat, "iv", &T::ChartOfAccounts, {}, {}},
        {"the customer list",
         A::Chart,
         "pc",
         [](T&) {
             party_prints::PartyListWindow window(party_prints::CustomerList());
             window.Check2[0]->click();
             window.Check1->setChecked(true);
             window.command1Click();
         },
         {},
         {}},
        {"the account card", A::SalesVat, "iv", &T::AccountCard, {}, {}},
        {"the general summary",
         A::SalesVat,
         "iv",
         [](T& t) {
             account_reports::riep2 window;
             window.Check1->setChecked(true);
             window.PrintCostRevenueSummary(t.Year() + "0101", t.Year() + "1231");
         },
         {},
         {}},
        {"the cash movements", A::BankMovements, "cx", &CashMovements, {}, {}},
        {"the asset list",
         A::Assets,
         "ba",
         [](T&) {
             fixed_assets::PrintAssetList({.category = {},
                                           .assetClass = {},
                                           .withDisposed = true,
                                           .notes = false,
                                           .preview = true});
         },
         {},
         {}},
        {"the withholding summary",
         A::Withholding,
         "ra",
         [](T&) {
             withholding_tax::STARA window;
             window.Check1->setChecked(true);
             window.PrintWithholdingSummary();
         },
         {},
         {}},
    };

    for (const RefusedPrint& c : cases) {
        SCOPED_TRACE(c.report);
        messages.shown.clear();
        print.printed.clear();
        {
            const PipeAtJournal pipe(c.archive);
            c.run(*this);
        }
        EXPECT_TRUE(print.printed.empty()) << "previewed or printed";
        // The archive's message (once for each time it was asked), then the definitive print's
        // refusal when there is one.
        ASSERT_GT(messages.shown.size(), c.definitive.isEmpty() ? 0u : 1u);
        const std::size_t told = messages.shown.size() - (c.definitive.isEmpty() ? 0u : 1u);
        for (std::size_t i = 0; i < told; ++i) {
            EXPECT_TRUE(messages.shown[i].text.startsWith("Al posto del file \"") &&
                        messages.shown[i].text.contains(QString::fromLatin1(c.name) +
                                                        ".ISD-journal\" c'è una pipe"))
                << messages.shown[i].text.toStdString();
        }
        if (!c.definitive.isEmpty()) {
            EXPECT_EQ(messages.shown.back().text, c.definitive);
        }
        if (c.unchanged) c.unchanged();

        // With the archive readable again the same print goes out.
        messages.shown.clear();
        c.run(*this);
        EXPECT_FALSE(print.printed.empty());
    }
}

// A record that can no longer be read, met after others that can: the print tells it where it
// was read and makes no paper of what it read before.
struct DamagedRead {
    const char* report;
    void (*damage)(ReportReadFailuresTest&);
    void (*run)(ReportReadFailuresTest&);
    const char* position;  // where the failed read is told
};
void PrintTo(const DamagedRead& c, std::ostream* out) { *out << c.report; }

// The customer's chart entry, whose name the prints read.
void DamageCustomer(ReportReadFailuresTest&) {
    const core::store::testing::UnjudgedWrites planting;  // planted past the store's judgement
    const auto found = core::store::FindId<core::ChartEntryRecord>(QStringLiteral("00101"));
    ASSERT_TRUE(found);
    core::ChartEntryRecord customer = *found;
    // The name the prints read runs over overflow pages of its own.
    customer.description += QString(20000, QLatin1Char('n'));
    ASSERT_EQ(core::store::Store(QStringLiteral("00101"), customer), 0);
    testsupport::DamageOverflowPages(core::store::FileName(core::store::Archive::Chart) + ".ISD");
}

// The customer's deadline, after one that reads well.
void DamageDeadline(ReportReadFailuresTest& t) {
    t.AddCustomerDeadline(QStringLiteral("00000000"), 10, t.Year() + "0102", t.Year() + "0102");
    const core::store::OpenArchives open({core::store::Archive::CustomerDeadlines});
    const auto found =
        core::store::FindId<core::CustomerDeadlineRecord>(QStringLiteral("00000001"));
    ASSERT_TRUE(found);
    core::CustomerDeadlineRecord deadline = *found;
    // A number the prints read that runs over overflow pages of its own.
    deadline.documentNumber = QString(20000, QLatin1Char('9'));
    ASSERT_EQ(core::store::Store(QStringLiteral("00000001"), deadline), 0);
    testsupport::DamageOverflowPages(
        core::store::FileName(core::store::Archive::CustomerDeadlines) + ".ISD");
}

// The second of two cash movements.
void DamageMovement(ReportReadFailuresTest& t) {
    const core::store::OpenArchives open({core::store::Archive::BankMovements});
    ASSERT_TRUE(open.opened());
    core::BankCashMovementRecord movement;
    movement.accountId = core::kCashAccountId;
    movement.dateKey = t.Year() + "0105";
    movement.accountDateKey = movement.accountId + movement.dateKey;
    movement.description = QStringLiteral("Versamento");
    movement.debit = 100;
    ASSERT_EQ(core::store::Add(QStringLiteral("00000001"), movement), 0);
    // A description that runs over overflow pages of its own.
    movement.description = QString(20000, QLatin1Char('v'));
    ASSERT_EQ(core::store::Add(QStringLiteral("00000002"), movement), 0);
    testsupport::DamageOverflowPages(core::store::FileName(core::store::Archive::BankMovements) +
                                     ".ISD");
}

// The chosen bank account, read again by its description when the print starts: the window
// is filled first, then a field the find reads runs over overflow pages of its own.
void AccountMovements(ReportReadFailuresTest& t) {
    core::BankAccountRecord account;
    account.description = QStringLiteral("Banca Rossi");
    const auto store = [&] {
        const core::store::OpenArchives open({core::store::Archive::BankAccounts});
        ASSERT_TRUE(open.opened());
        ASSERT_EQ(core::store::Store(QStringLiteral("00001"), account), 0);
    };
    store();
    bank_cash::STAMOVCC window;
    window.combo1->setCurrentIndex(window.combo1->findText(account.description));
    ASSERT_EQ(window.combo1->currentText(), account.description);
    window.text1->setText("01/01/" + t.Year());
    window.text2->setText("31/12/" + t.Year());
    window.Check1->setChecked(true);
    account.notes = QString(20000, QLatin1Char('n'));
    store();
    testsupport::DamageOverflowPages(core::store::FileName(core::store::Archive::BankAccounts) +
                                     ".ISD");
    window.command1->click();
}

class DamagedReadTest : public ReportReadFailuresTest,
                        public ::testing::WithParamInterface<DamagedRead> {};

TEST_P(DamagedReadTest, ARecordThatCannotBeReadIsToldAndMakesNoPaper) {
    const DamagedRead& c = GetParam();
    c.damage(*this);
    messages.shown.clear();
    c.run(*this);
    EXPECT_TRUE(print.printed.empty()) << "previewed or printed";
    ASSERT_FALSE(messages.shown.empty());
    for (const MessageRecorder::Shown& shown : messages.shown) {
        EXPECT_TRUE(shown.text.contains("Operazione: lettura dati") &&
                    shown.text.contains(QStringLiteral("Posizione:  ") + c.position))
            << shown.text.toStdString();
    }
}

using T = ReportReadFailuresTest;
INSTANTIATE_TEST_SUITE_P(
    Prints, DamagedReadTest,
    ::testing::Values(
        DamagedRead{"the sales register, its customer", &DamageCustomer, &T::SalesRegister, "802"},
        DamagedRead{"the account card, its customer", &DamageCustomer, &T::AccountCard, "22114"},
        DamagedRead{"the chart of accounts", &DamageCustomer, &T::ChartOfAccounts, "23012"},
        DamagedRead{"the deadline list, its customer", &DamageCustomer, &T::DeadlineList, "23002"},
        DamagedRead{"the deadline list", &DamageDeadline, &T::DeadlineList, "23001"},
        DamagedRead{"the party deadline statement", &DamageDeadline, &T::PartyStatement, "23004"},
        DamagedRead{"the cash movements", &DamageMovement, &CashMovements, "23021"},
        DamagedRead{"the movements of one account", [](ReportReadFailuresTest&) {},
                    &AccountMovements, "23023"}),
    [](const ::testing::TestParamInfo<DamagedRead>& info) {
        QString name = QString::fromLatin1(info.param.report);
        name.replace(QRegularExpression("[^A-Za-z]"), QString());
        return name.toStdString();
    });

}  // namespace
