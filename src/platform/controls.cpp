/*
 * Implements the control objects. Most setters store the new value and return early when nothing
 * changed. They then report through Control::Changed to the front end's Mirror, and many call
 * their own handler after that. A tree view keeps its nodes under a hidden root and sends node
 * changes through TreeView::Notify to TreeMirror; everything inside BeginUpdate and EndUpdate
 * folds into one Reset. Free functions parse typed dates, split memo text into lines and back, and
 * filter typed keys for numbers and corner names.
 */
#include "platform/controls.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace vx {

Control::Control(std::string name, ControlKind kind, std::string caption)
    : name_(std::move(name)), kind_(kind), caption_(std::move(caption)) {}

Control::~Control() = default;

// The early return means Mirror hears only real changes; setting the same caption again sends
// nothing.
void Control::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Changed();
}

void Control::SetHint(std::string hint) {
  if (hint == hint_) return;
  hint_ = std::move(hint);
  Changed();
}

// Unlike the other setters it always notifies and leaves enabled_ alone; Usable combines the two
// flags.
void Control::SetNotBuilt(std::string hint) {
  notBuilt_ = true;
  hint_ = std::move(hint);
  Changed();
}

void Control::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Changed();
}

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Changed();
}

// Focus carries no state; it only asks the front end, through Mirror, to move the keyboard focus.
void Control::SetFocus() { Changed(ControlChange::Focus); }

// Each child gets this as its parent and is appended after the existing children; only pointers
// are kept.
Control* Control::Add(std::initializer_list<Control*> children) {
  for (Control* child : children) {
    child->parent_ = this;
    children_.push_back(child);
  }
  return this;
}

// Without a Mirror the new state is just stored, and the front end reads it when it attaches.
void Control::Changed(ControlChange change) {
  if (Mirror) Mirror(*this, change);
}

namespace {
// An empty caption gives a frameless panel, and any other caption gives a group box.
ControlKind PanelKind(const std::string& caption) { return caption.empty() ? ControlKind::Panel : ControlKind::GroupBox; }
}  // namespace

// The kind is taken before the caption is moved away.
Panel::Panel(std::string name, std::string caption, LayoutKind layout)
    : Control(std::move(name), PanelKind(caption), caption) {
  Layout = layout;
}

Label::Label(std::string name, std::string caption) : Control(std::move(name), ControlKind::Label, std::move(caption)) {}

void Label::SetFontColor(Color color) {
  if (color == fontColor_) return;
  fontColor_ = color;
  Changed();
}

// A disabled label ignores the click; unlike Button::Click, this does not check NotBuilt.
void Label::Click() {
  if (Enabled() && OnClick) OnClick();
}

// --- typing

void TypingEvents::Enter() {
  if (OnEnter) OnEnter();
}

void TypingEvents::Exit() {
  if (OnExit) OnExit();
}

void TypingEvents::KeyUp(int key) {
  if (OnKeyUp) OnKeyUp(key);
}

// The handler may replace the key or empty it; with no handler, any non-empty key goes on.
bool TypingEvents::FilterKey(std::string& key) {
  if (OnKeyPress) OnKeyPress(key);
  return !key.empty();
}

// --- Edit

Edit::Edit(std::string name, std::string caption, std::string text)
    : Control(std::move(name), ControlKind::Edit, std::move(caption)), text_(std::move(text)) {}

// Changed runs before OnChange, so the front end already shows the new text when the handler runs.
void Edit::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Changed();
  if (OnChange) OnChange();
}

// Example: "5.3.24" becomes "05.03.2024" through SetText, which calls OnChange only if the text
// differs; "31.4.2024" keeps the old text and goes to OnRefused.
bool Edit::TakeDate(const std::string& typed) {
  std::string day = DayText(typed);
  if (day.empty()) {
    if (OnRefused) OnRefused(typed);
    return false;
  }
  SetText(std::move(day));
  return true;
}

