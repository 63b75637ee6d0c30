#pragma once

#include "engine/core/Object.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>

class SignIn_MonthManager;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The monthly sign-in window, a tab of the event list: a grid of the
// month's day cells, the make-up button with its price and the run of
// consecutive days.
class SignInMonthPanel : public UIPanel<SignInMonthPanel> {
 public:
  static constexpr std::string_view kTypeName = "SignInMonthPanel";
  static constexpr std::string_view Name = "UI/SignIn/SignInMonthPanel";

  engine::Ref<engine::RecyclingScrollList> LoopScrollRect;
  // Covers the make-up button while no day is left to make up.
  engine::Ref<engine::GameObject> SignInDisable;
  engine::Ref<engine::Text> FillSignInCostGoldText;
  engine::Ref<engine::Text> ContinuesSignInDayText;
  engine::Ref<engine::Text> ContinuesSignInGoldText;
  // Marks today's cell; made once.
  engine::Ref<engine::GameObject> EffectPrefab;
  engine::Ref<engine::GameObject> _Effect;

  // The login's manager, or null before a login.
  static SignIn_MonthManager* Manager();

  void SetData();
  void RefreshInfo();
  void DisplayItem(engine::Transform* inCell, int inIndex);
  // The make-up button.
  void ReFillSignIn();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Refill();
};
BOOST_DESCRIBE_STRUCT(SignInMonthPanel, (UIPanel<SignInMonthPanel>),
                      (LoopScrollRect, SignInDisable, FillSignInCostGoldText, ContinuesSignInDayText,
                       ContinuesSignInGoldText, EffectPrefab))
