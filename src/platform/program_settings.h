// Settings of the program that an installation may change without rebuilding it: the mail
// addresses, the catalogue page, the list of calculators. They are read from the file
// "vemla.ini" beside the program (INI format); a key that the file does not hold takes the
// shipped value given by the caller, and so does every key when the file is no small regular
// file (platform/small_file.h).
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The settings file beside the program; programDir ends with "/".
QString SettingsFilePath(const QString& programDir);

QString ProgramSetting(const QString& programDir, const QString& key, const QString& shipped);

// A list setting, written in the file as items separated by ",".
QStringList ProgramListSetting(const QString& programDir, const QString& key,
                               const QStringList& shipped);

}  // namespace platform
