/*
 * Checks what GmManager's commands report, what they send and what they change in the account
 * copy, using prepared server replies. A test sets the reply for a route with AnswerJson or
 * AnswerError, issues the command, then waits until the callback has filled a local variable.
 * Several tests repeat a command with a refusal to show that local data stays as it was.
 */
#include "gm/GmManager.h"

#include "events/model/UnlimitedTowerData.h"
#include "items/testing/ItemManagerFixture.h"
#include "quests/QuestManager.h"
#include "quests/model/QuestData.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

class GmManagerTest : public item_testing::ItemManagerTest {
 protected:
  GmManager& Gm() { return *root->GmManager; }
};

TEST_F(GmManagerTest, ThePetGrantsTellAnEmptyGrantApart) {
  // Both commands get the same empty reply, so the different results come from the client's own
  // rule for each.
  AnswerJson("GMHandler.GmGetAllPet", R"({"Items": []})");
  AnswerJson("GMHandler.GmGetAllPetAndSetFullFeel", R"({"Items": []})");
  std::optional<bool> all, fullFeel;
  Gm().GmGetAllPet([&](bool ok) { all = ok; });
  Gm().GmGetAllPetAndSetFullFeel([&](bool ok) { fullFeel = ok; });
  ASSERT_TRUE(Pump([&] { return all && fullFeel; }));
  EXPECT_FALSE(*all) << "nothing granted is no success for the plain grant";
  EXPECT_TRUE(*fullFeel) << "the affection command took even with no new pet";
  // The inventory still holds the fixture's five items, so an empty grant added nothing.
  EXPECT_EQ(UIDs().size(), 5u);

  AnswerJson("GMHandler.GmGetAllPet", R"({"Items": [{"_id": "u9", "_StaticID": "pet"}]})");
  // Cleared so that the next wait ends on the new answer and not on the one left from the first
  // call.
  all.reset();
  Gm().GmGetAllPet([&](bool ok) { all = ok; });
  ASSERT_TRUE(Pump([&] { return all.has_value(); }));
  EXPECT_TRUE(*all);
  EXPECT_NE(Find("u9"), nullptr) << "the granted pet entered the inventory";
  ExpectIndexed();

  AnswerError("GMHandler.GmGetAllPetAndSetFullFeel", "Refused");
  fullFeel.reset();
  Gm().GmGetAllPetAndSetFullFeel([&](bool ok) { fullFeel = ok; });
  ASSERT_TRUE(Pump([&] { return fullFeel.has_value(); }));
  EXPECT_FALSE(*fullFeel);
}

TEST_F(GmManagerTest, OpeningEveryHeroReportsOnceTheReloginAnsweredEvenAFailure) {
  AnswerJson("GMHandler.GmOpenAllRole", "{}");
  // Logins made before this point are counted first, so only the command's own login is measured.
  const int loginsBefore = Count("AccountHandler.Login");
  AnswerError("AccountHandler.Login", "ServerBusy");
  std::optional<bool> opened;
  Gm().GmOpenAllRole([&](bool ok) { opened = ok; });
  ASSERT_TRUE(Pump([&] { return opened.has_value(); }));
  // The hero command was accepted and only the login failed, so the result is still true.
  EXPECT_TRUE(*opened);
  EXPECT_EQ(Count("AccountHandler.Login"), loginsBefore + 1) << "the callback waited for the login";

  AnswerError("GMHandler.GmOpenAllRole", "Refused");
  opened.reset();
  Gm().GmOpenAllRole([&](bool ok) { opened = ok; });
  ASSERT_TRUE(Pump([&] { return opened.has_value(); }));
  EXPECT_FALSE(*opened);
  EXPECT_EQ(Count("AccountHandler.Login"), loginsBefore + 1) << "no login after a refusal";
}

TEST_F(GmManagerTest, ACreatedQuestReplacesEveryQuestOfItsIdAndGoesLast) {
  std::vector<QuestData>& quests = root->QuestManager->Quests;
  quests.clear();
  // Two quests share id 7 with one of id 8 between them, which shows that every match is removed
  // and not just the first.
  for (auto [uid, id] : {std::pair{"q1", 7}, {"q2", 8}, {"q3", 7}}) {
    QuestData quest;
    quest._id = uid;
    quest.StaticID = id;
    quests.push_back(quest);
  }
  AnswerJson("GMHandler.GMCreateQuest", R"({"_id": "q9", "StaticID": 7})");
  std::optional<std::string> created;
  Gm().GMCreateQuest(7, [&](const QuestData* quest) { created = quest ? quest->_id : "none"; });
  ASSERT_TRUE(Pump([&] { return created.has_value(); }));
  EXPECT_EQ(*created, "q9");
  std::vector<std::string> uids;
  for (const QuestData& quest : quests) uids.push_back(quest._id);
  // q1 and q3 give way to q9, while q2 keeps its place in front.
  EXPECT_EQ(uids, (std::vector<std::string>{"q2", "q9"}));
  EXPECT_EQ(Sent("GMHandler.GMCreateQuest").at("QuestID"), 7);

  AnswerError("GMHandler.GMCreateQuest", "Refused");
  created.reset();
  // Id 8 is held by q2, so an early removal would show in the size checked below.
  Gm().GMCreateQuest(8, [&](const QuestData* quest) { created = quest ? quest->_id : "none"; });
  ASSERT_TRUE(Pump([&] { return created.has_value(); }));
  EXPECT_EQ(*created, "none");
  EXPECT_EQ(quests.size(), 2u) << "a refusal removes nothing";
}

