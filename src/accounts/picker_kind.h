// The kinds of the search pickers (windows/search_picker_window.h), named by their windows:
//
//   ricerca1  every chart entry          ricerca5  accounts
//   ricerca2  customers                  ricerca9  masters and accounts
//   ricerca3  suppliers                  ricercab  fixed assets ("ba")
#pragma once

namespace accounts {

enum class PickerKind { ricerca1, ricerca2, ricerca3, ricerca5, ricerca9, ricercab };

}  // namespace accounts
