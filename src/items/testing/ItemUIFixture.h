#pragma once

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "app/testing/AppTestFixture.h"
#include "battle/model/SkillStaticData.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/WallClock.h"
#include "foundation/core/BaseBitData.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/testing/UIFixture.h"
#include "hero/model/SkillTableSource.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"
#include "items/model/testing/ItemTablesFixture.h"
#include "items/screens/inventory/ItemControl.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace item_testing {

// The game's UI templates and shipped pictures on a scene with both
// canvases, an application object signed in to an empty account, and empty
// item tables. The wall clock is set by hand and moves with Step.
class ItemUITest : public ui_testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    ResetItemTables();
    SkillStaticData::ClearStaticData();
    SkillTableSource::Install(
        [](std::string_view id) -> const SkillStaticData* { return SkillStaticData::GetStaticData(id); });
    ItemControl::ResetForTests();
    MiscSetting::ResetForTests();
    std::filesystem::copy(std::filesystem::path(GAME_SOURCE_DIR) / "content" / "Icon", root_ / "content" / "Icon",
                          std::filesystem::copy_options::recursive);
    engine::WallClock::Set(engine::SysMillis(std::chrono::milliseconds(1'700'000'000'000)));
    AccountManager::DefaultHttpClient = std::make_shared<app_testing::RecordingHttpClient>();
    MainCanvas();
    TopCanvas();
    GameControl* game = GameControl::Instance();
    game->AccountManager->AccountData = std::make_shared<AccountData>();
  }
  void TearDown() override {
    UITest::TearDown();
    AccountManager::DefaultHttpClient.reset();
    ItemControl::ResetForTests();
    MiscSetting::ResetForTests();
    SkillTableSource::Install(nullptr);
    SkillStaticData::ClearStaticData();
    ResetItemTables();
  }

  static AccountData& Account() { return *GameControl::Instance()->AccountData(); }
  static ItemManager& Items() { return *GameControl::Instance()->ItemManager(); }

  // An item of the row that is not the account's: a reward, a drop.
  static ItemData Item(const std::string& id, int count = 1) {
    ItemData item(ItemStaticData::GetStaticData(id));
    item._StaticID = id;
    item.Count = count;
    return item;
  }

  // Owned items join the account and its indexes.
  static ItemData& Own(const std::string& uid, const std::string& id, int count = 1) {
    ItemData& item = Account().Items.emplace_back();
    item._id = uid;
    item._StaticID = id;
    item.Count = count;
    Items().InitItemsMap();
    return item;
  }

  static void SetSwitches(std::initializer_list<int> bits) {
    BaseBitData data;
    for (int bit : bits) data.SetIndex(bit);
    Account().VersionControlInfo = data.GetBitString();
  }

  // A picture file under the content root, from one of the shipped ones.
  void Picture(const std::string& path) {
    const auto file = root_ / "content" / (path + ".png");
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::copy_file(root_ / "content" / "Icon/Item/UI00_IconBox_01BG_01.png", file,
                               std::filesystem::copy_options::overwrite_existing);
  }
  // The sprite of a path as the loader caches it (loaded first when needed).
  std::shared_ptr<engine::Sprite> Sprite(const std::string& path) {
    std::shared_ptr<engine::Sprite> sprite;
    bool done = false;
    FileSystem::Instance().LoadSpriteAsync(path, [&](std::shared_ptr<engine::Sprite> s) {
      sprite = std::move(s);
      done = true;
    });
    EXPECT_TRUE(Until([&] { return done; }, 1)) << path;
    return sprite;
  }

  // A copy of a game template under the main canvas, active.
  template <class T>
  T* Make(const std::string& path) {
    engine::GameObject* asset = engine::Resources::LoadTemplate(path);
    EXPECT_NE(asset, nullptr) << path;
    if (!asset) return nullptr;
    engine::GameObject* go = FileSystem::InstantiateObject(asset);
    engine::Destroy(asset);
    go->transform()->SetParent(CanvasControl::Instance()->transform(), false);
    go->SetActive(true);
    return go->GetComponent<T>();
  }
  ItemIconControl* NewIcon() { return Make<ItemIconControl>("UI/Item/ItemIconControl"); }

  // One frame of `seconds`, the wall clock moving with it.
  void Step(float seconds) {
    engine::WallClock::Advance(std::chrono::milliseconds(static_cast<int>(seconds * 1000.0f + 0.5f)));
    rt().Step(seconds);
  }
  void StepFor(float seconds, float frame = 0.01f) {
    for (float t = 0; t + frame / 2 < seconds; t += frame) Step(frame);
  }

  static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }
  static bool Shown(const engine::GameObject* go) { return go && go->activeSelf(); }
  template <class T>
  static bool Shown(const engine::Ref<T>& ref) {
    return Shown(ref.get());
  }
};

}  // namespace item_testing
