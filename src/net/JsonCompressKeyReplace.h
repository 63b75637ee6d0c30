#pragma once

#include <boost/json.hpp>

// Renames the short keys of a game-server reply back to the field names of the
// client's records, at every depth, so the mapper and the feature managers only
// ever see full names; NameToKey is the inverse walk. The key maps are the
// JSON mapper's (JsonSerializer::s_FieldKeyToNameMap and
// s_FieldNameToKeyMap); with empty maps every document passes unchanged.
//
// Only member names change: values, texts that happen to equal a short key
// included, are left as they are, and array elements are never removed or
// reordered. Members that keep their name keep their place; renamed members
// follow them, in their original order. Each name is looked up once, so a
// field name that is also some other field's short key is not renamed again.
//
// A reply that carries a member under its short key and again under the full
// name it stands for keeps the full-name member; the short-key member is
// dropped with a warning.
//
// Stateless; main thread only (the key maps have no locks).
class JsonCompressKeyReplace {
 public:
  static JsonCompressKeyReplace& Instance();

  // Change the document in place and return it.
  boost::json::object& KeyToName(boost::json::object& inDoc) const;
  boost::json::array& KeyToName(boost::json::array& inDoc) const;
  // Objects and arrays are walked; any other value is left alone.
  void KeyToNameObj(boost::json::value& theData) const;

  boost::json::object& NameToKey(boost::json::object& inDoc) const;
  boost::json::array& NameToKey(boost::json::array& inDoc) const;
  void NameToKeyObj(boost::json::value& theData) const;
};
