// The offer of a registered document's image: after a purchase or sales registration the
// window calls OfferDocumentImage with the document, which by the parameter imageCaptureMode
// (0 none; 1 purchases, 2 sales, 3 both; 11, 12, 13 the same after the question "Registrare
// l'immagine del documento?") hands it to the image acquisition window, shown modally. The
// window is set from outside core (the image subsystem registers "SCANN"); while none is set,
// nothing is shown.
//
// An offer accepted makes the document the awaited image until its last page is stored or the
// image viewer shows it: the acquisition and the viewer opened from the menu meanwhile start on
// it. An offer refused or not made for the document's side awaits nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace core {

// A registered document as its image files name it.
struct DocumentImage {
    std::int16_t kind = 0;  // 1 purchase, 2 sales
    double number = 0;      // the protocol (purchases) or the number (sales)
};

// Shows the image acquisition window modally for the document and returns when it is closed.
void SetDocumentImageWindowOpener(std::function<void(const DocumentImage&)> showImageWindow);

void OfferDocumentImage(const DocumentImage& document);

// The document whose image is awaited; none when no offer awaits one.
std::optional<DocumentImage> AwaitedDocumentImage();
// The awaited image was stored or shown: nothing is awaited any more.
void EndAwaitedDocumentImage();

}  // namespace core
