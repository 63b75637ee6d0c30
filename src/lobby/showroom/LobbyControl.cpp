/*
 * Keeps the single showroom root on the main camera and makes its presenters on the same object
 * when they are first needed. Awake and OnDestroy keep the shared slot in step with the living
 * root, and Instance() reads it or finds or adds a root. Each frame Update lets the account
 * refresh its timed state and, in the lobby state, checks for a new full hour. That starts a
 * coroutine which picks a behaviour row, waits for its voice and hands the row and a hold time to
 * OnPlayPetChronopher. The pet choice is saved per account, the last hour under one common key.
 */
#include "lobby/showroom/LobbyControl.h"

#include "app/GameControl.h"
#include "battle/characters/CharacterControl.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/runtime/WallClock.h"
#include "foundation/audio/SoundControl.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/FileSystem.h"
#include "hero/model/CharacterStaticData.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/showroom/LobbyCharacterControl.h"
#include "lobby/showroom/LobbyEquip3DModelControl.h"
#include "lobby/showroom/LobbyPet3DModelControl.h"
#include "lobby/showroom/LobbyPetLive2DControl.h"
#include "pets/model/PetBehaviorStaticData.h"
#include "pets/model/PetShowStaticData.h"
#include "startup/model/AccountData.h"

#include <boost/algorithm/string/trim.hpp>

#include <chrono>
#include <memory>

namespace Game {

namespace {

engine::Ref<LobbyControl>& Stored() {
  static engine::Ref<LobbyControl> instance;
  return instance;
}

engine::GameObject* MainCameraObject() {
  engine::Camera* camera = engine::Camera::main();
  return camera ? camera->gameObject() : nullptr;
}

struct LocalClock {
  int hour = 0;
  int minute = 0;
};

// Takes local midnight off the local time and splits the rest, so 10:30:15 gives hour 10, minute
// 30. The hour runs from 0 to 23.
LocalClock DeviceClock() {
  const auto local = engine::WallClock::LocalNow();
  const auto day = std::chrono::floor<std::chrono::days>(local);
  const std::chrono::hh_mm_ss time{std::chrono::floor<std::chrono::seconds>(local - day)};
  return {static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count())};
}

}  // namespace

LobbyControl* LobbyControl::Instance() {
  // A known root is returned before the main screen is looked at; that check only guards making a
  // new one.
  if (LobbyControl* known = Stored().get()) return known;
  if (!LobbyMainUIControl::Instance()) return nullptr;
  engine::GameObject* camera = MainCameraObject();
  if (!camera) return nullptr;
  // A root already on the camera is taken over, so the object does not get a second one.
  LobbyControl* root = camera->GetComponent<LobbyControl>();
  if (!root) root = camera->AddComponent<LobbyControl>();
  Stored() = root;
  return root;
}

void LobbyControl::LoadTemplateAsync(const std::string& inPath, std::function<void(engine::GameObject*)> inCallback) {
  // A set LoadTemplate takes over completely; the callback is moved into exactly one of the two
  // loaders.
  if (LoadTemplate) {
    LoadTemplate(inPath, std::move(inCallback));
    return;
  }
  FileSystem::Instance().LoadGameObjectAsync(inPath, std::move(inCallback));
}

LobbyCharacterControl* LobbyControl::LobbyCharacterControl() {
  // Null when there is no main camera and no presenter was made before. Once made, the presenter
  // is returned without looking at the camera again.
  if (!_LobbyCharacterControl && MainCameraObject()) {
    _LobbyCharacterControl = gameObject()->GetComponent<Game::LobbyCharacterControl>();
    if (!_LobbyCharacterControl) _LobbyCharacterControl = gameObject()->AddComponent<Game::LobbyCharacterControl>();
  }
  return _LobbyCharacterControl.get();
}

LobbyCameraControl* LobbyControl::LobbyCameraControl() {
  if (!_LobbyCameraControl) {
    _LobbyCameraControl = gameObject()->GetComponent<Game::LobbyCameraControl>();
    if (!_LobbyCameraControl) _LobbyCameraControl = gameObject()->AddComponent<Game::LobbyCameraControl>();
  }
  return _LobbyCameraControl.get();
}

::CharacterControl* LobbyControl::TargetCharacterControl() {
  // Reads the field, not the accessor, so merely asking for the hero does not create the
  // presenter.
  Game::LobbyCharacterControl* heroes = _LobbyCharacterControl.get();
  return heroes ? heroes->TargetCharacter.get() : nullptr;
}

engine::GameObject* LobbyControl::TargetCharacterObject() {
  ::CharacterControl* hero = TargetCharacterControl();
  return hero ? hero->gameObject() : nullptr;
}

// The pet modes follow the pet model, the weapon store its weapon, and other modes the hero. Null
// when that presenter or its model is not there.
engine::GameObject* LobbyControl::GetNowTarget() {
  const LobbyCameraMode mode = LobbyCameraControl()->CameraMode;
  if (mode == LobbyCameraMode::Pet || mode == LobbyCameraMode::StorePet)
    return LobbyPet3DModelControl ? LobbyPet3DModelControl->TargetPetModel.get() : nullptr;
  if (mode == LobbyCameraMode::StoreEquip)
    return LobbyEquip3DModelControl ? LobbyEquip3DModelControl->TargetModel.get() : nullptr;
  return TargetCharacterObject();
}

