/*
 * Shows one hero model at a time in the showroom, loading each model once and keeping it for
 * later. ChangeCharacter is the way in: a model found in CharacterMap is shown at once, and any
 * other starts CoLoadCharacter, whose callback OnLoaded calls ChangeCharacter again when the model
 * has arrived. NowLoadingStaticData and _SkinID hold the latest request, so a load that was
 * overtaken fills the cache without taking the stage. TargetCharacter is the hero on show, and the
 * effect, equipment and skill methods work on it and do nothing without one.
 */
#include "lobby/showroom/LobbyCharacterControl.h"

#include "app/GameControl.h"
#include "battle/characters/CharacterAnimatorControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/characters/PetFollowControl.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/UseSkillInfo.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "foundation/effects/EffectControl.h"
#include "foundation/resources/FileSystem.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/model/FashionStaticData.h"
#include "hero/model/RoleData.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "lobby/showroom/LobbyControl.h"
#include "lobby/showroom/LobbyDevKeys.h"
#include "lobby/showroom/LobbyFloorControl.h"
#include "net/ConnectionUI.h"
#include "startup/model/AccountData.h"

#include <array>
#include <memory>

namespace Game {

namespace {

// Two keys for two stretches of a load: this one for the wait on the template, the next for making
// the copy. Each Hide must use the key of its Show.
constexpr std::string_view kLoadFlag = "LobbyCharacterControl.CoLoadCharacter";
constexpr std::string_view kInstanceFlag = "LobbyCharacterControl.CoLoadCharacter.Instance";

::AccountData* Account() {
  GameControl* game = GameControl::Existing();
  return game ? game->AccountData() : nullptr;
}

// Null when there is no account or the hero isn't owned; callers then fall back to the static row.
RoleData* OwnedHero(const CharacterStaticData& inRow) {
  ::AccountData* account = Account();
  return account ? account->GetRoleDataByID(inRow.ID) : nullptr;
}

// Set effects belong to the modes about the player's own heroes. In the others, the store's and
// None among them, ChangeCharacter removes them.
bool ShowsSetEffects(LobbyCameraMode inMode) {
  return inMode == LobbyCameraMode::RoleSelect || inMode == LobbyCameraMode::RoleSelectSkillPreview ||
         inMode == LobbyCameraMode::Equip || inMode == LobbyCameraMode::Skill;
}

}  // namespace

// Settles which model stands for a hero, and so the key in CharacterMap. With no skin asked for,
// an owned hero uses the skin it wears and any other its MODEL_NAME. Trying skin "s2" gives that
// skin's model only if the skin belongs to this hero.
std::string LobbyCharacterControl::ModelNameOf(const CharacterStaticData& inRow, const std::string& inSkinID) {
  if (inSkinID.empty()) {
    std::string model = inRow.MODEL_NAME;
    if (const RoleData* owned = OwnedHero(inRow); owned && !owned->SkinID.empty())
      model = FashionStaticData::GetStaticData(owned->SkinID).Model;
    return model;
  }
  const FashionStaticData& skin = FashionStaticData::GetStaticData(inSkinID);
  // An empty name means nothing to show: ChangeCharacter returns on it, and CoLoadCharacter
  // finishes with an empty result.
  if (skin.Role != inRow.ID) return std::string();
  return skin.Model;
}

void LobbyCharacterControl::Start() { InitParent(); }

// Can be called repeatedly, as each part is made or found only while missing. CoLoadCharacter
// calls it too, because a load may come before Start and needs the parent.
void LobbyCharacterControl::InitParent() {
  if (!LobbyFloor) LobbyFloor = engine::GameObject::FindObjectOfType<LobbyFloorControl>(true);
  if (!CharacterParent) {
    CharacterParent = engine::GameObject::Create("LobbyCharacter");
    CharacterParent->transform()->SetPosition(engine::Vector3::zero());
  }
}

void LobbyCharacterControl::Update() {
  // The stance is passed on every frame, so a change of IsStand reaches whichever hero is on show
  // without a call at the moment of the switch.
  if (CharacterControl* hero = TargetCharacter.get())
    if (CharacterAnimatorControl* animator = hero->CharacterAnimatorControl()) animator->Stand(IsStand);

  if constexpr (kShowroomDevKeys) {
    if (!TargetCharacter || !TargetCharacter->CharacterData) return;
    static constexpr std::array kKeys = {engine::KeyCode::U, engine::KeyCode::I, engine::KeyCode::O,
                                         engine::KeyCode::P, engine::KeyCode::LeftBracket};
    const std::vector<std::string>& hotKeys = TargetCharacter->CharacterData->SkillHotKeyList();
    // Keys and skills pair up by position: U uses the first hot key, the left bracket the fifth. A
    // hero with three skills ignores the last two keys, and one frame starts one skill at most.
    for (size_t index = 0; index < kKeys.size(); ++index) {
      if (engine::Input::GetKeyDown(kKeys[index]) && hotKeys.size() > index) {
        UseSkill(hotKeys[index]);
        break;
      }
    }
  }
}

LobbyCameraControl* LobbyCharacterControl::LobbyCamera() {
  LobbyControl* root = LobbyControl::Instance();
  return root ? root->LobbyCameraControl() : nullptr;
}

// Runs twice for a model that isn't loaded: the first call records the request and starts the
// load, and the second, from OnLoaded, finds the model cached and does the showing.
void LobbyCharacterControl::ChangeCharacter(const CharacterStaticData* inCharacterStaticData, ECameraMode inMode,
                                            const std::string& inSkinID) {
  if (!inCharacterStaticData || inCharacterStaticData->ID.empty()) return;
  const std::string model = ModelNameOf(*inCharacterStaticData, inSkinID);
  if (model.empty()) return;

  auto cached = CharacterMap.find(model);
  // An entry whose model has since been destroyed counts as missing and is loaded again.
  if (cached == CharacterMap.end() || !cached->second) {
    // The same hero and skin are already on their way, so a repeated press doesn't start a second
    // load.
    if (NowLoadingStaticData && NowLoadingStaticData->ID == inCharacterStaticData->ID && _SkinID == inSkinID) return;
    // Recorded before the coroutine starts: OnLoaded compares against these two, and the callback
    // may come without any wait.
    NowLoadingStaticData = inCharacterStaticData;
    _SkinID = inSkinID;
    GameControl* game = GameControl::Existing();
    if (!game) return;
    engine::Ref<LobbyCharacterControl> self = this;
    const CharacterStaticData* row = inCharacterStaticData;
    game->StartCoroutine(CoLoadCharacter(
        row, true,
        [self, row, inMode, inSkinID](const std::string&) {
          if (self) self->OnLoaded(row, inMode, inSkinID);
        },
        inSkinID));
    return;
  }

  CharacterControl* hero = cached->second.get();
  // HideCharacter switches the parent off, and a hero under it would stay invisible.
  CharacterParent->SetActive(true);
  CharacterParent->transform()->SetRotation(engine::Quaternion::identity());
  TargetCharacter = hero;
  hero->DirectChangePosition(engine::Vector3::zero());
  // A cached hero may still be in the middle of a skill from its last showing.
  if (hero->CharacterSkillControl) hero->CharacterSkillControl->StopUsingSkill();

  // None swaps the model only; stance, camera, controller and floor stay as the previous mode set
  // them.
  if (inMode != ECameraMode::None) {
    // The two modes that demonstrate skills clear the standing stance; the other modes set it.
    IsStand = inMode != ECameraMode::RoleSelectSkillPreview && inMode != ECameraMode::Skill;
    if (LobbyCameraControl* camera = LobbyCamera()) camera->ChangeMode(inMode, inCharacterStaticData->ID, std::string());
    if (hero->CharacterController) hero->CharacterController->set_enabled(inMode == ECameraMode::Skill);
    if (LobbyFloor) {
      LobbyFloor->SetFloorType(inMode == ECameraMode::RoleSelectSkillPreview ? LobbyFloorControl::FloorType::Transparent
                               : inMode == ECameraMode::Skill               ? LobbyFloorControl::FloorType::Grid
                                                                            : LobbyFloorControl::FloorType::None);
    }
  }

  // The lobby plays its own music; the battle sounds of the model stay silent.
  for (engine::AudioSource* source : hero->gameObject()->GetComponentsInChildren<engine::AudioSource>(true)) {
    // Switched off first, so the sound stops now whenever the destruction takes effect.
    source->gameObject()->SetActive(false);
    engine::Destroy(source);
  }
  // Keeps a single model visible: with "a", "b" and "c" cached and "b" asked for, "b" goes on and
  // the other two go off.
  for (auto& [name, character] : CharacterMap)
    if (character) character->gameObject()->SetActive(name == model);

  if (hero->PetControlObject) {
    engine::Destroy(hero->PetControlObject->gameObject());
    // Cleared so that the next showing of this cached hero doesn't go for the same pet again.
    hero->PetControlObject.reset();
  }

  if (ShowsSetEffects(inMode))
    RefreshEquipEffect();
  else
    RemoveEquipEffect();
}

// Sorts a finished load into wanted or overtaken. If B was asked for while A was loading, A's
// answer finds B recorded, so A only stays in the cache, hidden.
void LobbyCharacterControl::OnLoaded(const CharacterStaticData* inRow, ECameraMode inMode,
                                     const std::string& inSkinID) {
  if (NowLoadingStaticData == inRow && _SkinID == inSkinID) {
    // The request is cleared before showing, so nothing counts as loading once the model has been
    // dealt with.
    NowLoadingStaticData = nullptr;
    _SkinID.clear();
    // A load that brought no model leaves nothing to show; the cleared
    // request lets the next ask for this hero load again.
    const std::string model = ModelNameOf(*inRow, inSkinID);
    if (auto it = CharacterMap.find(model); it != CharacterMap.end() && it->second)
      ChangeCharacter(inRow, inMode, inSkinID);
    return;
  }
  const std::string model = ModelNameOf(*inRow, inSkinID);
  // The hero on show is spared, as it may use the very model that the overtaken load was for.
  if (auto it = CharacterMap.find(model); it != CharacterMap.end() && it->second && it->second != TargetCharacter)
    it->second->gameObject()->SetActive(false);
}

// Loads, copies and registers a model without showing it. For a valid row the callback gets the
// model's name on success and an empty string on failure. The map has to be filled before the
// callback, since OnLoaded looks the model up there.
engine::Task LobbyCharacterControl::CoLoadCharacter(const CharacterStaticData* inRow, bool isShowLoading,
                                                    std::function<void(const std::string&)> inCallback,
                                                    std::string inSkinID) {
  const auto finish = [&inCallback](const std::string& model) {
    if (inCallback) inCallback(model);
  };
  if (!inRow) co_return;
  const std::string model = ModelNameOf(*inRow, inSkinID);
  RoleData* owned = OwnedHero(*inRow);
  // The id is kept and not the pointer: the account's data may change during the wait, so the hero
  // is looked up again afterwards.
  const std::string heroID = owned ? owned->StaticID : std::string();
  if (model.empty()) {
    finish(std::string());
    co_return;
  }
  // Already cached: finishes at once, with no loading display.
  if (auto it = CharacterMap.find(model); it != CharacterMap.end() && it->second) {
    finish(model);
    co_return;
  }
  InitParent();
  if (isShowLoading) ConnectionUI::Show(kLoadFlag);

  // Shared by the loader's callback and this coroutine. Should the coroutine end before the loader
  // answers, the callback still writes into live memory.
  struct Result {
    bool done = false;
    engine::Ref<engine::GameObject> asset;
  };
  auto result = std::make_shared<Result>();
  const std::string path = CharacterStaticData::GetFullModelName(model);
  LobbyControl::LoadTemplateAsync(path, [result](engine::GameObject* inAsset) {
    result->asset = inAsset;
    // Set last, because it is what ends the wait; the asset must already be in place.
    result->done = true;
  });
  engine::WaitUntil arrived{[result] { return result->done; }};
  co_yield std::move(arrived);
  ConnectionUI::Hide(kLoadFlag);

  engine::GameObject* asset = result->asset.get();
  if (!asset) {
    engine::Log::Errorf("{} not found! Create player failed.", path);
    finish(std::string());
    co_return;
  }
  ConnectionUI::Show(kInstanceFlag);
  // Models are filed under this name, so a template that calls itself something else is refused
  // instead of being cached under the wrong key.
  if (asset->name() != model) {
    ConnectionUI::Hide(kInstanceFlag);
    engine::Log::Errorf("[LobbyCharacterControl] the template {} is named {}", path, asset->name());
    finish(std::string());
    co_return;
  }
  engine::GameObject* copy = FileSystem::InstantiateObject(asset);
  CharacterControl* hero = copy ? copy->GetComponent<CharacterControl>() : nullptr;
  if (!hero) {
    ConnectionUI::Hide(kInstanceFlag);
    engine::Log::Errorf("[LobbyCharacterControl] the template {} has no character", path);
    // The copy already exists in the scene, and nothing else would remove it.
    if (copy) engine::Destroy(copy);
    finish(std::string());
    co_return;
  }
  copy->set_name(model);
  copy->transform()->SetParent(CharacterParent->transform(), false);
  // Stays hidden until ChangeCharacter activates it, so a model whose request was overtaken never
  // appears.
  copy->SetActive(false);
  ConnectionUI::Hide(kInstanceFlag);

  std::shared_ptr<CharacterData> data;
  ::AccountData* account = Account();
  // An owned hero gets data made from the account's record. One not owned, or no longer found,
  // gets fresh data from the static row below.
  if (RoleData* again = account && !heroID.empty() ? account->GetRoleDataByID(heroID) : nullptr)
    data = again->CreateCharacterData(*account);
  if (!data) {
    data = std::make_shared<CharacterData>();
    data->Init(inRow->ID);
  }
  hero->Init(data, CampEnum::PLAYER_CAMP, true);
  hero->CharacterStaticID = inRow->ID;

  // The map was checked before the wait, so an entry here is either a dead one or a copy that
  // another load delivered meanwhile. The older copy is destroyed, and one frame passes before the
  // new one takes its place.
  if (auto it = CharacterMap.find(model); it != CharacterMap.end()) {
    if (it->second) engine::Destroy(it->second->gameObject());
    CharacterMap.erase(it);
    co_yield engine::NextFrame{};
  }
  CharacterMap[model] = hero;
  if (isShowLoading) ConnectionUI::Hide(kLoadFlag);
  finish(model);
}

// Only takes the hero off the stage. The models stay in CharacterMap, so showing one again needs
// no load.
void LobbyCharacterControl::HideCharacter() {
  TargetCharacter.reset();
  gameObject()->transform()->SetPosition(engine::Vector3::zero());
  gameObject()->transform()->SetRotation(engine::Quaternion::identity());
  if (LobbyFloor) LobbyFloor->SetFloorType(LobbyFloorControl::FloorType::None);
  if (CharacterParent) CharacterParent->SetActive(false);
}

// Clears the effects filed under the id of the hero now on show, so it must run while
// TargetCharacter is still set. Effects that have already gone are skipped, and the list is
// emptied either way.
void LobbyCharacterControl::RemoveEquipEffect() {
  CharacterControl* hero = TargetCharacter.get();
  if (!hero) return;
  std::vector<engine::Ref<EffectControl>>& effects = _CharacterEffectList[hero->CharacterStaticID];
  for (engine::Ref<EffectControl>& effect : effects)
    if (effect) EffectControl::DestoryEffect(effect.get());
  effects.clear();
  _NowEquipSetEffects.clear();
}

void LobbyCharacterControl::RefreshEquipEffect() {
  CharacterControl* hero = TargetCharacter.get();
  if (!hero) return;
  // Old effects go first, even if the hero turns out to have no data; otherwise each refresh would
  // pile a second set on top.
  RemoveEquipEffect();
  if (!hero->CharacterData) return;
  engine::Ref<LobbyCharacterControl> self = this;
  for (const std::string& name : hero->CharacterData->EquipSetEffectName_Lobbys()) {
    EffectControl::ProcessEffect(name, hero->gameObject(), true, [self, name](engine::GameObject* inEffect) {
      // The effect may arrive after this component has gone, or not arrive at all.
      if (!self || !inEffect) return;
      inEffect->transform()->SetLocalScale({1, 1, 1});
      CharacterControl* shown = self->TargetCharacter.get();
      if (!shown) return;
      self->_CharacterEffectList[shown->CharacterStaticID].push_back(inEffect->GetComponent<EffectControl>());
      self->_NowEquipSetEffects.push_back(name);
    });
  }
}

// Keeps at most one item per EQUIP_PART on the shown hero. Putting on B where A sits removes A and
// adds B; taking B off only removes what is in that part. The set effects are then rebuilt from
// the new list.
void LobbyCharacterControl::OnEquipChange(const ItemData& inItemData, bool isEquip) {
  CharacterControl* hero = TargetCharacter.get();
  if (!hero) return;
  const ::ItemStaticData* row = inItemData.ItemStaticData();
  if (row && row->IsEquipType() && hero->CharacterData) {
    std::vector<ItemData>& worn = hero->CharacterData->EquipItems;
    for (auto it = worn.begin(); it != worn.end(); ++it) {
      const ::ItemStaticData* wornRow = it->ItemStaticData();
      if (wornRow && wornRow->EQUIP_PART == row->EQUIP_PART) {
        // The erase makes the iterator invalid, so the loop must stop here.
        worn.erase(it);
        break;
      }
    }
    if (isEquip) worn.push_back(inItemData);
  }
  RefreshEquipEffect();
}

void LobbyCharacterControl::UseSkill(const std::string& inSkillID) { UseSkill(SkillStaticData::GetStaticData(inSkillID)); }

// Lets the shown hero perform a skill. Without a skill row, a hero on show or its skill control
// the call does nothing.
void LobbyCharacterControl::UseSkill(const SkillStaticData* inStaticData) {
  CharacterControl* hero = TargetCharacter.get();
  if (!inStaticData || !hero || !hero->CharacterSkillControl) return;
  // Cooldowns are dropped before each use, so a skill can be shown again straight away.
  hero->CharacterSkillControl->SkillCoolDownList.clear();
  const engine::Vector3 direction = hero->AttackDirection(inStaticData);
  hero->CharacterSkillControl->UseSkill(UseSkillInfo(inStaticData->ID, direction), true, true);
}

}  // namespace Game
