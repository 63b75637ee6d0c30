/*
 * Plays whole replays from hand-written scripts and checks the pairing, the hit points, the log,
 * the messages and the time scale. The fixture builds accounts, a battle and the four level
 * points; a test fills in script, calls Start and steps frames until the result window shows.
 * TestDirector replaces just the spawning and the casting, so sorting, counting and damage run
 * through the real AIPVPControl. The script must be complete before Start, which hands it to the
 * manager the director copies it from.
 */
#include "online/aipvp/AIPVPControl.h"

#include "app/GameControl.h"
#include "battle/characters/CharacterDamageControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/scene/LevelDesignControl.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Time.h"
#include "engine/testing/LogCapture.h"
#include "foundation/core/MarkupText.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/UIFramework.h"
#include "online/AIPVPManager.h"
#include "online/aipvp/AIPVPCamera.h"
#include "online/screens/aipvp/AIPVPHUD.h"
#include "online/screens/aipvp/AIPVPPanel.h"
#include "online/screens/aipvp/AIPVPResultPanel.h"
#include "startup/AccountManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace AIPVP;

// The director with stand-in fighters: each hero becomes a combatant of its
// row at once, and a cast is a half-second pause that the test records.
class TestDirector : public AIPVPControl {
 public:
  std::vector<std::string>* casts = nullptr;
  // Fighters ("P2", "E3") whose making fails, and those the battle never
  // answers for.
  std::vector<std::string> failing;
  std::vector<std::string> silent;

 protected:
  // Answers in one of three ways: not at all, with null, or with a finished fighter before it
  // returns. Unlike the real one it uses inCamp at once, which gives the object its "P" or "E"
  // name; the tests read pairs and casts from that name.
  void SpawnFighter(const AccountData&, const RoleData& inRole, CampEnum inCamp,
                    std::function<void(CharacterControl*)> inCallback) override {
    const std::string name = (inCamp == CampEnum::PLAYER_CAMP ? "P" : "E") + inRole.StaticID;
    // The callback is dropped, so m_PendingSpawns stays above 0 and the director waits until
    // SpawnWaitSeconds runs out.
    if (std::find(silent.begin(), silent.end(), name) != silent.end()) return;
    if (std::find(failing.begin(), failing.end(), name) != failing.end()) return inCallback(nullptr);
    engine::GameObject* go = engine::GameObject::Create((inCamp == CampEnum::PLAYER_CAMP ? "P" : "E") + inRole.StaticID);
    auto* fighter = go->AddComponent<CharacterControl>();
    go->AddComponent<CharacterAnimatorControl>();
    go->AddComponent<CharacterSkillControl>();
    go->AddComponent<CharacterStatusControl>();
    go->AddComponent<CharacterDamageControl>();
    go->AddComponent<engine::CharacterController>()->center = {0, 1, 0};
    go->AddComponent<engine::Animator>()->set_runtimeAnimatorController(
        engine::RuntimeAnimatorController::Load("Animator/Character"));
    auto data = std::make_shared<CharacterData>();
    data->Init(inRole.StaticID);
    // Init runs once all the components are on the object, and the callback comes last, since the
    // director puts the fighter to use in it.
    fighter->Init(data, inCamp, true);
    inCallback(fighter);
  }
  // Leaves a record such as "P1:S_HIT" when the cast begins. There is no walking here, so a
  // scripted hit takes 0.5 s of casting plus the 0.2 s pause in PlayerFight.
  engine::Task UseSkill(std::string inSkillID, engine::Ref<CharacterControl>, engine::Ref<CharacterControl> inCaster) override {
    if (casts && inCaster) casts->push_back(inCaster->gameObject()->name() + ":" + inSkillID);
    co_yield engine::WaitForSeconds{0.5f};
  }
};

// One hit per number: Side(true, {1500, 1500}) is a winning side with two hits. An empty list
// makes a side that does not strike. The winner flag is independent of the damage, as it is in the
// script.
AIRoleFightInfo Side(bool isWin, std::vector<int> inDamages) {
  AIRoleFightInfo side;
  side.IsWin = isWin;
  for (int damage : inDamages) side.Damages.push_back({.Skill = "S_HIT", .Damage = damage});
  return side;
}

