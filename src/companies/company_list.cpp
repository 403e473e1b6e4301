#include "companies/company_list.h"

#include "core/archive_access.h"
#include "core/archives.h"
#include "core/session.h"

namespace companies {

QStringList ListCompanyNames() {
    QStringList names;
    core::CompanyRecord record;
    core::ForEachRecord(core::gCompanyFile, 1, record, [&] {
        if (!record.companyName.isEmpty()) names << record.companyName;
    });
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
    QString free;
    core::CompanyRecord record;
    core::ForEachRecord(core::gCompanyFile, 0, record, [&](const QString& code) {
        if (!record.companyName.isEmpty()) return true;
        if (record.slotUsed == 0) {
            free = code;
            return false;
        }
        if (reused.isEmpty()) reused = code;
        return true;
    });
    return free.isEmpty() ? reused : free;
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
