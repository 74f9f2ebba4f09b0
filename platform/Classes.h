// The class library's containers: ordered pointer lists and string lists.
#pragma once
#include <algorithm>
#include <string>
#include <utility>
#include <vector>
#include "platform/MemoryStream.h"

// An ordered list of pointers; it never owns what it holds.
template <class T>
class TList {
 public:
  int Add(T* item) {
    items_.push_back(item);
    return int(items_.size()) - 1;
  }
  int Count() const { return int(items_.size()); }
  T* operator[](int i) const { return items_[size_t(i)]; }
  T* Items(int i) const { return items_[size_t(i)]; }
  // The item at i, or null when i is outside the list.
  T* At(int i) const { return InRange(i) ? items_[size_t(i)] : nullptr; }
  bool InRange(int i) const { return i >= 0 && i < Count(); }
  // The item added last, or null when the list is empty.
  T* Last() const { return items_.empty() ? nullptr : items_.back(); }
  // The first item, in list order, for which test(item) holds; null when none does.
  template <class Test>
  T* FirstThat(Test test) const {
    for (T* item : items_)
      if (test(item)) return item;
    return nullptr;
  }
  void Delete(int i) { items_.erase(items_.begin() + i); }
  // Exchanges the items at i and j, both inside the list.
  void Exchange(int i, int j) { std::swap(items_[size_t(i)], items_[size_t(j)]); }
  // Takes every entry of `item` out of the list; the others keep their order.
  void Remove(const T* item) { items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end()); }
  void Clear() { items_.clear(); }
  typename std::vector<T*>::const_iterator begin() const { return items_.begin(); }
  typename std::vector<T*>::const_iterator end() const { return items_.end(); }

 private:
  std::vector<T*> items_;
};

// Maps a path as the game writes it (".\Bitmap\x.bmp") onto this system.
std::string LocalPath(const std::string& path);

class TStringList {
 public:
  int Add(const std::string& s) {
    lines_.push_back(s);
    return int(lines_.size()) - 1;
  }
  void Clear() { lines_.clear(); }
  int Count() const { return int(lines_.size()); }
  const std::string& operator[](int i) const { return lines_[size_t(i)]; }
  const std::string& Strings(int i) const { return lines_[size_t(i)]; }
  // Writes every line followed by CR LF, replacing the file. False when it
  // cannot be written.
  bool SaveToFile(const std::string& path) const;
  // Reads lines ended by LF, CR LF or CR. A missing or unreadable file leaves
  // the list empty and gives false.
  bool LoadFromFile(const std::string& path);

 private:
  std::vector<std::string> lines_;
};
