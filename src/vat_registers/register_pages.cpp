#include "vat_registers/register_pages.h"

#include "core/antep.h"
#include "core/archive_status.h"
#include "core/archives.h"
#include "core/report_columns.h"
#include "core/session.h"

namespace vatregisters {

namespace {

// The company line ends with the sheet number: its first digit at column 90.
constexpr int kNumberedNameWidth = 88;
constexpr int kYearNumberedNameWidth = 84;

}  // namespace

RegisterPages::RegisterPages(const RegisterPrintOptions& options, RegisterLayout layout)
    : options_(options), layout_(std::move(layout)), pageNumber_(options.firstPageNumber) {
    pages_.emplace_back();
    Heading(layout_.columnHeadings);
}

QString RegisterPages::Rule() const { return core::MacronRule(layout_.ruleLength); }

void RegisterPages::Line(const QString& text) {
    pages_.back() << text;
    ++lineCounter_;
}

void RegisterPages::UncountedLine(const QString& text) { pages_.back() << text; }

void RegisterPages::BreakWhenFull() {
    if (lineCounter_ <= core::gLinesPerPage) return;
    pages_.back() << Rule();
    pages_.emplace_back();
    if (options_.pageNumbering) ++pageNumber_;
    Heading(layout_.columnHeadings);
}

void RegisterPages::NewPage(const QStringList& tail) {
    pages_.emplace_back();
    if (options_.pageNumbering) ++pageNumber_;
    Heading(tail);
}

QString RegisterPages::CompanyLine() const {
    const QString& name = core::gCompanyReadBuffer.companyName;
    if (!options_.pageNumbering) return name;
    if (options_.yearSlashPageNumber) {
        return core::TextColumn(name, kYearNumberedNameWidth) + core::gYear + QLatin1Char('/') +
               QString::number(pageNumber_);
    }
    return core::TextColumn(name, kNumberedNameWidth) + core::NumberText(pageNumber_);
}

void RegisterPages::Heading(const QStringList& tail) {
    QStringList& page = pages_.back();
    for (int i = 0; i < options_.skipLines; ++i) page << QString();
    page << Rule() << layout_.title;
    if (options_.companyHeading) {
        const core::CompanyRecord& company = core::gCompanyReadBuffer;
        page << CompanyLine() << company.address << company.town
             << QStringLiteral("P.IVA ") + company.vatNumber;
    } else {
        page << QString() << QString() << QString() << QString();
    }
    page << Rule() << tail;
    lineCounter_ = options_.skipLines + 7 + static_cast<int>(layout_.columnHeadings.size());
}

QString GapNotice(const QString& text, double previous, double current) {
    return text + core::NumberText(previous) + QLatin1Char('-') + core::NumberText(current);
}

}  // namespace vatregisters
