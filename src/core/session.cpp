/*
 * Joins the globals in use into archive names at each call, so a name built earlier does not
 * follow a change of company or year.
 */
#include "core/session.h"

#include "platform/data_folder_files.h"

namespace core {

QString gDataDir;

namespace {
// Every write into the data folder reaches its files from the folder in force.
[[maybe_unused]] const bool kDataFolderInstalled = [] {
    // Reads gDataDir when called, so a later change of folder needs no new installation.
    platform::SetDataFolder([] { return gDataDir; });
    return true;
}();
}  // namespace
QString gCompanyCode;
QString gYear;
QString gUserName;

QString CommonArchiveName(const QString& name) { return gDataDir + name; }

QString CompanyArchiveName(const QString& suffix) {
    return CompanyArchiveName(gCompanyCode, suffix);
}

QString CompanyArchiveName(const QString& companyCode, const QString& suffix) {
    return gDataDir + companyCode + suffix;
}

QString YearArchiveName(const QString& suffix) {
    return YearArchiveName(gYear, gCompanyCode, suffix);
}

// No separator is added: "d/", "2024", "ab" and "pc" give "d/2024abpc".
QString YearArchiveName(const QString& year, const QString& companyCode, const QString& suffix) {
    return gDataDir + year + companyCode + suffix;
}

}  // namespace core
