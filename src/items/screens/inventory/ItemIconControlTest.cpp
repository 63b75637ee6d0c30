/*
 * Tests drive one icon made from the game's template over small in-memory tables and compare its
 * public parts with what each row should give. A test hands the icon an item or a reward entry,
 * lets frames or clock time pass so that late pictures and hold timers can act, and then reads
 * texts, sprites and visibility. Many tests give the same icon several items in turn, because an
 * icon is reused and must drop what its earlier item left behind. Clicks, holds and take-backs are
 * observed through handlers that count or log their calls.
 */
#include "items/screens/inventory/ItemIconControl.h"

#include "engine/runtime/WallClock.h"
#include "engine/testing/LogCapture.h"
#include "items/model/EquipClassStaticData.h"
#include "items/model/GemStaticData.h"
#include "items/model/RewardItem.h"
#include "items/model/RuneBasicStaticData.h"
#include "items/screens/inventory/IconHoleControl.h"
#include "items/testing/ItemUIFixture.h"
#include "pets/model/PetStaticData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using item_testing::Fill;
using Mode = ItemIconControl::Mode;
using ::testing::ElementsAre;
using ::testing::Pointwise;

// The game's icon template over a table of the kinds the icon tells apart.
class ItemIconControlTest : public item_testing::ItemUITest {
 protected:
  void SetUp() override {
    ItemUITest::SetUp();
    // Each row sets up a case. STACK_LIMIT 0 means no limit (ore), 99 a limited stack (gem) and 1
    // pieces that do not stack (card). Value links a row to another table: rune to R1, pet1 to P1,
    // ruby to g1, and book and spell to skill IDs. Rows with an empty ICON have no picture of
    // their own.
    Fill<ItemStaticData>(
        "ID,TYPE,NAME,ICON,Color,STACK_LIMIT,StarLimit,StarCount,Value,EQUIP_PART\n"
        "ore,16,Ore,Icon/Item/ore,1,0,,,,\n"
        "gem,16,Gem,Icon/Item/gem,1,99,,,,\n"
        "card,22,Card,Icon/Item/card,2,1,,,,\n"
        "coin,0,Coin,Icon/Item/coin,3,1,,,,\n"
        "rune,10,Rune,Icon/Item/rune,4,1,,,R1,\n"
        "white,16,W,,6,0,,,,\n"
        "egg,16,Egg,,0,0,3,2,,\n"
        "blade,2,Blade,,5,1,,,,6\n"
        "book,8,Book,,0,1,,,sk404,\n"
        "spell,8,Spell,,0,1,,,sk1,\n"
        "box,9,Chest,Icon/Item/box,2,0,,,d1,\n"
        "pet1,4,Pup,,3,1,,,P1,\n"
        "pfrag,15,PupShard,,1,0,,,,\n"
        "ruby,1,Ruby,,2,0,,,g1,\n");
    // The rune item reaches this row through its Value, so it asks for two pictures: its own and
    // rune_r1.
    Fill<RuneBasicStaticData>("ID,SetID,Icon\nR1,S1,rune_r1\n");
    // This row ties blade to hero 7, which is what turns on the exclusive mark in the marks test.
    Fill<EquipClassStaticData>("ID,NextItemID,ExclusiveRole\nblade,,7\n");
    Fill<GemStaticData>("GemID,Color\ng1,2\n");
    Fill<PetStaticData>("ID,FragmentID,FragmentRoutine,StarLimit\nP1,pfrag,30,5\n");
    // Just sk1 gets a row. The book's sk404 stays unknown on purpose, for the test of a missing
    // skill.
    Fill<SkillStaticData>("ID,TYPE\nsk1,11\n");
    for (const char* picture : {"ore", "gem", "card", "coin", "rune", "box", "rune_r1", "ev_pic"})
      Picture(std::string("Icon/Item/") + picture);
    icon = NewIcon();
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with a null
    // icon.
    ASSERT_NE(icon, nullptr);
  }

  // The seconds since `from` on the wall clock.
  static float Since(engine::SysMillis from) {
    return std::chrono::duration<float>(engine::WallClock::UtcNow() - from).count();
  }

