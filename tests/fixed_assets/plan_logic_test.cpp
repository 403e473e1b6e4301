// The plan logic on its own: planning, re-balancing, the key filters and the manual rows.
#include <gtest/gtest.h>

#include <vector>

#include "fixed_assets/depreciation_planning.h"
#include "fixed_assets/depreciation_rebalancing.h"
#include "fixed_assets/manual_plan.h"
#include "fixed_assets/plan_cell_rules.h"
#include "platform/text_rule.h"
#include "support/qt_printers.h"

namespace fixed_assets {
namespace {

using platform::Currency;

Currency Euro(double amount) { return Currency::FromDouble(amount); }

// The third amount is the one to depreciate. It equals the first here because the second, which
// reduces it, is zero. The default date puts the first row of a plan in 2024.
PlanInputs Inputs(double amount, double rate, bool halving, const QString& date = "15/06/2024") {
    return {Euro(amount), Euro(0), Euro(amount), rate, halving, date};
}

// Vectors compare by length as well as by value, so one expectation on a column also fixes the
// number of rows.
std::vector<double> Column(const Plan& plan, int column) {
    std::vector<double> values;
    for (const PlanLine& line : plan) values.push_back(line.Value(column));
    return values;
}

// gtest's ASSERT macros need a void function, so a refusal is recorded as a failure and the plan
// is returned all the same. Callers that index into it check its size first where that matters.
Plan Planned(double amount, double rate, bool halving) {
    const PlanOutcome outcome = PlanDepreciation(Inputs(amount, rate, halving));
    EXPECT_EQ(outcome.refusal, PlanRefusal::None);
    return outcome.plan;
}

// Without halving, the number of rows is 100 / rate rounded to the nearest whole: 30% gives 3.33,
// so 3 rows, and 15% gives 6.67, so 7. The two halves in the table, 2.5 for 40% and 12.5 for 8%,
// both go down. The percentages stay at the full rate even on the last row, while its total takes
// the remainder: 1000 - 2 x 300 = 400 at 30%, and 1000 - 6 x 150 = 100 at 15%. With halving, the
// last percentage is itself the remainder: 100 - 15 - 30 - 30 = 25.
TEST(Planning, RowsPercentagesAndRoundedTotalsOfAThousand) {
    struct Case {
        double rate;
        bool halving;
        std::vector<double> percents;
        std::vector<double> totals;
    } cases[] = {
        {20, false, {20, 20, 20, 20, 20}, {200, 200, 200, 200, 200}},
        {30, false, {30, 30, 30}, {300, 300, 400}},
        {40, false, {40, 40}, {400, 600}},
        {15, false, {15, 15, 15, 15, 15, 15, 15}, {150, 150, 150, 150, 150, 150, 100}},
        {100, false, {100}, {1000}},
        {20, true, {10, 20, 20, 20, 20, 10}, {100, 200, 200, 200, 200, 100}},
        {30, true, {15, 30, 30, 25}, {150, 300, 300, 250}},
        {100, true, {50, 50}, {500, 500}},
        {8, false, std::vector<double>(12, 8), {80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << (c.halving ? " halved" : ""));
        const Plan plan = Planned(1000, c.rate, c.halving);
        EXPECT_EQ(Column(plan, kColumnOrdinaryPercent), c.percents);
        EXPECT_EQ(Column(plan, kColumnTotalPercent), c.percents);
        EXPECT_EQ(Column(plan, kColumnTotalQuota), c.totals);
        // The total is checked as Currency, apart from the column of doubles, because the rows
        // must add up to the amount whatever the percentages sum to: at 30% they reach only 90.
        EXPECT_EQ(PlanTotal(plan), Euro(1000));
        for (std::size_t i = 0; i < plan.size(); ++i) {
            EXPECT_EQ(plan[i].Year(), 2024 + int(i));
            EXPECT_EQ(plan[i].Value(kColumnBase), 1000);
            // Number answers an optional, so comparing it with 0.0 also shows that the cell holds
            // a zero and is not empty. The rebalancing tests rely on that difference.
            EXPECT_EQ(plan[i].Number(kColumnAdjustment), 0.0);
            EXPECT_EQ(plan[i].Number(kColumnAnticipatedPercent), 0.0);
            EXPECT_EQ(plan[i].Number(kColumnAnticipatedQuota), 0.0);
            EXPECT_EQ(plan[i].note, "");
            EXPECT_FALSE(plan[i].IsRegistered());
        }
    }
}

// The first row takes 1%, 49 rows take 2% and the last takes the remaining 1%, which makes 51 rows
// from 2024 to 2024 + 50 = 2074. Rates under 2% are refused, so the plan cannot get longer by
// lowering the rate.
TEST(Planning, TwoPerCentHalvedHasFiftyOneRows) {
    const Plan plan = Planned(1000, 2, true);
    // The size is asserted first because front() and back() need a plan with rows.
    ASSERT_EQ(plan.size(), 51u);
    EXPECT_EQ(plan.front().Value(kColumnTotalPercent), 1);
    EXPECT_EQ(plan.back().Value(kColumnTotalPercent), 1);
    EXPECT_EQ(plan.back().Year(), 2074);
    EXPECT_EQ(Planned(1000, 2, false).size(), 50u);
}

// A fifth of 1234.56 is 246.912, rounded to 246.91. Four of those make 987.64, and the last row
// takes 1234.56 - 987.64 = 246.92. Five rounded quotas would stop at 1234.55, a cent short.
TEST(Planning, TheLastRowTakesWhatTheRoundedQuotasMiss) {
    const Plan plan = Planned(1234.56, 20, false);
    EXPECT_EQ(Column(plan, kColumnTotalQuota),
              (std::vector<double>{246.91, 246.91, 246.91, 246.91, 246.92}));
    // Only the total is rounded. The ordinary quota keeps its third decimal, on the last row too,
    // so the two columns are not interchangeable.
    EXPECT_EQ(Column(plan, kColumnOrdinaryQuota), std::vector<double>(5, 246.912));
}

// Most rows break several rules at once, and the refusal they get shows which check runs first.
// The second row has a zero amount, a zero rate and an unreadable date, and the amount wins; the
// third has a zero rate and an impossible date, and the rate wins. The date comes last, so it is
// reported only when the amounts and the rate pass.
TEST(Planning, RefusalsInTheOrderOfTheChecks) {
    struct Case {
        PlanInputs inputs;
        PlanRefusal refusal;
        const char* text;
    } cases[] = {
        {{Euro(100), Euro(200), Euro(-100), 20, false, "15/06/2024"},
         PlanRefusal::NegativeAmount,
         "Importo da ammortizzare negativo"},
        {{Euro(100), Euro(100), Euro(0), 0, false, "xx"},
         PlanRefusal::ZeroAmount,
         "Importo da ammortizzare uguale a zero"},
        {{Euro(100), Euro(0), Euro(100), 0, false, "31/02/2024"}, PlanRefusal::ZeroRate, ""},
        {{Euro(100), Euro(0), Euro(0), 20, false, "xx"}, PlanRefusal::ZeroAmountToDepreciate, ""},
        {{Euro(100), Euro(0), Euro(100), 1.5, false, "xx"},
         PlanRefusal::RateBelowMinimum,
         "La percentuale non può essere minore del 2%"},
        {{Euro(100), Euro(0), Euro(100), 120, false, "xx"},
         PlanRefusal::RateAboveMaximum,
         "La percentuale non può essere maggiore del 100%"},
        {{Euro(100), Euro(0), Euro(100), 20, false, "31/02/2024"}, PlanRefusal::InvalidDate, ""},
        {{Euro(100), Euro(0), Euro(100), 20, false, "__/__/2024"}, PlanRefusal::InvalidDate, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const PlanOutcome outcome = PlanDepreciation(c.inputs);
        EXPECT_EQ(outcome.refusal, c.refusal);
        // A refused request leaves no partial plan behind, so a caller can't mistake one for a
        // result.
        EXPECT_TRUE(outcome.plan.empty());
        // The messages contain accented letters, so the literals are decoded as UTF-8, not as
        // Latin-1 like the cell texts further down.
        EXPECT_EQ(PlanRefusalText(c.refusal), QString::fromUtf8(c.text));
    }
}

// The 20% plan with first-year halving, amount 1000.00, with one cell edited.
RebalanceResult EditHalvedPlan(int row, int column, double value, RebalanceOptions options = {}) {
    // The starting percentages are 10, 20, 20, 20, 20, 10, so `row` must be from 0 to 5. The cell
    // is set before the call because the re-balancing reads the edited value from the plan and is
    // told only which cell changed.
    Plan plan = Planned(1000, 20, true);
    plan[row].Set(column, value);
    return RebalanceDepreciationPlan(plan, row, column, 20, Euro(1000), options);
}

// An edit moves the end of the plan so that total and anticipated percentages again make 100.
// Taking 10 from row 1 raises the last row from 10 to 20. Taking 20 from row 2 leaves 0 there and
// adds a seventh row of 10. Anticipating 20 on row 0 drops one row, since 10 + 20 + 20 + 20 + 20 +
// 10 = 100. Adding 30 to row 1 makes it 50, and 10 + 50 + 20 + 20 closes the plan after four rows.
TEST(Rebalancing, TheWorkedExamples) {
    struct Case {
        int row;
        int column;
        double value;
        std::vector<double> totalPercents;
        std::vector<double> anticipated;
    } cases[] = {
        {1, kColumnAdjustment, -10, {10, 10, 20, 20, 20, 20}, {0, 0, 0, 0, 0, 0}},
        {2, kColumnAdjustment, -20, {10, 20, 0, 20, 20, 20, 10}, {0, 0, 0, 0, 0, 0, 0}},
        {0, kColumnAnticipatedPercent, 20, {10, 20, 20, 20, 10}, {20, 0, 0, 0, 0}},
        {1, kColumnAdjustment, 30, {10, 50, 20, 20}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "row " << c.row << " column " << c.column << " " << c.value);
        const RebalanceResult result = EditHalvedPlan(c.row, c.column, c.value);
        ASSERT_EQ(result.outcome, RebalanceOutcome::Rebalanced);
        EXPECT_EQ(Column(result.plan, kColumnTotalPercent), c.totalPercents);
        EXPECT_EQ(Column(result.plan, kColumnAnticipatedPercent), c.anticipated);
        EXPECT_EQ(PlanTotal(result.plan), Euro(1000));
        EXPECT_FALSE(result.totalAboveAmount);
        for (std::size_t i = 0; i < result.plan.size(); ++i) {
            const PlanLine& line = result.plan[i];
            EXPECT_EQ(line.Year(), 2024 + int(i));
            // One per cent of 1000 is 10, hence the factor. The anticipated part is kept out of
            // this quota and joins only in the total: row 0 of the third case has 100 ordinary and
            // 200 anticipated, so 300.
            EXPECT_EQ(line.Value(kColumnOrdinaryQuota), 10 * line.Value(kColumnTotalPercent));
            EXPECT_EQ(line.Value(kColumnTotalQuota),
                      line.Value(kColumnOrdinaryQuota) + line.Value(kColumnAnticipatedQuota));
        }
    }
}

TEST(Rebalancing, ANegativeTotalPercentStopsAtZeroAndANoteChangesNothing) {
    // 20 - 30 would be -10, and the re-balancing holds it at 0, which makes the quota 0 as well.
    // The manual rows below do keep a negative percentage.
    const RebalanceResult below = EditHalvedPlan(1, kColumnAdjustment, -30);
    EXPECT_EQ(below.plan[1].Value(kColumnTotalPercent), 0);
    EXPECT_EQ(below.plan[1].Value(kColumnTotalQuota), 0);

    Plan plan = Planned(1000, 20, true);
    plan[3].note = "revisione";
    // The note column takes part in no calculation, so the outcome is Unchanged and the plan comes
    // back equal, with the new note in it.
    const RebalanceResult note = RebalanceDepreciationPlan(plan, 3, kColumnNote, 20, Euro(1000));
    EXPECT_EQ(note.outcome, RebalanceOutcome::Unchanged);
    EXPECT_EQ(note.plan, plan);
}

// No later row can give up the extra 10%, so the last row grows from 100 to 200 and the plan
// totals 1100 on an amount of 1000. The edit is still carried out: going over the amount is
// reported by a flag beside the outcome, not by a refusal.
TEST(Rebalancing, AnticipationOnTheLastRowWarnsOfTheTotal) {
    const RebalanceResult result = EditHalvedPlan(5, kColumnAnticipatedPercent, 10);
    ASSERT_EQ(result.outcome, RebalanceOutcome::Rebalanced);
    EXPECT_EQ(result.plan.size(), 6u);
    EXPECT_EQ(result.plan[5].Value(kColumnTotalQuota), 200);
    EXPECT_TRUE(result.totalAboveAmount);
    EXPECT_EQ(PlanTotal(result.plan), Euro(1100));
    // The option silences the flag for callers that don't want the warning.
    EXPECT_FALSE(EditHalvedPlan(5, kColumnAnticipatedPercent, 10, {.warnAboveAmount = false})
                     .totalAboveAmount);
}

TEST(Rebalancing, ACellWithoutANumberSkipsTheStepsThatUseIt) {
    Plan plan = Planned(1000, 20, true);
    // With no number to add, the row keeps the total percentage it had, 20, and the other rows
    // have nothing to make up for. The cell must stay empty afterwards, or a user who has just
    // typed the sign would see it replaced by a zero.
    plan[2].Set(kColumnAdjustment, std::nullopt);  // a lone minus sign
    const RebalanceResult result =
        RebalanceDepreciationPlan(plan, 2, kColumnAdjustment, 20, Euro(1000));
    ASSERT_EQ(result.outcome, RebalanceOutcome::Rebalanced);
    EXPECT_EQ(Column(result.plan, kColumnTotalPercent),
              (std::vector<double>{10, 20, 20, 20, 20, 10}));
    EXPECT_FALSE(result.plan[2].Number(kColumnAdjustment));
}

TEST(Rebalancing, ThePlanNeverPassesSixtyOneRows) {
    // At 2% without halving the plan starts with 50 rows. Each -2 brings one row down to 0 and
    // pushes its share into a new row at the end, so the eleven edits of rows 0 to 10 lead to 61.
    Plan plan = Planned(1000, 2, false);
    for (int row = 0; row <= 10; ++row) {
        plan[row].Set(kColumnAdjustment, -2);
        const RebalanceResult result =
            RebalanceDepreciationPlan(plan, row, kColumnAdjustment, 2, Euro(1000));
        ASSERT_EQ(result.outcome, RebalanceOutcome::Rebalanced) << row;
        // The result is fed into the next edit, otherwise each pass would start again from 50 rows
        // and never near the limit.
        plan = result.plan;
    }
    EXPECT_EQ(plan.size(), 61u);
    // One more reduction would need a 62nd row, so the edit is refused. The record codec tested at
    // the end holds plans to the same 61 rows.
    plan[11].Set(kColumnAdjustment, -2);
    EXPECT_EQ(RebalanceDepreciationPlan(plan, 11, kColumnAdjustment, 2, Euro(1000)).outcome,
              RebalanceOutcome::TooManyRows);
}

TEST(Rebalancing, TheChangeWindowKeepsRegisteredRows) {
    const RebalanceOptions change{.warnAboveAmount = false, .keepRegisteredRows = true};
    // Row 0 registered with figures of its own: an edit of row 1 leaves them.
    Plan plan = Planned(1000, 20, true);
    plan[0].registered = 1;
    // Computed afresh, this row would be 10% of 1000, so 100. The odd figure 123.45 therefore
    // shows whether the row was left alone.
    plan[0].Set(kColumnOrdinaryQuota, 123.45);
    plan[0].Set(kColumnTotalQuota, 123.45);
    // The adjustment brings row 2 to 20 - 5 = 15%, so 150: rows that aren't registered are still
    // recomputed around the registered one.
    plan[2].Set(kColumnAdjustment, -5);
    const RebalanceResult edit =
        RebalanceDepreciationPlan(plan, 2, kColumnAdjustment, 20, Euro(1000), change);
    ASSERT_EQ(edit.outcome, RebalanceOutcome::Rebalanced);
    EXPECT_EQ(edit.plan[0].Value(kColumnTotalQuota), 123.45);
    EXPECT_EQ(edit.plan[2].Value(kColumnTotalQuota), 150);

    // A registered last row is not reset to the rate, and an edit that would cut it is refused.
    Plan closing = Planned(1000, 20, true);
    closing[5].registered = 1;
    // Row 1 becomes 50%, and 10 + 50 + 20 + 20 already reaches 100 at row 3. Rows 4 and 5 would
    // have to go, and row 5 is registered.
    closing[1].Set(kColumnAdjustment, 30);
    EXPECT_EQ(
        RebalanceDepreciationPlan(closing, 1, kColumnAdjustment, 20, Euro(1000), change).outcome,
        RebalanceOutcome::RegisteredRow);
    // Trimming a registered row is refused too.
    Plan trimmed = Planned(1000, 20, true);
    trimmed[4].registered = 1;
    // Rows 0 to 3 now take 10 + 20 + 20 + 20 + 15 = 85, which leaves 15 for row 4. Its 20% would
    // have to shrink, and being registered it can't.
    trimmed[3].Set(kColumnAnticipatedPercent, 15);
    EXPECT_EQ(
        RebalanceDepreciationPlan(trimmed, 3, kColumnAnticipatedPercent, 20, Euro(1000), change)
            .outcome,
        RebalanceOutcome::RegisteredRow);
}

// The rule of a column's cells, as a field takes it.
platform::TextRule CellRule(int column) {
    // The column is captured by value, so the rule stays valid after this function returns.
    return [column](const QString& text) { return PlanCellText(column, text); };
}

// Types the text into a cell character by character, as the cell's rule takes keys; answers
// the cell's text and counts the refused characters.
QString TypeThrough(int column, const QString& typed, int& swallowed) {
    QString cell;
    swallowed = 0;
    for (const QChar c : typed) {
        // The caret is kept at the end of the text, as in plain typing. The optional tells a
        // refused key from one that is taken without changing anything, such as Delete with
        // nothing after it, and only refusals are counted.
        const std::optional<QString> taken =
            platform::TypedKey(CellRule(column), cell, static_cast<int>(cell.size()), c);
        if (taken)
            cell = *taken;
        else
            ++swallowed;
    }
    return cell;
}

// Each key is judged against what the cell holds by then, so one refusal can cause another. In
// "12.5" the point is refused, and the 5 would then make 125, so it is refused as well; in "1.5"
// the 5 makes 15 and is taken. The literal with \x7f is split in two because a hex escape runs on
// through following hex digits and would swallow the 3.
TEST(CellRules, WhatACellTakesByKeys) {
    struct Case {
        int column;
        const char* typed;
        const char* cell;
        int swallowed;
    } cases[] = {
        {kColumnAdjustment, "-5", "-5", 0},
        {kColumnAdjustment, "5-", "5", 1},
        {kColumnAnticipatedPercent, "-5", "5", 1},
        {kColumnAdjustment, "99,5", "99,5", 0},
        {kColumnAnticipatedPercent, "1,2,5", "1,25", 1},
        {kColumnAdjustment, "100", "10", 1},
        {kColumnAdjustment, "-100", "-10", 1},  // a reduction of a hundred or more too
        {kColumnAnticipatedPercent, "1.5", "15", 1},  // a point typed is no decimal comma
        {kColumnAnticipatedPercent, "12.5", "12", 2},
        {kColumnAnticipatedPercent, "1a", "1", 1},
        {kColumnNote, "a.b-100,,", "a.b-100,,", 0},
        {kColumnAdjustment, "12\b3", "13", 0},
        {kColumnBase,
         "12\x7f"
         "3",
         "123", 0},  // Delete at the end takes nothing out
        {kColumnOrdinaryPercent, "99,99", "99,99", 0},
        {kColumnOrdinaryPercent, "99,999", "99,99", 1},  // a sixth character
        {kColumnOrdinaryPercent, "100", "10", 1},
        {kColumnOrdinaryPercent, "-1", "1", 1},
        {kColumnBase, "1000,5", "1000,5", 0},
        {kColumnBase, "1.000", "1000", 1},
        // "Costo" within its stored field's domain, the largest total: a fourteenth whole
        // digit is refused.
        {kColumnBase, "9999999999999,99", "9999999999999,99", 0},
        {kColumnBase, "99999999999999", "9999999999999", 1},
        {kColumnNote, "Nota: 50%", "Nota: 50%", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << " " << c.typed);
        int swallowed = 0;
        EXPECT_EQ(TypeThrough(c.column, QString::fromLatin1(c.typed), swallowed),
                  QString::fromLatin1(c.cell));
        // The count is filled in by the call in the expectation above, so this check has to come
        // after it.
        EXPECT_EQ(swallowed, c.swallowed);
    }
    // Tab and carriage return are answered with the text unchanged, not with a refusal, even in a
    // full percentage cell where another digit would be turned away.
    for (const QChar pass : {QChar(9), QChar(13)})
        EXPECT_EQ(platform::TypedKey(CellRule(kColumnAdjustment), "99", 2, pass), "99");
}

// A key is judged where the caret stands, by what the cell becomes with it: a digit widens the
// whole part of "Costo" up to its domain's width wherever it goes before the comma, and a
// digit or a comma that would leave a third decimal is refused.
TEST(CellRules, AKeyIsJudgedWhereTheCaretStands) {
    // The caret is the number of characters before the insertion point. In "1000,00" position 4 is
    // just before the comma, where a 5 gives "10005,00", and position 5 is just after it, where
    // the same key would make a third decimal.
    struct Case {
        int column;
        const char* cell;
        int caret;
        char key;
        const char* leaves;  // nullptr: refused
    } cases[] = {
        {kColumnBase, "1000,00", 0, '5', "51000,00"},  // at the start
        {kColumnBase, "1000,00", 2, '5', "10500,00"},  // inside the whole part
        {kColumnBase, "1000,00", 4, '5', "10005,00"},  // just before the comma
        {kColumnBase, "1000,00", 5, '5', nullptr},     // among the decimals: a third one
        {kColumnBase, "1000,00", 7, '5', nullptr},     // after them
        {kColumnBase, "1000,0", 6, '5', "1000,05"},    // the second decimal
        {kColumnBase, "1000,0", 5, '5', "1000,50"},    // the second decimal, typed before the first
        {kColumnBase, "12345", 2, ',', nullptr},       // "12,345"
        {kColumnBase, "12345", 3, ',', "123,45"},
        {kColumnBase, "12345", 5, ',', "12345,"},
        {kColumnBase, "12345", 0, ',', nullptr},          // ",12345"
        {kColumnBase, "9999999999999", 1, ',', nullptr},  // "9,999999999999"
        {kColumnBase, "9999999999999", 11, ',', "99999999999,99"},
        {kColumnBase, "1000,00", 4, ',', nullptr},  // a second comma
        // The whole part up to the largest total's thirteen digits, wherever the digit goes.
        {kColumnBase, "999999999999,99", 0, '9', "9999999999999,99"},
        {kColumnBase, "999999999999,99", 6, '9', "9999999999999,99"},
        {kColumnBase, "9999999999999,99", 0, '1', nullptr},
        {kColumnBase, "9999999999999,99", 13, '0', nullptr},
        {kColumnBase, "1000,00", 0, '-', nullptr},
        // The percentages judge the number the cell would begin with.
        {kColumnOrdinaryPercent, "10", 0, '1', nullptr},  // "110"
        {kColumnOrdinaryPercent, "10", 1, ',', "1,0"},
        {kColumnOrdinaryPercent, "9,5", 1, '9', "99,5"},
        {kColumnOrdinaryPercent, "9,5", 0, '9', "99,5"},
        {kColumnOrdinaryPercent, "50", 0, '9', nullptr},  // "950"
        {kColumnAdjustment, "10", 0, '1', nullptr},
        {kColumnAdjustment, "10", 1, ',', "1,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << " \"" << c.cell << "\" at " << c.caret
                                        << " key " << int(c.key));
        const std::optional<QString> leaves = platform::TypedKey(
            CellRule(c.column), QString::fromLatin1(c.cell), c.caret, QLatin1Char(c.key));
        // A null pointer stands for a refusal and can't be folded into an empty string, because an
        // empty cell is a valid text.
        if (c.leaves)
            EXPECT_EQ(leaves, QString::fromLatin1(c.leaves));
        else
            EXPECT_EQ(leaves, std::nullopt);
    }
}

// Delete takes out the character after the caret as Backspace the one before, in every
// column, the comma included, and what they leave is judged as a key is: a deletion that would
// leave a percentage of 100 or more or a "Costo" past its domain is refused.
TEST(CellRules, ADeletionIsJudgedByWhatItLeaves) {
    // These are the character codes that TypedKey takes for the two keys, the same ones written as
    // \x7f and \b in the typing test.
    constexpr char kDelete = 127;
    constexpr char kBackspace = 8;
    // Removing a comma joins the digits around it, which is how a deletion can make a number
    // larger: "99,5" would become 995 and is refused, "1,5" becomes 15 and is taken. "Costo" has
    // more room, so "1000,00" may become "100000", while thirteen whole digits and two decimals
    // would join into fifteen. At either end of the text a deletion with nothing to remove is
    // accepted and changes nothing. What remains is not tidied up, so "000,00" keeps its zeros.
    struct Case {
        int column;
        const char* cell;
        int caret;
        char key;
        const char* leaves;  // nullptr: refused
    } cases[] = {
        {kColumnOrdinaryPercent, "99,5", 2, kDelete, nullptr},  // "995"
        {kColumnOrdinaryPercent, "99,5", 3, kBackspace, nullptr},
        {kColumnOrdinaryPercent, "20,5", 2, kDelete, nullptr},  // "205"
        {kColumnOrdinaryPercent, "9,55", 1, kDelete, nullptr},  // "955"
        {kColumnOrdinaryPercent, "99,5", 3, kDelete, "99,"},
        {kColumnOrdinaryPercent, "99,5", 1, kBackspace, "9,5"},
        {kColumnOrdinaryPercent, "1,5", 1, kDelete, "15"},
        {kColumnAnticipatedPercent, "12,5", 2, kDelete, nullptr},  // "125"
        {kColumnAnticipatedPercent, "12,5", 3, kBackspace, nullptr},
        {kColumnAnticipatedPercent, "12,5", 0, kDelete, "2,5"},
        {kColumnAdjustment, "-12,5", 3, kDelete, nullptr},  // "-125"
        {kColumnAdjustment, "-12,5", 4, kBackspace, nullptr},
        {kColumnAdjustment, "-12,5", 0, kDelete, "12,5"},
        {kColumnAdjustment, "-5", 0, kDelete, "5"},
        {kColumnBase, "9999999999999,99", 13, kDelete, nullptr},  // fifteen digits
        {kColumnBase, "9999999999999,99", 14, kBackspace, nullptr},
        {kColumnBase, "1000,00", 0, kDelete, "000,00"},
        {kColumnBase, "1000,00", 4, kDelete, "100000"},
        {kColumnBase, "1000,00", 5, kBackspace, "100000"},
        {kColumnBase, "1000,00", 7, kDelete, "1000,00"},  // nothing after the caret
        {kColumnBase, "1000,00", 0, kBackspace, "1000,00"},
        {kColumnNote, "Nota", 0, kDelete, "ota"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << " \"" << c.cell << "\" at " << c.caret
                                        << " key " << int(c.key));
        const QString cell = QString::fromLatin1(c.cell);
        const std::optional<QString> leaves =
            platform::TypedKey(CellRule(c.column), cell, c.caret, QLatin1Char(c.key));
        if (c.leaves)
            EXPECT_EQ(leaves, QString::fromLatin1(c.leaves));
        else
            EXPECT_EQ(leaves, std::nullopt);
        // A field judges the same edit, made by the line edit, alike.
        QString after = cell;
        // The guards repeat what the keys do at the ends of the text. With the caret at 7 in
        // "1000,00" nothing is removed, and the unchanged text has to be accepted by both routes.
        if (c.key == kDelete && c.caret < cell.size()) after.remove(c.caret, 1);
        if (c.key == kBackspace && c.caret > 0) after.remove(c.caret - 1, 1);
        EXPECT_EQ(platform::EditedText(CellRule(c.column), cell, after), leaves);
    }
}

// A whole text (a paste, a drop) is taken when it reads as the amount fields read a figure and
// the column takes that figure, written as the cell writes it; anything else is refused.
TEST(CellRules, AWholeTextIsTakenAsTheFigureItReads) {
    // A point counts as grouping or as a decimal mark by the digits after it: "1.234" reads as
    // 1234, "12.5" as 12,5. The column's limit applies to the figure read, so "1.000" is refused
    // as a percentage because it means a thousand. A lone minus sign is let through for the
    // adjustment, since a negative number begins that way.
    struct Case {
        int column;
        const char* text;
        const char* cell;  // nullptr: refused
    } cases[] = {
        {kColumnBase, "1.234,56", "1234,56"},
        {kColumnBase, " 1.234,56 ", "1234,56"},
        {kColumnBase, "1.234", "1234"},
        {kColumnBase, "12.5", "12,5"},
        {kColumnBase, "9.999.999.999.999,99", "9999999999999,99"},
        {kColumnBase, "1.000,005", nullptr},
        {kColumnBase, "12,345", nullptr},
        {kColumnBase, "abc", nullptr},
        {kColumnBase, "12a", nullptr},
        {kColumnBase, "-5", nullptr},
        {kColumnBase, "+5", nullptr},
        {kColumnBase, "12345678901234", nullptr},  // a fourteenth whole digit
        {kColumnBase, "1,234.56", nullptr},
        {kColumnBase, "", ""},
        {kColumnOrdinaryPercent, "12.5", "12,5"},
        {kColumnOrdinaryPercent, "99,99", "99,99"},
        {kColumnOrdinaryPercent, "100", nullptr},
        {kColumnOrdinaryPercent, "1.000", nullptr},
        {kColumnAdjustment, "-5", "-5"},
        {kColumnAdjustment, "-", "-"},
        {kColumnAdjustment, "5-", nullptr},
        {kColumnAnticipatedPercent, "-5", nullptr},
        {kColumnNote, "1.234,56 e altro", "1.234,56 e altro"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << " \"" << c.text << "\"");
        // The rule is called directly, without a caret or a key, because a paste replaces the
        // typing path and may contain points that would be refused as single keys.
        const std::optional<QString> cell = PlanCellText(c.column, QString::fromLatin1(c.text));
        if (c.cell)
            EXPECT_EQ(cell, QString::fromLatin1(c.cell));
        else
            EXPECT_EQ(cell, std::nullopt);
    }
}

// The total percentage is 20 - 5 = 15, which gives an ordinary quota of 150 on 1000. The
// anticipated 10% adds 100, so the total quota is 250.
TEST(ManualPlan, AnEditedRowIsComputedUnrounded) {
    PlanLine line;
    line.Set(kColumnBase, 1000);
    line.Set(kColumnOrdinaryPercent, 20);
    line.Set(kColumnAdjustment, -5);
    line.Set(kColumnAnticipatedPercent, 10);
    RecomputeManualPlanRow(line, kColumnAnticipatedPercent);
    EXPECT_EQ(line.Value(kColumnTotalPercent), 15);
    EXPECT_EQ(line.Value(kColumnOrdinaryQuota), 150);
    EXPECT_EQ(line.Value(kColumnAnticipatedQuota), 100);
    EXPECT_EQ(line.Value(kColumnTotalQuota), 250);

    PlanLine odd;
    odd.Set(kColumnBase, 333.33);
    odd.Set(kColumnOrdinaryPercent, 33.33);
    odd.Set(kColumnAdjustment, 0);
    RecomputeManualPlanRow(odd, kColumnOrdinaryPercent);
    // 333.33 x 33.33 / 100 is 111.098889, with all its decimals kept. The comparison allows for
    // the last bits of a double, which the round figures above don't need.
    EXPECT_DOUBLE_EQ(odd.Value(kColumnOrdinaryQuota), 111.098889);

    PlanLine negative;
    negative.Set(kColumnBase, 1000);
    negative.Set(kColumnOrdinaryPercent, 10);
    negative.Set(kColumnAdjustment, -20);
    RecomputeManualPlanRow(negative, kColumnAdjustment);
    // 10 - 20 stays at -10 and gives a negative quota: a manual row follows what was typed,
    // without the stop at zero of the re-balancing.
    EXPECT_EQ(negative.Value(kColumnTotalPercent), -10);
    EXPECT_EQ(negative.Value(kColumnOrdinaryQuota), -100);

    PlanLine note = line;
    // With 50% and the adjustment of -5 a recomputation would give 45. The 15 copied from the
    // first row survives because the edited column is the note.
    note.Set(kColumnOrdinaryPercent, 50);
    RecomputeManualPlanRow(note, kColumnNote);
    EXPECT_EQ(note.Value(kColumnTotalPercent), 15);
}

// A new row takes the next year and the same base from the row before it, and starts its other
// figures at zero. The 700 in the first row is there to show that quotas are not carried over.
TEST(ManualPlan, RowsAppendedAndRemoved) {
    Plan plan(1);
    plan[0].Set(kColumnYear, 2010);
    plan[0].Set(kColumnBase, 5000);
    plan[0].Set(kColumnTotalQuota, 700);
    ASSERT_TRUE(AppendManualPlanRow(plan));
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[1].Year(), 2011);
    EXPECT_EQ(plan[1].Value(kColumnBase), 5000);
    // The loop relies on the column constants being consecutive from the ordinary percentage to
    // the total quota.
    for (int column = kColumnOrdinaryPercent; column <= kColumnTotalQuota; ++column)
        EXPECT_EQ(plan[1].Number(column), 0.0) << column;
    EXPECT_EQ(plan[1].note, "");

    // The registered flag is switched on and off on the same row, so the two answers differ by
    // that alone. The last call finds a single unregistered row and must still refuse, since a
    // plan keeps at least one.
    plan[1].registered = 1;
    EXPECT_FALSE(RemoveLastManualPlanRow(plan)) << "a registered row stays";
    plan[1].registered = 0;
    EXPECT_TRUE(RemoveLastManualPlanRow(plan));
    EXPECT_FALSE(RemoveLastManualPlanRow(plan)) << "the only row stays";

    // At 61 rows an append is refused and the plan keeps its size.
    plan.resize(61, plan[0]);
    EXPECT_FALSE(AppendManualPlanRow(plan));
    EXPECT_EQ(plan.size(), 61u);
}

TEST(PlanCodec, RowsAfterTheLastAreClearedAndTheCountIsBounded) {
    core::FixedAssetRecord record;
    // Every slot is filled beforehand, so anything StorePlan fails to clear after the last row
    // would show.
    for (int i = 0; i < core::kPlanRows; ++i) {
        record.planYear[i] = static_cast<std::int16_t>(1990 + i);
        record.planNote[i] = "x";
        record.planRegistered[i] = 1;
    }
    // The stored count is the index of the last row, not the number of rows: 2 means rows 0, 1 and
    // 2, with years 1990 to 1992. Storing a plan of three rows writes 2 back.
    record.planRowCount = 2;
    Plan plan = PlanFromRecord(record);
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_TRUE(plan[2].IsRegistered());
    StorePlan(plan, record);
    EXPECT_EQ(record.planRowCount, 2);
    EXPECT_EQ(record.planYear[2], 1992);
    EXPECT_EQ(record.planYear[3], 0);
    EXPECT_EQ(record.planNote[60], "");
    EXPECT_EQ(record.planRegistered[3], 0);

    // A count out of range is brought within bounds when read: 200 gives the full 61 rows, and -4
    // gives one row, so code that uses the first row never meets an empty plan.
    record.planRowCount = 200;
    EXPECT_EQ(PlanFromRecord(record).size(), 61u);
    record.planRowCount = -4;
    EXPECT_EQ(PlanFromRecord(record).size(), 1u);
}

}  // namespace
}  // namespace fixed_assets
