/*
 * Checks the reminder dots and small banners of the lobby's main screen: when the refresh runs,
 * what it asks the server and what each answer does to its widget. Once GameReady is set, the
 * refresh coroutine updates the dots that need only local data at every enabling, while the server
 * queries wait out a shared interval. Some tests drive that whole path through Ready and Reenable;
 * others call a single RefreshRemind method. Answers come from the fake HTTP replies and errors,
 * or from a friend manager that holds its callback. Derived fixtures add the hero, quest and guild
 * data their dots depend on.
 */
#include "lobby/main/LobbyMainUIControl.h"

#include "battle/model/SceneData.h"
#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/ShippedContent.h"
#include "events/ActivityManager.h"
#include "events/model/ActivityData.h"
#include "events/screens/activities/ExtraDropCountUI.h"
#include "foundation/core/BaseBitData.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/ui/CustomColor.h"
#include "hero/model/SkillData.h"
#include "hero/model/SkillUpgradeStaticData.h"
#include "hero/model/testing/HeroModelFixture.h"
#include "items/ItemManager.h"
#include "items/model/EquipData.h"
#include "items/model/ItemStaticData.h"
#include "items/model/testing/ItemTablesFixture.h"
#include "lobby/testing/LobbyFixture.h"
#include "pets/PetQuestManager.h"
#include "quests/QuestManager.h"
#include "quests/model/QuestData.h"
#include "quests/model/QuestStaticData.h"
#include "social/FriendManager.h"
#include "social/screens/MarqueeUIBottom.h"
#include "store/model/NewStoreProducts.h"
#include "store/model/NewStoreStaticData.h"
#include "store/model/NewStoreSummonData.h"
#include "store/screens/CustomStoreUIControl.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// A friend manager whose answer the test gives by hand.
struct HeldFriends : FriendManager {
  using FriendManager::FriendManager;
  // Stores the callback instead of running it, so the test decides when the answer comes and
  // whether it succeeds. A second query replaces the callback of the first.
  void QueryGameFriends(OkCallback inCallback) override {
    ++asked;
    answer = std::move(inCallback);
  }
  int asked = 0;
  OkCallback answer;
};

// The lobby with every dot the refresh sets, all hidden, and the lobby's
// start-up stopped: the refresh the screen started when it was enabled
// waits for GameReady.
class LobbyRemindTest : public lobby_testing::LobbyTest {
 protected:
  // Preferences and static tables outlive a single test, so both are cleared before the lobby is
  // built.
  void SetUp() override {
    LobbyTest::SetUp();
    item_testing::ResetItemTables();
    hero_testing::ResetHeroTables();
    QuestStaticData::ClearStaticData();
    engine::PlayerPrefs::DeleteKey(CustomStoreUIControl::OpenUIDate);
    GameControl* game = Game();
    game->AccountData()->Info->_id = "a1";
    BuildLobby();
    // This stops the coroutines run by the game object's control only. The refresh belongs to the
    // screen and must survive, since Ready counts on it to wake up.
    game->StopAllCoroutines();
    engine::GameObject* screen = home->gameObject();
    home->Remind_Character = Child(screen, "Remind_Character", false);
    home->Remind_Quest = Child(screen, "Remind_Quest", false);
    home->Remind_Drama = Child(screen, "Remind_Drama", false);
    home->QuestDramaObject = Child(screen, "QuestDramaObject", false);
    // The order matters: the first colour is used for a running story quest, the second for a
    // finished one.
    home->QuestDramaObject->AddComponent<CustomColor>()->ColorList = {kRunning, kFinished};
    home->QuestDramaText = Child(home->QuestDramaObject.get(), "Text")->AddComponent<engine::Text>();
    home->Remind_Mail = Child(screen, "Remind_Mail", false);
    home->Remind_Guild = Child(screen, "Remind_Guild", false);
    home->Remind_Pet = Child(screen, "Remind_Pet", false);
    home->CompanyProductButton = Child(screen, "CompanyProductButton", false);
    home->CompanyProductName = Child(screen, "CompanyProductName")->AddComponent<engine::Text>();
    home->ExtraDropCountUI = Child(screen, "ExtraDropCountUI", false);
    dropLine = home->ExtraDropCountUI->AddComponent<ExtraDropCountUI>();
    dropLine->Info = Child(home->ExtraDropCountUI.get(), "Info")->AddComponent<engine::Text>();
    // Outside the screen, so a test can see that an answer after the
    // screen's end leaves it alone.
    home->Remind_Friend = Child(mainCanvas->gameObject(), "Remind_Friend", false);
  }

