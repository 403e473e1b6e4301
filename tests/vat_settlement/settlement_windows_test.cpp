// LIQIVA, LIQIVAXX and LIQIVA1: presets, the rules of their controls, what "OK" does with the
// window, and the menu keys that open them.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <span>

#include "core/records/parameters_record.h"
#include "core/records/vat_row_records.h"
#include "core/runtime.h"
#include "core/windows/message_window.h"
#include "main_window/command_dispatch.h"
#include "main_window/window_registry.h"
#include "platform/number_edit.h"
#include "core/value_domains.h"
#include "core/windows/domain_fields.h"
#include "settlement_fixture.h"
#include "support/fixtures/edge_typing.h"
#include "support/fixtures/session_records.h"
#include "vat_settlement/windows/annual_settlement_window.h"
#include "vat_settlement/windows/registered_windows.h"
#include "vat_settlement/windows/settlement_window.h"

namespace vat_settlement {
namespace {

// The disabled look is a palette colour, apart from isEnabled(), so the tests check the two side
// by side: a field may refuse typing and still have the wrong background.
bool Grey(const QWidget* field) {
    return field->palette().color(QPalette::Base) == QColor(224, 224, 224);
}

class SettlementWindowsTest : public SettlementTest {
protected:
    // Opens the window on a day of `month` of 2026.
    template <class Window>
    std::unique_ptr<Window> OpenIn(int month) {
        // The moved clock lasts only while the constructor runs, since that is when the month and
        // quarter are preset. `month` has to be 1 to 12, or the QDate is not valid and there is no
        // day to preset from.
        core::runtime::SetClock([month] { return QDateTime(QDate(2026, month, 10), QTime(9, 0)); });
        auto window = std::make_unique<Window>();
        // Whatever reads the clock after the constructor sees 15 March 2026. A window opened in
        // May therefore keeps May and the second quarter selected while "today" is already back in
        // March.
        core::runtime::SetClock([] { return QDateTime(QDate(2026, 3, 15), QTime(10, 0)); });
        return window;
    }
};

TEST_F(SettlementWindowsTest, LiqivaPresetsAndRules) {
    // The control arrays are indexed by the month and quarter numbers themselves, counted from 1:
    // mese[5] reads "Maggio". The preset quarter is the one holding the month, so 5 gives 2 and 12
    // gives 4.
    for (const auto& [month, monthCaption, quarter] :
         {std::tuple{5, "Maggio", 2}, std::tuple{12, "Dicembre", 4}}) {
        const auto window = OpenIn<LIQIVA>(month);
        EXPECT_TRUE(window->options.mese[month]->isChecked());
        EXPECT_EQ(window->options.mese[month]->text(), monthCaption);
        EXPECT_TRUE(window->options.trim[quarter]->isChecked());
        EXPECT_EQ(window->options.trim[quarter]->text(), QString("%1°").arg(quarter));
    }
    // A fresh window for the rules: each click below starts from the state the one before it left,
    // so the order of the steps is part of the test.
    const auto window = OpenIn<LIQIVA>(5);
    LIQIVA& w = *window;
    EXPECT_EQ(w.windowTitle(), "Liquidazione Iva");
    EXPECT_TRUE(w.options.Option1->isChecked());
    EXPECT_TRUE(w.options.Frame3->isEnabled());  // no group is ever disabled here
    EXPECT_FALSE(w.Check1->isChecked());
    EXPECT_TRUE(w.Check4->isChecked());
    EXPECT_FALSE(w.Check5->isChecked());
    EXPECT_FALSE(w.Check5->isEnabled());
    EXPECT_FALSE(w.text600->isEnabled());
    EXPECT_TRUE(Grey(w.text600));
    EXPECT_EQ(w.text600->text(), "0,00");
    EXPECT_TRUE(w.ventilation.text3->isHidden());
    EXPECT_TRUE(w.ventilation.codes[0]->isHidden());

    w.options.Option2->click();  // the box only; the rate waits for it
    EXPECT_TRUE(w.Check5->isEnabled());
    EXPECT_FALSE(w.Check5->isChecked());
    EXPECT_FALSE(w.text600->isEnabled());
    // In this window two conditions open the rate: the quarterly kind enables the box, and the
    // tick enables the field and takes its grey away.
    w.Check5->click();
    EXPECT_TRUE(w.text600->isEnabled());
    EXPECT_FALSE(Grey(w.text600));
    w.text600->setText("1,5");
    // Unticking does more than lock the field: the 1,5 just set becomes 0, so no leftover rate can
    // reach a run without interest.
    w.Check5->click();
    EXPECT_FALSE(w.text600->isEnabled());
    EXPECT_TRUE(Grey(w.text600));
    EXPECT_EQ(w.text600->value(), 0);
    // Ticked again with a rate of 2, so that the change to "Mensile" has both a tick and a figure
    // to undo.
    w.Check5->click();
    w.text600->setText("2");
    w.options.Option1->click();  // "Mensile" unticks, disables and zeroes
    EXPECT_FALSE(w.Check5->isChecked());
    EXPECT_FALSE(w.Check5->isEnabled());
    EXPECT_EQ(w.text600->text(), "0,00");
    EXPECT_FALSE(w.text600->isEnabled());
    EXPECT_TRUE(w.options.mese[5]->isChecked());  // the kind changes neither month nor quarter
    EXPECT_TRUE(w.options.trim[2]->isChecked());

    w.Check2->click();
    EXPECT_FALSE(w.ventilation.text3->isHidden());
    EXPECT_FALSE(w.ventilation.codesLabel->isHidden());
    w.ventilation.text3->setText("12,5");
    w.ventilation.codes[2]->setText("E1");
    w.Check2->click();  // hidden, not cleared
    EXPECT_TRUE(w.ventilation.text3->isHidden());
    EXPECT_EQ(w.ventilation.text3->text(), "12,5");
    // Inputs() hands over the hidden codes as they stand. It is the ventilation flag, not an empty
    // list of codes, that says ventilation is off.
    EXPECT_EQ(w.Inputs().excludedVatCodes[2], "E1");
    EXPECT_FALSE(w.Inputs().ventilation);
}

// The receipts amount takes the widest total of the value table (a period's receipts, summed),
// never negative, and the interest rate the widest percentage; each refuses the next digit
// with the refusal sound and shows its widest figure whole inside its window.
TEST_F(SettlementWindowsTest, TheAmountAndTheRateTakeTheirDomainsFromTheValueTable) {
    // The handler keeps a reference to this local counter, so it has to be taken off before the
    // test ends; otherwise a later beep would write to a variable that is gone.
    int beeps = 0;
    core::runtime::SetBeepHandler([&beeps] { ++beeps; });
    const auto monthly = OpenIn<LIQIVA>(5);
    const auto quarterly = OpenIn<LIQIVAXX>(5);
    LIQIVA1 annual;
    // The kind comes first: Check5 is disabled under "Mensile", and a click on a disabled box
    // changes nothing.
    monthly->options.Option2->click();
    monthly->Check5->click();  // the rate open to typing
    // Each row pairs a field with the domain that sets its width and with the typed edges it must
    // respect. The receipts field is tried in all three windows, the rate in the monthly one.
    const struct {
        QWidget* window;
        platform::NumberEdit* field;
        core::Domain domain;
        std::span<const testsupport::TypedEdge> edges;
    } fields[] = {
        {monthly.get(), monthly->ventilation.text3, core::Domain::Total,
         testsupport::kPositiveTotalEdges},
        {quarterly.get(), quarterly->ventilation.text3, core::Domain::Total,
         testsupport::kPositiveTotalEdges},
        {&annual, annual.ventilation.text3, core::Domain::Total, testsupport::kPositiveTotalEdges},
        {monthly.get(), monthly->text600, core::Domain::Percent, testsupport::kPercentEdges},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.window->objectName().toStdString() + " " +
                     f.field->objectName().toStdString());
        EXPECT_GE(f.field->width(),
                  core::WidthShowing(*f.field, core::WidestShownValue(f.domain)));
        EXPECT_LE(f.field->x() + f.field->width(), f.window->width());
        for (const testsupport::TypedEdge& typed : f.edges)
            testsupport::ExpectTypedUpToTheEdge(f.field, typed, beeps);
        // The field is emptied so that the minus sign is the first key typed. After a digit it
        // could be refused for its place alone, which would prove nothing about negative amounts.
        f.field->clear();
        // The counter runs on through all the fields and edges, so the refusal is measured as a
        // difference of one and not as a total.
        const int before = beeps;
        QTest::keyClicks(f.field, "-");
        EXPECT_EQ(beeps, before + 1) << "never negative";
        EXPECT_TRUE(f.field->text().isEmpty());
    }
    core::runtime::SetBeepHandler({});
}

// A quarter's receipts of 9.999.999.999.999,99, typed key by key, are taken whole, shown whole
// once left, handed to the run exactly and ventilated over the quarter's purchases.
TEST_F(SettlementWindowsTest, AQuartersWidestReceiptsAreVentilated) {
    // The one purchase the test registers is at 22%, so the whole of the receipts goes to that
    // rate. 9.999.999.999.999,99 / 1,22 gives a taxable 8.196.721.311.475,40, and the rest is the
    // VAT expected at the end.
    Purchase("04", "22", 1000, 220);
    const auto window = OpenIn<LIQIVAXX>(5);
    // The window is shown and made active because keyboard focus needs it: the receipts are typed
    // into the focused field and then left with Tab.
    window->show();
    QApplication::setActiveWindow(window.get());
    // Ventilation is ticked before setFocus, as the receipts field is hidden until then and a
    // hidden field cannot hold the focus.
    window->Check2->click();
    platform::NumberEdit* receipts = window->ventilation.text3;
    receipts->setFocus();
    int beeps = 0;
    core::runtime::SetBeepHandler([&beeps] { ++beeps; });
    QTest::keyClicks(receipts, "9999999999999,99");
    core::runtime::SetBeepHandler({});
    EXPECT_EQ(beeps, 0);
    // The dots between the thousands come when the field is left. While typing, the text is just
    // the keys pressed, comma included.
    QTest::keyClick(receipts, Qt::Key_Tab);
    EXPECT_EQ(receipts->text(), "9.999.999.999.999,99");
    // The figure is followed through two steps: first what the field holds, then what the window
    // passes to the run. A rounding in either would show here, before the printed lines are looked
    // at.
    EXPECT_EQ(receipts->amount(), core::LargestValue(core::Domain::Total));
    EXPECT_EQ(window->Inputs().receiptsAmount, core::kLargestTotal);
    window->command1->click();
    EXPECT_FALSE(window->lastRun().refused);
    EXPECT_TRUE(messages.shown.empty());
    // 22% of the receipts taken as VAT included: 9.999.999.999.999,99 / 1,22 × 0,22.
    EXPECT_TRUE(window->lastRun().lines.join('\n').contains("1.803.278.688.524,59"))
        << window->lastRun().lines.join('\n').toStdString();
}

// The presets match LIQIVA's, but the rules differ: here the kind enables one group and disables
// the other, it opens the rate without waiting for the tick, and a return to "Mensile" zeroes the
// rate but leaves the tick.
TEST_F(SettlementWindowsTest, LiqivaxxPresetsAndRules) {
    const auto window = OpenIn<LIQIVAXX>(5);
    LIQIVAXX& w = *window;
    EXPECT_TRUE(w.options.Option1->isChecked());
    EXPECT_TRUE(w.options.mese[5]->isChecked());
    EXPECT_TRUE(w.options.trim[2]->isChecked());
    EXPECT_EQ(w.options.trim[2]->text(), " 2°");
    EXPECT_FALSE(w.options.Frame3->isEnabled());
    EXPECT_TRUE(w.options.Frame2->isEnabled());
    EXPECT_FALSE(w.Check5->isEnabled());
    EXPECT_FALSE(w.text600->isEnabled());
    EXPECT_EQ(w.text600->text(), "0,00");

    w.options.Option2->click();  // quarters, box and rate together; months no more
    EXPECT_TRUE(w.options.Frame3->isEnabled());
    EXPECT_FALSE(w.options.Frame2->isEnabled());
    EXPECT_TRUE(w.Check5->isEnabled());
    EXPECT_TRUE(w.text600->isEnabled());  // typeable before the box is ticked
    w.Check5->click();
    w.text600->setText("1,5");
    w.options.Option1->click();
    EXPECT_TRUE(w.Check5->isChecked());  // the tick stays, disabled
    EXPECT_FALSE(w.Check5->isEnabled());
    EXPECT_EQ(w.text600->value(), 0);
    EXPECT_FALSE(w.text600->isEnabled());
    // Going back to the quarterly kind does not bring the 1,5 back: the rate was zeroed, not put
    // aside, and has to be typed again.
    w.options.Option2->click();
    EXPECT_TRUE(w.Check5->isEnabled());
    EXPECT_EQ(w.text600->value(), 0);
}

// The same quarter is settled once in each window, from the same balances and with the same
// choices, and the two runs are then compared line by line and page by page.
TEST_F(SettlementWindowsTest, BothWindowsGiveTheSameSettlementLiqivaxxThenCloses) {
    core::VatBalancesRecord balances = DistinctBalances();
    StoreBalances(balances);
    Purchase("04", "22", 1000, 220);
    Sale("05", "22", 3000, 660);
    Receipt("06", "10", 100, 10);

    std::vector<QStringList> runs;
    for (int which = 0; which < 2; ++which) {
        // A definitive run writes to the balances, so they are put back before each pass. Without
        // this the second window would start from what the first one stored, and the two reports
        // could differ.
        StoreBalances(balances);
        std::unique_ptr<SettlementWindow> window;
        if (which == 0) {
            window = OpenIn<LIQIVA>(5);
        } else {
            window = OpenIn<LIQIVAXX>(5);
        }
        window->show();
        // The quarterly kind has to be chosen before the box is clicked, since both windows keep
        // Check5 disabled under the monthly one.
        window->options.Option2->click();
        window->Check5->click();
        window->text600->setText("1");
        window->Check1->click();
        window->Check20->click();
        window->Text1->setText("Nota");
        window->command1->click();
        // LIQIVAXX has closed by now, but closing only hides it: the unique_ptr still owns the
        // window, so its last run can be read.
        runs.push_back(window->lastRun().lines);
        EXPECT_EQ(window->isVisible(), which == 0);  // LIQIVA stays open, LIQIVAXX closes
        // Element 2 belongs to the second quarter, the one preset by a May opening. It must be 0
        // because a period that ends in VAT to pay leaves no credit to carry on.
        EXPECT_EQ(StoredBalances().carriedBalances[2], 0) << which;  // a payable debit
    }
    EXPECT_EQ(runs[0], runs[1]);
    // The VAT of the quarter is 660 + 10 - 220 = 450,00, while interest is reckoned on 439,75: 1%
    // is 4,3975, which rounds to 4,40.
    EXPECT_TRUE(runs[0].contains("Interessi:                    4,40"));  // 1% of 439.75
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].pages[0].Texts(), printed[1].pages[0].Texts());
}

