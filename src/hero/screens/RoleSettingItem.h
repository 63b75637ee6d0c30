#pragma once

#include "engine/core/Component.h"
#include "hero/model/RoleData.h"
#include "pets/model/PetData.h"

#include <boost/describe.hpp>

#include <optional>
#include <string_view>

// What a hero card is drawn from: a hero as a friend-fight record holds it.
struct GameFriendFightData {
  std::optional<RoleData> Role;
};

struct RoleSelectItemInfo {
  GameFriendFightData FriendFightData;
};

// The hero team screen; here only the modes its cards are drawn in.
struct RoleSettingUIControl {
  enum class SettingMode { OwnedRole = 0 };
};

// A hero or pet card. Its portrait, frame and level pictures come with the
// hero screens; until then the card only keeps what it was asked to show.
class RoleSettingItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RoleSettingItem";

  void SetData(const RoleSelectItemInfo& inInfo, RoleSettingUIControl::SettingMode inMode) {
    ShownRole = inInfo.FriendFightData.Role;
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
