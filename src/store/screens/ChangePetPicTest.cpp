/*
 * Tests the summon reveal's pet card, built from its shipped template against small tables that
 * the fixture writes for each test. Every test hands the card an item through SetItemData and then
 * checks its texts, bar, picture, flash and voice. Name and bar are checked straight after the
 * call, while the picture, voice and flash need frames to pass, so those checks go through Until
 * or Frames. The number on the bar comes from the stack put in with Own, not from the item handed
 * over.
 */
#include "store/screens/ChangePetPic.h"

#include "engine/audio/AudioComponents.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/ShippedContent.h"
#include "foundation/audio/SoundControl.h"
#include "hero/model/CharacterStaticData.h"
#include "items/model/ItemReferenceStaticData.h"
#include "items/testing/ItemScreensFixture.h"
#include "pets/model/PetBehaviorStaticData.h"
#include "pets/model/PetShowStaticData.h"
#include "store/screens/StoreScreens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using item_testing::Fill;
using ::testing::HasSubstr;

// The shipped card on a ready sound control, with pet "pet" (pet P1, which
// has a level-up voice line), pet "mute" (pet P2, at its last level and with
// no level-up line), hero card "hero" (hero 7) and ore, whose pictures lie on
// disk; the fragments needed come from the per-level rows.
class ChangePetPicTest : public item_testing::ItemScreensTest {
 protected:
  // Component types are registered before the card is made, and the audio files and tables are
  // written before this function asks for the sound control.
  void SetUp() override {
    ItemScreensTest::SetUp();
    StoreScreens::RegisterTypes();
    engine::audio::RegisterComponents();
    SoundControl::RegisterTypes();
    WriteContent("Sound/AudioSource.prefab",
                 R"({ "name": "AudioSource", "components": [ { "type": "AudioSource", "fields": { "playOnAwake": false } } ] })");
    WriteContent("Sound/Voice_P1.clip", R"({ "length": 1.5 })");
    // The Value column ties an item to its row elsewhere: pet to P1, mute to P2, hero to character
    // 7. Ore has none, which makes it the "other item" of these tests.
    Fill<ItemStaticData>("ID,TYPE,NAME,Value\npet,4,PetItem,P1\nmute,4,MuteItem,P2\nhero,17,HeroCard,7\nore,16,Ore,\n");
    // The bar's second number comes from here: 60 for pet and ore. The 0 for mute is what makes
    // its bar read MAX.
    Fill<ItemReferenceStaticData>("ItemID,Level,MaterialCost\npet,1,60\nmute,1,0\nore,1,60\nhero,1,20\n");
    ASSERT_TRUE(PetShowStaticData::InitStaticData("ID,Names,TwoDImageNames\nP1,PET_P1,Big_P1\nP2,PET_P2,Big_P2\n", true));
    // The blanks around Voice_P1 are deliberate, as a test checks that they are trimmed. P2 has a
    // row for event 28 only, so a card that spoke the wrong event would be heard in the silent-pet
    // test.
    ASSERT_TRUE(PetBehaviorStaticData::InitStaticData(
        "TribeID,EventID,VoiceFile\nP1,1, Voice_P1 \nP1,28,Voice_Touch\nP2,28,Voice_Touch\n", true));
    ASSERT_TRUE(CharacterStaticData::InitStaticData("ID,Title,NAME,MODEL_NAME\n7,T7,N7,P_Hero7\n", true));
    Texts({{"PET_P1", "Mochi"}, {"PET_P2", "Quiet"}, {"T7", "Brave"}, {"N7", "Aren"}, {"UI_MAX", "MAX"}});
    for (const char* path : {"Icon/PetBig/Big_P1", "Icon/PetBig/Big_P2", "UI/MonsterImage/P_Hero7"}) Picture(path);
    sound = SoundControl::Instance();
    // A fatal failure here or below makes GoogleTest skip the test body, so no test runs with an
    // unready sound control or a null card.
    ASSERT_TRUE(Until([&] { return sound->Ready; }, 2));
    card = Make<ChangePetPic>("UI/Store/Show/FX_Fairy_Show");
    ASSERT_NE(card, nullptr);
  }
  // The tables and the sound control are static and would otherwise carry over into the next test
  // of the same process.
  void TearDown() override {
    PetShowStaticData::s_StaticDataMap.clear();
    PetBehaviorStaticData::ClearStaticData();
    CharacterStaticData::ClearStaticData();
    SoundControl::ResetForTests();
    ItemScreensTest::TearDown();
  }

