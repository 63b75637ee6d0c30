#pragma once

#include "world/WorldStore.h"

#include <boost/json.hpp>
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace devserver {

// The documents of one kept kind that the present unit of work changed:
// the keys a store marked, or all of them.
struct KeptMarks {
  std::set<std::string, std::less<>> keys;
  bool all = false;

  void Mark(std::string_view inKey) {
    if (!all && keys.find(inKey) == keys.end()) keys.emplace(inKey);
  }
  void MarkAll() {
    all = true;
    keys.clear();
  }
  void Clear() {
    all = false;
    keys.clear();
  }
};

class KeptMapBase {};

template <class Value>
class KeptMap;

// An index of one's own beside a KeptMap (KeptMap::Follow): it is told of
// every entry a change touched, as the entry is now, before it answers a
// query, so it follows the map through units of work, undos and loads.
// Every query of a derived index starts with CatchUp(). The map holds it
// from Follow on and must outlive every other holder's queries; used under
// the world's lock, as the map is.
template <class Value>
class KeptIndex {
 public:
  KeptIndex() = default;
  KeptIndex(const KeptIndex&) = delete;
  KeptIndex& operator=(const KeptIndex&) = delete;
  virtual ~KeptIndex() = default;

 protected:
  void CatchUp() const;

 private:
  friend class KeptMap<Value>;
  // Everything held goes; every entry is told again next.
  virtual void Forget() = 0;
  // The entry of that key as it is now; null: it is gone.
  virtual void Take(const std::string& inKey, const Value* inValue) = 0;

  const KeptMap<Value>* map_ = nullptr;
};

// A map with text keys whose entries the world keeps one document each
// (World::Keep) and compares only where a unit of work touched them: every
// access that can change an entry (the non-const find, at, operator[],
// emplace, erase, All) marks it, the const ones mark nothing; a walk over
// the entries is a read (All() gives them to change, and marks them all). A
// route that only reads takes the map as const (std::as_const), so it costs
// no comparison; a pointer or reference it keeps from a changing access may
// be written through for the rest of the unit, one from a const access
// never (its change would not be written).
//
// Indexes (Index) find entries by a text of theirs (a name, a code) without
// a walk over every entry, and indexes of one's own (Follow: an order, a
// sum) answer what they keep the same way; they follow every change made
// through the map. Used under the world's lock, as every kept value is.
// Not copied: its indexes know it.
template <class Value>
class KeptMap : public KeptMapBase {
 public:
  using Map = std::map<std::string, Value, std::less<>>;
  using key_type = std::string;
  using mapped_type = Value;
  using value_type = typename Map::value_type;
  using iterator = typename Map::iterator;
  using const_iterator = typename Map::const_iterator;
  // The text an entry is indexed by; empty: the entry is not in the index.
  using Indexer = std::function<std::string(const Value&)>;
  // The texts an entry is indexed by (an entry may be under several).
  using MultiIndexer = std::function<std::vector<std::string>(const Value&)>;

  KeptMap() = default;
  KeptMap(const KeptMap&) = delete;
  KeptMap& operator=(const KeptMap&) = delete;

  const_iterator begin() const { return map_.begin(); }
  const_iterator end() const { return map_.end(); }
  iterator end() { return map_.end(); }
  std::size_t size() const { return map_.size(); }
  bool empty() const { return map_.empty(); }
  template <class Key>
  const_iterator find(const Key& inKey) const {
    return map_.find(inKey);
  }
  template <class Key>
  bool contains(const Key& inKey) const {
    return map_.find(inKey) != map_.end();
  }
  template <class Key>
  std::size_t count(const Key& inKey) const {
    return contains(inKey) ? 1 : 0;
  }
  template <class Key>
  const Value& at(const Key& inKey) const {
    return Existing(inKey)->second;
  }

  template <class Key>
  iterator find(const Key& inKey) {
    auto it = map_.find(inKey);
    if (it != map_.end()) Touch(it->first);
    return it;
  }
  template <class Key>
  Value& at(const Key& inKey) {
    auto it = Existing(inKey);
    Touch(it->first);
    return it->second;
  }
  Value& operator[](std::string_view inKey) {
    auto it = map_.find(inKey);
    if (it == map_.end()) it = map_.emplace(std::string(inKey), Value{}).first;
    Touch(it->first);
    return it->second;
  }
  template <class... Args>
  std::pair<iterator, bool> emplace(std::string inKey, Args&&... inArgs) {
    auto result = map_.try_emplace(std::move(inKey), std::forward<Args>(inArgs)...);
    if (result.second) Touch(result.first->first);
    return result;
  }
  template <class Given>
  std::pair<iterator, bool> insert_or_assign(std::string inKey, Given&& inValue) {
    auto result = map_.insert_or_assign(std::move(inKey), std::forward<Given>(inValue));
    Touch(result.first->first);
    return result;
  }
  template <class Key>
    requires(!std::is_convertible_v<const Key&, const_iterator>)
  std::size_t erase(const Key& inKey) {
    auto it = map_.find(inKey);
    if (it == map_.end()) return 0;
    Touch(it->first);
    map_.erase(it);
    return 1;
  }
  iterator erase(const_iterator inAt) {
    Touch(inAt->first);
    return map_.erase(inAt);
  }
  void clear() {
    TouchAll();
    map_.clear();
  }
  // Every entry to change at once. It marks them all: the whole kind is
  // compared at the unit's end, as a plain map's is on every unit.
  Map& All() {
    TouchAll();
    return map_;
  }

  void Index(std::string inName, Indexer inText) {
    IndexEach(std::move(inName), [text = std::move(inText)](const Value& inValue) {
      std::string held = text(inValue);
      return held.empty() ? std::vector<std::string>() : std::vector<std::string>{std::move(held)};
    });
  }
  void IndexEach(std::string inName, MultiIndexer inTexts) {
    indexes_[std::move(inName)].texts = std::move(inTexts);
    dirty_.MarkAll();
  }
  // Keeps an index of one's own following the entries from now on.
  void Follow(std::shared_ptr<KeptIndex<Value>> inIndex) {
    inIndex->map_ = this;
    followers_.push_back(std::move(inIndex));
    dirty_.MarkAll();
  }
  // The entry of the lowest key whose indexed text is that, or end.
  const_iterator FindBy(std::string_view inIndex, std::string_view inText) const {
    const std::set<std::string, std::less<>>* keys = KeysOf(inIndex, inText);
    return keys && !keys->empty() ? map_.find(*keys->begin()) : map_.end();
  }
  iterator FindBy(std::string_view inIndex, std::string_view inText) {
    const std::set<std::string, std::less<>>* keys = KeysOf(inIndex, inText);
    return keys && !keys->empty() ? find(*keys->begin()) : map_.end();
  }
  // The keys of every entry whose indexed text is that, in key order.
  std::vector<std::string> KeysBy(std::string_view inIndex, std::string_view inText) const {
    const std::set<std::string, std::less<>>* keys = KeysOf(inIndex, inText);
    return keys ? std::vector<std::string>(keys->begin(), keys->end()) : std::vector<std::string>();
  }
  // Gives the entries whose indexed text is that, in key order, until
  // inVisit answers false.
  template <class Visit>
  void VisitBy(std::string_view inIndex, std::string_view inText, Visit&& inVisit) const {
    const std::set<std::string, std::less<>>* keys = KeysOf(inIndex, inText);
    if (!keys) return;
    for (const std::string& key : *keys)
      if (!inVisit(key, map_.at(key))) return;
  }
  // How many entries are indexed by that text.
  std::size_t CountBy(std::string_view inIndex, std::string_view inText) const {
    const std::set<std::string, std::less<>>* keys = KeysOf(inIndex, inText);
    return keys ? keys->size() : 0;
  }

 private:
  friend class World;
  friend class KeptIndex<Value>;
  struct IndexOf {
    MultiIndexer texts;
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> keysByText;
    std::map<std::string, std::vector<std::string>, std::less<>> textsByKey;
  };

  template <class Key>
  auto Existing(const Key& inKey) const {
    auto it = map_.find(inKey);
    if (it == map_.end()) throw std::out_of_range("no such kept entry");
    return it;
  }
  template <class Key>
  auto Existing(const Key& inKey) {
    auto it = map_.find(inKey);
    if (it == map_.end()) throw std::out_of_range("no such kept entry");
    return it;
  }
  bool Indexed() const { return !indexes_.empty() || !followers_.empty(); }
  void Touch(std::string_view inKey) {
    if (marks_) marks_->Mark(inKey);
    if (Indexed()) dirty_.Mark(inKey);
  }
  void TouchAll() {
    if (marks_) marks_->MarkAll();
    dirty_.MarkAll();
  }
  // The world's own changes (a load, an undo): they mark nothing to write.
  void PutQuietly(const std::string& inKey, Value inValue) {
    map_.insert_or_assign(inKey, std::move(inValue));
    if (Indexed()) dirty_.Mark(inKey);
  }
  void EraseQuietly(const std::string& inKey) {
    map_.erase(inKey);
    if (Indexed()) dirty_.Mark(inKey);
  }

  const std::set<std::string, std::less<>>* KeysOf(std::string_view inIndex, std::string_view inText) const {
    Refresh();
    auto index = indexes_.find(inIndex);
    if (index == indexes_.end()) throw std::out_of_range("no such index");
    auto keys = index->second.keysByText.find(inText);
    return keys == index->second.keysByText.end() ? nullptr : &keys->second;
  }
  // The entries touched since the last Settle indexed as they are now. They
  // stay touched: a reference taken by the unit may still change them.
  void Refresh() const {
    if (!Indexed()) return;
    if (dirty_.all) {
      for (auto& [name, index] : indexes_) {
        index.keysByText.clear();
        index.textsByKey.clear();
        for (const auto& [key, value] : map_) Reindex(index, key, &value);
      }
      for (const auto& follower : followers_) {
        follower->Forget();
        for (const auto& [key, value] : map_) follower->Take(key, &value);
      }
      dirty_.Clear();
      return;
    }
    for (const std::string& key : dirty_.keys) {
      auto it = map_.find(key);
      const Value* value = it == map_.end() ? nullptr : &it->second;
      for (auto& [name, index] : indexes_) Reindex(index, key, value);
      for (const auto& follower : followers_) follower->Take(key, value);
    }
  }
  static void Reindex(IndexOf& ioIndex, const std::string& inKey, const Value* inValue) {
    std::vector<std::string> texts = inValue ? ioIndex.texts(*inValue) : std::vector<std::string>();
    std::sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    auto held = ioIndex.textsByKey.find(inKey);
    if (held != ioIndex.textsByKey.end()) {
      if (held->second == texts) return;
      for (const std::string& text : held->second) {
        auto keys = ioIndex.keysByText.find(text);
        keys->second.erase(inKey);
        if (keys->second.empty()) ioIndex.keysByText.erase(keys);
      }
      ioIndex.textsByKey.erase(held);
    }
    if (texts.empty()) return;
    for (const std::string& text : texts) ioIndex.keysByText[text].insert(inKey);
    ioIndex.textsByKey.emplace(inKey, std::move(texts));
  }
  // At a unit's end, when no reference of it is left.
  void Settle() {
    Refresh();
    dirty_.Clear();
  }

  Map map_;
  std::shared_ptr<KeptMarks> marks_;
  mutable std::map<std::string, IndexOf, std::less<>> indexes_;
  std::vector<std::shared_ptr<KeptIndex<Value>>> followers_;
  mutable KeptMarks dirty_;
};

template <class Value>
void KeptIndex<Value>::CatchUp() const {
  if (map_) map_->Refresh();
}

// The entries in the order of a sort key of theirs, then of their keys,
// each with its place (counted from 0): an entry's place, the count before
// a sort key and a page from any place each cost a logarithm of the
// entries, never a walk over them.
template <class Value, class SortKey>
class KeptOrder : public KeptIndex<Value> {
 public:
  // An entry's sort key; none: the entry holds no place.
  using Sorter = std::function<std::optional<SortKey>(const std::string& inKey, const Value& inValue)>;
  struct Entry {
    std::string key;
    SortKey sortKey;
  };

  explicit KeptOrder(Sorter inSorter) : sorter_(std::move(inSorter)) {}

  std::size_t size() const {
    this->CatchUp();
    return order_.size();
  }
  // The entries whose sort keys come before that one.
  std::size_t CountBefore(const SortKey& inSortKey) const {
    this->CatchUp();
    return order_.order_of_key({inSortKey, std::string()});
  }
  // The entry's place and sort key; none when it holds no place.
  std::optional<std::pair<std::size_t, SortKey>> PlaceOf(std::string_view inKey) const {
    this->CatchUp();
    auto held = sortKeys_.find(inKey);
    if (held == sortKeys_.end()) return std::nullopt;
    return std::pair{order_.order_of_key({held->second, held->first}), held->second};
  }
  // Up to inCount entries from the place inFrom on, in order.
  std::vector<Entry> Page(std::size_t inFrom, std::size_t inCount) const {
    this->CatchUp();
    std::vector<Entry> page;
    for (auto it = order_.find_by_order(inFrom); it != order_.end() && page.size() < inCount; ++it)
      page.push_back({it->second, it->first});
    return page;
  }

 private:
  using Placed = std::pair<SortKey, std::string>;
  using Tree = __gnu_pbds::tree<Placed, __gnu_pbds::null_type, std::less<Placed>, __gnu_pbds::rb_tree_tag,
                                __gnu_pbds::tree_order_statistics_node_update>;

  void Forget() override {
    order_.clear();
    sortKeys_.clear();
  }
  void Take(const std::string& inKey, const Value* inValue) override {
    std::optional<SortKey> now = inValue ? sorter_(inKey, *inValue) : std::nullopt;
    auto held = sortKeys_.find(inKey);
    if (held != sortKeys_.end()) {
      if (now && *now == held->second) return;
      order_.erase({held->second, held->first});
      sortKeys_.erase(held);
    }
    if (!now) return;
    order_.insert({*now, inKey});
    sortKeys_.emplace(inKey, std::move(*now));
  }

  Sorter sorter_;
  Tree order_;
  std::map<std::string, SortKey, std::less<>> sortKeys_;
};

// The sums of an amount of the entries by a text of theirs (a guild's
// score: its members'), the texts in the order of their sums, the greatest
// first, then by text; a text's place and a page from any place each cost
// a logarithm of the texts.
template <class Value>
class KeptTotals : public KeptIndex<Value> {
 public:
  struct Share {
    std::string text;
    std::int64_t amount = 0;
    bool operator==(const Share&) const = default;
  };
  // An entry's share; none (or an empty text): the entry adds to no sum.
  using Sharer = std::function<std::optional<Share>(const Value& inValue)>;
  struct Total {
    std::string text;
    std::int64_t sum = 0;
    // Counted from 0.
    std::size_t place = 0;
  };

  explicit KeptTotals(Sharer inSharer) : sharer_(std::move(inSharer)) {}

  // The texts with an entry.
  std::size_t size() const {
    this->CatchUp();
    return order_.size();
  }
  std::optional<Total> Of(std::string_view inText) const {
    this->CatchUp();
    auto sum = sums_.find(inText);
    if (sum == sums_.end()) return std::nullopt;
    return Total{sum->first, sum->second.sum, order_.order_of_key({-sum->second.sum, sum->first})};
  }
  // Up to inCount texts from the place inFrom on, in order.
  std::vector<Total> Page(std::size_t inFrom, std::size_t inCount) const {
    this->CatchUp();
    std::vector<Total> page;
    for (auto it = order_.find_by_order(inFrom); it != order_.end() && page.size() < inCount; ++it)
      page.push_back({it->second, -it->first, inFrom + page.size()});
    return page;
  }

 private:
  // By the negated sum, so the greatest comes first.
  using Placed = std::pair<std::int64_t, std::string>;
  using Tree = __gnu_pbds::tree<Placed, __gnu_pbds::null_type, std::less<Placed>, __gnu_pbds::rb_tree_tag,
                                __gnu_pbds::tree_order_statistics_node_update>;
  struct Sum {
    std::int64_t sum = 0;
    std::size_t entries = 0;
  };

  void Forget() override {
    order_.clear();
    sums_.clear();
    shares_.clear();
  }
  void Add(const Share& inShare, int inSign) {
    auto sum = sums_.find(inShare.text);
    if (sum == sums_.end()) sum = sums_.emplace(inShare.text, Sum{}).first;
    else order_.erase({-sum->second.sum, sum->first});
    sum->second.sum += inSign * inShare.amount;
    sum->second.entries = inSign > 0 ? sum->second.entries + 1 : sum->second.entries - 1;
    if (sum->second.entries == 0)
      sums_.erase(sum);
    else
      order_.insert({-sum->second.sum, sum->first});
  }
  void Take(const std::string& inKey, const Value* inValue) override {
    std::optional<Share> now = inValue ? sharer_(*inValue) : std::nullopt;
    if (now && now->text.empty()) now.reset();
    auto held = shares_.find(inKey);
    if (held != shares_.end()) {
      if (now && *now == held->second) return;
      Add(held->second, -1);
      shares_.erase(held);
    }
    if (!now) return;
    Add(*now, 1);
    shares_.emplace(inKey, std::move(*now));
  }

  Sharer sharer_;
  Tree order_;
  std::map<std::string, Sum, std::less<>> sums_;
  std::map<std::string, Share, std::less<>> shares_;
};

// One value the world keeps as one document (World::KeepOne), compared
// only in a unit that changed it: read it through * and ->, change it
// through Change() (or ++ for a counter), which marks it.
template <class T>
class Kept {
 public:
  Kept() = default;
  Kept(T inValue) : value_(std::move(inValue)) {}

  const T& operator*() const { return value_; }
  const T* operator->() const { return &value_; }
  operator const T&() const { return value_; }
  T& Change() {
    if (marks_) marks_->Mark("");
    return value_;
  }
  Kept& operator=(T inValue) {
    Change() = std::move(inValue);
    return *this;
  }
  T operator++(int)
    requires std::integral<T>
  {
    return Change()++;
  }

 private:
  friend class World;
  T value_{};
  std::shared_ptr<KeptMarks> marks_;
};

template <class T>
inline constexpr bool kIsKept = false;
template <class T>
inline constexpr bool kIsKept<Kept<T>> = true;

// The dev server's lasting state: whatever the stores keep beyond one
// request (accounts and their bindings, guilds, the chat log, ...), each
// kept as JSON documents of a kind, by key. A store names its state once,
// when its routes are registered:
//
//   world.Keep("accounts", store, store->accounts);       // a map: one document per entry
//   world.KeepOne("guild-serial", store, store->next);    // one document
//
// and the state is loaded from the world's file right there. From then on
// every request runs as one unit of work (Run): what it changed is found by
// comparing documents with the form last written, and written in one
// transaction before its answer goes out; a request that is refused, fails
// or throws has its changes undone, in memory as on disk. Without a file
// (the tests' servers) the same holds in memory.
//
// A KeptMap or a Kept value is compared only where the unit marked it, so a
// request costs what it touches however large the world grows, and one that
// changes nothing compares and writes nothing. A plain map or value is
// compared whole at the end of every unit.
//
// Values convert with Boost.JSON's value_from and value_to (JSON values,
// strings, numbers, standard containers, described records), or with the
// codec given. Every kept value is touched only inside units of work, where
// the world's lock is held.
class World {
 public:
  World() = default;
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The file the world is kept in; before anything is kept. None: memory only.
  void Attach(std::unique_ptr<WorldStore> inStore);
  bool persistent() const { return store_ != nullptr; }

  // Keeps a map with text keys, one document per entry. Stored entries of
  // the kind, where there are any, replace the map's. The owner keeps the
  // map alive as long as the world keeps it; a kind kept again replaces the
  // earlier one.
  template <class Owner, class Map>
    requires(!std::is_base_of_v<KeptMapBase, Map>)
  void Keep(std::string inKind, const std::shared_ptr<Owner>& inOwner, Map& inMap);
  template <class Owner, class Map, class Encoder, class Decoder>
    requires(!std::is_base_of_v<KeptMapBase, Map>)
  void Keep(std::string inKind, const std::shared_ptr<Owner>& inOwner, Map& inMap, Encoder inEncode,
            Decoder inDecode);
  template <class Owner, class Value>
  void Keep(std::string inKind, const std::shared_ptr<Owner>& inOwner, KeptMap<Value>& inMap);
  template <class Owner, class Value, class Encoder, class Decoder>
  void Keep(std::string inKind, const std::shared_ptr<Owner>& inOwner, KeptMap<Value>& inMap, Encoder inEncode,
            Decoder inDecode);
  // Keeps one value as one document; a stored one replaces it.
  template <class Owner, class Value>
    requires(!kIsKept<Value>)
  void KeepOne(std::string inKind, const std::shared_ptr<Owner>& inOwner, Value& inValue);
  template <class Owner, class Value>
  void KeepOne(std::string inKind, const std::shared_ptr<Owner>& inOwner, Kept<Value>& inValue);

  // The first stored document that could not be read back; empty when the
  // world loaded whole. The program stops on it rather than serve a world
  // with holes, and from then on nothing is written to the file: it stays
  // as it was for the next start to refuse the same way.
  const std::string& error() const { return error_; }

  // What became of a unit of work.
  enum class Outcome {
    // Written (or nothing to write); also the answer of a unit inside
    // another, whose fate the outer one decides.
    Kept,
    // Refused: its changes are undone.
    Undone,
    // It could not be written (or the world did not load whole): its
    // changes are undone and the request must not be answered as done.
    Lost,
  };
  // Runs a request's work under the world's lock; `inWork` answers whether
  // the request was done. A unit run inside another (a route that calls
  // another route's handler) joins it.
  Outcome Run(const std::function<bool()>& inWork);

 private:
  using Documents = std::map<std::string, std::string, std::less<>>;
  struct Source {
    std::string kind;
    std::shared_ptr<void> owner;
    // Every document of the state now, in its written form.
    std::function<void(Documents&)> snapshot;
    // One document now; none when the state holds no such document.
    std::function<std::optional<std::string>(const std::string& key)> one;
    // Puts one document back (null: takes it away); false when the document
    // does not fit the state.
    std::function<bool(const std::string& key, const boost::json::value* value)> put;
    // What a unit marked; null: the kind is compared whole in every unit.
    std::shared_ptr<KeptMarks> marks;
    // Whether a whole kind may have changed since it was last compared;
    // null: it may have.
    std::function<bool()> changed;
    // After every unit, once its changes are kept or undone.
    std::function<void()> settle;
  };

  template <class Value>
  static std::string Encode(const Value& inValue);
  template <class Value>
  static bool Decode(const boost::json::value& inJson, Value& outValue);

  void Add(Source inSource, bool inReplaceWhole);
  // What changed since the last write, as the file's changes.
  std::vector<WorldStore::Change> Changes();
  void Undo();
  void Settle();

  std::recursive_mutex mutex_;
  int depth_ = 0;
  std::unique_ptr<WorldStore> store_;
  std::vector<Source> sources_;
  // The last written form of every document, by kind.
  std::map<std::string, Documents, std::less<>> written_;
  // What the state held beyond the file when it was kept (a new world's
  // first records), written with the first unit.
  std::vector<WorldStore::Change> pending_;
  // The serials' count of handed-out numbers when they were last compared.
  std::uint64_t serialsSeen_ = 0;
  std::uint64_t serialsCompared_ = 0;
  std::string error_;
};

// The next number of a named series (the serials of item and mail ids);
// the series are the process's, kept with every world, so numbers a world
// once handed out are never handed out again after a restart.
std::int64_t NextSerial(std::string_view inSeries);

template <class Value>
std::string World::Encode(const Value& inValue) {
  if constexpr (std::is_same_v<Value, boost::json::object> || std::is_same_v<Value, boost::json::array> ||
                std::is_same_v<Value, boost::json::value>)
    return boost::json::serialize(inValue);
  else
    return boost::json::serialize(boost::json::value_from(inValue));
}

template <class Value>
bool World::Decode(const boost::json::value& inJson, Value& outValue) {
  if constexpr (std::is_same_v<Value, boost::json::object>) {
    if (!inJson.is_object()) return false;
    outValue = inJson.get_object();
    return true;
  } else if constexpr (std::is_same_v<Value, boost::json::array>) {
    if (!inJson.is_array()) return false;
    outValue = inJson.get_array();
    return true;
  } else if constexpr (std::is_same_v<Value, boost::json::value>) {
    outValue = inJson;
    return true;
  } else {
    auto result = boost::json::try_value_to<Value>(inJson);
    if (!result) return false;
    outValue = std::move(*result);
    return true;
  }
}

template <class Owner, class Map, class Encoder, class Decoder>
  requires(!std::is_base_of_v<KeptMapBase, Map>)
void World::Keep(std::string inKind, const std::shared_ptr<Owner>& inOwner, Map& inMap, Encoder inEncode,
                 Decoder inDecode) {
  Map* map = &inMap;
  Source source;
  source.kind = std::move(inKind);
  source.owner = inOwner;
  source.snapshot = [map, inEncode](Documents& outDocuments) {
    for (const auto& [key, value] : *map) outDocuments.emplace(std::string(key), inEncode(value));
  };
  source.put = [map, inDecode](const std::string& inKey, const boost::json::value* inValue) {
    if (!inValue) {
      map->erase(inKey);
      return true;
    }
    typename Map::mapped_type value{};
    if (!inDecode(*inValue, value)) return false;
    map->insert_or_assign(typename Map::key_type(inKey), std::move(value));
    return true;
  };
  Add(std::move(source), true);
}

template <class Owner, class Map>
  requires(!std::is_base_of_v<KeptMapBase, Map>)
void World::Keep(std::string inKind, const std::shared_ptr<Owner>& inOwner, Map& inMap) {
  using Value = typename Map::mapped_type;
  Keep(std::move(inKind), inOwner, inMap, [](const Value& inValue) { return Encode(inValue); },
       [](const boost::json::value& inJson, Value& outValue) { return Decode(inJson, outValue); });
}

template <class Owner, class Value, class Encoder, class Decoder>
void World::Keep(std::string inKind, const std::shared_ptr<Owner>& inOwner, KeptMap<Value>& inMap, Encoder inEncode,
                 Decoder inDecode) {
  KeptMap<Value>* map = &inMap;
  Source source;
  source.kind = std::move(inKind);
  source.owner = inOwner;
  source.marks = std::make_shared<KeptMarks>();
  map->marks_ = source.marks;
  source.snapshot = [map, inEncode](Documents& outDocuments) {
    for (const auto& [key, value] : map->map_) outDocuments.emplace(key, inEncode(value));
  };
  source.one = [map, inEncode](const std::string& inKey) -> std::optional<std::string> {
    auto it = map->map_.find(inKey);
    if (it == map->map_.end()) return std::nullopt;
    return inEncode(it->second);
  };
  source.put = [map, inDecode](const std::string& inKey, const boost::json::value* inValue) {
    if (!inValue) {
      map->EraseQuietly(inKey);
      return true;
    }
    Value value{};
    if (!inDecode(*inValue, value)) return false;
    map->PutQuietly(inKey, std::move(value));
    return true;
  };
  source.settle = [map] { map->Settle(); };
  Add(std::move(source), true);
}

template <class Owner, class Value>
void World::Keep(std::string inKind, const std::shared_ptr<Owner>& inOwner, KeptMap<Value>& inMap) {
  Keep(std::move(inKind), inOwner, inMap, [](const Value& inValue) { return Encode(inValue); },
       [](const boost::json::value& inJson, Value& outValue) { return Decode(inJson, outValue); });
}

template <class Owner, class Value>
  requires(!kIsKept<Value>)
void World::KeepOne(std::string inKind, const std::shared_ptr<Owner>& inOwner, Value& inValue) {
  Value* value = &inValue;
  Source source;
  source.kind = std::move(inKind);
  source.owner = inOwner;
  source.snapshot = [value](Documents& outDocuments) { outDocuments.emplace("", Encode(*value)); };
  source.put = [value](const std::string&, const boost::json::value* inJson) {
    return inJson ? Decode(*inJson, *value) : true;
  };
  Add(std::move(source), false);
}

template <class Owner, class Value>
void World::KeepOne(std::string inKind, const std::shared_ptr<Owner>& inOwner, Kept<Value>& inValue) {
  Kept<Value>* kept = &inValue;
  Source source;
  source.kind = std::move(inKind);
  source.owner = inOwner;
  source.marks = std::make_shared<KeptMarks>();
  kept->marks_ = source.marks;
  source.snapshot = [kept](Documents& outDocuments) { outDocuments.emplace("", Encode(kept->value_)); };
  source.one = [kept](const std::string&) -> std::optional<std::string> { return Encode(kept->value_); };
  source.put = [kept](const std::string&, const boost::json::value* inJson) {
    return inJson ? Decode(*inJson, kept->value_) : true;
  };
  Add(std::move(source), false);
}

}  // namespace devserver
