#pragma once

#include "engine/core/Log.h"
#include "foundation/core/JsonSerializer.h"
#include "net/WWWError.h"

#include <boost/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A game-server reply mapped onto its record. One that does not map is logged
// under the asking service's name with the route and the field, and counts as
// no reply, so a caller never works on a half-read record.
template <class T>
std::optional<T> MapReply(const boost::json::object& inReply, std::string_view inService, std::string_view inRoute) {
  JsonResult<T> mapped = JsonSerializer::s_JsonSerializer.Deserialize<T>(inReply);
  if (!mapped) {
    engine::Log::Errorf("[{}] {}: the reply does not map: {}", inService, inRoute, mapped.error().ToString());
    return std::nullopt;
  }
  return std::move(mapped).value();
}

// The same for a request's answer: none for a failed request too.
template <class T>
std::optional<T> MapReply(const WWWError* inError, const boost::json::object* inReply, std::string_view inService,
                          std::string_view inRoute) {
  if (inError || !inReply) return std::nullopt;
  return MapReply<T>(*inReply, inService, inRoute);
}

// A reply with a list of rows, each about another player: a row that does
// not map is left out alone, so one odd entry cannot hide the whole reply
// (and, as the server keeps it, at every later ask). The drop is logged once
// per reply with the first such row's fault. The rest of the reply maps as a
// whole, as above; a list that is not an array leaves the reply to map or
// fail as a whole too.
template <class T, class Row>
std::optional<T> MapReplyRows(const boost::json::object& inReply, std::vector<Row> T::*inList,
                              std::string_view inListName, std::string_view inService, std::string_view inRoute) {
  boost::json::object rest = inReply;
  auto at = rest.find(inListName);
  if (at == rest.end() && JsonSerializer::s_JsonSerializer.IsUseKey)
    if (auto key = JsonSerializer::s_FieldNameToKeyMap.find(inListName); key != JsonSerializer::s_FieldNameToKeyMap.end())
      at = rest.find(key->second);
  if (at == rest.end() || !at->value().is_array()) return MapReply<T>(inReply, inService, inRoute);
  const boost::json::array rows = std::move(at->value().get_array());
  rest.erase(at);
  std::optional<T> mapped = MapReply<T>(rest, inService, inRoute);
  if (!mapped) return std::nullopt;
  std::vector<Row>& kept = (*mapped).*inList;
  kept.clear();
  std::size_t dropped = 0;
  std::string firstFault;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    JsonResult<Row> row = JsonSerializer::s_JsonSerializer.Deserialize<Row>(rows[i]);
    if (row) {
      kept.push_back(std::move(row).value());
      continue;
    }
    if (dropped++ == 0) firstFault = "row " + std::to_string(i) + ": " + row.error().ToString();
  }
  if (dropped > 0)
    engine::Log::Errorf("[{}] {}: {} of {} rows of \"{}\" do not map and are left out ({})", inService, inRoute, dropped,
                        rows.size(), inListName, firstFault);
  return mapped;
}
