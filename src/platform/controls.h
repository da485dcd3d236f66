// Controls as the program logic sees them: plain objects that hold their
// state and call their handlers. Setting a value from code calls the change
// handler at once, before the setter returns; the logic's guard flags
// depend on that. A front end watches a control
// through its Mirror and turns user input into the same setters and clicks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace vx {

enum class ControlKind {
  Panel,
  GroupBox,
  Label,
  Edit,
  Memo,
  ComboBox,
  CheckBox,
  RadioGroup,
  Button,
  Separator,
  ProgressBar,
  PageControl,
  TabSheet,
  ListView,
  CheckListBox,
  TreeView,
  Image,
  StatusBar,
  Chart,
  Form,
};

// How a container places its children.
enum class LayoutKind { Vertical, Horizontal };

// What the front end has to do after a change. Focus asks for the keyboard
// focus, an edit's text selected, as the logic's SetFocus did.
enum class ControlChange { State, Paint, PaintNow, Focus };

class Control {
 public:
  Control(std::string name, ControlKind kind, std::string caption = {});
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  const std::string& Name() const { return name_; }
  ControlKind Kind() const { return kind_; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string hint);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // A command whose work this build does not have yet: the user sees it
  // disabled with `hint`, whatever the logic enables, so that no button
  // does nothing.
  void SetNotBuilt(std::string hint);
  bool NotBuilt() const { return notBuilt_; }
  // What the user may use: enabled and built.
  bool Usable() const { return enabled_ && !notBuilt_; }
  // Moves the keyboard focus here; an edit gets its whole text selected.
  void SetFocus();

  // The form tree. Children are owned elsewhere (by the form's members).
  Control* Parent() const { return parent_; }
  const std::vector<Control*>& Children() const { return children_; }
  // Adds the controls in order and returns this, so trees read top-down.
  Control* Add(std::initializer_list<Control*> children);

  // Layout hints for the front end; 0 means "as the content needs".
  LayoutKind Layout = LayoutKind::Vertical;
  int Stretch = 0;
  int Width = 0;
  int Height = 0;
  // Room between a container's children; below 0 the front end's own.
  int Spacing = -1;

  // Set by the front end; called after every change of state.
  std::function<void(Control&, ControlChange)> Mirror;

 protected:
  void Changed(ControlChange change = ControlChange::State);

 private:
  std::string name_;
  ControlKind kind_;
  std::string caption_;
  std::string hint_;
  bool enabled_ = true;
  bool visible_ = true;
  bool notBuilt_ = false;
  Control* parent_ = nullptr;
  std::vector<Control*> children_;
};

// A container: panel (no frame) or group box (frame and caption).
class Panel : public Control {
 public:
  explicit Panel(std::string name, std::string caption = {}, LayoutKind layout = LayoutKind::Vertical);
};

class Label : public Control {
 public:
  explicit Label(std::string name, std::string caption = {});
  const Color& FontColor() const { return fontColor_; }
  void SetFontColor(Color color);
  bool Bold = false;
  // A link label looks like a web link and reports clicks.
  bool Link = false;
  std::function<void()> OnClick;
  void Click();

 private:
  Color fontColor_ = kBlack;
};

// A keyboard character as the key filters see it: one UTF-8 character,
// "\b" for Backspace, "\r" for Enter. A filter that empties it drops the key.
using KeyFilter = std::function<void(std::string& key)>;

// The two kinds of typed value, `text` being the edit's text before the key;
// Enter is the caller's. A number: "," becomes "."; digits and Backspace
// pass; "." passes only into a text that has something and no "." yet.
void FilterNumberKey(std::string& key, const std::string& text);
// A corner name: capital letters (small ones are raised, Cyrillic ones that
// look like Latin ones become those), Backspace, and digits once a letter
// stands first.
void FilterCornerNameKey(std::string& key, const std::string& text);
// The Cyrillic letters drawn like Latin ones (А В С Е Н К М О Р Т Х, either
// case) turned into those Latin capitals; every other character stays.
std::string LatinLookalikes(std::string_view text);
// Capitals A-Z and digits only: what typing lets into a corner name.
bool IsCornerNameText(std::string_view text);

// Focus and keys of a control the user types into.
class TypingEvents {
 public:
  std::function<void()> OnEnter;
  std::function<void()> OnExit;
  KeyFilter OnKeyPress;
  // A key let go, by its virtual-key code, after the text took it.
  std::function<void(int)> OnKeyUp;

