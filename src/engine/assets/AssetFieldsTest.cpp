/*
 * Tests that component and settings fields can name clips, materials and templates by path, and
 * that fields naming the same path share one object. The fixture registers the component types and
 * writes a small content folder. One test loads two templates with the same fields and compares
 * what they point at; the other feeds in one bad field at a time and checks the logged message,
 * then checks that failures are not remembered.
 */
#include "engine/assets/AssetCache.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"

#include <gmock/gmock.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::HasSubstr;

// Names assets of every kind a field can name by path.
class Burst : public Component {
 public:
  // Register takes this as the key when no name is passed, so it has to match "type": "Burst" in
  // the templates below.
  static constexpr std::string_view kTypeName = "Burst";
  std::shared_ptr<AudioClip> sound;
  std::vector<std::shared_ptr<Material>> materials;
  Ref<Burst> onEnd;
  Ref<GameObject> debris;
  std::vector<Ref<AudioSource>> voices;
};
// A template can set only the fields listed here; another key fails with "no such field".
BOOST_DESCRIBE_STRUCT(Burst, (Component), (sound, materials, onEnd, debris, voices))

struct SoundSettings {
  std::shared_ptr<AudioClip> click;
  float volume = 1.0f;
};
BOOST_DESCRIBE_STRUCT(SoundSettings, (), (click, volume))

class EngineAssetFields : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Registration has to precede the first template load, since component types are found by
    // name.
    ComponentRegistry::Register<Burst>();
    audio::RegisterComponents();
    WriteContent("Sound/Hit.clip", R"({"length": 0.6})");
    WriteContent("Sound/Voice.prefab",
                 R"({"name": "Voice", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}}]})");
    // End has a Burst on its root, as a Ref<Burst> field requires. Plain has no components, so it
    // suits only Ref<GameObject> and serves as a failing case for onEnd.
    WriteContent("Effect/End.prefab", R"({"name": "End", "components": [{"type": "Burst"}]})");
    WriteContent("Effect/Plain.prefab", R"({"name": "Plain"})");
    std::filesystem::create_directories(root_ / "content" / "Textures");
    Texture2D picture(2, 2);
    const auto png = picture.EncodeToPNG();
    // The temporary stream closes at the end of the statement, so the picture is fully written
    // before anything loads it. Binary mode keeps its bytes from newline translation.
    std::ofstream(root_ / "content" / "Textures" / "Spark.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    WriteContent("Materials/Glow.mat", R"({"shader": "Particles/Additive",
        "colors": {"_TintColor": [1, 0.5, 0.25, 0.5]}, "floats": {"_Flash": 2},
        "textures": {"_MainTex": "Textures/Spark"}, "textureOffsets": {"_MainTex": [0, 0.5]}})");
  }
};

TEST_F(EngineAssetFields, FieldsNameClipsMaterialsAndTemplatesByPathAndShareWhatTheyLoad) {
  const char* burst = R"({"name": "%s", "components": [{"type": "Burst", "fields": {
      "sound": "Sound/Hit", "materials": ["Materials/Glow", null],
      "onEnd": {"template": "Effect/End"}, "debris": {"template": "Effect/Plain"},
      "voices": [{"template": "Sound/Voice"}, null]}}]})";
  for (const char* name : {"A", "B"}) {
    std::string text(burst);
    // The 2 is the length of "%s"; the text is patched as a string and never used as a format.
    text.replace(text.find("%s"), 2, name);
    WriteContent(std::string("Effect/") + name + ".prefab", text);
  }
  // LoadTemplate builds a new tree on each call, so a and b are separate, and whatever they have
  // in common comes from AssetCache.
  GameObject* a = Resources::LoadTemplate("Effect/A");
  GameObject* b = Resources::LoadTemplate("Effect/B");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  const Burst* first = a->GetComponent<Burst>();
  const Burst* second = b->GetComponent<Burst>();

  ASSERT_NE(first->sound, nullptr);
  EXPECT_EQ(first->sound->name, "Hit");
  EXPECT_FLOAT_EQ(first->sound->length, 0.6f);
  EXPECT_EQ(first->sound, second->sound) << "one clip in memory";

  // A null in the list keeps its place as a null pointer, so two entries give a size of 2.
  ASSERT_EQ(first->materials.size(), 2u);
  const std::shared_ptr<Material>& glow = first->materials[0];
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(first->materials[1], nullptr);
  EXPECT_EQ(glow->name, "Glow");
  EXPECT_EQ(glow->shader(), Shader::Find("Particles/Additive"));
  EXPECT_EQ(glow->GetColor("_TintColor"), Color(1, 0.5f, 0.25f, 0.5f));
  EXPECT_EQ(glow->GetFloat("_Flash"), 2.0f);
  ASSERT_NE(glow->mainTexture(), nullptr);
  EXPECT_EQ(glow->mainTexture()->width(), 2);
  EXPECT_EQ(glow->mainTextureOffset(), Vector2(0, 0.5f));
  EXPECT_EQ(glow, second->materials[0]);

  // The template form is resolved while the field is read: onEnd becomes the Burst on End's root,
  // and debris becomes Plain's root object itself.
  ASSERT_TRUE(first->onEnd);
  EXPECT_EQ(first->onEnd->gameObject()->name(), "End");
  EXPECT_TRUE(first->onEnd->gameObject()->isAsset());
  EXPECT_EQ(first->onEnd, second->onEnd) << "one template in memory";
  EXPECT_EQ(first->debris->name(), "Plain");
  ASSERT_EQ(first->voices.size(), 2u);
  ASSERT_TRUE(first->voices[0]);
  EXPECT_FALSE(first->voices[0]->playOnAwake);

  // A copy points at the same shared assets: they are outside its tree.
  const Burst* live = Instantiate(*a)->GetComponent<Burst>();
  EXPECT_EQ(live->onEnd, first->onEnd);
  EXPECT_EQ(live->sound, first->sound);

  // Settings assets name assets the same way.
  WriteContent("SoundSettings.asset", R"({"click": "Sound/Hit"})");
  auto settings = Resources::LoadSettings<SoundSettings>("SoundSettings");
  ASSERT_TRUE(settings);
  // The settings record is read by the same ReadValue branch as a component field, so it finds the
  // clip already cached for "Sound/Hit".
  EXPECT_EQ(settings->click, first->sound);

  // A new resource root starts the cache over.
  Resources::SetRoot(root_ / "content");
  // The folder is the same, yet SetRoot still empties the cache, so the clip is loaded anew.
  // first->sound keeps the old clip alive, so the new one cannot reuse its address and the
  // comparison is reliable.
  EXPECT_NE(AssetCache::Shared<AudioClip>("Sound/Hit"), first->sound);
}

