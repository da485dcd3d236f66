// The binder's lists: rows in columns and a list of ticks.
#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QListWidget>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qt/binder.h"
#include "qt/bindertools.h"

namespace vxqt {

namespace binding {

QStringList ToList(const std::vector<std::string>& items) {
  QStringList list;
  for (const std::string& s : items) list << Q(s);
  return list;
}

}  // namespace binding

using namespace binding;

namespace {

// A list that says so when it has no rows. Its columns fit their texts as
// the tree view measures them, but each cell is measured once until its text
// changes: a list of a thousand rows with one row changed is not laid out
// anew, text by text, after every typed length.
class RowList : public QTreeWidget {
 public:
  RowList(QWidget* parent, const vx::ListView& list) : QTreeWidget(parent), list_(list) {
    QAbstractItemModel* m = model();
    const auto forget = [this] { widths_.clear(); };
    watch_ << connect(m, &QAbstractItemModel::modelReset, this, forget);
    watch_ << connect(m, &QAbstractItemModel::layoutChanged, this, forget);
    watch_ << connect(m, &QAbstractItemModel::rowsMoved, this, forget);
    watch_ << connect(m, &QAbstractItemModel::columnsInserted, this, forget);
    watch_ << connect(m, &QAbstractItemModel::columnsRemoved, this, forget);
    watch_ << connect(m, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& under, int first, int last) {
      if (under.isValid()) return;
      for (auto& column : widths_)
        if (static_cast<int>(column.size()) >= first)
          column.insert(column.begin() + first, static_cast<std::size_t>(last - first + 1), kUnmeasured);
    });
    watch_ << connect(m, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex& under, int first, int last) {
      if (under.isValid()) return;
      for (auto& column : widths_)
        if (static_cast<int>(column.size()) > last) column.erase(column.begin() + first, column.begin() + last + 1);
    });
    watch_ << connect(m, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
      if (from.parent().isValid()) return;
      for (int c = from.column(); c <= to.column() && c < static_cast<int>(widths_.size()); ++c)
        for (int r = from.row(); r <= to.row() && r < static_cast<int>(widths_[c].size()); ++r) widths_[c][r] = kUnmeasured;
    });
  }

  // The model outlives the view's own members: it is a child, deleted last.
  ~RowList() override {
    for (const auto& connection : std::as_const(watch_)) disconnect(connection);
  }

  // The rows measured are those the tree view itself would take: the shown
  // ones and their neighbours up to the header's precision.
  int sizeHintForColumn(int column) const override {
    if (wordWrap() || column < 0 || column >= columnCount()) return QTreeWidget::sizeHintForColumn(column);
    const int rows = topLevelItemCount();
    if (rows == 0) return -1;
    ensurePolished();
    if (static_cast<int>(widths_.size()) < columnCount()) widths_.resize(static_cast<std::size_t>(columnCount()));
    std::vector<int>& cached = widths_[static_cast<std::size_t>(column)];
    if (static_cast<int>(cached.size()) != rows) cached.assign(static_cast<std::size_t>(rows), kUnmeasured);
    const auto [first, last] = MeasuredRows(rows);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int width = 0;
    for (int r = first; r <= last; ++r) {
      int& cell = cached[static_cast<std::size_t>(r)];
      if (cell == kUnmeasured) {
        const QModelIndex index = model()->index(r, column);
        cell = itemDelegateForIndex(index)->sizeHint(option, index).width();
      }
      width = std::max(width, cell);
    }
    return width;
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QTreeWidget::paintEvent(event);
    if (topLevelItemCount() > 0 || list_.EmptyText.empty()) return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(viewport()->rect(), Qt::AlignCenter, Q(list_.EmptyText));
  }

  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) widths_.clear();
    QTreeWidget::changeEvent(event);
  }

 private:
  static constexpr int kUnmeasured = -1;

  std::pair<int, int> MeasuredRows(int rows) const {
    const int precision = header()->resizeContentsPrecision();
    if (precision <= 0 || rows <= precision) return {0, rows - 1};
    const QModelIndex top = indexAt(QPoint(0, 0));
    const QModelIndex bottom = indexAt(QPoint(0, viewport()->height() - 1));
    if (!top.isValid() || !bottom.isValid() || bottom.row() == rows - 1) return {rows - precision, rows - 1};
    // The shown rows widened about evenly up and down, the rest where there
    // is room.
    int first = top.row();
    int last = bottom.row();
    int spare = std::max(0, precision - (last - first + 1));
    const int up = std::min(first, spare / 2);
    first -= up;
    spare -= up;
    const int down = std::min(rows - 1 - last, spare);
    last += down;
    first = std::max(0, first - (spare - down));
    return {first, last};
  }

  const vx::ListView& list_;
  mutable std::vector<std::vector<int>> widths_;
  QList<QMetaObject::Connection> watch_;
};

// Rows of a list as tall as their text wrapped to the column's width: the
// tree view by itself measures a row on one line.
class WrappingRows : public QStyledItemDelegate {
 public:
  explicit WrappingRows(QTreeView* view) : QStyledItemDelegate(view), view_(view) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem wrapped(option);
    wrapped.rect = QRect(0, 0, std::max(1, view_->columnWidth(index.column())), 1);
    wrapped.features |= QStyleOptionViewItem::WrapText;
    return QStyledItemDelegate::sizeHint(wrapped, index);
  }

 private:
  QTreeView* view_;
};

