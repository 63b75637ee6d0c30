/*
 * Sets up a signed-in lobby with small stage, energy, item and hero tables, and a scripted HTTP
 * client, for tests of the stage entry panel. A test adds records and items with Reach and
 * AddItem, queues server answers on `http`, and opens the panel with OpenPanel. It then reads what
 * the player would see through Boxes and Toasts, or presses on with Confirm. Tables, services and
 * hooks are static, so TearDown resets them for the next test.
 */
#pragma once

#include "app/GameControl.h"
#include "app/GameServices.h"
#include "battle/model/SceneData.h"
#include "battle/model/StarConditionStaticData.h"
#include "battle/screens/stage/EnterSceneUIControl.h"
#include "battle/stage/StageControl.h"
#include "battle/stage/StageEntryServices.h"
#include "engine/core/GameObject.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Text.h"
#include "events/model/ActivityStaticData.h"
#include "events/screens/activities/ActivityScreens.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/MessageBoxControl.h"
#include "hero/model/CharacterStaticData.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "lobby/testing/LobbyFixture.h"
#include "net/WWWError.h"
#include "pets/model/PetData.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/EnergyCostStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <boost/json.hpp>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace stage_testing {

// Answers the sweep route from a queue, in order: a reply, or an error text;
// another route its answer in `fixed`, every time. Every other route gets
// the empty reply.
class SweepHttpClient : public app_testing::RecordingHttpClient {
 public:
  // A non-empty error makes the request fail and the reply is then ignored; with an empty error
  // the reply is delivered, even if it is empty too.
  struct Answer {
    std::string error;
    boost::json::object reply;
  };
  // The callback runs before this returns, so a caller sees its answer at once. A route in `fixed`
  // wins over the queue and leaves it untouched. With answers A and B queued, three sweeps get A,
  // B and then the empty reply.
  void request(const std::string& inRoute, const boost::json::object& inMsg,
               const RequestCallback& inCallBack) override {
    sent.push_back({inRoute, inMsg});
    const auto kept = fixed.find(inRoute);
    if (kept == fixed.end() && (inRoute != "StageHandler.EndGame" || answers.empty())) {
      boost::json::object reply;
      inCallBack(nullptr, &reply);
      return;
    }
    Answer answer = kept != fixed.end() ? kept->second : std::move(answers.front());
    // The answer leaves the queue before the callback runs, because a callback may send the next
    // sweep from inside and must then find the following answer at the front.
    if (kept == fixed.end()) answers.pop_front();
    if (!answer.error.empty()) {
      const WWWError error("E1", answer.error);
      inCallBack(&error, nullptr);
      // The error and the reply are locals here, so the pointers handed out are good just for the
      // length of the callback.
      return;
    }
    inCallBack(nullptr, &answer.reply);
  }
  std::deque<Answer> answers;
  std::map<std::string, Answer> fixed;
};

