/*
 * Sets up the VAT codes, parties and page length the register tests share, and builds their rows,
 * options and expected headings. Sale, Purchase and Receipt only fill in a March 2026 record and
 * return it, so a test can alter it before passing it to AddRow. Heading reads the company in use
 * at the time of the call, and March returns a fresh set of options that each test adjusts.
 */
#include "register_fixture.h"

#include "core/records/company_record.h"
#include "core/records/vat_row_records.h"
#include "core/session.h"
#include "core/store/session_records.h"
#include "core/store/whole_archives.h"
#include "core/windows/print_preview_window.h"

namespace vat_registers {

QString Macrons(int count) { return QString(count, QChar(0x00AF)); }
QString Blanks(int count) { return QString(count, QLatin1Char(' ')); }

void RegisterTest::SetUp() {
    VatArchives::SetUp();
    // The codes reach every block of a summary: 22, 10 and A4 are ordinary, E1 has rate zero and
    // is exempt, and I2 has the rate of 22 but is told apart by its 100, which makes it
    // non-deductible.
    SetCode(1, "22", 22, 0, "Iva 22%");
    SetCode(2, "10", 10, 0, "Iva 10%");
    SetCode(3, "E1", 0, 0, "Esente art.10");
    SetCode(4, "A4", 4.5, 0, "Iva 4,5%");
    SetCode(5, "I2", 22, 100, "Indetraibile");
    AddParty("00101", "Rossi Mario");
    AddParty("00201", "Bianchi Forniture");
    // A global, set again before each test, because the tests count on where pages break.
    core::gLinesPerPage = 65;
}

core::SalesVatRowRecord RegisterTest::Sale(const QString& number, int day, const QString& code,
                                           double taxable, double vat) {
    core::SalesVatRowRecord row;
    const QString dd = QString::number(day).rightJustified(2, '0');
    row.registrationMonth = "03";
    row.documentNumber = number;
    row.documentDate = dd + "/03/2026";
    row.registrationDate = dd + "/03/2026";
    row.customerId = "00101";
    row.taxableAmount = taxable;
    row.vatCode = code;
    // The rate is text with a leading blank. Codes other than 22 and 10 get " 0".
    row.vatRate = " " + QString::number(code == "22" ? 22 : code == "10" ? 10 : 0);
    row.vatAmount = vat;
    // Year, month, two-digit day, then the number: day 10 and "00041" give "2026031000041". The
    // zeros in front keep the text order equal to the numeric one.
    row.registerKey = "202603" + dd + number;
    return row;
}

core::PurchaseVatRowRecord RegisterTest::Purchase(const QString& protocol, int day,
                                                  const QString& code, double taxable, double vat) {
    core::PurchaseVatRowRecord row;
    const QString dd = QString::number(day).rightJustified(2, '0');
    row.registrationMonth = "03";
    row.protocol = protocol;
    row.documentNumber = "F/" + protocol;
    // The document is dated a month before its registration, so the tests can tell the two dates
    // apart on the printed line. The day must therefore exist in February too.
    row.documentDate = dd + "/02/2026";
    row.registrationDate = dd + "/03/2026";
    row.supplierId = "00201";
    row.taxableAmount = taxable;
    row.vatCode = code;
    // Only A4 and E1 have a rate of their own here; the other codes, I2 among them, get " 22".
    row.vatRate = code == "A4" ? " 4.5" : code == "E1" ? " 0" : " 22";
    row.vatAmount = vat;
    row.registerKey = "202603" + dd + protocol;
    return row;
}

core::ReceiptsVatRowRecord RegisterTest::Receipt(int day, const QString& description,
                                                 const QString& code, double taxable, double vat,
                                                 double outside) {
    core::ReceiptsVatRowRecord row;
    row.month = "03";
    // The key is the date alone, so receipts of the same day share it.
    row.dateKey = "202603" + QString::number(day).rightJustified(2, '0');
    row.description = description;
    row.taxableAmount = taxable;
    row.vatCode = code;
    row.vatRate = code.isEmpty() ? QString() : code == "10" ? " 10" : " 22";
    row.vatAmount = vat;
    row.outsideVatAmount = outside;
    return row;
}

QStringList RegisterTest::Heading(const QString& title, const QStringList& tail, int skipLines,
                                  const QString& companyLine) const {
    QStringList lines;
    for (int i = 0; i < skipLines; ++i) lines << QString();
    // The purchase register is one column wider than the others, and is recognized by its title.
    const int ruleLength = title.contains("ACQUISTI") ? 98 : 97;
    const core::CompanyRecord& company = core::store::CompanyInUse();
    // companyLine replaces only the name's line, for pages that carry a number there. The fixed
    // part is seven lines, and the tail's strings follow one per line.
    lines << Macrons(ruleLength) << title
          << (companyLine.isEmpty() ? company.companyName : companyLine) << company.address
          << company.town << "P.IVA " + company.vatNumber << Macrons(ruleLength) << tail;
    return lines;
}

RegisterPrintOptions RegisterTest::March() {
    RegisterPrintOptions options;
    options.month = 3;
    options.preview = true;
    options.firstSequenceNumber = 1;
    return options;
}

}  // namespace vat_registers
