#pragma once

#include "battle/model/MissionComplateType.h"
#include "battle/scene/ILevelDesignPolicy.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "foundation/core/HookRegistry.h"

#include <functional>
#include <string>
#include <vector>

class LevelDesignControl;
struct SceneStaticData;

// The base of the level-end policies: the level design that owns it, held by
// reference so a policy outliving its level does nothing.
class LevelDesignPolicy : public ILevelDesignPolicy {
 public:
  // The end screens and the neighbours the policies lead to, built by their
  // own work. An absent screen is logged and counts as closed at once.
  struct Hooks {
    std::function<void()> EndGameFailShowPanel;
    std::function<void()> EndGameRewardShowPanel;
    std::function<void()> EndGameStarShowPanel;
    // The description of a stage's star condition (1 to 3); absent: none, so
    // the reward screen follows a victory.
    std::function<std::string(const std::string& inSceneID, int inStar)> StarConditionString;
    // The panel root's canvas plane distance.
    std::function<void(float)> SetPanelPlaneDistance;
    // The names of the account's friends.
    std::function<std::vector<std::string>()> FriendNames;
    std::function<void(const std::string& inCardID)> PlayerCardShowPanel;
    // The tutorials a battle's end starts.
    std::function<std::vector<std::string>()> BattleEndTeachingIDs;
    // The story end panel: battle story or not, a single button; calls back
    // with true to go on, false to stop.
    std::function<void(bool inIsBattleStory, bool inSingleButton, std::function<void(bool inGoOn)>)>
        StoryEndShowPanel;
  };
  static inline Hooks Services;

  explicit LevelDesignPolicy(::LevelDesignControl* inLevelDesignControl);

  engine::Ref<::LevelDesignControl> LevelDesignControl;
};
BOOST_DESCRIBE_STRUCT(LevelDesignPolicy::Hooks, (),
                      (EndGameFailShowPanel, EndGameRewardShowPanel, EndGameStarShowPanel, StarConditionString,
                       SetPanelPlaneDistance, FriendNames, PlayerCardShowPanel, BattleEndTeachingIDs,
                       StoryEndShowPanel))
GAME_HOOKS(LevelDesignPolicy, Services);

// Ordinary stages: a victory leads to the stars and rewards, a defeat is
// reported and opens the defeat panel.
class NormalLevelDesignPolicy : public LevelDesignPolicy {
 public:
  using LevelDesignPolicy::LevelDesignPolicy;

  void OnTimeUp() override;
  void OnPlayerDead() override;
  void OnWaveFail(MissionComplateType inFailType) override;
  void OnWaveCompleted() override;

  // After a victory: the card of a borrowed helper's owner who is no friend,
  // and the stage's helper list cut to the account's own roles.
  static void ProcessFriendFight();

 private:
  static engine::Task CoShowFail();
  static engine::Task CoVictory(engine::Ref<::LevelDesignControl> inLevel);
};

// Story stages: every ending is the story's end; the first completion is
// reported and rewarded, then the player goes on or back to the lobby.
class StoryLevelDesignPolicy : public LevelDesignPolicy {
 public:
  // Switches the level's start animation and time limit off.
  explicit StoryLevelDesignPolicy(::LevelDesignControl* inLevelDesignControl);


  // The stage row of the ending, the lobby function to open next, and
  // whether there is no next stage.
  const SceneStaticData* StaticData = nullptr;
  std::string UIFunction;
  bool IsNoNext = false;

  void OnTimeUp() override { OnWaveCompleted(); }
  void OnPlayerDead() override { OnWaveCompleted(); }
  void OnWaveFail(MissionComplateType) override { OnWaveCompleted(); }
  void OnWaveCompleted() override;
};

// Ends the level and nothing more.
class WorldBossLevelDesignPolicy : public LevelDesignPolicy {
 public:
  using LevelDesignPolicy::LevelDesignPolicy;

  void OnTimeUp() override { OnWaveCompleted(); }
  void OnPlayerDead() override { OnWaveCompleted(); }
  void OnWaveFail(MissionComplateType) override { OnWaveCompleted(); }
  void OnWaveCompleted() override;
};
