// Every list with an amount column, on screen and printed, at the widest figure its rows hold
// beside an everyday one: each figure shows whole, ends in the same column as the others, and
// the columns after it keep their places; a list on screen shows its lines whole up to the key
// that may lie past its edge, and a column of a table is as wide as its widest cell.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QStringList>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "account_reports/windows/account_card_print_window.h"
#include "account_reports/windows/general_summary_print_window.h"
#include "account_reports/windows/revenue_cost_summary_window.h"
#include "accounts/windows/chart_print_window.h"
#include "accounts/windows/party_card_window.h"
#include "bank_cash/windows/movement_cancellation_window.h"
#include "core/records/bank_records.h"
#include "core/records/fixed_asset_record.h"
#include "core/records/vat_row_records.h"
#include "core/records/withholding_budget_records.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/value_domains.h"
#include "core/windows/date_field.h"
#include "deadlines/deadline_reports.h"
#include "deadlines/windows/deadline_browser_window.h"
#include "deadlines/windows/deadline_change_window.h"
#include "deadlines/windows/deadline_print_window.h"
#include "fixed_assets/windows/asset_list_print_window.h"
#include "fixed_assets/windows/depreciation_summary_window.h"
#include "fixed_assets/windows/yearly_depreciation_window.h"
#include "party_prints/reminder_letter.h"
#include "platform/amounts.h"
#include "platform/number_edit.h"
#include "sales_books_fixture.h"
#include "support/fixtures/chart_entries.h"
#include "vat_communication/communication_lists.h"
#include "vat_communication/windows/communication_window.h"
#include "vat_communication/windows/transaction_list_view.h"
#include "withholding_tax/windows/entries_view_window.h"
#include "withholding_tax/windows/entry_cancellation_window.h"

