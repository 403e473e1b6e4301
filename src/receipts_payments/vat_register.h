// The three VAT registers as this subsystem reads and removes their lines: purchases "ia",
// sales "iv" and receipts "ic", each line seen through one shape (RegisterLine) whatever its
// register, and the registrations found by their eight-digit number.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace receipts {

enum class VatRegister { Purchases, Sales, Receipts };

struct RegisterInfo {
    const char* suffix;     // "ia", "iv", "ic"
    int archive;            // archive number of the status check: 6, 5, 7
    std::int32_t* handle;   // core::gPurchaseVatFile, gSalesVatFile, gReceiptsVatFile
    int dateField;          // the date order: 14, 13, 2
    int numberField;        // the registration-number order: 15, 14, 10
    void (*open)();
    void (*close)();
};
const RegisterInfo& Info(VatRegister vatRegister);

// An archive opened with its open procedure (which reports a failure) for the scope and
// closed with its close procedure at the end.
class OpenedArchive {
public:
    OpenedArchive(void (*open)(), void (*close)());
    explicit OpenedArchive(VatRegister vatRegister)
        : OpenedArchive(Info(vatRegister).open, Info(vatRegister).close) {}
    ~OpenedArchive();
    OpenedArchive(const OpenedArchive&) = delete;
    OpenedArchive& operator=(const OpenedArchive&) = delete;
    bool opened() const { return opened_; }

private:
    void (*close_)();
    bool opened_;
};

// A register line in the terms every register shares.
struct RegisterLine {
    QString id;
    QString month;
    QString dateKey;            // yyyymmdd: the first eight characters of the date order
    QString registrationDate;   // "dd/mm/yyyy"
    QString documentId;         // protocol / invoice number; "" on receipts
    QString documentDate;       // as stored; "" on receipts
    QString partyCode;          // supplier / customer; "" on receipts
    QString description;
    double taxable = 0;
    QString vatCode;
    double vat = 0;
    double outsideVat = 0;
    QString accountId;
    QString registrationNumber;
    double withoutLineAccounts = 0;  // purchases and sales
};

// Reads one line of the open register in the order of `field` (op as core::ReadRecord).
int ReadLine(VatRegister vatRegister, int field, int op, const QString& key, RegisterLine& line);

// The ids of the lines of registration `number` in the open register; their reads' failure
// other than the end in *status.
QStringList LinesOfRegistration(VatRegister vatRegister, const QString& number,
                                int* status = nullptr);

}  // namespace receipts
