// The backup to a CD, written by libburn on a pseudo-drive (a disc image file) and read back
// with libisofs.
#include <stdint.h>  // libisofs.h needs the fixed-width types first

#include <libisofs/libisofs.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include "maintenance/cd_speeds.h"
#include "maintenance/windows/backup_window.h"
#include "maintenance_fixture.h"
#include "platform/disc_writer.h"
#include "platform/optional_library.h"
#include "support/fixtures/planted_link.h"

namespace maintenance::test {
namespace {

TEST(CdSpeeds, FromTheHighestSpeedDown) {
    EXPECT_EQ(WriteSpeedEntries(48),
              QStringList({"48x", "44x", "40x", "36x", "32x", "28x", "24x", "20x", "16x", "12x",
                           "8x", "4x", "2x", "1x"}));
    EXPECT_EQ(WriteSpeedEntries(10), QStringList({"10x", "6x", "2x", "1x"}));
    EXPECT_EQ(WriteSpeedEntries(5), QStringList({"5x", "1x"}));
    EXPECT_EQ(WriteSpeedEntries(3), QStringList({"3x", "2x", "1x"}));
    EXPECT_EQ(WriteSpeedEntries(0), QStringList({"Default"}));
    EXPECT_EQ(platform::CdSpeedFromKilobytes(48 * 176 + 100), 48);
    EXPECT_EQ(platform::CdSpeedFromKilobytes(0), 0);
}

// The root files of a disc image: name and content; the volume id in *volume.
std::map<QString, QByteArray> ReadDisc(const QString& image, QString* volume) {
    std::map<QString, QByteArray> files;
    IsoDataSource* source = nullptr;
    IsoReadOpts* options = nullptr;
    IsoImage* iso = nullptr;
    IsoReadImageFeatures* features = nullptr;
    if (iso_data_source_new_from_file(image.toLocal8Bit().constData(), &source) < 0) return files;
    iso_read_opts_new(&options, 0);
    iso_image_new("lettura", &iso);
    if (iso_image_import(iso, source, options, &features) >= 0) {
        *volume = QString::fromUtf8(iso_image_get_volume_id(iso));
        IsoDirIter* iter = nullptr;
        iso_dir_get_children(iso_image_get_root(iso), &iter);
        IsoNode* node = nullptr;
        while (iso_dir_iter_next(iter, &node) == 1) {
            QByteArray content;
            if (iso_node_get_type(node) == LIBISO_FILE) {
                IsoStream* stream = iso_file_get_stream(reinterpret_cast<IsoFile*>(node));
                if (iso_stream_open(stream) >= 0) {
                    char buffer[65536];
                    int n;
                    while ((n = iso_stream_read(stream, buffer, sizeof buffer)) > 0) content.append(buffer, n);
                    iso_stream_close(stream);
                }
            }
            files[QString::fromUtf8(iso_node_get_name(node))] = content;
        }
        iso_dir_iter_free(iter);
        iso_read_image_features_destroy(features);
    }
    iso_image_unref(iso);
    iso_read_opts_free(options);
    iso_data_source_unref(source);
    return files;
}

// The program's writer, seen by the window as still writing until the test has waited for
// the write's end: a write that ends before the window's first poll (a fast failure on a
// busy machine) is then told once, at the poll the test makes.
class HeldDiscWriter : public platform::DiscWriter {
public:
    explicit HeldDiscWriter(std::unique_ptr<platform::DiscWriter> writer) : writer_(std::move(writer)) {}

    std::vector<platform::DiscDevice> Devices() override { return writer_->Devices(); }
    bool ChooseDevice(int index) override { return writer_->ChooseDevice(index); }
    int MaxWriteSpeed() override { return writer_->MaxWriteSpeed(); }
    bool HasBlankDisc() override { return writer_->HasBlankDisc(); }
    bool StartWrite(const platform::DiscContent& content) override {
        held_ = true;
        return writer_->StartWrite(content);
    }
    platform::DiscWriteStatus Poll() override {
        if (held_) return {platform::DiscWriteState::Writing};
        return writer_->Poll();
    }
    platform::DiscWriteStatus WaitForWrite() override {
        held_ = false;
        return writer_->WaitForWrite();
    }
    QString ExtendedError() override { return writer_->ExtendedError(); }

private:
    std::unique_ptr<platform::DiscWriter> writer_;
    bool held_ = false;
};

class CdBackupTest : public MaintenanceTest {
protected:
    CdBackupTest() {
        EXPECT_TRUE(discs.isValid());
        platform::SetDiscWriterFactory([this](const QString&) {
            return std::make_unique<HeldDiscWriter>(
                platform::MakeLibburnWriter({"stdio:" + drive}, false));
        });
    }
    ~CdBackupTest() override { platform::SetDiscWriterFactory({}); }

