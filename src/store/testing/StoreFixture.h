#pragma once

#include "engine/testing/LogCapture.h"
#include "foundation/core/BaseBitData.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/ui/MessageBoxControl.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/model/FashionStaticData.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemScreens.h"
#include "lobby/testing/LobbyFixture.h"
#include "startup/model/AccountData.h"
#include "store/StoreManager.h"
#include "store/model/NewStoreStaticData.h"
#include "store/screens/OpenBoxUIControl.h"
#include "store/screens/StoreScreens.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace store_testing {

// The signed-in account "acc-1" of a hand-built lobby (canvases, the main
// screen and the tool bar) with an item and store table of every kind the
// purchase treats apart, and hero "7" owned. Every request is answered by
// the recording client at once: its scripted reply, error or {}.
//
// Items: "1" coins, "50" diamonds, "ore" a stackable item, "ticket" a
// summon ticket, "hero1"/"hero7" cards of heroes 1 and 7 (3 stars),
// "hero1s" a one-star card of hero 1, "pet" a pet, "skin7"/"skin8" skins of
// heroes 7 and 8, "fog" a skin without a skin row.
// Store rows: "Coins" and "Gold" paid in coins and diamonds, "Ore" paid in
// ore, "Sum" a ten summon (Value 10) with the ticket, "SumX" a summon whose
// Value is no number, "Free" a free summon (one use every 8 hours, two at
// most, one a period), "Skin" selling skin7, "Ticketed" paid in ore with the
// ticket.
class StoreTest : public lobby_testing::LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    ItemScreens::RegisterTypes();
    StoreScreens::RegisterTypes();
    ASSERT_TRUE(ItemStaticData::InitStaticData(
        "ID,TYPE,NAME,StarCount,STACK_LIMIT,Value\n"
        "1,0,Coins,,,\n50,0,Diamonds,,,\n11,0,Energy,,,\nore,16,Ore,,,\nticket,0,Ticket,,,\n"
        "hero1,17,Card1,3,1,1\nhero7,17,Card7,3,1,7\nhero1s,17,Card1s,1,1,1\npet,4,Pet,,1,P1\n"
        "skin7,13,Skin7,,1,S7\nskin8,13,Skin8,,1,S8\nfog,13,Fog,,1,S0\n",
        true));
    ASSERT_TRUE(FashionStaticData::InitStaticData("ID,Role\nS7,7\nS8,8\n", true));
    ASSERT_TRUE(CharacterStaticData::InitStaticData("ID,IsPlayer\n1,1\n7,1\n8,1\n", true));
    ASSERT_TRUE(NewStoreStaticData::InitStaticData(
        "ID,Type,ItemIDs,Count,DropID,PriceItemID,Price,FreeInterval,FreeCumulative,FreeBuyLimit,FreeExchangeItemID,"
        "Value\n"
        "Coins,3,ore,1,,1,300,,,,,\n"
        "Gold,3,ore,1,,50,300,,,,,\n"
        "Ore,3,ore,1,,ore,4,,,,,\n"
        "Sum,4,,1,d1,50,100,,,,ticket,10\n"
        "SumX,4,,1,d1,50,100,,,,,x\n"
        "Free,4,,1,d1,50,100,480,2,1,,1\n"
        "Skin,20,skin7,1,,50,10,,,,,\n"
        "Ticketed,3,ore,1,,ore,4,,,,ticket,\n",
        true));
    BuildCanvases();
    game = Game();
    game->GameReady = true;
    info()._id = "acc-1";
    RoleData hero;
    hero._id = "r7";
    hero.StaticID = "7";
    hero.SkinIDs = {"S1"};
    account().AddRole(hero);
    account().StoreProducts = NewStoreProducts{};
    log = std::make_unique<engine::testing::LogCapture>();
    http->sent.clear();
  }

  void TearDown() override {
    log.reset();
    OpenBoxUIControl::ShowComment = false;
    NewStoreStaticData::ClearStaticData();
    FashionStaticData::ClearStaticData();
    CharacterStaticData::ClearStaticData();
    ItemStaticData::ClearStaticData();
    LobbyTest::TearDown();
  }

  ::AccountData& account() { return *game->AccountData(); }
  // The reveal shown now, or null.
  static OpenBoxUIControl* Reveal() { return OpenBoxUIControl::Active(); }
  AccountInfo& info() { return *account().Info; }
  ::AccountManager& root() { return *game->AccountManager; }
  ::StoreManager& store() { return *root().StoreManager; }
  ItemManager& items() { return *root().ItemManager; }

  // A held stack.
  void Hold(const std::string& inUID, const std::string& inStaticID, int inCount) {
    ItemData item;
    item._id = inUID;
    item._StaticID = inStaticID;
    item.Count = inCount;
    items().UpdateClientItem(item);
  }
  int Held(const std::string& inStaticID) { return items().GetItemCount(inStaticID); }

  // A purchase record that has accrued its free uses.
  void FreeRecord(const std::string& inStoreID, int inFreeCount = 0) {
    NewStoreProduct record;
    record.StoreID = inStoreID;
    record.FreeCount = inFreeCount;
    record.LastFreeTime = TimeHelper::NowTime() - std::chrono::hours(20);
    account().StoreProducts->Products.push_back(record);
  }

  void Answer(const std::string& inRoute, std::string_view inJson) {
    http->replies[inRoute] = boost::json::parse(inJson).as_object();
  }
  size_t Sent(const std::string& inRoute) const { return http->Routes(inRoute).size(); }
  boost::json::object LastBody(const std::string& inRoute) const {
    const auto sent = http->Routes(inRoute);
    return sent.empty() ? boost::json::object{} : sent.back().body;
  }

  // The feature switches of the account, by id.
  void Switches(std::initializer_list<int> inOn) {
    BaseBitData bits;
    bits.Bytes.assign(8, 0);
    for (int id : inOn) bits.SetIndex(id);
    account().VersionControlInfo = bits.GetBitString();
  }

  // The open message boxes as (title, text), oldest first.
  std::vector<std::pair<std::string, std::string>> Boxes() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (MessageBoxControl* box : OpenBoxes())
      out.emplace_back(box->TitleText ? box->TitleText->text : "", box->ContentText ? box->ContentText->text : "");
    return out;
  }
  std::vector<MessageBoxControl*> OpenBoxes() const {
    std::vector<MessageBoxControl*> out;
    for (MessageBoxControl* box :
         CanvasControl::TopCanva()->gameObject()->GetComponentsInChildren<MessageBoxControl>(false))
      if (box->IsOpen()) out.push_back(box);
    return out;
  }
  void CloseBoxes() {
    MessageBoxControl::DestroyAllBox();
    Frames(1);
  }

  template <typename T>
  T* Registered(CanvasControl* inCanvas, const std::string& inName) {
    T* panel = Child(inCanvas->gameObject(), inName)->template AddComponent<T>();
    inCanvas->AddPanel(std::string(T::Name), panel);
    panel->gameObject()->SetActive(false);
    return panel;
  }

  GameControl* game = nullptr;
  std::unique_ptr<engine::testing::LogCapture> log;
};

}  // namespace store_testing
