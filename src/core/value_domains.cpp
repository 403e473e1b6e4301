/*
 * Decides which numbers, money amounts and texts an archive field may hold, and supplies the
 * limits, field widths and refusal texts that go with each domain. An archive name is resolved to
 * its kind and then to that kind's rule list in one constant table. Values are judged by the
 * InDomain overloads: a double is normally turned into money first and then meets the same bounds
 * test as a money amount, while a text is checked by its shape. Bounds, sign and decimals each
 * come from one function, from which the widths are derived too, so changing a limit moves the
 * check and the width together.
 */
#include "core/value_domains.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>

#include "core/archive_catalogue.h"
#include "core/dates.h"
#include "core/reporter.h"
#include "platform/amounts.h"
#include "platform/currency.h"
#include "platform/line_characters.h"

namespace core {
namespace {

// Rules of one archive kind. The rows live at namespace scope, so the arrays behind `fields` last
// as long as the program and the spans handed out over them stay valid.
struct KindDomains {
    const char* kind;  // ArchiveKind::name
    std::initializer_list<FieldDomain> fields;
};

constexpr Domain kAmount = Domain::Amount;
constexpr Domain kTotal = Domain::Total;
constexpr Domain kLine = Domain::Line;
constexpr Domain kShown = Domain::DisplayDate;
constexpr Domain kKey = Domain::DateKey;

// Searched from the top by exact kind name, the first match winning, so a second row for the same
// kind would never be reached. A new kind needs its whole rule list in a single row.
const KindDomains kTable[] = {
    {"dataz",
     {{1, Domain::Name, "ragione sociale"},
      {2, kLine, "indirizzo"},
      {3, kLine, "città"},
      {4, kLine, "partita IVA"}}},
    {"civa",
     {{1, kLine, "codice"},
      {2, Domain::VatRate, "aliquota"},
      {3, Domain::Percent, "percentuale indetraibile"},
      {5, kLine, "descrizione"}}},
    {"cpag", {{1, kLine, "descrizione"}}},
    {"pc",
     {{1, kLine, "descrizione"},
      {2, kLine, "descrizione aggiuntiva"},
      {3, kLine, "indirizzo"},
      {4, kLine, "città"},
      {5, kLine, "provincia"},
      {6, kLine, "CAP"},
      {7, kLine, "partita IVA"},
      {8, kLine, "codice fiscale"}}},
    {"cc",
     {{1, kLine, "descrizione"},
      {11, kTotal, "totale movimenti"},
      {12, kAmount, "saldo iniziale"}}},
    // A payment's movement carries the sum of the deadlines it pays.
    {"cx", {{2, kKey, "data"}, {5, kTotal, "dare"}, {6, kTotal, "avere"}}},
    {"ba",
     {{1, kLine, "descrizione"},
      {4, Domain::Percent, "aliquota di ammortamento"},
      {6, kShown, "data di acquisto"},
      {7, kAmount, "costo"},
      {8, kTotal, "già ammortizzato"},
      {9, kTotal, "da ammortizzare"},
      {15, kShown, "data di dismissione"},
      {18, kTotal, "base del piano"},
      {19, Domain::Percent, "percentuale ordinaria del piano"},
      {20, Domain::PercentChange, "percentuale di adeguamento del piano"},
      {21, kTotal, "percentuale totale del piano"},
      {22, kTotal, "quota ordinaria del piano"},
      {23, Domain::Percent, "percentuale anticipata del piano"},
      {24, kTotal, "quota anticipata del piano"},
      {25, kTotal, "quota totale del piano"}}},
    {"iv",
     {{1, Domain::Month, "mese"},
      {3, kShown, "data del documento"},
      {5, kAmount, "imponibile"},
      {6, Domain::VatCode, "codice IVA"},
      {7, Domain::RateText, "aliquota"},
      {8, kAmount, "IVA"},
      {9, kShown, "data di registrazione"},
      {10, kAmount, "importo fuori IVA"}}},
    // The non-deductible VAT entry carries the sum of its invoice's non-deductible VAT.
    {"ia",
     {{1, Domain::Month, "mese"},
      {4, kShown, "data del documento"},
      {6, kAmount, "imponibile"},
      {7, Domain::VatCode, "codice IVA"},
      {8, Domain::RateText, "aliquota"},
      {9, kAmount, "IVA"},
      {10, kShown, "data di registrazione"},
      {11, kTotal, "importo fuori IVA"}}},
    {"ic",
     {{1, Domain::Month, "mese"},
      {2, kKey, "data"},
      {4, kAmount, "imponibile"},
      {5, Domain::VatCode, "codice IVA"},
      {6, Domain::RateText, "aliquota"},
      {7, kAmount, "IVA"},
      {8, kAmount, "importo fuori IVA"}}},
    // The settlement carries each period's balance into the next.
    {"si",
     {{1, kTotal, "saldo di gennaio"},
      {2, kTotal, "saldo di febbraio"},
      {3, kTotal, "saldo di marzo"},
      {4, kTotal, "saldo di aprile"},
      {5, kTotal, "saldo di maggio"},
      {6, kTotal, "saldo di giugno"},
      {7, kTotal, "saldo di luglio"},
      {8, kTotal, "saldo di agosto"},
      {9, kTotal, "saldo di settembre"},
      {10, kTotal, "saldo di ottobre"},
      {11, kTotal, "saldo di novembre"},
      {12, kTotal, "saldo di dicembre"},
      {13, kTotal, "credito dell'anno precedente"}}},
    // A document's deadlines share its total.
    {"sd", {{4, kTotal, "importo"}, {5, kKey, "scadenza"}}},
    {"sf", {{4, kTotal, "importo"}, {5, kKey, "scadenza"}}},
    {"ra",
     {{1, kKey, "data"},
      {4, kAmount, "imponibile"},
      {5, kAmount, "non soggetto"},
      {6, Domain::Percent, "aliquota"},
      {7, kAmount, "ritenuta"},
      {8, kTotal, "pagato"}}},
    {"bp", {{2, kAmount, "importo del mese"}}},
    {"param", {{8, Domain::MinimumVatDebit, "importo minimo iva a debito"}}},
};

// Accepts ASCII 0 to 9 only, which keeps signs and blanks that toInt would take out of months and
// dates. An empty text answers true, so callers fix the length beforehand.
bool Digits(QStringView text) {
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    }
    return true;
}

// The month is tested before DaysInMonth is asked, so that call only ever gets 1 to 12. For 30,
// 02, 2024 the month passes, but February has 29 days that year and the day is refused.
bool DayExists(QStringView day, QStringView month, QStringView year) {
    if (!Digits(day) || !Digits(month) || !Digits(year)) return false;
    const int d = day.toInt(), m = month.toInt();
    return m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(year.toInt(), m);
}

// A character that shows nothing: a blank, a zero-width or other format character, a
// combining mark without its letter.
bool Invisible(QChar c) {
    // The test is by UTF-16 unit. A character beyond the basic plane arrives as two surrogates,
    // whose category is not listed here, so it counts as visible.
    switch (c.category()) {
        case QChar::Other_Format:
        case QChar::Mark_NonSpacing:
        case QChar::Mark_Enclosing:
        case QChar::Separator_Space:
            return true;
        default:
            return c == QLatin1Char(' ');
    }
}

// The bounds test in which both number overloads of InDomain end. The out-of-range amount is
// turned away first, before its units are used in any arithmetic.
bool WithinLargest(platform::Currency value, Domain domain) {
    if (value.IsOutOfRange()) return false;
    // In a domain without decimals a remainder below one euro refuses the value: 12,50 fails in
    // WholeEuros, 12,00 goes on to the bounds.
    if (DomainDecimals(domain) == 0 && value.units() % platform::Currency::kUnitsPerEuro != 0)
        return false;
    const platform::Currency largest = LargestValue(domain);
    // Both ends are included. A signed domain runs from minus its largest value, the others from
    // zero: PercentChange takes -100 to 100, Percent 0 to 100.
    return value <= largest && value >= (DomainSigned(domain) ? -largest : platform::Currency());
}

}  // namespace