// A lobby (or only its canvases) signed in as account "U9" at level 10 with
// room in the bag, 60 energy and 100 diamonds; heroes "7", "8" and "9";
// pets "P1" and "P2"; the stage table below; the game's content templates.
//
// Stages: 101 normal (energy id 1: 6, 8, 10 per entry of the day), 102 with
// a daily limit of 5 and resets 10-20, 103 needing level 20, 104 with an
// activity, 105 King PVP, 106 without helpers, 107 entry cost of two "3001",
// 116 expedition, 117 abyss, 118 of the co-op room activity R1.
class EnterSceneTest : public lobby_testing::LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    http = std::make_shared<SweepHttpClient>();
    AccountManager::DefaultHttpClient = http;
    GameServices::InstallStage();
    EnterSceneUIControl::RegisterTypes();
    // The team panel carries the expedition card.
    ActivityScreens::RegisterTypes();
    engine::SceneManager::Register("login", [](engine::Scene&) {});
    engine::SceneManager::Register("lobby", [](engine::Scene&) {});
    StageEntryServices::Reset();
    StageControl::Neighbours = {};
    EnterSceneUIControl::s_LastIsContinuousFight = false;
    SceneStaticData::ResetForTests();
    // A table that does not load fails the ASSERT and ends SetUp, and googletest then skips the
    // test body instead of running it on half a setup.
    ASSERT_TRUE(SceneStaticData::InitStaticData(
        "ID,Name,LevelName,SceneType,MinLevel,PassLimit,ResetCost,Energy,Activity,IsAllCharacter,CanPassCard,"
        "CanUseDoubleItem,CanContinue\n"
        "101,S_101,battle_forest,1,1,0,,1,,1,1,1,1\n"
        "102,S_102,battle_forest,1,1,5,10-20,0,,1,1,1,1\n"
        "103,S_103,battle_forest,1,20,0,,0,,1,1,1,1\n"
        "104,S_104,battle_forest,1,1,0,,0,A1,1,1,1,1\n"
        "105,S_105,battle_forest,6,1,0,,0,,1,0,0,false\n"
        "106,S_106,battle_forest,1,1,0,,0,,0,1,0,false\n"
        "107,S_107,battle_forest,1,1,0,,2,,1,1,1,1\n"
        "116,S_116,battle_forest,16,1,0,,0,,1,0,0,1\n"
        "117,S_117,battle_forest,17,1,0,,0,,1,0,0,1\n"
        "118,S_118,battle_forest,5,1,0,,0,R1,1,0,0,1\n",
        true));
    ASSERT_TRUE(EnergyCostStaticData::InitStaticData(
        "ID,CostTimes,Cost,ItemID,ItemCount\n1,1,6,,0\n1,2,8,,0\n1,3,10,,0\n2,1,0,3001,2\n", true));
    // Items 9001 and 9002 name pets P1 and P2 in their Value column; the AddPet calls below have
    // to use the same pairs.
    ASSERT_TRUE(ItemStaticData::InitStaticData(
        "ID,TYPE,NAME,ICON,Color,Value\n3001,1,Chip,,2,\n55,1,DropX2,,1,\n56,1,MoneyX2,,1,\n57,1,ExpX2,,1,\n"
        "64,1,Sweep,,1,\n9001,4,PetA,,1,P1\n9002,4,PetB,,1,P2\n",
        true));
    ASSERT_TRUE(CharacterStaticData::InitStaticData("ID,IsPlayer,Image\n7,1,\n8,1,\n9,1,\n70,1,\n", true));
    StarConditionStaticData::ClearStaticData();

    GameControl* game = Game();
    game->GameReady = true;
    AccountData& account = Account();
    account.Info->_id = "U9";
    account.Info->Level = 10;
    account.Info->AddBagCount = 100;
    account.Info->SetGold(100);
    for (const char* id : {"7", "8", "9"}) {
      RoleData hero;
      // The account's own id and the table id differ: hero "7" is "r7" here. Own builds the same
      // pair, so the two must change together.
      hero._id = std::string("r") + id;
      hero.StaticID = id;
      account.AddRole(hero);
    }
    AddPet("9001", "P1");
    AddPet("9002", "P2");
  }

  // The base goes first, so the lobby and its panels are taken down while the tables they read
  // still hold their rows. Activity rows are cleared too, although SetUp adds none, for tests that
  // bring their own.
  void TearDown() override {
    LobbyTest::TearDown();
    StageEntryServices::Reset();
    StageControl::Neighbours = {};
    SceneStaticData::ResetForTests();
    ActivityStaticData::ResetForTests();
    EnergyCostStaticData::s_StaticDataMap.clear();
    ItemStaticData::ClearStaticData();
    CharacterStaticData::ClearStaticData();
    StarConditionStaticData::ClearStaticData();
    engine::SceneManager::ClearRegistrations();
  }

  AccountData& Account() { return *Game()->AccountManager->AccountData; }
  StageControl& Stage() { return *Game()->StageControl; }

  void AddPet(const std::string& itemID, const std::string& petID) {
    ItemData item;
    item._id = "uid-" + petID;
    item._StaticID = itemID;
    item.PetData = std::make_shared<PetData>();
    item.PetData->PetID = petID;
    Account().Items.push_back(item);
    // The item was put straight into the account's list, so the manager's map has to be built
    // again to take it in.
    Game()->ItemManager()->InitItemsMap();
  }
  void AddItem(const std::string& itemID, int count) {
    ItemData item;
    // The current item count is part of the id, so two stacks of one item stay distinct: "64"
    // added to a bag of two becomes "uid-64-2", and the next one "uid-64-3".
    item._id = "uid-" + itemID + "-" + std::to_string(Account().Items.size());
    item._StaticID = itemID;
    item.Count = count;
    Account().Items.push_back(item);
    Game()->ItemManager()->InitItemsMap();
  }
  // Appends without looking for an earlier record, so call it once per stage; a second call leaves
  // two records for the same id.
  void Reach(const std::string& id, const std::string& stars, int today = 0, int resets = 0) {
    SceneData record;
    record.SceneID = id;
    record.StarString = stars;
    record.ToDayTimes = today;
    record.ResetTimes = resets;
    Account().Scenes.push_back(record);
  }

  std::vector<MessageBoxControl*> OpenBoxes() const {
    std::vector<MessageBoxControl*> out;
    CanvasControl* top = CanvasControl::TopCanva();
    if (!top) return out;
    for (MessageBoxControl* box : top->gameObject()->GetComponentsInChildren<MessageBoxControl>(false))
      if (box->IsOpen()) out.push_back(box);
    return out;
  }
  std::vector<std::pair<std::string, std::string>> Boxes() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (MessageBoxControl* box : OpenBoxes())
      out.emplace_back(box->TitleText ? box->TitleText->text : "", box->ContentText ? box->ContentText->text : "");
    return out;
  }
  // Closes the newest box with its confirm button.
  void Confirm() {
    std::vector<MessageBoxControl*> boxes = OpenBoxes();
    // A failure here leaves Confirm but not the calling test, which goes on with the failure
    // noted.
    ASSERT_FALSE(boxes.empty());
    MessageBoxControl* box = boxes.back();
    // A box that asks for a price shows its gold button, and that one confirms it; otherwise the
    // plain OK button does.
    if (box->GoldOKButton && box->GoldOKButton->activeSelf())
      box->OnGoldButtonClick();
    else
      box->OnOKButtonClick();
    Frames(1);
  }
  // The texts come canvas by canvas, the main one before the top one, so their order does not tell
  // which message appeared first.
  std::vector<std::string> Toasts() const {
    std::vector<std::string> out;
    for (CanvasControl* canvas : {CanvasControl::Instance(), CanvasControl::TopCanva()}) {
      if (!canvas) continue;
      for (FloatingUpMessage* toast : canvas->gameObject()->GetComponentsInChildren<FloatingUpMessage>(false))
        if (toast->Message) out.push_back(toast->Message->text);
    }
    return out;
  }

  // The panel from its template, shown for the stage.
  EnterSceneUIControl* OpenPanel(const std::string& stageID) {
    EnterSceneUIControl* shown = nullptr;
    mainCanvas->ShowPanelAsync<EnterSceneUIControl>(std::string(EnterSceneUIControl::Name),
                                                    [&shown, stageID](EnterSceneUIControl* panel) {
                                                      if (!panel) return;
                                                      panel->EnterSceneID = stageID;
                                                      // Reset follows the id because it fills the panel
                                                      // for the stage set at that moment.
                                                      panel->Reset();
                                                      shown = panel;
                                                    });
    // The panel is delivered through the callback while frames run. If none has come after three,
    // the result is null.
    Frames(3);
    return shown;
  }
  static EnterSceneSelectRolePetControl* SlotOf(EnterSceneUIControl* panel, int index) {
    return panel->RoleUIs.at(static_cast<size_t>(index)).get();
  }
  // A pick of one of the player's own heroes. SetUp adds "7", "8" and "9"; "70" has a table row
  // but gets no role there.
  static RoleSelectItemInfo Own(const std::string& id) {
    RoleSelectItemInfo info;
    RoleData hero;
    hero._id = "r" + id;
    hero.StaticID = id;
    info.FriendFightData.SetRole(hero);
    return info;
  }

  // The same object as AccountManager::DefaultHttpClient, so a test can queue answers and read the
  // sent requests here.
  std::shared_ptr<SweepHttpClient> http;
};

}  // namespace stage_testing