    // Starts a CD backup in the window and waits for the writer to end; the window learns
    // of the end at its next poll.
    void BackUpToDisc(BACK1& window) {
        window.Check4->click();
        window.text90->setText("BK2024");
        window.command1->click();
        ASSERT_NE(window.discWriter(), nullptr);
        window.discWriter()->WaitForWrite();
    }

    QTemporaryDir discs;
    QString drive = discs.path() + "/disc.iso";
};

TEST_F(CdBackupTest, TheZipIsWrittenAsTheOneRootFileOfADiscAndRecordedAfterward) {
    BACK1 window;
    ASSERT_EQ(window.cboDevices->count(), 1);
    EXPECT_TRUE(window.cboDevices->itemText(0).startsWith("stdio:" + drive + ": "));
    EXPECT_EQ(window.selectedDevice, 0);
    EXPECT_EQ(window.cboWriteSpeed->count(), 1);
    EXPECT_EQ(window.cboWriteSpeed->itemText(0), "Default");
    EXPECT_FALSE(window.cboDevices->isEnabled());

    BackUpToDisc(window);
    EXPECT_TRUE(window.busy());
    EXPECT_FALSE(window.command1->isEnabled());
    EXPECT_FALSE(window.close()) << "the window does not close while the disc is written";
    EXPECT_FALSE(QFile::exists(dir() + "2024ABBK.DAT")) << "recorded once the disc is written";
    EXPECT_TRUE(messages.shown.empty());

    window.pollDiscWrite();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Operazione di scrittura su CD completata");
    EXPECT_FALSE(window.busy());
    EXPECT_TRUE(window.command1->isEnabled());
    EXPECT_EQ(window.ProgressBar1->value(), 0);
    EXPECT_EQ(FileText(dir() + "2024ABBK.DAT"), "05/03/2024\r\n");
    EXPECT_TRUE(Log().contains("Effettuato backup ROSSI SRL"));
    EXPECT_TRUE(SessionOpen());

    const QString zip = dir() + "Temp/Backup archivi ROSSI SRL 2024.zip";
    QFile made(zip);
    ASSERT_TRUE(made.open(QIODevice::ReadOnly)) << "the zip stays in Temp";
    QString volume;
    const auto disc = ReadDisc(drive, &volume);
    ASSERT_EQ(disc.size(), 1u);
    EXPECT_EQ(disc.begin()->first, "Backup archivi ROSSI SRL 2024.zip");
    EXPECT_EQ(disc.begin()->second, made.readAll());
    EXPECT_EQ(volume, "BK2024");
}

// A link, a file or a pipe at "Temp", where the CD backup makes its zip: the backup stops
// before anything is written, naming "Temp", what stands there and what to do.
TEST_F(CdBackupTest, ALinkAFileOrAPipeAtTempStopsItNamedWithWhatToDo) {
    QTemporaryDir outside;
    const QString temp = dir() + "Temp";
    const QString moveIt = ": il programma non ha scritto nulla. Spostare " + temp +
                           " fuori dalla cartella dei dati e riprovare";
    const struct {
        mode_t type;
        QString told;
    } cases[] = {
        {S_IFLNK, "La cartella " + temp +
                      " è un collegamento: il programma non scrive attraverso un collegamento "
                      "nella cartella dei dati. Eliminare il collegamento e riprovare"},
        {S_IFREG, "Al posto della cartella " + temp + " c'è un file" + moveIt},
        {S_IFIFO, "Al posto della cartella " + temp + " c'è una pipe" + moveIt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told.toStdString());
        ASSERT_TRUE(PlantInPlaceOfFolder(temp, c.type, outside.path()));
        messages.shown.clear();
        BACK1 window;
        window.Check4->click();
        window.text90->setText("BK2024");
        window.command1->click();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, c.told);
        EXPECT_FALSE(window.busy());
        EXPECT_FALSE(QFile::exists(dir() + "2024ABBK.DAT"));
        EXPECT_TRUE(QDir(outside.path()).isEmpty());
        EXPECT_EQ(TypeAt(temp), c.type);
        QFile::remove(temp);
    }
}

// A backup to a disc straight after one whose write failed, as libburn may still be ending
// that write (its drive already idle) when the next one starts: the disc holds its zip when
// the write is told done, never a write that libburn refused.
TEST_F(CdBackupTest, ABackupStraightAfterAFailedWriteIsWrittenWhenToldDone) {
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        for (const bool fails : {true, false}) {
            drive = fails ? QString("/dev/full") : discs.filePath(QString("disc%1.iso").arg(n));
            messages.shown.clear();
            BACK1 window;
            BackUpToDisc(window);
            window.pollDiscWrite();
            ASSERT_EQ(messages.shown.size(), 1u);
            if (fails) {
                EXPECT_EQ(messages.shown[0].title,
                          "Operazione di scrittura non effettuata causa errore");
                continue;
            }
            EXPECT_EQ(messages.shown[0].text, "Operazione di scrittura su CD completata");
            QFile made(dir() + "Temp/Backup archivi ROSSI SRL 2024.zip");
            ASSERT_TRUE(made.open(QIODevice::ReadOnly));
            QString volume;
            const auto disc = ReadDisc(drive, &volume);
            ASSERT_EQ(disc.size(), 1u);
            EXPECT_EQ(disc.begin()->second, made.readAll());
        }
    }
}