TEST_F(EngineAssetFields, AnAssetThatIsMissingOrWrongFailsTheTemplateAndNamesThePath) {
  WriteContent("Sound/Broken.clip", R"({"length": "long"})");
  WriteContent("Materials/NoTexture.mat", R"({"textures": {"_MainTex": "Textures/Gone"}})");
  WriteContent("Materials/Typo.mat", R"({"colours": {}})");
  // Loading Bad with this as onEnd marks "Effect/Loop" as being read; its own field then asks for
  // "Effect/Loop" again and is refused.
  WriteContent("Effect/Loop.prefab",
               R"({"name": "Loop", "components": [{"type": "Burst", "fields": {"onEnd": {"template": "Effect/Loop"}}}]})");
  // The text between the braces of Burst's "fields", and the pieces that must all appear in the
  // last logged line.
  struct Case {
    const char* fields;
    std::vector<const char*> message;
  };
  // Each level adds its place to the message. For the last case the list puts "[0]: " before "has
  // no such component" and ReadFields puts field "voices" before that, since End's root carries a
  // Burst and no AudioSource.
  const Case cases[] = {
      {R"("sound": "Sound/Nowhere")", {"\"sound\"", "the clip \"Sound/Nowhere\" is missing"}},
      {R"("sound": 3)", {"\"sound\"", "expected the resource path of a clip"}},
      {R"("sound": "Sound/Broken")", {"\"sound\"", "\"Sound/Broken\""}},
      {R"("materials": ["Materials/NoTexture"])", {"\"materials\"", "[0]", "\"Materials/NoTexture\""}},
      {R"("materials": ["Materials/Typo"])", {"\"Materials/Typo\""}},
      {R"("onEnd": {"template": "Effect/Nowhere"})", {"\"onEnd\"", "no template at \"Effect/Nowhere\""}},
      {R"("onEnd": {"template": "Effect/Plain"})", {"\"onEnd\"", "\"Effect/Plain\" has no such component"}},
      {R"("onEnd": {"template": "Effect/Loop"})", {"\"Effect/Loop\"", "names itself"}},
      {R"("onEnd": {"template": "../Outside"})", {"\"../Outside\" is no resource path"}},
      {R"("onEnd": {"prefab": "Effect/End"})", {"expected { \"template\""}},
      {R"("voices": [{"template": "Effect/End"}])", {"\"voices\"", "[0]", "has no such component"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    // Every round overwrites the same file, which works because LoadTemplate reads it afresh on
    // each call.
    WriteContent("Effect/Bad.prefab",
                 std::string(R"({"name": "Bad", "components": [{"type": "Burst", "fields": {)") + c.fields + "}}]}");
    testing::LogCapture log;
    EXPECT_EQ(Resources::LoadTemplate("Effect/Bad"), nullptr);
    const auto lines = log.Lines();
    // Stops here when nothing was logged, as back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    // A broken clip or material may log its own line first. LoadTemplate logs after ReadTemplate
    // has returned, so the last line holds the whole chain from the file to the field.
    const std::string& last = lines.back().text;
    EXPECT_THAT(last, HasSubstr("Effect/Bad.prefab"));
    for (const char* part : c.message) EXPECT_THAT(last, HasSubstr(part));
  }

  // What the bad descriptions were is logged where they were read.
  testing::LogCapture log;
  // The table already tried this clip, but Shared stores only what loaded, so the loader runs and
  // logs again.
  EXPECT_EQ(AssetCache::Shared<AudioClip>("Sound/Broken"), nullptr);
  EXPECT_TRUE(log.Contains("Sound/Broken.clip"));
  EXPECT_EQ(AssetCache::Shared<Material>("Materials/NoTexture"), nullptr);
  EXPECT_TRUE(log.Contains("Textures/Gone"));

  // A missing asset is looked for again once it is there.
  WriteContent("Sound/Nowhere.clip", R"({"length": 1})");
  // The first case in the table looked for this path and found nothing; had that null been cached,
  // this would fail.
  EXPECT_NE(AssetCache::Shared<AudioClip>("Sound/Nowhere"), nullptr);
}

}  // namespace
}  // namespace engine
