#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// A row of "StaticData/LobbyBg": the lobby backdrop of one hour of the game
// clock (rows "1" to "24") or of an activity, behind a feature switch.
struct LobbyBgStaticData : StaticDataTable<LobbyBgStaticData, std::string> {
  enum class eType : int32_t { Hourly = 0, Activity = 1 };

  std::string ID;
  int32_t Type = 0;
  std::string PrefabPath;
  // A feature-switch id; empty: always on.
  std::string VersionControl;

  static constexpr auto KeyField = &LobbyBgStaticData::ID;

  // The backdrop now: the row of the game clock's hour (hour + 1 as text),
  // then every Activity row whose switch is on replaces it, in table order.
  // Empty for an empty table. Without a switch test only rows without a
  // switch count as on.
  static std::string GetPrefabPath(int inGameHour, const std::function<bool(std::string_view)>& inIsVersionActive);
  static std::string GetPrefabPath(const std::function<bool(std::string_view)>& inIsVersionActive);
};
BOOST_DESCRIBE_STRUCT(LobbyBgStaticData, (), (ID, Type, PrefabPath, VersionControl))
