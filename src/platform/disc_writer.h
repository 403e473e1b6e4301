// The CD writer of the backup to a disc: the writer devices, the chosen device's speed and
// disc, and the write of one file at the root of a new disc, in the backup window's terms.
//
//   std::unique_ptr<platform::DiscWriter> writer = platform::MakeDiscWriter(programDir);
//   writer->ChooseDevice(0);
//   if (writer->HasBlankDisc() && writer->StartWrite({zip, "Backup.zip", "BK2024"}))
//       ... poll writer->Poll() from a timer until it is Done or Failed ...
//
// The program's writer works with libburn (the devices it finds, plus the pseudo-drives
// "stdio:<file>" named in the settings, which write the disc image into a file) and builds
// the disc with libisofs (ISO 9660 with Joliet and Rock Ridge names). The write runs on
// libburn's own thread; Poll() answers at once. Both libraries are loaded on first use; on a
// machine without them the writer finds no device (DiscWriterAvailable).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// A writer device: its address ("/dev/sr0", "stdio:/tmp/disc.iso"), its maker and model.
struct DiscDevice {
    QString address;
    QString product;
    QString vendor;
};

// The one file of the disc.
struct DiscContent {
    QString localFile;    // the file written
    QString nameOnDisc;   // its name at the disc's root
    QString volumeLabel;  // at most 32 characters are kept
};

enum class DiscWriteState { Idle, Writing, Done, Failed };

// Failure kinds and codes as the backup window names them.
inline constexpr int kDiscDeviceFailure = 3;    // a device error, with its code
inline constexpr int kDiscUnknownError = 1051;  // an error told by the extended text
inline constexpr int kDiscNotPresent = 1033;    // no disc in the device

struct DiscWriteStatus {
    DiscWriteState state = DiscWriteState::Idle;
    int progress = 0;      // 0 to 200 while writing
    int failureKind = 0;   // with Failed
    int errorCode = 0;     // with Failed
};

class DiscWriter {
public:
    virtual ~DiscWriter() = default;

    virtual std::vector<DiscDevice> Devices() = 0;
    // Takes device i for the next operations; false when it cannot be used.
    virtual bool ChooseDevice(int index) = 0;
    // The chosen device's highest write speed in CD speeds (1x = 176 kB/s); 0 when it has
    // none.
    virtual int MaxWriteSpeed() = 0;
    // A blank recordable disc is in the chosen device.
    virtual bool HasBlankDisc() = 0;
    // Starts the write; false when it could not start.
    virtual bool StartWrite(const DiscContent& content) = 0;
    virtual DiscWriteStatus Poll() = 0;
    // Waits until the write has ended (benchmarks, tests).
    virtual DiscWriteStatus WaitForWrite() = 0;
    // The writer's own text of the last failure.
    virtual QString ExtendedError() = 0;
};

// CD speed of a device speed in kB/s (1x is 176 kB/s).
int CdSpeedFromKilobytes(int kilobytesPerSecond);

// Whether libburn's and libisofs's libraries are there (loads them the first time).
bool DiscWriterAvailable();

// The program's writer: the devices libburn finds (when scanDevices) followed by the
// pseudo-drives given ("stdio:<file>").
std::unique_ptr<DiscWriter> MakeLibburnWriter(const QStringList& pseudoDrives, bool scanDevices);

// The writer the backup window uses: by default the program's, with the devices found and
// the pseudo-drives of the settings beside the program; tests install their own.
using DiscWriterFactory = std::function<std::unique_ptr<DiscWriter>(const QString& programDir)>;
std::unique_ptr<DiscWriter> MakeDiscWriter(const QString& programDir);
void SetDiscWriterFactory(DiscWriterFactory factory);  // empty: the program's

// The pseudo-drives of the settings (key "masterizzatore/unita_file" of "vemla.ini", a list
// separated by ","); none by default.
QStringList PseudoDrivesFromSettings(const QString& programDir);

}  // namespace platform
