#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "foundation/effects/EffectControl.h"
#include "foundation/ui/ShakeObject.h"
#include "foundation/ui/UIPanel.h"
#include "items/model/ItemData.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The short show after a level-up or class-up of a piece: the fed materials
// flash and fly into the piece's icon one after another and the icon shakes,
// or one class-up effect plays on the icon. Its end and the skip button both
// call the caller's done action, once; hiding the panel stops the show and
// its icon reactions without calling it.
//
// The steps are tasks of the panel on game time. Main thread only.
class EquipAddLevelShowUI : public UIPanel<EquipAddLevelShowUI> {
 public:
  static constexpr std::string_view kTypeName = "EquipAddLevelShowUI";
  static constexpr std::string_view Name = "UI/TeamSet/EquipSetUI_LevelUp";
  static constexpr bool IsPopup = true;

  // Share of its remaining way to the icon a flying effect covers each frame.
  float FlyEffectSpeed = 0.1f;
  // Life of a flying effect, and the delay from a flash to the icon's hit.
  float EffectFlyTime = 0.2f;
  float MaterialFlashInterval = 0.2f;
  float FinishToInfoDelay = 0.4f;
  engine::Ref<::ItemIconControl> ItemIcon;
  engine::Ref<engine::Animator> Animator;

  std::function<void()> onSkip;
  std::vector<engine::Ref<EffectControl>> _EffectObject;
  engine::Ref<EffectControl> theDelEffect;

  EquipAddLevelShowUI() = default;
  EquipAddLevelShowUI(const EquipAddLevelShowUI& other)
      : UIPanel(other),
        FlyEffectSpeed(other.FlyEffectSpeed),
        EffectFlyTime(other.EffectFlyTime),
        MaterialFlashInterval(other.MaterialFlashInterval),
        FinishToInfoDelay(other.FinishToInfoDelay),
        ItemIcon(other.ItemIcon),
        Animator(other.Animator) {}

  // The icon's shaker, added to it when missing; null without an icon.
  ::ShakeObject* ShakeObject();

  void SetData_AddExp(const ItemData& inItemData, std::vector<engine::GameObject*> inMaterialItemObject,
                      std::function<void()> inCallback);
  void SetData_AddClass(const ItemData& inItemData, std::function<void()> inCallback);
  void OnSkip();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ShowIcon(const ItemData& inItemData);
  void BeginShow();
  void Finish();
  void DropClassUpEffect();
  // The effect of that template path at a position (under the parent when
  // given); onMade gets it, or none when effects are off or it is missing.
  void MakeEffect(const std::string& inPath, engine::Vector3 inPosition, engine::GameObject* inParent,
                  std::function<void(EffectControl*)> onMade = {});
  engine::Vector3 IconPosition() const;
  engine::Task CoAddExp(std::vector<engine::Ref<engine::GameObject>> inMaterials);
  engine::Task CoIconReaction();
  engine::Task CoAddClass();
};
BOOST_DESCRIBE_STRUCT(EquipAddLevelShowUI, (UIPanel<EquipAddLevelShowUI>),
                      (FlyEffectSpeed, EffectFlyTime, MaterialFlashInterval, FinishToInfoDelay, ItemIcon, Animator))
