// The payment window at the widest figures: its totals summed from the stored deadlines and
// shown from the money type, its amount fields within their domains, its list's columns, and
// a payment of thirteen digits written to the cent.
#include "receipts_payments/windows/payment_window.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <any>
#include <cstdint>
#include <random>
#include <vector>

#include "core/records/bank_records.h"
#include "core/records/deadline_records.h"
#include "core/value_domains.h"
#include "core/windows/date_field.h"
#include "core/windows/domain_fields.h"
#include "core/windows/message_window.h"
#include "deadlines/new_deadline_proposal.h"
#include "deadlines/windows/deadline_entry_window.h"
#include "main_window/window_registry.h"
#include "platform/amounts.h"
#include "platform/currency.h"
#include "platform/number_edit.h"
#include "receipts_fixture.h"
#include "support/fixtures/edge_typing.h"
#include "support/qt_printers.h"

namespace {

using platform::Currency;
using receipts_payments::REGPF;

constexpr std::int64_t kLargestTotalCents = 999'999'999'999'999;

class PaymentWindow : public ReceiptsTest {
protected:
    void TearDown() override {
        main_window::ClearWindowRegistry();
        ReceiptsTest::TearDown();
    }
    // Open customer deadlines of the party, each stored as a save writes its amount, under
    // the ids from `firstId` on.
    void AddDeadlines(const std::vector<std::int64_t>& cents, const QString& party = "00053",
                      int firstId = 1) {
        for (std::size_t i = 0; i < cents.size(); ++i) {
            core::CustomerDeadlineRecord deadline;
            deadline.documentNumber = QString::number(i + 1);
            deadline.documentDate = Key(1, 10);
            deadline.partyCode = party;
            deadline.amount = Currency::FromCents(cents[i]).ToDouble();
            deadline.dueDate = Key(2, 28);
            deadline.partyDueKey = deadline.partyCode + deadline.dueDate;
            deadline.kind = "rd";
            Put("sd", QStringLiteral("%1").arg(firstId + int(i), 8, 10, QChar('0')), deadline);
        }
    }
    static void List(REGPF& window, const QString& party = "Rossi Mario") {
        window.text1->setText(party);
        window.ListPaymentDeadlines();
    }
    // A customer of its own, apart from those added before, with open deadlines of `cents`
    // under ids of their own; answers its name.
    QString AddCustomer(const std::vector<std::int64_t>& cents) {
        const QString code = QStringLiteral("000%1").arg(nextCustomer_);
        const QString name = QStringLiteral("Cliente %1").arg(nextCustomer_++);
        AddChartEntry(code, name, "c");
        AddDeadlines(cents, code, nextDeadlineId_);
        nextDeadlineId_ += static_cast<int>(cents.size());
        return name;
    }
    // Ticks every row, then clicks the list, as the totals follow a click.
    static void TickAll(REGPF& window) {
        {
            const QSignalBlocker quiet(window.List1);
            for (int row = 0; row < window.List1->count(); ++row)
                window.List1->item(row)->setCheckState(Qt::Checked);
        }
        window.List1Click();
    }

private:
    int nextCustomer_ = 60;
    int nextDeadlineId_ = 1;
};

std::vector<std::int64_t> Repeated(int count, std::int64_t cents) {
    return std::vector<std::int64_t>(count, cents);
}

std::vector<std::int64_t> RandomUpToThirteenDigits(int count) {
    std::mt19937_64 random(90);
    std::uniform_int_distribution<std::int64_t> cents(1, kLargestTotalCents);
    std::vector<std::int64_t> amounts;
    for (int i = 0; i < count; ++i) amounts.push_back(cents(random));
    return amounts;
}

// "Totale", "Totale importi selezionati" and "Importo pagato" show the exact sum of the
// deadlines as stored; the amount paid is proposed only within a payment's domain, and
// refused beyond it, naming the limit on the sum's side.
TEST_F(PaymentWindow, TheTotalsAreTheExactSumsOrARefusal) {
    const QString beyond =
        "Importo non valido. Il totale degli importi selezionati va oltre il limite di un "
        "pagamento: 9.999.999.999.999,99.";
    const QString beyondNegative =
        "Importo non valido. Il totale degli importi selezionati va oltre il limite di un "
        "pagamento: -9.999.999.999.999,99.";
    const struct {
        const char* name;
        std::vector<std::int64_t> cents;
        QString refusal;  // "" when the sum is within a payment
    } cases[] = {
        {"everyday cents", {10000, 3050, 10, 1}, ""},
        {"three of the largest total", Repeated(3, kLargestTotalCents), beyond},
        {"six next to it", Repeated(6, 999'999'999'999'996), beyond},
        {"forty of up to thirteen digits", RandomUpToThirteenDigits(40), beyond},
        {"one of the largest total", {kLargestTotalCents}, ""},
        {"two of the smallest total", Repeated(2, -kLargestTotalCents), beyondNegative},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = AddCustomer(c.cents);  // each case a customer of its own
        std::int64_t sum = 0;
        for (std::int64_t cents : c.cents) sum += cents;
        const QString exact = platform::FormatAmount(Currency::FromCents(sum));
        messages->shown.clear();
        REGPF window;
        List(window, name);
        ASSERT_EQ(window.List1->count(), static_cast<int>(c.cents.size()));
        EXPECT_EQ(window.Label5->text(), exact);
        TickAll(window);
        EXPECT_EQ(window.text70->text(), exact);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(window.text4->text(), exact);
            EXPECT_TRUE(messages->texts().empty());
        } else {
            EXPECT_EQ(window.text4->text(), "");
            EXPECT_EQ(messages->texts(), std::vector<QString>{c.refusal});
        }
    }
}

