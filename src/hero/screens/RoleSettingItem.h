#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hero/model/RoleData.h"
#include "pets/model/PetData.h"
#include "social/model/FriendFightHelpData.h"
#include "social/model/GameFriendFightData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class IconStarControl;
class RoleSettingItem;

// One entry of the hero picker: a hero with the account copy it belongs to
// (the player's own, or a lending friend's), and the marks its row draws.
// Each entry owns a deep copy of its hero, so drawing and picking never
// touch the account's records.
struct RoleSelectItemInfo {
  GameFriendFightData FriendFightData;
  // The hero's remaining HP in the expedition and abyss lists.
  float HPRate = 0;
  bool IsSelect = false;
  bool IsRemove = false;
  bool IsLeader = false;
  // Not owned (all heroes) or out of HP; the row draws its own lock mark
  // from the hero and the HP.
  bool IsLock = false;
};

// The reusable hero picker: a recycling list of heroes that the hero list,
// the team panel and the star chart embed. The embedding screen sets the
// callbacks and AlwaysHideSelect once, and the mode and selection before
// each showing. Friends' helpers arrive later than asked; only the answer
// to the latest question, while the list still shows friends, is used.
// Main thread only.
class RoleSettingUIControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RoleSettingUIControl";

  // The picker's and the row's component types and handlers, for every
  // screen whose template carries them. Running it again changes nothing.
  static void RegisterTypes();

  enum class SettingMode {
    None = 0,
    OwnedRole = 1,
    AllRole = 2,
    RoleWithFirend = 3,
    RoleWithHP_Expedition = 4,
    RoleWithHP_Abyss = 5
  };
  // Within RoleWithFirend: the player's own heroes or the friends' helpers.
  enum class ShowMode { OwnedRole = 0, RoleWithFirend = 1 };

  engine::Ref<engine::RecyclingScrollList> RecyclingScrollList;
  engine::Ref<engine::GameObject> SwitchFriendObject;
  engine::Ref<engine::Text> UseFriendCount;
  bool AlwaysHideSelect = false;

  std::function<void(const RoleData&)> onChangeRoleCallBack;
  std::function<void(RoleSettingItem*)> OnChangeRoleUICallBack;

  SettingMode _SettingMode = SettingMode::AllRole;
  ShowMode _ShowMode = ShowMode::OwnedRole;
  std::vector<RoleSelectItemInfo> RoleDataList;
  RoleSelectItemInfo _NowRoleSelectItemInfo;

  void SetMode(SettingMode inMode);
  void SetData();
  // The selection's hero becomes a copy of the hero (a blank one for null);
  // the rows are not redrawn.
  void SetSelectByRole(const RoleData* inRoleData);
  void ResetAttribute();
  void OnSwithOwnedRole(bool isOn);
  void OnSwithFriendRoe(bool isOn);
  void OnRoleItemClick(RoleSettingItem* inItem);

  // Draws row inIndex of the list into the cell.
  void DisplayItem(engine::Transform* inCell, int inIndex);

 private:
  void ResetRoleDataList(SettingMode inMode);
  void ShowList();
  void RefreshFriendUse();

  // Bumped by every list rebuild, so a late helper answer can tell whether
  // it is still the one wanted.
  std::uint64_t _ListSerial = 0;
  std::optional<FriendFightHelpData> _FriendHelpData;
};
BOOST_DESCRIBE_ENUM(RoleSettingUIControl::SettingMode, None, OwnedRole, AllRole, RoleWithFirend, RoleWithHP_Expedition,
                    RoleWithHP_Abyss)
BOOST_DESCRIBE_STRUCT(RoleSettingUIControl, (engine::Behaviour),
                      (RecyclingScrollList, SwitchFriendObject, UseFriendCount, AlwaysHideSelect))

// A hero or pet row: portrait, rarity frame, level, stars, name, and the
// leader, lock, selection, removal and reminder marks. The picker draws its
// rows with it; end-of-stage, expedition, player-card and pet lists use it
// on its own. RoleImage, RoleBigImage, Name and Remind may be absent.
class RoleSettingItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RoleSettingItem";
  static constexpr std::string_view NullImage = "Icon/character/UI40_Character_Bg";

  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> LevelText;
  engine::Ref<engine::Image> RoleImage;
  engine::Ref<engine::Image> RoleBigImage;
  engine::Ref<engine::Image> RoleImageBG;
  engine::Ref<engine::Image> Leader;
  engine::Ref<engine::GameObject> LevelObject;
  engine::Ref<engine::GameObject> Remind;
  engine::Ref<engine::GameObject> Lock;
  engine::Ref<engine::GameObject> Select;
  engine::Ref<engine::GameObject> Remove;
  engine::Ref<engine::Slider> HPBar;
  engine::Ref<engine::GameObject> IconStarAnchor;
  engine::Ref<engine::GameObject> IconStarControlPrefab;
  // Made from the template on first use.
  engine::Ref<::IconStarControl> IconStarControl;

  RoleSettingUIControl::SettingMode _Mode = RoleSettingUIControl::SettingMode::AllRole;
  std::optional<RoleSelectItemInfo> NowRoleInfo;
  std::optional<PetData> NowPetData;
  std::function<void(RoleSettingItem*)> onClick;

  void SetData(const RoleSelectItemInfo* inRoleInfo, RoleSettingUIControl::SettingMode inMode);
  void SetData(const RoleSelectItemInfo& inRoleInfo, RoleSettingUIControl::SettingMode inMode) {
    SetData(&inRoleInfo, inMode);
  }
  void SetData(const PetData* inPetData);
  void SetNull();
  void RefreshRemind_Role();
  void RefreshRemind_Pet();
  void ProcessStar(int inNowStars, int inMaxStars);
  void OnClick();
};
BOOST_DESCRIBE_STRUCT(RoleSettingItem, (engine::Behaviour),
                      (Name, LevelText, RoleImage, RoleBigImage, RoleImageBG, Leader, LevelObject, Remind, Lock, Select,
                       Remove, HPBar, IconStarAnchor, IconStarControlPrefab))
