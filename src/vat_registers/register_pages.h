// The page frame shared by the three VAT register prints, on platform::PageCounter: the heading
// block at the top of every page, the sheet numbers, and the pages kept for the print model
// (platform::TextPage).
//
// The heading block: `skipLines` empty lines, the rule, the title, the company line (with the
// sheet number when the sheets are numbered), the company's address, town and "P.IVA ", the
// rule, then the register's column headings (or, on a closing or summary page, the lines
// given in their place). After a heading the count stands at skipLines + 7 + the number of
// column headings, whichever lines stood in their place.
//
//   RegisterPages pages(options, {title, {heading1, heading2}, 97});
//   pages.Line(separator);          // counted
//   pages.EndPageIfFull();          // after each archive line
//   pages.Uncounted(total);         // closing lines
//   pages.NewPage({QString()});     // a page whose heading ends with one empty line
#pragma once

#include <QString>
#include <QStringList>

#include "core/report_columns.h"
#include "platform/page_counter.h"
#include "vat_registers/register_print_options.h"

namespace vat_registers {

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
    void Line(const QString& text) { counter_.Line(text); }
    // The same of a line built as a LineText, taken from its buffer.
    void Line(const core::LineText& text) { counter_.Line(text.View()); }
    // One line that the count leaves out (the closing lines after the list).
    void Uncounted(const QString& text) { counter_.Uncounted(text); }
    // The page-break check after an archive line: when the count has passed the lines per
    // page, the rule closes the page and a new page starts with the full heading block.
    void EndPageIfFull() { counter_.EndPageIfFull(); }
    // A new page without a closing rule, whose heading block ends with `tail` in place of
    // the column headings.
    void NewPage(const QStringList& tail);

    int count() const { return counter_.count(); }
    const QString& Rule() const { return counter_.rule(); }
    platform::TextPages TakePages() { return sink_.TakePages(); }

private:
    void Heading(platform::PageCounter& pages) const;
    QString CompanyLine(int pageNumber) const;

    const RegisterPrintOptions& options_;
    RegisterLayout layout_;
    QStringList tail_;
    platform::PageListSink sink_;
    platform::PageCounter counter_;
};

// The notice of a jump in a register's numbering, from the previous number to the current
// one: "Salto fattura dal numero:" and " 5- 8".
QString GapNotice(const QString& text, double previous, double current);

}  // namespace vat_registers
