#include "foundation/ui/testing/UIFixture.h"

#include "battle/hud/results/EndGameScreens.h"
#include "battle/scene/BattleComponents.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/testing/LogCapture.h"
#include "events/screens/activities/ActivityScreens.h"
#include "events/screens/daily/DailyDrawScreens.h"
#include "events/screens/daily/SignInScreens.h"
#include "events/screens/rewards/AddGoldRewardScreens.h"
#include "events/screens/rewards/CharacterBonusGiftPanel.h"
#include "events/screens/rewards/StepRankCardScreens.h"
#include "gm/screens/DebugInfoUI.h"
#include "gm/screens/GmCmdUIControl.h"
#include "guild/screens/GuildScreens.h"
#include "lobby/LobbyScreens.h"
#include "online/rooms/OnlineRooms.h"
#include "online/screens/aipvp/AIPVPPanel.h"
#include "online/screens/pvp/PVPScreens.h"
#include "quests/screens/QuestScreens.h"
#include "quests/screens/TeachingUIControl.h"
#include "quests/screens/dialogue/ShowPanel.h"
#include "sdk/screens/SdkScreens.h"
#include "social/screens/ChatItem.h"
#include "social/screens/SocialScreens.h"
#include "startup/OpeningControl.h"
#include "startup/SplashSceneManager.h"
#include "startup/screens/LevelUpCheckUIControl.h"
#include "startup/screens/LoginScreens.h"
#include "startup/screens/patch/GamePatchPanel.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Registers every screen type the templates may name, as the game does at
// start, rather than trusting that some linked file registered them.
class ContentTemplates : public ui_testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    SplashSceneManager::RegisterTypes();
    OpeningControl::RegisterTypes();
    GamePatchPanel::RegisterTypes();
    LoginScreens::RegisterTypes();
    LevelUpCheckUIControl::RegisterTypes();
    LobbyScreens::RegisterTypes();
    BattleComponents::RegisterTypes();
    EndGameScreens::RegisterTypes();
    SdkScreens::RegisterTypes();
    SocialScreens::RegisterTypes();
    OnlineRooms::RegisterTypes();
    ShowPanel::RegisterTypes();
    TeachingUIControl::RegisterTypes();
    QuestScreens::RegisterTypes();
    GuildScreens::RegisterTypes();
    ActivityScreens::RegisterTypes();
    AddGoldRewardScreens::RegisterTypes();
    DailyDrawScreens::RegisterTypes();
    SignInScreens::RegisterTypes();
    StepRankCardScreens::RegisterTypes();
    CharacterBonusGiftPanel::RegisterTypes();
    AIPVP::AIPVPPanel::RegisterTypes();
    PVPScreens::RegisterTypes();
    DebugScreens::RegisterTypes();
    GmScreens::RegisterTypes();
  }
};

// Every screen template shipped with the app must read cleanly: a field
// renamed in code would otherwise surface only when a player opens the screen.
TEST_F(ContentTemplates, EveryShippedUITemplateLoads) {
  const std::filesystem::path ui = std::filesystem::path(GAME_SOURCE_DIR) / "content" / "UI";
  int checked = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(ui)) {
    if (entry.path().extension() != ".prefab") continue;
    std::string path = std::filesystem::relative(entry.path(), ui.parent_path()).replace_extension().generic_string();
    engine::testing::LogCapture log;
    engine::GameObject* go = engine::Resources::LoadTemplate(path);
    EXPECT_NE(go, nullptr) << path;
    std::string errors;
    for (const auto& line : log.Lines())
      if (line.level == engine::LogLevel::Error) errors += "\n  " + line.text;
    EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0) << path << errors;
    if (go) engine::Destroy(go);
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

}  // namespace


