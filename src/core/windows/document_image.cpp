/*
 * Decides from the session's capture mode whether a document's image is to be recorded, remembers
 * that document as the awaited one and opens the image window if an opener is set.
 */
#include "core/windows/document_image.h"

#include "core/store/session_records.h"
#include "core/windows/message_window.h"

namespace core {

namespace {
std::function<void(const DocumentImage&)> gShowImageWindow;
std::optional<DocumentImage> gAwaitedImage;
}  // namespace

void SetDocumentImageWindowOpener(std::function<void(const DocumentImage&)> showImageWindow) {
    gShowImageWindow = std::move(showImageWindow);
}

void OfferDocumentImage(const DocumentImage& document) {
    // Cleared first, so that a declined or unsuitable offer leaves no earlier document awaited.
    gAwaitedImage.reset();
    const int mode = static_cast<int>(store::SessionParameters().imageCaptureMode);
    const int kindBit = document.kind == 1 ? 1 : document.kind == 2 ? 2 : 0;
    if (kindBit == 0) return;
    const bool ask = mode > 10;
    // Above 10 the mode asks first: 12 gives kinds 2, so only kind 2 brings the question, while 3
    // and 13 cover both.
    const int kinds = ask ? mode - 10 : mode;
    if (kinds != kindBit && kinds != 3) return;
    if (ask && ShowMessage(QStringLiteral("Registrare l'immagine del documento?"),
                           kStyleQuestionYesNo, QString()) != kAnswerYes)
        return;
    gAwaitedImage = document;
    if (gShowImageWindow) gShowImageWindow(document);
}

std::optional<DocumentImage> AwaitedDocumentImage() { return gAwaitedImage; }

void EndAwaitedDocumentImage() { gAwaitedImage.reset(); }

}  // namespace core
