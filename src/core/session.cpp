#include "core/session.h"

namespace core {

QString gDataDir;
QString gCompanyCode;
QString gYear;
QString gUserName;

QString CommonArchiveName(const QString& name) { return gDataDir + name; }

QString CompanyArchiveName(const QString& suffix) { return gDataDir + gCompanyCode + suffix; }

QString YearArchiveName(const QString& suffix) {
    return YearArchiveName(gYear, gCompanyCode, suffix);
}

QString YearArchiveName(const QString& year, const QString& companyCode, const QString& suffix) {
    return gDataDir + year + companyCode + suffix;
}

}  // namespace core
