#include "companies/company_list.h"

#include "core/archive_access.h"
#include "core/archives.h"
#include "core/session.h"

namespace companies {

QStringList ListCompanyNames() {
    QStringList names;
    PositionBeforeFirst(gCompanyFile, 1);
    CompanyRecord record;
    while (ReadRecord(gCompanyFile, 1, kReadNext, QString(), record) == 0) {
        if (!record.companyName.isEmpty()) names << record.companyName;
    }
    return names;
}

bool FindCompanyByName(const QString& name, CompanyRecord& record, QString& code) {
    CompanyRecord found;
    QString id;
    if (ReadRecord(gCompanyFile, 1, kReadFind, name, found, &id) != 0) return false;
    record = found;
    code = id;
    return true;
}

int ReadCompanyByCode(const QString& code, CompanyRecord& record) {
    return ReadRecord(gCompanyFile, 0, kReadFind, code, record);
}

QString ChooseFreeSlot() {
    QString reused;
    PositionBeforeFirst(gCompanyFile, 0);
    CompanyRecord record;
    QString code;
    while (ReadRecord(gCompanyFile, 0, kReadNext, QString(), record, &code) == 0) {
        if (!record.companyName.isEmpty()) continue;
        if (record.slotUsed == 0) return code;
        if (reused.isEmpty()) reused = code;
    }
    return reused;
}

int RewriteCompany(const QString& code) {
    return WriteRecord(gCompanyFile, code, gCompanyWriteBuffer, kWriteRewrite);
}

void ReloadCurrentCompany() {
    if (!gCompanyCode.isEmpty()) ReadCompanyByCode(gCompanyCode, gCompanyReadBuffer);
}

}  // namespace companies
