/*
 * Maps a party kind to a constant record built once, so the returned reference stays valid between
 * calls.
 */
#include "accounts/party_kind.h"

namespace accounts {

const PartyKindInfo& Info(PartyKind kind) {
    static const PartyKindInfo customer{"c", "00001", PickerKind::ricerca2, "Cliente"};
    static const PartyKindInfo supplier{"f", "00002", PickerKind::ricerca3, "Fornitore"};
    return kind == PartyKind::Customer ? customer : supplier;
}

}  // namespace accounts
