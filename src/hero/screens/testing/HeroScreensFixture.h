#pragma once

#include "app/GameControl.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/FightValueUpMessageUI.h"
#include "foundation/ui/FloatingUpMessage_Fast.h"
#include "hero/model/AttributeConstants.h"
#include "hero/model/RoleData.h"
#include "hero/model/testing/HeroModelFixture.h"
#include "items/testing/ItemScreensFixture.h"
#include "startup/model/AccountData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace hero_screens_testing {

using hero_testing::Fill;

// The item screens' scene with a small hero world: hero 7 (owned, class 1
// of 3, level 1 of a five-level group capped at 4 by the account level;
// its level rows add attack and HP),
// hero 8 (its fate partner) and hero 9 (never owned); two role experience
// items (100 and 50 experience a unit) and hero 7's fragments.
class HeroScreensTest : public item_testing::ItemScreensTest {
 protected:
  void SetUp() override {
    ItemScreensTest::SetUp();
    hero_testing::ResetHeroTables();
    Fill<AttributeStaticData>("ID,ATTACK,DEFENSE,MAX_HP\nBASE,100,50,1000\nLV,10,2,100\nC1,1,,\nC2,10,,\nC3,20,5,\n");
    Fill<CharacterStaticData>(
        "ID,TYPE,Element,ATTRIBUTE_ID,InitialClass,StarLimit,FragmentID,FragmentCount,VersionControl\n"
        "7,3,11,BASE,1,5,frag7,10,\n"
        "8,3,12,BASE,1,4,frag8,10,\n"
        "9,3,12,BASE,1,6,,,\n"
        "10,3,12,BASE,1,6,,,7\n");
    Fill<CharacterClassRefrenceStaticData>(
        "ID,Class,LevelGroup,NowStars,FragmentID,FragmentCount,CostMoney,PassiveInfoTitle,PassiveInfo,PassiveAttribute\n"
        "7,0,G,0,frag7,5,50,,,\n"
        "7,1,G,1,frag7,20,100,T1,P1,C1\n"
        "7,2,G,2,frag7,40,200,T2,P2,C2\n"
        "7,3,G,3,,,,T3,P3,C3\n"
        "8,1,G,1,frag8,,100,,,\n"
        "8,2,G,2,frag8,20,100,,,\n");
    Fill<CharacterLevelRefrenceStaticData>(
        "Group,Level,Exp,BasicAttributeID,LevelRate\n"
        "G,1,100,LV,1\nG,2,300,LV,2\nG,3,600,LV,3\nG,4,1000,LV,4\nG,5,1500,LV,5\n");
    Fill<LevelEventStaticData>("Level,RoleLvRestric\n1,4\n");
    Fill<ItemStaticData>(
        "ID,TYPE,Color,Exp_Lv1,STACK_LIMIT,BreakItem,BreakCount,BreakNeed\n"
        "exp100,3,2,100,999,,,\n"
        "exp50,3,1,50,999,,,\n"
        "frag7,18,3,,999,gold,2,10\n"
        "frag8,18,3,,999,,,\n"
        "gold,16,1,,999,,,\n");
    // Fight value: one point per attack point and one per 10 HP.
    AttributeConstants::Install([](std::string_view key) {
      if (key == "ValueATK") return 1.0f;
      if (key == "ValueHP") return 0.1f;
      return 0.0f;
    });
    Account().Info->Level = 1;
    Account().Info->Money = 1000;
  }

  void TearDown() override {
    ItemScreensTest::TearDown();
    hero_testing::ResetHeroTables();
  }

  // The account owns the hero at that class, level and experience.
  static RoleData& OwnHero(const std::string& id, int heroClass = 1, int level = 1, int exp = 0) {
    RoleData hero(*CharacterStaticData::GetStaticData(id));
    hero._id = "r" + id;
    hero.Class = heroClass;
    hero.Level = level;
    hero.Exp = exp;
    return Account().RoleMap.Set(id, std::move(hero));
  }

  // A template with the one component of that type, under the content root:
  // a stand-in for a screen another feature ships.
  void FakeScreen(const std::string& path, const std::string& type) {
    const auto file = root_ / "content" / (path + ".prefab");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << R"({"name":")" << type << R"(","layer":5,"components":[{"type":"RectTransform"},{"type":")"
                        << type << R"("}]})";
  }

  // Every fight value popup made so far, shown or waiting.
  static std::vector<FightValueUpMessageUI*> Popups() {
    std::vector<FightValueUpMessageUI*> all;
    for (CanvasControl* canvas : {CanvasControl::Instance(), CanvasControl::TopCanva()})
      if (canvas)
        for (FightValueUpMessageUI* popup : canvas->gameObject()->GetComponentsInChildren<FightValueUpMessageUI>(true))
          all.push_back(popup);
    return all;
  }

  // The fast toasts queued and not yet gone.
  static std::vector<std::string> FastToasts() { return FloatingUpMessage_Fast::StackMessageList; }
};

}  // namespace hero_screens_testing
