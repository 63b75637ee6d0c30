#pragma once

#include "battle/hud/BloodControl.h"
#include "battle/hud/HitValueControl.h"
#include "battle/hud/ObjectBloodControl.h"
#include "battle/model/DamageInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/RectTransform.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class BreakObjectControl;
class CharacterControl;

// The battle's world-space canvas of overhead HP bars and floating hit
// numbers. The HUD loads one per battle and forwards its bar and number
// calls here. The numbers are three pools used in turn (the oldest number is
// the one reused): hits on others, critical hits on others, and anything on
// the main player. Bars and numbers are children of the canvas and die with
// the battle scene.
//
// Main thread only.
class BattleHPBarCanvas : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "BattleHPBarCanvas";
  static constexpr std::string_view Name = "UI/Battle/BattleHPBarCanvas";
  static constexpr std::string_view HitValueName = "UI/Battle/HitValue";
  static constexpr int kPoolPasses = 10;
  static constexpr float kBarScale = 0.7f;
  static constexpr float kSortInterval = 1;

  using HitValuePool = std::vector<engine::Ref<HitValueControl>>;

  // Loads the template without blocking, as a task of the application
  // object, and hands over a new copy; none (logged) when it is missing.
  static void GetCanvas(const std::function<void(BattleHPBarCanvas*)>& inCallback);
  // Registers the canvas's bar and number types with the template loader.
  static void RegisterTypes();

  engine::Ref<engine::RectTransform> HitValueRoot;
  HitValuePool HitValueList;
  HitValuePool CrtHitValueList;
  HitValuePool PlayerHitValueList;
  engine::Ref<engine::RectTransform> HPBarRoot;
  // The character bars, in draw order after each sort.
  std::vector<engine::Ref<BloodControl>> BloodList;
  engine::Ref<BloodControl> BloodUIPrefab;
  engine::Ref<ObjectBloodControl> ObjectBloodUIPrefab;
  // Play-clock time after which the next sort may run.
  float LastBloodSort = 0;

  // Fills the number pools; empty pools when the number template is missing.
  engine::Task Init();
  // Both give none without their bar template. The character's bar is kept in
  // its BloodUI and sorted with the others; a breakable's is not.
  virtual BloodControl* CreateBloodUI(CharacterControl* inCharacter, float inShowHeight);
  virtual ObjectBloodControl* CreateBreakBloodUI(::BreakObjectControl* inBreakObject, float inShowHeight);
  // The bar leaves the list; the bar itself hides on its own.
  virtual void OnCharacterDestory(CharacterControl* inCharacter);
  // At most once a second: farthest from the battle camera first, so nearer
  // bars draw over farther ones.
  virtual void BloodUISort();
  HitValuePool& GetHitValueList(const CharacterControl* inCharacter, bool isCritical);
  virtual void OnShowHitText(const std::string& inText, CharacterControl* inCharacter);
  // A life-steal hit also shows the heal at the attacker, with the next
  // number of the same pool.
  virtual void OnShowHitValue(const DamageInfo& inInfo, CharacterControl* inCharacter);

 protected:
  void Start() override;

 private:
  // The pool's oldest number, moved to the end; none when the pool is empty.
  static HitValueControl* NextHitValue(HitValuePool& ioPool);
};
BOOST_DESCRIBE_STRUCT(BattleHPBarCanvas, (engine::Behaviour),
                      (HitValueRoot, HPBarRoot, BloodUIPrefab, ObjectBloodUIPrefab))
