/*
 * Lets the user walk the folders of a drive and leaves the chosen path in gChosenDir. The
 * constructor builds the controls, then fills the drive list and opens a first folder. Choosing a
 * drive and double-clicking a folder both go through openFolder, which rebuilds the folder list
 * and makes the drive list follow. The open folder is remembered in dirPath_, which serves to undo
 * a failed drive change and as the answer when no row is current.
 */
#include "core/directory_picker.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

#include "core/archives.h"
#include "core/window_controls.h"
#include "core/window_input.h"

namespace core {

QString gChosenDir;

namespace {

// File systems that hold no user files.
const QStringList kPseudoFileSystems = {
    "autofs",   "binfmt_misc", "bpf",        "cgroup",   "cgroup2",      "configfs",
    "debugfs",  "devpts",      "devtmpfs",   "efivarfs", "fuse.portal",  "fusectl",
    "hugetlbfs", "mqueue",     "nsfs",       "overlay",  "proc",         "pstore",
    "ramfs",    "rpc_pipefs",  "securityfs", "squashfs", "sysfs",        "tmpfs",
    "tracefs",  "fuse.gvfsd-fuse"};

// System folders whose mounts are not the user's.
const QStringList kSystemFolders = {"/proc", "/sys", "/dev", "/run", "/boot", "/snap",
                                    "/var",  "/etc", "/usr", "/tmp"};

// The added "/" makes the match stop at a whole folder name: "/run/x" lies under "/run", "/runner"
// does not. "/" needs its own case, since "//" would begin no clean path.
bool UnderFolder(const QString& path, const QString& folder) {
    return path == folder || folder == "/" || path.startsWith(folder + "/");
}

bool UserVolume(const QStorageInfo& volume) {
    if (!volume.isValid() || !volume.isReady()) return false;
    const QString root = volume.rootPath();
    // The root is left out here because PickableDrives puts it first itself.
    if (root == "/" || !QFileInfo(root).isDir()) return false;
    if (kPseudoFileSystems.contains(QString::fromLatin1(volume.fileSystemType()))) return false;
    // Has to come before the system folder test, which would refuse these mounts for lying under
    // "/run".
    if (UnderFolder(root, "/run/media")) return true;
    return std::none_of(kSystemFolders.begin(), kSystemFolders.end(),
                        [&](const QString& folder) { return UnderFolder(root, folder); });
}

constexpr int kDepthRole = Qt::UserRole + 1;
constexpr int kIndentPixels = 14;

// Draws each folder of Dir1 indented by its depth below the drive's root, icon included.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem indented(option);
        // Moving only the left edge keeps the row's right end in place; a folder at depth 3 starts
        // 42 pixels in.
        indented.rect.adjust(index.data(kDepthRole).toInt() * kIndentPixels, 0, 0, 0);
        QStyledItemDelegate::paint(painter, indented, index);
    }
    // Widens the row by the same shift that paint applies, so the indented name still has its full
    // width.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index) +
               QSize(index.data(kDepthRole).toInt() * kIndentPixels, 0);
    }
};

// Listing a folder takes the read permission, and reaching what is inside takes the execute
// permission, so both are asked for.
bool ReadableFolder(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

}  // namespace

// The root comes first, then the home folder, then the other volumes sorted by path. A volume
// mounted at the home folder, or reported twice, appears once.
QStringList PickableDrives() {
    QStringList drives = {"/"};
    const QString home = QDir::homePath();
    if (home != "/") drives << home;
    QStringList volumes;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (UserVolume(volume) && !drives.contains(volume.rootPath()) &&
            !volumes.contains(volume.rootPath()))
            volumes << volume.rootPath();
    volumes.sort();
    return drives + volumes;
}

SCANN2::SCANN2(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Selezione directory");
    setFixedSize(Px(6150), Px(3015));

    Label1 = MakeLabel(this, "Label1", "Directory", 120, 90, 3600, 255);
    Dir1 = Place(new QListWidget(this), "Dir1", 120, 360, 3600, 2535);
    Dir1->setItemDelegate(new IndentDelegate(Dir1));
    Label2 = MakeLabel(this, "Label2", "Unità", 3960, 90, 2070, 255);
    Drive1 = Place(new QComboBox(this), "Drive1", 3960, 360, 2070, 315);
    command1 = MakeButton(this, "command1", "OK", 3960, 2040, 2070, 375);
    command1->setDefault(true);
    Command2 = MakeCancelButton(this, "Command2", 3960, 2520, 2070, 375);

    connect(command1, &QPushButton::clicked, this, &SCANN2::command1Click);
    connect(Command2, &QPushButton::clicked, this, &SCANN2::Command2Click);
    // `activated` is sent for a choice by the user, not when the code sets the index, so
    // showDriveOf does not start another drive change.
    connect(Drive1, &QComboBox::activated, this, &SCANN2::drive1Change);
    connect(Dir1, &QListWidget::itemDoubleClicked, this, &SCANN2::dir1DblClick);
    // Esc presses "&Annulla"; closing the window otherwise leaves gChosenDir as it was.
    PressOnEscape(this, Command2);

    // Comes last because it fills the lists created above.
    formLoad();
}

