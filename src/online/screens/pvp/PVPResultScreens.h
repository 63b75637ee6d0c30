#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"
#include "online/model/KingResult.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ItemListUIControl;
class KingPlayerInfoUI;
class PVPBattlePolicy;

namespace engine {
class Animator;
}  // namespace engine

// The end of a King fight, in the battle scene: the room's players by final
// score (the own name coloured), then, once the room server's result has
// come, the score gained and the items won. The exit button stays hidden
// until that result has come and at least kExitDelaySeconds have passed;
// then, when the stage was entered for continuous fighting and a ticket is
// left, the next fight is offered.
//
// The King room rules open it and keep it fed; the window goes with the
// battle scene. It reads the rules' score table only while they live. Main
// thread only.
class KingResultPanel : public UIPanel<KingResultPanel> {
 public:
  static constexpr std::string_view kTypeName = "KingResultPanel";
  static constexpr std::string_view Name = "UI/Activity/KingResultPanel";
  static constexpr std::string_view UIName = Name;
  static constexpr float kExitDelaySeconds = 2;

  engine::Ref<::KingPlayerInfoUI> KingPlayerInfoUIPrefab;
  std::vector<engine::Ref<::KingPlayerInfoUI>> KingPlayerInfoUIList;
  engine::Ref<::ItemListUIControl> ItemListUIControl;
  engine::Ref<engine::Text> AddScoreText;
  engine::Ref<engine::GameObject> ExitButton;
  // Run once by the exit: the rules leave the room and load the lobby.
  std::function<void()> Callback;
  bool IsGotResult = false;

  static void ShowPanel(::PVPBattlePolicy* inPolicy, std::function<void()> inCallback);
  // Refills the rows of an open window.
  static void OnScoreUpdate();
  // "SessionError" ends the session; any other result is applied to the
  // account and shown.
  static void ProcessKingResult(const KingResult& inResult);

  void SetPolicy(::PVPBattlePolicy* inPolicy);
  // The rules, or null once they are gone.
  ::PVPBattlePolicy* Policy() const { return policyAlive_.expired() ? nullptr : policy_; }
  // The rows from the rules' score table, highest score first.
  void RefleshData();
  void OnExit();

 protected:
  void Start() override;

 private:
  engine::Task ProcessExit();

  ::PVPBattlePolicy* policy_ = nullptr;
  std::weak_ptr<int> policyAlive_;
};
BOOST_DESCRIBE_STRUCT(KingResultPanel, (UIPanel<KingResultPanel>),
                      (KingPlayerInfoUIPrefab, ItemListUIControl, AddScoreText, ExitButton))

// The one-against-one versus intro: both names and both line-ups' hero
// portraits. The one-against-one room rules show it when the heroes are
// ready, close it as the fight starts and hide it at the end. Main thread
// only.
class PVP1V1StartPanel : public UIPanel<PVP1V1StartPanel> {
 public:
  static constexpr std::string_view kTypeName = "PVP1V1StartPanel";
  static constexpr std::string_view Name = "UI/PVP1V1/PVP1V1StartPanel";
  static constexpr std::string_view UIName = Name;
  static constexpr std::string_view CloseTrigger = "Close";

  engine::Ref<engine::Animator> AniControl;
  std::vector<engine::Ref<engine::Image>> MyRoles;
  std::vector<engine::Ref<engine::Image>> EnemyRoles;
  engine::Ref<engine::Text> MyName;
  engine::Ref<engine::Text> EnemyName;

  // Shows the intro on top and hands it on (null when it cannot be had).
  static void ShowPanel(std::function<void(PVP1V1StartPanel*)> inCallback);
  // When shown: plays the closing animation and takes the intro away.
  static void HidePanel();
  // The closing animation.
  void Close();
  // Portrait k shows hero id k; a portrait past the ids, or of an id
  // without a character row or picture, is hidden.
  static void ShowRoles(const std::vector<engine::Ref<engine::Image>>& inImages,
                        const std::vector<std::string>& inRoleIDs);

 protected:
  void Start() override;
};
BOOST_DESCRIBE_STRUCT(PVP1V1StartPanel, (UIPanel<PVP1V1StartPanel>),
                      (AniControl, MyRoles, EnemyRoles, MyName, EnemyName))

// The one-against-one result window: won or lost, the score after the
// fight and the score gained, the rewards without their items of count 0,
// and, once after it was made, the next fight offered when the stage was
// entered for continuous fighting and a ticket is left. The exit runs the
// rules' callback once (leave the room, back to the lobby). Main thread
// only.
class PVP1V1ResultPanel : public UIPanel<PVP1V1ResultPanel> {
 public:
  static constexpr std::string_view kTypeName = "PVP1V1ResultPanel";
  static constexpr std::string_view Name = "UI/PVP1V1/PVP1V1ResultPanel";
  static constexpr std::string_view UIName = Name;

  ::PVP1V1Result PVP1V1Result;
  engine::Ref<::ItemListUIControl> ItemListUIControl;
  engine::Ref<engine::GameObject> WinObject;
  engine::Ref<engine::GameObject> LostObject;
  engine::Ref<engine::GameObject> DrawObject;
  engine::Ref<engine::Text> NowScore;
  engine::Ref<engine::Text> AddScore;
  std::function<void()> Callback;

  static void ShowPanel(const ::PVP1V1Result& inResult, std::function<void()> inCallback);
  void SetResult(const ::PVP1V1Result& inResult);
  void OnExit();

 protected:
  void Start() override;
};
BOOST_DESCRIBE_STRUCT(PVP1V1ResultPanel, (UIPanel<PVP1V1ResultPanel>),
                      (ItemListUIControl, WinObject, LostObject, DrawObject, NowScore, AddScore))
