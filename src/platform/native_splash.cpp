/*
 * Shows a picture in a bare X11 window, made with xcb requests on Qt's own connection and without
 * a Qt window behind it. ShowNativeSplash checks that the display suits, uploads the picture as
 * the window's background pixmap, which the server repaints by itself, maps the window and
 * installs a filter that passes its key presses to the caller's function. gShown holds the state
 * of the one window, and its window id tells the other functions whether a splash is up.
 * CloseNativeSplash undoes all this, after which another splash can be shown.
 */
#include "platform/native_splash.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace platform {

namespace {

// The glyphs of the X cursor font's watch and its mask.
constexpr uint16_t kWatchGlyph = 150;
constexpr uint16_t kWatchMaskGlyph = 151;

// The size hints' and window manager hints' flags used here (ICCCM 4.1.2.3, 4.1.2.4).
constexpr uint32_t kUserPosition = 1;
constexpr uint32_t kUserSize = 2;
constexpr uint32_t kMinimumSize = 16;
constexpr uint32_t kMaximumSize = 32;
constexpr uint32_t kInputHint = 1;

// A default Shown, with its window XCB_NONE, means that no splash is up.
struct Shown {
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = XCB_NONE;
    xcb_pixmap_t picture = XCB_NONE;
    std::function<void()> keyPressed;
};
Shown gShown;

class KeyFilter : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (gShown.window == XCB_NONE || type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit only marks an event sent by another client, so it is masked off before the
        // type is compared.
        if ((event->response_type & 0x7f) != XCB_KEY_PRESS) return false;
        if (reinterpret_cast<const xcb_key_press_event_t*>(event)->event != gShown.window)
            return false;
        // The call may close the window, and this filter with it.
        const std::function<void()> keyPressed = gShown.keyPressed;
        // Called through the copy: CloseNativeSplash resets gShown, which would otherwise destroy
        // the function while it runs.
        if (keyPressed) keyPressed();
        // True keeps the event from Qt, which has no window of its own for it.
        return true;
    }
};
KeyFilter gKeyFilter;

// Null before the application object exists or when Qt runs on a platform other than X11. The
// connection stays Qt's, so nothing here disconnects it.
xcb_connection_t* X11Connection() {
    if (!qGuiApp) return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The display's one screen when it takes 32-bit pixels of 8-bit red, green and blue, least
// significant byte first, as its root window's own; else nullptr.
xcb_screen_t* SuitableScreen(xcb_connection_t* connection) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    // With a single root, the first entry of the iterator below is certainly the screen Qt uses.
    if (setup->roots_len != 1 || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return nullptr;
    xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    if (screen->root_depth != 24) return nullptr;
    // Depth 24 says nothing of storage: a server may pack such pixels in 24 bits, while
    // UploadPicture sends four bytes for each.
    bool pixels32 = false;
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem;
         xcb_format_next(&format))
        if (format.data->depth == 24) pixels32 = format.data->bits_per_pixel == 32;
    if (!pixels32) return nullptr;
    for (auto depth = xcb_screen_allowed_depths_iterator(screen); depth.rem;
         xcb_depth_next(&depth)) {
        if (depth.data->depth != 24) continue;
        for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem;
             xcb_visualtype_next(&visual)) {
            const xcb_visualtype_t& v = *visual.data;
            // Only the root's visual matters, as the window is created with it.
            if (v.visual_id != screen->root_visual) continue;
            // These masks are the layout of QImage's Format_RGB32, so the rows go out without
            // reordering.
            const bool rgb = v._class == XCB_VISUAL_CLASS_TRUE_COLOR && v.red_mask == 0xff0000 &&
                             v.green_mask == 0xff00 && v.blue_mask == 0xff;
            return rgb ? screen : nullptr;
        }
    }
    return nullptr;
}

// Returns at once with a cookie; the 0 lets the server create an atom that does not exist yet.
xcb_intern_atom_cookie_t AskAtom(xcb_connection_t* connection, const char* name) {
    return xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
}

