// Settings of the program that an installation may change without rebuilding it: the archive
// password, the mail addresses, the catalogue page, the list of calculators, the disc writer's
// pseudo-drives. They are read from the file "vemla.ini" beside the program (INI format,
// ini_text.h). The program's folder is the data folder unless "rr" names another, so anyone may
// plant anything at that name: the file is opened once, as the data folder's small files are
// (platform/small_file.h: a regular file within 64 KB, no link followed, no wait on a pipe),
// and its bytes are read from memory, never opened again by name. A key that the file does not
// hold takes the shipped value given by the caller, and so does every key when the file is
// missing or refused.
//
//   const platform::ProgramSettings settings = platform::ReadProgramSettings(programDir);
//   if (!settings.refusal.isEmpty()) ... tell it: it names the file and says what stands there
#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <optional>

namespace platform {

// The settings file beside the program; programDir ends with "/".
QString SettingsFilePath(const QString& programDir);

// One read of the settings file.
struct ProgramSettings {
    std::map<QString, QString> values;  // by key ("group/key"); empty unless the file was read
    QString refusal;  // the sentence naming the refused file and why (SmallFile::Refusal); "" else

    // The stored text of the key (a list's items joined by ","), or nothing.
    std::optional<QString> Value(const QString& key) const;
};
ProgramSettings ReadProgramSettings(const QString& programDir);

QString ProgramSetting(const QString& programDir, const QString& key, const QString& shipped);

// A list setting, written in the file as items separated by ",".
QStringList ProgramListSetting(const QString& programDir, const QString& key,
                               const QStringList& shipped);

}  // namespace platform
