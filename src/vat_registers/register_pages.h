// The page frame shared by the three VAT register prints: the heading block at the top of
// every page, the line counter that decides the page breaks, and the sheet numbers.
//
// The heading block: `skipLines` empty lines, the rule, the title, the company line (with the
// sheet number when the sheets are numbered), the company's address, town and "P.IVA ", the
// rule, then the register's column headings (or, on a closing or summary page, the lines
// given in their place). After a heading the counter stands at skipLines + 7 + the number of
// column headings, whichever lines stood in their place.
//
//   RegisterPages pages(options, {title, {heading1, heading2}, 97});
//   pages.Line(separator);          // counted
//   pages.BreakWhenFull();          // after each archive line
//   pages.UncountedLine(total);     // closing lines
//   pages.NewPage({QString()});     // a page whose heading ends with one empty line
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "vat_registers/register_print_options.h"

namespace vatregisters {

struct RegisterLayout {
    QString title;
    QStringList columnHeadings;
    int ruleLength = 97;
};

class RegisterPages {
public:
    // Starts the first page with its heading block.
    RegisterPages(const RegisterPrintOptions& options, RegisterLayout layout);

    // One list line, counted on the page.
    void Line(const QString& text);
    // One line that the counter leaves out (the closing lines after the list).
    void UncountedLine(const QString& text);
    // The page-break check after an archive line: when the counter has passed the lines per
    // page, the rule closes the page and a new page starts with the full heading block.
    void BreakWhenFull();
    // A new page without a closing rule, whose heading block ends with `tail` in place of
    // the column headings.
    void NewPage(const QStringList& tail);

    int lineCounter() const { return lineCounter_; }
    QString Rule() const;
    std::vector<QStringList> TakePages() { return std::move(pages_); }

private:
    void Heading(const QStringList& tail);
    QString CompanyLine() const;

    const RegisterPrintOptions& options_;
    RegisterLayout layout_;
    std::vector<QStringList> pages_;
    int lineCounter_ = 0;
    int pageNumber_ = 0;
};

// The notice of a jump in a register's numbering, from the previous number to the current
// one: "Salto fattura dal numero:" and " 5- 8".
QString GapNotice(const QString& text, double previous, double current);

}  // namespace vatregisters