namespace {

// Digits only, `least` to `most` of them.
bool ReadDigits(std::string_view part, std::size_t least, std::size_t most, int& value) {
  // The length is checked first, so "" and "123" fail for a one-to-two-digit part before any digit
  // is read.
  if (part.size() < least || part.size() > most) return false;
  value = 0;
  for (char c : part) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

}  // namespace

std::string DayText(std::string_view typed) {
  const std::size_t first = typed.find('.');
  // Both dots are required: without a first dot the search for the second is skipped, npos carries
  // through, and the text is refused.
  const std::size_t second = first == std::string_view::npos ? first : typed.find('.', first + 1);
  if (second == std::string_view::npos) return {};
  int day = 0, month = 0, year = 0;
  if (!ReadDigits(typed.substr(0, first), 1, 2, day) ||
      !ReadDigits(typed.substr(first + 1, second - first - 1), 1, 2, month) ||
      !ReadDigits(typed.substr(second + 1), 2, 4, year))
    return {};
  // A two-digit year is how people write this century's; three digits are
  // a slip, not a year.
  const std::size_t yearDigits = typed.size() - second - 1;
  // ReadDigits has already held the year part to 2 to 4 characters; example: "24" becomes 2024.
  if (yearDigits == 3) return {};
  if (yearDigits == 2) year += 2000;
  // A year written "0000" reads as 0 and is refused here, as are month 0, month 13 and day 0.
  if (year < 1 || month < 1 || month > 12 || day < 1) return {};
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian rule: 2024 and 2000 are leap years and 1900 is not, so "29.2.1900" fails on the next
  // line while "29.2.2000" passes.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (day > kDays[month - 1] + (month == 2 && leap ? 1 : 0)) return {};
  // Pads with leading zeros up to the width; a longer number keeps all its digits. Example: (5, 2)
  // gives "05".
  const auto digits = [](int value, int width) {
    std::string text = std::to_string(value);
    return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(text.size()))), '0') + text;
  };
  return digits(day, 2) + "." + digits(month, 2) + "." + digits(year, 4);
}

void Edit::SetReadOnly(bool readOnly) {
  if (readOnly == readOnly_) return;
  readOnly_ = readOnly;
  Changed();
}


// --- Memo

std::vector<std::string> MemoLines(std::string_view text) {
  // Splits at each '\n'. A final '\n' leaves start equal to the size, so no empty last line is
  // added. Examples: "a\nb\n" gives {"a", "b"}, "" gives no line, and "\n" gives one empty line.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string MemoText(const std::vector<std::string>& lines) {
  std::string text;
  // Example: {"a", ""} gives "a\n" here and "a\n\n" after the step below, which MemoLines reads
  // back as {"a", ""}.
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? "\n" : "") + lines[i];
  // A last empty line shows as a line break after the one before it.
  if (!lines.empty() && lines.back().empty()) text += "\n";
  return text;
}

Memo::Memo(std::string name, std::vector<std::string> lines)
    : Control(std::move(name), ControlKind::Memo), lines_(std::move(lines)) {}

void Memo::SetLines(std::vector<std::string> lines) {
  // Equal lines send no mirror and no OnChange.
  if (lines == lines_) return;
  lines_ = std::move(lines);
  Changed();
  if (OnChange) OnChange();
}

// --- ComboBox

ComboBox::ComboBox(std::string name, std::string caption, std::vector<std::string> items)
    : Control(std::move(name), ControlKind::ComboBox, std::move(caption)), items_(std::move(items)) {}

namespace {
// When items repeat, the first equal item wins.
int IndexOfItem(const std::vector<std::string>& items, const std::string& text) {
  auto it = std::find(items.begin(), items.end(), text);
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}
}  // namespace

void ComboBox::SetItems(std::vector<std::string> items) {
  // The text stays and the index follows it; OnChange is not called.
  items_ = std::move(items);
  itemIndex_ = IndexOfItem(items_, text_);
  Changed();
}

void ComboBox::SetItemIndex(int index) {
  // Any index out of range, negative or past the end, becomes -1, which empties the text.
  if (index < 0 || index >= static_cast<int>(items_.size())) index = -1;
  std::string text = index < 0 ? std::string() : items_[static_cast<std::size_t>(index)];
  // Returns only when both the index and the text already match, so a typed text that differs from
  // the item at the same index is replaced by the item.
  if (index == itemIndex_ && text == text_) return;
  itemIndex_ = index;
  text_ = std::move(text);
  Changed();
  if (OnChange) OnChange();
}

void ComboBox::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  // Example: with items {"A", "B"}, text "B" gives index 1 and text "C" gives -1.
  itemIndex_ = IndexOfItem(items_, text_);
  Changed();
  if (OnChange) OnChange();
}


// --- CheckBox, RadioGroup