  void TearDown() override {
    engine::PlayerPrefs::DeleteKey(CustomStoreUIControl::OpenUIDate);
    QuestStaticData::ClearStaticData();
    NewStoreStaticData::ClearStaticData();
    hero_testing::ResetHeroTables();
    item_testing::ResetItemTables();
    LobbyTest::TearDown();
  }

  ::AccountManager& Root() { return *Game()->AccountManager; }
  ::AccountData& Account() { return *Root().AccountData; }

  // The frames let the waiting refresh notice the flag, send its queries and handle their answers.
  void Ready() {
    Game()->GameReady = true;
    Frames(4);
  }
  // The screen hidden and shown again, as when a panel over it closes.
  void Reenable() {
    home->gameObject()->SetActive(false);
    home->gameObject()->SetActive(true);
    Frames(4);
  }
  // Replaces the whole set of switches, so an empty list turns them all off. The 32 zero bytes
  // give 256 bits, which makes 0 to 255 the usable range.
  void SetSwitches(std::initializer_list<int> inBits) {
    BaseBitData bits;
    bits.Bytes.assign(32, 0);
    for (int bit : inBits) bits.SetIndex(bit);
    Account().VersionControlInfo = bits.GetBitString();
  }
  // Counts the requests since the start of the test, not since the last check: a second refresh
  // that asks again gives 2.
  std::size_t Sent(std::string_view inRoute) const { return http->Routes(inRoute).size(); }
  // The reply stays in place for later requests until it is replaced. The JSON must be an object,
  // otherwise as_object throws.
  void Reply(const std::string& inRoute, std::string_view inJson) {
    http->replies[inRoute] = boost::json::parse(inJson).as_object();
  }

  static constexpr engine::Color kRunning{1, 1, 1, 1};
  static constexpr engine::Color kFinished{0, 1, 0, 1};
  // Not owned: the component belongs to the banner's object and is valid only while the screen
  // lives.
  ExtraDropCountUI* dropLine = nullptr;
};

// The routes that share the refresh interval. The company product's route is not among them,
// because what stops that query is a product already held.
constexpr const char* kServerRoutes[] = {"GuildHandler.QueryAllMember",  "FriendHandler.QueryGameFriends",
                                         "MailHandler.QueryAllMail",     "ExtraDropCountHandler.QueryData",
                                         "QuestHandler.QueryAllQuest",   "PetQuestHandler.QueryQuest"};

// The guild is set because a player without one sends no guild query, which would break the count
// for that route.
TEST_F(LobbyRemindTest, WaitsForTheGameThenAsksTheServerAtMostOncePerFortySeconds) {
  Account().Info->Guild = "g1";
  Reply("GuildHandler.QueryAllMember", R"({"Guild":{"_id":"g1"},"Members":[]})");
  // The company product is held, so its button is a local dot too.
  Root().ActivityManager->CompanyProductData = std::make_shared<CompanyProductData>();
  Root().ActivityManager->CompanyProductData->ProductName = "Tower";
  Frames(30);
  for (const char* route : kServerRoutes) EXPECT_EQ(Sent(route), 0u) << route << " before GameReady";
  EXPECT_FALSE(home->CompanyProductButton->activeSelf());

  // The capture starts just before the first refresh, so the count covers that one alone.
  engine::testing::LogCapture log;
  Ready();
  for (const char* route : kServerRoutes) EXPECT_EQ(Sent(route), 1u) << route;
  EXPECT_EQ(log.Count("[PetQuestManager] PetQuestHandler.QueryQuest answered: 0 quests"), 1) << "traced for the road";
  EXPECT_TRUE(home->CompanyProductButton->activeSelf());
  EXPECT_EQ(home->CompanyProductName->text, "Tower");
  EXPECT_EQ(Sent("ActivityHandler.QueryCompany"), 0u) << "held already";

  // Hidden by hand, so only a new computation of the local dots can bring the button back.
  home->CompanyProductButton->SetActive(false);
  Reenable();
  EXPECT_TRUE(home->CompanyProductButton->activeSelf()) << "the local dots are computed at every enabling";
  for (const char* route : kServerRoutes) EXPECT_EQ(Sent(route), 1u) << route << " within 40 s";

  // Turns the interval into frames: 40 s at 30 frames a second is 1200, and one more makes up for
  // the fraction the cast drops.
  Frames(static_cast<int>(LobbyMainUIControl::kRefreshInterval / lobby_testing::kFrame) + 1);
  Root().PetQuestManager->PetQuest(nullptr);  // else the board is answered from the cache
  Reenable();
  for (const char* route : kServerRoutes) EXPECT_EQ(Sent(route), 2u) << route << " after 40 s";
}

