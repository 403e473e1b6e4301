// Customers and suppliers: the two kinds of party of the chart, and what sets them apart.
#pragma once

#include <QString>

#include "accounts/picker_kind.h"

namespace accounts {

enum class PartyKind { Customer, Supplier };

struct PartyKindInfo {
    const char* entryType;     // "c" or "f"
    const char* masterNumber;  // "00001" or "00002"
    PickerKind picker;         // ricerca2 or ricerca3
    const char* lookupCaption; // "Cliente" or "Fornitore"
};

const PartyKindInfo& Info(PartyKind kind);

}  // namespace accounts
