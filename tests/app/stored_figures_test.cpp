// Every number the program stores, at the largest and the smallest figure any save can write
// into it: derived from what each save that writes it computes from its inputs at their
// bounds (the domains the windows' fields take, the rows of the widest window, the largest VAT
// rate), not read from the value table. A figure summed from any number of stored ones (an
// account's running total, a settled VAT balance) has no bound of its own: its save is driven
// past the field and must stop there, and the figure it leaves is the largest it can write.
// The value table takes each, and every number field of every archive the store writes has
// its rows here, so that no field a save comes to compute is left out.
#include <gtest/gtest.h>

#include <QtGlobal>
#include <algorithm>
#include <functional>
#include <set>
#include <utility>

#include "bank_cash/movement_operations.h"
#include "companies/image_modes.h"
#include "core/archive_catalogue.h"
#include "core/records/bank_records.h"
#include "core/records/vat_row_records.h"
#include "core/session.h"
#include "core/store/finds.h"
#include "core/store/open_archives.h"
#include "core/value_domains.h"
#include "deadlines/deadline_plan.h"
#include "documents/document_member.h"
#include "documents/non_deductible_entry.h"
#include "documents/row_vat.h"
#include "fixed_assets/depreciation_planning.h"
#include "isam/isam.h"
#include "platform/amounts.h"
#include "receipts_payments/receipts_vat.h"
#include "support/fixtures/data_dir_fixture.h"
#include "support/fixtures/message_recorder.h"
#include "vat_settlement/windows/settlement_run.h"
#include "withholding_tax/computation.h"

namespace {

using core::Domain;
using platform::Currency;
namespace store = core::store;

// The figures a save can write into a field: from `low` to `high`.
struct Reach {
    Currency low;
    Currency high;
};

Reach Either(Currency largest) { return {-largest, largest}; }
Reach UpTo(Currency largest) { return {Currency(), largest}; }
Reach Whole(int largest) { return UpTo(Currency::FromCents(100LL * largest)); }
// Written as 0, or carried as it was stored.
Reach Zero() { return {}; }
Reach Widest(std::initializer_list<Reach> reaches) {
    Reach widest = *reaches.begin();
    for (const Reach& reach : reaches) {
        widest.low = std::min(widest.low, reach.low);
        widest.high = std::max(widest.high, reach.high);
    }
    return widest;
}

// What a window's field takes: the inputs' bounds.
Currency Typed(Domain domain) { return core::LargestValue(domain); }
double TypedRate() { return Typed(Domain::VatRate).ToDouble(); }

// The rows of the widest document window.
int DocumentRows() {
    int rows = 0;
    for (int kind = 0;
         kind <= static_cast<int>(documents::DocumentKind::SalesInvoiceWithoutAccountsRevision);
         ++kind)
        rows = std::max(rows, documents::Member(static_cast<documents::DocumentKind>(kind)).rows);
    return rows;
}

// A row's VAT: computed from the largest taxable amount at the largest rate, or typed into the
// VAT box.
Currency RowVat() {
    return std::max(documents::RowVat(Typed(Domain::Amount), TypedRate()), Typed(Domain::Amount));
}

// The document total: every row at the largest taxable amount and VAT.
Currency DocumentTotal() {
    const std::vector<documents::RowAmounts> rows(DocumentRows(),
                                                  {Typed(Domain::Amount), RowVat()});
    return documents::RecomputeDocumentTotal(rows);
}

// A deadline of a document: the whole total in one instalment (a credit note's negated).
Reach DocumentDeadline() {
    core::PaymentTermRecord term;
    term.kind = QStringLiteral("rd");
    term.instalments = 1;
    term.intervalMonths = 1;
    const auto one = [&](Currency amount) {
        const deadlines::DeadlinePlan plan = deadlines::PlanDeadlines(term, amount, "20260115");
        return plan.deadlines.at(0).amount;
    };
    return {one(-DocumentTotal()), one(DocumentTotal())};
}

// The non-deductible VAT entry: the VAT of every row under a non-deductible code, as the
// purchase window offers it ("ID", 22 % non-deductible in the installed table).
Reach NonDeductibleEntry() {
    const auto share = [](Currency vat) {
        const std::vector<documents::DocumentRow> rows(
            DocumentRows(), {"Spese varie", Typed(Domain::Amount), {}, "ID", vat, {}});
        return documents::NonDeductibleShareOf(rows).value.vat;
    };
    return {share(-RowVat()), share(RowVat())};
}

Reach ReceiptsVat() {
    const double largest = Typed(Domain::Amount).ToDouble();
    const receipts_payments::GrossSplit split =
        receipts_payments::SplitReceiptsGrossAmount(largest, TypedRate());
    return Widest({Either(receipts_payments::ComputeReceiptsRowVat(largest, TypedRate())),
                   Either(split.vat), Either(split.taxable), Either(Typed(Domain::Amount))});
}

Reach Withheld() {
    const double largest = Typed(Domain::Amount).ToDouble();
    const double rate = Typed(Domain::Percent).ToDouble();
    return Either(withholding_tax::ComputeWithholding(largest, rate, 0).withheld);
}

Reach Paid() {
    const double largest = Typed(Domain::Amount).ToDouble();
    return {withholding_tax::ComputeWithholding(-largest, 0, -largest).paid,
            withholding_tax::ComputeWithholding(largest, 0, largest).paid};
}

// A plan column of an asset as the planning computes it from the largest amounts at the rates
// and halvings that make the most rows and the largest shares. A cell typed into a plan is
// refused before the save beyond its column's rule, naming its row and column.
Reach PlanColumn(int column) {
    Reach reach;
    for (const Currency amount : {Typed(Domain::Total), -Typed(Domain::Total)}) {
        for (const double rate : {fixed_assets::kMinimumRate, fixed_assets::kMaximumRate}) {
            for (const bool halving : {false, true}) {
                const fixed_assets::PlanOutcome outcome = fixed_assets::PlanDepreciation(
                    {Typed(Domain::Amount), {}, amount, rate, halving, "15/03/2026"});
                EXPECT_FALSE(outcome.plan.empty());
                for (const fixed_assets::PlanLine& line : outcome.plan) {
                    const Currency value = Currency::FromStored(line.Value(column));
                    reach = Widest({reach, {value, value}});
                }
            }
        }
    }
    return reach;
}

// The image capture modes of the parameters window's three boxes.
Reach ImageModes() {
    Reach reach;
    for (int boxes = 0; boxes < 8; ++boxes) {
        const double mode =
            companies::ImageModeFromBoxes({(boxes & 1) != 0, (boxes & 2) != 0, (boxes & 4) != 0});
        reach = Widest({reach, UpTo(Currency::FromDouble(mode))});
    }
    return reach;
}

class StoredFigures : public ::testing::Test {
protected:
    void SetUp() override {
        data.OpenSession("AB");
        core::runtime::SetBeepHandler([] {});
    }
    void TearDown() override { core::runtime::SetBeepHandler({}); }