// Each part has its own guard, so a second call skips what exists. The two model presenters are
// hidden right after their Init, so no model shows until a screen asks for one.
void LobbyControl::Init() {
  if (!LobbyPetLive2DControl) {
    LobbyPetLive2DControl = gameObject()->GetComponent<Game::LobbyPetLive2DControl>();
    if (!LobbyPetLive2DControl) LobbyPetLive2DControl = gameObject()->AddComponent<Game::LobbyPetLive2DControl>();
  }
  if (!LobbyPet3DModelControl) {
    LobbyPet3DModelControl = gameObject()->AddComponent<Game::LobbyPet3DModelControl>();
    LobbyPet3DModelControl->Init();
    LobbyPet3DModelControl->HidePet();
  }
  if (!LobbyEquip3DModelControl) {
    LobbyEquip3DModelControl = gameObject()->AddComponent<Game::LobbyEquip3DModelControl>();
    LobbyEquip3DModelControl->Init();
    LobbyEquip3DModelControl->HideEquip();
    engine::Log::Infof("[LobbyControl] showroom initialised on {}: pet and weapon presenters ready, lobby pet {}",
                       gameObject()->name(), LobbyPetID());
  }
}

void LobbyControl::HideModels() {
  // Only what already exists is hidden; nothing is created here.
  if (_LobbyCharacterControl) _LobbyCharacterControl->HideCharacter();
  if (LobbyPet3DModelControl) LobbyPet3DModelControl->HidePet();
  if (LobbyEquip3DModelControl) LobbyEquip3DModelControl->HideEquip();
}

std::string LobbyControl::LobbyPetID() {
  GameControl* game = GameControl::Existing();
  const ::AccountData* account = game ? game->AccountData() : nullptr;
  // The account id comes first, so account "A1" reads "A1LobbyPetID ". Without an account the key
  // is the bare suffix.
  const std::string key = (account ? account->ID() : std::string()) + std::string(LobbyPetIDKey);
  return engine::PlayerPrefs::GetString(key, CharacterStaticData::InitShowLobbyPetID);
}

void LobbyControl::SetLobbyPetID(const std::string& inPetID) {
  GameControl* game = GameControl::Existing();
  const ::AccountData* account = game ? game->AccountData() : nullptr;
  // Must build the same key as LobbyPetID(), or a saved choice would not be read back.
  engine::PlayerPrefs::SetString((account ? account->ID() : std::string()) + std::string(LobbyPetIDKey), inPetID);
}

const PetShowStaticData* LobbyControl::LobbyPetStaticData() { return PetShowStaticData::GetPetStaticData(LobbyPetID()); }

void LobbyControl::Awake() { Stored() = this; }

void LobbyControl::Update() {
  GameControl* game = GameControl::Existing();
  if (!game) return;
  if (::AccountData* account = game->AccountData(); account && account->Info) account->Info->UpdateTouchHeadByTime();
  if (game->CurrentGameState() == GameControl::GameState::LobbyState) CheckPetChronopher();
}

// The check runs each frame but acts only in the first minute of an hour. The default -1 matches
// no hour, so the first full hour on a new device plays.
void LobbyControl::CheckPetChronopher() {
  const LocalClock now = DeviceClock();
  if (now.minute != 0) return;
  if (engine::PlayerPrefs::GetInt(LastChronopherKey, -1) == now.hour) return;
  // Saved before the coroutine starts: the remaining frames of this minute then see the same hour
  // and stop above. Otherwise a new coroutine would start on each of them. The hour counts as used
  // even when no row is found.
  engine::PlayerPrefs::SetInt(LastChronopherKey, now.hour);
  StartCoroutine(PlayPetChronopher());
}

engine::Task LobbyControl::PlayPetChronopher() {
  // The hourly types follow one another from Time_0000, so the hour is simply added: 10:00 gives
  // Time_0000 + 10.
  const int type = DeviceClock().hour + static_cast<int>(PetBehaviorStaticData::EBehaviorType::Time_0000);
  const PetBehaviorStaticData* row = PetBehaviorStaticData::GetRandomStaticData(LobbyPetID(), type);
  if (!row) co_return;
  const std::string voice = boost::algorithm::trim_copy(row->VoiceFile);
  // A voice name of blanks counts as none; the behaviour is then reported at once with the
  // shortest hold.
  if (voice.empty()) {
    if (OnPlayPetChronopher) OnPlayPetChronopher(*row, kChronopherWait);
    co_return;
  }
  // Shared with the sound callback, which may run after this coroutine is gone; its own copy of
  // the pointer keeps the report alive.
  struct Report {
    bool done = false;
    float wait = kChronopherWait;
  };
  auto report = std::make_shared<Report>();
  if (SoundControl* sound = SoundControl::Instance()) {
    sound->PlayDialogSound(voice, 0, [report](float inLength, engine::AudioSource*) {
      // The hold is the longer of the two: a 4 second voice still gives 10, a 14 second voice
      // gives 14.
      if (inLength > report->wait) report->wait = inLength;
      report->done = true;
    });
  } else {
    // With no sound control nobody would ever set done, and the loop below would not end.
    report->done = true;
  }
  while (!report->done) co_yield engine::WaitForEndOfFrame{};
  // Tested only now, after the wait, because the receiver may have been set or cleared in the
  // meantime.
  if (OnPlayPetChronopher) OnPlayPetChronopher(*row, report->wait);
}

void LobbyControl::OnDestroy() {
  OnPlayPetChronopher = nullptr;
  // Clears the slot only if it still holds this root, since the Awake of a newer one may have
  // taken it already.
  if (Stored().get() == this) Stored().reset();
}

}  // namespace Game