namespace {

using platform::Currency;

// Expected text goes through platform::FormatAmount, so a line counts as carrying an amount only
// when it writes it in exactly that form, separators and sign included: 24691 cents must read
// 246,91.
QString Figure(Currency amount) { return platform::FormatAmount(amount); }

// The widest figures of the value table's domains (their smallest values), and an everyday one.
const Currency kWidestAmount = -core::LargestValue(core::Domain::Amount);  // -99.999.999.999,99
const Currency kWidestTotal = -core::LargestValue(core::Domain::Total);    // -9.999.999.999.999,99
const Currency kEveryday = Currency::FromCents(123456);                    // 1.234,56
// The register rows of one document that make the widest sum below: eleven at the largest
// amount, a sum no field holds (1.099.999.999.999,89).
constexpr int kWideRows = 11;
// Multiplied as Currency rather than read back from a stored field, since no field holds it. The
// count must stay the one SetUp loops over, or the sums searched for in the lists no longer match
// the rows added.
const Currency kWideSum = core::LargestValue(core::Domain::Amount).Times(kWideRows);
// 12.345,67. With kWideSum it makes kSalesSum 1.100.000.012.345,56, the total expected for "Ricavi
// vendite".
const Currency kEverydaySale = Currency::FromCents(1234567);  // above the communication's floor
// "Ricavi vendite" (master "Vendite") holds the wide document and an everyday one, "Ricavi
// servizi" (master "Servizi") an everyday one.
const Currency kSalesSum = kWideSum + kEverydaySale;

// What a list shows: its lines (an everyday one and the widest, in the list's order), the
// amount each line carries in the column under test, and where it is seen.
struct Shown {
    // Runs parallel to `figures`: figures[i] is the amount found in lines[i], so both must always
    // grow together.
    QStringList lines;
    QStringList figures;
    // Null for printed lists. It is not owned: the cases build their window as a local, so the
    // pointer is good only while the case runs and must not be followed once the Shown has been
    // returned.
    const QListWidget* list = nullptr;  // a list on screen showing the lines
    int hiddenTail = 0;                 // characters ending a line that may lie past its edge
    // Compared by character position with the lines, not by pixels. An empty caption means the
    // case has no heading to check.
    QString heading;                    // a heading whose caption stands over the figures
    QString caption;
};

// The lines of `items` that carry one of the figures, each with its figure, in list order.
Shown Carrying(const QStringList& items, const QStringList& figures) {
    Shown shown;
    for (const QString& line : items) {
        // The first figure in the order given wins and the line is taken once, so a line holding
        // two of them is judged by the earlier one. Lines with none, such as titles and rules,
        // drop out, and a list without matches gives an empty Shown.
        for (const QString& figure : figures) {
            if (line.contains(figure)) {
                shown.lines << line;
                shown.figures << figure;
                break;
            }
        }
    }
    return shown;
}

QStringList Items(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
}

// The column where `figure` ends in `line` (its last place), -1 when it is not there whole.
qsizetype FigureEnd(const QString& line, const QString& figure) {
    // The last occurrence counts, because a line may repeat an amount in several columns and the
    // one under test is then the rightmost. In "ab 1.234,56" the figure starts at 3 and is 8 long,
    // so it ends at 11.
    const qsizetype at = line.lastIndexOf(figure);
    return at < 0 ? -1 : at + figure.size();
}

// Every QListWidget shows its lines whole up to their hidden tail, beside its scroll bar.
void ExpectShownWhole(const Shown& shown) {
    // Needs shown.list set and its window still alive; printed lists never come here.
    const QListWidget& list = *shown.list;
    const QFontMetrics metrics(list.font());
    // The margins Qt's own items keep around their text.
    qsizetype longest = 0;
    for (int i = 0; i < list.count(); ++i)
        longest = std::max(longest, qsizetype(metrics.horizontalAdvance(list.item(i)->text())));
    // The column's size hint is the widest item's text plus the space around it, so taking away
    // the widest text leaves that space alone: a hint of 210 over a text of 200 gives 10.
    // Measuring it keeps the check independent of the style in use.
    const int margins =
        static_cast<const QAbstractItemView&>(list).sizeHintForColumn(0) - int(longest);
    // The scroll bar's width is taken off whether or not it is showing, so a list that fits with
    // two lines still fits once it has enough of them to scroll.
    const int room =
        list.width() - 2 * list.frameWidth() - list.verticalScrollBar()->sizeHint().width();
    for (const QString& line : shown.lines) {
        // The tail is cut first and the blanks before it afterwards, so that neither the id nor
        // the padding leading to it counts as text that must be visible.
        QString seen = line.left(line.size() - shown.hiddenTail);
        while (seen.endsWith(QLatin1Char(' '))) seen.chop(1);
        EXPECT_LE(metrics.horizontalAdvance(seen) + margins, room) << seen.toStdString();
    }
}

// The id that ends a line of some lists, which may lie past the list's edge.
constexpr int kIdTail = 8;

// The lines of a list on screen that carry the figures, each seen whole up to its hidden tail.
Shown OnScreen(const QListWidget* list, const QStringList& figures, int hiddenTail = 0) {
    // The list and the tail have to be filled in before ExpectShownWhole, which reads both. Only
    // the lines carrying a figure are held to the width, while the margins are worked out from all
    // the items.
    Shown shown = Carrying(Items(list), figures);
    shown.list = list;
    shown.hiddenTail = hiddenTail;
    ExpectShownWhole(shown);
    return shown;
}

// Builds one set of books where each archive under test holds an everyday entry beside one at the
// widest figure, so that any list drawn from it shows both. The Add helpers write the records, and
// Printed and LineWith turn what was printed into lines to compare.
class ListColumnsTest : public SalesBooksTest {
public:  // (the cases below run on it)
    void SetUp() override {
        // The base fixture comes first: the helpers below rely on its year, its sales rows and its
        // message and print recorders.
        SalesBooksTest::SetUp();
        AddChartEntry("00060", "Servizi", "m", "00060", "r");
        AddChartEntry("00062", "Ricavi servizi", "cc", "00060", "r");
        // The supplier that AddWithholding names in each of its entries.
        AddChartEntry("00102", "VERDI SPA", "f", "00002");
        AddCustomerDeadline("00000001", kEveryday.ToDouble(), Key("0110"), Key("0320"));
        AddCustomerDeadline("00000002", kWidestTotal.ToDouble(), Key("0110"), Key("0320"));
        AddAsset("00001", "Furgone", "mezzi", kEveryday);
        AddAsset("00002", "Gru", "impianti", kWidestTotal);
        AddMovement("00000001", kEveryday);
        AddMovement("00000002", kWidestTotal);
        // The withheld 246,91 is 20% of 1.234,56, the rate AddWithholding stores. It differs from
        // the other amounts of the entry, so finding it in a line points to the withheld column.
        AddWithholding("00000001", kEveryday, Currency::FromCents(24691), kEveryday);
        // Only the paid amount is at the widest total; taxable and withheld stay at the widest
        // single amount. The entries view test counts on this to find the total once in its
        // column.
        AddWithholding("00000002", kWidestAmount, kWidestAmount, kWidestTotal);
        AddSale("1", "00062", kEverydaySale);
        // All the rows bear document number 2, so together they form one document whose taxable
        // sum is kWideSum, though each row alone stays within the domain's largest amount.
        for (int i = 0; i < kWideRows; ++i)
            AddSale("2", "00052", core::LargestValue(core::Domain::Amount));
        AddSale("3", "00052", kEverydaySale);
    }
    // Day, month and year with slashes, the form put into the windows' date fields; the records'
    // keys and the report ranges take Key() instead.
    QString YearStart() const { return QStringLiteral("01/01/") + data.year(); }
    QString YearEnd() const { return QStringLiteral("31/12/") + data.year(); }

