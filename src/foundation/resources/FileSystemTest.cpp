/*
 * Runs the asset loader frame by frame and checks what reaches the callbacks, what stays in the
 * caches and lists, and what is logged. A typical test writes content or bundle files through the
 * fixture, starts loads with callbacks from a Got recorder, and steps frames with RunUntil until
 * the recorder has been called. Checks placed before a frame step are deliberate: they tell an
 * answer given inside the call from one given later. The loader's caches and lists are shared by
 * the requests of a test, while the LoadingLog switches and the log view are static and are reset
 * by the fixture's SetUp.
 */
#include "foundation/resources/FileSystem.h"

#include "foundation/resources/testing/BundleFixture.h"

#include <gtest/gtest.h>

namespace {

using resources_testing::BundleTest;

// The default of 1 differs from the 3 in the test's JSON, so reading 3 shows that the file was
// applied and not just a fresh object returned.
struct Tuning {
  int Speed = 1;
};
// Makes Speed visible to generic code by name, which is how a JSON key can be matched to it; a
// member left out of this list would not be visible that way.
BOOST_DESCRIBE_STRUCT(Tuning, (), (Speed))

std::string Png(int width, int height) {
  // Encodes a real picture, so that its size can be checked after loading. The string is only a
  // byte container: it is built from the iterator range because PNG data holds zero bytes.
  auto bytes = engine::Texture2D(width, height).EncodeToPNG();
  return std::string(bytes.begin(), bytes.end());
}

class FileSystemTest : public BundleTest {
 protected:
  FileSystem& Files() { return FileSystem::Instance(); }

