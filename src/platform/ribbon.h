// The ribbon: tabs of groups of items, an application menu with a recent
// files pane, and menus at the right of the tab row.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/controls.h"

namespace vx {

// A group of items on a tab (a bar of the ribbon); its items are children.
class RibbonGroup : public Control {
 public:
  explicit RibbonGroup(std::string name, std::string caption = {});
};

class RibbonTab : public Control {
 public:
  explicit RibbonTab(std::string name, std::string caption = {});
  // Adds groups (also as children).
  RibbonTab* AddGroups(std::initializer_list<RibbonGroup*> groups);
  const std::vector<RibbonGroup*>& Groups() const { return groups_; }

 private:
  std::vector<RibbonGroup*> groups_;
};

class Ribbon : public Control {
 public:
  explicit Ribbon(std::string name);

  void AddTab(RibbonTab* tab);
  int TabCount() const { return static_cast<int>(tabs_.size()); }
  RibbonTab* Tab(int index) const;
  int ActiveTabIndex() const { return active_; }
  // Asks OnTabChanging first, which may refuse (and may itself activate
  // another tab); then the tab becomes active and OnTabChanged runs.
  // An index out of range or the active tab changes nothing.
  void SetActiveTabIndex(int index);

  const std::string& ColorScheme() const { return colorScheme_; }
  void SetColorScheme(std::string scheme);
  // Shown in the window title beside the program's name.
  const std::string& DocumentName() const { return documentName_; }
  void SetDocumentName(std::string name);

  // The application menu: its commands, and the pane of recent files.
  std::vector<Control*> ApplicationMenu;
  std::string RecentHeader;
  const std::vector<std::string>& RecentItems() const { return recent_; }
  void SetRecentItems(std::vector<std::string> items);
  std::function<void(int index)> OnRecentItemClick;
  void ClickRecentItem(int index);

  // Menus at the right of the tab row.
  std::vector<Control*> TabAreaItems;

  std::function<void(int newIndex, bool& allow)> OnTabChanging;
  std::function<void()> OnTabChanged;

 private:
  std::vector<RibbonTab*> tabs_;
  int active_ = 0;
  std::string colorScheme_;
  std::string documentName_;
  std::vector<std::string> recent_;
};

}  // namespace vx
