#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The controlled hero's combo counter, one per battle (on the HUD), reached
// through Instance while it lives. Each counted hit grows the combo and
// restarts the close wait of ComboHitTime seconds; when it runs out the combo
// ends and the counter hides. The wait stops with the counter's object, so a
// hidden counter keeps its combo until the next hit.
//
// Main thread only.
class ComboHitControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ComboHitControl";
  static constexpr std::string_view ShowComboState = "Base Layer.ShowCombo";

  static ComboHitControl* Instance() { return s_Instance.get(); }

  engine::Ref<engine::Text> ComboValue;
  engine::Ref<engine::GameObject> ComboObject;
  engine::Ref<engine::Text> ComboHitCriInfo;
  int32_t ComboNumber = 0;
  engine::Ref<engine::Animator> Animator;

  int32_t NowHitCount() const { return ComboNumber; }
  // Counts one hit, shows it with the combo step's text and records it for
  // the battle's best combo; returns the new combo.
  int32_t ComboHit(const std::string& inInfo);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Task CoClose();
  void Hide();

  std::weak_ptr<engine::TaskState> m_CloseTask;
  static inline engine::Ref<ComboHitControl> s_Instance;
};
BOOST_DESCRIBE_STRUCT(ComboHitControl, (engine::Behaviour), (ComboValue, ComboObject, ComboHitCriInfo))
