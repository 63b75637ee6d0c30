#pragma once

#include "engine/core/Component.h"
#include "hero/model/RoleData.h"
#include "pets/model/PetData.h"
#include "social/model/GameFriendFightData.h"

#include <boost/describe.hpp>

#include <optional>
#include <string_view>

struct RoleSelectItemInfo {
  GameFriendFightData FriendFightData;
};

// The hero team screen; here only the modes its cards are drawn in.
struct RoleSettingUIControl {
  // The picker's lists: own heroes, friends' helper heroes, and own heroes
  // with what HP they have left in the expedition and the abyss.
  enum class SettingMode { None = 0, OwnedRole = 1, RoleWithFirend = 3, ExpeditionRole = 4, AbyssRole = 5 };
};

// A hero or pet card. Its portrait, frame and level pictures come with the
// hero screens; until then the card only keeps what it was asked to show.
class RoleSettingItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RoleSettingItem";

  void SetData(const RoleSelectItemInfo& inInfo, RoleSettingUIControl::SettingMode inMode) {
    RoleData role = inInfo.FriendFightData.Role();
    ShownRole = role.StaticID.empty() ? std::nullopt : std::optional<RoleData>(std::move(role));
    ShownPet.reset();
    Mode = inMode;
  }
  void SetData(const PetData* inPet) {
    ShownRole.reset();
    ShownPet = inPet ? std::optional<PetData>(*inPet) : std::nullopt;
  }

  std::optional<RoleData> ShownRole;
  std::optional<PetData> ShownPet;
  RoleSettingUIControl::SettingMode Mode = RoleSettingUIControl::SettingMode::OwnedRole;
};
BOOST_DESCRIBE_STRUCT(RoleSettingItem, (engine::Behaviour), ())
