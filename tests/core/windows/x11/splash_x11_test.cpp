// The splash on an X11 display: a window made directly on the display, centred, with the start
// picture as what the display shows of it, typed as a splash for the window manager, and gone
// once unloaded or once a key is pressed on it.
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

#include "core/windows/kept_pictures.h"
#include "core/windows/splash_screen.h"
#include "core/windows/start_picture.h"
#include "platform/native_splash.h"

namespace {

xcb_connection_t* Connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t Atom(const char* name) {
    xcb_connection_t* c = Connection();
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

bool WindowExists(xcb_window_t window) {
    xcb_connection_t* c = Connection();
    const ReplyPtr<xcb_get_window_attributes_reply_t> reply(xcb_get_window_attributes_reply(
        c, xcb_get_window_attributes(c, window), nullptr));
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

// What the display shows of the window, as 32-bit pixels with their unused byte cleared.
QImage Shown(xcb_window_t window, QSize size) {
    xcb_connection_t* c = Connection();
    const ReplyPtr<xcb_get_image_reply_t> reply(xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                      static_cast<uint16_t>(size.width()), static_cast<uint16_t>(size.height()),
                      ~0u),
        nullptr));
    if (!reply || xcb_get_image_data_length(reply.get()) != size.width() * size.height() * 4)
        return {};
    QImage image(size, QImage::Format_RGB32);
    std::memcpy(image.bits(), xcb_get_image_data(reply.get()), image.sizeInBytes());
    return image;
}

QImage Opaque(const QImage& picture) {
    QImage image = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) line[x] &= 0xffffff;
    }
    return image;
}

// The start picture is kept in a folder of the test's own, and its keeping is over by the end.
class SplashOnX11 : public ::testing::Test {
protected:
    void SetUp() override { core::SetKeptPictureFolder(keptPictures_.path()); }
    void TearDown() override {
        core::UnloadSplash();
        QCoreApplication::processEvents();  // the kept picture's check, when one was read
        core::WaitForKeptPictures();
        core::SetKeptPictureFolder({});
    }

private:
    QTemporaryDir keptPictures_;
};

TEST_F(SplashOnX11, ACentredWindowOfTheDisplayWithThePictureUntilUnloaded) {
    core::ShowSplash();
    ASSERT_TRUE(platform::NativeSplashShown());
    EXPECT_EQ(core::SplashWindow(), nullptr) << "no toolkit window";
    const xcb_window_t window = platform::NativeSplashWindowId();
    xcb_connection_t* c = Connection();

    const ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    ASSERT_TRUE(geometry);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(QRect(geometry->x, geometry->y, geometry->width, geometry->height),
              QRect((screen.width() - 400) / 2, (screen.height() - 263) / 2, 400, 263));
    EXPECT_TRUE(WindowExists(window));
    EXPECT_EQ(Shown(window, QSize(400, 263)), Opaque(core::DrawStartPicture()));

    const ReplyPtr<xcb_get_property_reply_t> type(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, Atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 0, 1),
        nullptr));
    ASSERT_TRUE(type);
    ASSERT_EQ(xcb_get_property_value_length(type.get()), 4);
    EXPECT_EQ(*static_cast<const xcb_atom_t*>(xcb_get_property_value(type.get())),
              Atom("_NET_WM_WINDOW_TYPE_SPLASH"));

    core::ShowSplash();  // already shown: the same window
    EXPECT_EQ(platform::NativeSplashWindowId(), window);

    core::UnloadSplash();
    EXPECT_FALSE(platform::NativeSplashShown());
    EXPECT_FALSE(WindowExists(window));
    core::UnloadSplash();  // nothing left to unload
}

TEST_F(SplashOnX11, AKeyPressedOnItUnloadsIt) {
    core::ShowSplash();
    ASSERT_TRUE(platform::NativeSplashShown());
    const xcb_window_t window = platform::NativeSplashWindowId();
    xcb_connection_t* c = Connection();

    xcb_key_press_event_t key{};
    key.response_type = XCB_KEY_PRESS;
    key.detail = 38;  // any key
    key.root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    key.event = window;
    key.same_screen = 1;
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_KEY_PRESS, reinterpret_cast<const char*>(&key));
    xcb_flush(c);
    const QDeadlineTimer deadline(5000);
    while (platform::NativeSplashShown() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    EXPECT_FALSE(platform::NativeSplashShown());
    EXPECT_FALSE(WindowExists(window));
}

}  // namespace
