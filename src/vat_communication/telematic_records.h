// The telematic file of the communication: its records built from the declarant page and the
// six lists, every value checked first.
//
// Every record is 1797 characters of fixed-width fields, one byte each in Windows-1252; the
// writer (telematic_file.h) adds "A", CR and LF. The order: record "0" (declarant), a record
// "1" per consumer sale, a record "2" per resident sale then per resident purchase, a record
// "3" per non-resident transaction, "4" per resident note, "5" per non-resident note, and
// record "9" (record "0" with "9" in its first byte).
//
// BuildTelematicRecords answers the records, or the first refusal: the declarant tests in
// their order (with the tax code's form right after the first), the declarant dates that
// will be written, then every cell the file takes (amounts rounded to the euro within 0 and
// the largest whole euros of core::Domain::WholeEuros, dates empty or real, payment modes,
// kinds and variations of their values).
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "vat_communication/communication_lists.h"
#include "vat_communication/declarant_page.h"

namespace vat_communication {

inline constexpr int kRecordWidth = 1797;

struct Refusal {
    QString text;
    QString title;        // "" for the application's title
    QString focusField;   // the control to put the focus on; "" for none
};

struct TelematicRecords {
    std::vector<QByteArray> records;  // 1797 bytes each
    std::optional<Refusal> refusal;
};

TelematicRecords BuildTelematicRecords(const DeclarantPage& page, const CommunicationLists& lists);

// True when the tax code, trimmed, is 16 letters and digits or 11 digits.
bool IsDeclarantTaxCodeValid(const QString& taxCode);

// The value of an amount cell rounded to the whole euro, halves away from zero: empty is 0;
// otherwise an optional "-", digits and an optional "." with more digits. nullopt for any
// other text.
std::optional<long long> RoundedAmount(const QString& cell);

}  // namespace vat_communication
