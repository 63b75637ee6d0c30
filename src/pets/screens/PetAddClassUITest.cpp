/*
 * Drives the class-up page through the pet info panel, the way a player reaches it, and checks its
 * texts, colours, message boxes, requests and toasts. The fixture fills small static tables and
 * Open gives the account a pet of the wanted class, then opens the page for it. The tables and the
 * account are shared state that the page reads while it is filled, so a test sets items and money
 * before Open. A test that opens the page twice clears the account's items in between, so that one
 * pet of the id is owned.
 */
#include "pets/screens/PetAddClassUI.h"

#include "foundation/core/EngineHelper.h"
#include "foundation/ui/CustomColor.h"
#include "hero/model/AttributeStaticData.h"
#include "pets/model/PetLevelRefrenceStaticData.h"
#include "pets/screens/PetInfoUIControl.h"
#include "pets/screens/testing/PetScreensFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using item_testing::Fill;

// Pet 12 (fragments "f12" by its pet row) with classes 0 to 3 whose rows
// name fragments "g12", the material "ore" and a money cost; class 0 gives
// attack and defence, the later classes attack only.
class PetClassUp : public pet_testing::PetScreenTest {
 protected:
  // The base fixture is set up first, as the tables and the account filled here build on it.
  void SetUp() override {
    PetScreenTest::SetUp();
    // The rows differ on purpose: class 0 names no material, class 1 asks for 20 fragments, 3 ore
    // and 2000 money, class 2 asks for nothing, and class 3 leaves its costs empty because no
    // class follows it.
    Fill<PetClassRefrenceStaticData>(
        "ID,Class,MaxLv,FragmentID,FragmentCount,material_1,cost_1,CostMoney,NowStars,PassiveInfoTitle,PassiveInfo,"
        "UnAwakeAttribute\n"
        "12,0,5,g12,10,,0,1000,1,T0,P0,A0\n12,1,5,g12,20,ore,3,2000,2,T1,P1,A1\n12,2,5,g12,0,,0,0,3,T2,P2,A2\n"
        "12,3,5,,,,,,4,T3,P3,A2\n");
    // Both f12 and g12 exist as items, so a test can own either and see which of them the page
    // counts.
    Fill<ItemStaticData>("ID,TYPE,NAME,Color,Value\n6012,4,PET_12,3,12\nf12,16,Frag12,3,\ng12,16,Gem12,3,\n"
                         "ore,16,Ore,0,\n");
    Fill<PetLevelRefrenceStaticData>("ID,Level,FightAttributeRate\n12,1,1\n");
    Fill<AttributeStaticData>("ID,ATTACK,DEFENSE\nA0,10,5\nA1,20,0\nA2,30,0\n");
    // Covers the class 0 cost of 1000 and the class 1 cost of 2000 in tests that set no money of
    // their own.
    Account().Info->Money = 5000;
  }

  // Returns null when the panel does not arrive, so callers assert on the result before they use
  // it. The pet is owned before the panel is filled, because the panel looks it up by the id "12".
  PetAddClassUI* Open(int inClass) {
    pet = &OwnPet("P12", "12", inClass);
    PetInfoUIControl* info = nullptr;
    PetInfoUIControl::GetPanel([&](PetInfoUIControl* panel) { info = panel; });
    // The panel may be handed over some frames after the request, hence the wait before info is
    // read.
    EXPECT_TRUE(Until([&] { return info != nullptr; }, 2));
    if (!info) return nullptr;
    info->gameObject()->SetActive(true);
    info->SetData("12");
    info->OpenAddClassUI();
    return info->PetAddClassUI.get();
  }
  // Finds a row by the name it shows. Names are compared as text keys such as UI_Attribute_ATTACK,
  // so a test using this must not give those keys a text.
  static const AttrItem* Row(const std::vector<engine::Ref<AttrItem>>& rows, const std::string& name) {
    for (const auto& row : rows)
      if (row && row->AttrName && row->AttrName->text == name) return row.get();
    return nullptr;
  }
  // Points at the account's own item. Clearing the account's items ends that item, and the next
  // Open sets the pointer again.
  ItemData* pet = nullptr;
};

