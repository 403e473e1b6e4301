/*
 * Runs SANE through function pointers resolved at run time and turns what a device delivers into
 * one RGB picture. Listing and acquiring both pass through StartSane, which loads the library and
 * initialises it once, tracked by a flag that RestartScanner clears. AcquireImage opens the
 * selected device, asks its resolution, then repeats start, parameters, read and PutFrame until
 * the device marks a frame as the last. The flag and the selected name are plain globals without a
 * lock, so calls must not overlap.
 */
#include "platform/scanner.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <QByteArray>
#include <cstring>

#include "platform/optional_library.h"

// The one list of SANE functions used here, expanded once to declare them and once to resolve
// them. A new SANE call needs its name added here.
#define VEMLA_SANE_FUNCTIONS(F) \
    F(sane_init)                \
    F(sane_exit)                \
    F(sane_get_devices)         \
    F(sane_open)                \
    F(sane_close)               \
    F(sane_cancel)              \
    F(sane_start)               \
    F(sane_read)                \
    F(sane_get_parameters)      \
    F(sane_control_option)      \
    F(sane_get_option_descriptor)

namespace platform {
namespace {

// SANE's functions, loaded on first use: the calls below read as SANE's own.
VEMLA_SANE_FUNCTIONS(VEMLA_LIBRARY_FUNCTION)

bool SaneLoaded() {
    return LoadOptionalLibrary(OptionalLibrary::Scanner, [](const LibrarySymbols& found) {
        // Each name expands to one piece of a single expression, and the closing true completes
        // it.
        return VEMLA_SANE_FUNCTIONS(VEMLA_RESOLVE_FUNCTION) true;
    });
}

bool gSaneStarted = false;
QString gSelected;

// Loading is checked before the flag, and the flag is set only after sane_init succeeds, so a
// failed start is tried again on the next call.
bool StartSane() {
    if (!SaneLoaded()) return false;
    if (gSaneStarted) return true;
    SANE_Int version = 0;
    if (sane_init(&version, nullptr) != SANE_STATUS_GOOD) return false;
    gSaneStarted = true;
    return true;
}

// Closes the device however the acquisition ends.
class OpenDevice {
public:
    explicit OpenDevice(SANE_Handle handle) : handle_(handle) {}
    ~OpenDevice() {
        // SANE wants sane_cancel after the last frame as well as after a broken-off one, and
        // before the handle is closed.
        sane_cancel(handle_);
        sane_close(handle_);
    }
    // A copy would cancel and close the same handle a second time.
    OpenDevice(const OpenDevice&) = delete;
    OpenDevice& operator=(const OpenDevice&) = delete;
    SANE_Handle get() const { return handle_; }

private:
    SANE_Handle handle_;
};

// The device's resolution in dots per inch; 0 when it does not say.
double Resolution(SANE_Handle handle) {
    // Option 0 of every SANE device holds the number of options, itself included, so the search
    // starts at 1 and stops below count.
    SANE_Int count = 0;
    if (sane_control_option(handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr) !=
        SANE_STATUS_GOOD)
        return 0;
    for (SANE_Int option = 1; option < count; ++option) {
        const SANE_Option_Descriptor* descriptor = sane_get_option_descriptor(handle, option);
        if (!descriptor || !descriptor->name ||
            std::strcmp(descriptor->name, SANE_NAME_SCAN_RESOLUTION) != 0)
            continue;
        if (descriptor->size < static_cast<SANE_Int>(sizeof(SANE_Word))) return 0;
        SANE_Word value = 0;
        if (sane_control_option(handle, option, SANE_ACTION_GET_VALUE, &value, nullptr) !=
            SANE_STATUS_GOOD)
            return 0;
        if (descriptor->type == SANE_TYPE_INT) return value;
        // SANE's fixed-point numbers carry 16 fraction bits: a raw 19660800 divided by 65536 is
        // 300 dpi.
        if (descriptor->type == SANE_TYPE_FIXED) return SANE_UNFIX(value);
        return 0;
    }
    return 0;
}

// One sample of a line as 0-255: depth 1 (1 is black), 8 or 16 (native order).
int Sample(const uchar* line, int index, int depth) {
    switch (depth) {
    case 1:
        // Eight pixels share a byte, leftmost in the highest bit: index 10 is byte 1, mask 0x80 >>
        // 2 = 0x20.
        return (line[index / 8] & (0x80 >> (index % 8))) ? 0 : 255;
    case 8:
        return line[index];
    case 16: {
        quint16 value;
        // Copied bytewise because the line may not be aligned for a 16-bit read. The high byte is
        // kept: 0xABCD becomes 0xAB, 171.
        std::memcpy(&value, line + 2 * index, 2);
        return value >> 8;
    }
    default:
        return 0;
    }
}

// Writes one frame's samples into the RGB picture: all three channels for a gray or RGB
// frame, one channel for a frame of a three-pass scan.
void PutFrame(const SANE_Parameters& parameters, const QByteArray& data, QImage& picture) {
    // Only whole lines that arrived are written. When the data ends early, the rows below keep the
    // white they were filled with.
    const int lines = qMin(picture.height(), int(data.size() / parameters.bytes_per_line));
    const int width = picture.width();
    for (int y = 0; y < lines; ++y) {
        const auto* line =
            reinterpret_cast<const uchar*>(data.constData()) + qsizetype(y) * parameters.bytes_per_line;
        // Each row is fetched by scanLine because QImage pads rows to a multiple of four bytes, so
        // y * 3 * width would drift.
        uchar* out = picture.scanLine(y);
        for (int x = 0; x < width; ++x) {
            switch (parameters.format) {
            case SANE_FRAME_GRAY:
                out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = Sample(line, x, parameters.depth);
                break;
            case SANE_FRAME_RGB:
                // Samples of an RGB frame are interleaved: pixel 2 takes samples 6, 7 and 8 of the
                // line.
                for (int c = 0; c < 3; ++c)
                    out[3 * x + c] = Sample(line, 3 * x + c, parameters.depth);
                break;
            case SANE_FRAME_RED:
                out[3 * x] = Sample(line, x, parameters.depth);
                break;
            case SANE_FRAME_GREEN:
                out[3 * x + 1] = Sample(line, x, parameters.depth);
                break;
            case SANE_FRAME_BLUE:
                out[3 * x + 2] = Sample(line, x, parameters.depth);
                break;
            default:
                break;
            }
        }
    }
}

// Reads the frame just started to its end.
SANE_Status ReadFrame(SANE_Handle handle, QByteArray& data) {
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (;;) {
        SANE_Int length = 0;
        const SANE_Status status = sane_read(
            handle, reinterpret_cast<SANE_Byte*>(chunk.data()), SANE_Int(chunk.size()), &length);
        // End of file is how SANE reports a complete frame, so it becomes success. Any other
        // status stops the read, and the caller drops what was gathered.
        if (status == SANE_STATUS_EOF) return SANE_STATUS_GOOD;
        if (status != SANE_STATUS_GOOD) return status;
        data.append(chunk.constData(), length);
    }
}

}  // namespace

bool ScannerAvailable() { return SaneLoaded(); }

QStringList ScannerSources() {
    QStringList names;
    if (!StartSane()) return names;
    const SANE_Device** devices = nullptr;
    if (sane_get_devices(&devices, SANE_FALSE) != SANE_STATUS_GOOD || !devices) return names;
    // The array ends with a null pointer. Names are decoded from the local 8-bit encoding, and
    // AcquireImage encodes them back the same way for sane_open.
    for (int i = 0; devices[i]; ++i) names << QString::fromLocal8Bit(devices[i]->name);
    return names;
}

void SelectScanner(const QString& name) { gSelected = name; }

QString SelectedScanner() { return gSelected; }

int AcquireImage(QImage& image) {
    if (!StartSane()) return SANE_STATUS_INVAL;
    SANE_Handle handle = nullptr;
    const QByteArray name = gSelected.toLocal8Bit();
    SANE_Status status = sane_open(name.constData(), &handle);
    if (status != SANE_STATUS_GOOD) return status;
    // Created only once the open has succeeded. From here on, every return cancels and closes the
    // device.
    OpenDevice device(handle);
    const double dpi = Resolution(handle);

    QImage picture;
    for (;;) {
        // Each frame needs its own sane_start, and the parameters are asked again since the format
        // changes between the passes of a three-pass scan.
        status = sane_start(handle);
        if (status != SANE_STATUS_GOOD) return status;
        SANE_Parameters parameters;
        status = sane_get_parameters(handle, &parameters);
        if (status != SANE_STATUS_GOOD) return status;
        // Checked before any division by bytes_per_line, here and in PutFrame.
        if (parameters.bytes_per_line <= 0 || parameters.pixels_per_line <= 0)
            return kScanNoImage;
        QByteArray data;
        status = ReadFrame(handle, data);
        if (status != SANE_STATUS_GOOD) return status;
        // A device that cannot tell its height in advance reports no positive line count. The
        // height then comes from the data: 150000 bytes at 300 per line make 500 lines.
        const int lines = parameters.lines > 0 ? parameters.lines
                                               : int(data.size() / parameters.bytes_per_line);
        if (lines <= 0) return kScanNoImage;
        // The first frame fixes the picture's size. Later frames fill in their own channel of the
        // same picture, so it must not be created anew.
        if (picture.isNull()) {
            picture = QImage(parameters.pixels_per_line, lines, QImage::Format_RGB888);
            if (picture.isNull()) return SANE_STATUS_NO_MEM;
            picture.fill(Qt::white);
        }
        PutFrame(parameters, data, picture);
        if (parameters.last_frame) break;
    }
    if (dpi > 0) {
        // An inch is 0.0254 m: 300 dpi gives 11811 dots per metre.
        const int dotsPerMeter = qRound(dpi / 0.0254);
        picture.setDotsPerMeterX(dotsPerMeter);
        picture.setDotsPerMeterY(dotsPerMeter);
    }
    // Assigned only after the last frame, which is what leaves the caller's image untouched on
    // every failure.
    image = picture;
    return kScanGood;
}

void RestartScanner() {
    // sane_exit is called only after a successful sane_init. The library stays loaded and the
    // selected name is kept.
    if (gSaneStarted) sane_exit();
    gSaneStarted = false;
}

}  // namespace platform
