// The forecast budget: its entry REGBP (load, save, refusals, a failed write) and its print
// riep3 per master and per account.
#include "account_reports/forecast_budget.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "account_reports/windows/forecast_budget_entry_window.h"
#include "account_reports/windows/forecast_budget_print_window.h"
#include "accounts/windows/search_picker_window.h"
#include "core/records/withholding_budget_records.h"
#include "core/session.h"
#include "core/value_domains.h"
#include "isam/isam.h"
#include "platform/masked_edit.h"
#include "platform/number_edit.h"
#include "reports_fixture.h"
#include "support/fixtures/own_handle.h"
#include "support/fixtures/record_reads.h"
#include "support/fixtures/write_faults.h"

namespace account_reports {
namespace {

using Amounts = std::array<double, 13>;

// Tests drive the windows through focus moves and typed text, then read the archive back through
// Stored, so what a window shows and what it saved are checked apart.
class ForecastBudgetTest : public ReportsTest {
protected:
    // The record stored under `id`; nullopt when there is none.
    static std::optional<Amounts> Stored(const QString& id) {
        core::ForecastBudgetRecord record;
        OwnHandle handle(core::YearArchiveName("bp"));
        // An archive that can't be opened and a record that isn't there both give nullopt; a test
        // that expects no value can't tell the two apart.
        if (!handle.opened()) return std::nullopt;
        const int status = ReadById(id, record, handle);
        // Closed before the status is looked at, so the handle is released whether or not the
        // record was found.
        handle.Close(0);
        if (status != 0) return std::nullopt;
        // The id inside the record is compared too, not just the key it was found by.
        EXPECT_EQ(record.chartEntryId, id);
        return record.monthlyAmounts;
    }

    static QStringList Shown(const REGBP& window) {
        QStringList shown;
        // The fields are indexed by month from 1, the returned list from 0: January is at 0 and
        // December at 11.
        for (int month = 1; month <= 12; ++month) shown << window.text1[month]->text();
        return shown;
    }

    // Enters the description as a person would: into the field, typed, then Tab.
    static void EnterDescription(REGBP& window, const QString& description) {
        // Going by way of the button makes Text5 gain the focus anew even when it already had it.
        // The window reacts to entering and leaving this field, so setting the text alone would
        // neither reset nor load the amounts.
        TabFrom(window.command1, window.Text5);
        window.Text5->setText(description);
        TabFrom(window.Text5, window.text1[1]);
    }

    // Types the amounts of the first months, leaving each field as Tab would.
    static void TypeAmounts(REGBP& window, const QStringList& amounts) {
        // Takes at most twelve amounts; a shorter list leaves the later months as they are. The
        // month counts from 1 and the list from 0, hence the minus one.
        for (int month = 1; month <= amounts.size(); ++month) {
            window.text1[month]->setText(amounts[month - 1]);
            // December has no next field, so the focus goes on to the button. The cast gives both
            // branches of the conditional one pointer type.
            TabFrom(window.text1[month],
                    month < 12 ? static_cast<QWidget*>(window.text1[month + 1]) : window.command1);
        }
    }

    // Slot 0 belongs to no month and stays 0. Of({400, 450, 500}) fills slots 1 to 3 and leaves 4
    // to 12 at zero; more than twelve values would run past the array.
    static Amounts Of(std::initializer_list<double> firstMonths) {
        Amounts amounts{};
        int month = 1;
        for (double amount : firstMonths) amounts[month++] = amount;
        return amounts;
    }

