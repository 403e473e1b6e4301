// The offer of a registered document's image: after a purchase or sales registration the
// windows fill gImageDocNumber and gImageDocKind and call OfferDocumentImage, which by the
// parameter imageCaptureMode (0 none; 1 purchases, 2 sales, 3 both; 11, 12, 13 the same after
// the question "Registrare l'immagine del documento?") shows the image acquisition window
// modally. The window is set from outside core (the image subsystem registers "SCANN"); while
// none is set, nothing is shown and the flag stays as the offer left it.
#pragma once

#include <cstdint>
#include <functional>

namespace core {

extern double gImageDocNumber;        // the protocol (purchases) or the number (sales)
extern std::int16_t gImageDocKind;    // 1 purchase, 2 sales
extern std::int16_t gImageRequested;  // 1 while the document's image is awaited

// Shows the image acquisition window modally and returns when it is closed.
void SetDocumentImageWindowOpener(std::function<void()> showImageWindow);

void OfferDocumentImage();

}  // namespace core
