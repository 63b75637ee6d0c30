#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>
#include <vector>

#include "guild/screens/GuildCheckinRewardPanel.h"
#include "guild/screens/GuildIconSelectPanel.h"

// The lobby's guild screen. It owns no guild data: it shows the views and
// buttons of an account without a guild or those of a member (the leader-only
// ones to the leader and the vice-leader), keeps the four red dots, and polls
// the member list while open so that an accepted join request switches it to
// the member views. Made on the first show or fetch of a lobby scene, gone
// with the scene. Main thread only.
class GuildPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GuildPanel";
  static constexpr std::string_view Name = "UI/Guild/GuildPanel";

  enum class EOpenFunction { Normal = 0, Boss = 1 };
  // Read when the panel starts: Boss opens the guild boss tab once.
  static inline EOpenFunction OpenFunction = EOpenFunction::Normal;

  std::vector<engine::Ref<engine::GameObject>> NoGuildUIs;
  std::vector<engine::Ref<engine::GameObject>> GuildUIs;
  std::vector<engine::Ref<engine::GameObject>> NoGuildButtons;
  std::vector<engine::Ref<engine::GameObject>> GuildUIButtons;
  std::vector<engine::Ref<engine::GameObject>> GuildUILeaderButtons;
  engine::Ref<::GuildIconSelectPanel> GuildIconSelectPanel;
  engine::Ref<::GuildCheckinRewardPanel> GuildCheckinRewardPanel;
  engine::Ref<engine::GameObject> GuildSkillButton;
  engine::Ref<engine::Toggle> GuildBossButton;
  engine::Ref<engine::GameObject> GuildActivityQuestButton;
  engine::Ref<engine::GameObject> GuildActivitySkillButton;
  engine::Ref<engine::GameObject> GuildCheckinRemind;
  engine::Ref<engine::GameObject> GuildBossRemind;
  engine::Ref<engine::GameObject> GuildJoinRecord;
  engine::Ref<engine::GameObject> GuildActivityQuestRemind;
  engine::Ref<engine::GameObject> PanelAnchor;
  // The next member poll, in unscaled real seconds; the first goes out at once.
  float _LastUpdateTime = 0.0f;
  float _QueryTime = 20.0f;

  // Shows the panel over the lobby and queues a re-opener for after a battle.
  static void ShowGuildPanel(std::function<void(GuildPanel*)> inCallback);
  // The panel, made when missing, without showing it.
  static void GetGuildPanel(std::function<void(GuildPanel*)> inCallback);

  // The account joined or founded a guild.
  void ProcessHaveGuild();
  void ResetFunctionByGuild();
  void RefreshRemind();
  void OnUISelect(engine::GameObject* inPanel);
  void ProcessSkillButtonShowHide();

  void OnOpenStore(bool inOn);
  void OnGuildActivityQuest(bool isOn);
  void OnGuildActivitySkill(bool isOn);
  void OnGuildSkill() {}
  // Tab bindings of the template: select the view at that path under the
  // panel; the boss toggle selects the guild boss view when switched on.
  void OnSelectView(std::string_view inPath);
  void OnGuildBoss(bool isOn);

 protected:
  void Start() override;
  void Update() override;

 private:
  // Puts a panel loaded for a tab among the member views, under the anchor.
  void AdoptTab(engine::GameObject* inPanel);
};
BOOST_DESCRIBE_STRUCT(GuildPanel, (engine::Behaviour),
                      (NoGuildUIs, GuildUIs, NoGuildButtons, GuildUIButtons, GuildUILeaderButtons,
                       GuildIconSelectPanel, GuildCheckinRewardPanel, GuildSkillButton, GuildBossButton,
                       GuildActivityQuestButton, GuildActivitySkillButton, GuildCheckinRemind, GuildBossRemind,
                       GuildJoinRecord, GuildActivityQuestRemind, PanelAnchor))