// A battle root without its own start, a level design with the four
// points, the shipped head-up and result screens, and a player "Mira"
// owning heroes 1 to 4 against "Rival" owning 1 to 4.
class AIPVPReplayTest : public combatant_testing::CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    std::filesystem::copy(std::filesystem::path(GAME_SOURCE_DIR) / "content" / "UI", root_ / "content" / "UI",
                          std::filesystem::copy_options::recursive);
    UIFramework::RegisterComponents();
    AIPVPPanel::RegisterTypes();
    LoadTable<CharacterStaticData>(
        "ID,NAME,MODEL_NAME,TYPE,ATTRIBUTE_ID\n1,N1,P_Hero,3,A_HERO\n2,N2,P_Hero,3,A_HERO\n3,N3,P_Hero,3,A_HERO\n"
        "4,N4,P_Hero,3,A_HERO\n");
    UIFramework::InstantiateBuiltIn("UI/Canvas");
    game = GameControl::Instance();
    game->StopAllCoroutines();
    game->AccountManager->AccountData = std::make_shared<::AccountData>();
    Own().Info->Name = "Mira";
    // The record id "r1" and the StaticID "1" differ, and the entries of an order correspond to
    // the latter. Both accounts own the same four heroes, so any mix-up of the sides shows in the
    // "P" and "E" names and not in the numbers.
    for (const char* id : {"1", "2", "3", "4"}) {
      RoleData hero;
      hero._id = std::string("r") + id;
      hero.StaticID = id;
      Own().AddRole(hero);
      script.Data.AddRole(hero);
    }
    script.Data.Info->Name = "Rival";
    battle = MakeBattle();
    MakeGround();
    engine::GameObject* levelObject = engine::GameObject::Create("LD_AIPVP");
    level = levelObject->AddComponent<LevelDesignControl>();
    // The sequence must match the director's constants: index 0 is the player's waiting point, 1
    // its fight point, 2 and 3 the same for the enemy. The enemy points are turned by 180 degrees
    // to face the player's, so the enemy line grows towards -x.
    for (auto [name, z, yaw] : {std::tuple{"PlayerWait", -8.0f, 0.0f}, std::tuple{"PlayerFight", -3.0f, 0.0f},
                                std::tuple{"EnemyWait", 8.0f, 180.0f}, std::tuple{"EnemyFight", 3.0f, 180.0f}}) {
      engine::GameObject* point = engine::GameObject::Create(name);
      point->transform()->SetParent(levelObject->transform(), false);
      point->transform()->SetPosition({0, 0, z});
      point->transform()->SetEulerAngles({0, yaw, 0});
      level->RandomPlayerBornPositions.emplace_back(point);
    }
    battle->LevelDesignControl = level;
  }
  void TearDown() override {
    // The time scale is global. A test that stops in the middle of a replay would otherwise pass
    // its speed on to the next one.
    engine::Time::SetTimeScale(1);
    CombatantTest::TearDown();
  }
  AccountData& Own() { return *game->AccountManager->AccountData; }

  // Starts the replay of the script and plays until the result window or
  // the frame budget.
  TestDirector* Start() {
    // The manager gets the script before the component is added, because the director's own Start
    // copies it from there. A change to script after that copy no longer reaches the replay.
    game->AccountManager->AIPVPManager->LastAIFightData = script;
    director = level->gameObject()->AddComponent<TestDirector>();
    director->casts = &casts;
    return director;
  }
  // Gives up after 6000 frames of 0.05 s, 300 s in all, so a replay that hangs fails the test and
  // does not block it.
  bool PlayToTheEnd(int maxFrames = 6000) {
    return Until([] { return AIPVPResultPanel::IsShow(); }, maxFrames, 0.05f);
  }
  std::vector<std::string> Lines(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const auto& line : log.Lines())
      if (line.text.rfind(prefix, 0) == 0) out.push_back(line.text);
    return out;
  }

  engine::testing::LogCapture log;
  GameControl* game = nullptr;
  BattleStageControl* battle = nullptr;
  LevelDesignControl* level = nullptr;
  TestDirector* director = nullptr;
  AIFightData script;
  std::vector<std::string> casts;
};