  // Front-end input.
  void Enter();
  void Exit();
  void KeyUp(int key);
  // Runs the filter; true when the (possibly replaced) key goes on.
  bool FilterKey(std::string& key);
};

class Edit : public Control, public TypingEvents {
 public:
  explicit Edit(std::string name, std::string caption = {}, std::string text = {});

  const std::string& Text() const { return text_; }
  // Calls OnChange when the text differs.
  void SetText(std::string text);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);
  // The text is a day, "dd.mm.yyyy": the screen offers a calendar and takes
  // no impossible date. Text of another form (an old file's) is kept as is.
  bool DateInput = false;
  // A date typed whole: a day becomes the text in the form "dd.mm.yyyy";
  // anything else leaves the text as it was and goes to OnRefused. True when
  // taken.
  bool TakeDate(const std::string& typed);

  std::function<void()> OnChange;
  std::function<void(const std::string& typed)> OnRefused;

 private:
  std::string text_;
  bool readOnly_ = false;
};

// A day typed as "d.m.yyyy" or "d.m.yy" (one or two digits for the day and
// the month, four or two for the year, two meaning 20yy) in the form
// "dd.mm.yyyy"; empty when the text is no day of the calendar (31.02,
// month 13, letters, a three-digit year).
std::string DayText(std::string_view typed);

// A memo's text as its lines and back: an empty text holds no line, and a
// line break at the end of the text starts no further line.
std::vector<std::string> MemoLines(std::string_view text);
std::string MemoText(const std::vector<std::string>& lines);

class Memo : public Control {
 public:
  explicit Memo(std::string name, std::vector<std::string> lines = {});
  const std::vector<std::string>& Lines() const { return lines_; }
  void SetLines(std::vector<std::string> lines);
  std::function<void()> OnChange;

 private:
  std::vector<std::string> lines_;
};

class ComboBox : public Control, public TypingEvents {
 public:
  explicit ComboBox(std::string name, std::string caption = {}, std::vector<std::string> items = {});

  const std::vector<std::string>& Items() const { return items_; }
  // Keeps the text; the index becomes that of an equal item or -1.
  void SetItems(std::vector<std::string> items);
  int ItemIndex() const { return itemIndex_; }
  // -1 empties the text; an index past the items is taken as -1. Calls
  // OnChange when the index or the text changed.
  void SetItemIndex(int index);
  const std::string& Text() const { return text_; }
  // The index follows the text (the first equal item, or -1).
  void SetText(std::string text);
  // A list-only combo takes no typed text.
  bool Editable = true;
  // Rows its drop-down shows at once.
  int DropDownCount = 8;
  // A click anywhere on it opens the drop-down, not only one on its arrow.
  bool OpenOnClick = false;

  std::function<void()> OnChange;

 private:
  std::vector<std::string> items_;
  int itemIndex_ = -1;
  std::string text_;
};

class CheckBox : public Control {
 public:
  explicit CheckBox(std::string name, std::string caption = {}, bool checked = false);
  bool Checked() const { return checked_; }
  // Calls OnClick when the state changes, as a click would.
  void SetChecked(bool checked);
  // The user's click: toggles a check box; ticks a radio button, which a
  // click never unticks (the logic unticks the others of its set).
  void Click();
  bool Radio = false;
  std::function<void()> OnClick;

 private:
  bool checked_;
};

class RadioGroup : public Control {
 public:
  RadioGroup(std::string name, std::string caption, std::vector<std::string> items, int itemIndex = 0);
  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(std::vector<std::string> items);
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  std::function<void()> OnClick;

 private:
  std::vector<std::string> items_;
  int itemIndex_;
};

// The desktop's standard keys a command may take; the front end maps them to
// the platform's own sequences (Ctrl+S, F1, ...).
enum class StandardKey { None, New, Open, Save, SaveAs, Print, Help, Undo, Redo, Quit };

enum class ButtonStyle {
  Push,    // a command
  Check,   // keeps its Down state; a click toggles it
  Menu,    // opens its drop-down items
};

class Button : public Control {
 public:
  Button(std::string name, std::string caption, ButtonStyle style = ButtonStyle::Push);

