#pragma once

#include "engine/core/Log.h"
#include "foundation/core/DataTable.h"

#include <boost/core/type_name.hpp>

#include <cstddef>
#include <deque>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// A map that iterates in insertion order, as the tables' maps did on the
// original platform: features that walk a whole table see its rows in record
// order. Replacing the row of a key keeps the key's first position. Rows never
// move once stored, so a pointer to a row stays valid until clear().
template <class Key, class Value>
class StaticDataMap {
 public:
  using value_type = std::pair<const Key, Value>;
  // Lookups of text keys take a std::string_view.
  using KeyView = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, Key>;

  StaticDataMap() = default;
  // The index views the stored keys, so a copy builds its own index over its
  // own keys; a move keeps both (a deque's elements stay where they are).
  StaticDataMap(const StaticDataMap& other) : m_Entries(other.m_Entries) { RebuildIndex(); }
  StaticDataMap& operator=(const StaticDataMap& other) {
    // The entries hold const keys, so they cannot be assigned one by one.
    if (this != &other) *this = StaticDataMap(other);
    return *this;
  }
  StaticDataMap(StaticDataMap&&) noexcept = default;
  StaticDataMap& operator=(StaticDataMap&&) noexcept = default;

  auto begin() { return m_Entries.begin(); }
  auto end() { return m_Entries.end(); }
  auto begin() const { return m_Entries.begin(); }
  auto end() const { return m_Entries.end(); }
  size_t size() const { return m_Entries.size(); }
  bool empty() const { return m_Entries.empty(); }

  void clear() {
    m_Index.clear();
    m_Entries.clear();
  }

  bool contains(KeyView key) const { return m_Index.find(key) != m_Index.end(); }

  // The row stored under the key, or nullptr.
  Value* get(KeyView key) {
    auto it = m_Index.find(key);
    return it == m_Index.end() ? nullptr : &m_Entries[it->second].second;
  }
  const Value* get(KeyView key) const {
    auto it = m_Index.find(key);
    return it == m_Index.end() ? nullptr : &m_Entries[it->second].second;
  }

  // Stores the row under the key, replacing an earlier row. Returns the
  // stored row and whether the key is new.
  std::pair<Value*, bool> insert_or_assign(const Key& key, Value value) {
    if (Value* existing = get(key)) {
      *existing = std::move(value);
      return {existing, false};
    }
    return {&Append(key, std::move(value)), true};
  }

  // Stores the row only when the key is new; otherwise keeps the earlier row.
  std::pair<Value*, bool> try_emplace(const Key& key, Value value) {
    if (Value* existing = get(key)) return {existing, false};
    return {&Append(key, std::move(value)), true};
  }

 private:
  Value& Append(const Key& key, Value value) {
    value_type& entry = m_Entries.emplace_back(key, std::move(value));
    // The index keys view the stored keys, which a deque never moves.
    m_Index.emplace(KeyView(entry.first), m_Entries.size() - 1);
    return entry.second;
  }

  void RebuildIndex() {
    m_Index.clear();
    for (size_t i = 0; i < m_Entries.size(); ++i) m_Index.emplace(KeyView(m_Entries[i].first), i);
  }

  std::deque<value_type> m_Entries;
  std::unordered_map<KeyView, size_t> m_Index;
};

// What InitStaticData does with a later row whose key is already stored.
enum class StaticDataDuplicateKey {
  Replace,    // the later row replaces the earlier one (the usual rule)
  KeepFirst,  // the earlier row stays
  Fail,       // the table fails like a row without a key
};

// The row-class contract every design table follows, written once.
//
//   struct StandardStaticData : StaticDataTable<StandardStaticData, int32_t> {
//     int32_t Level = 0;
//     float Points = 0.0f;
//     static constexpr auto KeyField = &StandardStaticData::Level;
//   };
//   BOOST_DESCRIBE_STRUCT(StandardStaticData, (), (Level, Points))
//
// The row class names its key with `KeyField` (a pointer to the key member)
// or, for a computed key, a member function `Key StaticDataKey() const`. It
// may also shadow any of these to add its own logic:
//   static constexpr bool AlwaysReload = true;          reload whatever IsFouce says
//   static constexpr bool AllowsEmptyKey = true;        store a row whose text key is empty
//   static constexpr StaticDataDuplicateKey DuplicateKeyRule = ...;
//   static void OnStaticDataCleared();                  empty the class's extra containers
//   static bool OnStaticDataAdded(Row& stored);         per stored row (void or bool; false fails)
//   static bool OnStaticDataLoaded();                   after the last row (void or bool)
//
// Threading: InitStaticData runs on the table-parse thread and
// writes the class-wide containers without a lock; readers wait for the parse
// worker's IsFinish. Nothing here is safe to read during a load.
template <class Row, class Key>
class StaticDataTable {
 public:
  using KeyType = Key;
  using MapType = StaticDataMap<Key, Row>;
  using KeyView = typename MapType::KeyView;

