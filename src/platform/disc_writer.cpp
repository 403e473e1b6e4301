// The program's disc writer over libburn and libisofs.
#include "platform/disc_writer.h"

#include <stdint.h>  // libisofs.h needs the fixed-width types first

#include <libburn/libburn.h>
#include <libisofs/libisofs.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "platform/optional_library.h"
#include "platform/program_settings.h"

// Each name is listed once and expanded twice, to declare a pointer and to resolve it. The pointer
// hides the library's own function of that name, so a function called below but left out here
// would be linked directly instead of loaded.
#define VEMLA_BURN_FUNCTIONS(F)        \
    F(burn_disc_add_session)           \
    F(burn_disc_create)                \
    F(burn_disc_free)                  \
    F(burn_disc_get_status)            \
    F(burn_disc_write)                 \
    F(burn_drive_get_adr)              \
    F(burn_drive_get_status)           \
    F(burn_drive_get_write_speed)      \
    F(burn_drive_info_forget)          \
    F(burn_drive_info_free)            \
    F(burn_drive_release)              \
    F(burn_drive_scan)                 \
    F(burn_drive_scan_and_grab)        \
    F(burn_drive_wrote_well)           \
    F(burn_initialize)                 \
    F(burn_msgs_obtain)                \
    F(burn_msgs_set_severities)        \
    F(burn_session_add_track)          \
    F(burn_session_create)             \
    F(burn_session_free)               \
    F(burn_source_free)                \
    F(burn_track_create)               \
    F(burn_track_define_data)          \
    F(burn_track_free)                 \
    F(burn_track_set_source)           \
    F(burn_write_opts_auto_write_type) \
    F(burn_write_opts_free)            \
    F(burn_write_opts_new)             \
    F(burn_write_opts_set_multi)       \
    F(burn_write_opts_set_perform_opc) \
    F(burn_write_opts_set_underrun_proof)

#define VEMLA_ISO_FUNCTIONS(F)              \
    F(iso_image_create_burn_source)         \
    F(iso_image_get_root)                   \
    F(iso_image_new)                        \
    F(iso_image_set_volume_id)              \
    F(iso_image_unref)                      \
    F(iso_init)                             \
    F(iso_set_msgs_severities)              \
    F(iso_tree_add_new_node)                \
    F(iso_write_opts_free)                  \
    F(iso_write_opts_new)                   \
    F(iso_write_opts_set_joliet)            \
    F(iso_write_opts_set_joliet_long_names) \
    F(iso_write_opts_set_rockridge)

// libburn declares its functions in the namespace burn for C++ (with C names).
#define VEMLA_BURN_FUNCTION(name) decltype(&burn::name) name = nullptr;

