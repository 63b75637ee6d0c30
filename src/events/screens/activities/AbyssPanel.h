#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/model/AbyssPlayerData.h"
#include "foundation/ui/UIPanel.h"
#include "startup/screens/AccountSubInfoUI.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>

class DayActivitySceneUI;
struct AbyssPlayerContainer;

namespace engine {
class RecyclingScrollList;
class Transform;
}  // namespace engine

// One player of the abyss set: the profile, the place in the set, whether
// the week's turn moves the player up, down or nowhere, and the last stage
// passed with the time it took into the week.
//
// Main thread only.
class AbyssPlayerInfoUI : public AccountSubInfoUI {
 public:
  static constexpr std::string_view kTypeName = "AbyssPlayerInfoUI";

  engine::Ref<engine::Text> LastLevelInfo;
  engine::Ref<engine::Text> Rank;
  engine::Ref<engine::Image> UpDownIcon;
  AbyssPlayerData PlayerData;

  void SetData(const AbyssPlayerData& inData, int inRank);
  // The player's card.
  void OnClick();
  // The mark's place in the build settings' up/down pictures: 0 up, 1 down,
  // 2 staying.
  static int UpDownIndex(const AbyssPlayerData& inData, int inRank);
};
BOOST_DESCRIBE_STRUCT(AbyssPlayerInfoUI, (AccountSubInfoUI), (LastLevelInfo, Rank, UpDownIcon))

// The abyss window: the player's next stage of the layer, the boss HP still
// to beat, the set's ranking with each player's mark for next week, the
// weekly reset countdown and the reward table. Its enter button picks a
// line-up and starts the stage in a room of its own on a room server.
//
// Asks for the set on creation and on every show. Opened from the online
// activity list and the quest list; the lobby reopens it after a battle.
// Main thread only.
class AbyssPanel : public UIPanel<AbyssPanel> {
 public:
  static constexpr std::string_view kTypeName = "AbyssPanel";
  static constexpr std::string_view Name = "UI/Abyss/AbyssPanel";
  // From this last passed stage on the layer holds nothing more to enter.
  static constexpr int kLastEnterableLevel = 29;

  engine::Ref<::DayActivitySceneUI> DayActivitySceneUI;
  engine::Ref<engine::RecyclingScrollList> PlayerScrollView;
  engine::Ref<engine::GameObject> EnterButton;
  engine::Ref<engine::Text> WeekResetTime;
  engine::Ref<engine::Text> Damage;
  engine::Ref<engine::Image> ValueBar;
  float LastUpdateTime = 0;

  static void ShowPanel(std::function<void(AbyssPanel*)> inCallback = {});

  void OnEnterScene();
  void OnReward();
  engine::Task ProcessMatch();
  void ProcessDisconnectWhenMatch();

  static void RegisterTypes();

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Query(bool isShowing);
  void Fill(const ::AbyssPlayerContainer& inData, bool isShowing);
  void ShowRow(engine::Transform* inRow, int inIndex);
};
BOOST_DESCRIBE_STRUCT(AbyssPanel, (UIPanel<AbyssPanel>),
                      (DayActivitySceneUI, PlayerScrollView, EnterButton, WeekResetTime, Damage, ValueBar))
