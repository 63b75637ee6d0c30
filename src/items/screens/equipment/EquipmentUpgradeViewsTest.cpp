/*
 * Tests two equipment upgrade screens: the list of materials picked for a class-up, and the
 * animated show that plays a result. The first fixture fills small item and class tables, opens
 * the view and compares what its cells draw after each pick or removal. The second steps the clock
 * in fixed frames and records when effects and icon shakes appear, so its tests can check the
 * spacing of the steps, the callback and the closing. Both fill their tables before making the
 * view and run one frame before a test uses it.
 */
#include "items/screens/equipment/EquipAddClassMaterialUI.h"
#include "items/screens/equipment/EquipAddLevelShowUI.h"

#include "engine/core/GameObject.h"
#include "foundation/ui/ShakeObject.h"
#include "items/model/EquipClassStaticData.h"
#include "items/model/EquipData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "items/testing/ItemScreensFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using item_testing::Fill;

// The sword's next class takes two units of the equipment piece "emat" and
// five of the stackable "stone"; "ghost" has no item row.
class EquipAddClassMaterialTest : public item_testing::ItemScreensTest {
 protected:
  void SetUp() override {
    ItemScreensTest::SetUp();
    Fill<ItemStaticData>(
        "ID,TYPE,NAME,STACK_LIMIT,Value,Color\n"
        "sword,2,Sword,1,E1,2\nsword2,2,Sword+,1,E1,3\nemat,2,Blade,1,E1,2\nstone,16,Stone,,,1\n");
    // "ghost" stands between the two real materials, so a view that stopped at an unknown item
    // would lose the stone cell too.
    Fill<EquipClassStaticData>(
        "ID,NextItemID,ClassGroup,material_1,cost_1,material_2,cost_2,material_3,cost_3\n"
        "sword,sword2,CG,emat,2,ghost,1,stone,5\n");
    // Three of the five needed, so the stack stays short until a test raises its count.
    Own("s", "stone", 3);
    view = Make<EquipAddClassMaterialUI>("UI/TeamSet/EquipAddClassMaterialUI");
    ASSERT_NE(view, nullptr);
    Frames(1);
    sword._id = "u0";
    sword._StaticID = "sword";
    sword.EquipData = std::make_shared<EquipData>();
    sword.EquipData->ItemID = "sword";
    sword.EquipData->EquipID = "E1";
  }

  // Pieces share the static ID "emat", which fits them to a slot, and differ by uid. None is added
  // to the account; the tests hand them straight to the view.
  static ItemData Blade(const std::string& uid) {
    ItemData item;
    item._id = uid;
    item._StaticID = "emat";
    item.EquipData = std::make_shared<EquipData>();
    return item;
  }

  // What one cell shows. The defaulted comparison lets a whole list be checked at once; alpha
  // compares exactly because 0.5 and 1 have exact float values.
  struct Drawn {
    std::string count;
    bool red;
    float alpha;
    bool operator==(const Drawn&) const = default;
  };
  // Copies the values out of the cells shown at this moment, so it has to be called again after
  // each change to the view.
  std::vector<Drawn> Cells() const {
    std::vector<Drawn> cells;
    for (engine::Transform* t : view->MaterialList->ShownCells()) {
      const EquipAddClassMaterialItem* cell = t->GetComponent<EquipAddClassMaterialItem>();
      // A count is taken as red when its colour has no green at all.
      cells.push_back({cell->Count->text, cell->Count->color.g == 0.0f, cell->Icon->color.a});
    }
    return cells;
  }

  ItemData sword;
  EquipAddClassMaterialUI* view = nullptr;
};

