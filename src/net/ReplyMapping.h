#pragma once

#include "engine/core/Log.h"
#include "foundation/core/JsonSerializer.h"
#include "net/WWWError.h"

#include <boost/json.hpp>

#include <optional>
#include <string_view>
#include <utility>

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