// The coroutine is run by the tool bar, so destroying the screen does not end it. When GameReady
// wakes it, it has to find out by itself that the lobby is gone.
TEST_F(LobbyRemindTest, ARefreshWhoseScreenIsGoneDoesNothing) {
  // A re-login runs the refresh on the tool bar; the lobby then goes.
  bar->StartCoroutine(home->RefreshRemind());
  // Destruction takes effect at the end of the frame, hence the frame before the instance is
  // checked.
  engine::Destroy(home->gameObject());
  Frames(1);
  ASSERT_EQ(LobbyMainUIControl::Instance(), nullptr);
  Ready();
  for (const char* route : kServerRoutes) EXPECT_EQ(Sent(route), 0u) << route;
}

TEST_F(LobbyRemindTest, AFriendAnswerAfterTheScreenIsGoneDoesNothing) {
  auto friends = std::make_unique<HeldFriends>(&Root());
  // The raw pointer keeps the test's access to the manager after its ownership moves to the
  // account manager.
  HeldFriends* held = friends.get();
  Root().FriendManager = std::move(friends);
  const engine::Ref<engine::GameObject> dot = home->Remind_Friend;
  home->RefreshRemind_Friend();
  ASSERT_TRUE(held->answer);
  engine::Destroy(home->gameObject());
  Frames(1);
  // A request is put in the list before the answer, so a callback that still acted would light the
  // dot. Without it the dot would stay dark for the wrong reason.
  held->GameFriendData.emplace();
  held->GameFriendData->AskList.emplace_back();
  held->answer(true);
  // The dot hangs on the main canvas and must have outlived the screen, or its state would prove
  // nothing.
  ASSERT_TRUE(dot);
  EXPECT_FALSE(dot->activeSelf());
}

TEST_F(LobbyRemindTest, TheFriendDotFollowsTheRequestsHeldAndOnlyASuccessRefillsTheChatLine) {
  auto friends = std::make_unique<HeldFriends>(&Root());
  HeldFriends* held = friends.get();
  Root().FriendManager = std::move(friends);
  engine::GameObject* marquee = Child(home->gameObject(), "MarqueeUIBottom");
  auto* bottom = marquee->AddComponent<MarqueeUIBottom>();
  // The screen's field holds the marquee's object or the marquee itself.
  [&](auto& ioField) {
    // The lambda is generic so that the branch not chosen is discarded uncompiled; in an ordinary
    // function both assignments would have to fit the field's type.
    if constexpr (std::is_assignable_v<decltype(ioField)&, engine::GameObject*>)
      ioField = marquee;
    else
      ioField = bottom;
  }(home->MarqueeUIBottom);
  const engine::Ref<engine::Text> line = Child(marquee, "Line")->AddComponent<engine::Text>();
  bottom->MarqueeMessages = {line};

  home->Remind_Friend->SetActive(true);
  home->RefreshRemind_Friend();
  EXPECT_FALSE(home->Remind_Friend->activeSelf()) << "hidden while asked";
  held->answer(false);
  EXPECT_FALSE(home->Remind_Friend->activeSelf()) << "no friend data held";

  // From here on a request is held, so the same failed answer that left the dot dark now lights
  // it.
  held->GameFriendData.emplace();
  held->GameFriendData->AskList.emplace_back();
  home->RefreshRemind_Friend();
  held->answer(false);
  EXPECT_TRUE(home->Remind_Friend->activeSelf()) << "from the requests held after a failure";
  Frames(1);
  EXPECT_TRUE(line) << "a failure leaves the chat line";

  home->RefreshRemind_Friend();
  held->answer(true);
  // The chat line's object is destroyed at the end of the frame; only then does the reference turn
  // false.
  Frames(1);
  EXPECT_TRUE(home->Remind_Friend->activeSelf());
  EXPECT_FALSE(line) << "cleared for the refill";
}

