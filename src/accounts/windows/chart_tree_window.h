// LISTAPC "Lista piano dei conti": the chart as a tree (revenues and costs, their masters,
// each master's accounts). Clicking a node copies its text to the clipboard. A chart that could
// not be read whole is told (status check 5, 1, 24023) and the tree shows none of it.
#pragma once

#include <QHash>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

namespace accounts {

class LISTAPC : public QWidget {
    Q_OBJECT
public:
    explicit LISTAPC(QWidget* parent = nullptr);

    QTreeWidget* TreeView1;

    // The node added under `key`; nullptr when there is none.
    QTreeWidgetItem* node(const QString& key) const { return nodes_.value(key); }

    void TreeView1NodeClick(QTreeWidgetItem* node);

private:
    void formLoad();
    // Adds a node; nothing when the key is taken or the parent is missing.
    QTreeWidgetItem* addNode(const QString& parentKey, const QString& key, const QString& text);
    // Each answers the status of its walk of the chart (kOk when read to its end).
    int addMasters(const QString& nature, const QString& parentKey);
    int addAccounts();

    QHash<QString, QTreeWidgetItem*> nodes_;
};

}  // namespace accounts
