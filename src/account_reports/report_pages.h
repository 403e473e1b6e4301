// The page frame of the line-counting account reports (general summary, account card,
// forecast budget print), for platform::PageCounter: a five-line heading (rule, "Data: " with the
// day of printing and the title, company name, rule, column heading; the rule 95 characters, or
// as long as a wider column heading) at the top of every page,
// after which the count stands at 5, and the rule that closes a full page. The report counts
// the lines it wants counted and asks for the page test where its rule places it.
//
//   platform::PrintControlPages pages(control, ReportFrame({.date = "15/03/2024",
//                                                          .title = "RIEPILOGO RICAVI E COSTI",
//                                                          .companyName = name,
//                                                          .columns = "Descrizione ...",
//                                                          .linesPerPage = gLinesPerPage}));
//   for (const Row& row : rows) {
//       pages.Line(LineOf(row));
//       pages.EndPageIfFull();
//   }
//   pages.Uncounted("");
#pragma once

#include <QString>

#include "platform/page_counter.h"

namespace account_reports {

struct ReportHeading {
    QString date;   // "dd/mm/yyyy", the day of printing
    QString title;  // after the date and 26 blanks
    QString companyName;
    QString columns;  // the column heading
    int linesPerPage = 65;
};

platform::PageCounter::Frame ReportFrame(const ReportHeading& heading);

// "Data: " with the date, 26 blanks and the title: the second heading line.
QString HeadingTitleLine(const QString& date, const QString& title);

}  // namespace account_reports