  // An item as the box hands it over: not the owned stack.
  static ItemData Given(const std::string& id) {
    // The count stays 1 whatever the account owns, so a bar reading 60/60 proves that the owned
    // stack was counted.
    ItemData item(ItemStaticData::GetStaticData(id));
    item._StaticID = id;
    item.Count = 1;
    return item;
  }
  bool Flashing() const { return card->BarFlash->GetBool("LevelBarFull"); }
  bool BarShown() const { return card->Bar->transform()->parent()->gameObject()->activeSelf(); }
  // A missing first dialog source counts as silent, but an empty DialogSounds list makes at()
  // throw.
  bool Voiced() const {
    engine::AudioSource* voice = sound->DialogSounds.at(0).get();
    return voice && voice->isPlaying();
  }

  SoundControl* sound = nullptr;
  ChangePetPic* card = nullptr;
};

TEST_F(ChangePetPicTest, APetCardShowsItsPictureNameAndVoiceAndFlashesOnceTheBarIsFull) {
  Own("p1", "pet", 60);
  card->SetItemData(Given("pet"));
  EXPECT_EQ(card->PetName->text, "Mochi");
  EXPECT_EQ(card->BarText->text, "60/60");
  EXPECT_FLOAT_EQ(card->Bar->fillAmount, 1);
  EXPECT_FALSE(Flashing()) << "the flash follows the bar from the next frame";
  Frames(1);
  EXPECT_TRUE(Flashing());
  ASSERT_TRUE(Until([&] { return card->PetPic->sprite != nullptr; }));
  EXPECT_EQ(card->PetPic->sprite, Sprite("Icon/PetBig/Big_P1"));
  ASSERT_TRUE(Until([&] { return Voiced(); }));
  EXPECT_THAT(sound->DialogSounds[0]->clip->name, HasSubstr("Voice_P1")) << "the table's blanks trimmed";

  struct Case {
    int count;
    const char* text;
    float fill;
    bool flash;
  };
  // The fill is owned over needed: 30/60 gives 0.5, and 80/60 gives about 1.33, so it is not
  // capped at 1. Coming from a full bar, the first case also shows that the flash switches off
  // again.
  for (const Case& c : {Case{30, "30/60", 0.5f, false}, Case{80, "80/60", 80.0f / 60.0f, true}}) {
    SCOPED_TRACE(c.text);
    Items().GetItemByUID("p1")->Count = c.count;
    card->SetItemData(Given("pet"));
    Frames(1);
    EXPECT_EQ(card->BarText->text, c.text);
    EXPECT_FLOAT_EQ(card->Bar->fillAmount, c.fill);
    EXPECT_EQ(Flashing(), c.flash);
    EXPECT_TRUE(BarShown());
  }
}

// With a cost of 0 the three owned fragments are not divided by it: the bar reads MAX, is filled
// to 1 and flashes like a full one. The ten frames give a wrongly chosen voice time to start
// before silence is checked.
TEST_F(ChangePetPicTest, ALastLevelPetReadsMaxAndAPetWithoutALevelUpLineStaysSilent) {
  Own("m1", "mute", 3);
  card->SetItemData(Given("mute"));
  EXPECT_EQ(card->PetName->text, "Quiet");
  EXPECT_EQ(card->BarText->text, "MAX");
  EXPECT_FLOAT_EQ(card->Bar->fillAmount, 1);
  ASSERT_TRUE(Until([&] { return card->PetPic->sprite != nullptr; }));
  EXPECT_EQ(card->PetPic->sprite, Sprite("Icon/PetBig/Big_P2"));
  Frames(10);
  EXPECT_TRUE(Flashing());
  EXPECT_FALSE(Voiced()) << "only level-up lines are spoken";
}

