#include "platform/program_settings.h"

#include <QSettings>
#include <optional>

#include "platform/small_file.h"

namespace platform {
namespace {

// The stored text of a key; an unquoted value with commas, which the settings file reads
// as a list, is joined back into its text.
// The settings file holds a few hundred bytes: one that is no small regular file (a pipe, a
// device, a huge file) is not read, and every key takes its shipped value.
constexpr qsizetype kSettingsFileLimit = 64 * 1024;

std::optional<QString> StoredSetting(const QString& programDir, const QString& key) {
    const QString path = SettingsFilePath(programDir);
    if (!ReadSmallFile(path, kSettingsFileLimit).read()) return std::nullopt;
    QSettings settings(path, QSettings::IniFormat);
    if (!settings.contains(key)) return std::nullopt;
    const QVariant value = settings.value(key);
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(',');
    return value.toString();
}

}  // namespace

QString SettingsFilePath(const QString& programDir) { return programDir + "vemla.ini"; }

QString ProgramSetting(const QString& programDir, const QString& key, const QString& shipped) {
    return StoredSetting(programDir, key).value_or(shipped);
}

QStringList ProgramListSetting(const QString& programDir, const QString& key,
                               const QStringList& shipped) {
    const std::optional<QString> text = StoredSetting(programDir, key);
    if (!text) return shipped;
    QStringList items;
    for (const QString& item : text->split(',')) {
        const QString trimmed = item.trimmed();
        if (!trimmed.isEmpty()) items << trimmed;
    }
    return items;
}

}  // namespace platform