// An unknown name and a known kind without a row both give an empty span, so emptiness alone does
// not tell them apart. The two working copies have no rows of their own and borrow those of the
// kind they copy; another such copy would need a case here.
std::span<const FieldDomain> FieldDomains(const QString& archiveName) {
    const ArchiveKind* kind = FindArchiveKind(archiveName);
    if (kind == nullptr) return {};
    // The working copies hold what the archives they copy hold.
    const char* name = std::strcmp(kind->name, "tmpdataz") == 0 ? "dataz"
                       : std::strcmp(kind->name, "temppc") == 0 ? "pc"
                                                                : kind->name;
    return KindFieldDomains(name);
}

std::span<const FieldDomain> KindFieldDomains(const char* kind) {
    for (const KindDomains& kinds : kTable) {
        if (std::strcmp(kinds.kind, kind) == 0) return {kinds.fields.begin(), kinds.fields.size()};
    }
    return {};
}

// The quotes in the literals set off the cents: 99'00 is 9900 cents, or 99 euros, and 999'99 is
// 999,99. A domain without a case of its own gets the Amount limit, so a new number domain with
// another limit must be added here.
platform::Currency LargestValue(Domain domain) {
    switch (domain) {
        case Domain::ShownTotal:
            return platform::Currency::FromUnits(std::numeric_limits<std::int64_t>::max());
        case Domain::Total:
            return platform::Currency::FromCents(kLargestTotalCents);
        case Domain::VatRate:
            return platform::Currency::FromCents(99'00);
        case Domain::Percent:
        case Domain::PercentChange:
            return platform::Currency::FromCents(100'00);
        case Domain::MinimumVatDebit:
            return platform::Currency::FromCents(999'99);
        case Domain::WholeEuros:
            return platform::Currency::FromCents(999'999'999'00);
        default:
            return platform::Currency::FromCents(kLargestAmountCents);
    }
}

// Lists the unsigned domains, so a new one counts as signed until it is named here; that changes
// its lower bound, its widest text and its typed length.
bool DomainSigned(Domain domain) {
    return domain != Domain::VatRate && domain != Domain::Percent &&
           domain != Domain::MinimumVatDebit;
}

int DomainDecimals(Domain domain) { return domain == Domain::WholeEuros ? 0 : 2; }

// Takes the negative end of a signed domain, since the minus makes that text the longer one.
QString WidestShownValue(Domain domain) {
    const platform::Currency largest = LargestValue(domain);
    const platform::Currency widest = DomainSigned(domain) ? -largest : largest;
    // A whole-euro field keeps its digits as typed.
    if (DomainDecimals(domain) == 0) return QString::number(widest.Euros());
    return platform::FormatAmount(widest);
}

// Adds up whole digits, comma with decimals, and minus. Amount gives 11 + 3 + 1 = 15, VatRate 2 +
// 3 + 0 = 5, WholeEuros 9 + 0 + 1 = 10.
int TypedLength(Domain domain) {
    const int wholeDigits = static_cast<int>(QString::number(LargestValue(domain).Euros()).size());
    const int decimals = DomainDecimals(domain);
    return wholeDigits + (decimals > 0 ? 1 + decimals : 0) + (DomainSigned(domain) ? 1 : 0);
}

QString WidestMoneyText() { return QString::fromUtf16(platform::kWidestAmountText); }

bool InDomain(Domain domain, double value) {
    // Must come first: NaN compares false with everything, so it would slip past the size test
    // below and reach the conversion.
    if (!std::isfinite(value)) return false;
    // A shown total is judged without a conversion, which a platform::AmountRangeWatch would
    // count.
    if (domain == Domain::ShownTotal)
        return std::abs(value) < static_cast<double>(std::numeric_limits<std::int64_t>::max()) /
                                     platform::Currency::kUnitsPerEuro;
    // Beyond twice the largest total no stored figure can be within a domain: judged at once.
    if (std::abs(value) > 2 * kLargestTotal) return false;
    // Judged after conversion, so a double a hair off its decimal value counts as the amount it is
    // read back as.
    return WithinLargest(platform::Currency::FromStored(value), domain);
}

bool InDomain(Domain domain, platform::Currency value) { return WithinLargest(value, domain); }

bool InDomain(Domain domain, QStringView text) {
    switch (domain) {
        case Domain::Month:
            // "07" passes, "7" fails on length and "13" on range.
            return text.isEmpty() ||
                   (text.size() == 2 && Digits(text) && text.toInt() >= 1 && text.toInt() <= 12);
        case Domain::RateText: {
            if (text.isEmpty()) return true;
            // The number is written back and must give the same text, so only the spelling
            // NumberText produces is accepted: " 22" passes, while "22" without its blank does
            // not. The range is tested first.
            const double rate = platform::TextValue(text.toString());
            return InDomain(Domain::VatRate, rate) && NumberText(rate) == text;
        }
        case Domain::DisplayDate:
            // The length test guards the indexing after it. "31/04/2024" has the right shape but
            // fails because April has 30 days.
            return text.isEmpty() || text == kNoDate ||
                   (text.size() == 10 && text[2] == QLatin1Char('/') &&
                    text[5] == QLatin1Char('/') &&
                    DayExists(text.mid(0, 2), text.mid(3, 2), text.mid(6, 4)));
        case Domain::DateKey:
            // Cut as year, month, day: "20240229" passes, "20230229" does not.
            return text.isEmpty() ||
                   (text.size() == 8 && DayExists(text.mid(6, 2), text.mid(4, 2), text.mid(0, 4)));
        case Domain::Name:
            // all_of is true of an empty range, so the trimmed test is what lets an empty name
            // through. A name of zero-width characters alone is refused; the rest go on to the
            // one-line check.
            if (!text.trimmed().isEmpty() && std::all_of(text.begin(), text.end(), Invisible))
                return false;
            [[fallthrough]];
        case Domain::Line:
        case Domain::VatCode:
            return std::none_of(text.begin(), text.end(), platform::BreaksLine);
        default:
            return true;
    }
}

// Words the cause without judging the value, so it is for a value already found outside its
// domain. A direction-turning character outranks the domain's own cause; with the default empty
// text the domain alone decides.
QString DomainFault(Domain domain, QStringView text) {
    if (std::any_of(text.begin(), text.end(), platform::TurnsDirection)) {
        return QStringLiteral("un carattere che inverte la direzione del testo");
    }
    switch (domain) {
        case Domain::Amount:
        case Domain::Total:
        case Domain::ShownTotal:
        case Domain::MinimumVatDebit:
        case Domain::WholeEuros:
            return QStringLiteral("un importo non valido");
        case Domain::VatRate:
        case Domain::RateText:
            return QStringLiteral("un'aliquota non valida");
        case Domain::Percent:
        case Domain::PercentChange:
            return QStringLiteral("una percentuale non valida");
        case Domain::Month:
            return QStringLiteral("un mese non valido");
        case Domain::VatCode:
            return QStringLiteral("un codice IVA non valido");
        case Domain::Line:
        case Domain::Name:
            return QStringLiteral("un testo non valido");
        case Domain::DisplayDate:
        case Domain::DateKey:
            return QStringLiteral("una data impossibile");
    }
    return QString();
}

// Stops at the first amount that fails, so the user gets one refusal however many are wrong. An
// empty list is accepted.
bool AmountsAccepted(std::initializer_list<double> amounts, Domain domain) {
    for (double amount : amounts) {
        if (!InDomain(domain, amount)) {
            Refuse(kBeyondDomainText);
            return false;
        }
    }
    return true;
}

// A negative number's digits bring their own minus, which takes the place of the blank. RateText
// compares stored texts with this exact form, so changing it would make rates already stored fail
// their check.
QString NumberText(double value) {
    const QString digits = platform::NumberDigits(value);
    return value < 0 ? digits : QLatin1Char(' ') + digits;
}

}  // namespace core
