#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

// The full-screen picture played when the controlled hero's pet casts its
// skill, with one of the pet's voice lines: a copy of the pet's template
// "UI/Pet/CutInUI/<EffectUI>" over every panel. At most one shows at a
// time; requests while one loads or shows are dropped, not queued.
//
// Main thread only.
class PetCutInUIControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "PetCutInUIControl";
  static constexpr std::string_view kFolder = "UI/Pet/CutInUI/";
  static constexpr std::string_view kHideTrigger = "Hide";
  static constexpr std::string_view kHideState = "Base Layer.Hide";

  // True from a request until its copy is gone (for whatever reason) or its
  // template failed; cleared at every battle start too, so a scene change
  // in the middle of a cut-in cannot block the next battle's.
  static inline bool IsShow = false;

  engine::Ref<engine::Animator> Animator;
  // Seconds the cut-in shows before it is told to hide.
  float ShowTime = 1.5f;

  // Plays the pet's cut-in; nothing for a pet without one.
  static void ShowPanel(const std::string& inPetID);
  // Loads the pet's cut-in template ahead of its first use.
  static void PreloadPrefab(const std::string& inPetID);
  // A new battle: whatever an earlier scene left loading or showing no
  // longer counts.
  static void OnBattleStart();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Task CoShow();
  void Finish();
};
BOOST_DESCRIBE_STRUCT(PetCutInUIControl, (engine::Behaviour), (ShowTime))
