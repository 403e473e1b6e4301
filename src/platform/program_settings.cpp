#include "platform/program_settings.h"

#include "platform/ini_text.h"
#include "platform/small_file.h"

namespace platform {
namespace {

// The settings file holds a few hundred bytes; one that is no small regular file (a pipe, a
// device, a huge file, a link) is not read, and every key takes its shipped value.
constexpr qsizetype kSettingsFileLimit = 64 * 1024;

}  // namespace

QString SettingsFilePath(const QString& programDir) { return programDir + "vemla.ini"; }

std::optional<QString> ProgramSettings::Value(const QString& key) const {
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

ProgramSettings ReadProgramSettings(const QString& programDir) {
    const QString path = SettingsFilePath(programDir);
    const SmallFile file = ReadDataFolderFile(path, kSettingsFileLimit);
    ProgramSettings settings;
    if (file.read()) settings.values = ParseIniText(file.bytes);
    settings.refusal = file.Refusal(path);
    return settings;
}

QString ProgramSetting(const QString& programDir, const QString& key, const QString& shipped) {
    return ReadProgramSettings(programDir).Value(key).value_or(shipped);
}

QStringList ProgramListSetting(const QString& programDir, const QString& key,
                               const QStringList& shipped) {
    const std::optional<QString> text = ReadProgramSettings(programDir).Value(key);
    if (!text) return shipped;
    QStringList items;
    for (const QString& item : text->split(',')) {
        const QString trimmed = item.trimmed();
        if (!trimmed.isEmpty()) items << trimmed;
    }
    return items;
}

}  // namespace platform
