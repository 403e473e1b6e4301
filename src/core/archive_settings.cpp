/*
 * Reads the archive password from the program settings on first use and keeps it in memory for
 * later calls.
 */
#include "core/archive_settings.h"

#include "core/runtime.h"
#include "platform/program_settings.h"

namespace core {

namespace {
bool gLoaded = false;
std::string gPassword;
}  // namespace

QString LoadArchiveSettings() {
    const platform::ProgramSettings settings = platform::ReadProgramSettings(runtime::ProgramDir());
    gPassword =
        settings.Value(QStringLiteral("archivi/password")).value_or(QString()).toStdString();
    // Set even after a refusal, so ArchivePassword does not read the file again.
    gLoaded = true;
    return settings.refusal;
}

const std::string& ArchivePassword() {
    if (!gLoaded) LoadArchiveSettings();
    return gPassword;
}

}  // namespace core