// Hero 7 is owned; stage S5 opens skills, S6 runes.
class HeroDotTest : public LobbyRemindTest {
 protected:
  void SetUp() override {
    LobbyRemindTest::SetUp();
    item_testing::Fill<PublicVariableStaticData>("VARIABLE,VALUE,SValue\nSkillUnlockStage,0,S5\nRuneUnlockStage,0,S6\n");
    item_testing::Fill<ItemStaticData>("ID,TYPE,EQUIP_PART,STACK_LIMIT\ncoat,2,3,1\n");
    // The step from skill level 1 to 2 asks for role level 1 and no money, so a new hero with an
    // empty purse can take it.
    item_testing::Fill<SkillUpgradeStaticData>("Genre,SkillLevel,RoleLevel,CostMoney\nsk,1,1,0\nsk,2,1,0\n");
    RoleData hero;
    hero._id = "r7";
    hero.StaticID = "7";
    hero.Level = 1;
    Account().RoleMap.Set("7", hero);
  }
  void SkillImprovable() { Account().Skills.SkillMap.Set("7", {SkillData{"sk", 1}}); }
  // Gives the account a coat the hero could wear. The item map is rebuilt afterwards, since adding
  // to the list does not update it.
  void EquipmentImprovable() {
    ItemData& coat = Account().Items.emplace_back(hero_testing::OwnedItem("c1", "coat"));
    coat.EquipData = std::make_shared<EquipData>();
    coat.EquipData->ItemID = "coat";
    Root().ItemManager->InitItemsMap();
  }
  void Passed(const std::string& inStage) { Account().Scenes.push_back(SceneData{.SceneID = inStage, .StarString = "100"}); }
};

// The skill row with S6 passed shows that the stage is compared by ID: the stage that opens runes
// does not open skills. Equipment needs no stage at all.
TEST_F(HeroDotTest, ASkillCountsOnlyOnceItsStageIsPassedEquipmentAlways) {
  const struct {
    const char* name;
    bool skill;
    bool equipment;
    const char* passed;
    bool lit;
  } cases[] = {
      {"nothing to do", false, false, "S5", false},
      {"a skill before its stage", true, false, "", false},
      {"a skill before its stage, another stage passed", true, false, "S6", false},
      {"a skill after its stage", true, false, "S5", true},
      {"equipment, no stage passed", false, true, "", true},
  };
  Ready();
  for (const auto& c : cases) {
    // Each case starts from an empty account, and the map is rebuilt so that no coat of an earlier
    // case remains in it.
    Account().Skills.SkillMap.clear();
    Account().Items.clear();
    Account().Scenes.clear();
    Root().ItemManager->InitItemsMap();
    if (c.skill) SkillImprovable();
    if (c.equipment) EquipmentImprovable();
    if (*c.passed) Passed(c.passed);
    // The dot starts in the opposite state, so a refresh that does nothing fails in both
    // directions.
    home->Remind_Character->SetActive(!c.lit);
    Reenable();
    EXPECT_EQ(home->Remind_Character->activeSelf(), c.lit) << c.name;
  }
}

// Quest rows: 1 normal, 2 carnival, 3 and 4 story quests (4 sorts first);
// a stage-progress quest is finished at value 1.
class QuestDotTest : public LobbyRemindTest {
 protected:
  void SetUp() override {
    LobbyRemindTest::SetUp();
    ASSERT_TRUE(QuestStaticData::InitStaticData("ID,MainType,SortValue,Type,Info\n1,0,0,31,Q_Normal\n2,2,0,31,Q_Carnival\n"
                                                "3,1,5,31,Q_Low\n4,1,9,31,Q_High\n",
                                                true));
  }
  // The value alone decides whether the quest is finished: 1 reaches the goal and 0 does not.
  // Quest(1, true, true) is thus finished with its reward already taken.
  static QuestData Quest(int inID, bool inFinished, bool inRewarded = false) {
    QuestData quest;
    quest._id = "q" + std::to_string(inID);
    quest.StaticID = inID;
    quest.Value = inFinished ? 1 : 0;
    quest.Rewarded = inRewarded;
    return quest;
  }
  // Gives direct access to the held list, which lets the dots be tested without a reload from the
  // server.
  std::vector<QuestData>& Quests() { return Root().QuestManager->Quests; }
};