  // Made anew for every test, since gtest builds a fresh fixture object each time.
  ItemIconControl* icon = nullptr;
};

// The text and its holder are checked apart, because they can differ: five cards write "5" but
// keep the holder hidden until the count is always shown. Coins have a stack limit of 1 too, yet
// five of them show their count as a currency. A single coin stays blank even with the flag set.
TEST_F(ItemIconControlTest, TheCountShowsForStacksAndForKindsThatCount) {
  struct Case {
    const char* what;
    const char* id;
    int count;
    bool always;
    std::string text;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"a stack of one", "ore", 1, false, "", false},
      {"an unlimited stack", "ore", 3, false, "3", true},
      {"a limited stack", "gem", 2, false, "2", true},
      {"pieces that do not stack", "card", 5, false, "5", false},
      {"pieces with the count always shown", "card", 5, true, "5", true},
      {"a currency", "coin", 5, false, "5", true},
      {"one of a currency", "coin", 1, true, "", false},
  };
  for (const Case& c : cases) {
    // The flag is set before the item, as SetItemData is what works out the count. The icon is
    // shared by all cases, so the flag has to be written in each round.
    icon->IsAlwaysShowCount = c.always;
    icon->SetItemData(Item(c.id, c.count));
    EXPECT_EQ(icon->Count->text, c.text) << c.what;
    EXPECT_EQ(Shown(icon->CountObject), c.shown) << c.what;
  }
}

// The number in the frame picture's name is one above the colour: colour 2 gives 03, and the ore
// of colour 1 gives 02 in a later test. The shine is off at colour 2 and on at colour 3. Colour 6
// has no frame path, so the frame left by the coin has to be hidden again.
TEST_F(ItemIconControlTest, ThePictureFrameAndShineFollowTheColour) {
  icon->SetItemData(Item("card"));  // colour 2
  ASSERT_TRUE(Until([&] { return Shown(icon->Icon); }, 1));
  EXPECT_EQ(icon->Icon->sprite, Sprite("Icon/Item/card"));
  EXPECT_TRUE(Shown(icon->ColorFrame));
  // The frame object is shown at once, but its sprite is read only after some frames, which leave
  // time for the picture to load.
  Frames(2);
  EXPECT_EQ(icon->ColorFrame->sprite, Sprite("Icon/Item/UI00_IconBox_01BG_03"));
  EXPECT_FALSE(Shown(icon->FlashAnimator->gameObject()));

  icon->SetItemData(Item("coin"));  // colour 3
  EXPECT_TRUE(Shown(icon->FlashAnimator->gameObject()));

  icon->SetItemData(Item("white"));  // colour 6, no picture
  Frames(3);
  EXPECT_FALSE(Shown(icon->Icon));
  EXPECT_FALSE(Shown(icon->ColorFrame));
  EXPECT_EQ(ItemIconControl::GetIconBackgroundPath(6), "");
}

// Gathers the paths for six colours, eight elements and five empty slots, 19 in all, and loads
// each one. A path renamed in the code without its picture, or the other way round, fails here
// with the path in the message.
TEST_F(ItemIconControlTest, EveryFixedPicturePathIsShipped) {
  std::vector<std::string> paths;
  for (int color = 0; color <= 5; ++color) paths.push_back(ItemIconControl::GetIconBackgroundPath(color));
  using E = AttributeStaticData::Element;
  for (E element : {E::Physical, E::Light, E::Dark, E::Fire, E::Water, E::Wind, E::Thunder, E::All})
    paths.push_back(ItemIconControl::GetIconElementSprites(element));
  using Slot = ItemIconControl::EmptyItemType;
  for (Slot slot : {Slot::Weapon, Slot::Clothes, Slot::Jewelry_1, Slot::Jewelry_2, Slot::Pet})
    paths.push_back(ItemIconControl::GetEmptyIconPath(slot));
  for (const std::string& path : paths) {
    // An empty path is a legal answer for some inputs, such as the element None, so it is ruled
    // out before the load is tried.
    ASSERT_FALSE(path.empty());
    EXPECT_NE(Sprite(path), nullptr) << path;
  }
  EXPECT_EQ(ItemIconControl::GetIconElementSprites(E::None), "");
}

