// A drive list and a folder list that work together, as the directory picker SCANN2 and the
// backup window show them: the drive list holds PickableDrives(); the folder list shows the
// open folder with its parents from the drive's root down and its subfolders one step
// deeper. A double click, or Enter, opens a folder (Enter goes no further: it presses no
// default button of the window); choosing a drive opens its root, and a drive that cannot be
// read puts the drive list back on the open folder's drive.
//
//   Drive1 = Place(new platform::DropDownList(this), "Drive1", ...);
//   Dir1 = Place(new QListWidget(this), "Dir1", ...);
//   folders_ = new FolderLists(Drive1, Dir1, this);
//   folders_->openFolder(QDir::homePath());
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QComboBox;
class QListWidget;
class QListWidgetItem;

namespace core {

// The roots a user can choose in the drive list: "/", the home folder and the mounted
// volumes that hold user files (pseudo file systems and system mounts left out).
QStringList PickableDrives();

class FolderLists : public QObject {
    Q_OBJECT
public:
    // Fills the drive list and wires both lists' events.
    FolderLists(QComboBox* drives, QListWidget* folders, QObject* parent);

    // The folder open in the folder list.
    QString dirPath() const { return dirPath_; }
    // The highlighted folder (the open one when none is highlighted).
    QString selectedFolder() const;
    // Opens a folder and shows its drive; false (nothing changes) when it cannot be read.
    bool openFolder(const QString& path);

    void driveChange(int index);
    void folderDblClick(QListWidgetItem* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillDrives();
    void showDriveOf(const QString& path);

    QComboBox* drives_;
    QListWidget* folders_;
    QString dirPath_;
};

}  // namespace core