// Ninety-three of the largest deadlines add up beyond the money type: nothing is listed and
// the refusal says so.
TEST_F(PaymentWindow, AListWhoseTotalLeavesTheMoneyTypeIsRefused) {
    AddDeadlines(Repeated(93, kLargestTotalCents));
    REGPF window;
    List(window);
    EXPECT_EQ(window.List1->count(), 0);
    EXPECT_EQ(window.Label5->text(), "");
    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_TRUE(messages->texts()[0].startsWith("Importo fuori limite in \"Registrazione pagamenti\""))
        << messages->texts()[0].toStdString();
}

// The amount paid takes a total's widest value of either sign and refuses one digit more with
// the refusal sound; both amounts and the ticked total show their widest figures whole, and
// the date stands past them, inside the window.
TEST_F(PaymentWindow, TheAmountFieldsTakeTheirDomainsAndShowTheirWidestFigures) {
    REGPF window;
    window.show();
    QApplication::setActiveWindow(&window);
    for (const testsupport::TypedEdge& typed : testsupport::kTotalEdges)
        testsupport::ExpectTypedUpToTheEdge(window.text4, typed, beeps);
    EXPECT_GE(window.text4->width(),
              core::WidthShowing(*window.text4, core::WidestShownValue(core::Domain::Total)));
    EXPECT_GE(window.text70->width(), core::WidthShowing(*window.text70, core::WidestMoneyText()));
    EXPECT_GE(window.Label5->width(), core::WidthShowing(*window.Label5, core::WidestMoneyText()));
    EXPECT_TRUE(window.text70->isReadOnly()) << "the ticked total is computed";
    for (const QWidget* field : {static_cast<QWidget*>(window.text70), static_cast<QWidget*>(window.text4)})
        EXPECT_LE(field->x() + field->width(), window.Label3->x());
    EXPECT_LE(window.text2->x() + window.text2->width(), window.width());
}

// The amount column holds the widest figure of a deadline: every line keeps its columns, and
// the heading's "Importo" stands over the column's end.
TEST_F(PaymentWindow, TheListsColumnsStayAlignedAtTheWidestFigures) {
    const std::vector<std::int64_t> cents = {100, 12'199'999'999'999, -kLargestTotalCents};
    AddDeadlines(cents);
    REGPF window;
    List(window);
    ASSERT_EQ(window.List1->count(), 3);
    // The amount after the document's date, in 22 characters: a blank and the widest figure.
    constexpr int kWidth = 22;
    const QString heading = receipts_payments::PaymentListHeading();
    EXPECT_EQ(window.Label2->text(), heading);
    // (the heading's first two columns stand over the check boxes)
    EXPECT_EQ(heading.indexOf("Importo") + 7, 2 + 27 + kWidth);
    EXPECT_EQ(heading.indexOf("Scadenza"), 2 + 27 + kWidth + 2);
    for (int row = 0; row < 3; ++row) {
        const QString line = window.List1->item(row)->text();
        SCOPED_TRACE(line.toStdString());
        EXPECT_EQ(line.mid(27, kWidth),
                  platform::FormatAmount(Currency::FromCents(cents[row])).rightJustified(kWidth));
        EXPECT_EQ(line.mid(27 + kWidth + 1, 10), "28/02/" + core::gYear);
        EXPECT_EQ(line.size(), 27 + kWidth + 1 + 10 + 9 + 8);
    }
    EXPECT_EQ(window.Label5->text(),
              platform::FormatAmount(Currency::FromCents(cents[0] + cents[1] + cents[2])));
}

