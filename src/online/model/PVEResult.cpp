/*
 * Reads a room battle's result from JSON and copies part of one result into another. Abyss and
 * WorldBoss are not described members, so Read fetches them by hand once the deserializer has
 * succeeded.
 */
#include "online/model/PVEResult.h"

namespace json = boost::json;

namespace {

// A missing key and a value of another kind both give nullopt, so neither fails the read.
std::optional<json::object> ObjectAt(const json::object& inResult, std::string_view inKey) {
  const json::value* value = inResult.if_contains(inKey);
  const json::object* object = value ? value->if_object() : nullptr;
  if (!object) return std::nullopt;
  return *object;
}

}  // namespace

JsonResult<PVEResult> PVEResult::Read(const json::object& inResult) {
  JsonResult<PVEResult> read = JsonSerializer::s_JsonSerializer.Deserialize<PVEResult>(inResult);
  if (!read) return read;
  read->Abyss = ObjectAt(inResult, AbyssKey);
  read->WorldBoss = ObjectAt(inResult, WorldBossKey);
  return read;
}

void PVEResult::SetPVEResult(const PVEResult& inOther) {
  Error = inOther.Error;
  PlayerCount = inOther.PlayerCount;
  Win = inOther.Win;
  BossDamage = inOther.BossDamage;
  Abyss = inOther.Abyss;
}