namespace platform {
namespace {

// libburn declares itself in the namespace burn for C++; libisofs names the same C struct
// burn_source at global scope.
using namespace burn;
using IsoBurnSource = ::burn_source;
burn::burn_source* AsBurnSource(IsoBurnSource* source) {
    return reinterpret_cast<burn::burn_source*>(source);
}

constexpr int kKilobytesPerCdSpeed = 176;
constexpr int kVolumeLabelLength = 32;

DiscWriterFactory gFactory;

// libburn's and libisofs's functions, loaded on first use: the calls below read as their own.
VEMLA_BURN_FUNCTIONS(VEMLA_BURN_FUNCTION)
VEMLA_ISO_FUNCTIONS(VEMLA_LIBRARY_FUNCTION)

bool LibrariesLoaded() {
    return LoadOptionalLibrary(OptionalLibrary::DiscWriter, [](const LibrarySymbols& found) {
        return VEMLA_BURN_FUNCTIONS(VEMLA_RESOLVE_FUNCTION)
            VEMLA_ISO_FUNCTIONS(VEMLA_RESOLVE_FUNCTION) true;
    });
}

// The code of libburn's message refusing a write while an operation of the drive goes on.
constexpr int kStillGoingOn = 0x00020102;

// libburn and libisofs are set up once per process, messages queued rather than printed.
bool Libraries() {
    if (!LibrariesLoaded()) return false;
    // The static is initialised once, so a setup that failed is not tried again in this process. A
    // failed loading returns earlier and does not settle it.
    static const bool ready = [] {
        if (iso_init() < 0) return false;
        iso_set_msgs_severities(const_cast<char*>("NEVER"), const_cast<char*>("NEVER"),
                                const_cast<char*>("vemla"));
        if (burn_initialize() != 1) return false;
        // Messages of severity SORRY and above are queued and none is printed; TakeMessages asks
        // for the same severity.
        burn_msgs_set_severities(const_cast<char*>("SORRY"), const_cast<char*>("NEVER"),
                                 const_cast<char*>("vemla"));
        return true;
    }();
    return ready;
}

// The device strings sit in fixed-size arrays: strnlen stops at the first NUL or at the array's
// size, and trimming drops the padding blanks.
QString Text(const char* text, std::size_t size) {
    return QString::fromLatin1(text, static_cast<qsizetype>(strnlen(text, size))).trimmed();
}

// The devices libburn finds; each is let go again at once, so that none stays locked.
std::vector<DiscDevice> ScanDevices() {
    std::vector<DiscDevice> devices;
    burn_drive_info* infos = nullptr;
    unsigned int count = 0;
    int done = 0;
    // The scan returns 0 while it is still running, a negative number on failure and a positive
    // one when done, so it is asked again until the answer is not 0. The caller is blocked
    // meanwhile.
    while ((done = burn_drive_scan(&infos, &count)) == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (done < 0 || infos == nullptr) return devices;
    for (unsigned int i = 0; i < count; ++i) {
        char address[BURN_DRIVE_ADR_LEN] = {};
        if (burn_drive_get_adr(&infos[i], address) > 0) {
            devices.push_back({QString::fromLocal8Bit(address),
                               Text(infos[i].product, sizeof infos[i].product),
                               Text(infos[i].vendor, sizeof infos[i].vendor)});
        }
        // Comes after the address and names are copied, since they are read from this entry. A
        // drive without an address is left out of the list but still let go.
        burn_drive_info_forget(&infos[i], 0);
    }
    burn_drive_info_free(infos);
    return devices;
}

// Drives one device at a time: ChooseDevice grabs it, StartWrite builds a Write and hands it to
// libburn, and Poll frees that once the drive is idle. Between calls info_ and drive_ are both set
// or both null, and write_ is set just while a write runs. The device list is fixed at
// construction, so an index keeps its meaning for the writer's life.
class LibburnWriter : public DiscWriter {
public:
    LibburnWriter(const QStringList& pseudoDrives, bool scanDevices) {
        if (!Libraries()) return;
        if (scanDevices) devices_ = ScanDevices();
        for (const QString& pseudo : pseudoDrives) {
            // Six is the length of "stdio:", so the prefix alone is dropped, as is "/dev/sr0";
            // "stdio:/tmp/disc.iso" is kept.
            if (pseudo.startsWith(QLatin1String("stdio:")) && pseudo.size() > 6) {
                devices_.push_back({pseudo, QStringLiteral("Scrittura su file"),
                                    QStringLiteral("Immagine")});
            }
        }
    }
    ~LibburnWriter() override {
        // A running write still uses the drive and the objects in write_, so it is waited for
        // before the drive is released. With no write running the wait returns at once.
        if (drive_ != nullptr) WaitForWrite();
        Release();
    }

    std::vector<DiscDevice> Devices() override { return devices_; }

    bool ChooseDevice(int index) override {
        if (write_) return false;
        // The old device goes before the index is checked, so a failed choice leaves none chosen.
        Release();
        if (index < 0 || index >= static_cast<int>(devices_.size())) return false;
        QByteArray address = devices_[static_cast<std::size_t>(index)].address.toLocal8Bit();
        if (burn_drive_scan_and_grab(&info_, address.data(), 1) != 1 || info_ == nullptr) {
            // Release decides by info_, so it must be null whenever drive_ is.
            info_ = nullptr;
            TakeMessages();
            return false;
        }
        drive_ = info_[0].drive;
        return true;
    }

    int MaxWriteSpeed() override {
        return drive_ == nullptr ? 0 : CdSpeedFromKilobytes(burn_drive_get_write_speed(drive_));
    }

    bool HasBlankDisc() override { return drive_ != nullptr && DiscStatus() == BURN_DISC_BLANK; }

    // Failure shows in two ways. A disc that cannot be built gives false and leaves the state
    // Idle; a missing disc or a refused start gives true, and the caller learns of the failure
    // from Poll.
    bool StartWrite(const DiscContent& content) override {
        if (drive_ == nullptr || write_) return false;
        status_ = {};
        const burn_disc_status disc = DiscStatus();
        if (disc == BURN_DISC_EMPTY) {
            Fail(kDiscNotPresent);
            return true;
        }
        write_ = std::make_unique<Write>();
        if (!write_->Build(content, drive_)) {
            TakeMessages();
            write_.reset();
            return false;
        }
        if (!WriteStarted()) {
            write_.reset();
            Fail(kDiscUnknownError);
            return true;
        }
        status_.state = DiscWriteState::Writing;
        return true;
    }

    DiscWriteStatus Poll() override {
        if (!write_) return status_;
        burn_progress progress{};
        const burn_drive_status drive = burn_drive_get_status(drive_, &progress);
        TakeMessages();
        if (drive != BURN_DRIVE_IDLE) {
            if (progress.sectors > 0) {
                // At sector 90000 of 360000 this gives 50. The 200LL makes the product 64-bit, as
                // an int would overflow past some 10.7 million sectors.
                status_.progress = static_cast<int>(200LL * progress.sector / progress.sectors);
            }
            return status_;
        }
        // An idle drive tells that the write ended, not how, so libburn is asked for the outcome.
        const bool wroteWell = burn_drive_wrote_well(drive_) == 1;
        write_.reset();
        if (wroteWell) {
            status_.state = DiscWriteState::Done;
            status_.progress = 200;
        } else {
            Fail(DiscStatus() == BURN_DISC_EMPTY ? kDiscNotPresent : kDiscUnknownError);
        }
        return status_;
    }

    DiscWriteStatus WaitForWrite() override {
        while (Poll().state == DiscWriteState::Writing) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return status_;
    }

    QString ExtendedError() override {
        TakeMessages();
        return lastMessage_;
    }

private:
    // The disc, the image and the options of one write, freed together.
    struct Write {
        // Null until Build reaches it: Build may return early at several steps, and the destructor
        // frees what is set.
        IsoImage* image = nullptr;
        IsoWriteOpts* isoOptions = nullptr;
        IsoBurnSource* source = nullptr;
        burn_disc* disc = nullptr;
        burn_session* session = nullptr;
        burn_track* track = nullptr;
        burn_write_opts* options = nullptr;

        // Layers the write from the inside out: the file goes into an ISO image, the image becomes
        // a source of sectors, and that feeds the one track of the one session of the disc. On
        // false the caller drops the whole Write.
        bool Build(const DiscContent& content, burn_drive* drive) {
            const QByteArray label = content.volumeLabel.left(kVolumeLabelLength).toUtf8();
            if (iso_image_new(label.constData(), &image) < 0) return false;
            iso_image_set_volume_id(image, label.constData());
            IsoNode* node = nullptr;
            const QByteArray name = content.nameOnDisc.toUtf8();
            const QByteArray file = content.localFile.toLocal8Bit();
            if (iso_tree_add_new_node(image, iso_image_get_root(image), name.constData(),
                                      file.constData(), &node) < 0) {
                return false;
            }
            if (iso_write_opts_new(&isoOptions, 0) < 0) return false;
            iso_write_opts_set_rockridge(isoOptions, 1);
            iso_write_opts_set_joliet(isoOptions, 1);
            iso_write_opts_set_joliet_long_names(isoOptions, 1);
            if (iso_image_create_burn_source(image, isoOptions, &source) < 0) return false;
            disc = burn_disc_create();
            session = burn_session_create();
            track = burn_track_create();
            burn_disc_add_session(disc, session, BURN_POS_END);
            burn_track_define_data(track, 0, 0, 0, BURN_MODE1);
            // The track takes its own reference to the source; the destructor gives back the one
            // got at creation.
            if (burn_track_set_source(track, AsBurnSource(source)) != BURN_SOURCE_OK) return false;
            burn_session_add_track(session, track, BURN_POS_END);
            options = burn_write_opts_new(drive);
            burn_write_opts_set_perform_opc(options, 0);
            burn_write_opts_set_multi(options, 0);
            burn_write_opts_set_underrun_proof(options, 1);
            char reasons[BURN_REASONS_LEN] = {};
            // The choice depends on the drive and on the disc's tracks, so it comes once both are
            // in place. BURN_WRITE_NONE means that no write type fits.
            return burn_write_opts_auto_write_type(options, disc, reasons, 0) != BURN_WRITE_NONE;
        }
        ~Write() {
            if (options != nullptr) burn_write_opts_free(options);
            if (track != nullptr) burn_track_free(track);
            if (session != nullptr) burn_session_free(session);
            if (disc != nullptr) burn_disc_free(disc);
            if (source != nullptr) burn_source_free(AsBurnSource(source));
            if (isoOptions != nullptr) iso_write_opts_free(isoOptions);
            if (image != nullptr) iso_image_unref(image);
        }
    };

    // An unready drive is asked again up to 100 times, 50 ms apart, about 5 seconds in all. After
    // that BURN_DISC_UNREADY itself is returned, which StartWrite does not treat as a missing
    // disc.
    burn_disc_status DiscStatus() {
        burn_disc_status status = burn_disc_get_status(drive_);
        for (int tries = 0; status == BURN_DISC_UNREADY && tries < 100; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            status = burn_disc_get_status(drive_);
        }
        return status;
    }

    void Fail(int code) {
        status_.state = DiscWriteState::Failed;
        status_.failureKind = kDiscDeviceFailure;
        status_.errorCode = code;
    }

    // Keeps the text of the latest message of libburn (and libisofs's through it); true when
    // one of them is libburn's refusal of a write while an operation of the drive goes on.
    bool TakeMessages() {
        int code = 0, osErrno = 0;
        char text[BURN_MSGS_MESSAGE_LEN] = {};
        char severity[80] = {};
        bool refused = false;
        // The queue is emptied, so the text of the last message wins, whereas one refusal among
        // them is enough for true.
        while (burn_msgs_obtain(const_cast<char*>("SORRY"), &code, text, &osErrno, severity) == 1) {
            lastMessage_ = QString::fromLocal8Bit(text).trimmed();
            refused = refused || code == kStillGoingOn;
        }
        return refused;
    }

    // Starts the write. libburn refuses one, doing nothing and leaving the drive idle, while
    // the thread of the write before is still going away (the drive already idle): a refused
    // start is asked again, for a few seconds at most, and is never taken for a write done.
    bool WriteStarted() {
        for (int tries = 0; tries < 250; ++tries) {
            burn_disc_write(write_->options, write_->disc);
            // A busy drive means the write began, and the messages are then left for Poll. An idle
            // drive with no refusal also counts as started: the write may have ended already, and
            // Poll finds out how. A refusal leads to another try, up to 250 of them 20 ms apart,
            // about 5 seconds.
            if (burn_drive_get_status(drive_, nullptr) != BURN_DRIVE_IDLE || !TakeMessages())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    void Release() {
        if (info_ != nullptr) {
            // drive_ comes from info_, so it is released before info_ is freed; the 0 asks for no
            // eject. No write may be running here: ChooseDevice refuses during one and the
            // destructor waits.
            burn_drive_release(drive_, 0);
            burn_drive_info_free(info_);
        }
        info_ = nullptr;
        drive_ = nullptr;
    }

    std::vector<DiscDevice> devices_;
    burn_drive_info* info_ = nullptr;
    burn_drive* drive_ = nullptr;
    std::unique_ptr<Write> write_;
    DiscWriteStatus status_;
    QString lastMessage_;
};

}  // namespace

// The division drops the fraction: 8448 gives 48, 7056 gives 40, and speeds below 176 give 0, as
// zero and negative ones do.
int CdSpeedFromKilobytes(int kilobytesPerSecond) {
    return kilobytesPerSecond > 0 ? kilobytesPerSecond / kKilobytesPerCdSpeed : 0;
}

bool DiscWriterAvailable() { return LibrariesLoaded(); }

std::unique_ptr<DiscWriter> MakeLibburnWriter(const QStringList& pseudoDrives, bool scanDevices) {
    return std::make_unique<LibburnWriter>(pseudoDrives, scanDevices);
}

std::unique_ptr<DiscWriter> MakeDiscWriter(const QString& programDir) {
    if (gFactory) return gFactory(programDir);
    return MakeLibburnWriter(PseudoDrivesFromSettings(programDir), true);
}

void SetDiscWriterFactory(DiscWriterFactory factory) { gFactory = std::move(factory); }

QStringList PseudoDrivesFromSettings(const QString& programDir) {
    QStringList drives;
    for (const QString& drive :
         ProgramListSetting(programDir, QStringLiteral("masterizzatore/unita_file"), {})) {
        // Blank entries are dropped and the others trimmed; the "stdio:" prefix is checked later,
        // by the writer's constructor.
        if (!drive.trimmed().isEmpty()) drives << drive.trimmed();
    }
    return drives;
}

}  // namespace platform
