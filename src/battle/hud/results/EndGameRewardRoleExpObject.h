#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hero/model/RoleData.h"
#include "hero/screens/RoleSettingItem.h"
#include "pets/model/PetData.h"

#include <boost/describe.hpp>

#include <optional>
#include <string_view>

struct SceneStaticData;

// One hero or pet row of the victory reward screen: the card, what the stage
// gave and a bar that fills from the value before the stage to the value
// after it, across a level-up when there is one.
//
// The records handed in already hold the totals after the stage (the clear
// report's reply is in the account copy); the row keeps copies and works on
// a deep copy of those, so the account copy is never touched. Every SetData
// stops the bar of the one before; enabling the row replays the last one.
// The stage row is a shared table row, read while the battle scene lives.
//
// Main thread only.
class EndGameRewardRoleExpObject : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "EndGameRewardRoleExpObject";
  // What is left of the distance to the target after each frame.
  static constexpr float kLerpStep = 0.01f;
  // The first phase of a level-up aims past the end so that it gets there.
  static constexpr float kLevelUpTarget = 1.2f;

  engine::Ref<engine::GameObject> MainObj;
  engine::Ref<engine::GameObject> NoRoleObj;
  engine::Ref<::RoleSettingItem> RoleItem;
  engine::Ref<engine::Image> ExpBar;
  engine::Ref<engine::Text> ExpText;
  engine::Ref<engine::GameObject> LevelUPAnimator;

  const SceneStaticData* _TempSceneStaticData = nullptr;
  std::optional<RoleData> _RoleData;
  std::optional<PetData> _PetData;
  float m_fLerpSource = 0;
  float m_fLerpTarget = 0;

  void SetData(const SceneStaticData* inSceneStaticData, const RoleData* inRoleData);
  void SetData(const SceneStaticData* inSceneStaticData, const PetData* inPetData);
  void NoRoleAndPet();

  // The share of inValue in inSpan; a span that is empty (equal thresholds)
  // reads as a full bar.
  static float Ratio(float inValue, float inSpan);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  // Shows MainObj or the placeholder; false when there is nothing to show.
  bool ShowMain(bool inHasRecord);
  void ShowGained(int inGained);
  void FullBar();
  void SetFill(float inFill);
  float Fill() const;
  engine::Task CoHeroBar(int inGained);
};
BOOST_DESCRIBE_STRUCT(EndGameRewardRoleExpObject, (engine::Behaviour),
                      (MainObj, NoRoleObj, RoleItem, ExpBar, ExpText, LevelUPAnimator))
