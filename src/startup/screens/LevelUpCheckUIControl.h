#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>

struct LevelEventStaticData;

// The account level-up panel on the top canvas: the new level, and the hero
// equipment, pet and pet-quest caps that changed from the old level's row to
// the new one's. Its template's own button closes it.
//
// The rows are the level table's and hold until the table reloads. Each time
// the panel is enabled it takes the account's current level row, so a panel
// opened after several rises shows where the account stands; without a row
// for either level it hides itself. Once per frame it moves last among its
// siblings, above panels opened after it. Main thread only.
class LevelUpCheckUIControl : public UIPanel<LevelUpCheckUIControl> {
 public:
  static constexpr std::string_view kTypeName = "LevelUpCheckUIControl";
  static constexpr std::string_view Name = "UI/LevelUp/LevelUpCheckUIControl";
  static constexpr bool IsPopup = true;

  engine::Ref<engine::Text> LevelText;
  engine::Ref<engine::GameObject> EquipLvObj;
  engine::Ref<engine::Text> EquipLvOld;
  engine::Ref<engine::Text> EquipLvNew;
  engine::Ref<engine::GameObject> PetLvObj;
  engine::Ref<engine::Text> PetLvOld;
  engine::Ref<engine::Text> PetLvNew;
  engine::Ref<engine::GameObject> PetMissionCountObj;
  engine::Ref<engine::Text> PetMissionCountOld;
  engine::Ref<engine::Text> PetMissionCountNew;
  // Always hidden here.
  engine::Ref<engine::GameObject> PetMissionObj;
  engine::Ref<engine::GameObject> GetNewSkillObj;
  engine::Ref<engine::GameObject> OpenSkillCObj;
  // Left as the template has them.
  engine::Ref<engine::GameObject> SkillLvObj;
  engine::Ref<engine::Text> SkillLvOld;
  engine::Ref<engine::Text> SkillLvNew;
  engine::Ref<engine::Text> PetMissionOld;
  engine::Ref<engine::Text> PetMissionNew;
  engine::Ref<engine::GameObject> SkillList;
  engine::Ref<engine::Text> OpenSkillCText;

  // Opens the panel for a rise from inLastLevel's row to inNowLevel's;
  // nothing is shown when the panel cannot be had.
  static void ShowPanel(const LevelEventStaticData* inLastLevel, const LevelEventStaticData* inNowLevel);
  // Answers the application object's level-up hook (unless something else
  // already does).
  static void Install();
  // The panel's type and its close handler, for its template.
  static void RegisterTypes();

  void OnClose() { ClosePanel(); }

  const LevelEventStaticData* _LastLevel = nullptr;
  const LevelEventStaticData* _NowLevel = nullptr;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Refresh();
};
BOOST_DESCRIBE_STRUCT(LevelUpCheckUIControl, (UIPanel<LevelUpCheckUIControl>),
                      (LevelText, EquipLvObj, EquipLvOld, EquipLvNew, PetLvObj, PetLvOld, PetLvNew, PetMissionCountObj,
                       PetMissionCountOld, PetMissionCountNew, PetMissionObj, GetNewSkillObj, OpenSkillCObj,
                       SkillLvObj, SkillLvOld, SkillLvNew, PetMissionOld, PetMissionNew, SkillList, OpenSkillCText))
