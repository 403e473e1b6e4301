// What a VAT register window hands to its print (RegisterPrintOptions), and what the print
// builds from the archives before anything is written to the print control
// (RegisterPrintModel): the pages of text lines, the last document number, the gap notices.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "core/report_watch.h"
#include "platform/page_text.h"
#include "vat_codes/left_out_codes.h"

namespace vat_registers {

struct RegisterPrintOptions {
    int month = 1;                       // mese1 to mese12
    bool definitive = false;             // Check1 "Stampa definitiva" (sales and purchases)
    bool preview = false;                // Check2 "Anteprima di stampa"
    bool companyHeading = true;          // "Intestazione azienda " (Check3; Check1 in STRIC)
    bool pageNumbering = false;          // Check4 "Numerazione fogli dal n.:"
    int firstPageNumber = 0;             // text10
    bool yearSlashPageNumber = false;    // Check5 "Stampa: yyyy/numero"
    bool invoiceNumberWithYear = false;  // Check9 "Stampa numero fattura/anno" (sales)
    int skipLines = 0;                   // text40 "Salto righe iniziali:"
    int firstSequenceNumber = 1;         // text2 "Numero progressivo:" (sales, purchases)

    // The month as two digits, "01" to "12", as the register lines keep it.
    QString MonthText() const { return QString::number(month).rightJustified(2, QLatin1Char('0')); }
    // Sheet numbering that starts from 0 is refused before anything is read or printed.
    bool FirstPageNumberMissing() const { return pageNumbering && firstPageNumber == 0; }
};

struct RegisterPrintModel {
    platform::TextPages pages;  // the lines of each printed page, in order
    std::int32_t lastSequenceNumber = 0;  // the "N." of the last document printed
    QStringList gapNotices;               // "Salto fattura dal numero: 5- 8", in order
    bool registerRead = false;            // the register archive opened and was read to
                                          // its end without an error
    // The month's lines whose VAT code no row of the code table holds: printed, but left out
    // of the totals by code (told; a definitive print is not stored while any stands).
    vat_codes::LeftOutCodes leftOut;
    // Made with the model, before the register's first read: the print is refused when one of
    // its amounts left the money type or one of its archives could not be read.
    core::ReportWatch watch;
};

}  // namespace vat_registers
