// The key a find compares: a text's first characters of an index's length (a byte that is not
// UTF-8 counts as one), folded as the index folds its keys (A-Z and the accented Latin
// capitals to lower case). Two texts with the same find key find the same records on an index
// of that length; a caller that keeps records by key in memory compares them as a find would.
//
//   if (store::FindKey(record.partyCode, kPartyCodeKeyLength) ==
//       store::FindKey(asked, kPartyCodeKeyLength)) ...
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace core::store {

std::string FindKey(std::string_view utf8, int indexLength);
std::string FindKey(const QString& text, int indexLength);
// The key appended to `out`, for a key made over and over without a new text each time.
void AppendFindKey(std::string_view utf8, int indexLength, std::string& out);

}  // namespace core::store
