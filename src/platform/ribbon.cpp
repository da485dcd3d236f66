/*
 * Ribbon controls built as Control panels. Groups and tabs lay out horizontally, and a tab keeps
 * its groups both in its own list and as children. Ribbon keeps its tabs, the active index, the
 * colour scheme, the document name and the recent items. It routes a tab change through the
 * OnTabChanging veto before OnTabChanged, and calls Changed so the front end redraws.
 */
#include "platform/ribbon.h"

#include <stdexcept>
#include <utility>

namespace vx {

RibbonGroup::RibbonGroup(std::string name, std::string caption)
    : Control(std::move(name), ControlKind::Panel, std::move(caption)) {
  Layout = LayoutKind::Horizontal;
}

RibbonTab::RibbonTab(std::string name, std::string caption)
    : Control(std::move(name), ControlKind::Panel, std::move(caption)) {
  Layout = LayoutKind::Horizontal;
}

RibbonTab* RibbonTab::AddGroups(std::initializer_list<RibbonGroup*> groups) {
  for (RibbonGroup* group : groups) {
    groups_.push_back(group);
    // Also added as a child so the group takes part in the tab's layout.
    Add({group});
  }
  return this;
}

Ribbon::Ribbon(std::string name) : Control(std::move(name), ControlKind::Panel) {}

void Ribbon::AddTab(RibbonTab* tab) {
  tabs_.push_back(tab);
  Add({tab});
}

RibbonTab* Ribbon::Tab(int index) const {
  // Throws for a bad index, whereas SetActiveTabIndex ignores one.
  if (index < 0 || index >= TabCount()) throw std::out_of_range("ribbon tab index out of bounds");
  return tabs_[static_cast<std::size_t>(index)];
}

void Ribbon::SetActiveTabIndex(int index) {
  // active_ starts at 0, even before any tab is added.
  if (index < 0 || index >= TabCount() || index == active_) return;
  bool allow = true;
  if (OnTabChanging) OnTabChanging(index, allow);
  if (!allow) {
    // The handler may have moved elsewhere; the front end shows where.
    Changed();
    return;
  }
  // Set before Changed and OnTabChanged, so both see the new tab.
  active_ = index;
  Changed();
  if (OnTabChanged) OnTabChanged();
}

void Ribbon::SetColorScheme(std::string scheme) {
  // Setting an equal value does not call Changed.
  if (scheme == colorScheme_) return;
  colorScheme_ = std::move(scheme);
  Changed();
}

void Ribbon::SetDocumentName(std::string name) {
  if (name == documentName_) return;
  documentName_ = std::move(name);
  Changed();
}

void Ribbon::SetRecentItems(std::vector<std::string> items) {
  // Calls Changed even when the list is the same.
  recent_ = std::move(items);
  Changed();
}

void Ribbon::ClickRecentItem(int index) {
  // An index out of range does nothing, and the handler is not called.
  if (index < 0 || index >= static_cast<int>(recent_.size())) return;
  if (OnRecentItemClick) OnRecentItemClick(index);
}

}  // namespace vx