TEST_F(EquipAddClassMaterialTest, EquipmentMaterialsTakeOneSlotPerUnitAndFillAsPiecesArePicked) {
  view->SetData(sword);
  EXPECT_EQ(Cells(), (std::vector<Drawn>{{"0/1", true, 0.5f}, {"0/1", true, 0.5f}, {"3/5", true, 0.5f}}))
      << "the material without an item row gets no slot";

  EquipAddClassMaterialUI::Slot slot;
  ItemData stone;
  stone._id = "s";
  stone._StaticID = "stone";
  EXPECT_FALSE(view->IsCanAddMaterial(stone, slot)) << "a stackable material is never picked";
  view->OnSelectMaterialItem(Blade("e1"));
  view->OnSelectMaterialItem(Blade("e2"));
  EXPECT_EQ(Cells(), (std::vector<Drawn>{{"1/1", false, 1.0f}, {"1/1", false, 1.0f}, {"3/5", true, 0.5f}}));
  EXPECT_FALSE(view->IsCanAddMaterial(Blade("e3"), slot)) << "both slots are filled";
  // The pointer is set even after a refusal, so the answer is in the return value, not in whether
  // a slot came back.
  ASSERT_NE(slot, nullptr);
  EXPECT_TRUE(slot->MeterialItemID.empty()) << "a new empty slot comes back";
  EXPECT_FALSE(view->IsMaterialEnough()) << "stone is short";

  // This piece is an "emat" too, so a removal that matched by static ID instead of uid would
  // wrongly empty a slot.
  view->OnRemoveMaterialItem(Blade("nobody"));
  EXPECT_EQ(Cells().at(0), (Drawn{"1/1", false, 1.0f})) << "a piece in no slot changes nothing";
  view->OnRemoveMaterialItem(Blade("e1"));
  EXPECT_EQ(Cells().at(0), (Drawn{"0/1", true, 0.5f}));
  EXPECT_TRUE(view->IsCanAddMaterial(Blade("e3"), slot));
}

TEST_F(EquipAddClassMaterialTest, MaterialsAreEnoughOnlyWhenEverySlotIsFilledAndEveryStackCovers) {
  // Exactly the cost, 5 of 5: the stack must cover the need, not exceed it.
  Items().GetItemByID("stone")->Count = 5;
  view->SetData(sword);
  view->OnSelectMaterialItem(Blade("e1"));
  EXPECT_FALSE(view->IsMaterialEnough()) << "one equipment slot still empty";
  view->OnSelectMaterialItem(Blade("e2"));
  EXPECT_TRUE(view->IsMaterialEnough());

  // The map is built again after the account's list is emptied, so stone is gone from the lookup
  // as well. Both blades are then picked again, which leaves the missing stack as the one reason
  // for the refusal.
  Account().Items.clear();
  Items().InitItemsMap();
  view->SetData(sword);
  view->OnSelectMaterialItem(Blade("e1"));
  view->OnSelectMaterialItem(Blade("e2"));
  EXPECT_FALSE(view->IsMaterialEnough()) << "no stone owned at all";
}

// The result show on a clock stepped by 10 ms, with the shipped effects.
class EquipAddLevelShowTest : public item_testing::ItemScreensTest {
 protected:
  // The time tolerances below are multiples of this: 0.025 s is two and a half frames.
  static constexpr float kFrame = 0.01f;

  void SetUp() override {
    ItemScreensTest::SetUp();
    // As the game's start-up registers them.
    EffectControl::RegisterComponents();
    std::filesystem::copy(std::filesystem::path(GAME_SOURCE_DIR) / "content" / "Effect", root_ / "content" / "Effect",
                          std::filesystem::copy_options::recursive);
    MiscSetting& settings = MiscSetting::Instance();
    // Each path ends in the setting's own name, so the effects that Run records can be looked up
    // under that name.
    for (auto [field, name] : {std::pair{&settings.FX_UI_ItemUP, "FX_UI_ItemUP"},
                               std::pair{&settings.FX_UI_ItemUP_2, "FX_UI_ItemUP_2"},
                               std::pair{&settings.FX_UI_ItemUP_3, "FX_UI_ItemUP_3"},
                               std::pair{&settings.FX_UI_ItemUP_4, "FX_UI_ItemUP_4"},
                               std::pair{&settings.FX_UI_ClassUP, "FX_UI_ClassUP"}}) {
      *field = std::string("Effect/") + name;
      // Loaded once up front, so each later effect is made in its own frame.
      bool loaded = false;
      // The callback writes to a local by reference, so the wait has to follow within the same
      // pass of the loop. A prefab without an EffectControl leaves the flag false and fails the
      // setup.
      FileSystem::Instance().LoadGameObjectAsync(*field, [&](engine::GameObject* prefab) {
        loaded = prefab && prefab->GetComponent<EffectControl>();
      });
      ASSERT_TRUE(Until([&] { return loaded; }, 1)) << name;
    }
    Fill<ItemStaticData>("ID,TYPE,NAME,STACK_LIMIT\nsword,2,Sword,1\n");
    piece._id = "u1";
    piece._StaticID = "sword";
    show = Make<EquipAddLevelShowUI>(std::string(EquipAddLevelShowUI::Name));
    ASSERT_NE(show, nullptr);
    Frames(1);
  }

