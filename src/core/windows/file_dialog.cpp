#include "core/windows/file_dialog.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QListView>
#include <QLocale>
#include <QScrollBar>
#include <QTreeView>

#include "core/windows/window_controls.h"

namespace core {

namespace {

// The smallest the dialog opens at, in twips.
constexpr int kWidth = 12600;
constexpr int kHeight = 7200;

// The columns of the file system model.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

// The dialog's files with their sizes and dates written in Italian from the model's figures,
// where the model writes them by the system's locale.
class ItalianFiles : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files ||
            (index.column() != kSizeColumn && index.column() != kDateColumn))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        const QLocale italian(QLocale::Italian, QLocale::Italy);
        if (index.column() == kDateColumn)
            return italian.toString(files->lastModified(file), QLocale::ShortFormat);
        if (files->isDir(file)) return QString();
        return italian.formattedDataSize(files->size(file), 1, QLocale::DataSizeTraditionalFormat);
    }
};

}  // namespace

void MakeReadable(QFileDialog& dialog) {
    dialog.resize(dialog.size().expandedTo(QSize(Px(kWidth), Px(kHeight))));
    // First, as a new model gives the views new columns.
    if (!dynamic_cast<ItalianFiles*>(dialog.proxyModel()))
        dialog.setProxyModel(new ItalianFiles(&dialog));
    if (auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"))) {
        places->setMinimumWidth(places->sizeHintForColumn(0) + 2 * places->frameWidth() +
                                places->verticalScrollBar()->sizeHint().width());
    }
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        // Each column as wide as its heading and the longest of what it shows in the folder
        // ("Backup archivi <company> 2026.zip", "Archivio zip"): nothing is cut.
        details->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    }
}

}  // namespace core
