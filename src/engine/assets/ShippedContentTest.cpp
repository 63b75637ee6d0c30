/*
 * Reads the content the game ships, from the source tree, to show that the engine can load it:
 * scene cameras, sounds, and the effect and missile templates. The small component types here take
 * the place of the game's own, because a template with an unknown component or field fails to
 * read. The fixture points Resources at the content folder and registers those types under the
 * names the JSON uses. The tests then walk the folders or the scene list and load what they find.
 */
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateReader.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {
namespace {

// The game's own components on the effect and missile templates, with the
// fields those templates set; the game registers the real ones.
class EffectRoot : public Behaviour {
 public:
  // Stays null when the template names no sound, which is what the effect test looks for.
  std::shared_ptr<AudioClip> Sound;
  float LiveTime = 0.0f;
};
BOOST_DESCRIBE_STRUCT(EffectRoot, (Behaviour), (Sound, LiveTime))

class MissileRoot : public Behaviour {
 public:
  // Member names are the JSON keys, spelling included. Renaming one here would make a template
  // that sets it fail as having no such field.
  float Speed = 0, LiveTime = 0, RepulseForce = 0, HitShakeTime = 0, FireShakePeriod = 0, DamageDelayTime = 0,
        ScaleSpeed = 0, UpVelocity = 0, RandomShiftRange = 0, HitPauseTime = 0;
  bool IsAttract = false, DestoryByCastingTime = false, IsDestoryOnSkillEnd = false, PlayerDeadRecover = false,
       IsNeedPauseAnimation = false, IsAtTargetPosition = false, IsFollowTarget = false, IsChainNearTarget = false,
       IniRadiusHeight = false, OnlyHitTheSameCamp = false, IsRotationRepulseDirection = false;
  int32_t TriggerSkillID_OnFinish = 0;
  std::string DuplicateType;
  Vector3 ShiftPosition;
  Ref<EffectRoot> ExplosionEffectPrefab, CriticalExplosionEffectPrefab;
};
BOOST_DESCRIBE_STRUCT(MissileRoot, (Behaviour),
                      (Speed, LiveTime, RepulseForce, HitShakeTime, FireShakePeriod, DamageDelayTime, ScaleSpeed,
                       UpVelocity, RandomShiftRange, IsAttract, DestoryByCastingTime, IsDestoryOnSkillEnd,
                       PlayerDeadRecover, IsNeedPauseAnimation, IsAtTargetPosition, IsFollowTarget, IsChainNearTarget,
                       IniRadiusHeight, OnlyHitTheSameCamp, IsRotationRepulseDirection, TriggerSkillID_OnFinish,
                       DuplicateType, ShiftPosition, HitPauseTime, ExplosionEffectPrefab,
                       CriticalExplosionEffectPrefab))

// The engine's part of what the game ships in content/: the cameras and
// listeners of its scenes, its sounds, and the engine components of its
// effect and missile templates.
// The game's own components on the scenes' main cameras (the battle camera,
// the lobby's showroom); no fields set there.
class GameCameraRoot : public Behaviour {};
// No members are listed, so a scene that sets a field on these components would fail to read.
BOOST_DESCRIBE_STRUCT(GameCameraRoot, (Behaviour), ())

class ShippedContent : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Set after the base SetUp so that the shipped content is the root in force while the test
    // runs.
    Resources::SetRoot(std::filesystem::path(GAME_SOURCE_DIR) / "content");
    render::RegisterComponents();
    audio::RegisterComponents();
    Physics::RegisterComponents();
    ComponentRegistry::Register<EffectRoot>("EffectControl");
    ComponentRegistry::Register<MissileRoot>("MissileControl");
    ComponentRegistry::Register<GameCameraRoot>("GameCameraControl");
    ComponentRegistry::Register<GameCameraRoot>("Game.LobbyControl");
  }

  static std::filesystem::path Content() { return std::filesystem::path(GAME_SOURCE_DIR) / "content"; }

  // Every "<folder>/**.<extension>" of the content, as resource paths.
  static std::vector<std::string> Paths(const char* folder, const char* extension) {
    // A file content/Sound/UI/click.clip, for example, would give "Sound/UI/click": relative to
    // the content folder, extension removed, forward slashes on every platform. The order is
    // whatever the directory walk yields. A folder that does not exist makes the iterator throw,
    // which fails the test.
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Content() / folder))
      if (entry.path().extension() == extension)
        out.push_back(std::filesystem::relative(entry.path(), Content()).replace_extension().generic_string());
    return out;
  }
};

