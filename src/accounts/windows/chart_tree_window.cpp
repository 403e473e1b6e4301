/*
 * Builds a tree of the chart with revenues and costs under one root, masters below their nature
 * and accounts below their master, and copies the text of a clicked node to the clipboard. Nodes
 * are found again through a map of keys, so a parent must be added before its children; this fixes
 * the order of the walks. If a walk fails, the whole tree is dropped, so a partial chart is never
 * displayed.
 */
#include "accounts/windows/chart_tree_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "accounts/chart_access.h"
#include "core/store/range_scan.h"
#include "core/windows/window_controls.h"

namespace accounts {

namespace {
// Keys of the three fixed nodes. None begins with "x", the prefix of the keys made from chart
// numbers, so the two kinds cannot clash.
const QString kRoot = QStringLiteral("piano");
const QString kRevenues = QStringLiteral("ricavi");
const QString kCosts = QStringLiteral("costi");

// Status-check position of the walks of the chart.
constexpr int kChartReadPosition = 24023;

// The walk of one entry type in the order of field 11, from the find of the type on: it
// ends at the first failed read, whose status it answers, or at the first entry of another
// type.
template <class Visit>
int WalkType(const char* type, Visit visit) {
    using core::ChartEntryRecord;
    const QString key = QString::fromLatin1(type);
    return core::store::ForEachInRange<ChartEntryRecord>(ChartEntryRecord::kEntryTypeIndex,
                                                         core::store::KeyRange::Prefix(key),
                                                         [&](const ChartEntryRecord& entry) {
                                                             // A prefix range also covers longer types, as "ab"
                                                             // would cover "abc", so the exact type is compared
                                                             // as well.
                                                             if (entry.entryType != key)
                                                                 return false;
                                                             visit(entry);
                                                             return true;
                                                         });
}
}  // namespace

LISTAPC::LISTAPC(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LISTAPC"));
    setWindowTitle(QStringLiteral("Lista piano dei conti"));
    resize(core::Px(6000), core::Px(6600));
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TreeView1);
    connect(TreeView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { TreeView1NodeClick(item); });
    formLoad();
}

// Returns null and adds nothing when the key is already present, so the first entry wins, or when
// the parent is unknown. An empty parent key makes a top-level node.
QTreeWidgetItem* LISTAPC::addNode(const QString& parentKey, const QString& key, const QString& text) {
    if (nodes_.contains(key)) return nullptr;
    QTreeWidgetItem* item = nullptr;
    if (parentKey.isEmpty()) {
        item = new QTreeWidgetItem(TreeView1, QStringList{text});
    } else {
        QTreeWidgetItem* parent = nodes_.value(parentKey);
        if (!parent) return nullptr;
        item = new QTreeWidgetItem(QStringList{text});
        // Every parent but the root shows its children in alphabetical order.
        int row = parent->childCount();
        if (parentKey != kRoot) {
            row = 0;
            // Finds the first child that sorts after the new text: with "Affitti" and "Energia"
            // present, "Banca" passes the first, stops at the second and goes in at row 1. Equal
            // texts keep their order of arrival, and case is ignored.
            while (row < parent->childCount() &&
                   QString::localeAwareCompare(parent->child(row)->text(0).toLower(),
                                               text.toLower()) <= 0)
                ++row;
        }
        parent->insertChild(row, item);
    }
    nodes_.insert(key, item);
    return item;
}

void LISTAPC::formLoad() {
    core::TakeBackground(*this);
    addNode(QString(), kRoot, QStringLiteral("Piano dei conti"));
    addNode(kRoot, kRevenues, QStringLiteral("Ricavi"));
    addNode(kRoot, kCosts, QStringLiteral("Costi"));
    // Masters come before accounts, because addNode drops a child whose parent is not in the map
    // yet. Each walk starts only if the one before ended well, so status holds the first failure.
    int status = addMasters(QStringLiteral("c"), kCosts);
    if (status == isam::kOk) status = addMasters(QStringLiteral("r"), kRevenues);
    if (status == isam::kOk) status = addAccounts();
    if (core::store::ReportIfFailed(status, core::kArchiveChart, kChartReadPosition)) {
        TreeView1->clear();
        // Clearing the tree deletes its items, so the map must be emptied too or it would keep
        // dangling pointers.
        nodes_.clear();
        return;
    }
    TreeView1->collapseAll();
}

int LISTAPC::addMasters(const QString& nature, const QString& parentKey) {
    // Every master is visited in each of the two calls, but only those of the given nature are
    // added. A master of neither nature gets no node, and so its accounts get none either.
    return WalkType(chart::kMaster, [&](const core::ChartEntryRecord& entry) {
        if (entry.nature == nature)
            addNode(parentKey, QStringLiteral("x") + entry.masterNumber, entry.description);
    });
}

int LISTAPC::addAccounts() {
    return WalkType(chart::kAccount, [&](const core::ChartEntryRecord& entry) {
        // The master number forms the parent's key exactly as addMasters built it; the account's
        // own key comes from its full code, so both prefixes must stay the same.
        addNode(QStringLiteral("x") + entry.masterNumber, QStringLiteral("x") + entry.fullCode,
                entry.description);
    });
}

void LISTAPC::TreeView1NodeClick(QTreeWidgetItem* node) {
    if (!node) return;
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(node->text(0));
    }
}

}  // namespace accounts
