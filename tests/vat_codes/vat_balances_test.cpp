// REGCRED and varsi: the previous year's credit and the hand change of a carried balance.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/runtime.h"
#include "core/value_domains.h"
#include "core/windows/message_window.h"
#include "platform/number_edit.h"
#include "support/fixtures/edge_typing.h"
#include "vat_archives.h"
#include "vat_codes/vat_situation.h"
#include "vat_codes/windows/balance_change_window.h"
#include "vat_codes/windows/previous_year_credit_window.h"
#include "vat_codes/windows/vat_situation_window.h"

namespace vat_codes {
namespace {

using VatBalancesTest = VatArchives;

// Every field of `after` equals `before` but `changed`, which holds `amount`.
void ExpectOnlyFieldChanged(const core::VatBalancesRecord& before,
                            const core::VatBalancesRecord& after, int changed, double amount) {
    // Passing 0 as the changed field matches none of the thirteen, so the same check also proves
    // that nothing changed.
    for (int field = 1; field <= 13; ++field) {
        EXPECT_EQ(BalanceField(after, field), field == changed ? amount : BalanceField(before, field))
            << "field " << field;
    }
}

// Reads the balance brought into the first period of the year, as the situation window shows it.
// Both January and the first quarter are selected, and the option clicked first decides which one
// counts.
QString PreviousBalanceShown(bool quarterly) {
    VIVA window;
    (quarterly ? window.options.Option2 : window.options.Option1)->click();
    window.options.mese[1]->click();
    window.options.trim[1]->click();
    window.command1->click();
    return window.Label6->text();
}

TEST_F(VatBalancesTest, PreviousYearCreditIsCarriedIntoJanuaryAndTheFirstQuarter) {
    // Known, distinct values in every field, so that a save touching more than field 13 is
    // noticed.
    StoreBalances(DistinctBalances());
    // Saved by "OK", by Enter and by the keypad's Enter typed in the amount: each save keeps
    // the amount typed last.
    const struct {
        const char* typed;
        Qt::Key key;  // Qt::Key_unknown: "OK" clicked
        Qt::KeyboardModifiers modifiers;
    } saves[] = {{"500", Qt::Key_unknown, Qt::NoModifier},
                 {"750", Qt::Key_Return, Qt::NoModifier},
                 {"1234,56", Qt::Key_Enter, Qt::KeypadModifier}};
    // Every save closes its window, so each round opens a new one. The amount starts empty, which
    // makes the typed keys the whole amount.
    for (const auto& save : saves) {
        SCOPED_TRACE(save.typed);
        REGCRED window;
        window.show();
        QApplication::setActiveWindow(&window);
        window.text1->setFocus();
        QTest::keyClicks(window.text1, QString::fromLatin1(save.typed));
        if (save.key == Qt::Key_unknown)
            window.command1->click();
        else
            QTest::keyClick(window.text1, save.key, save.modifiers);
        EXPECT_FALSE(window.isVisible());
    }
    // All three saves write field 13, so only the last amount, 1234.56, can be read back here.
    // That the other two worked shows in their windows having closed.
    ExpectOnlyFieldChanged(DistinctBalances(), StoredBalances(), 13, 1234.56);
    EXPECT_EQ(PreviousBalanceShown(false), QStringLiteral("1.234,56"));
    EXPECT_EQ(PreviousBalanceShown(true), QStringLiteral("1.234,56"));

    REGCRED reopened;
    // The window does not load the stored credit into the field, although 1234.56 is on record.
    EXPECT_TRUE(reopened.text1->text().isEmpty());
    reopened.show();
    // Command2 leaves without saving: the empty field must not overwrite the stored credit.
    reopened.Command2->click();
    EXPECT_EQ(StoredBalances().previousYearBalance, 1234.56);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(VatBalancesTest, ChangeOfOnePeriodKeepsTheOtherTwelveValues) {
    // Month and quarter are both set in each case, with numbers that differ, so using the wrong
    // one would change another field. Monthly with month 1 and quarter 4 must write field 1, and
    // quarterly with month 7 and quarter 4 must write field 4.
    const struct {
        bool quarterly;
        int month;
        int quarter;
        const char* typed;
        int field;
        double amount;
    } cases[] = {
        {false, 1, 4, "250", 1, 250},
        {false, 12, 1, "-1.000,5", 12, -1000.5},  // a debit is stored as typed
        {true, 7, 4, "33,33", 4, 33.33},          // quarterly: the month plays no part
    };
    for (const auto& c : cases) {
        // Restores all thirteen values, so the change made by the case before does not count as a
        // difference.
        StoreBalances(DistinctBalances());
        varsi window;
        (c.quarterly ? window.options.Option2 : window.options.Option1)->click();
        window.options.mese[c.month]->click();
        window.options.trim[c.quarter]->click();
        window.text1->setText(QString::fromLatin1(c.typed));
        window.command1->click();
        EXPECT_EQ(window.result(), QDialog::Accepted);
        ExpectOnlyFieldChanged(DistinctBalances(), StoredBalances(), c.field, c.amount);
    }
    // One question for each case, asked before the balance is written.
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Variare il saldo iva con il valore inserito?"));
    EXPECT_EQ(messages.shown[0].style, core::kStyleQuestionNoDefault);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Attenzione"));

    // The balance of January is where February starts from.
    StoreBalances(DistinctBalances());
    // January held 10.25, so the -70,00 that February shows can only come from this change.
    varsi january;
    january.options.mese[1]->click();
    january.text1->setText(QStringLiteral("-70"));
    january.command1->click();
    VIVA february;
    february.options.mese[2]->click();
    february.command1->click();
    EXPECT_EQ(february.Label6->text(), QStringLiteral("-70,00"));
}

TEST_F(VatBalancesTest, AnswerNoWritesNothingAndKeepsTheWindow) {
    StoreBalances(DistinctBalances());
    // Closing the question without an answer must count as No.
    for (int answer : {int(core::kAnswerNo), int(core::kAnswerNone)}) {
        messages.answers = {answer};
        varsi window;
        window.show();
        window.text1->setText(QStringLiteral("5"));
        window.command1->click();
        EXPECT_TRUE(window.isVisible());
        // A QDialog closes on Esc by default. The key is sent to the amount field, where the user
        // would be typing, and a key the field ignores passes on to the window.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(window.text1, &escape);  // Esc does not close it either
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.text1->text(), QStringLiteral("5"));
    }
    // Neither round may leave a trace, so all thirteen fields are compared.
    ExpectOnlyFieldChanged(DistinctBalances(), StoredBalances(), 0, 0);
}

TEST_F(VatBalancesTest, UnreadableBalancesAreReportedAndNothingIsWritten) {
    // With the record gone both windows fail at reading the balances. They must stay open with the
    // error reported, and must not create a new record in its place.
    RemoveBalancesRecord();
    REGCRED credit;
    credit.show();
    credit.text1->setText(QStringLiteral("10"));
    credit.command1->click();
    EXPECT_TRUE(credit.isVisible());

    // This window asks its question before it reads the balances, so its error comes as the third
    // message, after the question.
    varsi change;
    change.show();
    change.text1->setText(QStringLiteral("10"));
    change.command1->click();
    EXPECT_TRUE(change.isVisible());

    EXPECT_FALSE(BalancesRecordExists());
    const std::vector<QString> texts = messages.texts();
    ASSERT_EQ(texts.size(), 3u);  // the read of REGCRED, the question, the read of varsi
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Operazione: lettura dati")));
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Archivio: saldi iva")));
    EXPECT_TRUE(texts[2].contains(QStringLiteral("Posizione:  994")));
}

// The amount of either window takes the widest amount, of either sign, and refuses the next
// digit with the refusal sound; the widest typed is stored.
TEST_F(VatBalancesTest, TheAmountTakesTheWidestAmountAndRefusesTheNextDigit) {
    int beeps = 0;
    // The handler holds a reference to the local counter, so it must be removed before the test
    // ends; the last line does that.
    core::runtime::SetBeepHandler([&beeps] { ++beeps; });
    varsi change;
    change.options.Option1->click();
    // Monthly with December selected makes the amount go to field 12, while the credit window
    // writes field 13. The two saves therefore do not overwrite each other.
    change.options.mese[12]->click();
    REGCRED credit;
    const struct {
        platform::NumberEdit* field;
        QPushButton* ok;
        const char* typed;
        int stored;  // the balance field that keeps it
        double amount;
    } windows[] = {
        {change.text1, change.command1, "99999999999,99", 12, core::kLargestAmount},
        {credit.text1, credit.command1, "-99999999999,99", 13, -core::kLargestAmount},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.stored);
        for (const testsupport::TypedEdge& typed : testsupport::kAmountEdges)
            testsupport::ExpectTypedUpToTheEdge(w.field, typed, beeps);
        // The edge checks leave their own text behind; without clearing it the widest amount would
        // be added to it and refused.
        w.field->clear();
        QTest::keyClicks(w.field, QString::fromLatin1(w.typed));
        w.ok->click();
        // Compared exactly: the widest amount must pass through the field's text and the archive
        // without losing a cent.
        EXPECT_EQ(BalanceField(StoredBalances(), w.stored), w.amount);
    }
    core::runtime::SetBeepHandler({});
}

}  // namespace
}  // namespace vat_codes