CheckBox::CheckBox(std::string name, std::string caption, bool checked)
    : Control(std::move(name), ControlKind::CheckBox, std::move(caption)), checked_(checked) {}

void CheckBox::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  Changed();
  // OnClick also fires for changes made from code, so a handler cannot tell SetChecked from a
  // user's click.
  if (OnClick) OnClick();
}

// A radio button always asks for true, so a ticked one stays ticked and SetChecked returns early.
void CheckBox::Click() { SetChecked(Radio || !checked_); }

RadioGroup::RadioGroup(std::string name, std::string caption, std::vector<std::string> items, int itemIndex)
    : Control(std::move(name), ControlKind::RadioGroup, std::move(caption)), items_(std::move(items)), itemIndex_(itemIndex) {}

void RadioGroup::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  Changed();
}

void RadioGroup::SetItemIndex(int index) {
  // -1 (no item) is accepted; any other index out of range, and the current index, are ignored
  // without OnClick.
  if (index < -1 || index >= static_cast<int>(items_.size()) || index == itemIndex_) return;
  itemIndex_ = index;
  Changed();
  if (OnClick) OnClick();
}

CheckListBox::CheckListBox(std::string name, std::string caption)
    : Control(std::move(name), ControlKind::CheckListBox, std::move(caption)) {}

void CheckListBox::SetItems(std::vector<std::string> items) {
  std::vector<bool> checks(items.size(), false);
  // A new item is checked when any old item with the same text was checked; for repeated texts,
  // one checked copy checks them all.
  for (std::size_t i = 0; i < items.size(); ++i)
    for (std::size_t j = 0; j < items_.size(); ++j)
      if (items_[j] == items[i] && checks_[j]) checks[i] = true;
  // The same list with the same checks sends nothing.
  if (items == items_ && checks == checks_) return;
  items_ = std::move(items);
  checks_ = std::move(checks);
  Changed();
}

bool CheckListBox::Checked(int index) const {
  return index >= 0 && index < static_cast<int>(checks_.size()) && checks_[static_cast<std::size_t>(index)];
}

void CheckListBox::SetChecked(int index, bool checked) {
  // An index out of range, or a check already in the asked state, is ignored.
  if (index < 0 || index >= static_cast<int>(checks_.size()) || Checked(index) == checked) return;
  checks_[static_cast<std::size_t>(index)] = checked;
  Changed();
  if (OnChange) OnChange();
}

std::vector<std::string> CheckListBox::CheckedItems() const {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (checks_[i]) out.push_back(items_[i]);
  return out;
}

// --- Button, Separator

Button::Button(std::string name, std::string caption, ButtonStyle style)
    : Control(std::move(name), ControlKind::Button, std::move(caption)), style_(style) {}

void Button::SetDown(bool down) {
  if (down == down_) return;
  down_ = down;
  Changed();
}

void Button::Click() {
  // Usable also refuses a button marked not built, whatever Enabled says.
  if (!Usable()) return;
  // SetDown runs first, so OnClick sees the toggled Down state.
  if (style_ == ButtonStyle::Check) SetDown(!down_);
  if (OnClick) OnClick();
}

Separator::Separator(std::string name, std::string caption)
    : Control(std::move(name), ControlKind::Separator, std::move(caption)) {}

// --- ProgressBar

ProgressBar::ProgressBar(std::string name) : Control(std::move(name), ControlKind::ProgressBar) {}

void ProgressBar::SetMax(int max) {
  if (max == max_) return;
  // A max below min_ is raised to min_, and the position is pulled into the new range; example:
  // position 80 with SetMax(50) leaves max 50 and position 50.
  max_ = std::max(max, min_);
  position_ = std::min(position_, max_);
  // Mirrored, not painted: whoever reports the steps paces the repaints.
  Changed(ControlChange::State);
}

void ProgressBar::SetPosition(int position) {
  // The value is clamped before the equality test, so a position beyond the bounds that clamps to
  // the current one sends nothing.
  position = std::clamp(position, min_, max_);
  if (position == position_) return;
  position_ = position;
  Changed(ControlChange::State);
}

// --- Pages

TabSheet::TabSheet(std::string name, std::string caption)
    : Control(std::move(name), ControlKind::TabSheet, std::move(caption)) {}

void TabSheet::SetTabVisible(bool visible) {
  if (visible == tabVisible_) return;
  tabVisible_ = visible;
  Changed();
}