TEST_F(SettlementWindowsTest, TheKeypadDecimalKeyTypesACommaInEveryField) {
    LIQIVA liqiva;
    LIQIVAXX liqivaxx;
    LIQIVA1 annual;
    for (QWidget* window : std::initializer_list<QWidget*>{&liqiva, &liqivaxx, &annual}) {
        for (const char* name : {"Text1", "Text4", "text3"}) {
            auto* field = window->findChild<QLineEdit*>(name);
            if (field == nullptr) continue;  // the annual summary has no notes
            field->setText("1");
            // The key is a period with the keypad modifier and "." as its text, so the field must
            // go by the modifier to turn it into a comma. It is sent straight to the field because
            // the windows are never shown and have no focus.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Period, Qt::KeypadModifier, ".");
            QApplication::sendEvent(field, &key);
            EXPECT_EQ(field->text(), "1,") << window->objectName().toStdString() << " " << name;
        }
    }
}

TEST_F(SettlementWindowsTest, AVentilationWithoutAnAmountIsRefused) {
    for (int which = 0; which < 2; ++which) {
        // Both passes share one list of messages, so it is emptied to let the count of one below
        // hold for each window.
        messages.shown.clear();
        std::unique_ptr<SettlementWindow> window;
        if (which == 0) {
            window = std::make_unique<LIQIVA>();
        } else {
            window = std::make_unique<LIQIVAXX>();
        }
        window->show();
        // Ventilation is ticked and its amount left empty, which is the case refused. The run is
        // also asked for as definitive, so the refusal has to come ahead of that choice too.
        window->Check2->click();
        window->Check1->click();
        StoreBalances(DistinctBalances());
        window->command1->click();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "Non è stato inserito l'importo");
        EXPECT_EQ(messages.shown[0].style, core::kStyleExclamation);
        EXPECT_EQ(messages.shown[0].title, "Errore");
        EXPECT_TRUE(window->lastRun().refused);
        // The refusal does not change what "OK" does with the window: LIQIVAXX closes even though
        // nothing was settled, and LIQIVA stays open for the amount to be typed.
        EXPECT_EQ(window->isVisible(), which == 0);
    }
    EXPECT_TRUE(printed.empty());
}

