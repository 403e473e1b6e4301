/*
 * Writes the heading block and sheet number of the register pages, while counting and page breaks
 * are left to the PageCounter. The counter calls back into Heading, which prints tail_: the column
 * headings, except while NewPage runs.
 */
#include "vat_registers/register_pages.h"

#include "core/print_setup.h"
#include "core/records/company_record.h"
#include "core/report_columns.h"
#include "core/session.h"
#include "core/store/session_records.h"
#include "core/value_domains.h"

namespace vat_registers {

namespace {

// The company line ends with the sheet number: its first digit at column 90.
constexpr int kNumberedNameWidth = 88;
constexpr int kYearNumberedNameWidth = 84;

}  // namespace

// The heading callback captures this and reads layout_, tail_ and options_, so counter_ is the
// last member; the caller's options must outlive the object.
RegisterPages::RegisterPages(const RegisterPrintOptions& options, RegisterLayout layout)
    : options_(options),
      layout_(std::move(layout)),
      tail_(layout_.columnHeadings),
      counter_(sink_, {.rule = core::MacronRule(layout_.ruleLength),
                       .linesPerPage = core::gLinesPerPage,
                       .heading = [this](platform::PageCounter& pages) { Heading(pages); }}) {}

void RegisterPages::NewPage(const QStringList& tail) {
    tail_ = tail;
    counter_.NewPage();
    tail_ = layout_.columnHeadings;
}

QString RegisterPages::CompanyLine(int pageNumber) const {
    const QString& name = core::store::CompanyInUse().companyName;
    if (!options_.pageNumbering) return name;
    if (options_.yearSlashPageNumber) {
        // 84 columns, a four-digit year and the slash make 89, so the number starts at column 90.
        return core::TextColumn(name, kYearNumberedNameWidth) + core::gYear + QLatin1Char('/') +
               QString::number(pageNumber);
    }
    return core::TextColumn(name, kNumberedNameWidth) + core::NumberText(pageNumber);
}

void RegisterPages::Heading(platform::PageCounter& pages) const {
    for (int i = 0; i < options_.skipLines; ++i) pages.Uncounted(QString());
    pages.Uncounted(pages.rule());
    pages.Uncounted(layout_.title);
    if (options_.companyHeading) {
        const core::CompanyRecord& company = core::store::CompanyInUse();
        // With firstPageNumber 5, page 1 prints 5 and page 3 prints 7.
        pages.Uncounted(CompanyLine(options_.firstPageNumber + pages.page() - 1));
        pages.Uncounted(company.address);
        pages.Uncounted(company.town);
        pages.Uncounted(QStringLiteral("P.IVA ") + company.vatNumber);
    } else {
        // Four blanks replace the four company lines, keeping the heading's height.
        for (int i = 0; i < 4; ++i) pages.Uncounted(QString());
    }
    pages.Uncounted(pages.rule());
    for (const QString& line : tail_) pages.Uncounted(line);
    // The 7 is two rules, the title and four company lines: two column headings and no skipped
    // lines give 9.
    pages.SetCount(options_.skipLines + 7 + static_cast<int>(layout_.columnHeadings.size()));
}

QString GapNotice(const QString& text, double previous, double current) {
    return text + core::NumberText(previous) + QLatin1Char('-') + core::NumberText(current);
}

}  // namespace vat_registers
