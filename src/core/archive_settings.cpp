#include "core/archive_settings.h"

#include "core/runtime.h"
#include "platform/program_settings.h"

namespace core {

namespace {
bool gLoaded = false;
std::string gPassword;
}  // namespace

void LoadArchiveSettings() {
    gPassword = platform::ProgramSetting(runtime::ProgramDir(), QStringLiteral("archivi/password"),
                                         QString())
                    .toStdString();
    gLoaded = true;
}

const std::string& ArchivePassword() {
    if (!gLoaded) LoadArchiveSettings();
    return gPassword;
}

}  // namespace core