TEST_F(SettlementWindowsTest, TheAnnualSummaryWindowStaysOpenAndStoresNothing) {
    StoreBalances(DistinctBalances());
    Sale("07", "22", 100, 22);
    LIQIVA1 window;
    EXPECT_EQ(window.windowTitle(), "Liquidazione Iva annuale");
    EXPECT_EQ(window.Label1->text(), "Dati riepilogativi iva 2026");
    EXPECT_TRUE(window.Check3->isChecked());
    EXPECT_FALSE(window.Check1->isChecked());
    EXPECT_TRUE(window.ventilation.text3->isHidden());
    window.Check2->click();
    EXPECT_FALSE(window.ventilation.text3->isHidden());
    EXPECT_FALSE(window.ventilation.codes[4]->isHidden());
    // Ventilation is unticked again so that the two runs below do not depend on a receipts amount,
    // which was never typed.
    window.Check2->click();
    window.show();
    window.command1->click();
    window.command1->click();  // two runs over the same archives print the same report
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].pages[0].Texts(), printed[1].pages[0].Texts());
    EXPECT_TRUE(window.lastRun().lines.contains("Iva vendite:                 22,00"));
    // The balances are compared as a whole after two runs, so a change in any period would show,
    // not just one in July.
    EXPECT_EQ(StoredBalances().carriedBalances, DistinctBalances().carriedBalances);
    window.Command2->click();
    EXPECT_FALSE(window.isVisible());
}