    // The cash account's running total, set straight in the archive and read back.
    static void SetCashTotal(Currency total) {
        const store::OpenArchives open({store::Archive::BankAccounts});
        const auto found = store::FindId<core::BankAccountRecord>(core::kCashAccountId);
        ASSERT_TRUE(found);
        core::BankAccountRecord cash = *found;
        cash.movementsTotal = total.ToDouble();
        ASSERT_EQ(store::Store(core::kCashAccountId, cash), isam::kOk);
    }
    static Currency CashTotal() {
        const store::OpenArchives open({store::Archive::BankAccounts});
        const auto cash = store::FindId<core::BankAccountRecord>(core::kCashAccountId);
        return cash ? Currency::FromStored(cash->movementsTotal) : Currency::OutOfRange();
    }

    // The running total driven by movements from one cent short of the largest total to past
    // it, each way: the last movement is refused and the total stays where the one before
    // left it.
    static Reach AccountTotal() {
        Reach reach;
        for (const int sign : {1, -1}) {
            const Currency cent = Currency::FromCents(sign);
            SetCashTotal(Typed(Domain::Total).Times(sign) - cent);
            for (int movement = 0; movement < 2; ++movement) {
                bank_cash::RegisterMovement({core::kCashAccountId, "15/03/" + core::gYear,
                                             "Versamento", sign > 0 ? 0.01 : 0,
                                             sign > 0 ? 0 : 0.01});
            }
            reach = Widest({reach, {CashTotal(), CashTotal()}});
        }
        return reach;
    }

    // A settled balance driven past the largest total each way: the store refuses it, and
    // the slot keeps what the settlement before it stored.
    static Reach SettledBalance() {
        Reach reach;
        for (const int sign : {1, -1}) {
            vat_settlement::SettlementResult result;
            result.storeSlot = 3;
            for (const Currency balance :
                 {Typed(Domain::Total).Times(sign),
                  (Typed(Domain::Total) + Currency::FromCents(1)).Times(sign)}) {
                result.storeAmount = balance;
                vat_settlement::StoreSettlementBalance(result);
            }
            const store::OpenArchives open({store::Archive::VatBalances});
            const auto balances = store::FindId<core::VatBalancesRecord>(QStringLiteral("1"));
            EXPECT_TRUE(balances);
            const Currency stored =
                balances ? Currency::FromStored(balances->carriedBalances[3]) : Currency();
            reach = Widest({reach, {stored, stored}});
        }
        return reach;
    }

