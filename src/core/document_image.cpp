/*
 * Decides from the document's kind and a parameter whether to ask for its image, then opens the
 * registered window.
 */
#include "core/document_image.h"

#include "core/message_window.h"
#include "core/archives.h"

namespace core {

double gImageDocNumber = 0;
std::int16_t gImageDocKind = 0;
std::int16_t gImageRequested = 0;

namespace {
std::function<void()> gShowImageWindow;
}  // namespace

void SetDocumentImageWindowOpener(std::function<void()> showImageWindow) {
    gShowImageWindow = std::move(showImageWindow);
}

void OfferDocumentImage() {
    gImageRequested = 0;
    const int mode = static_cast<int>(gParametersReadBuffer.imageCaptureMode);
    const int kindBit = gImageDocKind == 1 ? 1 : gImageDocKind == 2 ? 2 : 0;
    if (kindBit == 0) return;
    const bool ask = mode > 10;
    // Mode 12 asks first and leaves 2, sales only; mode 3 takes both kinds unasked.
    const int kinds = ask ? mode - 10 : mode;
    if (kinds != kindBit && kinds != 3) return;
    if (ask && ShowMessage(QStringLiteral("Registrare l'immagine del documento?"),
                           kStyleQuestionYesNo, QString()) != kAnswerYes)
        return;
    // Set before the window opens and not cleared here afterwards; the next offer resets it.
    gImageRequested = 1;
    if (gShowImageWindow) gShowImageWindow();
}

}  // namespace core