void SCANN2::formLoad() {
    CentreOnScreen(*this);
    TakeBackground(*this);
    fillDrives();
    // The current folder may be unreadable or gone; the root is then tried instead.
    if (!openFolder(QDir::currentPath())) openFolder(QDir::rootPath());
}

void SCANN2::fillDrives() {
    const QSignalBlocker blocker(Drive1);
    Drive1->clear();
    for (const QString& drive : PickableDrives()) Drive1->addItem(drive, drive);
}

// Picks the longest drive path that contains the folder. For "/home/user/docs", both "/" and
// "/home/user" match, and "/home/user" wins. With no match the index is -1 and no drive is shown.
void SCANN2::showDriveOf(const QString& path) {
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < Drive1->count(); ++i) {
        const QString root = Drive1->itemData(i).toString();
        if (UnderFolder(path, root) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    const QSignalBlocker blocker(Drive1);
    Drive1->setCurrentIndex(best);
}

bool SCANN2::openFolder(const QString& path) {
    const QString folder = QDir::cleanPath(QDir(path).absolutePath());
    // Tested before anything is changed, so a refusal leaves the list, the drive and dirPath_ as
    // they were.
    if (!ReadableFolder(folder)) return false;
    dirPath_ = folder;
    // Must precede the reading of Drive1's current data below, which takes the root of the drive
    // selected here.
    showDriveOf(folder);

    // The folder's parents from its drive's root down, then its subfolders, one step deeper.
    const QString root = Drive1->currentData().toString();
    QStringList chain;
    for (QDir dir(folder);; dir.cdUp()) {
        chain.prepend(dir.absolutePath());
        // Stops at the drive's root; isRoot ends the climb even when that root is never met, as
        // when no drive is selected.
        if (dir.absolutePath() == root || dir.isRoot()) break;
    }
    Dir1->clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirIcon);
    auto add = [this](const QIcon& icon, const QString& name, const QString& full, int depth) {
        auto* item = new QListWidgetItem(icon, name, Dir1);
        item->setData(Qt::UserRole, full);
        item->setData(kDepthRole, depth);
        return item;
    };
    for (qsizetype i = 0; i < chain.size(); ++i) {
        const QString& full = chain[i];
        // The first row shows its whole path, the others only their last part: with the drive
        // "/home/user", the folder "/home/user/docs" gives the rows "/home/user" and "docs".
        const QString name = i == 0 ? full : QFileInfo(full).fileName();
        QListWidgetItem* item = add(open, name, full, int(i));
        // Makes the opened folder the current row, so OK pressed straight away answers with it.
        if (i == chain.size() - 1) Dir1->setCurrentItem(item);
    }
    const QFileInfoList subfolders = QDir(folder).entryInfoList(
        QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& sub : subfolders)
        add(closed, sub.fileName(), QDir::cleanPath(sub.absoluteFilePath()), int(chain.size()));
    return true;
}

QString SCANN2::selectedFolder() const {
    const QListWidgetItem* item = Dir1->currentItem();
    return item ? item->data(Qt::UserRole).toString() : dirPath_;
}

void SCANN2::drive1Change(int index) {
    // The box already shows the new drive by now, so it is set back to the drive of the folder
    // still open.
    const QString root = Drive1->itemData(index).toString();
    // A drive that cannot be read is undone silently.
    if (!openFolder(root)) showDriveOf(dirPath_);
}

void SCANN2::dir1DblClick(QListWidgetItem* item) {
    // The path is taken out as a string of its own before openFolder clears the list, which
    // deletes this item.
    if (item) openFolder(item->data(Qt::UserRole).toString());
}

void SCANN2::command1Click() {
    // Stored before accept ends the dialog, so the caller finds it once the modal call returns.
    gChosenDir = selectedFolder();
    accept();
}

void SCANN2::Command2Click() {
    // The empty text is how the caller recognises a cancelled choice, even when an earlier use
    // left a folder here.
    gChosenDir.clear();
    reject();
}

}  // namespace core