// Picture loads finish some frames after they are asked for, so an answer may arrive when the icon
// already shows another item. The icon must ignore such an answer for the picture, the rune
// picture and the frame alike.
TEST_F(ItemIconControlTest, ARecycledIconDropsTheLatePicturesOfItsEarlierItem) {
  // Holding this pointer keeps the ore's picture loaded, which is why the icon can be expected to
  // show it without waiting a frame.
  const std::shared_ptr<engine::Sprite> ore = Sprite("Icon/Item/ore");
  // The rune's picture and rune picture are not loaded yet; the ore's is.
  icon->SetItemData(Item("rune"));
  // No frame passes between the two items, so the rune's loads are still pending when the ore
  // takes over.
  icon->SetItemData(Item("ore"));
  EXPECT_EQ(icon->Icon->sprite, ore);
  Frames(5);
  EXPECT_EQ(icon->Icon->sprite, ore) << "the rune's picture came late";
  EXPECT_FALSE(Shown(icon->RuneIcon));
  EXPECT_EQ(icon->RuneIcon->sprite, nullptr) << "the rune picture came late";
  EXPECT_EQ(icon->ColorFrame->sprite, Sprite("Icon/Item/UI00_IconBox_01BG_02")) << "the ore's frame, not the rune's";

  // Giving the rune again shows that dropping the late answer did not stop a later, valid load of
  // the same picture.
  icon->SetItemData(Item("rune"));
  ASSERT_TRUE(Until([&] { return Shown(icon->RuneIcon); }, 1));
  EXPECT_EQ(icon->RuneIcon->sprite, Sprite("Icon/Item/rune_r1"));
}

TEST_F(ItemIconControlTest, GemHolesShowOnlyWhileTheGemSystemIsOn) {
  // The list is indexed by gem colour, with entry 0 for an empty hole. The ruby leads to g1
  // through its Value, g1 has colour 2, and so the second hole shows hole2.
  MiscSetting::Instance().IconHoleSpriteList = {"Icon/Item/hole0", "Icon/Item/hole1", "Icon/Item/hole2"};
  for (const char* hole : {"hole0", "hole1", "hole2"}) Picture(std::string("Icon/Item/") + hole);
  ItemData blade = Item("blade");
  blade.EquipData = std::make_shared<EquipData>();
  blade.EquipData->GemItemIDList = {"", "ruby"};

  SetSwitches({});
  icon->SetItemData(blade);
  EXPECT_FALSE(icon->IconHoleControl) << "no strip while the switch is off";

  SetSwitches({std::stoi(std::string(VersionControlManager::GemSystem))});
  icon->SetItemData(blade);
  IconHoleControl* holes = icon->IconHoleControl.get();
  ASSERT_NE(holes, nullptr);
  EXPECT_EQ(holes->transform()->parent(), icon->HoleAnchor->transform());
  std::vector<bool> shown;
  for (const auto& hole : holes->GemIcons) shown.push_back(Shown(hole));
  // The strip has four holes and the blade lists two gem IDs, one of them empty. The length of the
  // list decides how many holes show, not the number of gems set.
  EXPECT_THAT(shown, ElementsAre(true, true, false, false));
  ASSERT_TRUE(Until([&] { return holes->GemIcons[1]->sprite != nullptr; }, 1));
  EXPECT_EQ(holes->GemIcons[0]->sprite, Sprite("Icon/Item/hole0")) << "an empty hole";
  EXPECT_EQ(holes->GemIcons[1]->sprite, Sprite("Icon/Item/hole2")) << "the ruby's colour";

  // Switching off hides the holes but does not destroy the strip, so the pointer taken earlier
  // stays valid and can still be read.
  SetSwitches({});
  icon->SetItemData(blade);
  EXPECT_EQ(icon->IconHoleControl.get(), holes) << "the strip is kept";
  for (const auto& hole : holes->GemIcons) EXPECT_FALSE(Shown(hole));
}