  ButtonStyle Style() const { return style_; }
  // Large ribbon buttons get a big face; small ones a line of text.
  bool Large = true;
  // A check button's state. Setting it from code calls no handler.
  bool Down() const { return down_; }
  void SetDown(bool down);
  // Items of a drop-down; owned elsewhere.
  std::vector<Control*> DropDown;
  StandardKey Key = StandardKey::None;
  // Enter in its dialog presses it, wherever the focus is.
  bool Default = false;

  std::function<void()> OnClick;
  // Toggles a check button, then calls OnClick; a disabled or unbuilt button
  // does nothing.
  void Click();

 private:
  ButtonStyle style_;
  bool down_ = false;
};

// A line between items of a menu or a group.
class Separator : public Control {
 public:
  explicit Separator(std::string name, std::string caption = {});
};

class ProgressBar : public Control {
 public:
  explicit ProgressBar(std::string name);
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  void SetMax(int max);
  // Kept within Min .. Max.
  void SetPosition(int position);

 private:
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
};

class TabSheet : public Control {
 public:
  explicit TabSheet(std::string name, std::string caption = {});
  // The page's tab; a hidden tab still leaves the page selectable by code.
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool visible);

 private:
  bool tabVisible_ = true;
};

class PageControl : public Control {
 public:
  explicit PageControl(std::string name);
  // Adds a page (also as a child).
  void AddPage(TabSheet* page);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  TabSheet* Page(int index) const;
  int ActivePageIndex() const { return active_; }
  // Calls OnChange when the page changes; an index out of range is ignored.
  void SetActivePageIndex(int index);
  std::function<void()> OnChange;

 private:
  std::vector<TabSheet*> pages_;
  int active_ = 0;
};

class ListView : public Control {
 public:
  ListView(std::string name, std::vector<std::string> columns);
  const std::vector<std::string>& Columns() const { return columns_; }
  void SetColumn(int index, std::string caption);
  const std::vector<std::vector<std::string>>& Rows() const { return rows_; }
  // Clears the selection.
  void SetRows(std::vector<std::vector<std::string>> rows);
  int ItemIndex() const { return itemIndex_; }
  // Calls OnSelectItem when the selection changes.
  void SetItemIndex(int index);
  std::function<void()> OnSelectItem;
  // A double click on a row, after the row became the selected one.
  std::function<void()> OnDblClick;
  void DblClick() {
    if (OnDblClick) OnDblClick();
  }
  // Shown in place of the rows while there are none.
  std::string EmptyText;
  // Rows the list shows at least, whatever room its page has; 0 for no bound.
  int MinRows = 0;

 private:
  std::vector<std::string> columns_;
  std::vector<std::vector<std::string>> rows_;
  int itemIndex_ = -1;
};

// Items each with a check box of its own.
class CheckListBox : public Control {
 public:
  explicit CheckListBox(std::string name, std::string caption = {});
  const std::vector<std::string>& Items() const { return items_; }
  // An item whose text stays keeps its check; new items come unchecked.
  // Calls no handler: the checks the user set are not changed by it.
  void SetItems(std::vector<std::string> items);
  bool Checked(int index) const;
  // Calls OnChange when the check changes.
  void SetChecked(int index, bool checked);
  std::vector<bool> Checks() const { return checks_; }
  std::vector<std::string> CheckedItems() const;
  std::function<void()> OnChange;

 private:
  std::vector<std::string> items_;
  std::vector<bool> checks_;
};

class TreeView;

// A node of a tree view: a text, a number for the logic's own use, and
// children in order. The tree owns its nodes; a node pointer stays valid until
// its parent's children are deleted or the tree is cleared.
class TreeNode {
 public:
  TreeNode(const TreeNode&) = delete;
  TreeNode& operator=(const TreeNode&) = delete;

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  std::int64_t Data = 0;

  TreeView& Owner() const { return *owner_; }
  // nullptr for a top-level node.
  TreeNode* Parent() const;
  // 0 for a top-level node.
  int Level() const;
  // The position among its siblings.
  int Index() const { return index_; }
  int Count() const { return static_cast<int>(children_.size()); }
  TreeNode* Child(int index) const;
  bool HasChildren() const { return !children_.empty(); }
  TreeNode* NextSibling() const;
  // The next node in display order, opened or not (children first).
  TreeNode* Next() const;

