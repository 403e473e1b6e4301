// BACK1, "Backup archivi": the backup of a company's archives of one year (with the common
// archives when ticked), or of every archive of the data directory, into a zip file in a
// chosen folder or written to a CD. The window gathers the choices and calls RunBackup
// (backup.h); in CD mode the zip is made in the data directory's "Temp" and then written to
// the disc by the disc writer, whose progress a timer follows. While the zip or the disc is
// being written the buttons are disabled and the window does not close. Every wait for another
// workstation keeps the window alive (core/windows/window_wait.h): it repaints, and "Annulla"
// (or Esc) stops the wait; past its bound the status line names the archive held and says what
// to do, and "Annulla" stops the backup there.
#pragma once

#include <QDialog>
#include <memory>

#include "maintenance/backup.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

namespace core {
class FolderLists;
class WindowWait;
}
namespace platform {
class DiscWriter;
}

namespace maintenance {

class BACK1 : public QDialog {
    Q_OBJECT
public:
    explicit BACK1(QWidget* parent = nullptr);
    ~BACK1() override;

    QLabel* Label1;            // "Azienda"
    QComboBox* Combo1;         // the company names
    QLabel* Label2;            // "Anno"
    QComboBox* Combo2;         // the chosen company's years
    QLabel* Label3;            // "Nome file di backup"
    QLineEdit* text1;          // the name of the zip file, without ".zip"
    QLabel* Label4;            // "Unità"
    QComboBox* Drive1;         // the drives
    QLabel* Label5;            // "Directory"
    QListWidget* Dir1;         // the folders
    QCheckBox* check2;         // "Backup degli archivi comuni"
    QCheckBox* Check1;         // "Multivolume"
    QCheckBox* Check3;         // "Backup di tutti gli archivi della directory di Vemla "
    QCheckBox* Check4;         // "Backup su masterizzatore "
    QLabel* Label6;            // "Drive"
    QComboBox* cboDevices;     // the writer devices
    QLabel* Label7;            // "Velocità"
    QComboBox* cboWriteSpeed;  // the chosen device's speeds
    QLabel* Label8;            // "Etichetta di volume"
    QLineEdit* text90;         // the volume label of the disc
    QProgressBar* ProgressBar1;
    QLabel* Label50;           // what the window is doing
    QPushButton* command1;     // "OK"
    QPushButton* Command2;     // "&Annulla"

    // The writer device chosen; -1 when none is chosen or the writer refused it.
    int selectedDevice = -1;
    // The zip of a CD backup in "Temp", without ".zip".
    QString tempZipPath;

    void Combo1Click();
    void Combo2Click();
    void Check3Click();
    void Check4Click();
    void Drive1Change();
    void cboDevicesClick(int index);
    void command1Click();
    void Command2Click();
    // One look at the disc write (the timer's tick); tests call it after the write ended.
    void pollDiscWrite();

    // The folder the drive backup writes into (the folder highlighted in Dir1), and opening
    // one in Dir1.
    QString targetFolder() const;
    bool openFolder(const QString& path);
    platform::DiscWriter* discWriter() const { return writer_.get(); }
    bool busy() const { return busy_; }

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void formLoad();
    void fillDevices();
    void fillSpeeds();
    void proposeName(const QString& prefix);
    void setBusy(bool busy);
    // The backup's question while a writer holds `archive` past the bound: the wait told, the
    // user's input taken; whether to wait on.
    bool waitForArchive(const QString& archive);
    // The wait is over (the backup goes on, or ended): the status line says `status` again.
    void endWait(const QString& status);
    void startDiscWrite();
    void endDiscWrite();

    core::FolderLists* folders_;
    std::unique_ptr<platform::DiscWriter> writer_;
    QTimer* writeTimer_;
    bool busy_ = false;
    bool overrideCursor_ = false;
    bool waiting_ = false;  // for an archive another workstation holds, past the bound
    core::WindowWait* wait_ = nullptr;  // while the backup runs
    BackupRequest pending_;  // the CD backup recorded once the disc is written
};

}  // namespace maintenance
