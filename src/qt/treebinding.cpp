// The tree view's widget. Node changes arrive one by one, so opening a side
// of a large tree touches only that side's items; a batch of changes comes as
// one Reset and the widget is filled again.
#include <QHash>
#include <QPointer>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <memory>

#include "qt/binder.h"

namespace vxqt {

namespace {

// Keeps a QTreeWidget in step with a vx::TreeView. Each item holds its node's pointer in column
// 0's user data, and items_ maps each node back to its item, so a change finds its item without a
// search.
class TreeItems {
 public:
  TreeItems(QTreeWidget* widget, vx::TreeView& tree) : widget_(widget), tree_(tree) {}

  void Apply(vx::TreeChange change, vx::TreeNode* node) {
    // Blocking the widget's signals keeps the item and selection changes made here from calling
    // back into the tree as if the user had made them.
    QSignalBlocker block(widget_);
    switch (change) {
      case vx::TreeChange::Reset: Reset(); break;
      case vx::TreeChange::Children:
        // A Children change with no node rebuilds the whole widget. A Children change for a node
        // that has no item only syncs the selection.
        if (!node) {
          Reset();
          break;
        }
        if (QTreeWidgetItem* item = items_.value(node)) {
          // The old descendants leave items_ before they are deleted, so the map never points at a
          // freed item. AddChildren then enters the new ones.
          Forget(item);
          qDeleteAll(item->takeChildren());
          AddChildren(item, *node);
          item->setExpanded(node->Expanded());
        }
        SyncSelection();
        break;
      case vx::TreeChange::Text:
        if (QTreeWidgetItem* item = items_.value(node)) item->setText(0, QString::fromStdString(node->Text()));
        break;
      case vx::TreeChange::Expanded:
        if (QTreeWidgetItem* item = items_.value(node)) item->setExpanded(node->Expanded());
        break;
      case vx::TreeChange::Selection: SyncSelection(); break;
    }
  }

  // A null item gives a null node, so the handlers below skip it rather than pass null on.
  vx::TreeNode* NodeOf(QTreeWidgetItem* item) const {
    return item ? static_cast<vx::TreeNode*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
  }

  void Reset() {
    // clear() deletes every item, so the map must be emptied with it.
    widget_->clear();
    items_.clear();
    QList<QTreeWidgetItem*> top;
    // Make builds each whole subtree, so one addTopLevelItems call puts every item in the widget
    // before any expanding starts.
    for (int i = 0; i < tree_.Count(); ++i) top << Make(*tree_.Item(i));
    widget_->addTopLevelItems(top);
    for (int i = 0; i < tree_.Count(); ++i) ExpandAsNodes(top[i], *tree_.Item(i));
    SyncSelection();
  }

 private:
  QTreeWidgetItem* Make(vx::TreeNode& node) {
    auto* item = new QTreeWidgetItem(QStringList(QString::fromStdString(node.Text())));
    item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(&node)));
    items_.insert(&node, item);
    AddChildren(item, node);
    return item;
  }

  void AddChildren(QTreeWidgetItem* item, vx::TreeNode& node) {
    QList<QTreeWidgetItem*> children;
    for (int i = 0; i < node.Count(); ++i) children << Make(*node.Child(i));
    item->addChildren(children);
  }

  // Expanding needs the item in the widget, so it follows the filling.
  void ExpandAsNodes(QTreeWidgetItem* item, vx::TreeNode& node) {
    if (!node.Expanded()) return;
    item->setExpanded(true);
    for (int i = 0; i < node.Count(); ++i) ExpandAsNodes(item->child(i), *node.Child(i));
  }

  // Only the item's descendants are removed from items_. The item itself stays mapped because it
  // is reused.
  void Forget(QTreeWidgetItem* item) {
    for (int i = 0; i < item->childCount(); ++i) {
      items_.remove(NodeOf(item->child(i)));
      Forget(item->child(i));
    }
  }

  void SyncSelection() {
    // When the tree selects nothing, or its node has no item, the widget's selection is cleared.
    QTreeWidgetItem* item = tree_.Selected() ? items_.value(tree_.Selected()) : nullptr;
    if (item) {
      widget_->setCurrentItem(item);
      widget_->scrollToItem(item);
    } else {
      widget_->setCurrentItem(nullptr);
      widget_->clearSelection();
    }
  }

  QTreeWidget* widget_;
  vx::TreeView& tree_;
  QHash<const vx::TreeNode*, QTreeWidgetItem*> items_;
};

}  // namespace

QWidget* Binder::BuildTree(vx::TreeView& tree, QWidget* parent) {
  auto* w = new QTreeWidget(parent);
  w->setHeaderHidden(true);
  w->setColumnCount(1);
  w->setUniformRowHeights(true);
  // A shared_ptr lets the handlers and TreeMirror share one TreeItems, which lasts as long as the
  // last of them.
  auto items = std::make_shared<TreeItems>(w, tree);
  items->Reset();
  QObject::connect(w, &QTreeWidget::itemExpanded, w, [this, items](QTreeWidgetItem* item) {
    vx::TreeNode* node = items->NodeOf(item);
    if (node) Call([node] { node->Expand(); });
    // A node that would not open closes its item again.
    if (node && !node->Expanded()) {
      // Without the blocker, closing the item would emit itemCollapsed and call Collapse on the
      // node.
      QSignalBlocker block(item->treeWidget());
      item->setExpanded(false);
    }
  });
  QObject::connect(w, &QTreeWidget::itemCollapsed, w, [this, items](QTreeWidgetItem* item) {
    if (vx::TreeNode* node = items->NodeOf(item)) Call([node] { node->Collapse(); });
  });
  QObject::connect(w, &QTreeWidget::currentItemChanged, w, [this, items, &tree](QTreeWidgetItem* item) {
    if (vx::TreeNode* node = items->NodeOf(item)) Call([&tree, node] { tree.SetSelected(node); });
  });
  QObject::connect(w, &QTreeWidget::itemClicked, w, [this, &tree] { Call([&tree] { tree.Click(); }); });
  // The guard makes the mirror a no-op once the widget is gone, even while the tree still holds
  // the callback.
  QPointer<QTreeWidget> guard(w);
  tree.TreeMirror = [guard, items](vx::TreeChange change, vx::TreeNode* node) {
    if (guard) items->Apply(change, node);
  };
  // When the widget is destroyed, the tree's callback is dropped as well.
  QObject::connect(w, &QObject::destroyed, [&tree] { tree.TreeMirror = nullptr; });
  Track(tree, w, {});
  return w;
}

}  // namespace vxqt