PageControl::PageControl(std::string name) : Control(std::move(name), ControlKind::PageControl) {}

void PageControl::AddPage(TabSheet* page) {
  pages_.push_back(page);
  // The page also becomes a child, so it sits both in pages_ and in the form tree.
  Add({page});
}

TabSheet* PageControl::Page(int index) const {
  // Unlike SetActivePageIndex, a bad index here throws std::out_of_range.
  if (index < 0 || index >= PageCount()) throw std::out_of_range("page index out of bounds");
  return pages_[static_cast<std::size_t>(index)];
}

void PageControl::SetActivePageIndex(int index) {
  // An index out of range, or the page already active, is ignored without OnChange.
  if (index < 0 || index >= PageCount() || index == active_) return;
  active_ = index;
  Changed();
  if (OnChange) OnChange();
}

// --- ListView, Image, StatusBar

ListView::ListView(std::string name, std::vector<std::string> columns)
    : Control(std::move(name), ControlKind::ListView), columns_(std::move(columns)) {}

void ListView::SetColumn(int index, std::string caption) {
  // An index past the columns is ignored silently.
  if (index < 0 || index >= static_cast<int>(columns_.size())) return;
  columns_[static_cast<std::size_t>(index)] = std::move(caption);
  Changed();
}

void ListView::SetRows(std::vector<std::vector<std::string>> rows) {
  rows_ = std::move(rows);
  // The selection is reset without calling OnSelectItem, even when a row was selected.
  itemIndex_ = -1;
  Changed();
}

void ListView::SetItemIndex(int index) {
  // As in RadioGroup, -1 clears the selection; any other index out of range is ignored.
  if (index < -1 || index >= static_cast<int>(rows_.size()) || index == itemIndex_) return;
  itemIndex_ = index;
  Changed();
  if (OnSelectItem) OnSelectItem();
}

// --- TreeView

TreeNode::TreeNode(TreeView* owner, TreeNode* parent, int index, std::string text, std::int64_t data)
    : Data(data), owner_(owner), parent_(parent), index_(index), text_(std::move(text)) {}

void TreeNode::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  // Notify either mirrors the change at once or, inside an update, only marks a pending Reset.
  owner_->Notify(TreeChange::Text, this);
}

TreeNode* TreeNode::Parent() const {
  // Top-level nodes hang under the tree's hidden root.
  return parent_ && parent_->parent_ ? parent_ : nullptr;
}

// Counts ancestors through Parent, which stops below the hidden root: a top-level node gives 0,
// and its child gives 1.
int TreeNode::Level() const {
  int level = 0;
  for (const TreeNode* p = Parent(); p; p = p->Parent()) ++level;
  return level;
}

