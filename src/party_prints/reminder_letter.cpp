/*
 * Turns one customer's open deadlines and the user's text into the lines of a letter.
 * CollectOpenDeadlines runs first: it scans the archive and fills OpenDeadlines with finished row
 * texts, a count and a total. ReminderLetterLines then only arranges them and reads no archive.
 * The heading, the rules and the amounts are all sized from core::Domain::Total, which keeps the
 * table aligned.
 */
#include "party_prints/reminder_letter.h"

#include "core/archive_status.h"
#include "core/dates.h"
#include "core/report_columns.h"
#include "deadlines/deadline_access.h"
#include "isam/isam.h"
#include "platform/amounts.h"

namespace party_prints {

namespace {

// Status-check position of the deadlines' reads.
constexpr int kDeadlineScanPosition = 1703;

const QString kMargin(10, QLatin1Char(' '));
const QString kAddressMargin(50, QLatin1Char(' '));


// The "#####" form of the last five characters of a document number: a number loses its
// leading zeros (and shows nothing when it is 0); any other text stays as it is.
QString DocumentNumberText(const QString& number) {
    // Only these five characters count: "100007" is cut to "00007" and shows "7", while "12/A" is
    // no number and is kept.
    const QString last = number.right(5);
    bool isNumber = false;
    const double value = last.trimmed().toDouble(&isNumber);
    if (!isNumber) return last;
    const qint64 whole = qRound64(value);
    return whole == 0 ? QString() : QString::number(whole);
}

// A deadline's amount is a stored total; its column was 14 wide in the design, and the rules
// over and under the table grow with it.
constexpr int kDesignAmountWidth = 14;
int AmountWidth() { return core::AmountColumnWidth(core::Domain::Total); }

QString Rule() {
    // The 50 includes the design width of the amount, so an amount column of 18 gives a rule of 54
    // characters. 0x00AF is the macron, a line at the top of the character cell.
    return kMargin + QString(3, QLatin1Char(' ')) +
           QString(50 + AmountWidth() - kDesignAmountWidth, QChar(0x00AF));
}

}  // namespace

// Stops at the first character that is not a digit, so an empty text or one that starts with a
// blank gives 0.
int LeadingNumber(const QString& text) {
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

QString DeadlineRowText(const QString& documentNumber, const QString& documentDateKey,
                        platform::Currency amount, const QString& dueDateKey) {
    // No blank is added between the date and this text below: the amount column has to bring its
    // own separation.
    const QString amountText = core::AmountColumnApart(amount, AmountWidth());
    return QString(5, QLatin1Char(' ')) + DocumentNumberText(documentNumber).rightJustified(5) +
           QString(3, QLatin1Char(' ')) + core::KeyToDate(documentDateKey) + amountText +
           QString(3, QLatin1Char(' ')) + core::KeyToDate(dueDateKey);
}

bool CollectOpenDeadlines(const QString& customerId, const QString& cutOffKey,
                          OpenDeadlines& deadlines) {
    // A reused OpenDeadlines must not carry over the rows or the total of another customer.
    deadlines = {};
    const int status = deadlines::ScanDeadlines(
        deadlines::DeadlineSide::Customers, deadlines::kPartyDueKey, customerId,
        [&](const deadlines::Deadline& deadline, bool) {
            // The index is ordered by party first, so the first deadline of another party ends the
            // scan.
            if (deadline.partyCode != customerId) return false;
            // Keys in "yyyymmdd" form compare as text in date order: "20240131" comes before
            // "20240201".
            if (deadline.isOpen() && deadline.dueDate <= cutOffKey) {
                // Rounding before adding makes the total agree with the printed rows: two amounts
                // of 10.005 show 10.01 each and add up to 20.02.
                const platform::Currency amount =
                    platform::Currency::FromStored(deadline.amount).RoundHalfUpToCent();
                deadlines.rows << DeadlineRowText(deadline.documentNumber, deadline.documentDate,
                                                  amount, deadline.dueDate);
                ++deadlines.count;
                deadlines.total += amount;
            }
            return true;
        });
    // A customer without deadlines is a normal result: true, with no rows.
    if (status == isam::kOk || status == isam::kNotFound) return true;
    core::CheckStatus(status, core::kOpRead, core::kArchiveCustomerDeadlines,
                      kDeadlineScanPosition);
    return false;
}

QStringList ReminderLetterLines(const core::ChartEntryRecord& customer,
                                const OpenDeadlines& deadlines, const LetterText& letter) {
    QStringList lines;
    for (int i = 0; i < letter.skipLines; ++i) lines << QString();
    if (LeadingNumber(letter.letterDate) != 0) lines << kMargin + letter.letterDate;
    lines << kAddressMargin + QStringLiteral("Spett.");
    lines << kAddressMargin + customer.description;
    // Without a second description the line is left out, not left blank, so the address moves up.
    if (!customer.description2.isEmpty()) lines << kAddressMargin + customer.description2;
    lines << kAddressMargin + customer.address;
    lines << kAddressMargin + customer.postCode + QLatin1Char(' ') + customer.town +
                 QStringLiteral("  ") + customer.province;
    for (int i = 0; i < 4; ++i) lines << QString();
    for (const QString& line : letter.body) lines << kMargin + line;
    for (int i = 0; i < 3; ++i) lines << QString();
    lines << Rule();
    lines << kMargin + core::WidenedHeading(
                           QStringLiteral("     N.Fatt.  Data            Importo   Scadenza"),
                           {{u"Importo", kDesignAmountWidth, core::Domain::Total}});
    for (const QString& row : deadlines.rows) lines << kMargin + row;
    lines << Rule();
    // With a single deadline the total would only repeat the amount of its row.
    if (deadlines.count > 1)
        lines << kMargin + QStringLiteral("   Totale: ") +
                     platform::FormatAmount(deadlines.total);
    return lines;
}

}  // namespace party_prints