TEST_F(QuestDotTest, OnlyAFinishedUnrewardedQuestOutsideTheCarnivalLightsBothDots) {
  const struct {
    const char* name;
    QuestData quest;
    bool lit;
  } cases[] = {
      {"carnival, finished", Quest(2, true), false},
      {"normal, finished", Quest(1, true), true},
      {"normal, rewarded", Quest(1, true, true), false},
      {"normal, running", Quest(1, false), false},
  };
  for (const auto& c : cases) {
    Quests() = {c.quest};
    home->Remind_Quest->SetActive(true);
    home->Remind_Drama->SetActive(true);
    home->RefreshRemind_Quest();
    EXPECT_EQ(home->Remind_Quest->activeSelf(), c.lit) << c.name;
    EXPECT_EQ(home->Remind_Drama->activeSelf(), c.lit) << c.name;
  }
  // The last case left both dots hidden, so this refresh has to light them again. With the
  // carnival quest first, a loop that ended there would miss the normal one.
  Quests() = {Quest(2, true), Quest(1, true)};
  home->RefreshRemind_Quest();
  EXPECT_TRUE(home->Remind_Quest->activeSelf()) << "the carnival quest is passed over, not the end of the walk";
}

// Quest 4 sorts at 9 and quest 3 at 5, so quest 4 is shown although it comes later in the list and
// quest 3 is already finished. Sorting, not state, picks the line.
TEST_F(QuestDotTest, TheStoryLineShowsTheHighestSortedStoryQuestInItsStateColour) {
  Quests() = {Quest(1, false), Quest(3, true), Quest(4, false)};
  home->RefreshRemind_Quest();
  EXPECT_TRUE(home->QuestDramaObject->activeSelf());
  EXPECT_EQ(home->QuestDramaText->text, "Q_High");
  EXPECT_EQ(home->QuestDramaText->color, kRunning);

  // Index 2 is quest 4. Finishing it changes the colour and appends the suffix, whose key appears
  // as it is here.
  Quests()[2].Value = 1;
  home->RefreshRemind_Quest();
  EXPECT_EQ(home->QuestDramaText->text, "Q_HighUI_Quest_LobbyComplate");
  EXPECT_EQ(home->QuestDramaText->color, kFinished);

  Quests() = {Quest(1, false)};
  home->RefreshRemind_Quest();
  EXPECT_FALSE(home->QuestDramaObject->activeSelf()) << "no story quest";
}

TEST_F(QuestDotTest, TheQuestReloadRefreshesTheDotsAlsoWhenItFails) {
  // A quest finished while the list was being reloaded: only the reload's
  // own refresh of the dots shows it.
  http->onRequest = [this](const std::string& inRoute, const boost::json::object&) {
    if (inRoute == QuestManager::QueryAllQuestRoute) Quests() = {Quest(1, true)};
  };
  // The hook above changes the list while the request is being sent, and then the request fails,
  // so the new quest cannot have come from an answer.
  http->errors[std::string(QuestManager::QueryAllQuestRoute)] = "offline";
  Ready();
  EXPECT_EQ(Sent(QuestManager::QueryAllQuestRoute), 1u);
  EXPECT_TRUE(home->Remind_Quest->activeSelf()) << "also after a failed reload";
}

class GuildDotTest : public LobbyRemindTest {
 protected:
  // The member list itself stays empty, as only the player's own check-in result matters to the
  // dot. Doubled braces are literal braces for fmt.
  void Members(bool inCheckedIn) {
    Reply("GuildHandler.QueryAllMember",
          fmt::format(R"({{"Guild":{{"_id":"g1"}},"Members":[],"CheckinResult":{{"CheckinData":{{"Checkined":{}}}}}}})",
                      inCheckedIn));
  }
  // Builds the given number of applicants, p0, p1 and so on; 0 gives an empty list, meaning that
  // no request is pending.
  void JoinRequests(int inCount) {
    boost::json::array accounts;
    for (int i = 0; i < inCount; ++i) accounts.push_back(boost::json::object{{"_id", "p" + std::to_string(i)}});
    http->replies["GuildHandler.QueryGuildJoinRequest"] = boost::json::object{{"Accounts", accounts}};
  }
};