// Each case that fails has its own first obstacle, and the single box expected shows that the
// checks stop there. With class 1, 2 ore of 3 stops at the items although the money is ample,
// while 3 ore and 1999 money of 2000 gets as far as the money question.
TEST_F(PetClassUp, TheChecksRunInOrderAndOnlyAPetMeetingThemAllIsSent) {
  struct Case {
    const char* what;
    int inClass;
    int f12, g12, ore, money;
    const char* box;  // empty: the class-up goes out
  };
  const Case cases[] = {
      {"the last class", 3, 99, 99, 99, 9999, "UI_MsgBox_Msg|UI_Pet_ClassMax"},
      {"fragments of the class row's id do not count", 0, 0, 10, 0, 9999, "UI_MsgBox_Msg|UI_MsgBox_ItemNotEnough"},
      {"an empty material needs fragments and money only", 0, 10, 0, 0, 1000, ""},
      {"a material short", 1, 20, 0, 2, 9999, "UI_MsgBox_Msg|UI_MsgBox_ItemNotEnough"},
      {"enough of everything but money", 1, 20, 0, 3, 1999, "UI_MsgBox_Confirm|UI_MsgBox_MoneyNotEnoughConfirmBuy"},
      {"all met", 1, 20, 0, 3, 2000, ""},
  };
  // Boxes and items left by the case before would be counted in this one, so both are cleared
  // first.
  for (const Case& c : cases) {
    MessageBoxControl::DestroyAllBox();
    Frames(1);
    Account().Items.clear();
    if (c.f12) Own("F", "f12", c.f12);
    if (c.g12) Own("G", "g12", c.g12);
    if (c.ore) Own("O", "ore", c.ore);
    Account().Info->Money = c.money;
    PetAddClassUI* page = Open(c.inClass);
    ASSERT_NE(page, nullptr);
    // The count of requests runs on across the cases, so each case compares with the count just
    // before its own click.
    const std::size_t before = Sent("PetHandler.AddClass");
    page->OnAddClass();
    const std::vector<std::string> boxes = Boxes();
    if (*c.box) {
      EXPECT_EQ(boxes, std::vector<std::string>{c.box}) << c.what;
      EXPECT_EQ(Sent("PetHandler.AddClass"), before) << c.what;
    } else {
      EXPECT_TRUE(boxes.empty()) << c.what;
      EXPECT_EQ(Sent("PetHandler.AddClass"), before + 1) << c.what;
    }
  }
}

// The two fragment stacks differ in size to tell them apart: 5 of g12 against a need of 10 gives
// "5/10" and half a bar, where f12 would give "7/10". Class 2 needs 0, and the bar must then read
// 0 and not the result of a division by zero.
TEST_F(PetClassUp, TheFragmentsShownAreTheClassRowsAndANeedOfNoneShowsAnEmptyBar) {
  Own("F", "f12", 7);
  Own("G", "g12", 5);
  PetAddClassUI* page = Open(0);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->FragmentText->text, "5/10");
  EXPECT_FLOAT_EQ(page->FragmentBar->fillAmount, 0.5f);
  Account().Items.clear();
  Own("G", "g12", 5);
  page = Open(2);
  EXPECT_EQ(page->FragmentText->text, "5/0");
  EXPECT_FLOAT_EQ(page->FragmentBar->fillAmount, 0.0f);
}

// A pet at class 1 has class 2 next, so rows 0 and 1 take colour 2, row 2 takes colour 1 and row 3
// takes colour 0. The flash object must hang under row 2 as its first child.
TEST_F(PetClassUp, PassivesAreColouredByTheNextClassWhichCarriesTheHighlight) {
  PetAddClassUI* page = Open(1);
  ASSERT_NE(page, nullptr);
  const CustomColor* colors = page->gameObject()->GetComponent<CustomColor>();
  ASSERT_NE(colors, nullptr);
  ASSERT_GE(colors->ColorList.size(), 3u);
  const std::size_t expected[] = {2, 2, 1, 0};
  for (std::size_t i = 0; i < 4; ++i) {
    const AttrItem* row = page->PassiveInfoList[i].get();
    ASSERT_TRUE(Shown(row)) << i;
    EXPECT_EQ(row->AttrValue_1->color, colors->ColorList[expected[i]]) << "class " << i;
  }
  ASSERT_TRUE(Shown(page->FlashObject));
  EXPECT_EQ(page->FlashObject->transform()->parent(), page->PassiveInfoList[2]->transform());
  EXPECT_EQ(page->FlashObject->transform()->GetSiblingIndex(), 0);
}

