#include "deadlines/deadline_reports.h"

#include <algorithm>

#include "core/archive_status.h"
#include "core/dates.h"
#include "core/print_setup.h"
#include "core/records/company_year_records.h"
#include "core/report_columns.h"
#include "core/store/find_fields.h"
#include "core/store/finds.h"
#include "core/store/name_cache.h"
#include "core/store/open_archives.h"
#include "core/store/read_snapshot.h"
#include "core/store/session_records.h"
#include "deadlines/deadline_line.h"
#include "platform/amounts.h"
#include "platform/currency.h"
#include "platform/page_counter.h"

namespace deadlines {

namespace {

using platform::Currency;
namespace store = core::store;

constexpr QChar kRuleCharacter(0x00AF);

// Where the reads of the two reports report a failure.
constexpr int kListReadPosition = 23001;        // the deadlines of the list
constexpr int kListPartyPosition = 23002;       // a party's chart entry in the list
constexpr int kStatementPartyPosition = 23003;  // the statement's party in the chart
constexpr int kStatementReadPosition = 23004;   // the party's deadlines

// Reports a failed read of the side's deadline archive.
void CheckDeadlineRead(DeadlineSide side, int status, int position) {
    core::CheckStatus(status, core::kOpRead, store::Number(SideArchive(side)), position);
}

// What the two sides of the reports print differently.
struct ListLook {
    int ruleLength;
    const char* title;
    int blanksBeforePage;
    const char* header;
};
constexpr ListLook kCustomerList{
    92, "     SCADENZARIO CLIENTI           ", 15,
    " N. e data fatt.   Cliente                              Importo  Scadenza   Data pag.   Tipo"};
constexpr ListLook kSupplierList{100, "SCADENZARIO FORNITORI", 40,
                                 "N. fatt.         Data fatt.  Fornitore                           "
                                 " Importo  Scadenza   Data pag.  Tipo"};

struct StatementLook {
    const char* partyLabel;
    const char* header;
    const char* title;
    int blanksBeforePage;
};
constexpr int kStatementRuleLength = 87;
constexpr StatementLook kCustomerStatement{
    "CLIENTE: ", "N. e data fatt.             Dare         Avere  Scadenza    Data pag.    Tipo",
    "     SCADENZARIO CLIENTI           ", 15};
constexpr StatementLook kSupplierStatement{
    "Fornitore: ",
    "N. fatt.         Data fatt.           Dare         Avere  Scadenza    Data pag.    Tipo",
    "SCADENZARIO FORNITORI", 20};

QString Rule(int length) { return QString(length, kRuleCharacter); }

// The amount columns of the design were 14 wide; each holds the widest amount of a deadline
// (ListAmountWidth), and the headings and rules grow with them.
constexpr int kDesignAmountWidth = 14;
int AmountGrowth() { return ListAmountWidth() - kDesignAmountWidth; }
QString StatementHeader(const char* header) {
    return core::WidenedHeading(QString::fromLatin1(header),
                                {{u"Dare", kDesignAmountWidth, core::Domain::Total},
                                 {u"Avere", kDesignAmountWidth, core::Domain::Total}});
}

// A detail line's start: the document's number and date (each line is made as one text, its
// columns put in place one after the other).
void AppendDocumentColumns(core::LineText& line, DeadlineSide side,
                           const ListedDeadline& deadline) {
    if (side == DeadlineSide::Customers)
        core::AppendTextColumn(line, DocumentNumberView(deadline.documentNumber), 6);
    else
        core::AppendTextColumn(line, deadline.documentNumber, 16);
    line.append(QLatin1Char(' '));
    AppendDateColumn(line, deadline.documentDate);
}

// A detail line's end: the due date, the payment date and the kind, after their gaps.
void AppendDueColumns(core::LineText& line, const ListedDeadline& deadline, int beforePayment,
                      int beforeKind) {
    AppendDateColumn(line, deadline.dueDate);
    core::AppendBlanks(line, beforePayment);
    AppendPaymentDateColumn(line, deadline.paymentDate);
    core::AppendBlanks(line, beforeKind);
    line.append(deadline.kind);
}

// "Data: ", today, 10 blanks and what follows.
QString DateLine(const QString& rest) {
    return QStringLiteral("Data: ") + core::gToday + QString(10, ' ') + rest;
}

// The heading's line of the title and page number, made once per report up to the number:
// each page adds its own.
class PageLine {
public:
    PageLine(const char* title, int blanksBeforePage)
        : start_(DateLine(QString::fromLatin1(title) + QString(blanksBeforePage, ' ') +
                          QStringLiteral("Pag.  "))) {}
    QString Of(int page) const { return start_ + QString::number(page); }

private:
    QString start_;
};

// Whether a deadline stands past the last key of a range in the due-date order: nothing after
// it in that order is in the range.
bool PastDueDate(const ListedDeadline& deadline, const QString& lastDueDate) {
    return deadline.dueDate.left(kDueDateKeyLength) > lastDueDate;
}

// Whether a deadline that is not past the last key (PastDueDate) is due by the last due date:
// a due date no longer than the key is its own key, and so is; a longer one is compared whole.
bool DueBy(const ListedDeadline& deadline, const QString& lastDueDate) {
    return deadline.dueDate.size() <= kDueDateKeyLength || deadline.dueDate <= lastDueDate;
}

// A deadline's amount as its line shows it and as a total adds it (rounded half up); the two
// part only on a half cent.
struct LineAmount {
    explicit LineAmount(double stored)
        : shown(Currency::FromDoubleAsShown(stored)),
          added(Currency::FromDouble(stored).RoundHalfUpToCent()) {}
    Currency shown;
    Currency added;
};

// A deadline's detail line on the statement, made once: the document's columns and a blank,
// the amount (`shown`, to its shown cent) under "Dare" (its column, then the blanks of
// "Avere") or under "Avere" (the same characters with the blanks first), 2 blanks and the due
// columns. One writer serves every line of a statement, each written over the last.
class StatementLine {
public:
    void Write(DeadlineSide side, const ListedDeadline& deadline, Currency shown) {
        line_.Clear();
        AppendDocumentColumns(line_, side, deadline);
        line_.append(QLatin1Char(' '));
        amountFrom_ = line_.size();
        AppendAmountColumn(line_, shown, ListAmountWidth());
        amountTo_ = line_.size();
        core::AppendBlanks(line_, creditWidth_ + 2);
        AppendDueColumns(line_, deadline, 2, 3);
    }
    // The lines of the deadline written last, valid until the next Write.
    QStringView Debit() const { return line_.View(); }
    QStringView Credit() {
        const QStringView debit = line_.View();
        credit_.Clear();
        credit_.append(debit.first(amountFrom_));
        core::AppendBlanks(credit_, creditWidth_);
        credit_.append(debit.sliced(amountFrom_, amountTo_ - amountFrom_));
        credit_.append(debit.sliced(amountTo_ + creditWidth_));
        return credit_.View();
    }

private:
    const qsizetype creditWidth_ = ListAmountWidth();
    core::LineText line_;
    core::LineText credit_;
    qsizetype amountFrom_ = 0;
    qsizetype amountTo_ = 0;
};

// The deadline list's detail line (99 characters for customers, 108 for suppliers) put into
// `line`, the amount `shown`.
void AppendListDetail(core::LineText& line, DeadlineSide side, const ListedDeadline& deadline,
                      const QString& partyName, Currency shown) {
    AppendDocumentColumns(line, side, deadline);
    core::AppendBlanks(line, 2);
    core::AppendTextColumn(line, partyName, 30);
    AppendAmountColumn(line, shown, ListAmountWidth());
    core::AppendBlanks(line, 2);
    AppendDueColumns(line, deadline, 1, side == DeadlineSide::Customers ? 3 : 2);
}

bool Passes(PaymentFilter filter, const ListedDeadline& deadline) {
    switch (filter) {
        case PaymentFilter::All:
            return true;
        case PaymentFilter::Open:
            return deadline.isOpen();
        case PaymentFilter::Paid:
            return !deadline.isOpen();
    }
    return true;
}

}  // namespace

void WriteDeadlineList(platform::ReportTarget& control, DeadlineSide side, PaymentFilter filter,
                       const ReportRange& range) {
    const ListLook& look = side == DeadlineSide::Customers ? kCustomerList : kSupplierList;
    const QString rule = Rule(look.ruleLength + AmountGrowth());
    const QString companyName = core::store::CompanyInUse().companyName;
    const PageLine pageLine(look.title, look.blanksBeforePage);
    const QString header = ListHeading(look.header);
    const auto heading = [&](platform::PageCounter& r) {
        r.Line(rule);
        r.Line(pageLine.Of(r.page()));
        r.Line(companyName);
        r.Line(rule);
        r.Line(header);
    };
    platform::PrintControlPages report(control, {rule, core::gLinesPerPage, heading});
    platform::Currency total;
    if (const store::OpenArchives open({SideArchive(side)}); open.opened()) {
        const store::ReadSnapshot snapshot({SideArchive(side), store::Archive::Chart});
        store::NameCache names(kListPartyPosition);  // each party's name read once per list
        core::LineText line;                         // each detail line written over the last
        const int status = ScanListedDeadlinesFrom(
            side, range.fromKey, filter == PaymentFilter::Open,
            [&](const ListedDeadline& deadline, bool atKey) {
                if (!atKey && PastDueDate(deadline, range.toKey)) {
                    report.EndPageIfFull();
                    return false;
                }
                if (Passes(filter, deadline) && (atKey || DueBy(deadline, range.toKey))) {
                    const LineAmount amount(deadline.amount);
                    line.Clear();
                    AppendListDetail(line, side, deadline, names.ChartName(deadline.partyCode),
                                     amount.shown);
                    report.Line(line.View());
                    total += amount.added;
                }
                if (!atKey) report.EndPageIfFull();
                return true;
            });
        CheckDeadlineRead(side, status, kListReadPosition);
    }
    report.Uncounted(rule);
    report.Uncounted(QStringLiteral("Totale importo: ") + platform::FormatAmount(total));
}

void WritePartyDeadlineStatement(platform::ReportTarget& control, DeadlineSide side,
                                 const QString& party, const ReportRange& range) {
    // Only the party's code is wanted of its chart entry.
    static const auto kDescription = store::FieldsOf(&core::ChartEntryRecord::description);
    const auto entry = store::FindFields<core::ChartEntryRecord>(
        core::ChartEntryRecord::kDescriptionIndex, party, kDescription);
    if (entry.failed())
        core::CheckStatus(entry.status, core::kOpRead, core::kArchiveChart,
                          kStatementPartyPosition);
    const QString partyCode = entry.id;
    const StatementLook& look =
        side == DeadlineSide::Customers ? kCustomerStatement : kSupplierStatement;
    const QString rule = Rule(kStatementRuleLength + 2 * AmountGrowth());
    const QString companyName = core::store::CompanyInUse().companyName;
    const PageLine pageLine(look.title, look.blanksBeforePage);
    const QString header = StatementHeader(look.header);
    const auto heading = [&](platform::PageCounter& r) {
        r.Line(rule);
        r.Line(r.page() == 1 ? DateLine(QString::fromLatin1(look.partyLabel) + party)
                             : pageLine.Of(r.page()));
        r.Line(companyName);
        r.Line(rule);
        r.Line(header);
    };
    platform::PrintControlPages report(control, {rule, core::gLinesPerPage, heading});
    platform::Currency all;
    platform::Currency paid;
    const store::OpenArchives open(entry ? std::vector<store::ArchiveUse>{SideArchive(side)}
                                         : std::vector<store::ArchiveUse>{});
    if (entry && open.opened()) {
        const store::ReadSnapshot snapshot({SideArchive(side)});
        StatementLine line;
        // The party's range of the party and due-date order, from the from-date to the to-date.
        const int status = ScanListedDeadlines(
            side, kPartyDueKey,
            {PartyDueKey(partyCode, range.fromKey), PartyDueKey(partyCode, range.toKey)},
            [&](const ListedDeadline& deadline) {
                if (deadline.partyCode != partyCode || deadline.dueDate < range.fromKey ||
                    deadline.dueDate > range.toKey)
                    return true;
                const LineAmount amount(deadline.amount);
                line.Write(side, deadline, amount.shown);
                report.Line(line.Debit());
                all += amount.added;
                if (!deadline.isOpen()) {
                    report.Line(line.Credit());
                    paid += amount.added;
                }
                report.EndPageIfFull();
                return true;
            });
        CheckDeadlineRead(side, status, kStatementReadPosition);
    }
    report.Uncounted(rule);
    const platform::Currency balance = all - paid;
    report.Uncounted(balance >= platform::Currency()
                         ? QStringLiteral("Totale a debito: ") + platform::FormatAmount(balance)
                         : QStringLiteral("Totale a credito: ") + platform::FormatAmount(-balance));
}

}  // namespace deadlines
