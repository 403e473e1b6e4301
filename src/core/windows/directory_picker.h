// SCANN2, the directory picker ("Selezione directory"): a drive list (the file system's root,
// the home folder and the mounted volumes a user can choose) and the folder list of the chosen
// drive. The caller shows it modally and reads its answer:
//
//   if (const auto folder = PickDirectory(this)) field->setText(*folder);
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/windows/folder_lists.h"

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace core {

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

    // The answer: the folder chosen with OK (no final "/" except for "/"), empty after
    // "&Annulla" or Esc, none while the window is open or when it was closed by its title bar.
    const std::optional<QString>& answer() const { return answer_; }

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
    std::optional<QString> answer_;
};

// Shows the picker modally over `parent` and gives its answer.
std::optional<QString> PickDirectory(QWidget* parent);

}  // namespace core