    // An asset with one plan row, of the open year, not registered.
    void AddAsset(const QString& id, const char* description, const char* category,
                  Currency quota) {
        // The archive must be open when the record is stored, so this object has to outlive the
        // Store call. The other helpers that open an archive follow the same pattern.
        const core::store::OpenArchives open({core::store::Archive::Assets});
        core::FixedAssetRecord asset;
        asset.assetDescription = QString::fromLatin1(description);
        asset.category = QString::fromLatin1(category);
        asset.purchaseDate = YearStart();
        // Only the first place of the plan is filled, and its year must be the open one, the year
        // the depreciation windows are asked for.
        asset.planYear[0] = static_cast<std::int16_t>(data.year().toInt());
        asset.planTotalQuota[0] = quota.ToDouble();
        // A failed ASSERT leaves only this helper, not the test: SetUp goes on, and the failure is
        // reported beside whatever the missing record causes later.
        ASSERT_EQ(core::store::Store(id, asset), 0);
    }
    void AddMovement(const QString& id, Currency debit) {
        const core::store::OpenArchives open({core::store::Archive::BankMovements});
        core::BankCashMovementRecord movement;
        movement.accountId = QStringLiteral("00001");
        movement.dateKey = Key("0215");
        // Repeats the account and the date in one key, so it must be built after both are set and
        // rebuilt if either changes.
        movement.accountDateKey = movement.accountId + movement.dateKey;
        movement.description = QStringLiteral("Versamento");
        movement.debit = debit.ToDouble();
        ASSERT_EQ(core::store::Add(id, movement), 0);
    }
    void AddWithholding(const QString& id, Currency taxable, Currency withheld, Currency paid) {
        const core::store::OpenArchives open({core::store::Archive::Withholding});
        core::WithholdingTaxRecord entry;
        entry.entryDate = Key("0110");
        entry.supplierId = QStringLiteral("00102");
        entry.supplierDateKey = entry.supplierId + entry.entryDate;
        entry.taxableAmount = taxable.ToDouble();
        // Given the same amount as the taxable one, so that both columns meet the widest figure.
        entry.notSubjectAmount = taxable.ToDouble();
        entry.withholdingRate = 20;
        entry.withheldAmount = withheld.ToDouble();
        entry.paidAmount = paid.ToDouble();
        entry.reason = QStringLiteral("Consulenza");
        ASSERT_EQ(core::store::Add(id, entry), 0);
    }
    void AddSale(const QString& number, const char* account, Currency taxable) {
        core::SalesVatRowRecord sale;
        sale.registrationMonth = QStringLiteral("02");
        sale.documentNumber = number;
        sale.documentDate = sale.registrationDate = QStringLiteral("15/02/") + data.year();
        sale.customerId = QStringLiteral("00101");
        sale.accountId = QString::fromLatin1(account);
        sale.taxableAmount = taxable.ToDouble();
        sale.vatCode = QStringLiteral("22");
        sale.vatRate = QStringLiteral(" 22");
        // Date first, then document number: the rows of one document share this key, while
        // documents of the same day stay apart.
        sale.registerKey = Key("0215") + number;
        ASSERT_EQ(rows.Add(sale), 0);
    }