    DataDirFixture data;
    MessageRecorder messages;
};

// One field of an archive and the saves that write it.
struct Written {
    const char* kind;
    int field;
    const char* saves;
    std::function<Reach()> reach;
};

std::vector<Written> EveryWrite(const std::function<Reach()>& accountTotal,
                                const std::function<Reach()>& settledBalance) {
    const auto amount = [] { return Either(Typed(Domain::Amount)); };
    const auto total = [] { return Either(Typed(Domain::Total)); };
    const auto flag = [] { return Whole(1); };
    std::vector<Written> writes = {
        {"civa", 2, "the VAT code table (its rate field)",
         [] { return UpTo(Typed(Domain::VatRate)); }},
        {"civa", 3, "the VAT code table (non-deductible: 100 or 0)", [] { return Whole(100); }},
        {"param", 7, "the parameters (cleared)", Zero},
        {"param", 8, "the parameters (its field)",
         [] { return UpTo(Typed(Domain::MinimumVatDebit)); }},
        {"param", 31, "the parameters (carried)", Zero},
        {"param", 32, "the parameters' image boxes", ImageModes},
        {"param", 33, "the parameters' three image formats", [] { return Whole(3); }},
        {"param", 34, "the parameters' box", flag},
        {"param", 35, "the parameters (cleared)", Zero},
        {"pc", 20, "the chart registrations (0), renames, copies and new years (carried)", Zero},
        {"pc", 21, "as field 20", Zero},
        {"pc", 22, "as field 20", Zero},
        {"pc", 23, "as field 20", Zero},
        {"pc", 24, "as field 20", Zero},
        {"pc", 25, "as field 20", Zero},
        {"iv", 5, "a sales document row (a credit note's negated)", amount},
        {"iv", 8, "a sales document row's VAT, computed or typed", [] { return Either(RowVat()); }},
        {"iv", 10, "an amount outside VAT", amount},
        {"iv", 15, "a document without line accounts", flag},
        {"iv", 16, "a credit note of an earlier year", flag},
        {"ia", 6, "a purchase document row (a credit note's negated)", amount},
        {"ia", 9, "a purchase document row's VAT, computed or typed",
         [] { return Either(RowVat()); }},
        {"ia", 11, "an amount outside VAT", amount},
        {"ia", 11, "the non-deductible VAT entry", NonDeductibleEntry},
        {"ia", 16, "a document without line accounts", flag},
        {"ia", 17, "a credit note of an earlier year", flag},
        {"ic", 4, "a receipts row", ReceiptsVat},
        {"ic", 7, "a receipts row's VAT, computed, split from the gross or typed", ReceiptsVat},
        {"ic", 8, "an amount outside VAT", amount},
        {"ic", 11, "never written", Zero},
        {"ic", 12, "never written", Zero},
        {"sd", 4, "a sales document's deadlines", DocumentDeadline},
        {"sd", 4, "a deadline typed, changed or proposed for a payment's difference",
         [] { return Either(Typed(Domain::Total)); }},
        {"sd", 12, "never written", Zero},
        {"sd", 13, "never written", Zero},
        {"sf", 4, "a purchase document's deadlines", DocumentDeadline},
        {"sf", 4, "a deadline typed, changed or proposed for a payment's difference", total},
        {"cc", 11, "the movements, transfers, payments and cancellations of the account",
         accountTotal},
        {"cc", 12, "the cash account's creation and the new year (0)", Zero},
        {"cc", 13, "never written", Zero},
        {"cc", 14, "never written", Zero},
        {"cc", 15, "never written", Zero},
        {"cx", 5, "a movement or transfer typed", amount},
        {"cx", 5, "a payment of customer deadlines (the amount paid, its field a total's)", total},
        {"cx", 6, "a movement or transfer typed", amount},
        {"cx", 6, "a payment of supplier deadlines (the amount paid, its field a total's)", total},
        {"cx", 8, "a payment", flag},
        {"cx", 9, "never written", Zero},
        {"ra", 4, "a withholding entry", amount},
        {"ra", 5, "a withholding entry", amount},
        {"ra", 6, "a withholding entry", [] { return UpTo(Typed(Domain::Percent)); }},
        {"ra", 7, "a withholding entry's tax withheld", Withheld},
        {"ra", 8, "a withholding entry's amount paid", Paid},
        {"ra", 10, "never written", Zero},
        {"ra", 14, "never written", Zero},
        {"ra", 15, "never written", Zero},
        {"ra", 16, "never written", Zero},
        {"ra", 17, "never written", Zero},
        {"bp", 2, "the forecast budget's months", amount},
        {"ba", 4, "an asset's rate", [] { return UpTo(Typed(Domain::Percent)); }},
        {"ba", 7, "an asset's cost", amount},
        {"ba", 8, "an asset's amount already depreciated (its field an amount's)", amount},
        {"ba", 9, "an asset's amount to depreciate (its field a total's)", total},
        {"ba", 18, "the planning's base", [] { return PlanColumn(fixed_assets::kColumnBase); }},
        {"ba", 19, "the planning's ordinary percentage",
         [] { return PlanColumn(fixed_assets::kColumnOrdinaryPercent); }},
        {"ba", 20, "the planning's adjustment",
         [] { return PlanColumn(fixed_assets::kColumnAdjustment); }},
        {"ba", 21, "the planning's total percentage",
         [] { return PlanColumn(fixed_assets::kColumnTotalPercent); }},
        {"ba", 22, "the planning's ordinary quota",
         [] { return PlanColumn(fixed_assets::kColumnOrdinaryQuota); }},
        {"ba", 23, "the planning's anticipated percentage",
         [] { return PlanColumn(fixed_assets::kColumnAnticipatedPercent); }},
        {"ba", 24, "the planning's anticipated quota",
         [] { return PlanColumn(fixed_assets::kColumnAnticipatedQuota); }},
        {"ba", 25, "the planning's total quota",
         [] { return PlanColumn(fixed_assets::kColumnTotalQuota); }},
        {"ba", 31, "never written", Zero},
        {"ba", 32, "never written", Zero},
        {"ba", 33, "never written", Zero},
    };
    for (int slot = 1; slot <= 12; ++slot) {
        writes.push_back({"si", slot, "a definitive settlement", settledBalance});
        writes.push_back({"si", slot, "the balance change window (its field an amount's)", amount});
    }
    writes.push_back({"si", 13, "the previous year's credit (its field an amount's)", amount});
    return writes;
}

// The number fields of a kind's layout (1 to N), and those of other types that the value
// table gives a number's rule.
std::set<int> NumberFields(const core::ArchiveKind& kind) {
    std::vector<isam::FieldSpec> fields;
    EXPECT_TRUE(isam::ParseLayout(kind.layout, fields)) << kind.name;
    std::set<int> numbers;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].type == isam::FieldType::Double) numbers.insert(static_cast<int>(i) + 1);
    }
    for (const core::FieldDomain& rule : core::KindFieldDomains(kind.name)) {
        if (fields.at(static_cast<std::size_t>(rule.field) - 1).type != isam::FieldType::Text)
            numbers.insert(rule.field);
    }
    return numbers;
}

