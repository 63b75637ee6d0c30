/*
 * Sets up small pet, item and class tables, UI services and registered screens, and gives tests
 * helpers to own pets, script server replies and read what is on screen. SetUp loads everything
 * anew for each test, and TearDown clears the static tables, which would otherwise live on into
 * the next test. Helpers such as Stars and Boxes turn the widgets into short strings that can be
 * compared in one expectation. The numbers in the tables are what the tests' expected values are
 * worked out from, so changing a row changes results elsewhere.
 */
#pragma once

#include "app/GameServices.h"
#include "app/testing/AppTestFixture.h"
#include "foundation/ui/FloatingUpMessage_Fast.h"
#include "foundation/ui/IconStarControl.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/UIServices.h"
#include "hero/screens/HeroScreens.h"
#include "items/testing/ItemUIFixture.h"
#include "pets/model/PetClassRefrenceStaticData.h"
#include "pets/model/PetLoveLevelStaticData.h"
#include "pets/model/PetShowStaticData.h"
#include "pets/model/PetStaticData.h"
#include "pets/model/testing/PetTablesFixture.h"
#include "pets/screens/PetScreens.h"
#include "tables/LocalizationText.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pet_testing {

// Three pets on the game's templates: "12" (fragments "f12", 30 summon it,
// classes 0 to 2), "13" (fragments "f13", 30, classes 0 and 1) and "14"
// (fragments "f14", 40, first class 1, classes 1 and 2), with their item
// rows "6012" to "6014", show rows and love levels 1 to 5 at 100 each. The
// account owns nothing at first.
class PetScreenTest : public item_testing::ItemUITest {
 protected:
  void SetUp() override {
    ItemUITest::SetUp();
    ResetPetTables();
    // Value links a pet item to its pet, so "6012" is pet 12. The pet table's SummonItem links
    // back and has to agree with it.
    item_testing::Fill<ItemStaticData>(
        "ID,TYPE,NAME,Color,Value,BreakItem,BreakCount,BreakNeed\n"
        "6012,4,PET_12,3,12,,,1\n"
        "6013,4,PET_13,2,13,,,1\n"
        "6014,4,PET_14,3,14,,,1\n"
        "f12,16,Frag12,3,,ore,2,10\n"
        "f13,16,Frag13,2,,ore,2,10\n"
        "f14,16,Frag14,3,,ore,2,10\n"
        "ore,16,Ore,0,,,,1\n"
        "food,21,Food,0,,,,1\n");
    // InitialClass must have a row in the class table below: pet 14 starts at 1, so it has no
    // class 0 row there.
    ASSERT_TRUE(PetStaticData::InitStaticData(
        "ID,Element,FragmentID,FragmentCount,SummonItem,InitialClass,StarLimit,Description\n"
        "12,11,f12,30,6012,0,4,PET_INFO_12\n"
        "13,12,f13,30,6013,0,3,PET_INFO_13\n"
        "14,13,f14,40,6014,1,5,PET_INFO_14\n",
        true));
    // Pet 14 is left without a 2D picture name, unlike the other two.
    ASSERT_TRUE(PetShowStaticData::InitStaticData(
        "ID,Names,PetTitle,Element,TwoDImageNames\n12,PET_NAME_12,PET_TITLE_12,11,Pet_12\n"
        "13,PET_NAME_13,PET_TITLE_13,12,Pet_13\n14,PET_NAME_14,PET_TITLE_14,13,\n",
        true));
    // FragmentCount is the price of leaving that class: pet 12 pays 10 at class 0 and 20 at class
    // 1. The last class of each pet has 0, as no higher one follows. NowStars is the class plus
    // one.
    ASSERT_TRUE(PetClassRefrenceStaticData::InitStaticData(
        "ID,Class,MaxLv,FragmentID,FragmentCount,NowStars,PassiveInfoTitle,PassiveInfo\n"
        "12,0,5,f12,10,1,T0,P0\n12,1,5,f12,20,2,T1,P1\n12,2,5,f12,0,3,T2,P2\n"
        "13,0,5,f13,10,1,T0,P0\n13,1,5,f13,0,2,T1,P1\n"
        "14,1,5,f14,10,2,T1,P1\n14,2,5,f14,0,3,T2,P2\n",
        true));
    // LoveValue is a running total, so each level adds 100 to the one before.
    ASSERT_TRUE(PetLoveLevelStaticData::InitStaticData(
        "LoveLevel,LoveValue\n1,100\n2,200\n3,300\n4,400\n5,500\n", true));
    ASSERT_TRUE(PublicVariableStaticData::InitStaticData(
        "VARIABLE,VALUE,SValue\nPetTouchHeadCheck,5,\nPetRecoverTouch,600,\nRoleFragmentMultipleBreak,10,\n"
        "OpenLevel_PetSkill,1,\nOpenLevel_PetBattleBuff,2,\n",
        true));
    // Some feature switch on, so that rows without one count as switched on.
    SetSwitches({1});
    GameServices::InstallUIServices();
    HeroScreens::RegisterTypes();
    PetScreens::RegisterTypes();
    // The two pictures need different paths, the same as in Stars below, because the Stars helper
    // tells lit from unlit by comparing sprites.
    Picture("UI/Stars/On");
    Picture("UI/Stars/Off");
    MiscSetting::Instance().Stars = {"UI/Stars/On", "UI/Stars/Off"};
  }

