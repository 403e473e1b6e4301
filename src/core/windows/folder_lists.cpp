/*
 * Reduces the mounted file systems to a list of roots and shows one open folder in a combo box and
 * a list widget. A double click, Enter and a drive choice all end in openFolder, which sets
 * dirPath_, selects the matching drive and rebuilds the rows. Each row carries its full path in
 * Qt::UserRole and its depth in kDepthRole, which the delegate turns into an indent.
 */
#include "core/windows/folder_lists.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

namespace core {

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

// The added slash keeps siblings apart: "/var" covers "/var/lib" but not "/variant". "/" has its
// own test because "//" would begin no clean path.
bool UnderFolder(const QString& path, const QString& folder) {
    return path == folder || folder == "/" || path.startsWith(folder + "/");
}

bool UserVolume(const QStorageInfo& volume) {
    if (!volume.isValid() || !volume.isReady()) return false;
    const QString root = volume.rootPath();
    if (root == "/" || !QFileInfo(root).isDir()) return false;
    if (kPseudoFileSystems.contains(QString::fromLatin1(volume.fileSystemType()))) return false;
    // Must precede the system folders: "/run" is among them and would rule out a volume such as
    // "/run/media/user/disk".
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
        // Moving the left edge shifts icon and text together, by 28 pixels at depth 2.
        indented.rect.adjust(index.data(kDepthRole).toInt() * kIndentPixels, 0, 0, 0);
        QStyledItemDelegate::paint(painter, indented, index);
    }
    // Asks for the indent's width too, so that a deep row keeps the full room for its name.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index) +
               QSize(index.data(kDepthRole).toInt() * kIndentPixels, 0);
    }
};

// Listing a folder needs the read permission, entering it the execute permission.
bool ReadableFolder(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

}  // namespace

QStringList PickableDrives() {
    QStringList drives = {"/"};
    const QString home = QDir::homePath();
    if (home != "/") drives << home;
    QStringList volumes;
    // The home folder may itself be a mount point, and a root may be mounted twice; each is listed
    // once.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (UserVolume(volume) && !drives.contains(volume.rootPath()) &&
            !volumes.contains(volume.rootPath()))
            volumes << volume.rootPath();
    // Only the volumes are sorted, so "/" and the home folder stay first.
    volumes.sort();
    return drives + volumes;
}

FolderLists::FolderLists(QComboBox* drives, QListWidget* folders, QObject* parent)
    : QObject(parent), drives_(drives), folders_(folders) {
    folders_->setItemDelegate(new IndentDelegate(folders_));
    // activated comes from the user's choice only, so selecting a drive from code does not open
    // its root.
    connect(drives_, &QComboBox::activated, this, &FolderLists::driveChange);
    connect(folders_, &QListWidget::itemDoubleClicked, this, &FolderLists::folderDblClick);
    folders_->installEventFilter(this);
    fillDrives();
}

void FolderLists::fillDrives() {
    const QSignalBlocker blocker(drives_);
    drives_->clear();
    for (const QString& drive : PickableDrives()) drives_->addItem(drive, drive);
}

// The longest matching root wins: "/home/user/docs" lies under both "/" and "/home/user", and the
// second is chosen.
void FolderLists::showDriveOf(const QString& path) {
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < drives_->count(); ++i) {
        const QString root = drives_->itemData(i).toString();
        if (UnderFolder(path, root) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    const QSignalBlocker blocker(drives_);
    drives_->setCurrentIndex(best);
}

bool FolderLists::openFolder(const QString& path) {
    const QString folder = QDir::cleanPath(QDir(path).absolutePath());
    // Tested before anything is changed, so a refusal leaves the open folder and both lists as
    // they were.
    if (!ReadableFolder(folder)) return false;
    dirPath_ = folder;
    // Must come before the chain is built, which ends at the root of the drive selected here.
    showDriveOf(folder);

    // The folder's parents from its drive's root down, then its subfolders, one step deeper.
    const QString root = drives_->currentData().toString();
    QStringList chain;
    // With the drive "/home/user", the folder "/home/user/docs/a" gives three rows at depths 0, 1
    // and 2, and its subfolders get depth 3.
    for (QDir dir(folder);; dir.cdUp()) {
        chain.prepend(dir.absolutePath());
        if (dir.absolutePath() == root || dir.isRoot()) break;
    }
    folders_->clear();
    const QIcon open = folders_->style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = folders_->style()->standardIcon(QStyle::SP_DirIcon);
    auto add = [this](const QIcon& icon, const QString& name, const QString& full, int depth) {
        auto* item = new QListWidgetItem(icon, name, folders_);
        item->setData(Qt::UserRole, full);
        item->setData(kDepthRole, depth);
        return item;
    };
    for (qsizetype i = 0; i < chain.size(); ++i) {
        const QString& full = chain[i];
        // The first row shows its whole path, as "/" has no file name.
        const QString name = i == 0 ? full : QFileInfo(full).fileName();
        QListWidgetItem* item = add(open, name, full, int(i));
        if (i == chain.size() - 1) folders_->setCurrentItem(item);
    }
    const QFileInfoList subfolders = QDir(folder).entryInfoList(
        QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& sub : subfolders)
        add(closed, sub.fileName(), QDir::cleanPath(sub.absoluteFilePath()), int(chain.size()));
    return true;
}

QString FolderLists::selectedFolder() const {
    const QListWidgetItem* item = folders_->currentItem();
    return item ? item->data(Qt::UserRole).toString() : dirPath_;
}

void FolderLists::driveChange(int index) {
    const QString root = drives_->itemData(index).toString();
    // A drive that cannot be read is undone silently.
    if (!openFolder(root)) showDriveOf(dirPath_);
}

// Returning true keeps the key from going further, even when no row is current; other keys reach
// the list as usual.
bool FolderLists::eventFilter(QObject* watched, QEvent* event) {
    if (watched != folders_ || event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    folderDblClick(folders_->currentItem());
    return true;
}

// The path is read out of the item first, because openFolder clears the list and deletes the item
// with it.
void FolderLists::folderDblClick(QListWidgetItem* item) {
    if (item) openFolder(item->data(Qt::UserRole).toString());
}

}  // namespace core