    // The lines of every document printed or previewed so far, then forgotten.
    QStringList Printed() {
        // The lines are copied before the recorder is emptied, so each case sees its own documents
        // only. A second call straight after gives nothing, which is why cases needing lines and
        // heading keep the result.
        const QStringList lines = PrintedLines();
        print.printed.clear();
        return lines;
    }
    // The printed line that holds `caption`.
    static QString LineWith(const QStringList& lines, const QString& caption) {
        // The first match wins. Without one the line is empty, FigureEnd gives -1 for the caption,
        // and the heading check fails instead of passing unnoticed.
        for (const QString& line : lines)
            if (line.contains(caption)) return line;
        return {};
    }
};

// One list under test: the name shown in a failure's trace, and a function that fills the list
// from the fixture's books and returns what it shows.
struct ListCase {
    const char* list;
    std::function<Shown(ListColumnsTest&)> run;
};

// Each case produces its list and hands back the lines carrying the figures; the loop at the end
// applies the same alignment checks to all of them. A new list needs only a new case, provided its
// rows hold both an everyday and a wide figure.
TEST_F(ListColumnsTest, EveryListAtItsWidestFigureShowsItWholeAndInLine) {
    using T = ListColumnsTest;
    const QString everyday = Figure(kEveryday);
    const QString widestTotal = Figure(kWidestTotal);
    const QStringList deadlines{everyday, widestTotal};
    const ListCase cases[] = {
        {"the yearly depreciation on screen",
         [&](T& t) {
             fixed_assets::AMMBENE window;
             window.show();
             window.text1->setText(t.data.year());
             window.command3Click();
             Shown shown = OnScreen(window.List1, deadlines);
             shown.heading = window.Label4->text();
             shown.caption = QStringLiteral("Importo");
             return shown;
         }},
        {"the depreciation summary on screen and printed",
         [&](T& t) {
             fixed_assets::RIEPBENE window;
             window.show();
             window.text1->setText(t.data.year());
             window.Option2->setChecked(true);
             window.command3Click();
             // The total line: -9.999.999.999.999,99 plus 1.234,56 is -9.999.999.998.765,43, a
             // third figure that must line up with the two it sums.
             const QString sum = Figure(kWidestTotal + kEveryday);
             Shown shown = OnScreen(window.List1, {everyday, widestTotal, sum});
             window.PrintDepreciationSummary();
             // The printout must repeat the screen's lines character for character, so the
             // alignment checked on the returned lines holds for both.
             EXPECT_EQ(Carrying(t.Printed(), {everyday, widestTotal, sum}).lines, shown.lines);
             return shown;
         }},
        {"the deadline browser",
         [&](T& t) {
             deadlines::VISSCA window;
             window.show();
             window.text1->setText(t.YearStart());
             window.ListOpenCustomerDeadlines();
             return OnScreen(window.List1, deadlines);
         }},
        {"the deadline change list",
         [&](T& t) {
             deadlines::VARSCA window;
             window.show();
             window.text1->setText(t.YearStart());
             window.ListCustomerDeadlinesForChange();
             return OnScreen(window.List1, deadlines, kIdTail);
         }},
        {"the customer card's deadlines",
         [&](T&) {
             accounts::VISCLI card;
             card.show();
             card.text1->setText(QStringLiteral("ROSSI SRL"));
             card.LoadPartyCard();
             Shown shown = OnScreen(card.List2, deadlines);
             shown.heading = card.label14->text();
             shown.caption = QStringLiteral("Importo");
             return shown;
         }},
        {"the movement cancellation list",
         [&](T& t) {
             bank_cash::ANNMOVCA window;
             window.show();
             window.text1->setText(t.YearStart());
             window.FillMovementCancellationList();
             Shown shown = OnScreen(window.List1, deadlines, kIdTail);
             shown.heading = window.Label11->text();
             shown.caption = QStringLiteral("Dare");
             return shown;
         }},
        {"the withholding cancellation list",
         [&](T& t) {
             withholding_tax::ANNRA window;
             window.show();
             window.text1->setText(t.YearStart());
             window.ListCancellableEntries();
             // Matched on the withheld amounts, 246,91 and the widest, not on the taxable ones
             // that the other lists' figures would find.
             return OnScreen(window.List1,
                             {Figure(Currency::FromCents(24691)), Figure(kWidestAmount)}, kIdTail);
         }},
        {"the revenue and cost summary on screen",
         [&](T&) {
             account_reports::RIEP1 window;
             window.show();
             // The second list must start at or beyond the right edge of the first: widening List1
             // for its figures must not make it cover its neighbour.
             EXPECT_GE(window.list2->x(), window.List1->x() + window.List1->width());
             // The everyday figure is the total of "Ricavi servizi", its single sale; the wide one
             // is the total of "Ricavi vendite", documents 2 and 3 together.
             return OnScreen(window.List1, {Figure(kEverydaySale), Figure(kSalesSum)});
         }},
        {"the printed deadline list",
         [&](T& t) {
             deadlines::PrintDeadlineList(deadlines::DeadlineSide::Customers,
                                          deadlines::PaymentFilter::All,
                                          {t.Key("0101"), t.Key("1231"), false});
             const QStringList printed = t.Printed();
             Shown shown = Carrying(printed, deadlines);
             shown.heading = T::LineWith(printed, QStringLiteral("Importo"));
             shown.caption = QStringLiteral("Importo");
             return shown;
         }},
        {"the printed party statement",
         [&](T& t) {
             deadlines::PrintPartyDeadlineStatement(deadlines::DeadlineSide::Customers,
                                                    QStringLiteral("ROSSI SRL"),
                                                    {t.Key("0101"), t.Key("1231"), false});
             const QStringList printed = t.Printed();
             Shown shown = Carrying(printed, deadlines);
             shown.heading = T::LineWith(printed, QStringLiteral("Dare"));
             shown.caption = QStringLiteral("Dare");
             return shown;
         }},
        {"the reminder letter's table",
         [&](T& t) {
             party_prints::OpenDeadlines open;
             {
                 // The archive is needed only while the deadlines are collected; the letter is
                 // then composed from `open` alone, after this block has ended.
                 const core::store::OpenArchives archives(
                     {core::store::Archive::CustomerDeadlines});
                 EXPECT_TRUE(party_prints::CollectOpenDeadlines(QStringLiteral("00101"),
                                                                t.Key("1231"), open));
             }
             const QStringList letter =
                 party_prints::ReminderLetterLines(core::ChartEntryRecord{}, open, {});
             Shown shown = Carrying(letter, deadlines);
             shown.heading = T::LineWith(letter, QStringLiteral("Importo"));
             shown.caption = QStringLiteral("Importo");
             return shown;
         }},
        {"the printed asset list",
         [&](T& t) {
             fixed_assets::PrintAssetList({});
             const QStringList printed = t.Printed();
             // (the residue, the last column; the totals under it)
             Shown shown =
                 Carrying(printed, {everyday, widestTotal, Figure(kWidestTotal + kEveryday)});
             shown.heading = T::LineWith(printed, QStringLiteral("Residuo da amm."));
             shown.caption = QStringLiteral("Residuo da amm.");
             return shown;
         }},
        {"the printed chart of accounts",
         [&](T& t) {
             accounts::STPC window;
             window.command1Click();
             return Carrying(t.Printed(), {Figure(kEverydaySale), Figure(kSalesSum)});
         }},
        {"the printed account card",
         [&](T& t) {
             account_reports::STASCHE window;
             window.text1->setText(QStringLiteral("Ricavi vendite"));
             window.Text2->setText(t.YearStart());
             window.text3->setText(t.YearEnd());
             window.PrintAccountCard();
             const QStringList printed = t.Printed();
             Shown shown = Carrying(printed, {Figure(kEverydaySale),
                                              Figure(core::LargestValue(core::Domain::Amount))});
             shown.heading = T::LineWith(printed, QStringLiteral("Importo"));
             shown.caption = QStringLiteral("Importo");
             return shown;
         }},
        {"the printed general summary",
         [&](T& t) {
             account_reports::riep2 window;
             window.PrintCostRevenueSummary(t.Key("0101"), t.Key("1231"));
             return Carrying(t.Printed(), {Figure(kEverydaySale), Figure(kSalesSum)});
         }},
    };

    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.list);
        // Emptied for each case, so that a message raised by one list is not charged to the next.
        messages.shown.clear();
        const Shown shown = c.run(*this);
        // The streamed text is evaluated only when the check fails, that is when there is a first
        // message to read.
        EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text.toStdString();
        // Guards the reads of element 0 below. Being an ASSERT, it ends the whole test, so the
        // cases after a list that came out short are not run.
        ASSERT_GE(shown.lines.size(), 2) << "an everyday figure and the widest";
        // The first line sets the column for all the others. If 1.234,56 starts at 32 it ends at
        // 40, and the 21 characters of -9.999.999.999.999,99 must then start at 19.
        const qsizetype end = FigureEnd(shown.lines[0], shown.figures[0]);
        for (qsizetype i = 0; i < shown.lines.size(); ++i) {
            EXPECT_EQ(FigureEnd(shown.lines[i], shown.figures[i]), end)
                << shown.lines[i].toStdString();
            // Equal ends prove only the part up to the figure; equal lengths show that a wide
            // figure did not push what follows it.
            EXPECT_EQ(shown.lines[i].size(), shown.lines[0].size()) << "the later columns in line";
        }
        if (!shown.caption.isEmpty()) {
            EXPECT_EQ(FigureEnd(shown.heading, shown.caption), end) << shown.heading.toStdString();
        }
    }
}