// No guild means the method returns without touching the dot: it stays lit here rather than being
// hidden.
TEST_F(GuildDotTest, APlayerWithoutAGuildKeepsTheDotAndSendsNothing) {
  home->Remind_Guild->SetActive(true);
  home->RefreshRemind_Guild();
  EXPECT_EQ(Sent("GuildHandler.QueryAllMember"), 0u);
  EXPECT_TRUE(home->Remind_Guild->activeSelf());
}

// Either reason is enough: the second case has only the missed check-in, the third only the
// request. The first has neither and must put the dot out.
TEST_F(GuildDotTest, TheDotShowsForAMissedCheckInOrAPendingRequest) {
  const struct {
    bool checkedIn;
    int requests;
    bool lit;
  } cases[] = {{true, 0, false}, {false, 0, true}, {true, 1, true}};
  for (const auto& c : cases) {
    Account().Info->Guild = "g1";
    Members(c.checkedIn);
    JoinRequests(c.requests);
    home->Remind_Guild->SetActive(!c.lit);
    home->RefreshRemind_Guild();
    EXPECT_EQ(home->Remind_Guild->activeSelf(), c.lit) << "checked in " << c.checkedIn << ", " << c.requests
                                                      << " requests";
  }
}

// The dot needs both answers, so a failure of either one leaves it as it was.
TEST_F(GuildDotTest, AFailedAnswerKeepsTheDot) {
  Account().Info->Guild = "g1";
  home->Remind_Guild->SetActive(true);
  Members(true);
  http->errors["GuildHandler.QueryGuildJoinRequest"] = "Error";
  home->RefreshRemind_Guild();
  EXPECT_TRUE(home->Remind_Guild->activeSelf()) << "join requests refused";

  http->errors["GuildHandler.QueryAllMember"] = "Error";
  home->RefreshRemind_Guild();
  // The total is still the one query from the first half: the join requests are asked for only
  // after the member list has arrived.
  EXPECT_EQ(Sent("GuildHandler.QueryGuildJoinRequest"), 1u) << "no second query after a refused member list";
  EXPECT_TRUE(home->Remind_Guild->activeSelf());
}

// A failed reload hides the dot only when no list is held. Later the same failure leaves it lit,
// because mail m2 is still unreceived in the list from the earlier answer.
TEST_F(LobbyRemindTest, TheMailDotShowsWhileAMailIsNotReceivedAlsoAfterAFailedReload) {
  home->Remind_Mail->SetActive(true);
  http->errors["MailHandler.QueryAllMail"] = "Error";
  home->RefreshRemind_Mail();
  EXPECT_FALSE(home->Remind_Mail->activeSelf()) << "no list held";

  http->errors.clear();
  Reply("MailHandler.QueryAllMail", R"({"Mails":[{"_id":"m1","Received":true},{"_id":"m2","Received":false}]})");
  home->RefreshRemind_Mail();
  EXPECT_TRUE(home->Remind_Mail->activeSelf());

  http->errors["MailHandler.QueryAllMail"] = "Error";
  home->RefreshRemind_Mail();
  EXPECT_TRUE(home->Remind_Mail->activeSelf()) << "from the list still held";

  http->errors.clear();
  Reply("MailHandler.QueryAllMail", R"({"Mails":[{"_id":"m1","Received":true}]})");
  home->RefreshRemind_Mail();
  EXPECT_FALSE(home->Remind_Mail->activeSelf());
}

