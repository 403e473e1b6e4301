// What each stored number, date and text of the program's archives may hold: its domain, one
// table by archive kind and field. The windows refuse a value beyond its field's domain, the
// operations refuse to store one, and the restore refuses a backup holding one, from this one
// table: whatever a save can write, a restore takes.
//
//   if (!core::InDomain(core::Domain::Amount, typed)) refuse();
//   const core::FieldDomain* rule = core::DomainOf("2024ABcc", 11);   // movementsTotal: Total
//
// Every number field of an archive that the table does not list holds an Amount; every text
// field it does not list is free text (a note, rich text, a code).
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "platform/currency.h"

namespace core {

enum class Domain {
    Amount,       // an amount as an amount field takes it: up to eleven integer digits and two
                  // decimals, either sign (-99.999.999.999,99 to 99.999.999.999,99)
    Total,        // a figure a save sums or computes (an account's total, a carried balance):
                  // up to thirteen integer digits and two decimals, within what the money type
                  // holds and what a stored double keeps to the cent
    ShownTotal,   // a total a report prints or a window shows, summed in the money type and
                  // never stored: every figure the money type holds, shown whole and exact to
                  // the cent from its own units (platform::FormatAmount(Currency)), up to
                  // 922.337.203.685.477,58 either sign. Beyond it the report or window refuses
                  // ("Importo fuori limite in "<report>" ...": core::EndPrint,
                  // core::RefuseAmountsOutOfRange) and prints, shows and stores nothing. A sum
                  // leaves this domain exactly when the money type gives its out-of-range
                  // amount, which a platform::AmountRangeWatch sees.
    VatRate,      // a VAT rate in percent: 0 to 99
    Percent,      // a percentage: 0 to 100
    PercentChange,  // a percentage's reduction or increase: -100 to 100
    MinimumVatDebit,  // the parameters' "Importo minimo iva a debito", below which a period's
                      // VAT debit is carried: 0 to 999,99 (three integer digits, two decimals)
    WholeEuros,   // an amount of the VAT communication's lists, typed by hand: whole euros, up
                  // to nine digits, either sign (-999.999.999 to 999.999.999); the telematic
                  // file writes those from 0 to the largest in its nine unsigned digits
    Month,        // a row's month as text: "01" to "12", or "" (a row without a date)
    RateText,     // a VAT rate as a row keeps it as text (" 22", " 6.4"), or ""
    VatCode,      // a row's VAT code: a one-line text, or "" (a row outside VAT); a code the
                  // table no longer holds is kept, as the registers and settlements read it
    Line,         // a one-line text: no control character (C0, C1), no line or paragraph
                  // separator, no character that overrides the direction of the text
    Name,         // a Line that, holding anything, holds something visible: not only blanks,
                  // zero-width and other invisible characters
    DisplayDate,  // "dd/mm/yyyy" of a day that exists, the empty date field's text, or ""
    DateKey,      // "yyyymmdd" of a day that exists, or ""
};

// The largest amount and total in cents (the smallest are their negatives): the one spelling
// of each, which LargestValue gives in the money type; and the same as the doubles a record
// stores (the double nearest to each).
inline constexpr std::int64_t kLargestAmountCents = 9'999'999'999'999;
inline constexpr std::int64_t kLargestTotalCents = 999'999'999'999'999;
inline constexpr double kLargestAmount = static_cast<double>(kLargestAmountCents) / 100;
inline constexpr double kLargestTotal = static_cast<double>(kLargestTotalCents) / 100;

// The number domains: Amount, Total, ShownTotal, VatRate, Percent, PercentChange,
// MinimumVatDebit, WholeEuros.
// The largest value of a number domain in the money type, exactly: 99.999.999.999,99,
// 9.999.999.999.999,99, the money type's largest, 99, 100, 100, 999,99, 999.999.999.
platform::Currency LargestValue(Domain domain);
// Whether the domain takes negative values (Amount, Total, ShownTotal, PercentChange,
// WholeEuros).
bool DomainSigned(Domain domain);
// The decimals a value of the domain is typed with: 0 for WholeEuros, 2 for the others.
int DomainDecimals(Domain domain);
// The widest text the domain's values are shown with: the smallest value grouped as amounts
// are shown ("-9.999.999.999.999,99"; whole euros as typed, "-999999999"), for a field to be
// wide enough to show it whole.
QString WidestShownValue(Domain domain);
// The most characters a value of the domain takes as typed, without thousands points: the
// digits of its largest whole part, the comma and the decimals where it has some, and a minus
// where it is signed.
int TypedLength(Domain domain);
// The widest figure the money type itself holds ("-922.337.203.685.477,58",
// platform::kWidestAmountText): what a balance or total computed from stored values may show.
QString WidestMoneyText();

// One field's domain: the field's number (from 1, in layout order), its domain and the name a
// refusal gives it.
struct FieldDomain {
    int field;
    Domain domain;
    const char* label;
};

// The fields of an archive whose domain is not the default one; an archive name as the
// program builds it ("2024ABcc", "civa"). Empty for a name of no archive kind.
std::span<const FieldDomain> FieldDomains(const QString& archiveName);
// The same by the archive kind's own name ("ba", "cc"), for the code of one archive kind.
std::span<const FieldDomain> KindFieldDomains(const char* kind);

// A number within its domain (a number domain): finite, never NaN; whole in WholeEuros.
// A stored double is judged as the money type reads it back (platform::Currency::FromStored),
// so that whatever a save computed in the money type within the domain and stored, a restore
// takes.
bool InDomain(Domain domain, double value);
// The same of an amount the money type computed, judged on its units; the out-of-range amount
// is in no domain.
bool InDomain(Domain domain, platform::Currency value);
// A text within its domain (a text domain; Line for the number domains).
bool InDomain(Domain domain, QStringView text);

// The cause a refusal gives for a value beyond `domain` ("un importo non valido"); for a
// text, the one that turns its direction is said so.
QString DomainFault(Domain domain, QStringView text = {});

// True when each amount is within `domain`; otherwise the usual refusal (core::Refuse,
// kBeyondDomainText) and false. For an operation to refuse before it writes anything.
inline const QString kBeyondDomainText = QStringLiteral("Importo non valido.");
bool AmountsAccepted(std::initializer_list<double> amounts, Domain domain = Domain::Amount);

// A number in decimal with one leading blank when it is not negative (" 22", "-2"): a VAT rate
// as a row keeps it (RateText), the numbers of the archive status check, the ids drawn from
// counters.
QString NumberText(double value);

}  // namespace core
