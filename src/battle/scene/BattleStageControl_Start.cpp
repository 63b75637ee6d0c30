/*
 * Brings a battle scene from loaded to playable in one coroutine, StartBattle, which yields to
 * sub-tasks for the head-up display and the level design and then waits for the main player to be
 * created. Each asynchronous answer lands in a shared holder or a member, and the coroutine reads
 * it only after it resumes. A missing level design or main player ends the start through
 * FailStart, while a missing head-up display is tolerated. The other functions warm up skill
 * effects under a parked container and adjust shaders, colliders, animators and scene effects.
 */
#include "app/AppServices.h"
#include "app/CustomSetting.h"
#include "app/GameControl.h"
#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/MissileControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/UserControl.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/SkillTriggerStaticData.h"
#include "battle/scene/BattleSceneServices.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/stage/StageControl.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "foundation/core/TextSource.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/NewLoadingPanel.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterStaticData.h"

#include <memory>

namespace {

constexpr std::string_view kLevelDesignFolder = "LevelDesign/";
// Where the preloaded copies wait, far from any level.
constexpr engine::Vector3 kPreloadPosition{10000, 10000, 10000};
constexpr float kPreloadSeconds = 5;

// The answer of a load or a creation, kept apart from the task that waits
// for it: the task may be gone when the answer comes.
template <class T>
struct Arrival {
  // Tells "answered with nothing" from "not answered yet"; value is null in both cases.
  bool done = false;
  engine::Ref<T> value;
};

// The callback owns a share of the holder, so a late answer still writes into live memory.
FileSystem::Callback<engine::GameObject> Receiver(std::shared_ptr<Arrival<engine::GameObject>> inArrival) {
  return [inArrival](engine::GameObject* inTemplate) {
    inArrival->done = true;
    inArrival->value = inTemplate;
  };
}

}  // namespace

// The level design, the born marker and the main player are held through Ref and tested again
// after a yield, because the scene can change while the task is suspended.
engine::Task BattleStageControl::StartBattle() {
  ProcessSceneEffectChange();
  NewLoadingPanel::Show(NewLoadingPanel::LoadingType::None, true, [] {});
  if (GameControl* game = GameControl::Existing()) game->SetCurrentGameState(GameControl::GameState::BattleState);

  co_yield CreateHUD();

  // There is no timeout: until a GameControl exists and reports GameReady, the start stays here.
  co_yield engine::WaitUntil([] {
    const GameControl* game = GameControl::Existing();
    return game && game->GameReady;
  });

  co_yield CreateLevelDesign();
  if (!LevelDesignControl) {
    FailStart("no level design");
    co_return;
  }

  GameControl* game = GameControl::Existing();
  if (game && game->CustomSetting) game->CustomSetting->SetRenderSetting();
  engine::Ref<engine::GameObject> born = GetBornPosition();
  std::shared_ptr<CharacterData> data = game ? game->GetCharacterDataBySelectIndex(0) : nullptr;
  auto created = std::make_shared<Arrival<CharacterControl>>();
  // The creation may answer after this stage is gone. The Ref then tests false and only the shared
  // holder is written.
  engine::Ref<BattleStageControl> self = this;
  CreateMainCharacterControl(data, std::string(MainPlayerName), born.get(), CampEnum::PLAYER_CAMP,
                             [self, created](CharacterControl* inCharacter) {
                               created->done = true;
                               created->value = inCharacter;
                               if (self) self->MainPlayerControl = inCharacter;
                             });
  // The wait looks at done and not at MainPlayerControl, so a creation that answers null also ends
  // it and reaches the failure branch. Waiting for the player itself would never end in that case.
  engine::WaitUntil arrived{[created] { return created->done; }};
  co_yield std::move(arrived);
  if (!MainPlayerControl) {
    FailStart("the main player could not be created");
    co_return;
  }

  // Moves the marker only once the creation has answered: one at (10, 0, 5) ends at (12, 0, 3).
  // Its rotation is untouched and is still needed below to turn the player.
  if (engine::GameObject* marker = born.get())
    marker->transform()->SetPosition(marker->transform()->position() + engine::Vector3{2, 0, -2});

  if (::BattleHUDControl* hud = BattleHUDControl.get()) co_yield hud->InitHUDSetting();

  // The member hides the type of the same name inside this class, hence the leading colons here
  // and on the other types written that way.
  UserControl = GetComponent<::UserControl>();
  InitPlayerBuffFromLevelInfo();
  InitAllControlsInScene();
  if (LevelDesignControl) LevelDesignControl->ProcessRealShadows();
  if (CharacterControl* main = MainPlayerControl.get()) {
    if (!main->ArrowDirection) main->CreateArrowDirection();
    if (::ArrowDirection* arrow = main->ArrowDirection.get()) {
      arrow->FindNextArrowDirection();
    }
  }
  FSMAIControl::ClearStaticData();

  co_yield engine::WaitForEndOfFrame{};

  // Taken after the loads and waits above, so anything measured from it leaves out the time they
  // took.
  GameStartTime = engine::Time::time();
  InitSceneShader();
  engine::Log::Info("[BattleStageControl] level set-up");
  if (LevelDesignControl) LevelDesignControl->Init();

  if (CharacterControl* main = MainPlayerControl.get(); main && born)
    main->transform()->SetRotation(born->transform()->rotation());
  SetInitCameraSetting();
  if (::GameCameraControl* camera = GameCameraControl.get()) {
    camera->SetForward();
    camera->DirectSetPosition();
  }

  InitLevelInfoSetting();
  if (CanvasControl* canvas = CanvasControl::Instance()) AssetBundleControl::ResetFont(canvas->gameObject());

  // The copies stay active for the whole wait and are then switched off together through their
  // parent. One that arrives later is parented to the inactive container, so it does not become
  // active in the scene. The container is looked up again because it may have been destroyed
  // meanwhile.
  if (PreloadPrefab) {
    co_yield engine::WaitForSeconds{kPreloadSeconds};
    if (engine::GameObject* container = PreloadPrefab.get()) container->SetActive(false);
  }
}

