#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/model/MonthCardData.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>

class MonthCardManager;

// The normal and lifetime month cards: which is active, the normal card's
// days left and its payment progress, and the way to the quest window
// where the daily gifts are collected.
// Main thread only.
class MonthCardPanel : public UIPanel<MonthCardPanel> {
 public:
  static constexpr std::string_view kTypeName = "MonthCardPanel";
  static constexpr std::string_view Name = "UI/BusinessActivity/MonthCard/MonthCardPanel";

  engine::Ref<engine::GameObject> Go_Normal;
  engine::Ref<engine::GameObject> Go_AllLife;
  engine::Ref<engine::GameObject> Active_Normal;
  engine::Ref<engine::GameObject> Active_AllLife;
  engine::Ref<engine::Text> NormalInfo1;
  engine::Ref<engine::Text> NormalInfo2;
  engine::Ref<engine::Text> NormalInfo3;
  engine::Ref<engine::Text> AllLifeInfo2;
  engine::Ref<engine::Text> AllLifeInfo3;
  engine::Ref<engine::Image> PayBar;
  engine::Ref<engine::Text> NormalCardPayCount;
  engine::Ref<engine::GameObject> PayCountObject;
  engine::Ref<engine::GameObject> NormalInfoActive;
  engine::Ref<engine::GameObject> NormalInfoUnActive;
  engine::Ref<engine::GameObject> AllLifeInfoActive;
  engine::Ref<engine::GameObject> AllLifeInfoUnActive;

  // The active marks and the payment progress from the cached record; with
  // none the normal card shows as inactive with nothing paid.
  void SetObjectState();
  // Opens the quest window and, once it shows, hides this one.
  void OnGoGetReward();

  // "12.5/30": the capped amount paid and the target, each in the float's
  // default text.
  static std::string PayCountText(float inPaid, float inTarget);
  static MonthCardManager* Manager();

 protected:
  // Draws what is cached at once, then asks the record (only sent when none
  // is cached) and draws again when it arrives.
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Draw();
};
BOOST_DESCRIBE_STRUCT(MonthCardPanel, (UIPanel<MonthCardPanel>),
                      (Go_Normal, Go_AllLife, Active_Normal, Active_AllLife, NormalInfo1, NormalInfo2, NormalInfo3,
                       AllLifeInfo2, AllLifeInfo3, PayBar, NormalCardPayCount, PayCountObject, NormalInfoActive,
                       NormalInfoUnActive, AllLifeInfoActive, AllLifeInfoUnActive))
