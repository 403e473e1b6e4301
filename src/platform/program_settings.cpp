#include "platform/program_settings.h"

#include <QSettings>
#include <optional>

namespace platform {
namespace {

// The stored text of a key; an unquoted value with commas, which the settings file reads
// as a list, is joined back into its text.
std::optional<QString> StoredSetting(const QString& programDir, const QString& key) {
    QSettings settings(SettingsFilePath(programDir), QSettings::IniFormat);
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
