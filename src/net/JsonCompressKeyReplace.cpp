/*
 * Renames member names throughout a parsed JSON document, using one of the two key maps held by
 * JsonSerializer. The public methods differ in the map they use and the kind of document they
 * start from, and they skip the walk when that map is empty. WalkValue hands objects and arrays to
 * WalkObject and WalkArray, which call it again for their children, so the recursion goes as deep
 * as the document is nested.
 */
#include "net/JsonCompressKeyReplace.h"

#include "engine/core/Log.h"
#include "foundation/core/JsonSerializer.h"

namespace {

using KeyMap = JsonSerializer::KeyMap;

void WalkValue(boost::json::value& value, const KeyMap& map);

void WalkArray(boost::json::array& array, const KeyMap& map) {
  for (boost::json::value& element : array) WalkValue(element, map);
}

// Walks the children first and then decides about this object's own names. An object without a
// name to change is not rebuilt and keeps its order.
void WalkObject(boost::json::object& object, const KeyMap& map) {
  bool renames = false;
  for (boost::json::key_value_pair& member : object) {
    WalkValue(member.value(), map);
    if (!renames && map.find(std::string_view(member.key())) != map.end()) renames = true;
  }
  if (!renames) return;

  // Rebuilt rather than erased and re-added one by one: erasing from a JSON
  // object moves its last member into the hole, which would scramble the order.
  boost::json::object renamed(object.storage());
  renamed.reserve(object.size());
  // Members that keep their name go in first so that the second pass can see a clash. With "c"
  // standing for "Count", {"c":1,"Count":2} puts Count 2 in here, and the short key then finds its
  // place taken.
  for (boost::json::key_value_pair& member : object)
    if (map.find(std::string_view(member.key())) == map.end()) renamed.emplace(member.key(), std::move(member.value()));
  for (boost::json::key_value_pair& member : object) {
    auto it = map.find(std::string_view(member.key()));
    if (it == map.end()) continue;
    // Looks in the new object, not the old one, since a name in the old object may itself be
    // renamed away. If two keys led to the same name, the earlier member would win.
    if (renamed.contains(it->second)) {
      engine::Log::Warningf("[JsonCompressKeyReplace] the reply holds both '{}' and '{}'; kept '{}'",
                            std::string_view(member.key()), it->second, it->second);
      continue;
    }
    renamed.emplace(it->second, std::move(member.value()));
  }
  // Both objects use the same storage, which lets the assignment take over the members instead of
  // copying them.
  object = std::move(renamed);
}

// Strings, numbers, booleans and null match neither branch and end the recursion.
void WalkValue(boost::json::value& value, const KeyMap& map) {
  if (boost::json::object* object = value.if_object())
    WalkObject(*object, map);
  else if (boost::json::array* array = value.if_array())
    WalkArray(*array, map);
}

}  // namespace

JsonCompressKeyReplace& JsonCompressKeyReplace::Instance() {
  static JsonCompressKeyReplace instance;
  return instance;
}

boost::json::object& JsonCompressKeyReplace::KeyToName(boost::json::object& inDoc) const {
  if (!JsonSerializer::s_FieldKeyToNameMap.empty()) WalkObject(inDoc, JsonSerializer::s_FieldKeyToNameMap);
  return inDoc;
}

boost::json::array& JsonCompressKeyReplace::KeyToName(boost::json::array& inDoc) const {
  if (!JsonSerializer::s_FieldKeyToNameMap.empty()) WalkArray(inDoc, JsonSerializer::s_FieldKeyToNameMap);
  return inDoc;
}

void JsonCompressKeyReplace::KeyToNameObj(boost::json::value& theData) const {
  if (!JsonSerializer::s_FieldKeyToNameMap.empty()) WalkValue(theData, JsonSerializer::s_FieldKeyToNameMap);
}

boost::json::object& JsonCompressKeyReplace::NameToKey(boost::json::object& inDoc) const {
  if (!JsonSerializer::s_FieldNameToKeyMap.empty()) WalkObject(inDoc, JsonSerializer::s_FieldNameToKeyMap);
  return inDoc;
}

boost::json::array& JsonCompressKeyReplace::NameToKey(boost::json::array& inDoc) const {
  if (!JsonSerializer::s_FieldNameToKeyMap.empty()) WalkArray(inDoc, JsonSerializer::s_FieldNameToKeyMap);
  return inDoc;
}

void JsonCompressKeyReplace::NameToKeyObj(boost::json::value& theData) const {
  if (!JsonSerializer::s_FieldNameToKeyMap.empty()) WalkValue(theData, JsonSerializer::s_FieldNameToKeyMap);
}