// A drop-bonus event from inFromHours to inToHours around now.
std::string DropEvent(const std::string& inName, int inFromHours, int inToHours) {
  // Formats a game time the given number of hours from now, so -1 and 2 enclose the present while
  // -3 and -1 lie wholly in the past.
  auto at = [](int hours) {
    const DateTime t = TimeHelper::NowTime() + std::chrono::hours(hours);
    return fmt::format("{}/{}/{} {}:{}:{}", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second());
  };
  return R"({"_id":")" + inName + R"(","StartTime":")" + at(inFromHours) + R"(","EndTime":")" + at(inToHours) +
         R"(","Info":{"ValueList":[{"Lang":"ENG","Value":")" + inName + R"("}]},"SettingList":[{}]})";
}

// The first event has ended and is skipped. The other two are both running, and the second started
// earlier and ends sooner, so only list order can favour the one expected.
TEST_F(LobbyRemindTest, TheDropBonusBannerShowsTheFirstRunningSettingInListOrder) {
  Reply("ExtraDropCountHandler.QueryData",
        "{\"List\":[" + DropEvent("over", -3, -1) + "," + DropEvent("first", -1, 2) + "," + DropEvent("second", -2, 1) +
            "]}");
  Ready();
  EXPECT_TRUE(home->ExtraDropCountUI->activeSelf());
  ASSERT_TRUE(dropLine->Setting);
  EXPECT_EQ(dropLine->Setting->_id, "first");

  http->errors["ExtraDropCountHandler.QueryData"] = "Error";
  // Called directly, because a new enabling within the interval would not send the query.
  home->RefreshRemind_ExtraDropCount();
  EXPECT_FALSE(home->ExtraDropCountUI->activeSelf()) << "a refused query leaves the banner hidden";
}

// The counts follow the calls: a failure, an answer without a picture and a full answer make three
// queries, and the fourth call sends none because a product is now held.
TEST_F(LobbyRemindTest, TheCompanyProductIsAskedForUntilOneArrives) {
  http->errors["ActivityHandler.QueryCompany"] = "Error";
  Ready();
  EXPECT_EQ(Sent("ActivityHandler.QueryCompany"), 1u);
  EXPECT_FALSE(home->CompanyProductButton->activeSelf());

  http->errors.clear();
  Reply("ActivityHandler.QueryCompany", R"({"ProductName":"Tower"})");
  home->RefreshRemind_CompanyProduct();
  EXPECT_FALSE(home->CompanyProductButton->activeSelf()) << "an answer without a picture is empty";

  Reply("ActivityHandler.QueryCompany", R"({"ProductName":"Tower","IconBase64":"AAAA"})");
  home->RefreshRemind_CompanyProduct();
  EXPECT_TRUE(home->CompanyProductButton->activeSelf());
  EXPECT_EQ(home->CompanyProductName->text, "Tower");
  home->RefreshRemind_CompanyProduct();
  EXPECT_EQ(Sent("ActivityHandler.QueryCompany"), 3u) << "held from then on";
}

TEST_F(LobbyRemindTest, TheStoreDotLightsForAFreeSummonOfTheFourLobbyKinds) {
  // Together with a last free purchase 20 hours ago, this row makes a free one due, so every
  // summon below has something to offer and only its kind decides.
  ASSERT_TRUE(NewStoreStaticData::InitStaticData("ID,Type,FreeInterval,FreeCumulative,FreeBuyLimit\nFree,4,480,2,1\n", true));
  NewStoreProduct record;
  record.StoreID = "Free";
  record.LastFreeTime = TimeHelper::NowTime() - std::chrono::hours(20);
  Account().StoreProducts = NewStoreProducts{};
  Account().StoreProducts->Products = {record};
  using Kind = NewStoreSummonData::eType;
  const struct {
    Kind kind;
    bool lit;
  } cases[] = {{Kind::Normal, true}, {Kind::Friend, true}, {Kind::Limit1, true}, {Kind::Limit2, true}, {Kind::Limit3, false}};
  for (const auto& c : cases) {
    NewStoreSummonData summon;
    summon.Type = NewStoreSummonData::TypeName(c.kind);
    summon.StartTime = TimeHelper::NowTime() - std::chrono::hours(1);
    summon.EndTime = TimeHelper::NowTime() + std::chrono::hours(1);
    summon.OneStoreID = "Free";
    // The list is replaced for each case, so one kind cannot light the flag for the next. The flag
    // then starts opposite to the expected value.
    Account().StoreSummonList = {summon};
    home->IsShowStoreRemind = !c.lit;
    home->RefreshRemind_Store();
    EXPECT_EQ(home->IsShowStoreRemind, c.lit) << summon.Type;
  }
}