TEST_F(GmManagerTest, TheTowerRecordChangesOnlyOnSuccessAndTheCallerHearsBoth) {
  root->AccountData->UnlimitedTowerData = UnlimitedTowerData{};
  // The starting layer differs from the requested 40, so a write after the refusal would be
  // noticed.
  root->AccountData->UnlimitedTowerData->Layer = 3;
  AnswerError("GMHandler.GmPassUnlimitedTower", "Refused");
  int calls = 0;
  Gm().GmPassUnlimitedTower(40, [&] { ++calls; });
  // The callback carries no result, so the test counts calls and reads the record to tell refusal
  // from success.
  WaitFor(calls);
  EXPECT_EQ(root->AccountData->UnlimitedTowerData->Layer, 3);
  boost::json::object sent = Sent("GMHandler.GmPassUnlimitedTower");
  EXPECT_EQ(sent.at("Layer"), 40);
  EXPECT_EQ(sent.at("AID"), "a1");

  AnswerJson("GMHandler.GmPassUnlimitedTower", R"({"Layer": 40})");
  Gm().GmPassUnlimitedTower(40, [&] { ++calls; });
  WaitFor(calls, 1);
  EXPECT_EQ(root->AccountData->UnlimitedTowerData->Layer, 40);
}

TEST_F(GmManagerTest, ADropTestHandsBackItsItemsOrNone) {
  AnswerJson("GMHandler.GMTestDrop", R"({"Items": [{"_id": "u8", "_StaticID": "ore", "Count": 2}]})");
  std::optional<std::vector<std::string>> got;
  auto listen = [&](const std::vector<ItemData>* items) {
    // Filling the optional first marks the callback as heard even when the list is empty; the word
    // "none" stands for a null list.
    got.emplace();
    if (!items) got->push_back("none");
    else
      for (const ItemData& item : *items) got->push_back(item.UID());
  };
  Gm().GmTestDrop("d1,d2", listen);
  ASSERT_TRUE(Pump([&] { return got.has_value(); }));
  EXPECT_EQ(*got, (std::vector<std::string>{"u8"}));
  EXPECT_EQ(Sent("GMHandler.GMTestDrop").at("DropID"), "d1,d2");

  AnswerError("GMHandler.GMTestDrop", "Refused");
  got.reset();
  Gm().GmTestDrop("d1", listen);
  ASSERT_TRUE(Pump([&] { return got.has_value(); }));
  EXPECT_EQ(*got, (std::vector<std::string>{"none"}));
}

TEST_F(GmManagerTest, TheLocalEffectsLandWhereTheAccountKeepsThem) {
  AnswerJson("GMHandler.GmSetTouchHead", "{}");
  AnswerJson("GMHandler.GMAddPetFeel", R"({"_id": "u1", "_StaticID": "ore", "Count": 9})");
  AnswerJson("GMHandler.GMResetCarnival", "{}");
  AnswerError("AccountHandler.GmGetAccount", "Refused");
  root->AccountData->Info->TouchHead = 0;
  int done = 0;
  // A true result adds 1 and a false one adds 0, so the count reaches 3 only when all three
  // commands succeed.
  Gm().GmSetTouchHead([&](bool ok) { done += ok; });
  Gm().GMAddPetFeel("u1", 30, [&](bool ok) { done += ok; });
  Gm().GMResetCarnival([&](bool ok) { done += ok; });
  // This request is meant to fail, so it has its own flag and stays out of the success count.
  bool accountHeard = false;
  Gm().GMGetAccount([&](const AccountInfo* info) {
    accountHeard = true;
    EXPECT_EQ(info, nullptr);
  });
  ASSERT_TRUE(Pump([&] { return done == 3 && accountHeard; }));
  EXPECT_EQ(root->AccountData->Info->TouchHead, PublicVariableStaticData::PetTouchHeadCheck());
  // The reply carries Count 9 for u1, and finding that value in the inventory shows that the item
  // was updated from the reply.
  EXPECT_EQ(Find("u1")->Count, 9) << "the server's copy of the pet took the owned one's place";
  boost::json::object feel = Sent("GMHandler.GMAddPetFeel");
  EXPECT_EQ(feel.at("PetID"), "u1");
  EXPECT_EQ(feel.at("Feel"), 30);
}

}  // namespace