Domain RuleOf(const char* kind, int field) {
    for (const core::FieldDomain& rule : core::KindFieldDomains(kind)) {
        if (rule.field == field) return rule.domain;
    }
    return Domain::Amount;  // the table's default for a number
}

TEST_F(StoredFigures, EveryFigureASaveWritesIsWithinItsFieldsRule) {
    const std::vector<Written> writes =
        EveryWrite([] { return AccountTotal(); }, [] { return SettledBalance(); });
    std::set<std::pair<QString, int>> covered;
    for (const Written& write : writes) {
        SCOPED_TRACE(QStringLiteral("%1 field %2: %3")
                         .arg(QString::fromLatin1(write.kind))
                         .arg(write.field)
                         .arg(QString::fromUtf8(write.saves))
                         .toStdString());
        covered.insert({QString::fromLatin1(write.kind), write.field});
        const Reach reach = write.reach();
        const Domain domain = RuleOf(write.kind, write.field);
        EXPECT_TRUE(core::InDomain(domain, reach.high))
            << platform::FormatAmount(reach.high).toStdString();
        EXPECT_TRUE(core::InDomain(domain, reach.low))
            << platform::FormatAmount(reach.low).toStdString();
        EXPECT_TRUE(core::InDomain(domain, reach.high.ToDouble())) << "as stored";
        EXPECT_TRUE(core::InDomain(domain, reach.low.ToDouble())) << "as stored";
    }
    // Every number field of every archive the store writes has its saves above.
    for (const core::ArchiveKind& kind : core::ArchiveKinds()) {
        if (kind.workingCopy) continue;  // every other kind the store writes
        for (const int field : NumberFields(kind)) {
            EXPECT_TRUE(covered.count({QString::fromLatin1(kind.name), field}))
                << kind.name << " field " << field << " has no save derived";
        }
    }
}

// The figures above that pass what one typed amount holds, which is why their fields are
// totals: a sum, not a figure typed.
TEST_F(StoredFigures, TheSumsPassWhatOneTypedAmountHolds) {
    EXPECT_GT(NonDeductibleEntry().high, Typed(Domain::Amount));
    EXPECT_GT(DocumentTotal(), Typed(Domain::Amount));
    EXPECT_GT(Paid().high, Typed(Domain::Amount));
    EXPECT_EQ(RuleOf("ia", 11), Domain::Total);
}

}  // namespace