// A sales line whose code is not in the table counts in no total: each of the three windows
// says which code and how many lines it left out, and a definitive run stores nothing. With the
// code put back in the table the line counts and the definitive run is stored.
TEST_F(SettlementWindowsTest, ALineWhoseCodeIsNotInTheTableIsToldAndNoDefinitiveIsStored) {
    const QString leftOut =
        "Righe non comprese nei totali perché il loro codice Iva non è nella tabella dei codici "
        "Iva: \"X9\" 1 riga.";
    const QString notStored =
        "La liquidazione non è stata registrata come definitiva: ci sono righe con codici Iva non "
        "presenti nella tabella dei codici Iva: \"X9\".";
    // The figures make the missing code weigh: with X9 left out, March has 22,00 on sales against
    // 220,00 on purchases, a credit of 198,00; with X9 counted it has 933,37, a debit of 713,37
    // before any balance brought forward.
    Sale("03", "X9", 9113.67, 911.37);
    Sale("03", "22", 100, 22);
    Purchase("03", "22", 1000, 220);
    const struct {
        const char* window;
        std::vector<QString> told;
    } cases[] = {
        {"LIQIVA", {leftOut, notStored}},
        {"LIQIVAXX", {leftOut, notStored}},  // quarterly
        {"LIQIVA1", {leftOut}},              // the annual summary stores nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        // Each case starts from the same balances, so the comparison at the end of the pass speaks
        // of that window's run alone.
        StoreBalances(DistinctBalances());
        messages.shown.clear();
        const QString name = QString::fromLatin1(c.window);
        // The run is copied out because the windows live only inside the branches below and are
        // gone when the shared checks are made.
        SettlementRun run;
        if (name == "LIQIVA1") {
            LIQIVA1 window;
            window.show();
            window.command1->click();
            run = window.lastRun();
        } else {
            std::unique_ptr<SettlementWindow> window;
            if (name == "LIQIVA") {
                window = OpenIn<LIQIVA>(3);
            } else {
                window = OpenIn<LIQIVAXX>(3);
                // The first quarter includes March, so the same three lines are in the run and the
                // totals expected are those of the monthly case.
                window->options.Option2->click();
            }
            window->show();
            window->Check1->click();
            window->command1->click();
            run = window->lastRun();
            // NotRead means that the definitive run was given up before the balances were even
            // read, not that a write was tried and failed.
            EXPECT_EQ(run.store, vat_codes::BalanceChange::NotRead);
        }
        // The order counts: the lines left out are told first, then the refusal to store that
        // follows from them.
        EXPECT_EQ(messages.texts(), c.told);
        EXPECT_TRUE(run.lines.contains(SummaryLine("Iva vendite:       ", "22,00")));
        // The paper says it under the summary, before the closing rule.
        const qsizetype said = run.lines.indexOf(
            "Esclusi dai totali: 1 riga con codici IVA non in tabella: \"X9\" 1 riga");
        // Above 0, not merely found: indexOf gives -1 for a missing line, and the next check reads
        // the line before this one.
        ASSERT_GT(said, 0);
        EXPECT_TRUE(run.lines[said - 1].startsWith("Iva a ")) << run.lines[said - 1].toStdString();
        EXPECT_EQ(StoredBalances().carriedBalances, DistinctBalances().carriedBalances);
    }

    // X9 enters the table at 10%, the rate its line was built with: 9.113,67 gives 911,37. The
    // archived lines are not touched, so only the table makes the difference.
    SetCode(7, "X9", 10, 0, "Iva 10%");
    messages.shown.clear();
    const auto window = OpenIn<LIQIVA>(3);
    window->show();
    window->Check1->click();
    window->command1->click();
    EXPECT_TRUE(messages.shown.empty());
    // 911,37 of the X9 line plus 22,00 of the other one.
    EXPECT_TRUE(window->lastRun().lines.contains(SummaryLine("Iva vendite:       ", "933,37")));
    EXPECT_EQ(window->lastRun().store, vat_codes::BalanceChange::Written);
    EXPECT_FALSE(window->lastRun().lines.join('\n').contains("Esclusi"));
    EXPECT_EQ(StoredBalances().carriedBalances[3], 0);  // a payable debit
}