// Waits for the answer. The reply is allocated by xcb and freed here; a failed request gives
// XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// The picture as a pixmap of the screen, sent in bands that each fit in one request.
xcb_pixmap_t UploadPicture(xcb_connection_t* connection, const xcb_screen_t& screen,
                           const QImage& picture) {
    // Ids are made on the client's side, so the requests that use them can follow without waiting
    // for the server.
    const xcb_pixmap_t pixmap = xcb_generate_id(connection);
    xcb_create_pixmap(connection, 24, pixmap, screen.root, static_cast<uint16_t>(picture.width()),
                      static_cast<uint16_t>(picture.height()));
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    xcb_create_gc(connection, gc, pixmap, 0, nullptr);
    constexpr uint32_t kRequestHeaderBytes = 24;
    // The limit is counted in units of four bytes.
    const uint32_t requestBytes = xcb_get_maximum_request_length(connection) * 4;
    const int line = static_cast<int>(picture.bytesPerLine());
    // With a limit of 262,140 bytes and a picture 600 wide, a line is 2,400 bytes and a band 109
    // rows, so 300 rows go as 109, 109 and 82. At least one row is taken, or the loop would not
    // advance.
    const int bandRows = std::max(1, static_cast<int>((requestBytes - kRequestHeaderBytes) / line));
    for (int top = 0; top < picture.height(); top += bandRows) {
        const int rows = std::min(bandRows, picture.height() - top);
        // Sends the band straight from the image's memory, where its rows lie one after another.
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc,
                      static_cast<uint16_t>(picture.width()), static_cast<uint16_t>(rows), 0,
                      static_cast<int16_t>(top), 0, 24, static_cast<uint32_t>(rows * line),
                      picture.constScanLine(top));
    }
    xcb_free_gc(connection, gc);
    return pixmap;
}

// A black watch with a white surround. The font can be closed at once, since the cursor no longer
// needs it; the caller frees the cursor.
xcb_cursor_t WatchPointer(xcb_connection_t* connection) {
    const xcb_font_t font = xcb_generate_id(connection);
    static constexpr char kCursorFont[] = "cursor";
    xcb_open_font(connection, font, sizeof kCursorFont - 1, kCursorFont);
    const xcb_cursor_t cursor = xcb_generate_id(connection);
    xcb_create_glyph_cursor(connection, cursor, font, font, kWatchGlyph, kWatchMaskGlyph, 0, 0, 0,
                            0xffff, 0xffff, 0xffff);
    xcb_close_font(connection, font);
    return cursor;
}

// The length is sent along, so the text may hold NUL bytes, as WM_CLASS does.
void SetText(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
             const QByteArray& text) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_STRING, 8,
                        static_cast<uint32_t>(text.size()), text.constData());
}

}  // namespace

