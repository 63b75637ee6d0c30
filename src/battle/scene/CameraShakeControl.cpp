/*
 * Reacts to events in animation clips by changing the battle around them: shake, camera tilt,
 * ambient light, blur, voices, story dialogue, waves and the move to another stage.
 * RegisterHandlers binds the event names to the methods, and numeric text that does not parse
 * drops the whole event. A shake is left as state that LateUpdate plays out frame by frame, while
 * the light and blur changes run as coroutines. OnChangeScene also reports the first tutorial
 * stage before it requests the new level.
 */
#include "battle/scene/CameraShakeControl.h"

#include "app/GameControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/model/SceneData.h"
#include "battle/model/StageMissionControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/CameraAnimatorControl.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/WaveControl.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "battle/stage/StageManager.h"
#include "engine/anim/AnimationEventHandlers.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Time.h"
#include "foundation/audio/SoundControl.h"
#include "foundation/core/MathHelper.h"
#include "foundation/ui/NewLoadingPanel.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <set>
#include <vector>

namespace {

// Gives at least one part, and keeps empty ones: "a,,b" gives "a", "" and "b". The parts are views
// into inText, so they must not outlive it.
std::vector<std::string_view> Split(std::string_view inText, char inSeparator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t at = inText.find(inSeparator, start);
    parts.push_back(inText.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// The whole text as a finite number; none for anything else.
std::optional<float> ParseFloat(std::string_view inText) {
  float value = 0;
  const char* end = inText.data() + inText.size();
  auto [ptr, ec] = std::from_chars(inText.data(), end, value);
  // from_chars stops at the first character it cannot use, so comparing ptr with end is what
  // rejects "1.5s". It does accept "inf" and "nan", which the finite test turns away.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Three parts from `inFirst` on as red, green and blue of 0..255, opaque.
std::optional<engine::Color> ParseColor(const std::vector<std::string_view>& inParts, size_t inFirst) {
  // The caller must have checked that inFirst + 2 is a valid index. Values are not clamped: 51
  // becomes 0.2 and 510 would become 2.
  float rgb[3];
  for (size_t i = 0; i < 3; ++i) {
    std::optional<float> value = ParseFloat(inParts[inFirst + i]);
    if (!value) return std::nullopt;
    rgb[i] = *value / 255.0f;
  }
  return engine::Color{rgb[0], rgb[1], rgb[2], 1.0f};
}

::GameCameraControl* BattleCamera() {
  BattleStageControl* battle = BattleStageControl::Instance();
  return battle ? battle->GameCameraControl.get() : nullptr;
}

// Accounts that have sent the first tutorial stage's clear in this run: the
// record only arrives with the reply, and a second event before it must not
// report the stage again.
std::set<std::string>& ReportedAccounts() {
  static std::set<std::string> accounts;
  return accounts;
}

}  // namespace

void CameraShakeControl::RegisterHandlers() {
  using engine::AnimationEventHandlers;
  AnimationEventHandlers::Register<CameraShakeControl>("OnShake", &CameraShakeControl::OnShake);
  AnimationEventHandlers::Register<CameraShakeControl>("OnUpVector", &CameraShakeControl::OnUpVector);
  AnimationEventHandlers::Register<CameraShakeControl>("OnSkyColor", &CameraShakeControl::OnSkyColor);
  AnimationEventHandlers::Register<CameraShakeControl>("MotionBlur", &CameraShakeControl::MotionBlur);
  AnimationEventHandlers::Register<CameraShakeControl>("OnSound", &CameraShakeControl::OnSound);
  AnimationEventHandlers::Register<CameraShakeControl>("OnShow", &CameraShakeControl::OnShow);
  AnimationEventHandlers::Register<CameraShakeControl>("OnShowBossName", &CameraShakeControl::OnShowBossName);
  AnimationEventHandlers::Register<CameraShakeControl>("OnCloseWave", &CameraShakeControl::OnCloseWave);
  AnimationEventHandlers::Register<CameraShakeControl>("OnChangeScene", &CameraShakeControl::OnChangeScene);
}

void CameraShakeControl::ResetForTests() { ReportedAccounts().clear(); }

void CameraShakeControl::Start() { InitPosition = transform()->position(); }

// Replaces a shake in progress rather than adding to it. _UpdateShakeTime is the countdown that
// LateUpdate runs on, so a period of 0 or less ends the shake at once.
void CameraShakeControl::StartShake(engine::Vector3 inShakeVector, float inShakeFrequency, float inShakePeriod) {
  _ShakeVector = inShakeVector;
  _ShakeFrequency = inShakeFrequency;
  _ShakeTime = inShakePeriod;
  _UpdateShakeTime = inShakePeriod;
}

void CameraShakeControl::LateUpdate() {
  const float dt = engine::Time::deltaTime();
  if (_UpdateShakeTime > 0) {
    _UpdateShakeTime -= dt;
    // r is the time left, and the swing shrinks with it during the last second, so the shake fades
    // out instead of stopping short. With a frequency of 70 and 0.5 s left, sin(35) is about -0.43
    // and k about -0.21, so an amplitude of 2 shifts the object by about -0.43.
    const float r = _UpdateShakeTime;
    float k = std::sin(_ShakeFrequency * r);
    if (r < 1) k *= r;
    const engine::Vector3 base = IsBackToInitPosition ? InitPosition : transform()->position();
    transform()->SetPosition(base + _ShakeVector * k);
    if (r <= 0) {
      _ShakeVector = engine::Vector3::zero();
      _ShakeFrequency = 0;
      _ShakeTime = 0;
      _UpdateShakeTime = 0;
    }
  } else if (IsBackToInitPosition) {
    // Covers a share dt * 8 of the remaining distance each frame, about 13% at 60 frames a second,
    // so the return starts fast and slows near the end.
    transform()->SetPosition(engine::Vector3::Lerp(transform()->position(), InitPosition, dt * 8));
  }
}

void CameraShakeControl::OnShake(std::string_view inParam) {
  // The text is amplitude and seconds: "0.3_1.5" shakes by 0.3 on all three axes for 1.5 s, at the
  // frequency in Freq. Further parts are ignored.
  const std::vector<std::string_view> parts = Split(inParam, '_');
  if (parts.size() < 2) return;
  const std::optional<float> amplitude = ParseFloat(parts[0]);
  const std::optional<float> period = ParseFloat(parts[1]);
  if (!amplitude || !period) return;
  const engine::Vector3 vector{*amplitude, *amplitude, *amplitude};
  if (IsDirectCallCamera) {
    if (::GameCameraControl* camera = BattleCamera()) {
      camera->StartShake(vector, Freq, *period);
      return;
    }
  }
  StartShake(vector, Freq, *period);
}

void CameraShakeControl::OnUpVector(std::string_view inParam) {
  const std::vector<std::string_view> parts = Split(inParam, ',');
  if (parts.size() < 3) return;
  const std::optional<float> x = ParseFloat(parts[0]);
  const std::optional<float> y = ParseFloat(parts[1]);
  const std::optional<float> z = ParseFloat(parts[2]);
  if (!x || !y || !z || !BattleCamera()) return;
  BattleCamera()->TargetUpVector = engine::Vector3{*x, *y, *z};
}

void CameraShakeControl::OnSkyColor(std::string_view inParam) {
  const std::vector<std::string_view> parts = Split(inParam, '_');
  if (parts.size() < 3) return;
  const std::optional<engine::Color> sky = ParseColor(parts, 0);
  if (!sky) return;
  // Three numbers colour sky, equator and ground alike, six give the equator its own colour and
  // nine the ground too. With six, the ground takes the sky's colour. One bad number in a group
  // that is read drops the event before any light changes.
  std::optional<engine::Color> equator = sky;
  std::optional<engine::Color> ground = sky;
  if (parts.size() >= 6) equator = ParseColor(parts, 3);
  if (parts.size() >= 9) ground = ParseColor(parts, 6);
  if (!equator || !ground) return;
  StartCoroutine(CoSkyColor(*sky, *equator, *ground));
}

engine::Task CameraShakeControl::CoSkyColor(engine::Color inSky, engine::Color inEquator, engine::Color inGround) {
  using engine::RenderSettings;
  for (int frame = 0; frame < kSkyColorFrames; ++frame) {
    // Each frame moves the current light toward the target by a share equal to the frame time. The
    // length is counted in frames: 600 take 10 s at 60 a second, which leaves under 0.01% of the
    // difference, and the loop ends without setting the exact target.
    const float t = engine::Time::deltaTime();
    RenderSettings::set_ambientSkyColor(engine::Color::Lerp(RenderSettings::ambientSkyColor(), inSky, t));
    RenderSettings::set_ambientEquatorColor(engine::Color::Lerp(RenderSettings::ambientEquatorColor(), inEquator, t));
    RenderSettings::set_ambientGroundColor(engine::Color::Lerp(RenderSettings::ambientGroundColor(), inGround, t));
    co_yield engine::NextFrame{};
  }
}

void CameraShakeControl::MotionBlur(float inTime) {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle || !battle->GameCameraControl) return;
  battle->StartCoroutine(CoMotionBlur(battle->GameCameraControl, inTime));
}

engine::Task CameraShakeControl::CoMotionBlur(engine::Ref<::GameCameraControl> inCamera, float inTime) {
  float value = kBlurStart;
  const float end = engine::Time::time() + inTime;
  while (engine::Time::time() < end) {
    if (!inCamera) co_return;
    // At 60 frames a second the first step closes 4/60 of the gap to the peak, from 0.3 to 0.38.
    // With inTime of 0 or less this loop is skipped and the flash only fades from its start value.
    value = engine::Mathf::Lerp(value, kBlurPeak, engine::Time::deltaTime() * 4);
    inCamera->PostProcessingControl().ChromaticAberration(true, value);
    co_yield engine::NextFrame{};
  }
  while (true) {
    if (!inCamera) co_return;
    // A Lerp toward 0 never quite arrives, so the effect is switched off once the value reaches
    // kBlurOff. From the peak of 1.5 that takes about 1.7 s: ln(30) / 2.
    value = engine::Mathf::Lerp(value, 0.0f, 2 * engine::Time::deltaTime());
    if (value <= kBlurOff) {
      inCamera->PostProcessingControl().ChromaticAberration(false, 0);
      co_return;
    }
    inCamera->PostProcessingControl().ChromaticAberration(true, value);
    co_yield engine::NextFrame{};
  }
}

void CameraShakeControl::OnSound(std::string_view inParam) {
  if (engine::AudioListener::volume() == 0) return;
  const std::vector<std::string_view> names = Split(inParam, ',');
  const int pick = MathHelper::RandomInt(0, static_cast<int>(names.size()));
  // An empty entry plays nothing: with "a,,b" a pick of 1 stays silent.
  if (pick < 0 || static_cast<size_t>(pick) >= names.size() || names[pick].empty()) return;
  const std::string_view name = names[pick];
  if (SoundControl* sound = SoundControl::Instance()) sound->PlayDialogSound(std::string(name), 0, nullptr);
}

void CameraShakeControl::OnShow(std::string_view inParam) {
  const WaveControl::Hooks& shows = WaveControl::Services;
  const std::string showID(inParam);
  if (showID.empty() || !shows.HasShow || !shows.BeginShow || !shows.HasShow(showID)) return;
  shows.BeginShow(showID, [] {});
}

void CameraShakeControl::OnShowBossName() {
  BattleStageControl* battle = BattleStageControl::Instance();
  const CharacterControl* boss =
      battle && battle->LevelDesignControl ? battle->LevelDesignControl->Boss.get() : nullptr;
  if (!boss) return;
  if (CameraAnimatorControl::Services.ShowBossName) CameraAnimatorControl::Services.ShowBossName(boss->CharacterName());
}

void CameraShakeControl::OnCloseWave(std::string_view inWaveName) {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle) return;
  auto& waves = battle->WaveMap();
  auto it = waves.find(inWaveName);
  if (it != waves.end() && it->second) it->second->gameObject()->SetActive(false);
}

void CameraShakeControl::OnChangeScene(std::string_view inSceneID) {
  const std::string sceneID(inSceneID);
  engine::Log::Info("Check 1-0 Record..." + sceneID);
  GameControl* game = GameControl::Existing();
  ::AccountData* account = game ? game->AccountData() : nullptr;
  if (!account) {
    engine::Log::Warning("[CameraShakeControl] no signed-in account; no scene change to " + sceneID);
    return;
  }
  bool checkPatch = false;
  const SceneStaticData* tutorial = SceneStaticData::S1_0_StaticData();
  if (tutorial && !account->GetSceneData(tutorial->ID) && !ReportedAccounts().contains(account->ID())) {
    engine::Log::Info("Save 1-0 Record..." + sceneID);
    if (::StageManager* stages = game->AccountManager ? game->StageManager() : nullptr) {
      // Marked before the request is sent, so an event that arrives while the reply is pending
      // finds the account in the set. Without a stage manager nothing is marked, and a later event
      // can still report.
      ReportedAccounts().insert(account->ID());
      SceneData record;
      record.SceneID = tutorial->ID;
      record.StarString = std::string(kTutorialStarString);
      stages->EndGame(record, "", 1, {}, "", StageMissionControl(), [](const WWWError*, const SceneResultData*) {});
      checkPatch = true;
    }
  }
  // The change of scene does not wait for the report's reply; checkPatch tells the loader whether
  // this call sent one. Only the account's first role goes along, and with no roles the level is
  // requested without one.
  engine::Log::Info("Change Scene..." + sceneID);
  auto info = std::make_shared<LoadLevelInfo>(sceneID);
  const std::vector<std::string> roles = account->RoleIDs();
  if (!roles.empty()) info->AddRole(roles.front(), "");
  if (StageControl* loader = StageControl::Current())
    loader->LoadLevelAsync(info, NewLoadingPanel::LoadingType::TeachingMode, checkPatch, false);
}
