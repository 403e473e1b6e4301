/*
 * Lets the user choose a folder and hands it back as an optional text. The dialog leaves the drive
 * and folder lists to FolderLists and keeps only the answer, which its two buttons set and
 * PickDirectory reads once the modal run is over.
 */
#include "core/windows/directory_picker.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/session.h"
#include "core/windows/folder_lists.h"
#include "core/windows/window_controls.h"
#include "core/windows/window_input.h"
#include "core/windows/window_runtime.h"
#include "platform/drop_down_list.h"

namespace core {

SCANN2::SCANN2(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Selezione directory");
    setFixedSize(Px(6150), Px(3015));

    Label1 = MakeLabel(this, "Label1", "Directory", 120, 90, 3600, 255);
    Dir1 = Place(new QListWidget(this), "Dir1", 120, 360, 3600, 2535);
    Label2 = MakeLabel(this, "Label2", "Unità", 3960, 90, 2070, 255);
    Drive1 = Place(new platform::DropDownList(this), "Drive1", 3960, 360, 2070, 315);
    command1 = MakeButton(this, "command1", "OK", 3960, 2040, 2070, 375);
    command1->setDefault(true);
    Command2 = MakeCancelButton(this, "Command2", 3960, 2520, 2070, 375);
    // Takes the two lists as they are, so both must have been created by now.
    folders_ = new FolderLists(Drive1, Dir1, this);

    connect(command1, &QPushButton::clicked, this, &SCANN2::command1Click);
    connect(Command2, &QPushButton::clicked, this, &SCANN2::Command2Click);
    // Esc presses "&Annulla"; closing the window otherwise gives no answer.
    PressOnEscape(this, Command2);

    formLoad();
}

void SCANN2::formLoad() {
    CentreOnScreen(*this);
    TakeBackground(*this);
    // The current folder may be unreadable or gone; the root then gives the lists something to
    // show.
    if (!openFolder(QDir::currentPath())) openFolder(QDir::rootPath());
}

QString SCANN2::dirPath() const { return folders_->dirPath(); }

bool SCANN2::openFolder(const QString& path) { return folders_->openFolder(path); }

void SCANN2::drive1Change(int index) { folders_->driveChange(index); }

void SCANN2::dir1DblClick(QListWidgetItem* item) { folders_->folderDblClick(item); }

void SCANN2::command1Click() {
    answer_ = folders_->selectedFolder();
    accept();
}

void SCANN2::Command2Click() {
    // An empty text is still a value: the optional tests true after "&Annulla", unlike after
    // closing by the title bar, where answer_ stays unset.
    answer_ = QString();
    reject();
}

std::optional<QString> PickDirectory(QWidget* parent) {
    SCANN2 picker(parent);
    runtime::ShowModal(picker);
    // Returned by value, since the picker and its answer end with this function.
    return picker.answer();
}

}  // namespace core
