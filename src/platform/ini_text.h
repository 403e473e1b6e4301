// The text of a settings file in the INI format, read from bytes already in memory as the
// toolkit's settings reader (QSettings, IniFormat) reads a file, so that the caller opens the
// file once, through its own door, and nothing opens it again by name:
//
//   const platform::SmallFile file = platform::ReadDataFolderFile(path, limit);
//   const std::map<QString, QString> settings = platform::ParseIniText(file.bytes);
//   settings.find("posta/assistenza") ...
//
// What is read, as that reader reads it:
// - "[group]" starts a group whose keys are named "group/key"; keys before any group, and
//   those of "[General]" (any case), are named without a group; "[%General]" is the group
//   "General". A group named twice adds to the first.
// - "key=value": the key up to the first "=" outside double quotes, blanks around it left out;
//   in group and key names "%XX" and "%UXXXX" stand for the character of that hexadecimal code
//   and "\" for "/".
// - ";" at the start of a line, or outside double quotes within one, begins a comment up to
//   the end of the line; a line with no "=" (nor a group) is left out; a line continues past
//   its end after a "\" or within double quotes; a UTF-8 byte order mark is skipped.
// - In a value, UTF-8 text: double quotes enclose a part taken as it is (blanks and commas
//   included); "\a \b \f \n \r \t \v \" \? \' \\", "\x" with hexadecimal digits and "\" with
//   octal digits stand for their character; blanks before the value and, unless it holds a
//   quoted part, after it are left out; commas outside quotes make the value a list, its items
//   each trimmed the same way. "@@" at the start of a value (or of an item) stands for "@";
//   the other values that begin with "@" (the forms that reader writes for values that are no
//   text) are taken as the text they are.
//
// A key named twice keeps its last value. Keys are told apart by case, as on this system.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <map>

namespace platform {

// The settings of the text, by key; a list value is its items joined by "," (an unquoted
// value with commas, such as a web address, comes back whole).
std::map<QString, QString> ParseIniText(QByteArrayView bytes);

}  // namespace platform
