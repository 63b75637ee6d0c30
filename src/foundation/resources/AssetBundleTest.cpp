/*
 * Checks the bundle format by writing archives and reading them back. Good bundles come from
 * AssetBundleWriter, while damaged ones are put together by RawZip, since the writer would not
 * produce them. Loads from memory give their result within the call; the asynchronous ones need
 * frames to run. The manifest's dependency walk is tested on plain lists without any archive.
 */
#include "foundation/resources/AssetBundle.h"

#include "engine/testing/EngineFixture.h"
#include "engine/platform/LoadedObjects.h"
#include "engine/testing/LogCapture.h"
#include "foundation/resources/AssetBundleWriter.h"

#include <zip.h>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::testing::EngineTest;

// Encodes a blank texture of the given size, so the picture test has real PNG bytes and a size it
// can check after decoding.
std::string TinyPng(int width, int height) {
  engine::Texture2D texture(width, height);
  auto bytes = texture.EncodeToPNG();
  return std::string(bytes.begin(), bytes.end());
}

// A zip archive with exactly these entries, for bundles the writer would
// never make.
std::string RawZip(const std::vector<std::pair<std::string, std::string>>& entries) {
  // The error object is needed before any archive exists, because creating the source and opening
  // it report through it.
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* zip = zip_open_from_source(target, ZIP_TRUNCATE, &error);
  // Takes a second reference, since zip_close drops the archive's own and the finished bytes are
  // still to be read from the target.
  zip_source_keep(target);
  // The sources only point at the entry data, which is read in zip_close, so the entries must stay
  // unchanged until then.
  for (const auto& [name, data] : entries)
    zip_file_add(zip, name.c_str(), zip_source_buffer(zip, data.data(), data.size(), 0), 0);
  zip_close(zip);
  zip_stat_t stat;
  zip_source_stat(target, &stat);
  // After the close, the size reported for the target is that of the whole archive.
  std::string out(stat.size, '\0');
  zip_source_open(target);
  zip_source_read(target, out.data(), out.size());
  zip_source_close(target);
  zip_source_free(target);
  zip_error_fini(&error);
  return out;
}

class AssetBundleFormat : public EngineTest {};

// Lookups use another letter case than the stored names in places, while the listed names keep
// their spelling and the order in which they were added.
TEST_F(AssetBundleFormat, WrittenBundleReadsBackEveryKindByNameIgnoringCase) {
  AssetBundleWriter writer("ui/sell.assetbundle");
  ASSERT_TRUE(writer.AddAsset("SellPanel", BundleAssetType::Prefab, R"({"name": "SellPanel", "children": [{"name": "Title"}]})"));
  ASSERT_TRUE(writer.AddAsset("ITEM", BundleAssetType::Text, "ID,Name\n1,Sword\n"));
  ASSERT_TRUE(writer.AddAsset("Icon", BundleAssetType::Picture, TinyPng(3, 2)));
  ASSERT_TRUE(writer.AddAsset("Click", BundleAssetType::AudioClip, R"({"length": 0.25})"));
  ASSERT_TRUE(writer.AddAsset("Tuning", BundleAssetType::Settings, R"({"Speed": 2})"));
  writer.AddDependency("ui/common.assetbundle");
  auto bytes = writer.WriteToMemory();
  ASSERT_TRUE(bytes);

  std::string error;
  auto bundle = AssetBundle::LoadFromMemory(*bytes, &error);
  ASSERT_TRUE(bundle) << error;
  EXPECT_EQ(bundle->name(), "ui/sell.assetbundle");
  EXPECT_EQ(bundle->dependencies(), std::vector<std::string>{"ui/common.assetbundle"});
  EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"SellPanel", "ITEM", "Icon", "Click", "Tuning"}));

  auto panel = bundle->LoadAsset("sellpanel");
  ASSERT_TRUE(panel && panel->prefab);
  EXPECT_TRUE(panel->prefab->isAsset());
  EXPECT_EQ(panel->prefab->transform()->childCount(), 1);
  // The second load gives the same template object, so instances made from either share one
  // source.
  EXPECT_EQ(bundle->LoadAsset("SellPanel")->prefab.get(), panel->prefab.get()) << "one template per asset";
  EXPECT_EQ(bundle->LoadAsset("item")->text->text, "ID,Name\n1,Sword\n");
  auto icon = bundle->LoadAsset("Icon");
  // A picture is given both as a texture and as a sprite over that same texture.
  ASSERT_TRUE(icon->texture && icon->sprite);
  EXPECT_EQ(icon->texture->width(), 3);
  EXPECT_EQ(icon->sprite->texture, icon->texture);
  const std::vector<engine::LoadedObject> textures = engine::LoadedObjects::Textures();
  EXPECT_TRUE(std::any_of(textures.begin(), textures.end(),
                          [](const engine::LoadedObject& inTexture) { return inTexture.name == "Icon"; }))
      << "the engine's memory report sees the bundle's pictures";
  EXPECT_FLOAT_EQ(bundle->LoadAsset("Click")->clip->length, 0.25f);
  EXPECT_EQ(bundle->LoadAsset("Tuning")->settings->at("Speed").as_int64(), 2);
  // An unknown name gives an empty result instead of failing.
  EXPECT_FALSE(bundle->LoadAsset("Missing"));

  auto all = bundle->LoadAllAssets();
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all[2].name, "Icon");
}