  // A recorder for one load's callback.
  template <class T>
  struct Got {
    // A count and not a flag, so that a second answer to the same request shows up.
    int calls = 0;
    // Has the kind's Stored type, while the callback receives its Handle type. For a game object
    // loaded from a bundle it turns false once the bundle is unloaded, although the recorder still
    // holds it.
    typename AssetKind<T>::Stored asset;
    auto Callback() {
      // The lambda points back to this recorder, so the recorder has to stay alive and in place
      // until the load has answered. A copy made after this call would not receive the result.
      return [this](typename AssetKind<T>::Handle h) {
        ++calls;
        asset = h;
      };
    }
  };
};

TEST_F(FileSystemTest, EveryKindLoadsFromTheResourceFolderOnceThenFromItsCache) {
  WriteContent("UI/Panel.prefab", Prefab("Panel"));
  WriteContent("Sound/Click.clip", R"({"length": 0.5})");
  WriteContent("UI/Icon.png", Png(4, 4));
  WriteContent("Data/Tuning.asset", R"({"Speed": 3})");
  // An empty object is enough here, since only a non-null result and its identity are checked for
  // this kind.
  WriteContent("Skill/Events.asset", "{}");

  Got<engine::GameObject> panel;
  Got<engine::AudioClip> clip;
  Got<engine::Texture2D> texture;
  Got<engine::Sprite> sprite;
  Got<Tuning> tuning;
  Got<AnimationEventsSaveData> events;
  Files().LoadGameObjectAsync("UI/Panel", panel.Callback());
  Files().LoadAudioClipAsync("Sound/Click", clip.Callback());
  Files().LoadTexture2DAsync("UI/Icon", texture.Callback());
  Files().LoadSpriteAsync("UI/Icon", sprite.Callback());
  Files().LoadScriptableObjectAsync<Tuning>("Data/Tuning", tuning.Callback());
  Files().LoadAnimationEventAsync("Skill/Events", events.Callback());
  // No frame has run yet. Counts cannot be negative, so a sum of 0 means that none of the six
  // callbacks has run.
  EXPECT_EQ(panel.calls + clip.calls + texture.calls + sprite.calls + tuning.calls + events.calls, 0)
      << "a first load never answers within the call";
  ASSERT_TRUE(RunUntil([&] { return panel.calls && clip.calls && texture.calls && sprite.calls && tuning.calls && events.calls; }));
  ASSERT_TRUE(panel.asset && clip.asset && texture.asset && sprite.asset && tuning.asset && events.asset);
  EXPECT_EQ(panel.asset->name(), "Panel");
  EXPECT_FLOAT_EQ(clip.asset->length, 0.5f);
  EXPECT_EQ(texture.asset->width(), 4);
  EXPECT_EQ(sprite.asset->texture->width(), 4);
  EXPECT_EQ(tuning.asset->Speed, 3);

  // Second requests: answered from the caches before the calls return, with
  // the same assets.
  Got<engine::GameObject> panel2;
  Got<engine::AudioClip> clip2;
  Got<engine::Texture2D> texture2;
  Got<engine::Sprite> sprite2;
  Got<Tuning> tuning2;
  Got<AnimationEventsSaveData> events2;
  Files().LoadGameObjectAsync("UI/Panel", panel2.Callback());
  Files().LoadAudioClipAsync("Sound/Click", clip2.Callback());
  Files().LoadTexture2DAsync("UI/Icon", texture2.Callback());
  Files().LoadSpriteAsync("UI/Icon", sprite2.Callback());
  Files().LoadScriptableObjectAsync<Tuning>("Data/Tuning", tuning2.Callback());
  Files().LoadAnimationEventAsync("Skill/Events", events2.Callback());
  EXPECT_EQ(panel2.calls, 1);
  EXPECT_EQ(panel2.asset, panel.asset);
  // These comparisons also prove that the callbacks have run: the first assets were asserted
  // non-null, and a recorder that was never called would still be empty.
  EXPECT_EQ(clip2.asset, clip.asset);
  EXPECT_EQ(texture2.asset, texture.asset);
  EXPECT_EQ(sprite2.asset, sprite.asset);
  EXPECT_EQ(tuning2.asset, tuning.asset);
  EXPECT_EQ(events2.asset, events.asset);
  // Gives a late duplicate answer five frames to arrive before the counts are checked again.
  rt().RunFrames(5);
  EXPECT_EQ(panel.calls, 1);
  EXPECT_EQ(panel2.calls, 1) << "exactly once";
}

TEST_F(FileSystemTest, MissesAreLoggedPerKindCalledBackWithNullAndNotCached) {
  // One request that must fail. The loader function takes a plain bool reporter, which hides the
  // asset type so that all kinds fit into one table.
  struct Case {
    std::function<void(FileSystem&, std::function<void(bool)>)> load;
    const char* line;
  };
  // Wraps a bool reporter as a callback for any asset type. The reporter is copied into the inner
  // lambda because the answer comes frames later, when the load call has already returned.
  auto asBool = [](auto report) { return [report](auto asset) { report(asset != nullptr); }; };
  const std::vector<Case> cases = {
      {[&](FileSystem& f, auto r) { f.LoadGameObjectAsync("UI/None", asBool(r)); }, "Load GameObject Filed. UI/None"},
      {[&](FileSystem& f, auto r) { f.LoadAudioClipAsync("UI/None", asBool(r)); }, "Load AudioClip Filed. UI/None"},
      {[&](FileSystem& f, auto r) { f.LoadTexture2DAsync("UI/None", asBool(r)); }, "Load Texture2D Filed. UI/None"},
      {[&](FileSystem& f, auto r) { f.LoadSpriteAsync("UI/None", asBool(r)); }, "Load Sprite Filed. UI/None"},
      {[&](FileSystem& f, auto r) { f.LoadTextAsync("UI/None", asBool(r)); }, "Load Text Filed. UI/None"},
      {[&](FileSystem& f, auto r) { f.LoadAnimationEventAsync("UI/None", asBool(r)); },
       "Load AnimationEventsSaveData Filed. UI/None"},
      {[&](FileSystem& f, auto r) { f.LoadScriptableObjectAsync<Tuning>("UI/None", asBool(r)); },
       "Load ScriptableObject Filed. UI/None"},
      // Another kind at the path counts as missing.
      {[&](FileSystem& f, auto r) { f.LoadGameObjectAsync("UI/Click", asBool(r)); }, "Load GameObject Filed. UI/Click"},
  };
  // Only a clip exists under this name, which makes the game object request of the last case a
  // miss. Building the table started no load, so writing the file here is early enough.
  WriteContent("UI/Click.clip", "{}");
  for (const Case& c : cases) {
    // Created anew for each case, so the expected count of 1 belongs to this request alone.
    engine::testing::LogCapture log;
    int calls = 0;
    // Starts as true, so only a callback that reports null can satisfy the check below.
    bool found = true;
    c.load(Files(), [&](bool f) {
      ++calls;
      found = f;
    });
    ASSERT_TRUE(RunUntil([&] { return calls > 0; })) << c.line;
    // Leaves room for a second callback, which the count of 1 would then reveal.
    rt().RunFrames(3);
    EXPECT_EQ(calls, 1) << c.line;
    EXPECT_FALSE(found) << c.line;
    EXPECT_EQ(log.Count(engine::LogLevel::Error, c.line), 1) << c.line;
  }
  // An entry holding null would count as well, so an empty map shows that a miss is not remembered
  // in any form.
  EXPECT_TRUE(Files().GameObjectCacheMap.empty());
  EXPECT_TRUE(Files().AudioClipCacheMap.empty());

  // Nothing cached, so the next request tries again and finds the new file.
  WriteContent("UI/None.prefab", Prefab("None"));
  Got<engine::GameObject> later;
  Files().LoadGameObjectAsync("UI/None", later.Callback());
  ASSERT_TRUE(RunUntil([&] { return later.calls > 0; }));
  EXPECT_TRUE(later.asset);
}

TEST_F(FileSystemTest, PathsWithoutAFileNameGiveNullAtOnceAndSilently) {
  engine::testing::LogCapture log;
  // Nothing follows the last separator in these paths; the third is UI with a single backslash. No
  // frame is stepped in the loop, so the callbacks have to run inside the load calls.
  for (const char* path : {"", "UI/", "UI\\"}) {
    Got<engine::GameObject> object;
    Got<TextAsset> text;
    Files().LoadGameObjectAsync(path, object.Callback());
    Files().LoadTextAsync(path, text.Callback());
    EXPECT_EQ(object.calls, 1) << path;
    EXPECT_EQ(text.calls, 1) << path;
    // The recorder starts out empty too, so this says something only together with the call count
    // above.
    EXPECT_FALSE(object.asset);
  }
  // Unlike a file that is not found, a path without a file name logs no error.
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(Files().LoadingList.empty());
}

TEST_F(FileSystemTest, BackslashesAreSlashesButLetterCaseMakesAnotherEntry) {
  WriteContent("UI/Sell/Panel.prefab", Prefab("Panel"));
  Got<engine::GameObject> first, second;
  Files().LoadGameObjectAsync("UI\\Sell\\Panel", first.Callback());
  ASSERT_TRUE(RunUntil([&] { return first.calls > 0; }));
  // Asked with the other separator and checked before any frame runs, so an immediate answer means
  // that both spellings lead to the same key.
  Files().LoadGameObjectAsync("UI/Sell/Panel", second.Callback());
  EXPECT_EQ(second.calls, 1) << "one cache entry";
  EXPECT_EQ(second.asset, first.asset);
  // The key is kept with forward slashes, although the first request used backslashes.
  EXPECT_EQ(Files().GameObjectCacheMap.count("UI/Sell/Panel"), 1u);

  Got<engine::GameObject> lower;
  Files().LoadGameObjectAsync("ui/sell/panel", lower.Callback());
  EXPECT_EQ(lower.calls, 0) << "letter case is part of the cache key";
  ASSERT_TRUE(RunUntil([&] { return lower.calls > 0; }));
  EXPECT_EQ(lower.asset, nullptr) << "the resource folder itself is case-sensitive here";
  // Still 1, because the lower-case request missed and added no entry.
  EXPECT_EQ(Files().GameObjectCacheMap.size(), 1u);
}

TEST_F(FileSystemTest, TextIsLoadedAnewEveryTime) {
  WriteContent("StaticData/ITEM.txt", "ID\n1\n");
  Got<TextAsset> first;
  Files().LoadTextAsync("StaticData/ITEM", first.Callback());
  ASSERT_TRUE(RunUntil([&] { return first.calls > 0; }));
  EXPECT_EQ(first.asset->text, "ID\n1\n");
  EXPECT_EQ(first.asset->name, "ITEM");
  // Same path with new content: a cached text would still show row 1 in the second result.
  WriteContent("StaticData/ITEM.txt", "ID\n2\n");
  Got<TextAsset> second;
  Files().LoadTextAsync("StaticData/ITEM", second.Callback());
  EXPECT_EQ(second.calls, 0);
  ASSERT_TRUE(RunUntil([&] { return second.calls > 0; }));
  EXPECT_EQ(second.asset->text, "ID\n2\n");
}

TEST_F(FileSystemTest, LoadingListHoldsEachRequestUntilItsLoadEnds) {
  WriteContent("UI/Panel.prefab", Prefab("Panel"));
  Got<engine::GameObject> a, b;
  Files().LoadGameObjectAsync("UI/Panel", a.Callback());
  Files().LoadGameObjectAsync("UI/Panel", b.Callback());
  // Two requests for one path give two entries, so the list counts requests and not distinct
  // paths.
  EXPECT_EQ(Files().LoadingList, (std::vector<std::string>{"UI/Panel", "UI/Panel"}));
  ASSERT_TRUE(RunUntil([&] { return a.calls && b.calls; }));
  EXPECT_TRUE(Files().LoadingList.empty());
  EXPECT_EQ(Files().FinishList, (std::vector<std::string>{"UI/Panel", "UI/Panel"}));

  // The switch is static and outlives this test; the fixture's SetUp puts the default back. The
  // list was empty before this request, so it stays empty only if the request is not entered.
  FileSystem::LoadingLog.IsShowLL_GameObject = false;
  Got<engine::GameObject> c;
  Files().LoadGameObjectAsync("UI/Other", c.Callback());
  EXPECT_TRUE(Files().LoadingList.empty()) << "the kind's switch is off";

  // Clears the finish list along with the caches.
  Files().ClearCacheMap();
  EXPECT_TRUE(Files().FinishList.empty());
  EXPECT_TRUE(Files().GameObjectCacheMap.empty());
}

TEST_F(FileSystemTest, ForcedLoadsSkipTheCacheAndReplaceTheEntry) {
  WriteContent("UI/Panel.prefab", Prefab("Panel"));
  Got<engine::GameObject> first;
  Files().LoadGameObjectAsync("UI/Panel", first.Callback());
  ASSERT_TRUE(RunUntil([&] { return first.calls > 0; }));

  Got<engine::GameObject> forced;
  // The coroutine form takes two more flags, and false, true makes this the forced load. The
  // loader runs the coroutine itself here.
  Files().StartCoroutine(Files().CoLoadGameObjectAsync("UI/Panel", forced.Callback(), false, true));
  // The path is cached, so an ordinary request would have been answered already.
  EXPECT_EQ(forced.calls, 0);
  ASSERT_TRUE(RunUntil([&] { return forced.calls > 0; }));
  EXPECT_NE(forced.asset, first.asset);
  EXPECT_EQ(Files().GameObjectCacheMap["UI/Panel"], forced.asset);
}

TEST_F(FileSystemTest, BundlesAnswerFirstAndTheResourceFolderWhenTheyDoNotHoldTheAsset) {
  WriteManifest(Shipped(), {{"ui/panels.assetbundle", {}}});
  // Both paths are linked to the same bundle, but only Panel is put into it. UI/Other therefore
  // has to fall back to the resource folder.
  WriteLinkTable(Shipped(), {{"UI/Panel", "ui/panels.assetbundle"}, {"UI/Other", "ui/panels.assetbundle"}});
  // Each copy of the panel carries a different name, which tells below where the loaded one came
  // from.
  WriteBundle(Shipped(), "ui/panels.assetbundle", {{"Panel", BundleAssetType::Prefab, Prefab("FromBundle")}});
  WriteContent("UI/Panel.prefab", Prefab("FromResources"));
  WriteContent("UI/Other.prefab", Prefab("OtherFromResources"));
  // Opening runs the start-up coroutine to its end, so the manifest, link table and bundle are
  // written before it.
  OpenRoots();

  Got<engine::GameObject> panel, other, upper;
  Files().LoadGameObjectAsync("UI/Panel", panel.Callback());
  Files().LoadGameObjectAsync("UI/Other", other.Callback());
  Files().LoadGameObjectAsync("ui/PANEL", upper.Callback());
  ASSERT_TRUE(RunUntil([&] { return panel.calls && other.calls && upper.calls; }));
  EXPECT_EQ(panel.asset->name(), "FromBundle");
  EXPECT_EQ(other.asset->name(), "OtherFromResources") << "the bundle opened but does not hold it";
  EXPECT_EQ(upper.asset, panel.asset) << "bundle lookups ignore case";
  // The keys are UI/Panel, UI/Other and ui/PANEL. Two of them hold the same asset, because the
  // cache respects letter case and the bundle lookup does not.
  EXPECT_EQ(Files().GameObjectCacheMap.size(), 3u);
}

TEST_F(FileSystemTest, SceneChangeLeavesNothingLoadedFromBundles) {
  WriteManifest(Shipped(), {{"ui/panels.assetbundle", {}}});
  WriteLinkTable(Shipped(), {{"UI/Panel", "ui/panels.assetbundle"}});
  WriteBundle(Shipped(), "ui/panels.assetbundle", {{"Panel", BundleAssetType::Prefab, Prefab("Panel")}});
  OpenRoots();
  Got<engine::GameObject> panel;
  Files().LoadGameObjectAsync("UI/Panel", panel.Callback());
  ASSERT_TRUE(RunUntil([&] { return panel.calls > 0; }));
  // Without this check, the false expected after the unload could just mean that nothing was ever
  // loaded.
  ASSERT_TRUE(panel.asset);

  // The order of the scene change: caches first, then the bundles.
  Files().ClearCacheMap();
  AssetBundleControl::Instance().UnloadAllAssetBundle(true);
  // One frame passes before the checks, so the asset has to be gone by the next frame and not
  // necessarily within the unload call.
  rt().Step(1.0f / 30);
  EXPECT_FALSE(panel.asset);
  EXPECT_TRUE(Files().GameObjectCacheMap.empty());
  EXPECT_TRUE(AssetBundleControl::Instance().LoadedAssetBundleMap.empty());
  EXPECT_TRUE(AssetBundleControl::Instance().IsRuning()) << "the roots stay open";

  // OpenRoots is not called again: the roots are still open, and the bundle is loaded again by the
  // request itself.
  Got<engine::GameObject> again;
  Files().LoadGameObjectAsync("UI/Panel", again.Callback());
  ASSERT_TRUE(RunUntil([&] { return again.calls > 0; }));
  EXPECT_TRUE(again.asset) << "reopened on demand";
}

TEST_F(FileSystemTest, TaskFormsRunForTheCallerAndInstantiateClones) {
  // The child is there to show that cloning copies the whole tree and not just the root object.
  WriteContent("UI/Panel.prefab", R"({"name": "Panel", "children": [{"name": "Child"}]})");
  // Has no behaviour of its own; it only shows that a component other than the loader can run the
  // load coroutine.
  struct Caller : engine::Behaviour {};
  auto* caller = engine::GameObject::Create("Caller")->AddComponent<Caller>();
  Got<engine::GameObject> viaTask;
  caller->StartCoroutine(Files().CoLoadGameObjectAsync("UI/Panel", viaTask.Callback()));
  ASSERT_TRUE(RunUntil([&] { return viaTask.calls > 0; }));
  ASSERT_TRUE(viaTask.asset);

  Got<engine::GameObject> clone;
  Files().InstantiateGameObjectAsync("UI/Panel", clone.Callback());
  EXPECT_EQ(clone.calls, 1) << "the template is cached, so the copy comes at once";
  ASSERT_TRUE(clone.asset);
  EXPECT_NE(clone.asset, viaTask.asset);
  // The template counts as an asset and the copy does not, so changing or destroying the copy
  // leaves the cached template alone.
  EXPECT_FALSE(clone.asset->isAsset());
  EXPECT_EQ(clone.asset->transform()->childCount(), 1);

  auto* placed = FileSystem::InstantiateObject(viaTask.asset.get(), {1, 2, 3}, engine::Quaternion::identity());
  EXPECT_EQ(placed->transform()->position(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(FileSystem::InstantiateObject(static_cast<const engine::GameObject*>(nullptr)), nullptr);

  Got<engine::GameObject> none;
  Files().InstantiateGameObjectAsync("UI/None", none.Callback());
  ASSERT_TRUE(RunUntil([&] { return none.calls > 0; }));
  EXPECT_FALSE(none.asset);
}

TEST_F(FileSystemTest, TheLoadingLogOverlayListsBothColumnsWhileShown) {
  // Records what the overlay would draw. Clear has to empty both columns, or the lines of earlier
  // frames would pile up and break the exact comparisons below.
  struct View : FileSystem::LoadingLogView {
    std::vector<std::string> left, right;
    void Clear() override { left.clear(), right.clear(); }
    void AddLog1(std::string_view line) override { left.emplace_back(line); }
    void AddLog2(std::string_view line) override { right.emplace_back(line); }
  } view;
  // Registers a getter that refers to the local view, so it must not be called after this test has
  // ended.
  FileSystem::SetLoadingLogView([&view] { return &view; });
  WriteContent("UI/Done.prefab", Prefab("Done"));
  Got<engine::GameObject> done, pending;
  Files().LoadGameObjectAsync("UI/Done", done.Callback());
  ASSERT_TRUE(RunUntil([&] { return done.calls > 0; }));
  // No file exists for this path. Two frames run before the columns are compared, and the request
  // must still be listed as loading by then.
  Files().LoadGameObjectAsync("UI/Pending", pending.Callback());
  rt().Step(1.0f / 30);
  EXPECT_TRUE(view.left.empty()) << "hidden by default";

  FileSystem::LoadingLog.IsShowLoadingLog = true;
  rt().Step(1.0f / 30);
  // The first line of each column is its heading; the paths follow it.
  EXPECT_EQ(view.left, (std::vector<std::string>{"Loading List", "UI/Pending"}));
  EXPECT_EQ(view.right, (std::vector<std::string>{"Finish List", "UI/Done"}));
  // Takes the getter away before the view it refers to goes out of scope.
  FileSystem::SetLoadingLogView(nullptr);
}

TEST_F(FileSystemTest, TheSharedFontIsTriedUntilItExistsThenKept) {
  // This first failure must not be remembered, or the file written next would never be found.
  EXPECT_FALSE(Files().Font());
  // The bytes are no real font; only the name, taken from the file name, is checked.
  WriteContent("Font/NotoSansCJKsc-Black.ttf", "font bytes");
  auto font = Files().Font();
  ASSERT_TRUE(font);
  EXPECT_EQ(font->name(), "NotoSansCJKsc-Black");
  // The font is kept apart from the caches, so clearing them must not replace it.
  Files().ClearCacheMap();
  EXPECT_EQ(Files().Font(), font);
}

}  // namespace