// Does not stop the caller: StartBattle has to co_return right after it. The message is requested
// from the panel's hide callback, and any answer to it leads back to the lobby. With no message
// box installed, the return happens directly.
void BattleStageControl::FailStart(std::string_view inWhy) {
  engine::Log::Errorf("[BattleStageControl] the battle cannot start: {}; back to the lobby", inWhy);
  NewLoadingPanel::Hide([] {
    // Captures nothing and looks the stage up when it runs, so the message box may answer after
    // this object is gone.
    auto back = [] {
      if (StageControl* stage = StageControl::Current()) stage->BackLobbyScene();
    };
    auto& show = AppServices::Current().MessageBoxControl.ShowMessage;
    if (!show) {
      back();
      return;
    }
    show(TextSource::Get("UI_MsgBox_Confirm"), TextSource::Get("UI_MsgBox_DataError"),
         [back](MessageBoxResult) { back(); }, true, false);
  });
}

engine::Task BattleStageControl::CreateHUD() {
  auto loaded = std::make_shared<Arrival<engine::GameObject>>();
  // Named before the yield: see the note on WaitUntil.
  engine::Task load = FileSystem::Instance().CoLoadGameObjectAsync(std::string(BattleHUDControl::Name),
                                                                   Receiver(loaded), true, false);
  co_yield std::move(load);
  const engine::GameObject* source = loaded->value.get();
  // Checked on the template, so a prefab without the component costs no copy.
  const ::BattleHUDControl* prefab = source ? source->GetComponent<::BattleHUDControl>() : nullptr;
  if (!prefab) {
    engine::Log::Errorf("[BattleStageControl] no head-up display in \"{}\": the battle goes on without one",
                        BattleHUDControl::Name);
    co_return;
  }
  ::BattleHUDControl* hud = FileSystem::InstantiateObject(prefab);
  if (!hud) co_return;
  if (CanvasControl* canvas = CanvasControl::Instance()) {
    hud->transform()->SetParent(canvas->transform(), false);
    hud->transform()->SetAsFirstSibling();
    hud->MainCanvas = canvas->GetComponent<engine::Canvas>();
  }
  // Runs after MainCanvas is set. The member is assigned last, so it does not expose a display
  // that InitHUD has not yet finished with.
  hud->InitHUD();
  BattleHUDControl = hud;
}

