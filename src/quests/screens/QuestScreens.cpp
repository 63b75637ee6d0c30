/*
 * Binds the quest and tutorial components to the text names by which UI templates refer to them.
 * RegisterTypes registers four component types, then ties handler names to member functions of
 * three of them; TeachingControl gets a type registration and no handler. The names are plain
 * strings, so renaming a method in C++ leaves the name a template must use as it was.
 */
#include "quests/screens/QuestScreens.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"
#include "quests/TeachingControl.h"
#include "quests/screens/QuestItem.h"
#include "quests/screens/QuestPanel.h"
#include "quests/screens/TeachingUIPanel.h"

void QuestScreens::RegisterTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  ComponentRegistry::Register<QuestPanel>();
  ComponentRegistry::Register<QuestItem>();
  ComponentRegistry::Register<TeachingUIPanel>();
  ComponentRegistry::Register<TeachingControl>();
  UIHandlers::Register<QuestPanel>("OnEveryDayQuest", &QuestPanel::OnEveryDayQuest);
  UIHandlers::Register<QuestPanel>("OnNormalQuest", &QuestPanel::OnNormalQuest);
  UIHandlers::Register<QuestPanel>("OnDramaQuest", &QuestPanel::OnDramaQuest);
  UIHandlers::Register<QuestPanel>("ReceiveAll", &QuestPanel::ReceiveAll);
  UIHandlers::Register<QuestPanel>("OnAchievementReward", &QuestPanel::OnAchievementReward);
  UIHandlers::Register<QuestItem>("OnReceive", &QuestItem::OnReceive);
  UIHandlers::Register<QuestItem>("OnGo", &QuestItem::OnGo);
  UIHandlers::Register<TeachingUIPanel>("OnNext", &TeachingUIPanel::OnNext);
  UIHandlers::Register<TeachingUIPanel>("OnSkip", &TeachingUIPanel::OnSkip);
  UIHandlers::Register<TeachingUIPanel>("OnSelect", &TeachingUIPanel::OnSelect);
  UIHandlers::Register<TeachingUIPanel>("OnClick", &TeachingUIPanel::OnClick);
  // The leading underscore belongs to the registered name, so a template has to spell it too.
  UIHandlers::Register<TeachingUIPanel>("_TestIconOnClick", &TeachingUIPanel::_TestIconOnClick);
}