// The egg has a StarLimit of 3, so three of the six star places show. The blade then has no star
// limit and none of the egg's marks, which checks that every mark is switched off again and that
// the same strip is reused.
TEST_F(ItemIconControlTest, MarksAndStarsFollowTheItemAndTheStarStripIsMadeOnce) {
  ItemData egg = Item("egg");
  egg.IsNew = true;
  egg.IsLock = true;
  egg.EquipRoleID = "7";
  icon->SetItemData(egg);
  EXPECT_TRUE(Shown(icon->NewImage));
  EXPECT_TRUE(Shown(icon->LockObject));
  EXPECT_TRUE(Shown(icon->Equiping));
  EXPECT_FALSE(Shown(icon->Exclusive));
  IconStarControl* stars = icon->IconStarControl.get();
  ASSERT_NE(stars, nullptr);
  EXPECT_EQ(stars->transform()->parent(), icon->IconStarAnchor->transform());
  std::vector<bool> lit;
  for (const auto& star : stars->DisableStarList) lit.push_back(Shown(star));
  EXPECT_THAT(lit, ElementsAre(true, true, true, false, false, false));

  icon->SetItemData(Item("blade"));
  EXPECT_FALSE(Shown(icon->NewImage));
  EXPECT_FALSE(Shown(icon->LockObject));
  EXPECT_FALSE(Shown(icon->Equiping));
  EXPECT_TRUE(Shown(icon->Exclusive)) << "the class-up row names hero 7";
  EXPECT_EQ(icon->IconStarControl.get(), stars);
  for (const auto& star : stars->DisableStarList) EXPECT_FALSE(Shown(star));
}

TEST_F(ItemIconControlTest, ASkillItemWithoutItsSkillLogsItAndOneWithItLoadsItsElement) {
  engine::testing::LogCapture log;
  icon->SetItemData(Item("book"));
  EXPECT_TRUE(log.Contains("Book_book 被標記成技能卻找不到技能資料請檢察"));

  icon->SetItemData(Item("spell"));
  // The element picture is loaded, yet its image stays hidden, so the wait looks at the sprite and
  // not at visibility.
  ASSERT_TRUE(Until([&] { return icon->ElementImage->sprite != nullptr; }, 1));
  EXPECT_EQ(icon->ElementImage->sprite, Sprite("Icon/Item/ability/UI00_Icon_attr_10")) << "fire";
  EXPECT_FALSE(Shown(icon->ElementImage));
}

// The second tap comes 0.5 s after the first and counts as a double click instead of a second
// info. The third comes 0.8 s after the second, too late to pair with it, and opens the info
// again.
TEST_F(ItemIconControlTest, ATapOpensTheInfoAndASecondTapSoonAfterIsADoubleClick) {
  std::vector<std::string> events;
  ItemControl::Views().ShowItemInfo = [&](const ItemData& item) { events.push_back("info " + item.StaticID()); };
  icon->SetItemData(Item("ore"));
  icon->OnDoubleClick = [&](ItemIconControl*) { events.push_back("double"); };
  EXPECT_TRUE(icon->Button->enabled());

  icon->OnItemClick();
  StepFor(0.5f, 0.05f);
  icon->OnItemClick();
  StepFor(0.8f, 0.05f);
  icon->OnItemClick();
  EXPECT_THAT(events, ElementsAre("info ore", "double", "info ore"));

  // A null handler removes the click and disables the button. Code that wants an icon without a
  // click must therefore call this after SetItemData, not before.
  icon->SetOnClick(nullptr);
  EXPECT_FALSE(icon->Button->enabled());
  icon->SetItemData(Item("ore"));
  EXPECT_TRUE(icon->Button->enabled()) << "a new item brings the info click back";
}

