// The planner of a document's deadlines: the worked examples of the payment terms, the leap
// years and the instalment split.
#include <gtest/gtest.h>

#include "deadlines/deadline_plan.h"

namespace deadlines {
namespace {

using platform::Currency;

// Takes plain ints so that the table below stays readable, and narrows them to the record's 16-bit
// fields. The two last rules default to 0, which leaves August and December dates alone.
core::PaymentTermRecord Term(const char* kind, int instalments, int intervalMonths, int dayRule,
                       int augustDecemberRule = 0, int skipAugust = 0) {
    core::PaymentTermRecord term;
    term.description = QStringLiteral("termine");
    term.kind = QString::fromLatin1(kind);
    term.instalments = static_cast<std::int16_t>(instalments);
    term.intervalMonths = static_cast<std::int16_t>(intervalMonths);
    term.dayRule = static_cast<std::int16_t>(dayRule);
    term.augustDecemberRule = static_cast<std::int16_t>(augustDecemberRule);
    term.skipAugust = static_cast<std::int16_t>(skipAugust);
    return term;
}

// The expected kind stands apart from the term's own because the planner can change it: a negative
// amount turns "rb" into "rd". An empty deadline list means that nothing is to be planned.
struct PlanCase {
    const char* what;
    core::PaymentTermRecord term;
    double amount;
    const char* documentDate;
    const char* kind;
    std::vector<std::pair<const char*, double>> deadlines;  // due date, amount
};

// The interval sets the distance to the first deadline; later ones follow month by month, so two
// instalments at interval 2 from 20 November fall on 20 January and 20 February. An instalment
// starts from the date before it, shifts included: in "al 10 with the carried 15th", 5 August
// becomes 10 August and then 15 September; a month on, 15 October is past the 10th and moves to 10
// November.
TEST(DeadlinePlan, WorkedExamples) {
    // Some rows pin the order of the steps. From 25 June, one month gives 25 July, which is not
    // August, so the skip does nothing; the day rule then moves it to 10 August, and it stays
    // there. A day cut short by February is not lost: 31 January gives 28 February, then 31 March.
    const std::vector<PlanCase> cases = {
        {"fine mese", Term("rb", 3, 1, 30), 1000.00, "20120315", "rb",
         {{"20120430", 333.34}, {"20120531", 333.33}, {"20120630", 333.33}}},
        {"data fattura carries the 31st", Term("rd", 3, 1, 0), 100.00, "20130131", "rd",
         {{"20130228", 33.34}, {"20130331", 33.33}, {"20130430", 33.33}}},
        {"Agosto a fine mese", Term("rd", 3, 2, 0, 1), 900.00, "20130620", "rd",
         {{"20130831", 300}, {"20130930", 300}, {"20131031", 300}}},
        {"Salta mese Agosto", Term("rd", 2, 2, 0, 0, 1), 500.00, "20130610", "rd",
         {{"20130910", 250}, {"20131010", 250}}},
        {"Dicembre al 15 successivo", Term("rd", 2, 1, 0, 2), 200.00, "20131105", "rd",
         {{"20140115", 100}, {"20140215", 100}}},
        {"al 15 moves a later day on", Term("rd", 2, 1, 15), 100.00, "20140120", "rd",
         {{"20140315", 50}, {"20140415", 50}}},
        {"al 10 with the carried 15th", Term("rd", 3, 1, 10, 2), 300.00, "20130705", "rd",
         {{"20130915", 100}, {"20131110", 100}, {"20140115", 100}}},
        {"the skip comes before the day rule", Term("rd", 3, 1, 10, 0, 1), 300.00, "20130625",
         "rd", {{"20130810", 100}, {"20130910", 100}, {"20131010", 100}}},
        {"29 February 2016", Term("rd", 1, 1, 30), 100.00, "20160110", "rd", {{"20160229", 100}}},
        {"29 February 2024", Term("rd", 1, 1, 30), 100.00, "20240110", "rd", {{"20240229", 100}}},
        {"28 February 2100", Term("rd", 1, 1, 30), 100.00, "21000110", "rd", {{"21000228", 100}}},
        {"data fattura in February of a leap year", Term("rd", 1, 1, 0), 10.00, "20240131", "rd",
         {{"20240229", 10}}},
        {"November and 60 days", Term("rb", 2, 2, 0), 80.00, "20131120", "rb",
         {{"20140120", 40}, {"20140220", 40}}},
        {"zero instalments are kept", Term("rd", 4, 1, 0), 0.03, "20130110", "rd",
         {{"20130210", 0.03}, {"20130310", 0}, {"20130410", 0}, {"20130510", 0}}},
        {"a negative amount", Term("rb", 3, 2, 30), -50.00, "20130412", "rd", {{"20130412", -50}}},
        {"a vista", Term("rb", 0, 1, 0), 1234.56, "20130412", "rb", {{"20130412", 1234.56}}},
        {"description only", Term("", 0, 0, 0), 100.00, "20130412", "", {}},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.what);
        const DeadlinePlan plan = PlanDeadlines(c.term, platform::Currency::FromDouble(c.amount),
                                                QString::fromLatin1(c.documentDate));
        EXPECT_EQ(plan.kind, QString::fromLatin1(c.kind));
        std::vector<PlannedDeadline> expected;
        for (const auto& [due, amount] : c.deadlines)
            expected.push_back({QString::fromLatin1(due), platform::Currency::FromDouble(amount)});
        // The whole lists are compared, so a missing, extra or misplaced deadline fails as well as
        // a wrong date or amount.
        EXPECT_EQ(plan.deadlines, expected);
    }
}

// Shares are cut down to whole cents and the first part takes what is left: 0.07 in four gives
// 0.04 and three times 0.01. The sum is compared exactly, without a tolerance, up to 999999999.99.
TEST(DeadlinePlan, InstalmentsAddUpExactlyToTheAmount) {
    for (const double amount : {0.01, 0.07, 99.99, 100.00, 1000.01, 12345.67, 999999999.99}) {
        for (int count = 1; count <= 4; ++count) {
            const platform::Currency total = platform::Currency::FromDouble(amount);
            const auto parts = SplitInstalments(total, count);
            platform::Currency sum;
            for (const platform::Currency part : parts) {
                EXPECT_TRUE(part.IsWholeCents()) << amount << " in " << count;
                sum += part;
            }
            EXPECT_EQ(sum, total) << amount << " in " << count;
            // Only the first part may differ from the others; with a count of 1 this loop does not
            // run.
            for (int i = 1; i < count; ++i) EXPECT_EQ(parts[i], parts[1]);
            // The split has room for four parts whatever the count, and those past the count must
            // be zero.
            for (int i = count; i < 4; ++i) EXPECT_TRUE(parts[i].IsZero());
        }
    }
}

}  // namespace
}  // namespace deadlines