// The hero is not owned, so its table cost of 20 does not appear and the bar reads 0/0 with a fill
// of 0. The ore is owned, and 15 of 60 gives 0.25.
TEST_F(ChangePetPicTest, AHeroCardNamesTitleAndNameAndAnotherItemKeepsThePictureButDrawsTheBar) {
  card->SetItemData(Given("hero"));
  EXPECT_EQ(card->PetName->text, "Brave Aren");
  ASSERT_TRUE(Until([&] { return card->PetPic->sprite != nullptr; }));
  EXPECT_EQ(card->PetPic->sprite, Sprite("UI/MonsterImage/P_Hero7"));
  EXPECT_FALSE(BarShown()) << "a hero the account does not hold has no bar";
  EXPECT_EQ(card->BarText->text, "0/0");
  EXPECT_FLOAT_EQ(card->Bar->fillAmount, 0);
  Frames(1);
  EXPECT_FALSE(Flashing());

  Own("o1", "ore", 15);
  card->SetItemData(Given("ore"));
  Frames(10);
  EXPECT_EQ(card->PetName->text, "Brave Aren");
  EXPECT_EQ(card->PetPic->sprite, Sprite("UI/MonsterImage/P_Hero7"));
  EXPECT_EQ(card->BarText->text, "15/60");
  EXPECT_FLOAT_EQ(card->Bar->fillAmount, 0.25f);
}

// The reveal may hand the card its next item before the last one's picture
// has loaded; that picture belongs to no item the card shows any more.
TEST_F(ChangePetPicTest, APictureArrivingAfterTheCardMovedOnIsNotShown) {
  // No frame passes between the two calls, so the pet's picture is still loading when the ore
  // replaces it. The name was set at once and therefore stays.
  card->SetItemData(Given("pet"));
  card->SetItemData(Given("ore"));
  Frames(20);
  EXPECT_EQ(card->PetPic->sprite, nullptr);
  EXPECT_EQ(card->PetName->text, "Mochi") << "another item keeps the name";

  card->SetItemData(Given("mute"));
  card->SetItemData(Given("hero"));
  ASSERT_TRUE(Until([&] { return card->PetPic->sprite != nullptr; }));
  // The extra frames would let a late picture of the earlier pet overwrite the hero's, if it were
  // not dropped.
  Frames(20);
  EXPECT_EQ(card->PetPic->sprite, Sprite("UI/MonsterImage/P_Hero7"));
}

// The capture starts after SetUp has made its card, so a second one is made here to have its
// warnings counted.
TEST_F(ChangePetPicTest, TheShippedCardCarriesItsPartsAndItsFlashKnowsTheFullBar) {
  engine::testing::LogCapture log;
  ChangePetPic* shipped = Make<ChangePetPic>("UI/Store/Show/FX_Fairy_Show");
  ASSERT_NE(shipped, nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, ""), 0);
  ASSERT_TRUE(shipped->PetPic && shipped->PetName && shipped->Bar && shipped->BarText && shipped->BarFlash);
  EXPECT_TRUE(shipped->BarFlash->IsParameterExist("LevelBarFull"));
  EXPECT_NE(shipped->Bar->transform()->parent(), shipped->transform()) << "the bar has its own parent object";
  // The leading line break and the closing @ match only the whole key at the start of a line, not
  // a longer key that contains it.
  for (const char* language : {"ENG", "CHS"})
    EXPECT_NE(engine::testing::ShippedText(std::string("StaticData/Text/") + language + ".txt").find("\nUI_MAX@"),
              std::string::npos)
        << language;
}

}  // namespace
