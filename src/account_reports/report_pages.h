// The page rule of the line-counting account reports (general summary, account card,
// forecast budget print): a five-line heading (rule, "Data: " with the day of printing and
// the title, company name, rule, column heading) at the top of every page, after which the
// count stands at 5. The report counts the lines it wants counted and asks for the page test
// where its rule places it; the test, once the count is above the lines per page, closes the
// page with the rule, starts a new page and writes the heading again.
//
//   ReportPages pages(control, {.date = "15/03/2024", .title = "RIEPILOGO RICAVI E COSTI",
//                               .companyName = name, .columns = "Descrizione ...",
//                               .linesPerPage = gLinesPerPage});
//   for (const Row& row : rows) {
//       pages.CountedLine(LineOf(row));
//       pages.PageTest();
//   }
//   pages.Line("");  // not counted
#pragma once

#include <QString>

namespace platform {
class PrintControl;
}

namespace accountreports {

struct ReportHeading {
    QString date;   // "dd/mm/yyyy", the day of printing
    QString title;  // after the date and 26 blanks
    QString companyName;
    QString columns;  // the column heading
    int linesPerPage = 65;
};

class ReportPages {
public:
    // Writes the first heading into a started document.
    ReportPages(platform::PrintControl& control, ReportHeading heading);

    // A line that counts towards the page, without the page test.
    void CountedLine(const QString& text);
    // A line that does not count.
    void Line(const QString& text);
    // Lines written without counting them one by one (a totals block).
    void Count(int lines) { count_ += lines; }
    // Past the lines per page: the rule, a new page and the heading; the count back to 5.
    void PageTest();

    int count() const { return count_; }

private:
    void WriteHeading();

    platform::PrintControl& control_;
    ReportHeading heading_;
    int count_ = 0;
};

// "Data: " with the date, 26 blanks and the title: the second heading line.
QString HeadingTitleLine(const QString& date, const QString& title);

}  // namespace accountreports
