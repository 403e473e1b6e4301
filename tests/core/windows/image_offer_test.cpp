// The image offer after a registration: which modes open the acquisition for which side,
// the question of modes 11 to 13 and its answers.
#include <gtest/gtest.h>

#include "core/records/parameters_record.h"
#include "core/windows/document_image.h"
#include "core/windows/message_window.h"
#include "support/fixtures/message_recorder.h"
#include "support/fixtures/session_records.h"

namespace {

using namespace core;

// Each row runs two offers: a first one in mode 3 that leaves an image awaited, then the row's
// own, which must either replace that image or clear it.
TEST(ImageOffer, OpensTheAcquisitionOnlyForTheSidesTheModeNames) {
    struct Case {
        double mode;
        int kind;
        int answer;  // to the question; kAnswerNone when none is expected
        bool opened;
    };
    // Mode 11 with kind 1 asks, and opens only on yes; mode 11 with kind 2 neither asks nor opens.
    // Mode 4 and kind 0 also stay silent.
    const Case cases[] = {
        {0, 1, kAnswerNone, false},  {1, 1, kAnswerNone, true},   {1, 2, kAnswerNone, false},
        {2, 2, kAnswerNone, true},   {2, 1, kAnswerNone, false},  {3, 1, kAnswerNone, true},
        {3, 2, kAnswerNone, true},   {11, 1, kAnswerYes, true},   {11, 1, kAnswerNo, false},
        {11, 2, kAnswerNone, false}, {12, 2, kAnswerYes, true},   {12, 1, kAnswerNone, false},
        {13, 1, kAnswerYes, true},   {13, 2, kAnswerNo, false},   {4, 1, kAnswerNone, false},
        {1, 0, kAnswerNone, false},
    };
    int opened = 0;
    double offered = 0;
    // The opener holds references to this test's locals, so it has to be unset before the test
    // returns. It also checks that the awaited image is already set when the window opens.
    SetDocumentImageWindowOpener([&](const DocumentImage& document) {
        EXPECT_TRUE(AwaitedDocumentImage());
        offered = document.number;
        ++opened;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " kind " << c.kind);
        // An image left awaited by an earlier offer (the window cancelled).
        ChangeSessionParameters([&](ParametersRecord& p) { p.imageCaptureMode = 3; });
        OfferDocumentImage({.kind = 1, .number = 1});
        ASSERT_TRUE(AwaitedDocumentImage());
        ChangeSessionParameters([&](ParametersRecord& p) { p.imageCaptureMode = c.mode; });
        // The preparing offer ran the opener too, leaving 1 in both variables, so they are cleared
        // before the offer under test.
        opened = 0;
        offered = 0;
        MessageRecorder messages;
        if (c.answer != kAnswerNone) messages.answers = {c.answer};
        OfferDocumentImage({.kind = static_cast<std::int16_t>(c.kind), .number = 57});
        EXPECT_EQ(opened, c.opened ? 1 : 0);
        EXPECT_EQ(offered, c.opened ? 57 : 0);
        // A refused offer must also drop the image left from the preparing offer, or a later
        // registration could be tied to the wrong document.
        EXPECT_EQ(AwaitedDocumentImage().has_value(), c.opened);
        if (c.opened) { EXPECT_EQ(AwaitedDocumentImage()->kind, c.kind); }
        if (c.answer == kAnswerNone) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, "Registrare l'immagine del documento?");
            EXPECT_EQ(messages.shown[0].style, kStyleQuestionYesNo);
            EXPECT_EQ(messages.shown[0].title, "");
        }
    }
    SetDocumentImageWindowOpener(nullptr);
    ChangeSessionParameters([&](ParametersRecord& p) { p.imageCaptureMode = 0; });
    EndAwaitedDocumentImage();
}

}  // namespace