    const QStringList zeros = QStringList(12, "0,00");
};

TEST_F(ForecastBudgetTest, SavingStoresTheTwelveAmountsAndSavingAgainReplacesThemWhole) {
    REGBP window;
    window.show();
    EnterDescription(window, "Merci c/vendite");
    EXPECT_EQ(Shown(window), zeros) << "an entry without a budget shows twelve zeros";
    TypeAmounts(window, {"400", "450", "500"});
    window.command1->click();
    EXPECT_EQ(Stored("00070"), Of({400, 450, 500}));
    // After a save the window is ready for the next entry: description empty, amounts at zero,
    // focus back in the description.
    EXPECT_EQ(window.Text5->text(), "");
    EXPECT_EQ(Shown(window), zeros);
    EXPECT_EQ(window.focusWidget(), window.Text5);

    EnterDescription(window, "Merci c/vendite");
    // Entering the same description again loads the record just saved, with the amounts formatted
    // to two decimals.
    EXPECT_EQ(Shown(window).mid(0, 4), QStringList({"400,00", "450,00", "500,00", "0,00"}));
    // The empty text stands for zero. February's 450 must become 0 rather than survive, which
    // shows that the second save replaces the record instead of merging into it.
    TypeAmounts(window, {"100", "", "600"});
    window.command1->click();
    EXPECT_EQ(Stored("00070"), Of({100, 0, 600}));
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_EQ(beeps, 0);
}

TEST_F(ForecastBudgetTest, AmountsTakeTheirValueOnLeavingAndEnteringTheDescriptionZeroesThem) {
    REGBP window;
    window.show();
    EnterDescription(window, "Acquisti");
    // A dot groups thousands and a comma marks decimals: "1.234,5" is 1234.5 and gains its second
    // decimal when the field is left.
    TypeAmounts(window, {"1.234,5", "99999999,99"});
    EXPECT_EQ(Shown(window).mid(0, 2), QStringList({"1.234,50", "99.999.999,99"}));
    window.command1->click();
    EXPECT_EQ(Stored("00061"), Of({1234.5, 99999999.99})) << "a master takes a budget too";

    // Amounts typed before the description is entered again are not kept.
    EnterDescription(window, "Merci c/acquisti");
    // The 7 is never saved, so entering the description again finds no stored budget for 00071 and
    // shows zeros.
    TypeAmounts(window, {"7"});
    EnterDescription(window, "Merci c/acquisti");
    EXPECT_EQ(Shown(window), zeros);
}

TEST_F(ForecastBudgetTest, ACustomerOrAnUnknownDescriptionIsRefusedWithABeep) {
    REGBP window;
    window.show();
    // This name is in the chart, as customer 00081, so the refusal comes from the kind of entry
    // and not from a failed search.
    EnterDescription(window, "Bianchi spa");
    // Events still pending are run first, so that a focus change queued by the refusal has taken
    // place before the focus is read.
    QApplication::processEvents();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(window.focusWidget(), window.Text5);

    // Still in the field: another description typed over it, then Tab.
    window.Text5->setText("Nessuno");
    // EnterDescription would first move the focus to the button, leaving the field one extra time
    // and possibly adding a beep to the count.
    TabFrom(window.Text5, window.text1[1]);
    QApplication::processEvents();
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(window.focusWidget(), window.Text5);

    // "&Registra" with an unknown description writes nothing.
    window.command1->click();
    // The counter is never reset within the test: one beep for the customer, one for the unknown
    // name, one for the button.
    EXPECT_EQ(beeps, 3);
    EXPECT_EQ(window.Text5->text(), "Nessuno");
    EXPECT_FALSE(Stored("00081").has_value());
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(ForecastBudgetTest, F5OpensTheMastersAndAccountsPicker) {
    REGBP window;
    window.Text5->setText("Ven");
    std::vector<accounts::PickerKind> shown;
    // The handler answers the picker while the key press is still being handled. The cast to a
    // reference throws if some other dialog opens, which fails the test.
    messages->otherDialogs = [&shown](QDialog& dialog) {
        auto& picker = dynamic_cast<accounts::SearchPicker&>(dialog);
        shown.push_back(picker.kind());
        picker.reject();
    };
    Press(window.Text5, Qt::Key_F5);
    // Comparing the whole vector checks the number of pickers as well as their kind: exactly one
    // must have opened.
    EXPECT_EQ(shown, std::vector<accounts::PickerKind>{accounts::PickerKind::ricerca9});
    EXPECT_EQ(window.Text5->text(), "") << "cancelling the picker leaves the field empty";
}

TEST_F(ForecastBudgetTest, AFailedWriteLeavesTheArchiveAsItWasAndTheAmountsOnScreen) {
    // A budget is stored beforehand so that a failed save can be seen to leave the old amounts,
    // not merely an absent record.
    ASSERT_EQ(SaveForecastBudget({.chartEntryId = "00070", .monthlyAmounts = Of({1, 2, 3})}),
              BudgetSave::Saved);
    REGBP window;
    window.show();
    EnterDescription(window, "Merci c/vendite");
    TypeAmounts(window, {"400", "450", "500"});
    // The message checks below count from zero, so anything recorded so far is dropped.
    messages->shown.clear();
    FailEachWrite(
        1,  // the save is one write
        [&] { window.command1->click(); },
        [&] {
            // These checks run after the click whose write was made to fail: the old record is
            // intact and the window still holds what was typed, so the user can try again.
            EXPECT_EQ(Stored("00070"), Of({1, 2, 3}));
            EXPECT_EQ(window.Text5->text(), "Merci c/vendite");
            EXPECT_EQ(Shown(window).mid(0, 3), QStringList({"400,00", "450,00", "500,00"}));
            ASSERT_EQ(messages->shown.size(), 2u) << "the disk error, then the archive error";
            EXPECT_EQ(messages->shown[1].text,
                      "Errore:  14\rOperazione: registrazione dati\rArchivio: bilancio prev.\r"
                      "Posizione:  21294");
            // Emptied so that the next run of the click starts without the messages of the failed
            // one.
            messages->shown.clear();
        },
        isam::kDiskError);
    // By now the click has also run with its write going through, so the typed amounts have
    // replaced {1, 2, 3} and the window has been cleared.
    EXPECT_EQ(Stored("00070"), Of({400, 450, 500}));
    EXPECT_EQ(window.Text5->text(), "");
}

// Each month's amount within the amounts' domain: the edge is stored, one cent beyond in any
// month is refused with its reason and writes nothing.
TEST_F(ForecastBudgetTest, EachMonthKeepsToTheAmountsDomain) {
    // The domain is symmetric, so the same two values, with their signs turned, test the lower
    // edge.
    const double widest = core::kLargestAmount, beyond = widest + 0.01;
    const struct {
        const char* name;
        int month;
        double amount;
        bool saved;
    } cases[] = {
        {"the widest in January", 1, widest, true},
        {"the smallest in December", 12, -widest, true},
        {"one cent beyond in January", 1, beyond, false},
        {"one cent below in December", 12, -beyond, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from {1, 2, 3}; otherwise an amount saved by one case could pass
        // for the untouched record of the next.
        ASSERT_EQ(SaveForecastBudget({.chartEntryId = "00070", .monthlyAmounts = Of({1, 2, 3})}),
                  BudgetSave::Saved);
        Amounts amounts = Of({1, 2, 3});
        // The month is the index itself, as slot 0 is unused. For December the amounts become 1,
        // 2, 3, eight zeros and the tested value in slot 12.
        amounts[static_cast<std::size_t>(c.month)] = c.amount;
        messages->shown.clear();
        EXPECT_EQ(SaveForecastBudget({.chartEntryId = "00070", .monthlyAmounts = amounts}),
                  c.saved ? BudgetSave::Saved : BudgetSave::Failed);
        EXPECT_EQ(Stored("00070"), c.saved ? amounts : Of({1, 2, 3}));
        // A refusal gives its reason exactly once, and a save says nothing.
        EXPECT_EQ(messages->texts(),
                  c.saved ? std::vector<QString>{} : std::vector<QString>{core::kBeyondDomainText});
    }
}

TEST_F(ForecastBudgetTest, BudgetPrintPerAccountAndPerMaster) {
    ASSERT_EQ(SaveForecastBudget({.chartEntryId = "00070", .monthlyAmounts = Of({400, 450, 600})}),
              BudgetSave::Saved);
    riep3 window;
    window.show();
    // The date and the month offered come from the fixture's clock, 15/04/2024.
    EXPECT_EQ(window.Text2->text(), "15/04/2024");
    EXPECT_EQ(window.Combo1->currentText(), "4");
    EXPECT_EQ(window.Combo1->count(), 12);
    EXPECT_FALSE(window.Combo1->isEditable());
    EXPECT_TRUE(window.Option1->isChecked());
    window.Text2->setText("31/03/2024");
    // The third item is March. The forecast column is that month's stored amount alone, 600, not
    // the sum 400 + 450 + 600.
    window.Combo1->setCurrentIndex(2);
    window.Check1->setChecked(true);

    // Each amount column holds the widest sum of the money type: 10 wider than the design's 14.
    const QString grown(10, ' ');
    const QString columns = "Descrizione                   " + grown + "       Importo" + grown +
                            "    Previsione" + grown + "           +/-";
    // A name of 30 and three amounts of 24 make 102 characters, the length of the column heading;
    // the rule is one longer.
    auto line = [](const QString& name, const QString& registered, const QString& forecast,
                   const QString& difference) {
        return name.leftJustified(30) + registered.rightJustified(24) +
               forecast.rightJustified(24) + difference.rightJustified(24);
    };
    const QString rule(73 + 30, '-');

    window.Option2->setChecked(true);
    window.command1->click();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].mid(0, 5), Heading("BILANCIO PREVISIONALE", columns));
    EXPECT_EQ(columns.size(), 102);
    // Registered revenue up to 31/03 is 1000 - 200 + 20 = 820, and 820 - 600 = 220. Costs are 1000
    // - 200 + 375,50 = 1.175,50 against no forecast, and 820 - 1.175,50 = -355,50.
    EXPECT_EQ(pages[0].mid(5),
              QStringList(
                  {line("Merci c/vendite", "820,00", "600,00", "220,00"), rule,
                   line("Totale ricavi:", "820,00", "600,00", "220,00"), "", "",
                   line("Merci c/acquisti", "1.175,50", "0,00", "1.175,50"), rule,
                   line("Totale costi:", "1.175,50", "0,00", "1.175,50"), "", "",
                   "Ricavi - Costi:" + QString(15, ' ') + QString("-355,50").rightJustified(24)}));
    EXPECT_TRUE(window.isVisible()) << "the window stays open";

    window.Option1->setChecked(true);
    window.command1->click();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].mid(5, 3),
              QStringList({line("Vendite & servizi", "820,00", "0,00", "820,00"), rule,
                           line("Totale ricavi:", "820,00", "0,00", "820,00")}))
        << "a master's forecast is its own record only";
    // Index 10 is the first cost line: five heading lines, then one revenue line, the rule, the
    // total and two blanks.
    EXPECT_EQ(pages[0][10], line("Acquisti", "1.175,50", "0,00", "1.175,50"));
}

TEST_F(ForecastBudgetTest, TheBudgetPrintCountsRowsUpToItsDateAndRefusesABadOne) {
    riep3 window;
    window.show();
    window.Check1->setChecked(true);
    window.Option2->setChecked(true);
    // The two purchases of 10/03 carry documents of 05/03 and 08/03, so the zero also shows that
    // the registration date decides, not the document's.
    window.Text2->setText("09/03/2024");
    window.command1->click();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0][10].startsWith("Merci c/acquisti" + QString(14, ' ') +
                                        QString("0,00").rightJustified(24)))
        << "the rows of 10/03 come the day after";

    window.Text2->setText("30/02/2024");
    window.command1->click();
    EXPECT_EQ(messages->texts(), std::vector<QString>{"La data inserita non è valida"});
    EXPECT_EQ(window.focusWidget(), window.Text2);
    // Still the one preview of the first print: the refused date printed nothing.
    EXPECT_EQ(previews, 1);
}

}  // namespace
}  // namespace account_reports
