// The working lists: the whole communication (declarant page, exclusion boxes, six lists)
// saved to seven text files in the data directory and read back, one value a line, CR LF,
// Windows-1252:
//
//   SPG<year><company>.dat   29 lines: Option1, Option2 ("True"/"False"), text1, Text2, text3,
//                            text4, Text5, text500..text504, Combo500 position, Text7, Text8,
//                            Text9, combo2 position, Combo1A 1..12 positions (" 7", "-1")
//   SP1..SP6                 XPLV1, FXPLV1, XPLV2 (party code, text, cells 1..N a row) and
//                            XPLV6, XPLV7, XPLV8 (text, cells 1..N a row)
//
// Saving writes seven temporaries and puts them in place only once all are written: a
// failure leaves the previous set whole. Line breaks inside values are written as blanks.
// Reading goes through the data folder's descriptor and reads each file only when it is a
// regular file, reached without a link, within what a save writes there (a few KB for the
// declarant file, kMostListRows rows for a list), without waiting on it: a pipe, a link or a huge
// file planted at a name is refused and named, and that file's step skipped (the page kept
// as it was, the list left empty) while the others are read. Reading trusts no line either: a
// value too long for its control, non-digits where only digits go, a date neither
// "dd/mm/yyyy" nor empty, an unknown truth word or box position leaves that control as it
// was; a list takes as many whole rows as its file holds.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "vat_communication/communication_lists.h"
#include "vat_communication/declarant_page.h"

namespace vat_communication {

// The most rows a list file is read with. A load gives one row per document, and a register
// numbers its documents with five digits: at most 99,999 rows; the lists filled by hand hold
// what a person types, far fewer. A file holding more is refused.
inline constexpr int kMostListRows = 100'000;

// gDataDir + prefix + gYear + gCompanyCode + ".dat"; prefix "SPG" or "SP1".."SP6".
QString WorkingFileName(const QString& prefix);
// True when something stands at the declarant file's name (a link there is not followed).
bool WorkingListsExist();

// Writes the seven files; the system's description of a failure, nothing when written.
std::optional<QString> WriteWorkingLists(const DeclarantPage& page, const CommunicationLists& lists);

// Reads the seven files into the page and the lists (whose columns stay as they are).
// exclusionItems: how many codes each exclusion box offers. Answers the sentences that tell
// which files were refused and why, each naming its file; empty when every file was read or
// missing.
QStringList ReadWorkingLists(DeclarantPage& page, CommunicationLists& lists, int exclusionItems);

}  // namespace vat_communication
