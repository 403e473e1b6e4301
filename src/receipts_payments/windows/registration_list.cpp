#include "receipts_payments/windows/registration_list.h"

#include <QListWidget>
#include <QRegularExpression>
#include <algorithm>

#include "core/archive_status.h"
#include "core/report_columns.h"
#include "core/store/name_cache.h"
#include "core/store/open_archives.h"
#include "core/store/read_snapshot.h"
#include "core/value_domains.h"
#include "platform/amounts.h"

namespace receipts_payments {

namespace {

// "#####": a numeric text without its leading zeros (nothing for zero); any other text as it
// stands.
QString DocumentIdentifier(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^\\s*\\d+\\s*$"));
    if (!digits.match(text).hasMatch()) return text;
    const qlonglong value = text.trimmed().toLongLong();
    return value == 0 ? QString() : QString::number(value);
}

// The design's widths of the amount columns: the taxable 10 (11 on the revision's purchase
// lines), the VAT and the amount outside VAT 11.
// Status-check positions: the register's lines, a party's name.
constexpr int kLinesReadPosition = 24048;
constexpr int kPartyReadPosition = 24049;

constexpr int kDesignTaxableWidth = 10;
constexpr int kDesignAmountWidth = 11;

// Each amount column holds the widest amount of a register line after a blank (the text
// before it may fill its column), so that the columns stay aligned whatever the figures: this
// many characters wider than the design's column.
int Growth(int designWidth) {
    return std::max(0, core::AmountColumnWidth(core::Domain::Amount) - designWidth);
}

// A stored amount as the money type wrote it, "" for 0.
QString AmountText(double stored) {
    return platform::FormatAmountOrEmpty(platform::Currency::FromStored(stored));
}

// A heading of the design with its captions moved over the grown columns: "Imponibile", the
// VAT's "Iva" and "altri importi" (or "Altri importi") each right by its column's growth.
QString Widened(const QString& heading) {
    const QStringView others = heading.contains(QStringLiteral("Altri importi"))
                                   ? QStringView(u"Altri importi")
                                   : QStringView(u"altri importi");
    return core::WidenedHeading(heading,
                                {{u"Imponibile", kDesignTaxableWidth, core::Domain::Amount},
                                 {u"Iva", kDesignAmountWidth, core::Domain::Amount},
                                 {others, kDesignAmountWidth, core::Domain::Amount}});
}

}  // namespace

QString OpeningHeading() {
    return Widened(QStringLiteral(
        "Data reg.    Prot. Data fatt.   Descrizione                    Imponibile Cod.iva      "
        "Iva  Altri importi"));
}

QString RegistrationHeading(VatRegister vatRegister, ListMember member) {
    switch (vatRegister) {
        case VatRegister::Purchases:
            return Widened(member == ListMember::Revision
                               ? QStringLiteral("Data reg.    Prot. Data fatt.   Descrizione    "
                                                "                Imponibile Cod.iva      Iva  "
                                                "altri importi")
                               : QStringLiteral("Data reg.    Prot. Data fatt.   Descrizione    "
                                                "               Imponibile Cod.iva      Iva  "
                                                "altri importi"));
        case VatRegister::Sales:
            return Widened(QStringLiteral(
                "Data reg.  N.fatt. Data fatt.   Descrizione                 "
                "  Imponibile Cod.iva      Iva  altri importi"));
        case VatRegister::Receipts: break;
    }
    return Widened(QStringLiteral("Data reg.                       Descrizione                   "
                                  "Imponibile Cod.iva      Iva  altri importi"));
}

QString RegistrationLineText(VatRegister vatRegister, const RegisterLine& line,
                             const QString& description, int taxableWidth) {
    const bool receipts = vatRegister == VatRegister::Receipts;
    QString text = line.registrationDate.leftJustified(10);
    text += receipts ? QString(8, QLatin1Char(' '))
                     : DocumentIdentifier(line.documentId).rightJustified(8);
    text += QLatin1Char(' ');
    text += receipts ? QString(10, QLatin1Char(' ')) : line.documentDate.leftJustified(10);
    text += QStringLiteral("   ");
    text += description.leftJustified(30);
    text += AmountText(line.taxable).rightJustified(taxableWidth + Growth(kDesignTaxableWidth));
    text += QStringLiteral("    ");
    text += line.vatCode.leftJustified(3);
    text += AmountText(line.vat).rightJustified(kDesignAmountWidth + Growth(kDesignAmountWidth));
    text += AmountText(line.outsideVat)
                .rightJustified(kDesignAmountWidth + Growth(kDesignAmountWidth));
    text += QString(6, QLatin1Char(' '));
    text += line.registrationNumber;
    return text;
}

std::vector<RegistrationItem> ReadRegistrationList(VatRegister vatRegister, const QString& startKey,
                                                   ListMember member) {
    std::vector<RegistrationItem> items;
    namespace store = core::store;
    const store::Archive archive = store::RegisterArchive(vatRegister);
    const store::OpenArchives open({archive});
    if (!open.opened()) return items;
    const core::ArchiveReadWatch reads;
    {
        const store::ReadSnapshot snapshot({archive, store::Archive::Chart});
        store::NameCache names(kPartyReadPosition);  // a failed name told there, once
        const int taxableWidth =
            member == ListMember::Revision && vatRegister == VatRegister::Purchases
                ? kDesignTaxableWidth + 1
                : kDesignTaxableWidth;
        // From the start key on, in date order; a read that fails ends the list.
        const int status = store::ForEachLine(
            vatRegister, store::KeyRange{startKey, {}}, [&](const RegisterLine& line) {
                const QString description =
                    vatRegister != VatRegister::Receipts && !line.partyCode.isEmpty()
                        ? names.ChartName(line.partyCode)
                        : line.description;
                if (reads.Failed()) return false;
                items.push_back({RegistrationLineText(vatRegister, line, description, taxableWidth),
                                 line.registrationNumber, line.taxable, line.outsideVat});
                return true;
            });
        core::CheckStatus(status, core::kOpRead, store::RegisterNumber(vatRegister),
                          kLinesReadPosition);
    }
    if (reads.Failed()) items.clear();
    return items;
}

void ShowRegistrationList(QListWidget* list, const std::vector<RegistrationItem>& items) {
    list->setUpdatesEnabled(false);
    list->clear();
    for (const RegistrationItem& item : items) list->addItem(item.text);
    list->setUpdatesEnabled(true);
}

}  // namespace receipts_payments
