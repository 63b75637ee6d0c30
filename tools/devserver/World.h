#pragma once

#include "WorldStore.h"

#include <boost/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace devserver {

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
// comparing each document with the form last written, and written in one
// transaction before its answer goes out; a request that is refused, fails
// or throws has its changes undone, in memory as on disk. Without a file
// (the tests' servers) the same holds in memory.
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
  void Keep(std::string inKind, const std::shared_ptr<Owner>& inOwner, Map& inMap);
  template <class Owner, class Map, class Encoder, class Decoder>
  void Keep(std::string inKind, const std::shared_ptr<Owner>& inOwner, Map& inMap, Encoder inEncode,
            Decoder inDecode);
  // Keeps one value as one document; a stored one replaces it.
  template <class Owner, class Value>
  void KeepOne(std::string inKind, const std::shared_ptr<Owner>& inOwner, Value& inValue);

  // The first stored document that could not be read back, or a failed
  // first write; empty when the world loaded whole. The program stops on it
  // rather than serve a world with holes.
  const std::string& error() const { return error_; }

  // What became of a unit of work.
  enum class Outcome {
    // Written (or nothing to write); also the answer of a unit inside
    // another, whose fate the outer one decides.
    Kept,
    // Refused: its changes are undone.
    Undone,
    // It could not be written: its changes are undone and the request must
    // not be answered as done.
    Lost,
  };
  // Runs a request's work under the world's lock; `inWork` answers whether
  // the request was done. A unit run inside another (a route that calls
  // another route's handler) joins it.
  Outcome Run(const std::function<bool()>& inWork);

 private:
  using Documents = std::map<std::string, std::string>;
  struct Source {
    std::string kind;
    std::shared_ptr<void> owner;
    // Every document of the state now, in its written form.
    std::function<void(Documents&)> snapshot;
    // Puts one document back (null: takes it away); false when the document
    // does not fit the state.
    std::function<bool(const std::string& key, const boost::json::value* value)> put;
  };

  template <class Value>
  static std::string Encode(const Value& inValue);
  template <class Value>
  static bool Decode(const boost::json::value& inJson, Value& outValue);

  void Add(Source inSource, bool inReplaceWhole);
  // What changed since the last write, as the file's changes.
  std::vector<WorldStore::Change> Changes();
  void Undo();

  std::recursive_mutex mutex_;
  int depth_ = 0;
  std::unique_ptr<WorldStore> store_;
  std::vector<Source> sources_;
  // The last written form of every document, by kind.
  std::map<std::string, Documents, std::less<>> written_;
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
  } else {
    auto result = boost::json::try_value_to<Value>(inJson);
    if (!result) return false;
    outValue = std::move(*result);
    return true;
  }
}

template <class Owner, class Map, class Encoder, class Decoder>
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
void World::Keep(std::string inKind, const std::shared_ptr<Owner>& inOwner, Map& inMap) {
  using Value = typename Map::mapped_type;
  Keep(std::move(inKind), inOwner, inMap, [](const Value& inValue) { return Encode(inValue); },
       [](const boost::json::value& inJson, Value& outValue) { return Decode(inJson, outValue); });
}

template <class Owner, class Value>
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

}  // namespace devserver
