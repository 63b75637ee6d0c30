#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "foundation/ui/IconStarControl.h"
#include "foundation/ui/UIPanel.h"
#include "hero/model/RoleData.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AttrItem;

// A hero, owned or not, as it would be at its top class and at the highest
// level the account can reach: attributes of its rows alone (no gear, runes,
// skins, fates, star chart or skills), its class passives, lit from the
// class reached, and its exclusive gear chains. A hero already at its top
// class, or without a row, leaves the view as it was. Reads the tables and
// writes nothing back to them.
class RolePreviewUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RolePreviewUI";

  engine::Ref<engine::Image> ElementIcon;
  engine::Ref<engine::Text> NameText;
  engine::Ref<engine::Text> LevelText;
  engine::Ref<engine::Text> CharacterDescription;
  engine::Ref<engine::Text> AttackValueText;
  engine::Ref<engine::Text> AliveValueText;
  engine::Ref<::IconStarControl> IconStarControl;
  std::vector<engine::Ref<AttrItem>> AttackList;
  std::vector<engine::Ref<AttrItem>> DefenceList;
  std::vector<engine::Ref<AttrItem>> PassiveInfoList;
  engine::Ref<engine::RecyclingScrollList> ExclusiveList;

  std::string _RoleID;
  std::vector<std::string> _ExclusiveEquips;

  // A new placeholder of _RoleID's row at every read; none for an empty id
  // or one without a row.
  std::optional<RoleData> _RoleData() const;
  // The hero as previewed: top class, the account's highest level, summed
  // against an empty account. None where SetData draws nothing.
  static std::optional<RoleData> TopRole(const std::string& inRoleID);

  void SetData(const std::string& inRoleID);
  void DisplayItem(engine::Transform* inCell, int inIndex);
};
BOOST_DESCRIBE_STRUCT(RolePreviewUI, (engine::Behaviour),
                      (ElementIcon, NameText, LevelText, CharacterDescription, AttackValueText, AliveValueText,
                       IconStarControl, AttackList, DefenceList, PassiveInfoList, ExclusiveList))

// The hero hub's preview tab. Its arrows step through the whole hero list,
// heroes not owned included, wrapping at both ends; the hub's tabs show only
// while the hero is owned. Main thread only.
class RolePreviewPanel : public UIPanel<RolePreviewPanel> {
 public:
  static constexpr std::string_view kTypeName = "RolePreviewPanel";
  static constexpr std::string_view Name = "UI/Role/RolePreViewPanel";

  engine::Ref<::RolePreviewUI> RolePreviewUI;
  std::string _RoleID;
  // The hero order the arrows used last.
  std::vector<RoleData> _SortRoleDatat;
  // Told the placeholder of each hero shown; set by the hub.
  std::function<void(const RoleData&)> onChangeRole;

  std::optional<RoleData> _RoleData() const;

  void SetData(const std::string& inRoleID);
  void OnChangeRole(const std::string& inRoleID) { SetData(inRoleID); }
  void RefreshUI();
  void ChangeRole(bool isRight);
  void OnLeft() { ChangeRole(false); }
  void OnRight() { ChangeRole(true); }
  // The hero's full-screen picture on the top canvas.
  void OnRole2DPreview();
};
BOOST_DESCRIBE_STRUCT(RolePreviewPanel, (UIPanel<RolePreviewPanel>), (RolePreviewUI))
