// The single-byte character set of the files the program exchanges in the Western Windows
// code page (Windows-1252): the telematic file and the working lists of the VAT transactions
// communication. One character is one byte; "€" is 0x80. A character outside the set (and a
// surrogate pair, taken as one character) becomes "?", so that a text keeps its length in
// characters once encoded. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) stand for the control characters of the same number, both ways.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

QByteArray ToWindows1252(const QString& text);
QString FromWindows1252(const QByteArray& bytes);

// The text with every character the code page cannot hold replaced by "?" (a surrogate pair
// by one "?"): what a round trip through ToWindows1252 gives back.
QString InWindows1252(const QString& text);

// Upper case within the code page, one character for one: a-z, the accented letters à to þ
// (not ÷), š, œ, ž and ÿ (to Ÿ). Letters without a single upper-case form in the code page
// (ß, µ) and every other character stay as they are.
QString UpperCaseSingleByte(const QString& text);

}  // namespace platform