  static inline MapType s_StaticDataMap;

  static constexpr bool AlwaysReload = false;
  static constexpr bool AllowsEmptyKey = false;
  static constexpr StaticDataDuplicateKey DuplicateKeyRule = StaticDataDuplicateKey::Replace;
  static void OnStaticDataCleared() {}
  static void OnStaticDataAdded(Row&) {}
  static void OnStaticDataLoaded() {}

  // Fills the class from a table text. With IsFouce false and rows already
  // stored, nothing happens (true). Otherwise the class is emptied and
  // refilled in record order. Fails (false, with an error in the log) on an
  // empty text, a row whose key is nothing (an empty text key), a duplicate
  // key under the Fail rule, a hook that fails or throws; the class is then
  // left empty rather than half filled. Never throws.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce) {
    if (!IsFouce && !Row::AlwaysReload && !s_StaticDataMap.empty()) return true;
    ClearStaticData();
    try {
      if (!Fill(inDataText)) {
        ClearStaticData();
        return false;
      }
      return true;
    } catch (const std::exception& e) {
      Fail(fmt::format("exception: {}", e.what()));
    } catch (...) {
      Fail("unknown exception");
    }
    return false;
  }

  // The row stored under the key, or nullptr.
  static Row* GetStaticData(KeyView key) { return s_StaticDataMap.get(key); }

  // Empties the map and, through the hook, the class's other containers.
  static void ClearStaticData() {
    s_StaticDataMap.clear();
    Row::OnStaticDataCleared();
  }

 private:
  static Key KeyOf(const Row& row) {
    if constexpr (requires { row.StaticDataKey(); }) {
      return row.StaticDataKey();
    } else {
      return row.*(Row::KeyField);
    }
  }

  template <class F>
  static bool CallHook(F&& hook) {
    if constexpr (std::is_void_v<decltype(hook())>) {
      hook();
      return true;
    } else {
      return static_cast<bool>(hook());
    }
  }

  static bool Fail(std::string_view why) {
    engine::Log::Errorf("[{}] InitStaticData failed: {}", boost::core::type_name<Row>(), why);
    ClearStaticData();
    return false;
  }

  static bool Fill(std::string_view inDataText) {
    std::optional<DataTable> table = DataTable::Parse(inDataText);
    if (!table) return Fail("empty text, no header");
    std::vector<Row> rows = table->template CreateDataObjectByTable<Row>();
    for (size_t i = 0; i < rows.size(); ++i) {
      Key key = KeyOf(rows[i]);
      if constexpr (std::is_same_v<Key, std::string>) {
        if (key.empty() && !Row::AllowsEmptyKey) return Fail(fmt::format("record {} has no key", i));
      }
      Row* stored = nullptr;
      if constexpr (Row::DuplicateKeyRule == StaticDataDuplicateKey::Replace) {
        stored = s_StaticDataMap.insert_or_assign(key, std::move(rows[i])).first;
      } else {
        auto [row, inserted] = s_StaticDataMap.try_emplace(key, std::move(rows[i]));
        if (!inserted) {
          if constexpr (Row::DuplicateKeyRule == StaticDataDuplicateKey::Fail) {
            return Fail(fmt::format("record {} repeats a key", i));
          } else {
            continue;
          }
        }
        stored = row;
      }
      if (!CallHook([&] { return Row::OnStaticDataAdded(*stored); })) {
        return Fail(fmt::format("record {} was refused", i));
      }
    }
    if (!CallHook([] { return Row::OnStaticDataLoaded(); })) return Fail("the table was refused after loading");
    return true;
  }
};
