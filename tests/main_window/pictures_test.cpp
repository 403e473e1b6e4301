// The main window's pictures drawn ahead on a thread while the splash shows are, pixel for
// pixel and in the same format, the pictures the window draws for itself; each is handed out
// once, and a later window draws its own.
#include "main_window/pictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "main_window/toolbar.h"

namespace main_window {
namespace {

std::vector<QImage> WindowPictures() {
    std::vector<QImage> pictures = {ProgramPicture().toImage(), ToolbarStripPicture().toImage()};
    for (const ToolbarButtonSpec& spec : ToolbarButtons())
        pictures.push_back(ToolbarButtonPicture(spec.index).toImage());
    for (int style = 1; style <= 3; ++style)
        pictures.push_back(StyleBackgroundPicture(style).toImage());
    return pictures;
}

TEST(PicturesTest, PicturesDrawnAheadAreThoseTheWindowDraws) {
    const std::vector<QImage> drawnInPlace = WindowPictures();
    PrepareWindowPictures();
    const std::vector<QImage> drawnAhead = WindowPictures();
    const std::vector<QImage> drawnAgain = WindowPictures();
    ASSERT_EQ(drawnAhead.size(), drawnInPlace.size());
    for (std::size_t i = 0; i < drawnInPlace.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(drawnInPlace[i].isNull());
        EXPECT_EQ(drawnAhead[i], drawnInPlace[i]);
        EXPECT_EQ(drawnAhead[i].format(), drawnInPlace[i].format());
        EXPECT_EQ(drawnAgain[i], drawnInPlace[i]);
    }
}

}  // namespace
}  // namespace main_window