namespace {

// The object's path inside its template, for a finding's line.
std::string PathIn(const engine::GameObject& inObject, const engine::GameObject& inRoot) {
  std::string path;
  for (const engine::Transform* t = inObject.transform(); t && t->gameObject() != &inRoot; t = t->parent())
    path = "/" + t->gameObject()->name() + path;
  return inRoot.name() + path;
}

// Half a pixel either way is the layout's rounding, not a reach.
bool Inside(const engine::Rect& inInner, const engine::Rect& inOuter) {
  return inInner.x >= inOuter.x - 0.5f && inInner.y >= inOuter.y - 0.5f && inInner.xMax() <= inOuter.xMax() + 0.5f &&
         inInner.yMax() <= inOuter.yMax() + 0.5f;
}
bool Overlap(const engine::Rect& inA, const engine::Rect& inB) {
  return inA.x < inB.xMax() - 0.5f && inB.x < inA.xMax() - 0.5f && inA.y < inB.yMax() - 0.5f && inB.y < inA.yMax() - 0.5f;
}
// A chat line's sender menu opens over the lines below its own, and the
// line is drawn over theirs while the menu is open (ChatItem::OnHeadClick).
bool InRaisedMenu(const engine::Component& inTarget) {
  for (const engine::Transform* t = inTarget.transform(); t; t = t->parent())
    if (const ChatItem* item = t->gameObject()->GetComponent<ChatItem>())
      return item->FunctionsObject && inTarget.transform()->IsChildOf(item->FunctionsObject->transform());
  return false;
}

engine::Rect RectOf(const engine::Component& inComponent) {
  return engine::RectTransform::WorldRectOf(*inComponent.gameObject());
}

// Where a template's touch targets take taps meant for something else: a
// list row's target reaching outside the row (over the rows beside it and
// what lies around the list), and a target drawn over part of an earlier
// sibling's button or toggle, both shown as the template ships them (a
// later sibling that covers the whole button is a cover on purpose; a
// target the button holds is the button's own). Grids are laid out first,
// as they are before a frame is drawn.
std::vector<std::string> TapFindings(engine::GameObject& ioRoot) {
  for (engine::GridLayoutGroup* grid : ioRoot.GetComponentsInChildren<engine::GridLayoutGroup>(true)) grid->SetLayout();
  std::vector<std::string> found;
  const auto line = [&](const engine::Component& inTarget, const std::string& inWhat, const engine::GameObject& inOther) {
    const engine::Rect a = RectOf(inTarget), b = engine::RectTransform::WorldRectOf(inOther);
    found.push_back(fmt::format("{} [{} {} {}x{}] {} {} [{} {} {}x{}]", PathIn(*inTarget.gameObject(), ioRoot), a.x, a.y,
                                a.width, a.height, inWhat, PathIn(inOther, ioRoot), b.x, b.y, b.width, b.height));
  };
  for (engine::RecyclingScrollList* list : ioRoot.GetComponentsInChildren<engine::RecyclingScrollList>(true)) {
    engine::GameObject* row = list->cellTemplate.get();
    if (!row) continue;
    for (engine::Graphic* target : row->GetComponentsInChildren<engine::Graphic>(true))
      if (target->raycastTarget && !Inside(RectOf(*target), engine::RectTransform::WorldRectOf(*row)) &&
          !InRaisedMenu(*target))
        line(*target, "reaches outside its list row", *row);
  }
  std::vector<engine::Transform*> parents{ioRoot.transform()};
  for (std::size_t at = 0; at < parents.size(); ++at)
    for (int child = 0; child < parents[at]->childCount(); ++child) parents.push_back(parents[at]->GetChild(child));
  for (engine::Transform* parent : parents)
    for (int low = 0; low < parent->childCount(); ++low)
      for (int high = low + 1; high < parent->childCount(); ++high)
        for (engine::Selectable* button : parent->GetChild(low)->gameObject()->GetComponentsInChildren<engine::Selectable>(false)) {
          // A slider is dragged, not tapped; a bar that shows a value is no
          // button at all.
          if (!dynamic_cast<engine::Button*>(button) && !dynamic_cast<engine::Toggle*>(button)) continue;
          const engine::Rect covered = RectOf(*button);
          std::vector<engine::Graphic*> targets;
          for (engine::Graphic* target : parent->GetChild(high)->gameObject()->GetComponentsInChildren<engine::Graphic>(false))
            if (target->raycastTarget && Overlap(RectOf(*target), covered)) targets.push_back(target);
          if (std::any_of(targets.begin(), targets.end(), [&](const engine::Graphic* t) { return Inside(covered, RectOf(*t)); }))
            continue;
          for (const engine::Graphic* target : targets)
            if (!Inside(RectOf(*target), covered)) line(*target, "lies over part of the button", *button->gameObject());
        }
  return found;
}

}  // namespace

TEST_F(ContentTemplates, EveryShippedTouchTargetTakesOnlyItsOwnTaps) {
  const std::filesystem::path ui = std::filesystem::path(GAME_SOURCE_DIR) / "content" / "UI";
  std::vector<std::string> findings;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(ui)) {
    if (entry.path().extension() != ".prefab") continue;
    const std::string path =
        std::filesystem::relative(entry.path(), ui.parent_path()).replace_extension().generic_string();
    engine::GameObject* go = engine::Resources::LoadTemplate(path);
    if (!go) continue;
    for (const std::string& finding : TapFindings(*go)) findings.push_back(path + ": " + finding);
    engine::Destroy(go);
  }
  std::string listed;
  for (const std::string& finding : findings) listed += "\n  " + finding;
  EXPECT_TRUE(findings.empty()) << findings.size() << " touch targets take taps meant for others:" << listed;
}

// The check itself, on a list whose row holds a card taller than the row
// and a panel whose later sibling lies over half a tab.
TEST_F(ContentTemplates, TheTapCheckFindsAReachOutOfARowAndOverASiblingsButton) {
  WriteContent("UI/Probe.prefab", R"({"name": "Probe", "components": [{"type": "RectTransform"}], "children": [
    {"name": "Tabs", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [400, 100]}}], "children": [
      {"name": "Create", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [100, 0],
        "sizeDelta": [200, 100]}}, {"type": "Image"}, {"type": "Button"}]}]},
    {"name": "Cover", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [250, 0],
      "sizeDelta": [200, 100]}}, {"type": "Image"}]},
    {"name": "List", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [900, 600]}},
      {"type": "RecyclingScrollList", "fields": {"cellTemplate": "List/Row"}}], "children": [
      {"name": "Row", "active": false, "components": [{"type": "RectTransform", "fields": {"sizeDelta": [900, 110]}},
        {"type": "Image"}], "children": [
        {"name": "Fits", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [120, 60]}}, {"type": "Image"}]},
        {"name": "Card", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [900, 520]}},
          {"type": "Image"}]}]}]}]})");
  engine::GameObject* go = engine::Resources::LoadTemplate("UI/Probe");
  ASSERT_NE(go, nullptr);
  const std::vector<std::string> found = TapFindings(*go);
  ASSERT_EQ(found.size(), 2u) << (found.empty() ? std::string() : found.front());
  EXPECT_NE(found[0].find("Probe/List/Row/Card ["), std::string::npos) << found[0];
  EXPECT_NE(found[0].find("reaches outside its list row Probe/List/Row ["), std::string::npos) << found[0];
  EXPECT_NE(found[1].find("Probe/Cover ["), std::string::npos) << found[1];
  EXPECT_NE(found[1].find("lies over part of the button Probe/Tabs/Create ["), std::string::npos) << found[1];
  engine::Destroy(go);
}