  TreeNode* AddChild(std::string text, std::int64_t data = 0);
  // Deletes every child; a deleted selection leaves nothing selected.
  void DeleteChildren();

  bool Expanded() const { return expanded_; }
  // Opens a node that has children: OnExpanding may refill the children
  // (lazy loading under a placeholder child) or forbid the opening; a node
  // left without children stays closed.
  void Expand();
  // Closes the node; a selection inside it moves to the node first, then
  // OnCollapsed runs (it may put a placeholder back).
  void Collapse();

 private:
  friend class TreeView;
  TreeNode(TreeView* owner, TreeNode* parent, int index, std::string text, std::int64_t data);
  bool Contains(const TreeNode* node) const;

  TreeView* owner_;
  TreeNode* parent_;
  int index_;
  std::string text_;
  bool expanded_ = false;
  std::vector<std::unique_ptr<TreeNode>> children_;
};

// What changed in a tree view, for its front end.
enum class TreeChange { Reset, Children, Text, Expanded, Selection };

// A tree of text nodes of any depth with one selected node.
class TreeView : public Control {
 public:
  explicit TreeView(std::string name);
  ~TreeView() override;

  int Count() const { return root_->Count(); }
  TreeNode* Item(int index) const { return root_->Child(index); }
  TreeNode* First() const { return root_->Child(0); }
  TreeNode* Add(std::string text, std::int64_t data = 0) { return root_->AddChild(std::move(text), data); }
  // Deletes every node; nothing is selected afterwards.
  void Clear();

  TreeNode* Selected() const { return selected_; }
  // Calls OnChange when the selection changes; nullptr selects nothing.
  void SetSelected(TreeNode* node);
  // A click on the selected node (after its selection).
  void Click();

  // Open or close every node, depth first, through each node's Expand and Collapse.
  void FullExpand();
  void FullCollapse();

  // Many changes at once tell the front end one Reset at the end.
  void BeginUpdate();
  void EndUpdate();

  std::function<void(TreeNode& node, bool& allow)> OnExpanding;
  std::function<void(TreeNode& node)> OnCollapsed;
  std::function<void(TreeNode* node)> OnChange;
  std::function<void()> OnClick;

  // Set by the front end; told of every change of the nodes.
  std::function<void(TreeChange, TreeNode*)> TreeMirror;

 private:
  friend class TreeNode;
  void Notify(TreeChange change, TreeNode* node);

  std::unique_ptr<TreeNode> root_;
  TreeNode* selected_ = nullptr;
  int updating_ = 0;
  bool pendingReset_ = false;
};

// A picture holder.
class Image : public Control {
 public:
  explicit Image(std::string name);
  const Picture& GetPicture() const { return picture_; }
  void SetPicture(Picture picture);
  // A vector drawing (SVG text) shown scaled into the control in place of
  // the picture; empty for none.
  const std::string& Svg() const { return svg_; }
  void SetSvg(std::string svg);
  // Take the picture's own size.
  bool AutoSize = false;
  // Shown in a scroll box, at its top and centred across (a sheet preview).
  bool Scrollable = false;
  // Counts the pictures set, so a front end redraws only a new one.
  std::uint64_t PictureSerial() const { return serial_; }

  // The scroll box's vertical position in pixels shown, from 0 to the range.
  // A new picture is shown from its top.
  int ScrollTop() const { return scrollTop_; }
  int ScrollRange() const { return scrollRange_; }
  // From the logic: held within the range.
  void SetScrollTop(int top);
  // From the front end: where the user scrolled and how far the box can go.
  void ViewScrolled(int top, int range);

 private:
  Picture picture_;
  std::string svg_;
  std::uint64_t serial_ = 0;
  int scrollTop_ = 0;
  int scrollRange_ = 0;
};

class StatusBar : public Control {
 public:
  StatusBar(std::string name, int panelCount);
  int PanelCount() const { return static_cast<int>(panels_.size()); }
  const std::string& PanelText(int index) const;
  void SetPanelText(int index, std::string text);
  // A short note shown for a moment beside the panels (a key a field did not
  // take); each call counts, the same text again included.
  void ShowNote(std::string text);
  const std::string& Note() const { return note_; }
  int NoteSerial() const { return noteSerial_; }

 private:
  std::vector<std::string> panels_;
  std::string note_;
  int noteSerial_ = 0;
};

}  // namespace vx