// True when a splash is up, including an earlier one, which then keeps its own picture, place and
// function. Each false return comes before anything is created on the server, so the caller has
// nothing to undo.
bool ShowNativeSplash(const QImage& picture, QPoint place, std::function<void()> keyPressed) {
    if (gShown.window != XCB_NONE) return true;
    if (picture.isNull()) return false;
    xcb_connection_t* connection = X11Connection();
    if (!connection || xcb_connection_has_error(connection)) return false;
    const QScreen* primary = QGuiApplication::primaryScreen();
    // Sizes and positions go to the server as plain pixels, so a scaled screen is turned down.
    if (!primary || primary->devicePixelRatio() != 1.0) return false;
    xcb_screen_t* screen = SuitableScreen(connection);
    if (!screen) return false;

    // The atoms are asked first and their answers read last, so that nothing waits for them.
    const xcb_intern_atom_cookie_t typeCookie = AskAtom(connection, "_NET_WM_WINDOW_TYPE");
    const xcb_intern_atom_cookie_t splashCookie =
        AskAtom(connection, "_NET_WM_WINDOW_TYPE_SPLASH");

    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    const xcb_pixmap_t pixmap = UploadPicture(connection, *screen, pixels);
    const xcb_window_t window = xcb_generate_id(connection);
    // The values must stand in the order of their mask bits: the background pixmap comes before
    // the event mask.
    const std::array<uint32_t, 2> values = {pixmap, XCB_EVENT_MASK_KEY_PRESS};
    const auto width = static_cast<uint16_t>(pixels.width());
    const auto height = static_cast<uint16_t>(pixels.height());
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root,
                      static_cast<int16_t>(place.x()), static_cast<int16_t>(place.y()), width,
                      height, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXMAP | XCB_CW_EVENT_MASK, values.data());
    // Set apart, so that a display without the cursor font still shows the window.
    const xcb_cursor_t watch = WatchPointer(connection);
    xcb_change_window_attributes(connection, window, XCB_CW_CURSOR, &watch);
    // The server keeps the cursor for as long as the window uses it; only the id is given up.
    xcb_free_cursor(connection, watch);

    // Placed where asked, of a size that does not change, taking the keyboard when given it.
    const std::array<uint32_t, 18> sizeHints = {
        kUserPosition | kUserSize | kMinimumSize | kMaximumSize,
        static_cast<uint32_t>(place.x()), static_cast<uint32_t>(place.y()), width, height,
        width, height, width, height};
    // Equal minimum and maximum sizes are what fix the window's size. The nine words after them
    // stay zero, and no flag declares them.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, sizeHints.size(), sizeHints.data());
    const std::array<uint32_t, 9> hints = {kInputHint, 1};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS,
                        XCB_ATOM_WM_HINTS, 32, hints.size(), hints.data());
    // Latin-1, because the properties are written with the type STRING.
    const QByteArray name = QGuiApplication::applicationDisplayName().toLatin1();
    SetText(connection, window, XCB_ATOM_WM_NAME, name);
    // WM_CLASS is two strings, instance then class, each ended by a NUL: an application "Demo"
    // displayed as "Demo App" gives "demo", NUL, "Demo App", NUL.
    SetText(connection, window, XCB_ATOM_WM_CLASS,
            QCoreApplication::applicationName().toLower().toLatin1() + '\0' + name + '\0');
    const xcb_atom_t type = Atom(connection, typeCookie);
    const xcb_atom_t splash = Atom(connection, splashCookie);
    // Set before the window is mapped, since window managers read the type then. Without both
    // atoms the window is shown with no type.
    if (type != XCB_ATOM_NONE && splash != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, type, XCB_ATOM_ATOM, 32, 1,
                            &splash);

    xcb_map_window(connection, window);
    // xcb buffers its requests; without the flush the window could stay unseen until something
    // else is sent.
    xcb_flush(connection);
    // The pixmap's id is kept so that CloseNativeSplash can free it.
    gShown = {connection, window, pixmap, std::move(keyPressed)};
    // Qt does not take ownership of the filter, a global that is installed again for each splash.
    QCoreApplication::instance()->installNativeEventFilter(&gKeyFilter);
    return true;
}

void CloseNativeSplash() {
    if (gShown.window == XCB_NONE) return;
    // The state is cleared first, so a repeated call returns above and NativeSplashShown is
    // already false during the rest.
    const Shown shown = std::exchange(gShown, {});
    QCoreApplication::instance()->removeNativeEventFilter(&gKeyFilter);
    // On a broken connection no request can reach the server, so only the local state and the
    // filter are cleared.
    if (xcb_connection_has_error(shown.connection)) return;
    xcb_destroy_window(shown.connection, shown.window);
    xcb_free_pixmap(shown.connection, shown.picture);
    xcb_flush(shown.connection);
}

bool NativeSplashShown() { return gShown.window != XCB_NONE; }

// Zero, which is XCB_NONE, while no splash is shown.
unsigned NativeSplashWindowId() { return gShown.window; }

}  // namespace platform
