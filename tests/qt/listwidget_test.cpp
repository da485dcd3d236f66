// The list view's widget: brought from one set of rows to the next, it
// changes only the rows that differ. Whatever it went through, it must show
// what a list filled at once with the same rows shows: the texts, their tips,
// the columns' widths and the selection.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/scriptedservices.h"
#include "qt/binder.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

const std::vector<std::string> kColumns = {"№", "Линия", "Длина", "Построено"};

Rows Room(int count) {
  Rows rows;
  for (int i = 0; i < count; ++i)
    rows.push_back({std::to_string(i + 1), "A" + std::to_string(i + 1), std::to_string(100 + i) + ".5", ""});
  return rows;
}

// What a user sees of a list.
struct Shown {
  QStringList header;
  std::vector<QStringList> texts;
  std::vector<QStringList> tips;
  std::vector<int> widths;  // all but the last column, which fills the rest
  int current = -1;
  bool selected = false;
};

Shown Of(QTreeWidget& w) {
  Shown s;
  for (int c = 0; c < w.columnCount(); ++c) s.header << w.headerItem()->text(c);
  for (int r = 0; r < w.topLevelItemCount(); ++r) {
    QTreeWidgetItem* item = w.topLevelItem(r);
    QStringList texts, tips;
    for (int c = 0; c < item->columnCount(); ++c) {
      texts << item->text(c);
      tips << item->toolTip(c);
    }
    s.texts.push_back(texts);
    s.tips.push_back(tips);
  }
  for (int c = 0; c + 1 < w.columnCount(); ++c) s.widths.push_back(w.header()->sectionSize(c));
  s.current = w.currentItem() ? w.indexOfTopLevelItem(w.currentItem()) : -1;
  s.selected = !w.selectedItems().isEmpty();
  return s;
}

// The same rows given to a list that never showed others.
Shown FilledAtOnce(const std::vector<std::string>& columns, const Rows& rows, int index) {
  vx::ScriptedServices services;
  vxqt::Binder binder(services);
  vx::ListView list("cxLVFresh", columns);
  list.SetRows(rows);
  list.SetItemIndex(index);
  std::unique_ptr<QWidget> widget(binder.Build(list));
  widget->resize(400, 300);
  return Of(*qobject_cast<QTreeWidget*>(widget.get()));
}

// The tree view's own measure of the same rows, as the list had it before
// it kept its cells' widths.
std::vector<int> MeasuredByTheTreeView(const std::vector<std::string>& columns, const Rows& rows) {
  QTreeWidget w;
  w.setRootIsDecorated(false);
  QStringList header;
  for (const auto& c : columns) header << QString::fromStdString(c);
  w.setHeaderLabels(header);
  for (const auto& row : rows) {
    QStringList texts;
    for (const auto& text : row) texts << QString::fromStdString(text);
    w.addTopLevelItem(new QTreeWidgetItem(texts));
  }
  w.resize(400, 300);
  w.header()->resizeSections(QHeaderView::ResizeToContents);
  std::vector<int> widths;
  for (int c = 0; c + 1 < w.columnCount(); ++c) widths.push_back(w.header()->sectionSize(c));
  return widths;
}

void ExpectSame(const Shown& a, const Shown& b, const std::string& step) {
  EXPECT_EQ(a.header, b.header) << step;
  EXPECT_EQ(a.texts, b.texts) << step;
  EXPECT_EQ(a.tips, b.tips) << step;
  EXPECT_EQ(a.widths, b.widths) << step;
  EXPECT_EQ(a.current, b.current) << step;
  EXPECT_EQ(a.selected, b.selected) << step;
}

TEST(ListWidget, RowsChangedOneByOneShowAsAListFilledAtOnce) {
  struct Step {
    const char* what;
    std::function<void(Rows&)> change;
    int select;  // the row selected after the new rows, -1 for none
  };
  const std::vector<Step> steps = {
      {"a length typed, the row selected", [](Rows& r) { r[5][2] = "12345.67"; }, 5},
      {"the built length beside it", [](Rows& r) { r[5][3] = "12345.6"; }, 6},
      {"a line added", [](Rows& r) { r.push_back({"301", "A1B7", "777.77", ""}); }, -1},
      {"the widest name made short again", [](Rows& r) { r[5][2] = "1"; }, -1},
      {"the widest row removed", [](Rows& r) { r.erase(r.begin() + 5); }, 3},
      {"the last line removed", [](Rows& r) { r.pop_back(); }, -1},
      {"a row of fewer columns", [](Rows& r) { r[2] = {"3", "C"}; }, 2},
      {"most rows gone", [](Rows& r) { r.resize(20); }, -1},
      {"a larger room typed", [](Rows& r) { r = Room(600); }, 599},
      {"every length changed", [](Rows& r) { for (auto& row : r) row[2] += "1"; }, -1},
      {"nothing left", [](Rows& r) { r.clear(); }, -1},
      {"one empty row to type into", [](Rows& r) { r = {{"", "", "", ""}}; }, -1},
  };
  vx::ScriptedServices services;
  vxqt::Binder binder(services);
  vx::ListView list("cxLVLines", kColumns);
  std::unique_ptr<QWidget> widget(binder.Build(list));
  widget->resize(400, 300);
  auto* w = qobject_cast<QTreeWidget*>(widget.get());
  ASSERT_NE(w, nullptr);

  Rows rows = Room(300);
  list.SetRows(rows);
  ExpectSame(Of(*w), FilledAtOnce(kColumns, rows, -1), "the first rows");
  EXPECT_EQ(Of(*w).widths, MeasuredByTheTreeView(kColumns, rows));
  for (const Step& step : steps) {
    step.change(rows);
    list.SetRows(rows);
    list.SetItemIndex(step.select);
    ExpectSame(Of(*w), FilledAtOnce(kColumns, rows, step.select), step.what);
    if (!rows.empty()) {
      EXPECT_EQ(Of(*w).widths, MeasuredByTheTreeView(kColumns, rows)) << step.what;
    }
  }

  // New columns: the header changes with the rows.
  rows = {{"A", "0", "0", ""}, {"B", "300", "0", ""}};
  list.SetColumn(0, "Номер");
  list.SetRows(rows);
  std::vector<std::string> renamed = kColumns;
  renamed[0] = "Номер";
  ExpectSame(Of(*w), FilledAtOnce(renamed, rows, -1), "a column renamed");
}

}  // namespace