// The first repeat comes 1 s after the press, the next two at gaps of 0.5 s, and from about 2 s on
// the gap is 0.1 s. The release adds a last click at 0.005 + 2.44 = 2.445 s. Pointwise also
// compares the lengths, so one click too many or too few fails.
TEST_F(ItemIconControlTest, HoldingInTriggerModeRepeatsFasterAndClicksOnceMoreOnRelease) {
  icon->SetItemData(Item("ore"));
  icon->SetMode(Mode::Mode_Trigger);
  ASSERT_EQ(icon->_NowMode, Mode::Mode_Trigger);
  EXPECT_TRUE(Shown(icon->CutBackButton));
  engine::SysMillis pressed;
  std::vector<float> clicks;
  // The handler holds the press time by reference, so it may be installed before that time is
  // known.
  icon->SetOnClick([&](ItemIconControl*) { clicks.push_back(Since(pressed)); });

  // The press falls between two frames.
  engine::PointerEventData press;
  Step(0.005f);
  pressed = engine::WallClock::UtcNow();
  icon->OnPointerDown(press);
  Step(0.005f);
  StepFor(2.44f);
  icon->OnPointerUp(press);

  const std::vector<float> expected = {1.005f, 1.505f, 2.005f, 2.105f, 2.205f, 2.305f, 2.405f, 2.445f};
  EXPECT_THAT(clicks, Pointwise(::testing::FloatNear(0.011f), expected));
}

// The two buttons act at different moments. The icon clicks on release, while the cut-back button
// takes back on the first frame after the press and then repeats when held.
TEST_F(ItemIconControlTest, ATapInTriggerModeClicksOnceOnReleaseAndTheCutBackTakesBackAtOnce) {
  icon->SetItemData(Item("ore"));
  icon->SetMode(Mode::Mode_Trigger);
  int clicks = 0, takenBack = 0;
  icon->SetOnClick([&](ItemIconControl*) { ++clicks; });
  icon->OnCutBackClick = [&](ItemIconControl*) { ++takenBack; };

  engine::PointerEventData tap;
  icon->OnPointerDown(tap);
  EXPECT_FALSE(icon->CutBackButton->gameObject()->GetComponent<engine::Image>()->raycastTarget)
      << "the cut-back button cannot be held with the icon";
  // The release after 0.2 s falls well before the first repeat at 1 s, so the one click counted
  // below comes from the release.
  StepFor(0.2f);
  icon->OnItemClick();  // the button's own click does nothing in this mode
  icon->OnPointerUp(tap);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(icon->CutBackButton->gameObject()->GetComponent<engine::Image>()->raycastTarget);

  engine::PointerEventData drag;
  drag.dragging = true;
  // The pointer is already marked as dragging, so the release must not add a click.
  icon->OnPointerDown(drag);
  icon->OnPointerUp(drag);
  EXPECT_EQ(clicks, 1) << "a drag is no tap";

  // The template's cut-back button gets its pointer entries from the mode.
  engine::EventTrigger* trigger = icon->CutBackButton->gameObject()->GetComponent<engine::EventTrigger>();
  ASSERT_NE(trigger, nullptr);
  trigger->OnPointerDown(tap);
  Step(0.01f);
  EXPECT_EQ(takenBack, 1);
  // The hold has now lasted 0.51 s, too short for a repeat. The next step brings it to 1.11 s,
  // past the 1 s wait, and gives the second take-back.
  StepFor(0.5f);
  EXPECT_EQ(takenBack, 1);
  StepFor(0.6f);
  EXPECT_EQ(takenBack, 2);
  trigger->OnPointerUp(tap);
  StepFor(1.5f);
  EXPECT_EQ(takenBack, 2);
  EXPECT_EQ(clicks, 1);
}

// Trigger mode needs the cut-back button, so SetMode leaves the icon in normal mode without one. A
// plain click then still works, and a hold of 1.5 s, long enough for a repeat in trigger mode,
// adds nothing.
TEST_F(ItemIconControlTest, WithoutACutBackButtonTheIconStaysInNormalMode) {
  icon->CutBackButton = nullptr;
  icon->SetItemData(Item("ore"));
  icon->SetMode(Mode::Mode_Trigger);
  EXPECT_EQ(icon->_NowMode, Mode::Mode_Normal);
  int clicks = 0;
  icon->SetOnClick([&](ItemIconControl*) { ++clicks; });
  icon->OnItemClick();
  engine::PointerEventData hold;
  icon->OnPointerDown(hold);
  StepFor(1.5f);
  icon->OnPointerUp(hold);
  EXPECT_EQ(clicks, 1);
}