engine::Task BattleStageControl::CreateLevelDesign() {
  engine::Ref<BattleStageControl> self = this;
  engine::Task create = CoCreateLevelDesign([self](::LevelDesignControl* inLevel) {
    if (self) self->LevelDesignControl = inLevel;
  });
  co_yield std::move(create);
}

// Chooses between the level design already in the scene and the one the stage names. A loaded
// prefab that holds a level design replaces the scene's; one without it is logged and the scene's
// is kept, as it is when the load brings nothing. The callback gets null when neither source gives
// one, which StartBattle treats as a failed start.
engine::Task BattleStageControl::CoCreateLevelDesign(std::function<void(::LevelDesignControl*)> inCallback) {
  engine::Ref<::LevelDesignControl> result = engine::GameObject::FindObjectOfType<::LevelDesignControl>(true);
  const StageControl* stage = StageControl::Current();
  // The loader answers only names that can be a resource path.
  const std::string name = stage ? stage->NowLevelDesign() : std::string();
  if (name.empty()) {
    if (inCallback) inCallback(result.get());
    co_return;
  }
  auto loaded = std::make_shared<Arrival<engine::GameObject>>();
  engine::Task load = FileSystem::Instance().CoLoadGameObjectAsync(std::string(kLevelDesignFolder) + name,
                                                                   Receiver(loaded), false, false);
  co_yield std::move(load);
  const engine::GameObject* source = loaded->value.get();
  if (source && source->GetComponentInChildren<::LevelDesignControl>(true)) {
    if (::LevelDesignControl* present = result.get()) {
      // Switched off first, so it leaves play at once even if the destruction takes effect later.
      present->gameObject()->SetActive(false);
      engine::Destroy(present->gameObject());
    }
    engine::GameObject* copy = FileSystem::InstantiateObject(source);
    // A failed copy leaves result null; there is no falling back to the level design just removed.
    result = copy ? copy->GetComponentInChildren<::LevelDesignControl>(true) : nullptr;
  } else if (source) {
    engine::Log::Errorf("[BattleStageControl] \"{}{}\" holds no level design; the scene's own is kept",
                        kLevelDesignFolder, name);
  }
  if (inCallback) inCallback(result.get());
  // One level design per battle.
  for (::LevelDesignControl* other : engine::GameObject::FindObjectsOfType<::LevelDesignControl>(true)) {
    if (other == result.get()) continue;
    other->gameObject()->SetActive(false);
    if (other->gameObject() == gameObject())
      engine::Destroy(other);
    else
      engine::Destroy(other->gameObject());
  }
}

void BattleStageControl::PreLoadUI() {
  // The warning is reached through an optional hook; when none is installed, its absence is
  // reported by name.
  if (auto& preload = BattleSceneServices::Current().PreloadBossWarning)
    preload();
  else
    BattleSceneServices::Absent("BossWarningUIControl");
}

void BattleStageControl::PreloadPlayerPrefab(const CharacterData* inCharacterData) {
  // The first call makes the container and later calls share it. It is made before the data is
  // checked, so it exists even when there is nothing to preload.
  if (!PreloadPrefab) {
    engine::GameObject* container = engine::GameObject::Create("Preload Prefab");
    container->transform()->SetLocalPosition(kPreloadPosition);
    PreloadPrefab = container;
  }
  const CharacterStaticData* row = inCharacterData ? inCharacterData->CharacterStaticData() : nullptr;
  if (!row) return;
  // A player's skills come from the character's own data, including the change and charge skills.
  // Other characters use the list of their static row.
  if (row->IsPlayer()) {
    for (const std::string& id : inCharacterData->NormalSkillList()) PreloadSkill(id);
    for (const std::string& id : inCharacterData->SkillHotKeyList()) PreloadSkill(id);
    PreloadSkill(inCharacterData->ChangeSkillID);
    PreloadSkill(inCharacterData->ChargeSkillID);
  } else {
    for (const std::string& id : row->SkillList()) PreloadSkill(id);
  }
}

