// The list base of the ceiling model. A list owns its items; a view only
// points at items that another list owns, so destroying a view frees nothing.
#pragma once

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

template <class T>
class CObectArray {
 public:
  using Item = T;

  CObectArray() = default;
  CObectArray(CObectArray&&) noexcept = default;
  CObectArray& operator=(CObectArray&&) noexcept = default;
  CObectArray(const CObectArray&) = delete;
  CObectArray& operator=(const CObectArray&) = delete;
  virtual ~CObectArray() = default;

  int Count() const { return static_cast<int>(Items.size()); }
  bool Empty() const { return Items.empty(); }

  // An index outside 0 .. Count-1 is a caller error.
  T* Get(int index) const {
    if (index < 0 || index >= Count()) throw std::out_of_range("list index out of bounds");
    return Items[static_cast<std::size_t>(index)].get();
  }

  // Appends an item that the caller made; the list takes it over.
  int Append(std::unique_ptr<T> item) {
    Items.push_back(std::move(item));
    return Count() - 1;
  }

  void Insert(int index, std::unique_ptr<T> item) {
    if (index < 0 || index > Count()) throw std::out_of_range("list index out of bounds");
    Items.insert(Items.begin() + index, std::move(item));
  }

  // Takes the entry out and hands the item to the caller, who frees it or
  // passes it on (undo and redo lists trade records this way). An index of
  // Count or more changes nothing and gives null.
  std::unique_ptr<T> RemoveAt(int index) {
    if (index < 0 || index >= Count()) return nullptr;
    std::unique_ptr<T> item = std::move(Items[static_cast<std::size_t>(index)]);
    Items.erase(Items.begin() + index);
    return item;
  }

  void Move(int from, int to) {
    if (from == to) return;
    std::unique_ptr<T> item = RemoveAt(from);
    if (!item) throw std::out_of_range("list index out of bounds");
    Insert(to, std::move(item));
  }

  void Clear() { Items.clear(); }

  // Hands every item over to another owner, leaving this list empty.
  std::vector<std::unique_ptr<T>> ReleaseAll() { return std::exchange(Items, {}); }

  // Iteration yields item pointers, in list order.
  class const_iterator {
   public:
    using Base = typename std::vector<std::unique_ptr<T>>::const_iterator;
    explicit const_iterator(Base b) : it_(b) {}
    T* operator*() const { return it_->get(); }
    const_iterator& operator++() { ++it_; return *this; }
    bool operator==(const const_iterator& o) const { return it_ == o.it_; }
    bool operator!=(const const_iterator& o) const { return it_ != o.it_; }
   private:
    Base it_;
  };
  const_iterator begin() const { return const_iterator(Items.begin()); }
  const_iterator end() const { return const_iterator(Items.end()); }

 protected:
  std::vector<std::unique_ptr<T>> Items;
};

// Item `index` one place towards the front, or towards the end; false, with
// nothing moved, when it has no neighbour that way.
template <class T>
bool ListMoveUp(CObectArray<T>& list, int index) {
  if (index < 1 || index >= list.Count()) return false;
  list.Move(index, index - 1);
  return true;
}

template <class T>
bool ListMoveDown(CObectArray<T>& list, int index) {
  if (index < 0 || index >= list.Count() - 1) return false;
  list.Move(index, index + 1);
  return true;
}

// A non-owning list of items that live in some owning list. It must not
// outlive that list, and it is never stored in the document.
template <class T>
class CObectView {
 public:
  int Count() const { return static_cast<int>(Items.size()); }
  bool Empty() const { return Items.empty(); }
  T* Get(int index) const {
    if (index < 0 || index >= Count()) throw std::out_of_range("view index out of bounds");
    return Items[static_cast<std::size_t>(index)];
  }
  int Append(T* item) {
    Items.push_back(item);
    return Count() - 1;
  }
  void Clear() { Items.clear(); }
  auto begin() const { return Items.begin(); }
  auto end() const { return Items.end(); }

 private:
  std::vector<T*> Items;
};