// A payment of thirteen digits is written to the cent, whatever the double its typed figure
// reads as; a part paid offers the exact difference.
TEST_F(PaymentWindow, AThirteenDigitPaymentIsWrittenToTheCent) {
    SetCounter("mcc", 41);
    // 8.285.609.505.752,46 read as a double is not the double its cents make.
    constexpr std::int64_t kDeadline = 828'560'950'575'246;
    AddDeadlines({kDeadline});
    std::vector<deadlines::NewDeadlineProposal> proposed;
    main_window::RegisterWindowTaking("REGSCA2", [&](const std::any& argument) {
        proposed.push_back(std::any_cast<deadlines::NewDeadlineProposal>(argument));
        return new QDialog;
    });
    REGPF window;
    List(window);
    TickAll(window);
    EXPECT_EQ(window.text4->text(), "8.285.609.505.752,46");
    window.text4->setText("8285609505752,45");
    messages->answers = {core::kAnswerYes};
    window.command1->click();
    EXPECT_EQ(messages->texts(),
              std::vector<QString>{"Registrare la differenza di 0,01 come nuova scadenza ?"});
    ASSERT_EQ(proposed.size(), 1u);
    EXPECT_EQ(proposed[0].amount, Currency::FromCents(1));
    const auto movements = Records<core::BankCashMovementRecord>("cx");
    ASSERT_EQ(movements.count("00000042"), 1u);
    EXPECT_EQ(Currency::FromStored(movements.at("00000042").debit),
              Currency::FromCents(kDeadline - 1));
    EXPECT_EQ(movements.at("00000042").debit, Currency::FromCents(kDeadline - 1).ToDouble());
}

