// The mail links of the about window: a suggestion or a request for assistance, written in
// the user's mail client. The addresses are settings of "vemla.ini" beside the program
// ([posta] suggerimenti=..., assistenza=...). A missing mail client is ignored.
#pragma once

namespace core {

void OpenSuggestionMail();
void OpenAssistanceMail();

}  // namespace core