// The tables on screen: each amount column as wide as its widest cell.
TEST_F(ListColumnsTest, EveryTableColumnOfAmountsIsAsWideAsItsWidestCell) {
    // (Qt's own width of the column's cells, through the view's public face)
    const auto expectWhole = [](const QTreeView& table, const std::vector<int>& columns) {
        // The width must be at least the hint, not equal to it, so a column may be roomier than
        // its cells need.
        for (int column : columns) {
            EXPECT_GE(table.columnWidth(column),
                      static_cast<const QAbstractItemView&>(table).sizeHintForColumn(column))
                << table.objectName().toStdString() << " column " << column;
        }
    };
    {
        withholding_tax::VISRA window;
        window.show();
        window.text1->setText(YearStart());
        window.text2->setText(YearEnd());
        window.ListWithholdingEntries();
        ASSERT_EQ(window.XPLV1->topLevelItemCount(), 2);
        // Column 6, counted from zero, holds the paid amount, the one field stored at the widest
        // total. The exact match also shows that the cell's text is the whole figure.
        EXPECT_EQ(window.XPLV1->findItems(Figure(kWidestTotal), Qt::MatchExactly, 6).size(), 1);
        expectWhole(*window.XPLV1, {2, 4, 5, 6});
        int columns = 0;
        for (int c = 0; c < window.XPLV1->columnCount(); ++c)
            columns += window.XPLV1->columnWidth(c);
        // Wide enough columns could still run off the table, so their sum is held to the viewport:
        // no sideways scrolling is needed to read an entry.
        EXPECT_LE(columns, window.XPLV1->viewport()->width()) << "every column in view";
    }
    {
        vat_communication::ELENCO window;
        window.show();
        window.LoadList(vat_communication::kResidentSales);
        const vat_communication::TransactionListView& view =
            *window.view(vat_communication::kResidentSales);
        // Three documents, not thirteen rows: the eleven rows of document 2 are gathered into one
        // line, which brings the wide sum into the table.
        ASSERT_EQ(view.model()->rowCount(), 3);
        expectWhole(view, vat_communication::Facts(vat_communication::kResidentSales).amountCells);
    }
}

}  // namespace