// A payment's unpaid difference over a table of sizes, from the everyday to past the widest a
// deadline holds. Within a deadline's domain it is offered and REGSCA2 opens on it exactly;
// beyond, the payment stands, the user is told with the exact figure, and no deadline is
// offered. The figures of sixteen digits here show a cent or more off through a double.
TEST_F(PaymentWindow, TheDifferenceIsOfferedWithinADeadlinesDomainAndToldBeyondIt) {
    SetCounter("mcc", 0);
    main_window::RegisterWindowOf<deadlines::REGSCA2, deadlines::NewDeadlineProposal>("REGSCA2");
    const struct {
        const char* name;
        std::vector<std::int64_t> deadlines;
        const char* paid;  // as typed
        std::int64_t difference;
        bool offered;
    } cases[] = {
        {"everyday", {10000}, "60", 4000, true},
        {"a cent", {828'560'950'575'246}, "8285609505752,45", 1, true},
        {"a deadline's largest", {kLargestTotalCents, 1}, "0,01", kLargestTotalCents, true},
        {"within, ,91",
         {500'000'000'000'000, 500'000'000'000'000},
         "0,09",
         999'999'999'999'991,
         true},
        {"a cent beyond", {kLargestTotalCents, 2}, "0,01", kLargestTotalCents + 1, false},
        {"beyond, ,91",
         {999'999'999'999'996, 999'999'999'999'996},
         "0,01",
         1'999'999'999'999'991,
         false},
        {"beyond, ,98",
         {kLargestTotalCents, kLargestTotalCents, 2},
         "0,02",
         1'999'999'999'999'998,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = AddCustomer(c.deadlines);
        const Currency difference = Currency::FromCents(c.difference);
        REGPF window;
        List(window, name);
        TickAll(window);
        messages->shown.clear();
        const auto deadlinesBefore = Records<core::CustomerDeadlineRecord>("sd").size();
        const auto movementsBefore = Records<core::BankCashMovementRecord>("cx").size();
        std::vector<QString> regsca2;
        std::vector<Currency> regsca2Amounts;
        messages->otherDialogs = [&](QDialog& frame) {
            const auto* form = frame.findChild<deadlines::REGSCA2*>("REGSCA2");
            ASSERT_NE(form, nullptr);
            regsca2.push_back(form->text4->text());
            regsca2Amounts.push_back(form->text4->amount());
        };
        window.text4->setText(QString::fromLatin1(c.paid));
        messages->answers = {core::kAnswerYes};
        window.command1->click();
        messages->otherDialogs = nullptr;
        EXPECT_EQ(Records<core::BankCashMovementRecord>("cx").size(), movementsBefore + 1)
            << "the payment stands";
        if (c.offered) {
            EXPECT_EQ(messages->texts(), std::vector<QString>{"Registrare la differenza di " +
                                                              platform::FormatAmount(difference) +
                                                              " come nuova scadenza ?"});
            EXPECT_EQ(regsca2, std::vector<QString>{platform::FormatAmount(difference)});
            EXPECT_EQ(regsca2Amounts, std::vector<Currency>{difference});
        } else {
            ASSERT_EQ(
                messages->texts(),
                std::vector<QString>{receipts_payments::ResidualBeyondDeadlineText(difference)});
            EXPECT_TRUE(messages->texts()[0].contains(platform::FormatAmount(difference)));
            EXPECT_TRUE(regsca2.empty());
        }
        EXPECT_EQ(Records<core::CustomerDeadlineRecord>("sd").size(), deadlinesBefore)
            << "REGSCA2 closed unsaved, or not opened: no deadline stored";
    }
    EXPECT_EQ(
        receipts_payments::ResidualBeyondDeadlineText(Currency::FromCents(1'999'999'999'999'991)),
        "Pagamento registrato. La differenza di 19.999.999.999.999,91 supera l'importo "
        "massimo di una scadenza (9.999.999.999.999,99) e non può essere registrata come "
        "nuova scadenza.");
}

// One click on a tick box that takes the ticked total past what one payment holds says so
// once; a click on a row's text, which changes no tick, says nothing more and puts the totals
// back as they were.
TEST_F(PaymentWindow, OneClickBeyondOnePaymentGivesOneMessage) {
    AddDeadlines({kLargestTotalCents, 1});
    REGPF window;
    window.show();
    QApplication::setActiveWindow(&window);
    List(window);
    ASSERT_EQ(window.List1->count(), 2);
    const auto click = [&](int row, bool onTheBox) {
        QListWidgetItem* item = window.List1->item(row);
        QStyleOptionViewItem option;
        option.initFrom(window.List1);
        option.rect = window.List1->visualItemRect(item);
        option.features =
            QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        const QRect box = window.List1->style()->subElementRect(
            QStyle::SE_ItemViewItemCheckIndicator, &option, window.List1);
        const QPoint at =
            onTheBox ? box.center() : QPoint(option.rect.right() - 20, box.center().y());
        QTest::mouseClick(window.List1->viewport(), Qt::LeftButton, {}, at);
    };
    click(0, true);
    ASSERT_EQ(window.List1->item(0)->checkState(), Qt::Checked);
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(window.text4->text(), "9.999.999.999.999,99");
    click(1, true);
    ASSERT_EQ(window.List1->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(messages->texts(), std::vector<QString>{receipts_payments::TickedBeyondPaymentText(
                                     Currency::FromCents(kLargestTotalCents + 1))});
    EXPECT_EQ(window.text70->text(), "10.000.000.000.000,00");
    EXPECT_EQ(window.text4->text(), "");
    window.text4->setText("5,00");
    click(1, false);
    EXPECT_EQ(window.List1->item(1)->checkState(), Qt::Checked) << "no tick changed";
    EXPECT_EQ(messages->texts().size(), 1u);
    EXPECT_EQ(window.text4->text(), "") << "the totals put back";
    click(1, true);  // unticked: back within a payment, without a word
    ASSERT_EQ(window.List1->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(messages->texts().size(), 1u);
    EXPECT_EQ(window.text4->text(), "9.999.999.999.999,99");
}

}  // namespace