// Names that differ only in case must be refused on writing, because lookups ignore case and could
// reach only one of them.
TEST_F(AssetBundleFormat, WriterRefusesRepeatedNamesIgnoringCase) {
  AssetBundleWriter writer;
  EXPECT_TRUE(writer.AddAsset("Panel", BundleAssetType::Text, "a"));
  std::string error;
  EXPECT_FALSE(writer.AddAsset("PANEL", BundleAssetType::Text, "b", &error));
  EXPECT_NE(error.find("repeats"), std::string::npos);
}

TEST_F(AssetBundleFormat, DamagedBundlesRefuseToOpen) {
  // Names the entry a.txt, so a case that uses it is sound only if the archive holds that entry
  // too.
  const std::string asset = R"({"name": "A", "type": "Text", "entry": "a.txt"})";
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Each archive has one defect. In "missing entry", for example, the description is well formed
  // but a.txt is not in the archive; in "repeated name", the assets are "A" and "a".
  const std::vector<Case> cases = {
      {"not a zip", "hello, world"},
      {"no description", RawZip({{"a.txt", "x"}})},
      {"description not JSON", RawZip({{"bundle.json", "{"}})},
      {"unknown format", RawZip({{"bundle.json", R"({"format": 2, "assets": []})"}})},
      {"unknown key", RawZip({{"bundle.json", R"({"format": 1, "assets": [], "extra": 1})"}, {"a.txt", "x"}})},
      {"missing entry", RawZip({{"bundle.json", R"({"format": 1, "assets": [)" + asset + "]}"}})},
      {"unknown type", RawZip({{"bundle.json", R"({"format": 1, "assets": [{"name": "A", "type": "Mesh", "entry": "a.txt"}]})"},
                               {"a.txt", "x"}})},
      {"repeated name", RawZip({{"bundle.json", R"({"format": 1, "assets": [)" + asset + "," +
                                                    R"({"name": "a", "type": "Text", "entry": "a.txt"}]})"},
                                {"a.txt", "x"}})},
      {"dependency not a name", RawZip({{"bundle.json", R"({"format": 1, "assets": [], "dependencies": [3]})"}})},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(AssetBundle::LoadFromMemory(c.bytes, &error)) << c.what;
    // A refusal must also say why, so an empty error text fails the case.
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST_F(AssetBundleFormat, AnAssetThatDoesNotDecodeIsMissingAndLogged) {
  AssetBundleWriter writer;
  // The writer takes the bytes unchecked; that they are no picture shows only when the asset is
  // loaded.
  ASSERT_TRUE(writer.AddAsset("Broken", BundleAssetType::Picture, "not a picture"));
  ASSERT_TRUE(writer.AddAsset("Fine", BundleAssetType::Text, "ok"));
  auto bundle = AssetBundle::LoadFromMemory(*writer.WriteToMemory());
  ASSERT_TRUE(bundle);
  engine::testing::LogCapture log;
  EXPECT_FALSE(bundle->LoadAsset("Broken"));
  // Counted before LoadAllAssets, so that only the single load is measured.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"Broken\" does not load"), 1);
  auto all = bundle->LoadAllAssets();
  // The broken asset is left out of the list, and does not stop the ones after it.
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].name, "Fine");
}