  // When each effect of a kind first appeared, and each shake of the icon
  // started (its x offset tells the hit from the final shake), from now on.
  struct Timeline {
    // Instance IDs already met. An effect that lives for many frames is therefore listed once, at
    // the frame it was first found.
    std::set<std::uint64_t> seen;
    bool started = false;
    std::map<std::string, std::vector<float>> effects;
    // Start time first, then the x offset: 10.01 for a hit, 10.02 for the final shake.
    std::vector<std::pair<float, float>> shakes;
    int called = 0;
  };
  // Plays the show for the given time and adds what appears to the timeline. Calling it again with
  // the same timeline continues the recording: 1.47 s and then 0.08 s end at about 1.55 s.
  void Run(Timeline& timeline, float seconds) {
    std::set<std::uint64_t>& seen = timeline.seen;
    if (!timeline.started) {
      // The cached templates are no part of the show.
      for (EffectControl* effect : engine::GameObject::FindObjectsOfType<EffectControl>(true))
        seen.insert(effect->GetInstanceID());
      timeline.started = true;
    }
    float lastLeft = 0;
    for (float t = 0; t < seconds; t += kFrame) {
      Step(kFrame);
      for (EffectControl* effect : engine::GameObject::FindObjectsOfType<EffectControl>()) {
        if (!seen.insert(effect->GetInstanceID()).second) continue;
        std::string name = effect->gameObject()->name();
        // Instances carry the suffix "(Clone)"; cutting it leaves the prefab's name as the key.
        if (const size_t clone = name.find("(Clone)"); clone != std::string::npos) name.resize(clone);
        // Step has already moved the clock, while now is advanced at the end of the pass, hence
        // the added frame.
        timeline.effects[name].push_back(now + kFrame);
      }
      if (const ShakeObject* shaker = show->ItemIcon->GetComponent<ShakeObject>()) {
        // The value falls while a shake runs, so a rise marks a new start: 0 to 0.3 counts, 0.30
        // to 0.29 does not. The half-frame margin keeps rounding from counting as a rise.
        if (shaker->_UpdateShakeTime > lastLeft + kFrame / 2)
          timeline.shakes.emplace_back(now + kFrame, shaker->_ShakeVector.x);
        lastLeft = shaker->_UpdateShakeTime;
      }
      now += kFrame;
    }
  }
  // The sizes are asserted first because the loop indexes both lists. A failed assertion leaves
  // only this helper, and the calling test goes on.
  static void ExpectTimes(const std::vector<float>& got, const std::vector<float>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.025f) << what << " #" << i;
  }

  ItemData piece;
  EquipAddLevelShowUI* show = nullptr;
  float now = 0;
};