// The entries pair by position: 3 meets 4, 1 meets 3, 2 meets 2, and the enemy's hero 1 is left
// without a duel. The rounds are a win, a draw and a loss. Hero 2 takes 100 in the last one and
// ends at 1900, so a full bar is 2000 and a hit of 2500 kills.
TEST_F(AIPVPReplayTest, ThreeOrderedFightersAgainstFourPlayThreeDuelsOfTheScript) {
  script.PlayerOrder = AIPVPOrder({3, 1, 2});
  script.EnemyOrder = AIPVPOrder({4, 3, 2, 1});
  script.PlayerInfos = {Side(true, {2500}), Side(false, {}), Side(false, {100})};
  script.EnemyInfos = {Side(false, {}), Side(false, {}), Side(true, {2500})};
  Start();
  Frames(3);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), AIPVPHUD::NormalSpeed);
  ASSERT_TRUE(PlayToTheEnd());
  // The prefix matches the "starts" and "over" lines, two per duel, but not the hit counts or the
  // closing "challenge over" line.
  EXPECT_EQ(Lines("[AIPVPControl] duel").size(), 6u) << "three starts and three ends";
  ASSERT_EQ(director->Players.size(), 3u);
  ASSERT_EQ(director->Enemys.size(), 4u);
  std::vector<std::string> pairs;
  for (std::size_t k = 0; k < 3; ++k)
    pairs.push_back(director->Players[k]->gameObject()->name() + "-" + director->Enemys[k]->gameObject()->name());
  EXPECT_EQ(pairs, (std::vector<std::string>{"P3-E4", "P1-E3", "P2-E2"}));
  EXPECT_TRUE(director->Enemys[0]->IsDead());
  EXPECT_TRUE(director->Players[2]->IsDead());
  EXPECT_EQ(director->Enemys[2]->CharacterData->NowHP(), 1900) << "the scripted hit, nothing computed";
  EXPECT_EQ(director->AllSkillCount, 0);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(director->FightResultText(), TextSource::Get("UI_Activity_AIPVPDraw")) << "one won, one lost, one drawn";

  ASSERT_TRUE(director->AIPVPHUD);
  AIPVPHUD& hud = *director->AIPVPHUD;
  // The replay leaves NowRound at 2, the index of its last duel. With 3 the HUD is past all three
  // duels and marks the last one as well.
  director->NowRound = 3;
  hud.RefreshData();
  std::vector<bool> playerMarks, enemyMarks;
  for (int k = 0; k < 3; ++k) {
    playerMarks.push_back(hud.PlayerWinItems[static_cast<std::size_t>(k)]->activeSelf());
    enemyMarks.push_back(hud.EnemyWinItems[static_cast<std::size_t>(k)]->activeSelf());
  }
  EXPECT_EQ(playerMarks, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(enemyMarks, (std::vector<bool>{false, false, true})) << "the drawn duel marks neither side";
  director->NowRound = 1;
  EXPECT_EQ(director->RoleFightResultText(1), TextSource::Get("UI_Activity_AIPVPDraw"));

  hud.OnSpeedToggle(true);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "the toggle leaves a scale that is not the replay's alone";
}

// Both players' names are their own text: the duel and challenge lines
// show any markup in them as written, for a won, a lost and a drawn duel.
TEST_F(AIPVPReplayTest, PlayersNamesInTheFloatingLinesAreTextNotMarkup) {
  Own().Info->Name = "Sable<b>";
  script.Data.Info->Name = "Wren(<b>Ast</b>)";
  script.PlayerOrder = AIPVPOrder({1, 2, 3});
  script.EnemyOrder = AIPVPOrder({1, 2, 3});
  script.PlayerInfos = {Side(true, {}), Side(false, {}), Side(false, {})};
  script.EnemyInfos = {Side(false, {}), Side(true, {}), Side(false, {})};
  // Installs texts with visible places for the names, so that the lines can be searched for them.
  // Other keys come back as they are, which is enough to compare the draw text.
  TextSource::Install([](std::string_view inKey) -> std::string {
    if (inKey == "UI_Activity_AIPVPFightEnd") return "Round {0}: {1} defeats {2}";
    if (inKey == "UI_Activity_AIPVPEnd") return "{0} wins";
    return std::string(inKey);
  });
  // The destructor puts the texts back on every way out of the test, including an early return
  // from a failed assertion.
  struct ResetTexts {
    ~ResetTexts() { TextSource::Reset(); }
  } resetTexts;
  Start();
  Frames(3);
  const std::string own = MarkupText::Plain("Sable<b>");
  const std::string rival = MarkupText::Plain("Wren(<b>Ast</b>)");
  struct Case {
    int round;
    std::string winner;
    std::string loser;
  };
  // The check looks for the name in its brackets, without the hero's name in front of it. That
  // part is empty as long as NowPlayer and NowEnemy are not set, and the check holds either way.
  for (const Case& duel : {Case{0, own, rival}, Case{1, rival, own}}) {
    SCOPED_TRACE(duel.round);
    const std::string line = director->RoleFightResultText(duel.round);
    EXPECT_NE(line.find("(" + duel.winner + ")"), std::string::npos) << line;
    EXPECT_NE(line.find("(" + duel.loser + ")"), std::string::npos) << line;
    EXPECT_EQ(line.find("<b>"), std::string::npos) << line;
  }
  EXPECT_EQ(director->RoleFightResultText(2), TextSource::Get("UI_Activity_AIPVPDraw"));
  // The script stands at one win each. A win in the third round tips the total to the player;
  // clearing all the player's wins below leaves the rival's single one, so the total falls under
  // 0. The edits go to the director's copy, which is what the texts are made from.
  director->AIFightData.PlayerInfos[2].IsWin = true;
  const std::string overall = director->FightResultText();
  EXPECT_NE(overall.find(own), std::string::npos) << overall;
  EXPECT_EQ(overall.find("<b>"), std::string::npos) << overall;
  director->AIFightData.PlayerInfos = {Side(false, {}), Side(false, {}), Side(false, {})};
  EXPECT_NE(director->FightResultText().find(rival), std::string::npos) << "the rival's win names the rival";
}

