#pragma once

#include "engine/core/GameObject.h"
#include "engine/runtime/Task.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

// The battle overlay that teaches the skill buttons: a used skill lights its
// tip, a normal attack marks its step of the attack chain, and level groups
// decorate the screen by the account's level.
//
// A panel of the main canvas, in battle scenes only. It owns its pool of
// highlight effects (copies of MiscSetting.SkillTipButtonEffect, placed
// inside the tips, so they go with the HUD); a hidden effect is free. Main
// thread only.
class TeachingUIControl : public UIPanel<TeachingUIControl> {
 public:
  static constexpr std::string_view kTypeName = "TeachingUIControl";
  static constexpr std::string_view Name = "UI/Teahcing/TeachingUIControl";
  // Levels from which each group k = 2..5 shows.
  static constexpr int kGroupThresholds[4] = {0, 0, 0, 0};

  engine::Ref<engine::GameObject> SkillTipObject;
  std::vector<engine::Ref<engine::GameObject>> SkillTips;
  std::vector<engine::Ref<engine::GameObject>> C2Obj;
  engine::Ref<engine::GameObject> C2Bg;
  std::vector<engine::Ref<engine::GameObject>> C3Obj;
  engine::Ref<engine::GameObject> C3Bg;
  std::vector<engine::Ref<engine::GameObject>> C4Obj;
  engine::Ref<engine::GameObject> C4Bg;
  std::vector<engine::Ref<engine::GameObject>> C5Obj;
  engine::Ref<engine::GameObject> C5Bg;

  std::vector<engine::Ref<engine::GameObject>> _SkillTipButtonEffects;

  // The HUD from its start until it is destroyed.
  static TeachingUIControl* Instance();
  // Plugs the HUD into the battle's and the input's hooks.
  static void Install();
  static void RegisterTypes();

  void OnSkillUse(const std::string& inSkillID);
  void ShowSkillTip(int inIndex);
  void ShowNormalSkillTip(int inStep);
  void OnWaveStart(const std::string&) {}
  void OnWaveEnd(const std::string&) {}

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Task CoShowSkillTip(int inIndex);
  engine::GameObject* TakeFreeEffect();
  void ApplyLevelGroups(int inLevel);

  engine::Ref<engine::GameObject> m_EffectTemplate;
  bool m_TemplateLoaded = false;
};
BOOST_DESCRIBE_STRUCT(TeachingUIControl, (UIPanel<TeachingUIControl>),
                      (SkillTipObject, SkillTips, C2Obj, C2Bg, C3Obj, C3Bg, C4Obj, C4Bg, C5Obj, C5Bg))
