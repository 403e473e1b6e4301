// SCANN2, the directory picker ("Selezione directory"): a drive list (the file system's root,
// the home folder and the mounted volumes a user can choose) and the folder list of the chosen
// drive. The caller shows it modally and reads the answer from gChosenDir:
//
//   SCANN2 picker;
//   runtime::ShowModal(picker);
//   if (!gChosenDir.isEmpty()) ...
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "core/folder_lists.h"

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace core {

// The folder chosen at the last use of the picker (no final "/" except for "/"); empty when
// it was cancelled. Closing the window without its buttons leaves it as it was.
extern QString gChosenDir;

class SCANN2 : public QDialog {
    Q_OBJECT
public:
    explicit SCANN2(QWidget* parent = nullptr);

    QLabel* Label1;        // "Directory"
    QListWidget* Dir1;     // the open folder, its parents and its subfolders
    QLabel* Label2;        // "Unità"
    QComboBox* Drive1;     // the drives
    QPushButton* command1; // "OK"
    QPushButton* Command2; // "&Annulla"

    // The folder open in Dir1.
    QString dirPath() const;
    // Opens a folder in Dir1 and shows its drive in Drive1; false (nothing changes) when the
    // folder cannot be read.
    bool openFolder(const QString& path);

    void command1Click();
    void Command2Click();
    void drive1Change(int index);
    void dir1DblClick(QListWidgetItem* item);

private:
    void formLoad();

    FolderLists* folders_;
};

}  // namespace core
