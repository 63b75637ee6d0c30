#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A text-keyed map that iterates in the order its keys were first stored.
// Attribute lists are shown, compared and applied in that order, and the
// account's heroes are numbered in the order the server listed them, so a
// sorted or hashed map would reorder what the player sees. The maps hold a
// few hundred entries at most; a linear search serves at that size. The JSON
// mapper reads and writes it as an object, in key order.
template <class Value>
class InsertionOrderedMap {
 public:
  using value_type = std::pair<std::string, Value>;
  using key_type = std::string;
  using mapped_type = Value;

  InsertionOrderedMap() = default;
  InsertionOrderedMap(std::initializer_list<value_type> entries) {
    for (const value_type& e : entries) Set(e.first, e.second);
  }

  auto begin() const { return m_Entries.begin(); }
  auto end() const { return m_Entries.end(); }
  auto begin() { return m_Entries.begin(); }
  auto end() { return m_Entries.end(); }
  std::size_t size() const { return m_Entries.size(); }
  bool empty() const { return m_Entries.empty(); }
  void clear() { m_Entries.clear(); }

  const Value* Find(std::string_view key) const {
    for (const value_type& e : m_Entries) {
      if (e.first == key) return &e.second;
    }
    return nullptr;
  }
  Value* Find(std::string_view key) {
    for (value_type& e : m_Entries) {
      if (e.first == key) return &e.second;
    }
    return nullptr;
  }
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }

  // Stores the value; a key already present keeps its place.
  Value& Set(std::string_view key, Value value) {
    if (Value* existing = Find(key)) {
      *existing = std::move(value);
      return *existing;
    }
    return m_Entries.emplace_back(std::string(key), std::move(value)).second;
  }

  void insert_or_assign(std::string_view key, Value value) { Set(key, std::move(value)); }

  // Removes the key; the others keep their order. False when it was absent.
  bool Erase(std::string_view key) {
    for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it) {
      if (it->first == key) {
        m_Entries.erase(it);
        return true;
      }
    }
    return false;
  }

  // The value under the key, stored as Value{} first when the key is new.
  Value& operator[](std::string_view key) {
    if (Value* existing = Find(key)) return *existing;
    return m_Entries.emplace_back(std::string(key), Value{}).second;
  }

  friend bool operator==(const InsertionOrderedMap&, const InsertionOrderedMap&) = default;

 private:
  std::vector<value_type> m_Entries;
};