// Class 0 gives defence 5 and class 1 gives 0, so the row stays and its second value reads "0". At
// class 3 there is no next row to read, which must give "0" again and hide the flash object.
TEST_F(PetClassUp, AnAttributeOnlyTheCurrentClassHasShowsZeroNextAndTheLastClassNeverFails) {
  PetAddClassUI* page = Open(0);
  ASSERT_NE(page, nullptr);
  const AttrItem* attack = Row(page->TeamEffectAttrItems, "UI_Attribute_ATTACK");
  const AttrItem* defence = Row(page->TeamEffectAttrItems, "UI_Attribute_DEFENSE");
  ASSERT_NE(attack, nullptr);
  ASSERT_NE(defence, nullptr);
  EXPECT_EQ(attack->AttrValue_1->text, "10");
  EXPECT_EQ(attack->AttrValue_2->text, "20");
  EXPECT_EQ(defence->AttrValue_2->text, "0");

  Account().Items.clear();
  page = Open(3);
  attack = Row(page->TeamEffectAttrItems, "UI_Attribute_ATTACK");
  ASSERT_NE(attack, nullptr);
  EXPECT_EQ(attack->AttrValue_2->text, "0") << "no class above the last";
  EXPECT_FALSE(Shown(page->FlashObject));
}

// The limit is inclusive: 999 against a cost of 1000 is short, exactly 1000 is enough.
TEST_F(PetClassUp, TheCostTurnsRedWhenTheMoneyIsShort) {
  Account().Info->Money = 999;
  PetAddClassUI* page = Open(0);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->AddClassCostText->text, "1000");
  EXPECT_EQ(page->AddClassCostText->color, PetAddClassUI::ShortColor);
  Account().Info->Money = 1000;
  Account().Items.clear();
  page = Open(0);
  EXPECT_EQ(page->AddClassCostText->color, EngineHelper::ColorFormat(PetAddClassUI::CostColor).value());
}

TEST_F(PetClassUp, AClassUpAnnouncesTheBuffTheNextAbilityAndTheUnawakenedGains) {
  Texts({{"UI_PetUI_ClassUpOK", "up {0}"}, {"UI_RoleUI_UpgradeInfo", "open {0}"}});
  ASSERT_TRUE(PetShowStaticData::InitStaticData(
      "ID,Names,PetTitle,Element,BattleSkillTitle,BattleBuffTitle\n12,PET_NAME_12,PET_TITLE_12,11,SKILL,BUFF\n", true));
  Own("F", "f12", 10);
  PetAddClassUI* page = Open(0);
  ASSERT_NE(page, nullptr);
  // The answer must be in place before the click that asks for it.
  Reply("PetHandler.AddClass",
        R"({"NowMoney":4000,"CostItems":{"F":10},
            "NewPetItem":{"_id":"P12","_StaticID":"6012","Count":1,"PetData":{"PetID":"12","Class":1,"FeelLevel":1}}})");
  page->OnAddClass();
  Frames(2);
  // Class 1 reached: class 2 opens the buff; attack 10 -> 20, the defence
  // that fell is not told.
  EXPECT_EQ(FastToasts(), (std::vector<std::string>{"up BUFF", "open BUFF", "UI_Attribute_ATTACK+10"}));
  EXPECT_EQ(Account().Info->Money, 4000);
}

// The class reached plus one is compared with the opening levels: 2 gives 3 and names the skill, 4
// gives 5 and names the buff, while 3 gives 4 and 0 gives 1, at which nothing opens.
TEST_F(PetClassUp, TheAnnouncementNamesTheAbilityOpeningOneClassAboveTheClassReached) {
  Texts({{"UI_RoleUI_UpgradeInfo", "open {0}"}});
  ASSERT_TRUE(PetShowStaticData::InitStaticData(
      "ID,Names,PetTitle,Element,BattleSkillTitle,BattleBuffTitle\n12,PET_NAME_12,PET_TITLE_12,11,SKILL,BUFF\n", true));
  Fill<PublicVariableStaticData>(
      "VARIABLE,VALUE,SValue\nOpenLevel_PetSkill,3,\nOpenLevel_PetBattleBuff,5,\nOpenLevel_PetQuestAbility,7,\n"
      "OpenLevel_PetFight,8,\n");
  struct Case {
    int reached;
    const char* message;
  };
  for (const Case& c : {Case{2, "open SKILL"}, Case{3, ""}, Case{4, "open BUFF"}, Case{0, ""}}) {
    ItemData item = Item("6012");
    item.PetData = std::make_shared<PetData>();
    item.PetData->PetID = "12";
    item.PetData->Class = c.reached;
    EXPECT_EQ(PetAddClassUI::GetUpgradeMessage(item), c.message) << c.reached;
  }
}

}  // namespace