TEST_F(LobbyRemindTest, TheCustomStoreDotLightsOnAnotherDayOfTheYear) {
  // The preference holds a day of the year. Another day is today - 1, except on 1 January, where
  // that would give 0 and day 2 is used instead.
  const int today = TimeHelper::NowTime().DayOfYear();
  const struct {
    const char* name;
    bool on;
    std::optional<int> stored;
    bool lit;
  } cases[] = {
      {"nothing stored", true, std::nullopt, true},
      {"another day", true, today == 1 ? 2 : today - 1, true},
      {"today", true, today, false},
      {"switch off", false, std::nullopt, false},
  };
  for (const auto& c : cases) {
    SetSwitches(c.on ? std::initializer_list<int>{137} : std::initializer_list<int>{});
    // The stored day must not leak from one case into the next, above all into those that expect
    // nothing stored.
    engine::PlayerPrefs::DeleteKey(CustomStoreUIControl::OpenUIDate);
    if (c.stored) engine::PlayerPrefs::SetInt(CustomStoreUIControl::OpenUIDate, *c.stored);
    home->IsShowCustomStore_Remind = !c.lit;
    home->RefreshRemind_CustomStore();
    EXPECT_EQ(home->IsShowCustomStore_Remind, c.lit) << c.name;
  }
}

TEST_F(LobbyRemindTest, TheCustomStoreDotLightsWithTheRefreshAndGoesOutWhenTheStoreWindowCloses) {
  SetSwitches({137});
  // Tomorrow's number differs from today's, so the store counts as not yet opened today.
  engine::PlayerPrefs::SetInt(CustomStoreUIControl::OpenUIDate, TimeHelper::NowTime().DayOfYear() + 1);
  Ready();
  EXPECT_TRUE(home->IsShowCustomStore_Remind);
  // The flag changes at once but the dot object follows later; 31 frames, just over a second, give
  // it time to catch up.
  Frames(31);
  EXPECT_TRUE(home->Remind_CustomStore->activeSelf());

  auto* window = Panel("CustomStore")->AddComponent<CustomStoreUIControl>();
  // Closing the window marks the store as seen, which clears the flag without another refresh from
  // the server.
  window->Hide();
  EXPECT_FALSE(home->IsShowCustomStore_Remind) << "seen today";
  Frames(31);
  EXPECT_FALSE(home->Remind_CustomStore->activeSelf());
}

TEST(LobbyRemindContent, TheStoryLineShipsItsTwoColoursAndItsFinishedSuffix) {
  const boost::json::value main = boost::json::parse(engine::testing::ShippedText("UI/Lobby/LobbyMainUIControl.prefab"));
  const boost::json::object* line = nullptr;
  // A lambda cannot call itself by name, so it is held in a std::function. The search goes depth
  // first and stops at the first match; the pointer it leaves refers into the parsed document,
  // which must stay alive.
  std::function<void(const boost::json::value&)> find = [&](const boost::json::value& node) {
    if (!node.is_object() || line) return;
    const boost::json::object& object = node.as_object();
    if (const boost::json::value* name = object.if_contains("name"); name && *name == "QuestDramaObject")
      line = &object;
    if (const boost::json::value* children = object.if_contains("children"))
      for (const boost::json::value& child : children->as_array()) find(child);
  };
  find(main);
  ASSERT_NE(line, nullptr);
  // Stays 0 when the object has no CustomColor, so a missing component fails the same check as a
  // wrong number of colours.
  std::size_t colours = 0;
  for (const boost::json::value& component : line->at("components").as_array())
    if (component.at("type") == "CustomColor") colours = component.at("fields").at("ColorList").as_array().size();
  EXPECT_EQ(colours, 2u);
  // The newline and the @ tie the search to a complete key at the start of a line, so a longer key
  // that merely contains this one is not accepted.
  for (const char* language : {"StaticData/Text/ENG.txt", "StaticData/Text/CHS.txt"})
    EXPECT_NE(engine::testing::ShippedText(language).find("\nUI_Quest_LobbyComplate@"), std::string::npos) << language;
}

}  // namespace