TEST_F(SettlementWindowsTest, MenuKeysOpenTheWindows) {
    // The registry is shared by the whole program, so it is emptied before registering and again
    // at the end, to keep these windows out of other tests.
    main_window::ClearWindowRegistry();
    RegisterWindows();
    for (const auto& [parameter, name] :
         {std::pair{0.0, "vat_settlement::LIQIVA"}, std::pair{1.0, "vat_settlement::LIQIVAXX"}}) {
        // The parameter is changed between one key press and the next, with no new registration:
        // the choice of window is made when the key is run.
        ChangeSessionParameters(
            [&](core::ParametersRecord& p) { p.alternativeSettlementWindow = parameter; });
        main_window::RunMenuKey("e6");
        const char* windowName = parameter == 1.0 ? "LIQIVAXX" : "LIQIVA";
        QWidget* window = main_window::OpenWindow(windowName);
        ASSERT_NE(window, nullptr) << windowName;
        // The registry finds the window by a name; the meta-object tells the class really built
        // behind it.
        EXPECT_STREQ(window->metaObject()->className(), name);
        window->close();
    }
    QStringList modal;
    // The annual window opens as a modal dialog, so the handler has to reject it from inside:
    // until it is closed, RunMenuKey does not return. Its class name is noted first.
    messages.otherDialogs = [&modal](QDialog& dialog) {
        modal << QString::fromLatin1(dialog.metaObject()->className());
        dialog.reject();
    };
    main_window::RunMenuKey("e7");
    EXPECT_EQ(modal, QStringList({"vat_settlement::LIQIVA1"}));
    EXPECT_TRUE(messages.shown.empty());
    main_window::ClearWindowRegistry();
}

}  // namespace
}  // namespace vat_settlement