TreeNode* TreeNode::Child(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

// Child returns nullptr past the last index, so the last sibling has no next one.
TreeNode* TreeNode::NextSibling() const { return parent_ ? parent_->Child(index_ + 1) : nullptr; }

// Pre-order walk: first child if any, else the nearest following sibling of this node or of an
// ancestor. The climb stops at the hidden root, whose parent_ is null, so nullptr follows the last
// node.
TreeNode* TreeNode::Next() const {
  if (HasChildren()) return Child(0);
  for (const TreeNode* n = this; n && n->parent_; n = n->parent_) {
    if (TreeNode* sibling = n->NextSibling()) return sibling;
  }
  return nullptr;
}

TreeNode* TreeNode::AddChild(std::string text, std::int64_t data) {
  // The constructor is private, so new is used instead of make_unique; the child's index is the
  // count before it is added.
  children_.push_back(std::unique_ptr<TreeNode>(new TreeNode(owner_, this, Count(), std::move(text), data)));
  TreeNode* child = children_.back().get();
  // The parent is reported; Notify passes the hidden root on as nullptr.
  owner_->Notify(TreeChange::Children, this);
  return child;
}

// True for the node itself and for any node below it, found by walking up from node.
bool TreeNode::Contains(const TreeNode* node) const {
  for (; node; node = node->parent_) {
    if (node == this) return true;
  }
  return false;
}

void TreeNode::DeleteChildren() {
  if (children_.empty()) return;
  // A selection inside the deleted children is cleared directly, not through SetSelected, so no
  // OnChange and no Selection notice follow; the node itself stays selected if it was.
  if (owner_->selected_ && owner_->selected_ != this && Contains(owner_->selected_)) owner_->selected_ = nullptr;
  children_.clear();
  // A node without children cannot stay open.
  expanded_ = false;
  owner_->Notify(TreeChange::Children, this);
}

void TreeNode::Expand() {
  // Returns at once for an open node or a leaf, so OnExpanding never sees a leaf.
  if (expanded_ || children_.empty()) return;
  bool allow = true;
  if (owner_->OnExpanding) owner_->OnExpanding(*this, allow);
  // OnExpanding may have replaced or removed the children. The node opens only when it is allowed
  // and children remain, and the front end is told either way.
  expanded_ = allow && !children_.empty();
  owner_->Notify(TreeChange::Expanded, this);
}

void TreeNode::Collapse() {
  if (!expanded_) return;
  expanded_ = false;
  owner_->Notify(TreeChange::Expanded, this);
  // The selection moves up through SetSelected, so OnChange runs before OnCollapsed.
  if (owner_->selected_ && owner_->selected_ != this && Contains(owner_->selected_)) owner_->SetSelected(this);
  if (owner_->OnCollapsed) owner_->OnCollapsed(*this);
}

TreeView::TreeView(std::string name)
    : Control(std::move(name), ControlKind::TreeView), root_(new TreeNode(this, nullptr, 0, {}, 0)) {}

TreeView::~TreeView() = default;

void TreeView::Clear() {
  // Inside the update, Notify only marks a pending Reset; EndUpdate sends it once the outermost
  // update ends.
  BeginUpdate();
  // Set to null directly, not through SetSelected, so OnChange is not called.
  selected_ = nullptr;
  root_->children_.clear();
  // The widget must drop the nodes too, even when none is added after.
  Notify(TreeChange::Reset, nullptr);
  EndUpdate();
}

void TreeView::SetSelected(TreeNode* node) {
  if (node == selected_) return;
  selected_ = node;
  Notify(TreeChange::Selection, node);
  // Notify runs before OnChange; during an update, the selection notice becomes part of the later
  // Reset.
  if (OnChange) OnChange(node);
}

void TreeView::Click() {
  if (Enabled() && OnClick) OnClick();
}

namespace {

// Pre-order: a node opens first, so children that OnExpanding fills in are visited afterwards.
void ExpandAll(TreeNode& node) {
  node.Expand();
  for (int i = 0; i < node.Count(); ++i) ExpandAll(*node.Child(i));
}

// Post-order: the deepest nodes close first, so a selection inside can climb level by level toward
// the top-level node.
void CollapseAll(TreeNode& node) {
  for (int i = 0; i < node.Count(); ++i) CollapseAll(*node.Child(i));
  node.Collapse();
}

}  // namespace

void TreeView::FullExpand() {
  BeginUpdate();
  // Every change made during the walk reaches the front end as one Reset at EndUpdate.
  for (int i = 0; i < Count(); ++i) ExpandAll(*Item(i));
  EndUpdate();
}

void TreeView::FullCollapse() {
  BeginUpdate();
  for (int i = 0; i < Count(); ++i) CollapseAll(*Item(i));
  EndUpdate();
}

void TreeView::BeginUpdate() { ++updating_; }

void TreeView::EndUpdate() {
  // Updates nest by counting. Only the outermost EndUpdate sends the Reset, and only if something
  // changed; an EndUpdate without a matching BeginUpdate does nothing.
  if (updating_ > 0 && --updating_ == 0 && pendingReset_) {
    pendingReset_ = false;
    if (TreeMirror) TreeMirror(TreeChange::Reset, nullptr);
  }
}

void TreeView::Notify(TreeChange change, TreeNode* node) {
  if (updating_ > 0) {
    pendingReset_ = true;
    return;
  }
  // Changes to the hidden root's children reach the front end with nullptr as the node.
  if (TreeMirror) TreeMirror(change, node == root_.get() ? nullptr : node);
}

Image::Image(std::string name) : Control(std::move(name), ControlKind::Image) {}

void Image::SetPicture(Picture picture) {
  picture_ = std::move(picture);
  // The serial grows even when the picture is equal, so the front end redraws after every
  // SetPicture.
  ++serial_;
  // Only the top is reset; the range stays until the front end reports again through ViewScrolled.
  scrollTop_ = 0;
  Changed();
}

void Image::SetScrollTop(int top) {
  // Clamped to the last range the front end reported; before any report the range is 0, and so is
  // the top.
  scrollTop_ = std::clamp(top, 0, scrollRange_);
  Changed();
}

// Calls no Changed, since the front end itself reported this; a negative range counts as 0.
void Image::ViewScrolled(int top, int range) {
  scrollRange_ = std::max(range, 0);
  scrollTop_ = std::clamp(top, 0, scrollRange_);
}

void Image::SetSvg(std::string svg) {
  if (svg == svg_) return;
  svg_ = std::move(svg);
  Changed();
}

StatusBar::StatusBar(std::string name, int panelCount)
    : Control(std::move(name), ControlKind::StatusBar), panels_(static_cast<std::size_t>(std::max(panelCount, 0))) {}

const std::string& StatusBar::PanelText(int index) const {
  // Reading or writing a panel out of range throws std::out_of_range.
  if (index < 0 || index >= PanelCount()) throw std::out_of_range("status panel index out of bounds");
  return panels_[static_cast<std::size_t>(index)];
}

void StatusBar::SetPanelText(int index, std::string text) {
  if (index < 0 || index >= PanelCount()) throw std::out_of_range("status panel index out of bounds");
  auto& panel = panels_[static_cast<std::size_t>(index)];
  if (panel == text) return;
  panel = std::move(text);
  Changed();
}

void StatusBar::ShowNote(std::string text) {
  note_ = std::move(text);
  // The serial grows on every call, so the same note sent twice is shown twice.
  ++noteSerial_;
  Changed();
}

namespace {

// Exactly one ASCII digit.
bool IsDigitKey(const std::string& key) { return key.size() == 1 && key[0] >= '0' && key[0] <= '9'; }

}  // namespace

void FilterNumberKey(std::string& key, const std::string& text) {
  // The comma becomes a dot before the checks, so it then follows the dot's rule.
  if (key == ",") key = ".";
  if (key == "\b" || IsDigitKey(key)) return;
  // Example: "." typed into "12" passes; into "" or "1.5" it is dropped.
  if (key == "." && !text.empty() && text.find('.') == std::string::npos) return;
  // Anything else, "\r" and letters included, is dropped by emptying the key.
  key.clear();
}

namespace {

// Cyrillic letters drawn like Latin ones, as a Russian keyboard layout types
// them: "АС" looks exactly like AC and is meant as AC.
constexpr struct {
  const char* Upper;
  const char* Lower;
  char Latin;
} kLookalikes[] = {{"А", "а", 'A'}, {"В", "в", 'B'}, {"С", "с", 'C'}, {"Е", "е", 'E'},
                   {"Н", "н", 'H'}, {"К", "к", 'K'}, {"М", "м", 'M'}, {"О", "о", 'O'},
                   {"Р", "р", 'P'}, {"Т", "т", 'T'}, {"Х", "х", 'X'}};

}  // namespace

std::string LatinLookalikes(std::string_view text) {
  std::string latin;
  latin.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // At position i, each lookalike's capital and then its small form is tried as a UTF-8 prefix;
    // the first match gives the Latin capital and the match's byte length. With no match, one byte
    // is copied as is, so other multi-byte characters pass through byte by byte, unchanged.
    const auto [letter, length] = [&]() -> std::pair<char, std::size_t> {
      for (const auto& l : kLookalikes)
        for (std::string_view drawn : {std::string_view(l.Upper), std::string_view(l.Lower)})
          if (text.substr(i).starts_with(drawn)) return {l.Latin, drawn.size()};
      return {text[i], 1};
    }();
    latin += letter;
    i += length;
  }
  return latin;
}

bool IsCornerNameText(std::string_view text) {
  // An empty text passes; small letters, Cyrillic and punctuation do not.
  for (const char c : text)
    if (!(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9')) return false;
  return true;
}

void FilterCornerNameKey(std::string& key, const std::string& text) {
  // Lookalikes become Latin first, so a typed Cyrillic "с" is then taken as "C".
  key = LatinLookalikes(key);
  if (IsDigitKey(key)) {
    // A digit is dropped only when the text is still empty; otherwise it passes as is.
    if (text.empty()) key.clear();
    return;
  }
  // A single small ASCII letter is raised to its capital.
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 'a' + 'A');
  // What is left passes only as Backspace or a single capital A-Z; "\r" and anything else is
  // emptied.
  if (key != "\b" && !(key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z')) key.clear();
}

}  // namespace vx
