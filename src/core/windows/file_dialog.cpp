#include "core/windows/file_dialog.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QScrollBar>
#include <QTreeView>
#include <algorithm>

#include "core/windows/window_controls.h"

namespace core {

namespace {

// The smallest the dialog opens at, in twips.
constexpr int kWidth = 12600;
constexpr int kHeight = 7200;

}  // namespace

void MakeReadable(QFileDialog& dialog) {
    dialog.resize(dialog.size().expandedTo(QSize(Px(kWidth), Px(kHeight))));
    if (auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"))) {
        places->setMinimumWidth(places->sizeHintForColumn(0) + 2 * places->frameWidth() +
                                places->verticalScrollBar()->sizeHint().width());
    }
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        // Each column at least as wide as its heading; the user still drags them wider.
        QHeaderView* header = details->header();
        for (int column = 0; column < header->count(); ++column) {
            header->resizeSection(column,
                                  std::max(header->sectionSize(column), header->sectionSizeHint(column)));
        }
    }
}

}  // namespace core
