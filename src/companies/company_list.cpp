#include "companies/company_list.h"

#include "core/archive_access.h"
#include "core/archives.h"
#include "core/session.h"

namespace companies {

QStringList ListCompanyNames() {
    QStringList names;
    core::PositionBeforeFirst(core::gCompanyFile, 1);
    core::CompanyRecord record;
    while (core::ReadRecord(core::gCompanyFile, 1, core::kReadNext, QString(), record) == 0) {
        if (!record.companyName.isEmpty()) names << record.companyName;
    }
    return names;
}

bool FindCompanyByName(const QString& name, core::CompanyRecord& record, QString& code) {
    core::CompanyRecord found;
    QString id;
    if (core::ReadRecord(core::gCompanyFile, 1, core::kReadFind, name, found, &id) != 0)
        return false;
    record = found;
    code = id;
    return true;
}

int ReadCompanyByCode(const QString& code, core::CompanyRecord& record) {
    return core::ReadRecord(core::gCompanyFile, 0, core::kReadFind, code, record);
}

QString ChooseFreeSlot() {
    QString reused;
    core::PositionBeforeFirst(core::gCompanyFile, 0);
    core::CompanyRecord record;
    QString code;
    while (core::ReadRecord(core::gCompanyFile, 0, core::kReadNext, QString(), record, &code) ==
           0) {
        if (!record.companyName.isEmpty()) continue;
        if (record.slotUsed == 0) return code;
        if (reused.isEmpty()) reused = code;
    }
    return reused;
}

int RewriteCompany(const QString& code) {
    return core::WriteRecord(core::gCompanyFile, code, core::gCompanyWriteBuffer,
                             core::kWriteRewrite);
}

void ReloadCurrentCompany() {
    if (!core::gCompanyCode.isEmpty())
        ReadCompanyByCode(core::gCompanyCode, core::gCompanyReadBuffer);
}

}  // namespace companies