// Brings a list's items from the rows `shown` to `rows`. Only the rows that
// differ are touched, so a typed length re-measures one row, not the list;
// a list mostly emptied is filled anew.
void ShowRows(QTreeWidget* w, const std::vector<std::vector<std::string>>& shown,
              const std::vector<std::vector<std::string>>& rows) {
  const auto make = [](const std::vector<std::string>& row) {
    auto* item = new QTreeWidgetItem(ToList(row));
    // A text cut short at the panel's edge can still be read whole.
    for (int c = 0; c < item->columnCount(); ++c) item->setToolTip(c, PlainToolTip(item->text(c)));
    return item;
  };
  std::size_t kept = std::min(shown.size(), rows.size());
  if (static_cast<int>(shown.size()) != w->topLevelItemCount() || kept < shown.size() / 2) kept = 0;
  if (kept == 0) w->clear();
  while (static_cast<std::size_t>(w->topLevelItemCount()) > kept) delete w->takeTopLevelItem(w->topLevelItemCount() - 1);
  for (std::size_t r = 0; r < kept; ++r) {
    if (shown[r] == rows[r]) continue;
    const int at = static_cast<int>(r);
    if (shown[r].size() != rows[r].size()) {
      delete w->takeTopLevelItem(at);
      w->insertTopLevelItem(at, make(rows[r]));
      continue;
    }
    QTreeWidgetItem* item = w->topLevelItem(at);
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      if (shown[r][c] == rows[r][c]) continue;
      const QString text = Q(rows[r][c]);
      item->setText(static_cast<int>(c), text);
      item->setToolTip(static_cast<int>(c), PlainToolTip(text));
    }
  }
  QList<QTreeWidgetItem*> added;
  for (std::size_t r = kept; r < rows.size(); ++r) added << make(rows[r]);
  w->addTopLevelItems(added);
}

}  // namespace

QWidget* Binder::BuildListView(vx::Control& control, QWidget* parent) {
  auto& list = static_cast<vx::ListView&>(control);
  auto* w = new RowList(parent, list);
  w->setRootIsDecorated(false);
  w->setAlternatingRowColors(true);
  w->header()->setStretchLastSection(true);
  // A list of one column, as wide as its panel, wraps a long row rather
  // than cut it.
  if (list.Columns().size() == 1) {
    w->setWordWrap(true);
    w->setTextElideMode(Qt::ElideNone);
    w->setItemDelegate(new WrappingRows(w));
    // A narrower or wider column wraps the rows anew.
    QObject::connect(w->header(), &QHeaderView::sectionResized, w, [w] { w->doItemsLayout(); });
  }
  if (list.MinRows > 0) {
    // Rows of one line as the style draws them: no more room than the
    // rows asked for, which a short window needs for the rest.
    QStyleOptionViewItem item;
    item.initFrom(w);
    item.features = QStyleOptionViewItem::HasDisplay;
    item.text = "Ay";
    const int row = std::max(w->fontMetrics().height(),
                             w->style()->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), w).height());
    w->setMinimumHeight(w->header()->sizeHint().height() + list.MinRows * row + 2 * w->frameWidth());
  }
  QObject::connect(w, &QTreeWidget::itemSelectionChanged, w, [this, w, &list] {
    QTreeWidgetItem* item = w->currentItem();
    int index = item ? w->indexOfTopLevelItem(item) : -1;
    Call([&] { list.SetItemIndex(index); });
  });
  QObject::connect(w, &QTreeWidget::itemDoubleClicked, w, [this, w, &list](QTreeWidgetItem* item) {
    const int index = item ? w->indexOfTopLevelItem(item) : -1;
    Call([&] {
      list.SetItemIndex(index);
      list.DblClick();
    });
  });
  // What the widget shows: a new current row alone, as after every typed
  // length, must not refill and measure hundreds of rows again.
  auto shown = std::make_shared<std::pair<std::vector<std::string>, std::vector<std::vector<std::string>>>>();
  Track(control, w, [w, &list, shown] {
    if (shown->first == list.Columns() && shown->second == list.Rows() && w->topLevelItemCount() > 0) {
      if (list.ItemIndex() >= 0) {
        w->setCurrentItem(w->topLevelItem(list.ItemIndex()));
      } else {
        w->setCurrentItem(nullptr);
        w->clearSelection();
      }
      return;
    }
    const bool sameColumns = shown->first == list.Columns();
    if (!sameColumns) w->setHeaderLabels(ToList(list.Columns()));
    ShowRows(w, sameColumns ? shown->second : std::vector<std::vector<std::string>>{}, list.Rows());
    *shown = {list.Columns(), list.Rows()};
    // Rows set anew carry no selection.
    w->setCurrentItem(nullptr);
    w->clearSelection();
    // Narrow side panels show every column without scrolling sideways.
    if (w->columnCount() > 1) w->header()->resizeSections(QHeaderView::ResizeToContents);
    if (list.ItemIndex() >= 0) w->setCurrentItem(w->topLevelItem(list.ItemIndex()));
  });
  return w;
}

QWidget* Binder::BuildCheckListBox(vx::Control& control, QWidget* parent) {
  auto& list = static_cast<vx::CheckListBox&>(control);
  auto* w = new QListWidget(parent);
  QObject::connect(w, &QListWidget::itemChanged, w, [this, w, &list](QListWidgetItem* item) {
    const int index = w->row(item);
    const bool on = item->checkState() == Qt::Checked;
    Call([&] { list.SetChecked(index, on); });
  });
  Track(control, w, [w, &list] {
    QSignalBlocker block(w);
    if (w->count() != static_cast<int>(list.Items().size())) {
      w->clear();
      for (std::size_t i = 0; i < list.Items().size(); ++i) {
        auto* item = new QListWidgetItem(w);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
      }
    }
    for (int i = 0; i < w->count(); ++i) {
      w->item(i)->setText(Q(list.Items()[static_cast<std::size_t>(i)]));
      w->item(i)->setCheckState(list.Checked(i) ? Qt::Checked : Qt::Unchecked);
    }
  });
  return w;
}

}  // namespace vxqt