// Nominal times for three materials: flashes at 0.5, 0.7 and 0.9 s, hits 0.2 s after each at 0.7,
// 0.9 and 1.1 s, the final shake at 1.3 s and the last effect at 1.7 s. The 2.6 s run leaves room
// for the callback and the closing.
TEST_F(EquipAddLevelShowTest, MaterialsFlashApartAndTheIconAnswersEachAfterItsFlyTime) {
  std::vector<engine::GameObject*> materials;
  for (int i = 0; i < 3; ++i) materials.push_back(engine::GameObject::Create("Material" + std::to_string(i)));
  Timeline timeline;
  show->SetData_AddExp(piece, materials, [&] { ++timeline.called; });
  Run(timeline, 2.6f);
  // Each wait of a task ends on a frame boundary, so times are compared one
  // step to the next, within a frame or two.
  const std::vector<float>& flashes = timeline.effects["FX_UI_ItemUP"];
  const std::vector<float>& hits = timeline.effects["FX_UI_ItemUP_3"];
  ASSERT_EQ(flashes.size(), 3u);
  ASSERT_EQ(hits.size(), 3u);
  // Compared without tolerance: effects found in the same frame get the identical time.
  EXPECT_EQ(timeline.effects["FX_UI_ItemUP_2"], flashes) << "a flying effect with each flash";
  EXPECT_NEAR(flashes[0], 0.5f, 0.025f);
  for (size_t i = 0; i < 3; ++i) {
    if (i > 0) {
      EXPECT_NEAR(flashes[i] - flashes[i - 1], 0.2f, 0.025f) << "flash " << i;
    }
    EXPECT_NEAR(hits[i] - flashes[i], 0.2f, 0.025f) << "hit " << i;
  }
  ASSERT_EQ(timeline.shakes.size(), 4u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(timeline.shakes[i].second, 10.01f);
    EXPECT_NEAR(timeline.shakes[i].first, hits[i], 0.015f) << "the hit shake comes with its effect";
  }
  EXPECT_FLOAT_EQ(timeline.shakes[3].second, 10.02f);
  EXPECT_NEAR(timeline.shakes[3].first - (flashes[2] + 0.2f), 0.2f, 0.025f) << "0.2 s after the last interval";
  ASSERT_EQ(timeline.effects["FX_UI_ItemUP_4"].size(), 1u);
  EXPECT_NEAR(timeline.effects["FX_UI_ItemUP_4"][0] - timeline.shakes[3].first, 0.4f, 0.035f);
  EXPECT_EQ(timeline.called, 1);
  EXPECT_FALSE(Shown(show)) << "the show closes itself";
}

TEST_F(EquipAddLevelShowTest, WithoutMaterialsTheShowCallsBackAfterItsWaitsAndAFrame) {
  Timeline timeline;
  show->SetData_AddExp(piece, {}, [&] { ++timeline.called; });
  // The two runs bracket the callback: not yet at 1.47 s, done by 1.55 s.
  Run(timeline, 1.47f);
  EXPECT_EQ(timeline.called, 0);
  Run(timeline, 0.08f);
  EXPECT_EQ(timeline.called, 1);
  // Looking up a name that was never recorded creates an empty list, so this also holds when no
  // such effect appeared.
  EXPECT_TRUE(timeline.effects["FX_UI_ItemUP"].empty());
}

TEST_F(EquipAddLevelShowTest, SkippingCallsBackOnceAndStopsTheShow) {
  Timeline timeline;
  show->SetData_AddExp(piece, {engine::GameObject::Create("Material")}, [&] { ++timeline.called; });
  // Stops between the first flash at 0.5 s and its hit at 0.7 s, so the icon's reaction is still
  // pending when the show is skipped.
  Run(timeline, 0.6f);
  show->OnSkip();
  EXPECT_EQ(timeline.called, 1);
  EXPECT_FALSE(Shown(show));
  // Longer than the rest of the show would take, so a second callback or a late hit would be
  // recorded.
  Run(timeline, 2.5f);
  EXPECT_EQ(timeline.called, 1) << "the show never reaches its own end";
  EXPECT_TRUE(timeline.effects["FX_UI_ItemUP_3"].empty()) << "the icon's reaction stopped with it";
}

TEST_F(EquipAddLevelShowTest, AClassUpPlaysOnTheIconAndHidingRemovesItsEffect) {
  Timeline timeline;
  show->SetData_AddClass(piece, [&] { ++timeline.called; });
  Run(timeline, 1.0f);
  ExpectTimes(timeline.effects["FX_UI_ClassUP"], {0.5f}, "class-up effect");
  ASSERT_TRUE(show->theDelEffect);
  EXPECT_EQ(show->theDelEffect->transform()->parent(), show->ItemIcon->transform());
  EXPECT_EQ(timeline.called, 0);
  // Brings the total to 2.4 s, just past the end at 0.5 + 1.8 = 2.3 s.
  Run(timeline, 1.4f);
  EXPECT_EQ(timeline.called, 1) << "0.5 s and 1.8 s";
  EXPECT_FALSE(Shown(show));
  // One more frame after the hide, so that the removal of the effect has taken place when it is
  // checked.
  Frames(1);
  EXPECT_FALSE(show->theDelEffect) << "no class-up effect is left on the icon";
}

}  // namespace
