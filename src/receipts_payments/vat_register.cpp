/*
 * Reads the three VAT registers through one line shape, picking archive, handle and key fields
 * from a constant table entry per register. A register must be opened first, normally by an
 * OpenedArchive that outlives the reads. ReadLine then fetches a record into that register's
 * global buffer and converts it, and LinesOfRegistration repeats this along the number order to
 * collect ids.
 */
#include "receipts_payments/vat_register.h"

#include "core/archive_access.h"
#include "core/archive_files.h"
#include "core/archives.h"
#include "core/dates.h"

namespace receipts {

namespace {

// The two numbers are positional: first the field of the date order, then that of the
// registration-number order. Swapping them would make searches by number run over dates.
const RegisterInfo kPurchases{"ia", core::kArchivePurchaseVat, &core::gPurchaseVatFile, 14, 15,
                              core::OpenPurchaseVatFile, core::ClosePurchaseVatFile};
const RegisterInfo kSales{"iv", core::kArchiveSalesVat, &core::gSalesVatFile, 13, 14,
                          core::OpenSalesVatFile, core::CloseSalesVatFile};
const RegisterInfo kReceipts{"ic", core::kArchiveReceiptsVat, &core::gReceiptsVatFile, 2, 10,
                             core::OpenReceiptsVatFile, core::CloseReceiptsVatFile};

// The fields that purchase and sales register lines share, named alike in both records.
template <class Row>
RegisterLine FromDocumentRow(const Row& r) {
    // Leaves documentId and partyCode empty, because the two records name those fields
    // differently; FromPurchase and FromSales fill them in.
    RegisterLine line;
    line.month = r.registrationMonth;
    // The register key starts with the date as yyyymmdd, so its first eight characters are the
    // date key.
    line.dateKey = r.registerKey.left(8);
    line.registrationDate = r.registrationDate;
    line.documentDate = r.documentDate;
    line.description = r.description;
    line.taxable = r.taxableAmount;
    line.vatCode = r.vatCode;
    line.vat = r.vatAmount;
    line.outsideVat = r.nonVatAmount;
    line.accountId = r.accountId;
    line.registrationNumber = r.registrationNumber;
    line.withoutLineAccounts = r.withoutLineAccounts;
    return line;
}

RegisterLine FromPurchase(const core::PurchaseVatRowRecord& r) {
    RegisterLine line = FromDocumentRow(r);
    line.documentId = r.protocol;
    line.partyCode = r.supplierId;
    return line;
}

RegisterLine FromSales(const core::SalesVatRowRecord& r) {
    RegisterLine line = FromDocumentRow(r);
    line.documentId = r.documentNumber;
    line.partyCode = r.customerId;
    return line;
}

RegisterLine FromReceipts(const core::ReceiptsVatRowRecord& r) {
    RegisterLine line;
    line.month = r.month;
    line.dateKey = r.dateKey;
    // This record is read for its date key alone, so the displayed date is derived from it:
    // yyyymmdd is turned into date digits, then formatted.
    line.registrationDate = core::FormatDateDigits(core::KeyToDateDigits(r.dateKey));
    line.description = r.description;
    line.taxable = r.taxableAmount;
    line.vatCode = r.vatCode;
    line.vat = r.vatAmount;
    line.outsideVat = r.outsideVatAmount;
    line.accountId = r.accountId;
    line.registrationNumber = r.registrationNumber;
    return line;
}

}  // namespace

const RegisterInfo& Info(VatRegister vatRegister) {
    switch (vatRegister) {
        case VatRegister::Purchases: return kPurchases;
        case VatRegister::Sales: return kSales;
        // Receipts leaves the switch for the final return, so the function also returns a valid
        // entry for a value outside the enum.
        case VatRegister::Receipts: break;
    }
    return kReceipts;
}

OpenedArchive::OpenedArchive(void (*open)(), void (*close)()) : close_(close) {
    open();
    // The open procedure returns nothing; its outcome is in the global status, which has to be
    // read before another archive call changes it.
    opened_ = core::gIsamStatus == 0;
}

OpenedArchive::~OpenedArchive() {
    // An archive that failed to open is not closed.
    if (opened_) close_();
}

int ReadLine(VatRegister vatRegister, int field, int op, const QString& key, RegisterLine& line) {
    int status = 0;
    // The handle is fetched through the pointer on each call, so it is the one set by the latest
    // open.
    const std::int32_t handle = *Info(vatRegister).handle;
    QString id;
    switch (vatRegister) {
        case VatRegister::Purchases:
            status = core::ReadRecord(handle, field, op, key, core::gPurchaseVatRowReadBuffer, &id);
            // The buffer is shared and the next read of this register overwrites it, so the values
            // are converted at once. On a failed read the caller's line keeps its former content.
            if (status == 0) line = FromPurchase(core::gPurchaseVatRowReadBuffer);
            break;
        case VatRegister::Sales:
            status = core::ReadRecord(handle, field, op, key, core::gSalesVatRowReadBuffer, &id);
            if (status == 0) line = FromSales(core::gSalesVatRowReadBuffer);
            break;
        case VatRegister::Receipts:
            status = core::ReadRecord(handle, field, op, key, core::gReceiptsVatRowReadBuffer, &id);
            if (status == 0) line = FromReceipts(core::gReceiptsVatRowReadBuffer);
            break;
    }
    if (status == 0) line.id = id;
    return status;
}

QStringList LinesOfRegistration(VatRegister vatRegister, const QString& number, int* status) {
    QStringList ids;
    const int field = Info(vatRegister).numberField;
    RegisterLine line;
    int read = ReadLine(vatRegister, field, core::kReadFind, number, line);
    // Lines with the same number lie together in this order, so the first different number ends
    // the run. With two lines under "00000012" followed by "00000013", the third read stops the
    // loop and two ids are returned.
    while (read == 0 && line.registrationNumber == number) {
        ids << line.id;
        read = ReadLine(vatRegister, field, core::kReadNext, QString(), line);
    }
    // Stopping at another number and running off the end are both normal and give 0. With another
    // status the ids collected so far are still returned, so a caller that needs the full list
    // must check it.
    if (status) *status = (read == 0 || read == isam::kNotFound) ? 0 : read;
    return ids;
}

}  // namespace receipts