  // The star row as text: '*' lit, 'o' unlit, '-' hidden.
  static std::string Stars(const IconStarControl* stars) {
    const auto lit = UIServices::Current().GetStarIcon(true);
    const auto unlit = UIServices::Current().GetStarIcon(false);
    std::string seen;
    if (!stars) return seen;
    for (const auto& star : stars->DisableStarList) {
      if (!star->gameObject()->activeSelf()) seen += '-';
      else seen += star->overrideSprite == lit ? '*' : star->overrideSprite == unlit ? 'o' : '?';
    }
    return seen;
  }
  void TearDown() override {
    LocalizationText::ResetAll();
    ItemUITest::TearDown();
    ResetPetTables();
    PublicVariableStaticData::s_StaticDataMap.clear();
  }

  static app_testing::RecordingHttpClient& Http() {
    return static_cast<app_testing::RecordingHttpClient&>(*AccountManager::DefaultHttpClient);
  }
  // Sets the answer for a route before the request is made; a second call for the same route
  // replaces the first. The text must be a JSON object, as boost::json throws on anything else.
  void Reply(const std::string& route, std::string_view json) {
    Http().replies[route] = boost::json::parse(json).as_object();
  }
  std::size_t Sent(std::string_view route) const { return Http().Routes(route).size(); }
  // Texts of the current language; keys without one read as themselves.
  static void Texts(const std::map<std::string, std::string>& texts) {
    // Writes to the language current at this moment, so a test that changes the language has to do
    // so before calling this.
    LocalizationText::TextMap& map = LocalizationText::s_StaticDataMap[LocalizationText::CurrentLanguage];
    for (const auto& [key, value] : texts) map[key] = value;
  }
  // The open message boxes, oldest first, as "title|content".
  static std::vector<std::string> Boxes() {
    std::vector<std::string> seen;
    CanvasControl* top = CanvasControl::TopCanva();
    if (!top) return seen;
    // The false argument leaves out inactive boxes, and IsOpen then drops active ones that aren't
    // open. A box without a title text reads as "|content".
    for (MessageBoxControl* box : top->gameObject()->GetComponentsInChildren<MessageBoxControl>(false))
      if (box->IsOpen())
        seen.push_back((box->TitleText ? box->TitleText->text : "") + "|" +
                       (box->ContentText ? box->ContentText->text : ""));
    return seen;
  }
  // Answers the newest open box with Yes.
  static void Yes() {
    CanvasControl* top = CanvasControl::TopCanva();
    std::vector<MessageBoxControl*> boxes =
        top ? top->gameObject()->GetComponentsInChildren<MessageBoxControl>(false) : std::vector<MessageBoxControl*>{};
    std::erase_if(boxes, [](MessageBoxControl* box) { return !box->IsOpen(); });
    // ASSERT only leaves this helper: with no open box the test is marked as failed but carries on
    // after the call.
    ASSERT_FALSE(boxes.empty());
    boxes.back()->OnOKButtonClick();
  }
  static std::vector<std::string> FastToasts() { return FloatingUpMessage_Fast::StackMessageList; }

  // An owned pet: its item and record.
  static ItemData& OwnPet(const std::string& uid, const std::string& petID, int inClass = 0, int feelLevel = 1,
                          float feeling = 0) {
    // The item id comes from the pet's SummonItem, so pet "12" is owned as item "6012". A pet id
    // without a table row is used as the item id itself.
    const PetStaticData* row = PetStaticData::GetPetStaticData(petID);
    ItemData& item = Own(uid, row ? row->SummonItem : petID);
    item.PetData = std::make_shared<PetData>();
    item.PetData->PetID = petID;
    item.PetData->Class = inClass;
    item.PetData->FeelLevel = feelLevel;
    item.PetData->Feeling = feeling;
    // Runs after the pet record is filled in, so the item map is built from the finished item.
    Items().InitItemsMap();
    return item;
  }
};

}  // namespace pet_testing