TEST_F(AssetBundleFormat, PacksAFolderInNameOrderAndSamePackGivesSameBytes) {
  WriteContent("pack/b.txt", "B");
  WriteContent("pack/sub/a.prefab", R"({"name": "a"})");
  // The .md extension stands for no asset kind, so the folder walk passes over it without an
  // error.
  WriteContent("pack/notes.md", "skipped");
  auto pack = [&] {
    AssetBundleWriter writer("pack.assetbundle");
    std::string error;
    EXPECT_TRUE(writer.AddFolder(root_ / "content/pack", &error)) << error;
    return *writer.WriteToMemory();
  };
  const std::string first = pack();
  // Equal bytes depend on the sorted file order and on the fixed time the writer stamps on
  // entries.
  EXPECT_EQ(first, pack());
  auto bundle = AssetBundle::LoadFromMemory(first);
  ASSERT_TRUE(bundle);
  // Files are ordered by path within the folder, not by asset name: "b.txt" sorts before
  // "sub/a.prefab", so b comes before a.
  EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(bundle->LoadAsset("a")->type, BundleAssetType::Prefab);
}

TEST_F(AssetBundleFormat, ManifestGivesEveryDependencyOnceNearestFirst) {
  AssetBundleManifest manifest({{"a", {"b", "c"}}, {"b", {"d", "c"}}, {"c", {"a"}}, {"d", {}}});
  // a gives b and c; b then adds d and repeats c, which is dropped; c leads back to a, which is
  // not its own dependency. The result is b, c, d.
  EXPECT_EQ(manifest.GetAllDependencies("a"), (std::vector<std::string>{"b", "c", "d"}));
  EXPECT_EQ(manifest.GetAllDependencies("c"), (std::vector<std::string>{"a", "b", "d"}));
  EXPECT_TRUE(manifest.GetAllDependencies("unknown").empty());
  // A bundle listed twice keeps its first list; a dependency the manifest
  // does not list is still named, and needs nothing further.
  AssetBundleManifest twice({{"a", {"x", "b"}}, {"b", {"a", "y"}}, {"a", {"z"}}});
  // x has no entry and adds nothing; b adds y, and its way back to a is ignored. The later list
  // for a, with z, has no effect.
  EXPECT_EQ(twice.GetAllDependencies("a"), (std::vector<std::string>{"x", "b", "y"}));
  EXPECT_EQ(twice.GetDirectDependencies("a"), (std::vector<std::string>{"x", "b"}));
}

// Unload(true) destroys the prefab templates, while a text asset lives on for as long as someone
// holds it.
TEST_F(AssetBundleFormat, UnloadWithObjectsDestroysTheTemplatesItLoaded) {
  AssetBundleWriter writer;
  ASSERT_TRUE(writer.AddAsset("Panel", BundleAssetType::Prefab, R"({"name": "Panel"})"));
  ASSERT_TRUE(writer.AddAsset("Text", BundleAssetType::Text, "kept"));
  auto bundle = AssetBundle::LoadFromMemory(*writer.WriteToMemory());
  engine::Ref<engine::GameObject> panel = bundle->LoadAsset("Panel")->prefab;
  auto text = bundle->LoadAsset("Text")->text;
  bundle->Unload(true);
  // Runs a frame before the check, so a destruction put off to the frame's end has happened.
  rt().Step(1.0f / 30);
  EXPECT_FALSE(panel);
  EXPECT_EQ(text->text, "kept") << "other assets live while held";
  EXPECT_FALSE(bundle->LoadAsset("Text")) << "an unloaded bundle gives nothing";
}

TEST_F(AssetBundleFormat, AsyncOpenAndLoadsCompleteInALaterFrame) {
  AssetBundleWriter writer;
  ASSERT_TRUE(writer.AddAsset("T", BundleAssetType::Text, "x"));
  ASSERT_TRUE(writer.Write(root_ / "content/t.assetbundle"));
  auto open = AssetBundle::LoadFromFileAsync(root_ / "content/t.assetbundle");
  // Not done on return even for a small file, so callers can rely on having to wait.
  EXPECT_FALSE(open->isDone());
  ASSERT_TRUE(rt().RunUntil([&] { return open->isDone(); }, 5));
  ASSERT_TRUE(open->assetBundle);
  auto load = open->assetBundle->LoadAssetAsync("T");
  EXPECT_FALSE(load->isDone());
  ASSERT_TRUE(rt().RunUntil([&] { return load->isDone(); }, 5));
  EXPECT_EQ(load->asset->text->text, "x");

  auto missing = AssetBundle::LoadFromFileAsync(root_ / "content/none.assetbundle");
  // A failed open completes as well, with an empty bundle and a reason, so waiting on isDone does
  // not hang.
  ASSERT_TRUE(rt().RunUntil([&] { return missing->isDone(); }, 5));
  EXPECT_FALSE(missing->assetBundle);
  EXPECT_NE(missing->error.find("no such file"), std::string::npos);
}

}  // namespace