TEST_F(AIPVPReplayTest, ADuelWithoutHitsGoesFromItsIntroToItsResultAndTheToggleDoublesTheSpeed) {
  script.PlayerOrder = AIPVPOrder({1});
  script.EnemyOrder = AIPVPOrder({1});
  script.PlayerInfos = {Side(false, {})};
  script.EnemyInfos = {Side(false, {})};
  Start();
  std::vector<double> times;
  // The time is read inside the log callback, so it is the game time of the line itself. The first
  // entry is the duel's start, the second its end.
  const int id = engine::Log::Subscribe([&times](engine::LogLevel, std::string_view text) {
    if (text.rfind("[AIPVPControl] duel", 0) == 0) times.push_back(engine::Time::time());
  });
  ASSERT_TRUE(Until([&] { return !times.empty(); }, 2000, 0.05f));
  director->AIPVPHUD->OnSpeedToggle(true);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), AIPVPHUD::AddSpeed);
  director->AIPVPHUD->OnSpeedToggle(false);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), AIPVPHUD::NormalSpeed);
  ASSERT_TRUE(PlayToTheEnd());
  engine::Log::Unsubscribe(id);
  ASSERT_EQ(times.size(), 2u);
  // With no hits AllSkillCount starts at 0 and its wait passes at once, which leaves the 2 s after
  // the intro message. The toggling in between does not matter, as both times are game time.
  EXPECT_NEAR(times[1] - times[0], 2.0, 0.1) << "the intro only";
  // Holds only because these fighters have no normal skills either: the survivor loop in
  // PlayerFight would record its swings here too.
  EXPECT_TRUE(casts.empty());
}

TEST_F(AIPVPReplayTest, AFighterDyingMidScriptStillTakesEveryHitAndTheCountReachesZero) {
  script.PlayerOrder = AIPVPOrder({1});
  script.EnemyOrder = AIPVPOrder({2});
  script.PlayerInfos = {Side(true, {1500, 1500})};
  script.EnemyInfos = {Side(false, {100, 100, 100, 100})};
  Start();
  ASSERT_TRUE(PlayToTheEnd());
  CharacterControl* player = director->Players.at(0).get();
  CharacterControl* enemy = director->Enemys.at(0).get();
  EXPECT_TRUE(enemy->IsDead());
  EXPECT_EQ(player->CharacterData->NowHP(), 1600) << "all four of the enemy's hits";
  EXPECT_EQ(director->AllSkillCount, 0);
  const auto enemyCasts = std::count_if(casts.begin(), casts.end(), [](const std::string& c) { return c[0] == 'E'; });
  EXPECT_LT(enemyCasts, 4) << "a dead fighter casts no more";
}