// An ID without static data is skipped. Duplicates are not filtered: a missile named by two
// triggers is requested twice.
void BattleStageControl::PreloadSkill(const std::string& inSkillID) {
  const SkillStaticData* skill = SkillStaticData::GetStaticData(inSkillID);
  if (!skill) return;
  engine::Ref<BattleStageControl> self = this;
  for (const SkillTriggerStaticData* trigger : skill->GetTriggerStaticDataList()) {
    if (!trigger) continue;
    GetMissilePrefab("Missile", trigger->MISSILE_NAME, [self](IMissileControl* inMissile) {
      // The cast gives null both for a null answer and for another kind of missile, and neither is
      // preloaded.
      auto* missile = dynamic_cast<MissileControl*>(inMissile);
      if (!self || !missile) return;
      self->OnPreloadObjectLoaded(missile);
      self->OnPreloadObjectLoaded(missile->EffectPrefab.get());
      self->OnPreloadObjectLoaded(missile->ExplosionEffectPrefab.get());
      self->OnPreloadObjectLoaded(missile->CriticalExplosionEffectPrefab.get());
    });
  }
}

void BattleStageControl::OnPreloadObjectLoaded(engine::Component* inTemplate) {
  // Null is accepted so that callers can pass optional effect fields unchecked. The container is
  // tested because the answer may come after it was destroyed.
  if (!inTemplate || !PreloadPrefab) return;
  engine::GameObject* copy = FileSystem::InstantiateObject(inTemplate->gameObject());
  if (!copy) return;
  copy->transform()->SetParent(PreloadPrefab->transform(), false);
  // Sounds that start with the copy are stopped in the same call, so warming up is not heard.
  for (engine::AudioSource* source : copy->GetComponentsInChildren<engine::AudioSource>(true)) source->Stop();
}

void BattleStageControl::InitSceneShader() {
  // Shaders are looked up again by name only when asset bundles are in use. The shared materials
  // are changed in place, so one used by several renderers is simply set again to the same shader.
  if (!AssetBundleControl::Instance().IsRuning()) return;
  for (engine::Renderer* renderer : engine::GameObject::FindObjectsOfType<engine::Renderer>(true))
    for (const std::shared_ptr<engine::Material>& material : renderer->sharedMaterials)
      if (material && material->shader()) material->set_shader(engine::Shader::Find(material->shader()->name()));
  // The skybox belongs to the render settings and not to a renderer, so the loop above does not
  // reach it. It gets this fixed shader whatever it had before.
  if (const std::shared_ptr<engine::Material>& sky = engine::RenderSettings::skybox()) {
    sky->set_shader(engine::Shader::Find("Mobile/Skybox"));
    engine::Log::Info("Skybox shader reset!! " + sky->shader()->name());
  }
}

void BattleStageControl::InitAllControlsInScene() {
  for (engine::MeshCollider* collider : engine::GameObject::FindObjectsOfType<engine::MeshCollider>(false))
    collider->set_enabled(false);
  // An animator without a controller has nothing to play.
  for (engine::Animator* animator : engine::GameObject::FindObjectsOfType<engine::Animator>(false))
    if (!animator->runtimeAnimatorController()) animator->set_enabled(false);
}

void BattleStageControl::ProcessSceneEffectChange() {
  // The scan runs at most once, even when it finds nothing, and not at all when the list was
  // filled beforehand. Later calls only apply the setting to the known effects.
  if (!m_SceneEffectsFound && SceneEffects.empty())
    for (engine::GameObject* go : engine::GameObject::AllObjects(false))
      if (go->CompareTag("Fx")) SceneEffects.emplace_back(go);
  m_SceneEffectsFound = true;
  GameControl* game = GameControl::Existing();
  // Without a game or its settings, effects are shown.
  const bool show = game && game->CustomSetting ? game->CustomSetting->IsShowSceneEffect() : true;
  for (const engine::Ref<engine::GameObject>& effect : SceneEffects)
    if (engine::GameObject* go = effect.get()) go->SetActive(show);
}

// Works on the list that ProcessSceneEffectChange gathers and does not search itself. A later call
// of that function shows the effects again if the setting allows them.
void BattleStageControl::CloseSceneEffect() {
  for (const engine::Ref<engine::GameObject>& effect : SceneEffects)
    if (engine::GameObject* go = effect.get()) go->SetActive(false);
}
