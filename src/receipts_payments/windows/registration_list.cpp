#include "receipts_payments/windows/registration_list.h"

#include <QListWidget>
#include <QRegularExpression>

#include "core/store/name_cache.h"
#include "core/store/open_archives.h"
#include "core/store/read_snapshot.h"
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

}  // namespace

QString OpeningHeading() {
    return QStringLiteral(
        "Data reg.    Prot. Data fatt.   Descrizione                    Imponibile Cod.iva      "
        "Iva  Altri importi");
}

QString RegistrationHeading(VatRegister vatRegister, ListMember member) {
    switch (vatRegister) {
        case VatRegister::Purchases:
            return member == ListMember::Revision
                       ? QStringLiteral("Data reg.    Prot. Data fatt.   Descrizione           "
                                        "         Imponibile Cod.iva      Iva  altri importi")
                       : QStringLiteral("Data reg.    Prot. Data fatt.   Descrizione           "
                                        "        Imponibile Cod.iva      Iva  altri importi");
        case VatRegister::Sales:
            return QStringLiteral(
                "Data reg.  N.fatt. Data fatt.   Descrizione                 "
                "  Imponibile Cod.iva      Iva  altri importi");
        case VatRegister::Receipts: break;
    }
    return QStringLiteral("Data reg.                       Descrizione                   "
                          "Imponibile Cod.iva      Iva  altri importi");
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
    text += platform::FormatAmountOrEmpty(line.taxable).rightJustified(taxableWidth);
    text += QStringLiteral("    ");
    text += line.vatCode.leftJustified(3);
    text += platform::FormatAmountOrEmpty(line.vat).rightJustified(11);
    text += platform::FormatAmountOrEmpty(line.outsideVat).rightJustified(11);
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
    const store::ReadSnapshot snapshot({archive, store::Archive::Chart});
    store::NameCache names;
    const int taxableWidth =
        member == ListMember::Revision && vatRegister == VatRegister::Purchases ? 11 : 10;
    // From the start key on, in date order; a read that fails ends the list.
    store::ForEachLine(vatRegister, store::KeyRange{startKey, {}}, [&](const RegisterLine& line) {
        const QString description = vatRegister != VatRegister::Receipts && !line.partyCode.isEmpty()
                                        ? names.ChartName(line.partyCode)
                                        : line.description;
        items.push_back({RegistrationLineText(vatRegister, line, description, taxableWidth),
                         line.registrationNumber, line.taxable, line.outsideVat});
    });
    return items;
}

void ShowRegistrationList(QListWidget* list, const std::vector<RegistrationItem>& items) {
    list->setUpdatesEnabled(false);
    list->clear();
    for (const RegistrationItem& item : items) list->addItem(item.text);
    list->setUpdatesEnabled(true);
}

}  // namespace receipts_payments