// The gap closes up rather than leaving an empty duel. Without P2 the lines are P1, P3 against E1,
// E2, E3, so P3 meets E2. The silent case takes longest, as the director first waits out
// SpawnWaitSeconds for E2.
TEST_F(AIPVPReplayTest, AMissingFighterShortensTheReplayButItStillReachesItsResult) {
  struct Case {
    const char* what;
    std::vector<int32_t> playerOrder;
    std::vector<std::string> failing;
    std::vector<std::string> silent;
    std::vector<std::string> pairs;
  };
  const Case cases[] = {
      {"an order naming a hero the side does not own", {1, 9, 2}, {}, {}, {"P1-E1", "P2-E2"}},
      {"a fighter whose making fails", {1, 2, 3}, {"P2"}, {}, {"P1-E1", "P3-E2"}},
      {"a fighter the battle never answers for", {1, 2, 3}, {}, {"E2"}, {"P1-E1", "P2-E3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The panel has to go first: PlayToTheEnd returns as soon as it shows, so one left from the
    // case before would end this one at once. The old director and its fighters go too, and the
    // frame after that lets their removal take effect before the next replay.
    AIPVPResultPanel::HidePanel();
    if (director) engine::Destroy(director);
    for (CharacterControl* left : engine::GameObject::FindObjectsOfType<CharacterControl>(true))
      engine::Destroy(left->gameObject());
    Frames(1);
    script.PlayerOrder = AIPVPOrder(c.playerOrder);
    script.EnemyOrder = AIPVPOrder({1, 2, 3});
    script.PlayerInfos = {Side(true, {100}), Side(true, {100}), Side(true, {100})};
    script.EnemyInfos = {Side(false, {}), Side(false, {}), Side(false, {})};
    Start();
    // Set after Start but still in time, because RunAIPVP waits a game second before it asks for
    // fighters.
    director->failing = c.failing;
    director->silent = c.silent;
    ASSERT_TRUE(PlayToTheEnd()) << "the replay reaches its result window";
    std::vector<std::string> pairs;
    for (std::size_t k = 0; k < director->Players.size() && k < director->Enemys.size(); ++k)
      pairs.push_back(director->Players[k]->gameObject()->name() + "-" + director->Enemys[k]->gameObject()->name());
    EXPECT_EQ(pairs, c.pairs);
  }
}

TEST_F(AIPVPReplayTest, ADirectorGoneBeforeItsEndPutsTheTimeScaleBack) {
  script.PlayerOrder = AIPVPOrder({1});
  script.EnemyOrder = AIPVPOrder({1});
  script.PlayerInfos = {Side(true, {2500})};
  script.EnemyInfos = {Side(false, {})};
  Start();
  Frames(10);
  ASSERT_FLOAT_EQ(engine::Time::timeScale(), AIPVPHUD::NormalSpeed);
  engine::Destroy(director);
  // The frame lets the destruction go through, so that OnDestroy has run before the scale is
  // checked.
  Frames(1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

// Calls the static helpers directly, without a replay. Index 2 stands 2 x 1.5 = 3 units along x
// from a point that is not turned, and index 0 on the point itself.
TEST_F(AIPVPReplayTest, LinesStandApartSortingSkipsUnownedHeroesAndTheCameraPitchIsClamped) {
  CharacterControl* fighter = SetUpCombatant("F", "39003");
  engine::GameObject* point = level->RandomPlayerBornPositions[0].get();
  AIPVPControl::SetPosition(fighter, point, 2);
  EXPECT_NEAR(fighter->transform()->position().x, 3.0f, 1e-4f);
  AIPVPControl::SetPosition(fighter, point, 0);
  EXPECT_NEAR(engine::Vector3::Distance(fighter->transform()->position(), point->transform()->position()), 0.0f, 1e-4f);

  std::vector<engine::Ref<CharacterControl>> fighters;
  for (const char* id : {"1", "2", "3"}) fighters.emplace_back(SetUpCombatant(std::string("F") + id, id));
  const auto sorted = AIPVPControl::SortByOrder(Own(), AIPVPOrder({3, 9, 1, 4}), fighters);
  std::vector<std::string> names;
  for (const auto& f : sorted) names.push_back(f->gameObject()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"F3", "F1"})) << "9 is not owned; 4 has no fighter";

  auto* camera = engine::GameObject::Create("Camera")->AddComponent<AIPVPCamera>();
  // Both drags go far past the limits, so the pitch has to stop exactly at MaxPitch and then at
  // MinPitch. The first has no sideways part, which leaves the yaw to the 10 units of the second.
  camera->AddDrag({0, -1000});
  EXPECT_FLOAT_EQ(camera->Rotation.x, AIPVPCamera::MaxPitch);
  camera->AddDrag({10, 2000});
  EXPECT_FLOAT_EQ(camera->Rotation.x, AIPVPCamera::MinPitch);
  EXPECT_FLOAT_EQ(camera->Rotation.y, -20.0f);
}

}  // namespace
