#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>
#include <vector>

struct ActivityStaticData;
struct SceneStaticData;

// A small card of the element trial: the stage's name, and a lock over a
// stage that cannot be played today. Main thread only.
class ElementActivitySceneUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ElementActivitySceneUI";

  engine::Ref<engine::GameObject> Lock;
  engine::Ref<engine::Text> Description;
  // Not owned: table rows.
  const SceneStaticData* Scene = nullptr;
  const ActivityStaticData* Activity = nullptr;

  void SetData(const SceneStaticData* inScene, const ActivityStaticData* inActivity);
  // The account's fight value reaches the stage's minimum and the row is
  // open today.
  bool CanPlay() const;
};
BOOST_DESCRIBE_STRUCT(ElementActivitySceneUI, (engine::Behaviour), (Lock, Description))

// The element trial by weekday: seven weekday toggles, and for the chosen
// day the stages of the "Element" row that holds it. Any day can be looked
// at; only today's stages can be played. The cards are made anew from a
// hidden template on every change of day.
//
// Made by the main canvas's registry. Main thread only.
class ElementActivityPanel : public UIPanel<ElementActivityPanel> {
 public:
  static constexpr std::string_view kTypeName = "ElementActivityPanel";
  static constexpr std::string_view Name = "UI/Activity/ElementActivityPanel";

  engine::Ref<engine::GameObject> ElementActivitySceneUIPrefab;
  engine::Ref<engine::GameObject> StartButton;
  engine::Ref<engine::Text> CountText;
  engine::Ref<engine::Text> FightValueText;
  // Index = day of the week, 0 = Sunday.
  std::vector<engine::Ref<engine::Toggle>> DayOfWeekToggles;
  engine::Ref<engine::ScrollRect> SceneScrollRect;

  std::vector<engine::Ref<ElementActivitySceneUI>> ElementActivitySceneUIList;
  engine::Ref<ElementActivitySceneUI> NowElementActivitySceneUI;

  void OnDayOfWeekSelect(int inDay);
  void OnSceneSelect(ElementActivitySceneUI* inCard);
  void OnStart();

  // Runs the action at the end of the current frame.
  static engine::Task RunCallback(std::function<void()> inAction);

  static void RegisterTypes();

 protected:
  void Start() override;

 private:
  void Choose(ElementActivitySceneUI* inCard);
};
BOOST_DESCRIBE_STRUCT(ElementActivityPanel, (UIPanel<ElementActivityPanel>),
                      (ElementActivitySceneUIPrefab, StartButton, CountText, FightValueText, DayOfWeekToggles,
                       SceneScrollRect))