// Works on the scene's JSON without opening the scene. Objects tagged MainCamera are built on
// their own, and there must be exactly one per scene, carrying both a Camera and an AudioListener.
TEST_F(ShippedContent, EverySceneHasOneMainCameraWithAListener) {
  const auto scenes = SceneManager::SceneList();
  ASSERT_FALSE(scenes.empty());
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    auto description = Resources::LoadJsonObject("Scenes/" + scene, ".scene");
    ASSERT_TRUE(description);
    int cameras = 0;
    for (const auto& entry : description->at("objects").as_array()) {
      const auto& object = entry.as_object();
      const auto* tag = object.if_contains("tag");
      if (!tag || !tag->is_string() || tag->get_string() != "MainCamera") continue;
      ++cameras;
      std::string error;
      // Built alone, so object paths in its fields resolve below this object and not across the
      // scene.
      GameObject* go = ReadTemplate(object, "Scenes/" + scene + ".scene", error);
      ASSERT_NE(go, nullptr) << error;
      EXPECT_NE(go->GetComponent<Camera>(), nullptr);
      EXPECT_NE(go->GetComponent<AudioListener>(), nullptr);
      Destroy(go);
    }
    EXPECT_EQ(cameras, 1);
  }
}

TEST_F(ShippedContent, SoundsAndTheAudioSourceTemplateRead) {
  for (const std::string& path : Paths("Sound", ".clip")) {
    SCOPED_TRACE(path);
    auto clip = AudioClip::Load(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->length, 0.0f);
  }
  GameObject* source = Resources::LoadTemplate("Sound/AudioSource");
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->name(), "AudioSource");
  const auto* audio = source->GetComponent<AudioSource>();
  ASSERT_NE(audio, nullptr);
  EXPECT_FALSE(audio->playOnAwake);
  EXPECT_EQ(audio->clip, nullptr);

  // The login screen's music is one of the sounds.
  auto login = Resources::LoadJsonObject("Scenes/login", ".scene");
  ASSERT_TRUE(login);
  std::string music;
  // Scene objects need not have components, but each component must have a type: at() throws when
  // the key is absent. If several LoginUIControl entries exist, the last one's BGM is used.
  for (const auto& entry : login->at("objects").as_array())
    if (const auto* components = entry.as_object().if_contains("components"))
      for (const auto& c : components->as_array())
        if (c.as_object().at("type").as_string() == "LoginUIControl")
          music = std::string(c.as_object().at("fields").as_object().at("BGM").as_string());
  // Stops here if no LoginUIControl was found, as the path below would otherwise name just the
  // folder.
  ASSERT_FALSE(music.empty());
  EXPECT_NE(AudioClip::Load("Sound/" + music), nullptr) << music;
}

TEST_F(ShippedContent, EffectAndMissileTemplatesReadWithTheirParticleSystems) {
  for (const char* folder : {"Effect", "Missile"}) {
    const auto paths = Paths(folder, ".prefab");
    EXPECT_FALSE(paths.empty()) << folder;
    for (const std::string& path : paths) {
      SCOPED_TRACE(path);
      testing::LogCapture log;
      GameObject* go = Resources::LoadTemplate(path);
      ASSERT_NE(go, nullptr);
      EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
      EXPECT_FALSE(go->GetComponentsInChildren<ParticleSystem>(true).empty());
      EXPECT_TRUE(go->GetComponent<EffectRoot>() || go->GetComponent<MissileRoot>());
      // The lobby's showcase glows ("FX_UI_") are silent; every battle
      // effect carries its sound.
      const auto* effect = go->GetComponent<EffectRoot>();
      // The slash in front ties the match to the start of a file or folder name. For a template
      // with a MissileRoot alone, effect is null and the check is skipped.
      if (effect && path.find("/FX_UI_") == std::string::npos) {
        EXPECT_NE(effect->Sound, nullptr);
      }
      Destroy(go);
    }
  }
}

}  // namespace
}  // namespace engine
