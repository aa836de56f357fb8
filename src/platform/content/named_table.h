#pragma once
// Descriptions in authored order, found by name.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace gloam {

template <class T> class NamedTable {
  public:
    // False (and nothing added) when the name is taken.
    bool add(T item) {
        if (!index_.emplace(item.name, items_.size()).second) return false;
        items_.push_back(std::move(item));
        return true;
    }
    const T* find(std::string_view name) const {
        auto it = index_.find(name);
        return it == index_.end() ? nullptr : &items_[it->second];
    }
    const std::vector<T>& all() const { return items_; }

  private:
    std::vector<T> items_;
    std::map<std::string, std::size_t, std::less<>> index_;
};

} // namespace gloam