TEST_F(CdBackupTest, AFailedWriteTellsItsMessageAndRecordsNothing) {
    drive = "/dev/full";  // every write fails: no space
    BACK1 window;
    ASSERT_EQ(window.selectedDevice, 0);
    BackUpToDisc(window);
    window.pollDiscWrite();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Operazione di scrittura non effettuata causa errore");
    EXPECT_TRUE(messages.shown[0].text.startsWith("An unknown device error has occurred (1051).\r\n"
                                                  "Extended Error Data - "))
        << messages.shown[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(dir() + "2024ABBK.DAT"));
    EXPECT_FALSE(Log().contains("Effettuato backup"));
    EXPECT_FALSE(window.busy());
}

TEST_F(CdBackupTest, WithoutADeviceNothingIsBackedUp) {
    platform::SetDiscWriterFactory([](const QString&) { return platform::MakeLibburnWriter({}, false); });
    BACK1 window;
    EXPECT_EQ(window.cboDevices->count(), 0);
    EXPECT_EQ(window.cboWriteSpeed->count(), 0);
    const auto handles = SessionHandles();
    window.Check4->click();
    window.command1->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Non esiste, o non è stato selezionato, un masterizzatore supportato");
    EXPECT_EQ(SessionHandles(), handles);
}

// On a machine without libburn and libisofs the window opens without a writer, and ticking the
// CD backup says that the libraries are missing and leaves the backup to a folder.
TEST_F(CdBackupTest, WithoutTheDiscLibrariesTheCdBackupSaysTheyAreMissing) {
    platform::SetDiscWriterFactory({});
    platform::SetOptionalLibraryFiles(platform::OptionalLibrary::DiscWriter,
                                      {"libvemla-not-installed.so.1"});
    BACK1 window;
    EXPECT_EQ(window.cboDevices->count(), 0);
    window.Check4->click();
    platform::SetOptionalLibraryFiles(platform::OptionalLibrary::DiscWriter, {});
    EXPECT_FALSE(window.Check4->isChecked());
    EXPECT_TRUE(window.Drive1->isEnabled());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Le librerie per la scrittura dei CD (libburn e libisofs, pacchetti libburn4 e "
              "libisofs6) non sono installate su questo computer: il backup su CD non è "
              "disponibile.");
    EXPECT_EQ(messages.shown[0].style, core::kStyleExclamation);
}

}  // namespace
}  // namespace maintenance::test