// One icon takes four entries in turn: a box, a single ore, a gem with its own picture and an
// entry with an unknown ID. The name is written even though its holder stays hidden, so both are
// checked.
TEST_F(ItemIconControlTest, ARewardEntryShowsItsRowItsOwnPictureAndItsCount) {
  RewardItem box;
  box.ID = "box";
  box.Count = 3;
  icon->SetRewardItemIcon(box);
  EXPECT_EQ(icon->ItemData()->StaticID(), "box");
  EXPECT_EQ(icon->Name->text, "Chest");
  EXPECT_FALSE(Shown(icon->NameObject));
  EXPECT_EQ(icon->Count->text, "");
  EXPECT_TRUE(Shown(icon->CountObject)) << "a box shows an empty count holder";

  RewardItem one;
  one.ID = "ore";
  one.Count = 1;
  icon->SetRewardItemIcon(one);
  EXPECT_FALSE(Shown(icon->CountObject));

  // The entry's picture is at hand; the gem's own picture comes later and
  // must not replace it.
  const std::shared_ptr<engine::Sprite> own = Sprite("Icon/Item/ev_pic");
  RewardItem event;
  event.ID = "gem";
  event.Count = 2;
  event.Icon = "ev_pic";
  icon->SetRewardItemIcon(event);
  EXPECT_EQ(icon->Icon->sprite, own);
  EXPECT_TRUE(Shown(icon->Icon));
  Frames(5);
  EXPECT_EQ(icon->Icon->sprite, own);
  EXPECT_EQ(icon->Count->text, "2");

  RewardItem unknown;
  unknown.ID = "nothing";
  icon->SetRewardItemIcon(unknown);
  EXPECT_EQ(icon->ItemData()->StaticID(), "gem") << "an entry without a row changes nothing";
}

// The entry's picture name is joined to Icon/Item/. Two steps up from there reach the content
// folder and the third reaches root_, where the copy lies. The copy is a real picture, so a
// missing file cannot be what keeps it off the icon.
TEST_F(ItemIconControlTest, AServerNamedPictureOutsideTheContentIsNeverLoaded) {
  // A picture beside the content folder, reachable only by climbing out.
  std::filesystem::copy_file(root_ / "content" / "Icon/Item/ore.png", root_ / "secret.png");
  RewardItem entry;
  entry.ID = "ore";
  entry.Count = 2;
  entry.Icon = "../../../secret";
  engine::testing::LogCapture log;
  icon->SetRewardItemIcon(entry);
  Frames(5);
  EXPECT_EQ(icon->Icon->sprite, Sprite("Icon/Item/ore")) << "the item's own picture stays";
  EXPECT_TRUE(log.Contains("Load Sprite Filed. Icon/Item/../../../secret"));
}

// The pet's Value names P1, whose row gives the fragment pfrag and the amount 30. The icon then
// holds a new item of 30 pfrag, and since that row has no stack limit the count shows.
TEST_F(ItemIconControlTest, AHeroOrPetTurnsIntoItsFragments) {
  icon->SetItemData(Item("pet1"));
  icon->ShowChangeFragment();
  ASSERT_NE(icon->ItemData(), nullptr);
  EXPECT_EQ(icon->ItemData()->StaticID(), "pfrag");
  EXPECT_EQ(icon->ItemData()->Count, 30);
  EXPECT_TRUE(Shown(icon->FragmentIcon));
  EXPECT_EQ(icon->Count->text, "30");

  icon->SetItemData(Item("ore", 4));
  icon->ShowChangeFragment();
  EXPECT_EQ(icon->ItemData()->StaticID(), "ore") << "other kinds stay";
}

}  // namespace
