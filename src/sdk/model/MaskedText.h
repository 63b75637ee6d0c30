#pragma once

#include <boost/json.hpp>

#include <string>
#include <string_view>

// An outside service's user id or name as log lines show it: its first
// character when that is plain ASCII, then "***"; only "***" otherwise.
// The length is not shown either.
inline std::string MaskedText(std::string_view inText) {
  if (inText.empty()) return "(none)";
  const unsigned char first = static_cast<unsigned char>(inText.front());
  if (first < 0x80 && first > 0x20) return std::string(1, inText.front()) + "***";
  return "***";
}

// A service's reply as log lines show it: its shape and keys, every text in
// it masked, so ids, names and tokens never reach the log.
inline boost::json::value MaskedJson(const boost::json::value& inValue) {
  switch (inValue.kind()) {
    case boost::json::kind::string:
      return boost::json::value(MaskedText(inValue.get_string()));
    case boost::json::kind::array: {
      boost::json::array masked;
      for (const boost::json::value& element : inValue.get_array()) masked.push_back(MaskedJson(element));
      return masked;
    }
    case boost::json::kind::object: {
      boost::json::object masked;
      for (const auto& [key, element] : inValue.get_object()) masked[key] = MaskedJson(element);
      return masked;
    }
    default:
      return inValue;
  }
}

// A raw reply text, masked the same way; one that is no JSON is not shown.
inline std::string MaskedReply(std::string_view inRaw) {
  if (inRaw.empty()) return "(empty)";
  boost::system::error_code ec;
  const boost::json::value parsed = boost::json::parse(inRaw, ec);
  if (ec) return "(not shown)";
  return boost::json::serialize(MaskedJson(parsed));
}
